// The file-system calls of the data layer, behind one small interface so that tests can put a file
// system of their own in place (one that makes any single call fail) and check that no file is lost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace data {

// No file of a test comes near this size; anything larger is refused before it is read.
inline constexpr std::uintmax_t maxReadBytes = 16 * 1024 * 1024;

// The refusals of the file system layer itself.
enum class FileError {
    NotRegularFile = 1, // a folder, a device, a FIFO, a socket, or a link to one
    TooLarge,           // more than maxReadBytes
    NotRepresentable,   // a name that the code page of the data files cannot hold
};
const std::error_category& fileErrorCategory();
std::error_code make_error_code(FileError e);

// Each system has its own RealFileSystem: file_system_posix.cpp, file_system_windows.cpp.
class FileSystem {
public:
    // A file descriptor, or a Windows handle.
    using Handle = std::intptr_t;

    virtual ~FileSystem() = default;

    // Creates a new file for writing; fails when any entry of that name exists (the writers remove
    // their temporary file first), so nothing is ever written through a planted link.
    virtual std::error_code create(const std::filesystem::path& path, Handle& handle) = 0;
    // As create, for a file that only its owner may read and write (mode 0600).
    virtual std::error_code createPrivate(const std::filesystem::path& path, Handle& handle) = 0;
    // Opens an existing file for writing at its end (never through a link).
    virtual std::error_code openAppend(const std::filesystem::path& path, Handle& handle) = 0;
    virtual std::error_code write(Handle handle, std::string_view bytes) = 0;
    // Forces the written bytes to the disk.
    virtual std::error_code flush(Handle handle) = 0;
    virtual std::error_code close(Handle handle) = 0;
    // Moves from over to in one step, replacing to when it exists.
    virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Forces the entries of the folder (a rename into it) to the disk; an empty path is the current
    // folder.
    virtual std::error_code flushFolder(const std::filesystem::path& folder) = 0;
    virtual std::error_code remove(const std::filesystem::path& path) = 0;
    // Any kind of entry; false when it cannot be told.
    virtual bool exists(const std::filesystem::path& path) = 0;
    // The read-only mark: all three write bits off (the read-only attribute on Windows). Only a
    // regular file named by the path itself is changed, never one that a link at that name points
    // to: a link, a folder or a device there gives FileError::NotRegularFile.
    virtual std::error_code setReadOnly(const std::filesystem::path& path) = 0;
    // Gives the owner write permission back, and nothing else; the same files only.
    virtual std::error_code clearReadOnly(const std::filesystem::path& path) = 0;
    // The whole content of a regular file (a link to one is followed): anything else gives
    // FileError::NotRegularFile without waiting for it (a FIFO, a device), and a file of more than
    // maxReadBytes gives FileError::TooLarge.
    virtual std::error_code readAll(const std::filesystem::path& path, std::string& bytes) = 0;
    // The names of the regular files in the folder (Windows-1251 bytes), in no particular order;
    // a name the code page cannot hold is left out.
    virtual std::error_code listFiles(const std::filesystem::path& folder,
                                      std::vector<std::string>& names) = 0;
};

// The real file system.
class RealFileSystem : public FileSystem {
public:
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
};

// The file system that the program's files go through: the real one unless a test put another
// in place with ScopedFileSystem.
FileSystem& activeFileSystem();

class ScopedFileSystem {
public:
    explicit ScopedFileSystem(FileSystem& fs);
    ~ScopedFileSystem();
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

private:
    FileSystem* previous_;
};

} // namespace data

template <> struct std::is_error_code_enum<data::FileError> : std::true_type {};
