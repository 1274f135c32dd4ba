// The journal's lock on Windows: LockFileEx on the lock file, exclusive and without waiting. A lock
// belongs to the handle, so two windows of one process exclude each other as two processes do; the
// system releases it when the handle is closed or the process ends.
#include "data/journal_lock.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace data {

namespace {

HANDLE asHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::error_code lastError() {
    return {int(::GetLastError()), std::system_category()};
}

} // namespace

JournalLock::~JournalLock() {
    release();
}

JournalLock::Outcome JournalLock::tryTake(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    if (held())
        return Outcome::Taken;
    // Others may open the file too (to try their own lock); a reparse point is opened itself, not
    // followed.
    const HANDLE h = ::CreateFileW(
        path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = lastError();
        return Outcome::Failed;
    }
    OVERLAPPED at{};
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD cause = ::GetLastError();
        ::CloseHandle(h);
        if (cause == ERROR_LOCK_VIOLATION || cause == ERROR_IO_PENDING)
            return Outcome::HeldElsewhere;
        error = {int(cause), std::system_category()};
        return Outcome::Failed;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return Outcome::Taken;
}

void JournalLock::release() {
    if (!held())
        return;
    OVERLAPPED at{};
    ::UnlockFileEx(asHandle(handle_), 0, 1, 0, &at);
    ::CloseHandle(asHandle(handle_));
    handle_ = kNone;
}

} // namespace data
