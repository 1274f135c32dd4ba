// The one safe way a file of the tool is written: into a new temporary file created beside the
// target (exclusively, never through an entry already at that name, a link included), written,
// forced to disk and closed, then renamed over the target in one step, and the folder forced to
// disk so that the rename itself survives a power cut. Until the rename the target is exactly as it
// was; a temporary file that is not carried through is removed.
#pragma once

#include "data/file_system.h"
#include "data/result.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace data {

// The call of an atomic write that failed.
enum class AtomicStep {
    Create,
    Write,
    Flush,
    Close,
    Rename,      // the temporary file could not take the target's place
    FlushFolder, // renamed, but the folder could not be opened or forced to disk
};

struct AtomicError {
    AtomicStep step = AtomicStep::Create;
    std::error_code cause;

    // The target holds the new content, though it is not confirmed on disk.
    bool renamed() const { return step == AtomicStep::FlushFolder; }
    bool operator==(const AtomicError&) const = default;
};

using AtomicResult = Result<void, AtomicError>;

// Who may read the new file: as the system's defaults allow, or its owner only (mode 0600).
enum class FileAccess { Shared, OwnerOnly };

// A temporary file being written. The calls go through activeFileSystem(). A file that is neither
// finished nor committed is closed and removed when the object goes.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path temp, FileAccess access = FileAccess::Shared);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; an entry of any kind already at its name makes it fail.
    AtomicResult open();
    // Appends bytes; after a failure every later call gives the same error.
    AtomicResult write(std::string_view bytes);
    // Forces the bytes to disk and closes the file, which then stays under its temporary name.
    AtomicResult finish();
    // finish, then moveInto the target.
    AtomicResult commit(const std::filesystem::path& target);
    // Closes and removes the temporary file unless it was finished or committed.
    void discard();

    const std::filesystem::path& temporaryPath() const { return temp_; }

private:
    AtomicResult failed(AtomicStep step, std::error_code cause);

    std::filesystem::path temp_;
    FileAccess access_;
    FileSystem::Handle handle_ = -1;
    bool open_ = false;
    bool created_ = false;
    bool kept_ = false;
    std::optional<AtomicError> error_;
};

// Renames a finished temporary file over the target in one step and forces the folder to disk. A
// failed rename removes nothing: the caller decides what becomes of the temporary file.
AtomicResult moveInto(const std::filesystem::path& temp, const std::filesystem::path& target);

// The whole write: a new temporary file with the bytes, renamed over the target. On a failure
// before the rename the temporary file is gone and the target is as it was.
AtomicResult writeAtomically(const std::filesystem::path& temp, const std::filesystem::path& target,
                             std::string_view bytes, FileAccess access = FileAccess::Shared);

} // namespace data
