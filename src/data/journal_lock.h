// The lock that makes one window the keeper of a working folder's recovery journal: an advisory lock
// on an open file beside the journal. The system releases it when the process ends in any way (a
// crash, a kill, a power cut), so a lock left by a dead process never blocks the next start; a
// process number written into a file could be taken by the next process and look held for good.
//
// The lock file itself is never removed: removing it while another process opens it would let two
// processes hold locks on two different files of one name. It stays empty.
//
// Each system has its own implementation: journal_lock_posix.cpp (flock), journal_lock_windows.cpp
// (LockFileEx).
#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace data {

class JournalLock {
public:
    enum class Outcome {
        Taken,         // this object holds the lock now
        HeldElsewhere, // another process, or another lock object of this one, holds it
        Failed,        // the lock file could not be opened or locked (see error)
    };

    JournalLock() = default;
    ~JournalLock();
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;

    // Takes the lock of the file at path (made, empty and private, when it is not there) without
    // waiting. A lock already held by this object stays held.
    Outcome tryTake(const std::filesystem::path& path, std::error_code& error);
    bool held() const { return handle_ != kNone; }
    // Gives the lock back (the file stays).
    void release();

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
};

} // namespace data
