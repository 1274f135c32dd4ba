// Лумрада: the program starts here, in the working folder of its command line (start_folder.h).
#include "app/ab.h"
#include "app/command_line.h"
#include "app/font_preload.h"
#include "app/nabor.h"
#include "app/no_display.h"
#include "app/parol.h"
#include "app/password_store.h"
#include "app/qt_text.h"
#include "app/start_folder.h"
#include "widgets/accessibility.h"
#include "widgets/dialogs.h"
#include "widgets/own_look.h"
#include "wording/window_texts.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (const int status = answerWithoutWindow(argc, argv); status >= 0) // --help, --version
        return status;
    exitPlainlyWithoutDisplay();
    FontPreload fonts;
    QApplication app(argc, argv);
    widgets::installAccessibility();
    QApplication::setOrganizationName(QStringLiteral("lumrada"));
    QApplication::setApplicationName(QStringLiteral("lumrada"));
    widgets::setApplicationTitle(qtText(wording::window::kProgramName));
    // The standard buttons and the colour and file dialogs speak Russian. The Windows build carries
    // Qt's catalogue inside the program; elsewhere it comes with Qt.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral(":/translations/qtbase_ru.qm")) ||
        qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    fonts.wait(); // the folder chooser is the first widget
    widgets::useOwnLook();
    widgets::QtDialogs dialogs;
    PasswordStore passwords;
    // Before anything else opens the configuration file (a pipe in its place would block the start for
    // good): a damaged access setting is said, with the way to reset it, and the program ends.
    if (passwords.state() == PasswordStore::State::Damaged) {
        dialogs.error(passwords.damageMessage());
        return 1;
    }
    const auto line = parseCommandLine(QApplication::arguments().mid(1));
    if (!line.has_value()) {
        std::fprintf(stderr, "lumrada: %s\n", qPrintable(line.error().message));
        return 2;
    }
    const auto folder = settleWorkingFolder(platformFolderRule(), line.value().folder,
                                            QApplication::applicationDirPath(), chooseFolderWithDialog);
    if (!folder.has_value()) {
        if (!folder.error().message.isEmpty())
            std::fprintf(stderr, "lumrada: %s\n", qPrintable(folder.error().message));
        return folder.error().exitStatus;
    }

    TfrmEnvironment env;
    env.dialogs = &dialogs;
    env.screen = QApplication::primaryScreen()->geometry().size();
    env.workingFolder = folder.value();

    // The windows in their order: the main window, the About box, the password dialog.
    Tfrm frm(env);
    dialogs.setParent(&frm);
    TAb_p ab(&frm);
    frm.Ab_p = &ab;
    auto par = std::make_unique<TPar>(passwords, dialogs, &frm);
    frm.runPasswordDialog = [&par] {
        const widgets::ModalResult result = par->run();
        par.reset();
        return result;
    };

    frm.show();
    return QApplication::exec();
}
