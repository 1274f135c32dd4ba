// The recovery journal of the main window: what it holds besides the window, and where it lies.
#pragma once

#include "data/journal.h"
#include "data/journal_lock.h"

#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

// Why this window keeps no journal: the journals' folder could not be made, another window holds
// the working folder's journal, or the lock file could not be opened (the system's error).
struct JournalRefusal {
    enum class Why { FolderNotMade, HeldElsewhere, LockFailed };
    Why why = Why::FolderNotMade;
    std::error_code error;
};

// What of a journal's work had no place to go: the questions of the file in work (its bare name,
// UTF-8), which is gone from the folder.
struct UnrestoredQuestions {
    std::string fileName;
};

class TfrmJournal {
public:
    // The folder of the journals: $XDG_STATE_HOME/lumrada when that is set, else
    // ~/.local/state/lumrada, on Windows the local application-data folder.
    static QString stateFolder();

    QTimer timer;    // a change is written at most this long after it happened
    QString folder;  // the state folder
    QString path;    // this working folder's journal
    std::string key; // the working folder's full path, UTF-8
    std::unique_ptr<data::JournalWriter> writer;
    // Held while the window lives: a second window on the same folder keeps no journal of its own,
    // and never removes or sets aside the journal of the window that holds it.
    data::JournalLock lock;
    data::JournalContents written; // what the journal on disk holds
    bool off = false;              // a failure ended journaling for this run (and was said once)
    bool finished = false;         // the run ended normally; nothing more is written
    bool closing = false;          // the window is going away: nobody is told anything
    bool restoring = false;        // the work of a journal is being put back: nothing is written
    // The file in work while editing, with its size and modification time when it was read.
    std::string editedName;
    std::int64_t editedSize = -1;
    std::int64_t editedTime = 0;
    bool stampAgain = false; // the tool itself has just written the edited file
};
