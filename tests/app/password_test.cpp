// The access password: the dialog "Пароль" driven key by key, the hash kept in the configuration
// folder, and the start of the main window behind it.
#include "app/parol.h"
#include "app/password_store.h"
#include "app_fixture.h"
#include "typing.h"

#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <memory>
#include <sys/stat.h>

using widgets::ModalResult;

namespace {

const QString kEnterPrompt = QStringLiteral("Введите пароль и нажмите ENTER");
const QString kChoosePrompt = QStringLiteral("Задайте пароль и нажмите ENTER");
const QString kRepeatPrompt = QStringLiteral("Повторите ввод и нажмите ENTER");
const QString kWrong = QStringLiteral("Неверный пароль!!!");
const QString kPassword = QStringLiteral("Школа 57");
// The owner's, the group's and the others' permission bits (the "user" bits repeat the owner's).
const QFileDevice::Permissions kNotUser = QFileDevice::Permissions::fromInt(0x7077);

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
    ASSERT_TRUE(store.set(kPassword).has_value());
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
    ASSERT_TRUE(store.set(kPassword).has_value());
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
    ASSERT_TRUE(store.set(kPassword).has_value());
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
    ASSERT_TRUE(store.set(kPassword).has_value());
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

// A chosen password that cannot be written is reported and the run does not go on: no run is ever
// let in without a password that is stored.
TEST_F(PasswordTest, ChosenPasswordThatCannotBeSavedEndsTheRun) {
    QFile blocker(root.path() + QStringLiteral("/not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PasswordStore unwritable(blocker.fileName() + QStringLiteral("/lumrada.conf"));
    dialogs.expectError();
    TPar par(unwritable, dialogs, nullptr);
    par.setTerminate([this] { ++terminations; });
    EXPECT_EQ(runWith(par,
                      [](TPar& p) {
                          enter(p, kPassword);
                          enter(p, kPassword);
                      }),
              ModalResult::Cancel);
    EXPECT_FALSE(leftOpen);
    EXPECT_FALSE(unwritable.isSet());
    EXPECT_EQ(terminations, 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].contains(QStringLiteral("Не удалось сохранить пароль доступа")));
}

// A damaged setting is said plainly, with the way to reset it, and ends the run before the dialog
// asks anything: it is never taken as "no password yet", and the setting is left as it was.
TEST_F(PasswordTest, DamagedSettingEndsTheRunWithTheWayToReset) {
    ASSERT_TRUE(store.set(kPassword).has_value());
    const QByteArray good = configBytes();
    const struct {
        const char* what;
        std::function<void(const QString&)> spoil;
    } cases[] = {
        {"corrupt hash",
         [&good](const QString& f) {
             QByteArray b = good;
             b.replace("$argon2id$", "$argon9zz$");
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
             out.write(b);
         }},
        {"binary",
         [](const QString& f) {
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
             out.write(QByteArray("\x7f"
                                  "ELF\x02\x01\0\0\xff\xfe",
                                  10));
         }},
        {"a folder",
         [](const QString& f) {
             QFile::remove(f);
             ASSERT_TRUE(QDir().mkdir(f));
         }},
#ifndef _WIN32 // Windows has no named pipes in the file system
        {"a pipe",
         [](const QString& f) {
             QFile::remove(f);
             ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0);
         }},
#endif
        {"unreadable", [](const QString& f) { QFile::setPermissions(f, QFileDevice::WriteOwner); }},
        // Cut short, or the section without its hash: damage, never a setting not yet made.
        {"empty",
         [](const QString& f) {
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
         }},
        {"the section without the hash",
         [](const QString& f) {
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
             out.write("[access]\n");
         }},
#ifndef _WIN32 // links need rights a Windows user does not have
        {"a link to a sound setting",
         [&good](const QString& f) {
             const QString elsewhere = QFileInfo(f).absolutePath() + QStringLiteral("/../elsewhere.conf");
             QFile out(elsewhere);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
             out.write(good);
             out.close();
             QFile::remove(f);
             ASSERT_TRUE(QFile::link(elsewhere, f));
         }},
#endif
        {"oversized",
         [](const QString& f) {
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::Append));
             out.write(QByteArray(1 << 20, 'x'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root.path() + QStringLiteral("/config")).removeRecursively();
        ASSERT_TRUE(store.set(kPassword).has_value());
        c.spoil(configFile());
        if (std::string(c.what) == "unreadable" && QFile(configFile()).open(QIODevice::ReadOnly))
            continue; // run as root: nothing is unreadable
        EXPECT_EQ(store.state(), PasswordStore::State::Damaged);
        EXPECT_FALSE(store.isSet());
        EXPECT_FALSE(store.verify(kPassword));
        terminations = 0;
        dialogs.expectError();
        auto par = makeDialog();
        EXPECT_EQ(runWith(*par, [](TPar&) {}), ModalResult::Cancel);
        EXPECT_FALSE(leftOpen) << "the dialog asked for a password";
        EXPECT_EQ(terminations, 1);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        const QString said = dialogs.shown().back();
        EXPECT_TRUE(said.contains(QStringLiteral("повреждён"))) << said.toStdString();
#ifdef _WIN32
        const QString reset = QStringLiteral("del \"") + QDir::toNativeSeparators(configFile()) + '"';
#else
        const QString reset = QStringLiteral("rm \"") + configFile() + '"';
#endif
        EXPECT_TRUE(said.contains(reset)) << said.toStdString();
        QFile::setPermissions(configFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // A file without the setting (another setting of the tool only) is no password yet.
    QDir(root.path() + QStringLiteral("/config")).removeRecursively();
    QDir().mkpath(QFileInfo(configFile()).absolutePath());
    QFile other(configFile());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[General]\nlastFolder=/tmp\n");
    other.close();
    EXPECT_EQ(store.state(), PasswordStore::State::NotSet);
}

#ifndef _WIN32
// The setting is written as the data files are: never through a link planted at its place or at its
// temporary name (the file a link points to stays as it was), and a file or folder found open to
// others is made the owner's alone again.
TEST_F(PasswordTest, NeverWritesThroughALinkAndTightensLooseRights) {
    const QString folder = QFileInfo(configFile()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString victim = root.path() + QStringLiteral("/victim.txt");
    auto plantVictim = [&] {
        QFile out(victim);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("system file");
    };
    auto victimBytes = [&] {
        QFile in(victim);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    plantVictim();
    ASSERT_TRUE(QFile::link(victim, configFile()));
    EXPECT_EQ(store.state(), PasswordStore::State::Damaged);
    EXPECT_FALSE(store.set(kPassword).has_value());
    EXPECT_EQ(victimBytes(), "system file");
    EXPECT_TRUE(QFileInfo(configFile()).isSymLink());
    ASSERT_TRUE(QFile::remove(configFile()));

    ASSERT_TRUE(QFile::link(victim, configFile() + QStringLiteral(".tmp")));
    ASSERT_TRUE(store.set(kPassword).has_value());
    EXPECT_EQ(victimBytes(), "system file");
    EXPECT_FALSE(QFileInfo::exists(configFile() + QStringLiteral(".tmp")));
    EXPECT_FALSE(QFileInfo(configFile()).isSymLink());
    EXPECT_TRUE(store.verify(kPassword));

    ASSERT_EQ(::chmod(QFile::encodeName(configFile()).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(store.state(), PasswordStore::State::Set);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(configFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
#endif

// The configuration file holds a salted libsodium hash, never the password; a new choice replaces it.
TEST_F(PasswordTest, StoresOnlyASaltedHash) {
    EXPECT_FALSE(store.verify(QString()));
    ASSERT_TRUE(store.set(kPassword).has_value());
    EXPECT_EQ(store.settingsFile(), configFile());
    const QByteArray first = configBytes();
    EXPECT_TRUE(first.contains("$argon2id$"));
    // Forms the password could take in the file: as it is, percent-encoded, as the settings file
    // escapes letters beyond Latin-1 ("Ш" is "\x428"), in Base64. None of them can turn up by chance
    // in the random salt and hash.
    for (const QByteArray& clear : {kPassword.toUtf8(), kPassword.toUtf8().toPercentEncoding(),
                                    QByteArray("\\x428"), kPassword.toUtf8().toBase64()})
        EXPECT_FALSE(first.contains(clear)) << clear.toStdString();

    ASSERT_TRUE(store.set(kPassword).has_value());
    EXPECT_NE(configBytes(), first); // a fresh salt each time
    ASSERT_TRUE(store.set(QStringLiteral("другой")).has_value());
    EXPECT_FALSE(store.verify(kPassword));
    EXPECT_TRUE(store.verify(QStringLiteral("другой")));
    // Only its owner may read it, in a folder only its owner may enter (where the file system has
    // Unix permissions: on Windows the user's own AppData folder keeps it).
#ifndef _WIN32
    EXPECT_EQ(QFileInfo(configFile()).permissions() & kNotUser,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QFileInfo(QFileInfo(configFile()).absolutePath()).permissions() & kNotUser,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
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
    ASSERT_TRUE(store.set(kPassword).has_value());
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
        bool disabledBehind = false;
        window->runPasswordDialog = [&] {
            ++shownTimes;
            QTimer::singleShot(0, par.get(), [&] {
                // Behind the dialog nothing acts, even what an accessibility tool does directly.
                Tfrm& w = *window;
                disabledBehind = !ui(w).BitBtn1->isEnabled() && !ui(w).BitBtn2->isEnabled() &&
                                 !ui(w).Edit1->isEnabled() && !ui(w).RadioGroup1->isEnabled() &&
                                 par->isEnabled();
                ui(w).RadioGroup1->setItemIndex(0);
                ui(w).Edit1->setText(QStringLiteral("подмена"));
                w.BitBtn1Click();
                w.BitBtn1Click();
                ui(w).BitBtn2->click();
                w.BitBtn2Click();
                w.close();
                EXPECT_FALSE(view(w).gateOpen());
                EXPECT_EQ(view(w).state().step, WizardStep::LeaveInstructions);
                EXPECT_TRUE(ui(w).Pan4->isHidden());
                enter(*par, c.typed);
            });
            return par->run();
        };
        window->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(shownTimes, 1);
        EXPECT_EQ(window->isVisible(), c.goesOn);
        EXPECT_EQ(view(*window).terminated(), !c.goesOn);
        EXPECT_EQ(terminations, c.goesOn ? 0 : 1);
        EXPECT_TRUE(disabledBehind);
        EXPECT_EQ(view(*window).gateOpen(), c.goesOn);
        if (c.goesOn) {
            // Open again, with the fields as they were before the dialog.
            EXPECT_TRUE(ui(*window).BitBtn1->isEnabled());
            EXPECT_TRUE(ui(*window).Edit1->isEnabled());
            EXPECT_NE(ui(*window).Edit1->text(), QStringLiteral("подмена"));
            EXPECT_FALSE(ui(*window).BitBtn7->isEnabled()); // disabled at start, and still
        }
        EXPECT_TRUE(QDir(folder()).isEmpty());
    }
}

// Every prompt of the dialog fits the label's two lines, and the field stays where it is.
TEST_F(PasswordTest, PromptsFitTwoLinesBesideAFieldThatStays) {
    auto par = makeDialog();
    QStringList seen;
    runWith(*par, [&](TPar& p) {
        for (int i = 0; i < 2; ++i) {
            seen << p.Lab_P->text();
            EXPECT_EQ(p.Lab_P->geometry(), QRect(7, 80, 154, 44)) << p.Lab_P->text().toStdString();
            EXPECT_LE(p.Lab_P->heightForWidth(154), 44) << p.Lab_P->text().toStdString();
            EXPECT_EQ(p.Ed_p->geometry(), QRect(72, 24, 91, 21));
            enter(p, kPassword);
        }
    });
    EXPECT_EQ(seen, (QStringList{kChoosePrompt, kRepeatPrompt}));
    // The prompt of every later start as well.
    auto again = makeDialog();
    EXPECT_LE(again->Lab_P->heightForWidth(154), 44);
}
