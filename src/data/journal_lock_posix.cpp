// The journal's lock on Linux and the other POSIX systems: flock on the lock file. A flock belongs to
// the open file, not to the process, so two windows of one process exclude each other as two
// processes do, and closing any other descriptor of the file does not drop it.
#include "data/journal_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace data {

JournalLock::~JournalLock() {
    release();
}

JournalLock::Outcome JournalLock::tryTake(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    if (held())
        return Outcome::Taken;
    // Never through a link planted at the name.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = {errno, std::generic_category()};
        return Outcome::Failed;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK)
            return Outcome::HeldElsewhere;
        error = {cause, std::generic_category()};
        return Outcome::Failed;
    }
    handle_ = fd;
    return Outcome::Taken;
}

void JournalLock::release() {
    if (!held())
        return;
    // Closing the only descriptor of this open file releases its lock.
    ::close(static_cast<int>(handle_));
    handle_ = kNone;
}

} // namespace data
