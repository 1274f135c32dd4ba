// The real executable: the password read from standard input, exit codes, nothing echoed.
#include "app/password_store.h"
#include "cli_test_util.h"
#include "data/file_names.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using cli_test::TempFolder;

// Runs the built command-line tool as a separate process and checks its exit codes, its output and
// how it treats the password. Each test prepares a temporary question folder and a temporary
// configuration folder, then calls runTool, which feeds standard input, waits for the end and
// returns code, output and errors. Tests that need a stored password write it through
// PasswordStore into lumrada/lumrada.conf under that configuration folder, where the tool looks
// for it. This has to happen before the run that relies on it.
QString qtext(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Runs lumrada-files with the arguments, the text on its standard input and its own
// configuration folder. QProcess passes the arguments as the system wants them (UTF-16 on Windows).
cli_test::RunResult runTool(const std::vector<std::string>& args, const std::string& input,
                            const std::filesystem::path& config) {
    QProcess tool;
    // The process environment replaces the inherited one entirely, so start from a copy: the tool
    // may need other variables, such as the library search path.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), qtext(data::utf8FromPath(config)));
    tool.setProcessEnvironment(env);
    QStringList arguments;
    for (const std::string& a : args)
        arguments << qtext(a);
    tool.start(QStringLiteral(LUMRADA_FILES_EXE), arguments);
    cli_test::RunResult r;
    // ADD_FAILURE rather than an ASSERT, because a fatal assertion cannot be used in a function
    // that returns a value. The caller gets a default result.
    if (!tool.waitForStarted(-1)) {
        ADD_FAILURE() << "lumrada-files did not start: " << tool.errorString().toStdString();
        return r;
    }
    tool.write(input.data(), static_cast<qint64>(input.size()));
    // Ends the input once the queued bytes are written, so a tool reading to the end of its input
    // does not wait forever, which the unlimited wait below would never break.
    tool.closeWriteChannel();
    tool.waitForFinished(-1);
    // A crash becomes -1, which cannot be confused with the codes 0, 1 and 2 the tests expect.
    r.code = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    r.out = tool.readAllStandardOutput().toStdString();
    r.err = tool.readAllStandardError().toStdString();
    return r;
}

TEST(Tool, ChecksTheStoredPasswordReadFromStandardInput) {
    TempFolder config, folder;
    // The number beside each answer marks it right (1) or wrong (0): the export below turns them
    // into "=да" and "~нет".
    cli_test::writeQuestionFile(folder / "bio_1.txt",
                                {cli_test::question("Вопрос", {{"да", 1}, {"нет", 0}})});
    const std::vector<std::string> args = {"export", folder.str(), "--to", "gift"};

    // No settings file exists yet, so even the password that is stored later is refused here.
    const auto unset = runTool(args, "сова-42\n", config.path());
    EXPECT_EQ(unset.code, 1);
    EXPECT_NE(unset.err.find("Запустите «Лумрада» один раз"), std::string::npos) << unset.err;

    ASSERT_TRUE(PasswordStore(qtext(data::utf8FromPath(config / "lumrada/lumrada.conf")))
                    .set(QStringLiteral("сова-42"))
                    .has_value());
    const auto wrong = runTool(args, "сова-43\n", config.path());
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("Неверный пароль!!!"), std::string::npos);
    EXPECT_TRUE(wrong.out.empty());

    // Ends in CR LF, while the stored password has neither character: the line end must not count
    // as part of the password.
    const auto right = runTool(args, "сова-42\r\n", config.path());
    EXPECT_EQ(right.code, 0) << right.err;
    EXPECT_NE(right.out.find("::bio_1.txt, вопрос 1::Вопрос {\n\t=да\n\t~нет\n}"), std::string::npos)
        << right.out;
    // "сова-4" begins both the wrong and the right password, so one search covers either being
    // echoed, in either stream.
    for (const auto* r : {&wrong, &right})
        EXPECT_EQ((r->out + r->err).find("сова-4"), std::string::npos);
}

