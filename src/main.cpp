// Лумрада: the program starts here. The working folder is the current folder at start.
#include "app/ab.h"
#include "app/font_preload.h"
#include "app/nabor.h"
#include "app/no_display.h"
#include "app/parol.h"
#include "app/password_store.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <memory>

int main(int argc, char** argv) {
    exitPlainlyWithoutDisplay();
    FontPreload fonts;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("lumrada"));
    QApplication::setApplicationName(QStringLiteral("lumrada"));
    QApplication::setApplicationDisplayName(QStringLiteral("Лумрада"));
    // The standard buttons and the colour and file dialogs speak Russian.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    widgets::QtDialogs dialogs;
    TfrmEnvironment env;
    env.dialogs = &dialogs;
    env.screen = QApplication::primaryScreen()->geometry().size();
    env.workingFolder = QDir::currentPath();

    // The windows in their order: the main window, the About box, the password dialog.
    fonts.wait();
    Tfrm frm(env);
    dialogs.setParent(&frm);
    TAb_p ab(&frm);
    frm.Ab_p = &ab;
    PasswordStore passwords;
    auto par = std::make_unique<TPar>(passwords, dialogs, &frm);
    frm.runPasswordDialog = [&par] {
        const widgets::ModalResult result = par->run();
        par.reset();
        return result;
    };

    frm.show();
    return QApplication::exec();
}
