// The recovery journal's side of the test folder: what a journal found at start means, which
// journals set aside have had their time, what the offer says, and the values a restore puts back.
#pragma once

#include "data/journal.h"
#include "data/settings_file.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folder {

// Journals declined (set aside) longer ago than this are removed at the next start.
inline constexpr std::int64_t journalAsideDays = 30;

// A journal worth keeping holds a choice of mode.
bool worthKeeping(const data::JournalContents& contents);

// What to do with the journal of this folder found at start.
enum class FoundJournal {
    Remove,   // nothing was chosen yet: there is nothing to offer
    SetAside, // unreadable from its first line on, or another folder's under the same hash
    Offer,
};

struct FoundWork {
    FoundJournal action = FoundJournal::Remove;
    data::JournalContents contents;
};

// The journal's bytes read and replayed; folderKey is this working folder's full path (UTF-8).
FoundWork examineJournal(std::string_view bytes, std::string_view folderKey);

// The journals set aside that have had their time, among the names of the state folder.
std::vector<std::string> expiredAsideJournals(const std::vector<std::string>& names, std::time_t now);

// What the offer of a journal's work names.
struct OfferedWork {
    bool editing = false;
    bool namesFile = false; // the question file in work is named, with its questions
    std::string editedFile; // editing: the file in work (UTF-8)
    int fileNo = 1;         // creating: the number of the file in work
    std::size_t questions = 0;
    bool settings = false; // the test's settings are in it
    bool changedOnDisk = false;
};

// editedStamp: the size and modification time of the edited file now (size -1 when it is gone).
OfferedWork offeredWork(const data::JournalContents& contents, std::int64_t editedSize,
                        std::int64_t editedTime);

// The settings of a journal as the settings reader would give them, and the topics the reader
// leaves out that the topics memo held all the same (outside the sections mode). currentMode is the
// drawing mode in use where the settings name none.
struct RestoredSettings {
    data::SettingsFileResult read;
    std::vector<std::string> extraTopics;
};
RestoredSettings restoredSettings(const data::Settings& settings, int currentMode);

} // namespace folder
