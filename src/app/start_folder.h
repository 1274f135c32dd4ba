// The working folder of one start: the folder named on the command line, else (on Windows, where a
// shortcut gives the program its "Start in" folder) the current folder, else the one the teacher picks.
#pragma once

#include "app/qt_text.h"
#include "data/result.h"
#include "wording/start_texts.h"

#include <QString>
#include <functional>
#include <optional>

enum class FolderRule {
    ArgumentOrAsk,              // a menu entry starts the program in the home folder: ask
    ArgumentOrStartFolderOrAsk, // a shortcut's "Start in" folder counts, unless it is the program's own
};

// The rule of the platform the program was built for.
FolderRule platformFolderRule();

// The folder to work in, or nullopt when the teacher is to be asked. `programFolder` is the folder of
// the program file: starting there (a shortcut without a "Start in" folder) is no choice of a test.
std::optional<QString> startFolder(FolderRule rule, const QString& argument, const QString& currentFolder,
                                   const QString& programFolder);

// Asks for a folder with the given title, opening in `startIn`; the empty string when cancelled.
using FolderChooser = std::function<QString(const QString& title, const QString& startIn)>;

inline const QString folderChooserTitle = qtText(wording::start::kFolderChooserTitle);

// Why the program ends before its window: the chooser was cancelled (exit status 0, nothing said),
// or the folder is not there (exit status 2, with the message for the terminal).
struct FolderStop {
    int exitStatus = 0;
    QString message;
};

// Settles the working folder of this start by `rule` and makes it the current folder; gives it,
// absolute. The folder used is remembered in the settings (QSettings of the application, written
// only when it changes) and is where the chooser opens the next time; a cancelled chooser writes
// nothing.
data::Result<QString, FolderStop> settleWorkingFolder(FolderRule rule, const QString& argument,
                                                      const QString& programFolder,
                                                      const FolderChooser& choose);

// The chooser of the platform: the standard folder dialog.
QString chooseFolderWithDialog(const QString& title, const QString& startIn);
