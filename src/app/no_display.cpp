#include "app/no_display.h"

#include "wording/start_texts.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only while the application object is being made: that is where a missing display shows.
    if (QCoreApplication::startingUp()) {
        const bool platform =
            context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0;
        // Qt's own advice (in English, about reinstalling) gives way to ours.
        if (platform && type != QtFatalMsg)
            return;
        if (type == QtFatalMsg && (platform || text.contains(QLatin1String("platform plugin")))) {
            std::fwrite(wording::start::kNoDisplay.data(), 1, wording::start::kNoDisplay.size(), stderr);
            std::fflush(stderr);
            std::_Exit(1);
        }
    }
    if (previousHandler != nullptr)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

void exitPlainlyWithoutDisplay() {
    previousHandler = qInstallMessageHandler(handler);
}
