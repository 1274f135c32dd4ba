// The real file system on Windows: the wide-character calls of the Windows API, so that every name
// is passed in UTF-16 and a folder such as "C:\Users\Учитель\Тесты" works whatever the ANSI code page.
#include "data/file_names.h"
#include "data/file_system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace data {

namespace fs = std::filesystem;

namespace {

// The Windows error as the portable condition the callers test for (ioErrorCode, the messages);
// the rest keep the system's own code.
std::error_code windowsError(DWORD error) {
    using std::errc;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return std::make_error_code(errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return std::make_error_code(errc::permission_denied);
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(errc::read_only_file_system);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return std::make_error_code(errc::file_exists);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(errc::no_space_on_device);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return std::make_error_code(errc::invalid_argument);
    case ERROR_FILENAME_EXCED_RANGE:
        return std::make_error_code(errc::filename_too_long);
    case ERROR_TOO_MANY_OPEN_FILES:
        return std::make_error_code(errc::too_many_files_open);
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
        return std::make_error_code(errc::io_error);
    default:
        return {static_cast<int>(error), std::system_category()};
    }
}

std::error_code lastError() {
    return windowsError(::GetLastError());
}

HANDLE asHandle(FileSystem::Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// A plain file of the folder itself: not a folder, not a link or other reparse point, not a device.
std::error_code regularAttributes(const fs::path& path, DWORD& attributes) {
    attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return lastError();
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        return make_error_code(FileError::NotRegularFile);
    return {};
}

std::error_code changeReadOnly(const fs::path& path, bool readOnly) {
    DWORD attributes = 0;
    if (auto ec = regularAttributes(path, attributes))
        return ec;
    const DWORD wanted =
        readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (wanted == attributes)
        return {};
    return ::SetFileAttributesW(path.c_str(), wanted) ? std::error_code() : lastError();
}

} // namespace

std::error_code RealFileSystem::create(const fs::path& path, Handle& handle) {
    // CREATE_NEW fails on any entry of that name; FILE_FLAG_OPEN_REPARSE_POINT makes a link count as
    // such an entry instead of being followed to where it points.
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        handle = -1;
        return lastError();
    }
    handle = reinterpret_cast<Handle>(h);
    return {};
}

std::error_code RealFileSystem::createPrivate(const fs::path& path, Handle& handle) {
    // The user's own folders (application data) admit only the user already; the file inherits that.
    return create(path, handle);
}

std::error_code RealFileSystem::openAppend(const fs::path& path, Handle& handle) {
    handle = -1;
    DWORD attributes = 0;
    if (auto ec = regularAttributes(path, attributes))
        return ec;
    // FILE_APPEND_DATA alone: every write goes to the end.
    const HANDLE h = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return lastError();
    handle = reinterpret_cast<Handle>(h);
    return {};
}

std::error_code RealFileSystem::write(Handle handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!::WriteFile(asHandle(handle), bytes.data(), chunk, &written, nullptr))
            return lastError();
        if (written == 0)
            return std::make_error_code(std::errc::io_error);
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code RealFileSystem::flush(Handle handle) {
    return ::FlushFileBuffers(asHandle(handle)) ? std::error_code() : lastError();
}

std::error_code RealFileSystem::close(Handle handle) {
    return ::CloseHandle(asHandle(handle)) ? std::error_code() : lastError();
}

std::error_code RealFileSystem::rename(const fs::path& from, const fs::path& to) {
    // Replaces the target in one step; the callers have cleared its read-only attribute, which would
    // make the replace fail. WRITE_THROUGH: returns once the move is on the disk.
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return lastError();
    return {};
}

std::error_code RealFileSystem::flushFolder(const fs::path& /*folder*/) {
    // The move was written through (MOVEFILE_WRITE_THROUGH): Windows has no folder to force.
    return {};
}

std::error_code RealFileSystem::remove(const fs::path& path) {
    // A link is removed itself, never what it points to.
    return ::DeleteFileW(path.c_str()) ? std::error_code() : lastError();
}

bool RealFileSystem::exists(const fs::path& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::error_code RealFileSystem::setReadOnly(const fs::path& path) {
    return changeReadOnly(path, true);
}

std::error_code RealFileSystem::clearReadOnly(const fs::path& path) {
    return changeReadOnly(path, false);
}

std::error_code RealFileSystem::readAll(const fs::path& path, std::string& bytes) {
    bytes.clear();
    // A folder cannot be opened this way at all; the type and size checks of the handle refuse a
    // device ("CON", "NUL", a pipe) and a file no test can be.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return lastError();
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return make_error_code(FileError::NotRegularFile);
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return lastError();
    auto fail = [&](std::error_code ec) {
        ::CloseHandle(h);
        bytes.clear();
        return ec;
    };
    if (::GetFileType(h) != FILE_TYPE_DISK)
        return fail(make_error_code(FileError::NotRegularFile));
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(h, &size))
        return fail(lastError());
    if (size.QuadPart < 0 || static_cast<std::uintmax_t>(size.QuadPart) > maxReadBytes)
        return fail(make_error_code(FileError::TooLarge));
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(h, buffer, sizeof buffer, &n, nullptr))
            return fail(lastError());
        if (n == 0)
            break;
        if (bytes.size() + n > maxReadBytes)
            return fail(make_error_code(FileError::TooLarge));
        bytes.append(buffer, n);
    }
    ::CloseHandle(h);
    return {};
}

std::error_code RealFileSystem::listFiles(const fs::path& folder, std::vector<std::string>& names) {
    names.clear();
    const fs::path pattern = (folder.empty() ? fs::path(L".") : folder) / L"*";
    WIN32_FIND_DATAW found{};
    const HANDLE h = ::FindFirstFileW(pattern.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? std::error_code() : windowsError(error);
    }
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
            continue;
        if (auto name = cp1251FromPath(fs::path(found.cFileName)))
            names.push_back(std::move(*name));
    } while (::FindNextFileW(h, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(h);
    return error == ERROR_NO_MORE_FILES ? std::error_code() : windowsError(error);
}

} // namespace data
