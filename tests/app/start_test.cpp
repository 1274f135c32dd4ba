// The start of the program: its command line, the working folder's rule on each platform, the folder
// chooser and the remembered folder.
#include "app/command_line.h"
#include "app/start_folder.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, Arguments) {
    struct Case {
        QStringList arguments;
        std::optional<Action> action; // none: refused
        QString folder;
    };
    const std::vector<Case> cases = {
        {{}, Action::Run, {}},
        {{QStringLiteral("Тест 7")}, Action::Run, QStringLiteral("Тест 7")},
        {{QStringLiteral("--help")}, Action::Help, {}},
        {{QStringLiteral("-h")}, Action::Help, {}},
        {{QStringLiteral("--version")}, Action::Version, {}},
        {{QStringLiteral("-v")}, Action::Version, {}},
        // Help and version win over what Qt would take out of the line or over a bad option.
        {{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--version")},
         Action::Version,
         {}},
        {{QStringLiteral("--bad"), QStringLiteral("--help")}, Action::Help, {}},
        {{QStringLiteral("--"), QStringLiteral("-v")}, Action::Run, QStringLiteral("-v")},
        {{QStringLiteral("-")}, Action::Run, QStringLiteral("-")},
        {{QStringLiteral("--bad")}, std::nullopt, {}},
        {{QStringLiteral("a"), QStringLiteral("b")}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const auto line = parseCommandLine(c.arguments);
        const std::string shown = c.arguments.join(u' ').toStdString();
        ASSERT_EQ(line.has_value(), c.action.has_value()) << shown;
        if (line.has_value()) {
            EXPECT_EQ(line.value().action, *c.action) << shown;
            EXPECT_EQ(line.value().folder, c.folder) << shown;
        } else {
            EXPECT_FALSE(line.error().message.isEmpty()) << shown;
        }
    }
    EXPECT_EQ(versionText(), QStringLiteral("lumrada " LUMRADA_VERSION "\n"));
    EXPECT_TRUE(helpText().startsWith(QStringLiteral("Использование: lumrada [ПАПКА]\n")));
}

TEST(StartFolderTest, RuleOfEachPlatform) {
    const auto ask = std::nullopt;
    struct Case {
        FolderRule rule;
        QString argument, current, program;
        std::optional<QString> expected;
    };
    const FolderRule onLinux = FolderRule::ArgumentOrAsk;
    const FolderRule onWindows = FolderRule::ArgumentOrStartFolderOrAsk;
    const QString home = QStringLiteral("/home/teacher");
    const std::vector<Case> cases = {
        // A menu entry: no argument, the home folder is no test folder.
        {onLinux, {}, home, QStringLiteral("/usr/bin"), ask},
        {onLinux, QStringLiteral("/srv/Тесты/7 класс/"), home, QStringLiteral("/usr/bin"),
         QStringLiteral("/srv/Тесты/7 класс")},
        {onLinux, QStringLiteral("Тест/../Тест 2"), home, QStringLiteral("/usr/bin"), home + "/Тест 2"},
        // A shortcut's "Start in" folder is the test folder, the program's own folder is not.
        {onWindows,
         {},
         QStringLiteral("C:/Users/Учитель/Тест"),
         QStringLiteral("C:/Program Files/Лумрада"),
         QStringLiteral("C:/Users/Учитель/Тест")},
        {onWindows,
         {},
         QStringLiteral("C:\\Program Files\\Лумрада\\"),
         QStringLiteral("C:/Program Files/Лумрада"),
         ask},
        {onWindows,
         {},
         QStringLiteral("c:/program files/лумрада"),
         QStringLiteral("C:/Program Files/Лумрада"),
         ask},
        {onWindows, {}, {}, QStringLiteral("C:/Program Files/Лумрада"), ask},
        {onWindows, QStringLiteral("Тест"), QStringLiteral("C:/Program Files/Лумрада"),
         QStringLiteral("C:/Program Files/Лумрада"), QStringLiteral("C:/Program Files/Лумрада/Тест")},
    };
    for (const Case& c : cases) {
        const std::optional<QString> got = startFolder(c.rule, c.argument, c.current, c.program);
        const std::string shown = (c.argument + " | " + c.current).toStdString();
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << shown;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << shown;
        }
    }
}

