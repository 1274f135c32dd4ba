// The real executable: the password read from standard input, exit codes, nothing echoed.
#include "app/password_store.h"
#include "cli_test_util.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using cli_test::TempFolder;

// Runs lumrada-files with the arguments, the text on its standard input and its own
// configuration folder.
cli_test::RunResult runTool(const std::vector<std::string>& args, const std::string& input,
                            const std::filesystem::path& config) {
    TempFolder io;
    cli_test::writeBytes(io / "in", input);
    const std::string out = (io / "out").string(), err = (io / "err").string(), in = (io / "in").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int inFd = ::open(in.c_str(), O_RDONLY);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(inFd, 0);
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::vector<char*> argv;
        std::string exe = LUMRADA_FILES_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    cli_test::RunResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = cli_test::readBytes(out);
    r.err = cli_test::readBytes(err);
    return r;
}

TEST(Tool, ChecksTheStoredPasswordReadFromStandardInput) {
    TempFolder config, folder;
    cli_test::writeQuestionFile(folder / "bio_1.txt",
                                {cli_test::question("Вопрос", {{"да", 1}, {"нет", 0}})});
    const std::vector<std::string> args = {"export", folder.str(), "--to", "gift"};

    const auto unset = runTool(args, "сова-42\n", config.path());
    EXPECT_EQ(unset.code, 1);
    EXPECT_NE(unset.err.find("Запустите «Лумрада» один раз"), std::string::npos) << unset.err;

    ASSERT_TRUE(PasswordStore(QString::fromStdString((config / "lumrada/lumrada.conf").string()))
                    .set(QStringLiteral("сова-42")));
    const auto wrong = runTool(args, "сова-43\n", config.path());
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("Неверный пароль!!!"), std::string::npos);
    EXPECT_TRUE(wrong.out.empty());

    const auto right = runTool(args, "сова-42\r\n", config.path());
    EXPECT_EQ(right.code, 0) << right.err;
    EXPECT_NE(right.out.find("::bio_1.txt, вопрос 1::Вопрос {\n\t=да\n\t~нет\n}"), std::string::npos)
        << right.out;
    for (const auto* r : {&wrong, &right})
        EXPECT_EQ((r->out + r->err).find("сова-4"), std::string::npos);
}

TEST(Tool, ExitCodesOfHelpCheckAndWrongUse) {
    TempFolder config, folder;
    EXPECT_EQ(runTool({"--help"}, "", config.path()).code, 0);
    EXPECT_EQ(runTool({"check", folder.str()}, "", config.path()).code, 1); // no settings file
    const auto wrong = runTool({"frobnicate"}, "", config.path());
    EXPECT_EQ(wrong.code, 2);
    EXPECT_NE(wrong.err.find("неизвестная команда «frobnicate»"), std::string::npos);
}

} // namespace
