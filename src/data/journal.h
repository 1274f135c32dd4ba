// The recovery journal: what the window would store anyway (settings values, the questions of the
// file in work, the mode and the page), appended as it changes to a file outside the working folder,
// so that a crash, a power cut or a killed process loses nothing but the last second.
//
// The file is text-like and line-based: a header line "LUMRADA-JOURNAL <version>", then one line per
// record, "<kind> <length> <crc32> <payload>", where length counts the payload's bytes and the CRC32
// (eight lowercase hexadecimal digits) covers the kind letter and the payload. The payload is a
// sequence of fields "<length>:<bytes>", so any byte may stand in it. The kinds: F the working folder,
// S the settings, Q a question, N the number of questions, D the question typed and not yet stored,
// W the state of the wizard (last in each batch). Text fields hold the Windows-1251 bytes of the
// window's values, in the clear: the journal is no quiz file.
//
// A reader keeps every whole record up to the first one that is cut or damaged, and nothing after it.
#pragma once

#include "data/file_system.h"
#include "data/settings_file.h"
#include "data/tzapis.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace data {

inline constexpr int journalVersion = 1;

// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320).
std::uint32_t crc32(std::string_view bytes);

// One record: its kind letter and its payload.
struct JournalRecord {
    char kind = 0;
    std::string payload;

    bool operator==(const JournalRecord&) const = default;
};

// The header line, newline included.
std::string journalHeader();
// One record line, newline included.
std::string journalLine(const JournalRecord& record);

struct JournalReadResult {
    bool header = false;                // the file starts with a header of this version
    std::vector<JournalRecord> records; // the whole records, in order
    std::size_t wholeBytes = 0;         // bytes up to the end of the last whole record
    bool damaged = false;               // something followed that was not a whole record
};

// Parses journal bytes; never throws.
JournalReadResult parseJournal(std::string_view bytes);

// Where the window was.
enum class JournalPage : int {
    Instructions = 0,
    Appearance = 1,
    Grades = 2,
    Entering = 3, // the question page of the question being entered
    Stored = 4,   // a stored question on the answer page (JournalState::shown)
};

// The state of the wizard around the stored values.
struct JournalState {
    int mode = -1; // -1 no choice yet, 0 creating, 1 editing
    JournalPage page = JournalPage::Instructions;
    int shown = 0; // the stored question on screen (page Stored)
    int fileNo = 1;
    std::string prefix = "bio_";
    int nextFileNum = 1;
    int picNum = 0;
    int fileCount = 1; // the planned number of question files
    // Editing: the bare name of the file in work, and its size and modification time (seconds
    // since the epoch) when it was read; size -1 when unknown.
    std::string editedFile;
    std::int64_t editedSize = -1;
    std::int64_t editedTime = 0;

    bool operator==(const JournalState&) const = default;
};

// Where the question being typed stands: nowhere (no question page on screen), on the question page
// (its text and number of answers), or on the answer page (its answers, points and picture too).
enum class DraftPage : int { None = 0, Question = 1, Answers = 2 };

// The question on screen as its fields hold it, typed and not yet stored: the question being
// entered, or the changes to a stored question not yet saved (JournalPage::Stored).
struct JournalDraft {
    DraftPage page = DraftPage::None;
    TZapis question; // on the question page: the text and answerCount only

    bool operator==(const JournalDraft&) const = default;
};

// Everything a journal holds, once its records are replayed.
struct JournalContents {
    std::string folder; // the working folder the journal belongs to (UTF-8 path)
    std::optional<Settings> settings;
    std::optional<JournalState> state;
    std::vector<TZapis> questions; // question k at index k-1
    JournalDraft draft;

    bool operator==(const JournalContents&) const = default;
};

JournalRecord folderRecord(std::string_view folder);
JournalRecord settingsRecord(const Settings& settings);
JournalRecord stateRecord(const JournalState& state);
JournalRecord questionRecord(int number, const TZapis& question);
JournalRecord countRecord(int count);
JournalRecord draftRecord(const JournalDraft& draft);

// Applies the records in order. A record that does not decode ends the replay there (it cannot
// come from this writer); complete tells whether every record was applied.
struct JournalReplay {
    JournalContents contents;
    bool complete = true;
};
JournalReplay replayJournal(std::span<const JournalRecord> records);

// The records that turn `before` into `now` (all of `now` when before is empty).
std::vector<JournalRecord> journalChanges(const JournalContents& before, const JournalContents& now);
// The same, with the questions of `now` given apart (now.questions is not read), so that the window's
// questions are compared where they are, not copied first.
std::vector<JournalRecord> journalChanges(const JournalContents& before, const JournalContents& now,
                                          std::span<const TZapis> questions);
// Makes kept equal to now, copying only the questions that differ.
void keepQuestions(std::vector<TZapis>& kept, std::span<const TZapis> now);

// The journal's file name for a working folder: a hash of the folder's full path.
std::string journalFileName(std::string_view folder);
// The name a journal is kept under once the user declined it: its name and its date.
std::string journalAsideName(std::string_view journalName, std::time_t when);
// The time an aside-journal's name carries, or nothing for any other name.
std::optional<std::time_t> journalAsideTime(std::string_view name);

// Appends records to a journal file through the active file system, each batch forced to disk.
// After any failure the file is closed and further calls fail too.
class JournalWriter {
public:
    explicit JournalWriter(std::filesystem::path path) : path_(std::move(path)) {}
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool isOpen() const { return open_; }
    // The bytes the journal holds since it was last begun.
    std::size_t size() const { return size_; }

    // Begins the journal afresh with the records: they are written under a temporary name, forced
    // to disk and moved over the journal in one step, so an older journal stays whole until then.
    std::error_code start(std::span<const JournalRecord> records);
    // Appends the records and forces them to disk.
    std::error_code append(std::span<const JournalRecord> records);
    // Appends the records without waiting for the disk: once this returns, the system holds them,
    // so the end of the process cannot lose them; sync() puts them on the disk.
    std::error_code appendUnsynced(std::span<const JournalRecord> records);
    // Forces what was appended unsynced to disk (nothing to do when there is none).
    std::error_code sync();
    // Whether something appended is not yet forced to disk.
    bool unsynced() const { return unsynced_; }
    // Closes the journal and removes it (the run ended normally).
    std::error_code discard();
    std::error_code close();

private:
    std::error_code fail(std::error_code error);

    std::filesystem::path path_;
    FileSystem::Handle handle_ = -1;
    bool open_ = false;
    bool broken_ = false;
    bool unsynced_ = false;
    std::size_t size_ = 0;
};

} // namespace data
