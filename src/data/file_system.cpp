#include "data/file_system.h"

#include <cerrno>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace data {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

#ifdef _WIN32
int openForWriting(const fs::path& p) {
    return ::_wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int openPrivate(const fs::path& p) {
    return ::_wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int openAtEnd(const fs::path& p) {
    return ::_wopen(p.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY);
}
int openForReading(const fs::path& p) {
    return ::_wopen(p.c_str(), _O_RDONLY | _O_BINARY);
}
long writeSome(int fd, const char* data, std::size_t size) {
    return ::_write(fd, data, static_cast<unsigned>(size > 0x40000000 ? 0x40000000 : size));
}
long readSome(int fd, char* data, std::size_t size) {
    return ::_read(fd, data, static_cast<unsigned>(size));
}
int syncFile(int fd) {
    return ::_commit(fd);
}
int closeFile(int fd) {
    return ::_close(fd);
}
void syncFolder(const fs::path&) {}
#else
int openForWriting(const fs::path& p) {
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
int openPrivate(const fs::path& p) {
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
int openAtEnd(const fs::path& p) {
    return ::open(p.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
}
int openForReading(const fs::path& p) {
    return ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
}
long writeSome(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}
long readSome(int fd, char* data, std::size_t size) {
    return ::read(fd, data, size);
}
int syncFile(int fd) {
    return ::fsync(fd);
}
int closeFile(int fd) {
    return ::close(fd);
}
// Makes a rename durable; the rename has happened either way, so a failure here is not reported.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

FileSystem* overrideFs = nullptr;

} // namespace

std::error_code RealFileSystem::create(const fs::path& path, Handle& handle) {
    handle = openForWriting(path);
    return handle < 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::createPrivate(const fs::path& path, Handle& handle) {
    handle = openPrivate(path);
    return handle < 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::openAppend(const fs::path& path, Handle& handle) {
    handle = openAtEnd(path);
    return handle < 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::write(Handle handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const long n = writeSome(handle, bytes.data(), bytes.size());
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
    return syncFile(handle) != 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::close(Handle handle) {
    return closeFile(handle) != 0 ? lastError() : std::error_code();
}

std::error_code RealFileSystem::rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec)
        syncFolder(to.parent_path());
    return ec;
}

std::error_code RealFileSystem::remove(const fs::path& path) {
    std::error_code ec;
    if (!fs::remove(path, ec) && !ec)
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return ec;
}

bool RealFileSystem::exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::error_code RealFileSystem::setReadOnly(const fs::path& path) {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
    return ec;
}

std::error_code RealFileSystem::clearReadOnly(const fs::path& path) {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    return ec;
}

std::error_code RealFileSystem::readAll(const fs::path& path, std::string& bytes) {
    bytes.clear();
    const int fd = openForReading(path);
    if (fd < 0)
        return lastError();
    char buffer[65536];
    for (;;) {
        const long n = readSome(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const auto ec = lastError();
            closeFile(fd);
            return ec;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    closeFile(fd);
    return {};
}

std::error_code RealFileSystem::listFiles(const fs::path& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            names.push_back(it->path().filename().string());
    }
    return ec;
}

void FaultyFileSystem::failCall(int n, std::error_code error) {
    failAt_ = n;
    calls_ = 0;
    failed_ = false;
    error_ = error;
    log_.clear();
}

bool FaultyFileSystem::shouldFail(Op op) {
    log_.push_back(op);
    ++calls_;
    if (calls_ == failAt_) {
        failed_ = true;
        return true;
    }
    return false;
}

std::error_code FaultyFileSystem::create(const fs::path& path, Handle& handle) {
    return shouldFail(Op::Create) ? error_ : inner_.create(path, handle);
}
std::error_code FaultyFileSystem::createPrivate(const fs::path& path, Handle& handle) {
    return shouldFail(Op::Create) ? error_ : inner_.createPrivate(path, handle);
}
std::error_code FaultyFileSystem::openAppend(const fs::path& path, Handle& handle) {
    return shouldFail(Op::OpenAppend) ? error_ : inner_.openAppend(path, handle);
}
std::error_code FaultyFileSystem::write(Handle handle, std::string_view bytes) {
    return shouldFail(Op::Write) ? error_ : inner_.write(handle, bytes);
}
std::error_code FaultyFileSystem::flush(Handle handle) {
    return shouldFail(Op::Flush) ? error_ : inner_.flush(handle);
}
std::error_code FaultyFileSystem::close(Handle handle) {
    // A failed close still releases the handle, as close(2) does.
    if (shouldFail(Op::Close)) {
        inner_.close(handle);
        return error_;
    }
    return inner_.close(handle);
}
std::error_code FaultyFileSystem::rename(const fs::path& from, const fs::path& to) {
    return shouldFail(Op::Rename) ? error_ : inner_.rename(from, to);
}
std::error_code FaultyFileSystem::remove(const fs::path& path) {
    return shouldFail(Op::Remove) ? error_ : inner_.remove(path);
}
bool FaultyFileSystem::exists(const fs::path& path) {
    return inner_.exists(path);
}
std::error_code FaultyFileSystem::setReadOnly(const fs::path& path) {
    return shouldFail(Op::SetReadOnly) ? error_ : inner_.setReadOnly(path);
}
std::error_code FaultyFileSystem::clearReadOnly(const fs::path& path) {
    return shouldFail(Op::ClearReadOnly) ? error_ : inner_.clearReadOnly(path);
}
std::error_code FaultyFileSystem::readAll(const fs::path& path, std::string& bytes) {
    return shouldFail(Op::ReadAll) ? error_ : inner_.readAll(path, bytes);
}
std::error_code FaultyFileSystem::listFiles(const fs::path& folder, std::vector<std::string>& names) {
    return shouldFail(Op::ListFiles) ? error_ : inner_.listFiles(folder, names);
}

FileSystem& activeFileSystem() {
    static RealFileSystem real;
    return overrideFs ? *overrideFs : real;
}

ScopedFileSystem::ScopedFileSystem(FileSystem& fs) : previous_(overrideFs) {
    overrideFs = &fs;
}

ScopedFileSystem::~ScopedFileSystem() {
    overrideFs = previous_;
}

} // namespace data
