/*
 * Carries new content to a target path by way of a temporary file, with open, write and finish or
 * commit called in that order. The first failure is stored in error_, and open, write and finish
 * return it from then on without touching the disk. open_, created_ and kept_ tell discard, which
 * the destructor also runs, what is left to close or remove.
 */
#include "data/atomic_file.h"

namespace data {

namespace fs = std::filesystem;

AtomicFile::AtomicFile(fs::path temp, FileAccess access) : temp_(std::move(temp)), access_(access) {}

AtomicFile::~AtomicFile() {
    discard();
}

AtomicResult AtomicFile::failed(AtomicStep step, std::error_code cause) {
    error_ = AtomicError{step, cause};
    discard();
    return fail(*error_);
}

AtomicResult AtomicFile::open() {
    if (error_)
        return fail(*error_);
    FileSystem& fsys = activeFileSystem();
    const std::error_code ec =
        access_ == FileAccess::OwnerOnly ? fsys.createPrivate(temp_, handle_) : fsys.create(temp_, handle_);
    if (ec) {
        // The entry at the name is not ours: it stays.
        error_ = AtomicError{AtomicStep::Create, ec};
        return fail(*error_);
    }
    open_ = created_ = true;
    return {};
}

AtomicResult AtomicFile::write(std::string_view bytes) {
    if (error_)
        return fail(*error_);
    // Also reached after finish, which clears open_; the finished file then stays on disk, because
    // kept_ is set.
    if (!open_)
        return failed(AtomicStep::Write, std::make_error_code(std::errc::bad_file_descriptor));
    if (const std::error_code ec = activeFileSystem().write(handle_, bytes))
        return failed(AtomicStep::Write, ec);
    return {};
}

AtomicResult AtomicFile::finish() {
    if (error_)
        return fail(*error_);
    // A second finish ends here, so commit must not follow finish: a finished file goes on through
    // moveInto.
    if (!open_)
        return failed(AtomicStep::Close, std::make_error_code(std::errc::bad_file_descriptor));
    FileSystem& fsys = activeFileSystem();
    if (const std::error_code ec = fsys.flush(handle_))
        return failed(AtomicStep::Flush, ec);
    // Closed before the rename: Windows moves no open file.
    open_ = false;
    // open_ is already false here, so that when close fails, discard does not close the same
    // handle again.
    if (const std::error_code ec = fsys.close(handle_))
        return failed(AtomicStep::Close, ec);
    kept_ = true;
    return {};
}

AtomicResult AtomicFile::commit(const fs::path& target) {
    if (AtomicResult finished = finish(); !finished.has_value())
        return finished;
    AtomicResult moved = moveInto(temp_, target);
    // When only the folder flush failed, temp_ has already become the target: kept_ stays true and
    // nothing is removed.
    if (!moved.has_value() && !moved.error().renamed()) {
        error_ = moved.error();
        // finish set kept_; unless it is cleared, discard would leave the temporary file behind.
        kept_ = false;
        discard();
    }
    return moved;
}

void AtomicFile::discard() {
    FileSystem& fsys = activeFileSystem();
    if (open_) {
        (void)fsys.close(handle_);
        open_ = false;
    }
    // Only the file this object created is removed, and only before it was carried through.
    if (created_ && !kept_)
        (void)fsys.remove(temp_);
    // Makes a repeated call harmless, such as the destructor's after a failure.
    created_ = false;
}

AtomicResult moveInto(const fs::path& temp, const fs::path& target) {
    FileSystem& fsys = activeFileSystem();
    if (const std::error_code ec = fsys.rename(temp, target))
        return fail(AtomicError{AtomicStep::Rename, ec});
    if (const std::error_code ec = fsys.flushFolder(target.parent_path()))
        return fail(AtomicError{AtomicStep::FlushFolder, ec});
    return {};
}

AtomicResult writeAtomically(const fs::path& temp, const fs::path& target, std::string_view bytes,
                             FileAccess access) {
    AtomicFile file(temp, access);
    if (AtomicResult opened = file.open(); !opened.has_value())
        return opened;
    if (AtomicResult written = file.write(bytes); !written.has_value())
        return written;
    return file.commit(target);
}

} // namespace data
