// A file system for tests that passes every call on to another one and makes one chosen call fail.
#pragma once

#include "data/file_system.h"

#include <system_error>
#include <vector>

namespace data {

// Passes every call to another file system, counting the calls that can fail, and makes one
// chosen call fail instead (without passing it on).
class FaultyFileSystem : public FileSystem {
public:
    enum class Op {
        Create,
        Write,
        Flush,
        Close,
        Rename,
        Remove,
        SetReadOnly,
        ClearReadOnly,
        ReadAll,
        ListFiles,
        OpenAppend,
        FlushFolder
    };

    explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

    // Makes the n-th countable call from now (1-based) fail with the error; 0 fails none.
    void failCall(int n, std::error_code error = std::make_error_code(std::errc::io_error));
    // The number of countable calls since the last failCall (or creation).
    int calls() const { return calls_; }
    // The operations of the calls counted, in order.
    const std::vector<Op>& log() const { return log_; }
    // Whether the chosen failure happened.
    bool failed() const { return failed_; }

    std::error_code create(const std::filesystem::path& path, Handle& handle) override;
    std::error_code createPrivate(const std::filesystem::path& path, Handle& handle) override;
    std::error_code openAppend(const std::filesystem::path& path, Handle& handle) override;
    std::error_code write(Handle handle, std::string_view bytes) override;
    std::error_code flush(Handle handle) override;
    std::error_code close(Handle handle) override;
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code flushFolder(const std::filesystem::path& folder) override;
    std::error_code remove(const std::filesystem::path& path) override;
    bool exists(const std::filesystem::path& path) override;
    std::error_code setReadOnly(const std::filesystem::path& path) override;
    std::error_code clearReadOnly(const std::filesystem::path& path) override;
    std::error_code readAll(const std::filesystem::path& path, std::string& bytes) override;
    std::error_code listFiles(const std::filesystem::path& folder, std::vector<std::string>& names) override;

private:
    bool shouldFail(Op op);

    FileSystem& inner_;
    int failAt_ = 0;
    int calls_ = 0;
    bool failed_ = false;
    std::error_code error_;
    std::vector<Op> log_;
};

} // namespace data
