// What every system shares: the layer's own errors and the choice of the active file system.
// RealFileSystem itself is in file_system_posix.cpp and file_system_windows.cpp.
#include "data/file_system.h"

namespace data {

namespace fs = std::filesystem;

namespace {

// The category's own texts are for logs; what the user reads is worded outside the data layer.
class FileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "lumrada-file"; }
    std::string message(int code) const override {
        // The code can be any int, so a value that matches no case falls through to the general
        // text below.
        switch (static_cast<FileError>(code)) {
        case FileError::NotRegularFile:
            return "not a regular file";
        case FileError::TooLarge:
            return "file too large";
        case FileError::NotRepresentable:
            return "name not representable in Windows-1251";
        }
        return "file error";
    }
};

// Null means the real file system is in use. The pointer does not own its target; ScopedFileSystem
// sets and restores it.
FileSystem* overrideFs = nullptr;

} // namespace

const std::error_category& fileErrorCategory() {
    // Error categories compare by address, so every error code must refer to this single instance.
    static const FileErrorCategory category;
    return category;
}

std::error_code make_error_code(FileError e) {
    return {static_cast<int>(e), fileErrorCategory()};
}

FileSystem& activeFileSystem() {
    static RealFileSystem real;
    return overrideFs ? *overrideFs : real;
}

ScopedFileSystem::ScopedFileSystem(FileSystem& fs) : previous_(overrideFs) {
    // The caller keeps ownership, so fs must outlive this scope.
    overrideFs = &fs;
}

ScopedFileSystem::~ScopedFileSystem() {
    // Puts back what was active before, which lets scopes nest as long as they end in reverse
    // order.
    overrideFs = previous_;
}

} // namespace data
