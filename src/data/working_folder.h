// The working folder: every data file of the tool and of the quiz program lives in it.
#pragma once

#include "data/file_system.h"
#include "data/result.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace data {

// Section k uses prefix k.
inline constexpr std::array<std::string_view, 10> sectionPrefixes = {"bio_", "cio_", "dio_", "fio_", "gio_",
                                                                     "hio_", "kio_", "lio_", "mio_", "nio_"};

// Numbers 1..100 of each prefix make up the catalogue.
inline constexpr int maxFileNumber = 100;

inline constexpr std::string_view settingsFileName = "bio_0.txt";
inline constexpr std::string_view settingsTempName = "bio_00.txt";
inline constexpr std::string_view questionTempName = "bio_000.txt";

// prefix + number + ".txt", the number without leading zeros.
std::string questionFileName(std::string_view prefix, int number);

// A name that can only mean a file in the working folder: not empty, no separator ("/", "\"),
// no drive or stream colon, not "." or "..", no control characters.
bool isBareFileName(std::string_view name);

// The one rule for the picture name of a grade level or a question (Windows-1251 bytes): a bare
// file name of at most maxLength characters (0: any length; questions keep 30).
bool isPictureName(std::string_view name, std::size_t maxLength);

// The call of a write that failed.
enum class WriteStep {
    RemoveTemporary, // a temporary file left by an earlier run could not be removed
    Create,
    Write,
    Flush,
    Close,
    ClearReadOnly, // the target's read-only mark could not be taken off
    Rename,        // the temporary file could not take the target's place
    SetReadOnly,   // the target holds the new content, but could not be marked read-only
    FlushFolder,   // the target holds the new content, but the folder could not be forced to disk
};

struct WriteError {
    WriteStep step = WriteStep::Create;
    std::string fileName;  // the bare name (Windows-1251) of the file the step was on
    std::error_code cause; // the system's error
    bool written = false;  // the target holds the new content all the same

    bool operator==(const WriteError&) const = default;
};

// The outcome of a replace. When it failed, error().written tells whether the target holds the
// new content anyway (only its read-only mark could not be set).
using ReplaceResult = Result<void, WriteError>;

// Whether the target holds the new content, with or without an error.
inline bool targetWritten(const ReplaceResult& result) {
    return result.has_value() || result.error().written;
}

// Whether the target holds the new content and the folder confirmed it on disk (only its read-only
// mark may have failed).
inline bool targetConfirmed(const ReplaceResult& result) {
    return result.has_value() || (result.error().written && result.error().step != WriteStep::FlushFolder);
}

// The input/output codes of the settings-open texts, from an operating-system error: not found 2,
// bad name 3, too many open files 4, access denied 5, disk full 101, read error 106, other 0.
int ioErrorCode(std::error_code error);

class WorkingFolder {
public:
    explicit WorkingFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    // The path of a bare name given in Windows-1251, as every name of the data layer is.
    std::filesystem::path pathOf(std::string_view bareName) const;

    bool exists(std::string_view bareName) const;

    // The question files present: for each prefix in order, numbers 1..100 in increasing order.
    // The folder is listed once. A folder that cannot be listed gives an empty catalogue.
    std::vector<std::string> scanQuestionFiles() const;

    // The first prefix + n + ".txt" with n from nextFileNum up that does not exist; nextFileNum
    // is left at the n found.
    std::string firstFreeQuestionFile(std::string_view prefix, int& nextFileNum) const;

    // The first k + "_ris.jpg" with k from 0 up that does not exist; picNum is left at that k.
    std::string firstFreePicture(int& picNum) const;

    // Writes the bytes to tempName in this folder, forces them to disk and renames the file over
    // targetName (after clearing the target's read-only mark), forces the folder to disk, then marks
    // the target read-only. Every write goes through data::AtomicFile.
    // When anything before the rename fails, the target is exactly as it was and the temporary
    // file is removed.
    ReplaceResult replace(std::string_view targetName, std::string_view tempName,
                          std::string_view bytes) const;

    // The two halves of replace. writeTemporary writes and flushes tempName (on failure it is
    // removed). moveOver renames tempName over targetName and marks
    // it read-only; before the rename has happened a failure leaves the target as it was and
    // removes the temporary file.
    ReplaceResult writeTemporary(std::string_view tempName, std::string_view bytes) const;
    ReplaceResult moveOver(std::string_view tempName, std::string_view targetName) const;

    // Whether a file can be made in the folder: a probe file is created and removed again. The
    // error the system gave when it cannot.
    std::error_code checkWritable() const;

    std::error_code read(std::string_view bareName, std::string& bytes) const;
    std::error_code remove(std::string_view bareName) const;
    std::error_code setReadOnly(std::string_view bareName) const;
    std::error_code clearReadOnly(std::string_view bareName) const;

private:
    std::filesystem::path folder_;
};

} // namespace data
