/*
 * Counts the calls made to a file system and lets one of them fail. Each counted operation asks
 * shouldFail first: on the chosen call it returns the stored error, and otherwise it hands its
 * arguments to the inner file system and returns that result. The counter, the log and the failed
 * flag are shared by all operations and start afresh with failCall, so a test calls it right
 * before the action it examines.
 */
#include "faulty_file_system.h"

namespace data {

namespace fs = std::filesystem;

void FaultyFileSystem::failCall(int n, std::error_code error) {
    failAt_ = n;
    // The count restarts, so n is relative to this moment. shouldFail raises it to at least 1
    // before comparing, so 0 never matches.
    calls_ = 0;
    failed_ = false;
    error_ = error;
    log_.clear();
}

bool FaultyFileSystem::shouldFail(Op op) {
    // The failing call is logged and counted too. Only the call whose number equals failAt_ fails;
    // the ones after it go through again, so a test can watch the clean-up that follows a fault.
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
// Logged as Create, so the log does not tell the two ways of creating apart.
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
        // The inner result is dropped, since the caller is to see the chosen error.
        inner_.close(handle);
        return error_;
    }
    return inner_.close(handle);
}
std::error_code FaultyFileSystem::rename(const fs::path& from, const fs::path& to) {
    return shouldFail(Op::Rename) ? error_ : inner_.rename(from, to);
}
std::error_code FaultyFileSystem::flushFolder(const fs::path& folder) {
    return shouldFail(Op::FlushFolder) ? error_ : inner_.flushFolder(folder);
}
std::error_code FaultyFileSystem::remove(const fs::path& path) {
    return shouldFail(Op::Remove) ? error_ : inner_.remove(path);
}
bool FaultyFileSystem::exists(const fs::path& path) {
    // This returns no error code, so it is neither counted nor logged; checks for existence do not
    // shift the number of the call to fail.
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

} // namespace data