// A fresh configuration folder and test folders; the process's current folder is put back after.
class SettleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        saved = QDir::currentPath();
        for (const char* name : {"config", "Тест 1", "Тест 2"})
            QDir(root.path()).mkpath(QString::fromUtf8(name));
        qputenv("XDG_CONFIG_HOME", (root.path() + "/config").toLocal8Bit());
    }
    void TearDown() override { QDir::setCurrent(saved); }

    QString folder(const char* name) const { return root.path() + "/" + QString::fromUtf8(name); }
    bool configWritten() const {
        return !QDir(root.path() + "/config").isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // A chooser that records where it opened and answers `answer`.
    FolderChooser chooser(QString answer) {
        return [this, answer](const QString& title, const QString& startIn) {
            titles.append(title);
            openedIn.append(startIn);
            return answer;
        };
    }

    QTemporaryDir root;
    QString saved;
    QStringList titles, openedIn;
};

TEST_F(SettleTest, ChosenFolderIsUsedAndRemembered) {
    const auto first = settleWorkingFolder(FolderRule::ArgumentOrAsk, {}, {}, chooser(folder("Тест 1")));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first.value(), folder("Тест 1"));
    EXPECT_EQ(QDir::currentPath(), folder("Тест 1"));
    ASSERT_EQ(titles, QStringList{QStringLiteral("Выберите папку теста")});
    EXPECT_EQ(openedIn, QStringList{QDir::homePath()});

    // The next start opens the chooser where the last one ended, and a folder given on the command
    // line becomes the last folder too.
    EXPECT_TRUE(
        settleWorkingFolder(FolderRule::ArgumentOrAsk, {}, {}, chooser(folder("Тест 1"))).has_value());
    EXPECT_EQ(openedIn.last(), folder("Тест 1"));
    const auto given = settleWorkingFolder(FolderRule::ArgumentOrAsk, folder("Тест 2"), {}, chooser({}));
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(given.value(), folder("Тест 2"));
    EXPECT_EQ(titles.size(), 2);
    EXPECT_FALSE(settleWorkingFolder(FolderRule::ArgumentOrAsk, {}, {}, chooser({})).has_value());
    EXPECT_EQ(openedIn.last(), folder("Тест 2"));

    // A remembered folder that is gone: the chooser opens in the home folder. "Тест 2" is the
    // current folder now, and Windows does not remove a process's current folder.
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    ASSERT_TRUE(QDir(folder("Тест 2")).removeRecursively());
    EXPECT_FALSE(settleWorkingFolder(FolderRule::ArgumentOrAsk, {}, {}, chooser({})).has_value());
    EXPECT_EQ(openedIn.last(), QDir::homePath());
}

TEST_F(SettleTest, CancelledChooserEndsQuietlyAndWritesNothing) {
    const auto settled = settleWorkingFolder(FolderRule::ArgumentOrAsk, {}, {}, chooser({}));
    ASSERT_FALSE(settled.has_value());
    EXPECT_EQ(settled.error().exitStatus, 0);
    EXPECT_TRUE(settled.error().message.isEmpty());
    EXPECT_EQ(QDir::currentPath(), saved);
    EXPECT_FALSE(configWritten());
}

TEST_F(SettleTest, MissingFolderArgumentIsRefused) {
    for (const char* missing : {"Нет такой", "Тест 1/файл"}) {
        if (QByteArray(missing).contains('/')) {
            QFile file(folder(missing));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)); // a file, not a folder
        }
        const auto settled =
            settleWorkingFolder(FolderRule::ArgumentOrAsk, folder(missing), {}, chooser(folder("Тест 2")));
        ASSERT_FALSE(settled.has_value()) << missing;
        EXPECT_EQ(settled.error().exitStatus, 2) << missing;
        // The message names the folder in the system's own separators.
        EXPECT_TRUE(settled.error().message.contains(QDir::toNativeSeparators(QString::fromUtf8(missing))))
            << settled.error().message.toStdString();
    }
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_EQ(QDir::currentPath(), saved);
    EXPECT_FALSE(configWritten());
}

} // namespace
