// The real file system on Linux and the other POSIX systems.
#include "data/cp1251.h"
#include "data/file_names.h"
#include "data/file_system.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

int asFd(FileSystem::Handle handle) {
    return static_cast<int>(handle);
}

mode_t withWriteBits(mode_t mode, bool add) {
    return (add ? (mode | S_IWUSR) : (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH))) & 07777;
}

// Changes the write bits of the regular file that the path itself names, never of what a link there
// points to: the entry is told with lstat, opened without following a link (O_NOFOLLOW) and without
// waiting (O_NONBLOCK), and changed through that descriptor, so a link planted at the name in between
// cannot redirect the change either. A file its owner cannot read is changed by name after lstat.
std::error_code changeWriteBits(const fs::path& path, bool add) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return lastError();
    if (!S_ISREG(st.st_mode))
        return make_error_code(FileError::NotRegularFile);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            return make_error_code(FileError::NotRegularFile);
        if (errno != EACCES)
            return lastError();
        return ::chmod(path.c_str(), withWriteBits(st.st_mode, add)) != 0 ? lastError() : std::error_code();
    }
    std::error_code ec;
    if (::fstat(fd, &st) != 0)
        ec = lastError();
    else if (!S_ISREG(st.st_mode))
        ec = make_error_code(FileError::NotRegularFile);
    else if (::fchmod(fd, withWriteBits(st.st_mode, add)) != 0)
        ec = lastError();
    ::close(fd);
    return ec;
}

} // namespace

std::error_code RealFileSystem::create(const fs::path& path, Handle& handle) {
    // O_EXCL with O_NOFOLLOW: an entry of any kind at the name, a link included, makes it fail.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    handle = fd;
    return fd < 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::createPrivate(const fs::path& path, Handle& handle) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    handle = fd;
    return fd < 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::openAppend(const fs::path& path, Handle& handle) {
    // Never through a link; O_NONBLOCK: a FIFO at the name cannot block, and is refused below.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    handle = fd;
    if (fd < 0)
        return errno == ELOOP ? make_error_code(FileError::NotRegularFile) : lastError();
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::error_code ec =
            S_ISREG(st.st_mode) ? lastError() : make_error_code(FileError::NotRegularFile);
        ::close(fd);
        handle = -1;
        return ec;
    }
    return {};
}

std::error_code RealFileSystem::write(Handle handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(asFd(handle), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code RealFileSystem::flush(Handle handle) {
    return ::fsync(asFd(handle)) != 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::close(Handle handle) {
    return ::close(asFd(handle)) != 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::rename(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) != 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::flushFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    // Some file systems cannot force a folder: there the rename is as durable as they make it.
    std::error_code ec;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        ec = lastError();
    ::close(fd);
    return ec;
}

std::error_code RealFileSystem::remove(const fs::path& path) {
    // unlink removes a link itself, never what it points to.
    return ::unlink(path.c_str()) != 0 ? lastError() : std::error_code();
}

bool RealFileSystem::exists(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::error_code RealFileSystem::setReadOnly(const fs::path& path) {
    return changeWriteBits(path, false);
}

std::error_code RealFileSystem::clearReadOnly(const fs::path& path) {
    return changeWriteBits(path, true);
}

std::error_code RealFileSystem::readAll(const fs::path& path, std::string& bytes) {
    bytes.clear();
    // Told by name first, so that a device is not even opened; then by the descriptor, since the
    // entry may have changed in between. O_NONBLOCK: a FIFO put there meanwhile cannot block the open.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return lastError();
    if (!S_ISREG(st.st_mode))
        return make_error_code(FileError::NotRegularFile);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    auto fail = [&](std::error_code ec) {
        ::close(fd);
        bytes.clear();
        return ec;
    };
    if (::fstat(fd, &st) != 0)
        return fail(lastError());
    if (!S_ISREG(st.st_mode))
        return fail(make_error_code(FileError::NotRegularFile));
    if (static_cast<std::uintmax_t>(st.st_size) > maxReadBytes)
        return fail(make_error_code(FileError::TooLarge));
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(lastError());
        }
        if (n == 0)
            break;
        // A file that grows while it is read stops at the limit as well.
        if (bytes.size() + static_cast<std::size_t>(n) > maxReadBytes)
            return fail(make_error_code(FileError::TooLarge));
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {};
}

std::error_code RealFileSystem::listFiles(const fs::path& folder, std::vector<std::string>& names) {
    names.clear();
    // One readdir pass: the type of an entry comes with its name, and only a link or an entry of
    // unknown type is looked up (a link counts as what it points to). The bytes of a name are the
    // path's own (UTF-8), converted as cp1251FromPath converts them.
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (d == nullptr)
        return lastError();
    const int dirFd = ::dirfd(d);
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        // A name in ASCII (every question file's) is the same bytes in Windows-1251.
        const std::string_view raw(e->d_name);
        if (regular && std::all_of(raw.begin(), raw.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            names.emplace_back(raw);
            errno = 0;
            continue;
        }
        if (regular) {
            if (auto name = utf8ToCp1251(e->d_name); name.has_value())
                names.push_back(std::move(name).value());
        }
        errno = 0;
    }
    const std::error_code ec = errno != 0 ? lastError() : std::error_code();
    ::closedir(d);
    return ec;
}

} // namespace data
