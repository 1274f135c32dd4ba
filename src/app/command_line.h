// The program's command line: "lumrada [ПАПКА]", with --help and --version answered without a window.
#pragma once

#include "data/result.h"

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    QString folder; // the folder argument, empty when none was given
};

// A command line the program cannot follow (an unknown option, a second folder).
struct CommandLineError {
    QString message; // what was wrong, for the terminal
};

// Reads the arguments after the program's name. --help and --version win over anything else on the
// line, so that they work even where Qt's own options have not been taken out yet.
data::Result<CommandLine, CommandLineError> parseCommandLine(const QStringList& arguments);

// The texts printed for --help and --version.
QString helpText();
QString versionText();

// Answers --help and --version from the raw arguments, before any connection to a display: prints the
// text and gives the exit status 0; -1 when the program is to start as usual.
int answerWithoutWindow(int argc, char** argv);
