// The access password: the dialog "Пароль" driven key by key, the hash kept in the configuration
// folder, and the start of the main window behind it.
#include "app/parol.h"
#include "app/password_store.h"
#include "app_fixture.h"
#include "typing.h"

#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <memory>

using widgets::ModalResult;

namespace {

const QString kEnterPrompt = QStringLiteral("Введите пароль и нажмите ENTER");
const QString kChoosePrompt = QStringLiteral("Придумайте пароль доступа и нажмите ENTER");
const QString kRepeatPrompt = QStringLiteral("Повторите пароль и нажмите ENTER");
const QString kWrong = QStringLiteral("Неверный пароль!!!");
const QString kPassword = QStringLiteral("Школа 57");

} // namespace

class PasswordTest : public AppTest {
protected:
    QString configFile() const { return root.path() + QStringLiteral("/config/lumrada/lumrada.conf"); }

    QByteArray configBytes() const {
        QFile f(configFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<TPar> makeDialog() {
        auto par = std::make_unique<TPar>(store, dialogs, nullptr);
        par->setTerminate([this] { ++terminations; });
        return par;
    }

    // Runs the dialog modally while `script` types into it; a dialog still open after the script is
    // recorded and closed, so a fault cannot hang the test.
    ModalResult runWith(TPar& par, const std::function<void(TPar&)>& script) {
        leftOpen = false;
        QTimer::singleShot(0, &par, [&par, &script, this] {
            script(par);
            if (par.isVisible()) {
                leftOpen = true;
                par.close();
            }
        });
        return par.run();
    }

    static void enter(TPar& par, const QString& text) {
        testing_support::typeText(par.Ed_p, text);
        QTest::keyClick(par.Ed_p, Qt::Key_Return);
    }

    PasswordStore store;
    int terminations = 0;
    bool leftOpen = false;
};

TEST_F(PasswordTest, DialogAsDesigned) {
    ASSERT_TRUE(store.set(kPassword));
    auto par = makeDialog();
    EXPECT_EQ(par->windowTitle(), QStringLiteral("Пароль"));
    EXPECT_EQ(par->palette().color(QPalette::Window), QColor(255, 255, 151));
    EXPECT_EQ(par->font().pixelSize(), 11);
    EXPECT_EQ(par->Image1->geometry(), QRect(7, 7, 56, 65));
    EXPECT_TRUE(par->Image1->hasPicture());
    EXPECT_EQ(par->Ed_p->geometry(), QRect(72, 24, 91, 21));
    EXPECT_EQ(par->Ed_p->echoMode(), QLineEdit::Password);
    EXPECT_EQ(par->Lab_P->geometry(), QRect(7, 80, 154, 44));
    EXPECT_EQ(par->Lab_P->text(), kEnterPrompt);
    EXPECT_TRUE(par->Lab_P->wordWrap());
    EXPECT_TRUE(par->Lab_P->font().bold());
    EXPECT_EQ(par->Lab_P->font().pixelSize(), 19);
    EXPECT_EQ(par->Lab_P->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    for (QWidget* w : par->findChildren<QWidget*>())
        EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, w == par->Ed_p) << w->objectName().toStdString();

    // On screen: the design outer size, in the middle of the screen, the focus in Ed_p.
    QRect outer;
    QRect screen;
    QWidget* focus = nullptr;
    runWith(*par, [&](TPar& p) {
        outer = p.frameGeometry();
        screen = p.screen()->geometry();
        focus = p.focusWidget();
    });
    EXPECT_EQ(outer.size(), QSize(200, 180));
    EXPECT_LE(std::abs(outer.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - screen.center().y()), 1);
    EXPECT_EQ(focus, par->Ed_p);
}

TEST_F(PasswordTest, RightPasswordGivesYes) {
    ASSERT_TRUE(store.set(kPassword));
    auto par = makeDialog();
    EXPECT_EQ(runWith(*par, [](TPar& p) { enter(p, kPassword); }), ModalResult::Yes);
    EXPECT_FALSE(leftOpen);
    EXPECT_FALSE(par->wrongPassword());
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Anything but the exact text is wrong: one message, the end of the program, no second try, and
// nothing written (the setting stays byte for byte as it was).
TEST_F(PasswordTest, WrongPasswordEndsTheProgram) {
    ASSERT_TRUE(store.set(kPassword));
    const QByteArray before = configBytes();
    const QString cases[] = {
        QStringLiteral("Школа 58"),  // another password
        QStringLiteral("школа 57"),  // letter case
        QStringLiteral("ШКОЛА 57"),  // letter case
        QStringLiteral("Школа 57 "), // trailing blank
        QStringLiteral(" Школа 57"), // leading blank
        QStringLiteral("Школа  57"), // inner blanks
        QString(),                   // nothing typed
    };
    for (const QString& typed : cases) {
        SCOPED_TRACE(("typed: [" + typed + "]").toStdString());
        terminations = 0;
        dialogs.expectMessage(kWrong);
        auto par = makeDialog();
        EXPECT_EQ(runWith(*par, [&typed](TPar& p) { enter(p, typed); }), ModalResult::Cancel);
        EXPECT_FALSE(leftOpen);
        EXPECT_TRUE(par->wrongPassword());
        EXPECT_EQ(terminations, 1);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(dialogs.shown().count(kWrong), int(std::size(cases)));
    EXPECT_EQ(configBytes(), before);
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

// Keys other than Enter only type, hidden behind "*"; Escape does not close the dialog; its close box
// gives Cancel without a message.
TEST_F(PasswordTest, TypingWithoutEnterAndClosing) {
    ASSERT_TRUE(store.set(kPassword));
    auto par = makeDialog();
    QString shownText;
    bool openAfterEscape = false;
    const ModalResult result = runWith(*par, [&](TPar& p) {
        testing_support::typeText(p.Ed_p, kPassword);
        shownText = p.Ed_p->displayText();
        QTest::keyClick(p.Ed_p, Qt::Key_Escape);
        openAfterEscape = p.isVisible();
        p.close();
    });
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(shownText, QString(kPassword.size(), QLatin1Char('*')));
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// First run: the password is chosen in the same dialog; an empty one and two that differ are refused
// and the choice starts again; a matching pair is kept (as a hash only) and the run goes on.
TEST_F(PasswordTest, FirstRunChoosesThePassword) {
    ASSERT_FALSE(store.isSet());
    dialogs.expectMessage(QStringLiteral("Пароль не может быть пустым."))
        .expectMessage(QStringLiteral("Пароли не совпадают. Придумайте пароль ещё раз."));
    auto par = makeDialog();
    EXPECT_EQ(par->Lab_P->text(), kChoosePrompt);
    QStringList prompts;
    const ModalResult result = runWith(*par, [&](TPar& p) {
        enter(p, QString()); // empty: refused
        prompts << p.Lab_P->text();
        enter(p, QStringLiteral("первый"));
        prompts << p.Lab_P->text() << p.Ed_p->text();
        enter(p, QStringLiteral("Первый")); // differs in case: refused
        prompts << p.Lab_P->text() << p.Ed_p->text();
        enter(p, kPassword);
        prompts << p.Lab_P->text();
        enter(p, kPassword);
    });
    EXPECT_EQ(result, ModalResult::Yes);
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(prompts, (QStringList{kChoosePrompt, kRepeatPrompt, QString(), kChoosePrompt, QString(),
                                    kRepeatPrompt}));
    EXPECT_EQ(terminations, 0);
    // The longer prompts stay readable inside the dialog.
    EXPECT_GE(par->Lab_P->height(), par->Lab_P->heightForWidth(154));
    EXPECT_LE(par->Lab_P->geometry().bottom(), par->height());

    EXPECT_TRUE(store.isSet());
    EXPECT_TRUE(store.verify(kPassword));
    EXPECT_FALSE(store.verify(QStringLiteral("первый")));

    // The next start asks for it.
    auto next = makeDialog();
    EXPECT_EQ(next->Lab_P->text(), kEnterPrompt);
    EXPECT_EQ(runWith(*next, [](TPar& p) { enter(p, kPassword); }), ModalResult::Yes);
}

TEST_F(PasswordTest, ClosingTheFirstRunChoiceKeepsNothing) {
    auto par = makeDialog();
    EXPECT_EQ(runWith(*par,
                      [](TPar& p) {
                          enter(p, kPassword);
                          p.close();
                      }),
              ModalResult::Cancel);
    EXPECT_FALSE(store.isSet());
    EXPECT_FALSE(QFile::exists(configFile()));
}

// A chosen password that cannot be written is reported; the run goes on (the user has just chosen it)
// and the next start asks for a choice again.
TEST_F(PasswordTest, ChosenPasswordThatCannotBeSaved) {
    QFile blocker(root.path() + QStringLiteral("/not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PasswordStore unwritable(blocker.fileName() + QStringLiteral("/lumrada.conf"));
    dialogs.expectMessage(
        QStringLiteral("Не удалось сохранить пароль доступа в папке настроек. При следующем "
                       "запуске его нужно будет придумать заново."));
    TPar par(unwritable, dialogs, nullptr);
    par.setTerminate([this] { ++terminations; });
    EXPECT_EQ(runWith(par,
                      [](TPar& p) {
                          enter(p, kPassword);
                          enter(p, kPassword);
                      }),
              ModalResult::Yes);
    EXPECT_FALSE(leftOpen);
    EXPECT_FALSE(unwritable.isSet());
    EXPECT_EQ(terminations, 0);
}

// The configuration file holds a salted libsodium hash, never the password; a new choice replaces it.
TEST_F(PasswordTest, StoresOnlyASaltedHash) {
    EXPECT_FALSE(store.verify(QString()));
    ASSERT_TRUE(store.set(kPassword));
    EXPECT_EQ(store.settingsFile(), configFile());
    const QByteArray first = configBytes();
    EXPECT_TRUE(first.contains("$argon2id$"));
    // Forms the password could take in the file: as it is, percent-encoded, as the settings file
    // escapes letters beyond Latin-1 ("Ш" is "\x428"), in Base64. None of them can turn up by chance
    // in the random salt and hash.
    for (const QByteArray& clear : {kPassword.toUtf8(), kPassword.toUtf8().toPercentEncoding(),
                                    QByteArray("\\x428"), kPassword.toUtf8().toBase64()})
        EXPECT_FALSE(first.contains(clear)) << clear.toStdString();

    ASSERT_TRUE(store.set(kPassword));
    EXPECT_NE(configBytes(), first); // a fresh salt each time
    ASSERT_TRUE(store.set(QStringLiteral("другой")));
    EXPECT_FALSE(store.verify(kPassword));
    EXPECT_TRUE(store.verify(QStringLiteral("другой")));
}

// Without XDG_CONFIG_HOME the setting is in the user's configuration folder that Qt names
// (~/.config on Linux, the local application-data folder on Windows); the tests run in Qt's test
// mode, so that folder is Qt's test folder here, never the user's own.
TEST_F(PasswordTest, WithoutXdgConfigHomeTheSystemsOwnFolder) {
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    const QString file = PasswordStore().settingsFile();
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(file, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/lumrada/lumrada.conf"));
    EXPECT_TRUE(file.contains(QStringLiteral("qttest"))) << file.toStdString();
}

// The gate in front of the main window, wired as the program wires it.
TEST_F(PasswordTest, MainWindowBehindTheDialog) {
    ASSERT_TRUE(store.set(kPassword));
    struct Case {
        QString typed;
        bool goesOn;
    };
    for (const Case& c : {Case{kPassword, true}, Case{QStringLiteral("школа 57"), false}}) {
        SCOPED_TRACE(c.typed.toStdString());
        if (!c.goesOn)
            dialogs.expectMessage(kWrong);
        TfrmEnvironment env;
        env.dialogs = &dialogs;
        env.workingFolder = root.path() + QStringLiteral("/work");
        auto window = std::make_unique<Tfrm>(env);
        window->terminateApplication = [] {};
        auto par = makeDialog();
        int shownTimes = 0;
        window->runPasswordDialog = [&] {
            ++shownTimes;
            QTimer::singleShot(0, par.get(), [&] { enter(*par, c.typed); });
            return par->run();
        };
        window->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(shownTimes, 1);
        EXPECT_EQ(window->isVisible(), c.goesOn);
        EXPECT_EQ(window->terminated(), !c.goesOn);
        EXPECT_EQ(terminations, c.goesOn ? 0 : 1);
        EXPECT_TRUE(QDir(folder()).isEmpty());
    }
}