// A damaged setting is never "no password yet": lumrada-files says what the window says, word for
// word, and asks for nothing.
TEST(Tool, ADamagedPasswordIsSaidAsTheWindowSaysIt) {
    TempFolder config, folder;
    cli_test::writeQuestionFile(folder / "bio_1.txt",
                                {cli_test::question("Вопрос", {{"да", 1}, {"нет", 0}})});
    const std::filesystem::path file = config / "lumrada/lumrada.conf";
    // A file that exists but is empty counts as damaged, unlike the absent file in the test above.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"the section without the hash", "[access]\nother=1\n"},
        {"a corrupt hash", "[access]\npasswordHash=\"$argon9zz$x\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(file.parent_path());
        cli_test::writeBytes(file, c.bytes);
        const PasswordStore store(qtext(data::utf8FromPath(file)));
        ASSERT_EQ(store.state(), PasswordStore::State::Damaged);
        const auto r = runTool({"export", folder.str(), "--to", "gift"}, "сова-42\n", config.path());
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.out.empty());
        // The expected text comes from the store itself, so a change of wording there must show up
        // in the tool too.
        EXPECT_NE(r.err.find(store.damageMessage().toStdString()), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("ещё не выбран"), std::string::npos) << r.err;
    }
}

TEST(Tool, ExitCodesOfHelpCheckAndWrongUse) {
    TempFolder config, folder;
    // Help and check get empty input and no stored password: only export is given one in these
    // tests.
    EXPECT_EQ(runTool({"--help"}, "", config.path()).code, 0);
    EXPECT_EQ(runTool({"check", folder.str()}, "", config.path()).code, 1); // no settings file
    const auto wrong = runTool({"frobnicate"}, "", config.path());
    EXPECT_EQ(wrong.code, 2);
    EXPECT_NE(wrong.err.find("неизвестная команда «frobnicate»"), std::string::npos);
}

// Cyrillic arguments arrive whole, and what the tool prints is UTF-8 with the same line ends on
// every system; the output file holds the same bytes as the standard output.
TEST(Tool, CyrillicArgumentsAndTheSameBytesOnEverySystem) {
    TempFolder config, root;
    const std::filesystem::path folder = root.path() / data::pathFromUtf8("Тесты/Биология 7");
    std::filesystem::create_directories(folder);
    cli_test::writeQuestionFile(folder / "bio_1.txt",
                                {cli_test::question("Вопрос", {{"да", 1}, {"нет", 0}})});
    const std::string arg = data::utf8FromPath(folder);
    const auto checked = runTool({"check", arg}, "", config.path());
    // The missing bio_0.txt is the single remark, and one remark is enough for code 1. The report
    // still goes to standard output.
    EXPECT_EQ(checked.code, 1);
    // The folder is named with the system's own separators (backslashes on Windows).
    const std::string shown = data::displayPath(folder);
#ifdef _WIN32
    EXPECT_EQ(shown.find('/'), std::string::npos) << shown;
#endif
    EXPECT_EQ(checked.out, "bio_0.txt: файла нет — программа «Вирма» не сможет открыть тест\n"
                           "Папка «" +
                               shown + "»: замечаний: 1.\n");

    ASSERT_TRUE(PasswordStore(qtext(data::utf8FromPath(config / "lumrada/lumrada.conf")))
                    .set(QStringLiteral("сова-42"))
                    .has_value());
    // Placed beside the question folder's parent, not inside the folder being exported.
    const std::string output = data::utf8FromPath(root.path() / data::pathFromUtf8("Выгрузка 7.gift"));
    const auto toStdout = runTool({"export", arg, "--to", "gift"}, "сова-42\n", config.path());
    const auto toFile =
        runTool({"export", arg, "--to", "gift", "--output", output}, "сова-42\n", config.path());
    EXPECT_EQ(toStdout.code, 0) << toStdout.err;
    EXPECT_EQ(toFile.code, 0) << toFile.err;
    // Checked on the raw bytes of standard output; the equality below then extends it to the file.
    EXPECT_EQ(toStdout.out.find('\r'), std::string::npos);
    EXPECT_EQ(cli_test::readBytes(data::pathFromUtf8(output)), toStdout.out);
}

} // namespace
