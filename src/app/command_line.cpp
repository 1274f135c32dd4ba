/*
 * Sorts the program's arguments into help, version, a run with at most one folder, or an error
 * text. answerWithoutWindow builds on that parse: it writes help or version text itself and
 * returns an exit status, while a run or an error gives -1 with nothing written.
 */
#include "app/command_line.h"

#include "app/console_text.h"
#include "app/qt_text.h"
#include "version.h"
#include "wording/start_texts.h"

data::Result<CommandLine, CommandLineError> parseCommandLine(const QStringList& arguments) {
    bool version = false;
    bool optionsEnded = false;
    QString unknown;
    QStringList folders;
    for (const QString& argument : arguments) {
        if (!optionsEnded) {
            // Returns at once, so help wins over a version option or unknown option before it.
            if (argument == u"-h" || argument == u"--help")
                return CommandLine{CommandLine::Action::Help, {}};
            if (argument == u"-v" || argument == u"--version") {
                version = true;
                continue;
            }
            // Everything after this is a folder, so "-- -h" names a folder "-h".
            if (argument == u"--") {
                optionsEnded = true;
                continue;
            }
            // A lone "-" counts as a folder. The loop goes on after an unknown option because a
            // later help or version option outranks it.
            if (argument.size() > 1 && argument.startsWith(u'-')) {
                if (unknown.isEmpty())
                    unknown = argument;
                continue;
            }
        }
        folders.append(argument);
    }
    if (version)
        return CommandLine{CommandLine::Action::Version, {}};
    if (!unknown.isEmpty())
        return data::fail(CommandLineError{qtText(wording::start::kUnknownOption).arg(unknown)});
    if (folders.size() > 1)
        return data::fail(CommandLineError{qtText(wording::start::kExtraArgument).arg(folders.at(1))});
    // With no folder given, value(0) yields an empty string.
    return CommandLine{CommandLine::Action::Run, folders.value(0)};
}

QString helpText() {
    return qtText(wording::start::kHelp);
}

QString versionText() {
    return QStringLiteral("lumrada " LUMRADA_VERSION "\n");
}

int answerWithoutWindow(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const auto line = parseCommandLine(arguments);
    if (!line.has_value() || line.value().action == CommandLine::Action::Run)
        return -1;
    const QString text = line.value().action == CommandLine::Action::Help ? helpText() : versionText();
    return writeConsoleText(text.toUtf8()) ? 0 : 1;
}
