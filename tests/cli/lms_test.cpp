// Files as learning platforms and teachers really produce them (tests/fixtures/cli/lms): each is
// imported into an empty folder, and what was written and reported is compared with the
// expected account beside it (NAME.expected). LUMRADA_WRITE_EXPECTED=1 writes the accounts anew.
#include "cli_test_util.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace files_cli {
namespace {

namespace fs = std::filesystem;
using cli_test::TempFolder;

// The exit code, the report and every question written, one answer a line with its points.
std::string account(const fs::path& input) {
    TempFolder folder;
    const auto r = cli_test::runCli({"import", input.string(), "--section", "1", folder.str()});
    std::string text = "код завершения: " + std::to_string(r.code) + "\n";
    text += "-- вывод\n" + r.out + "-- ошибки\n" + r.err;
    for (const std::string& name : cli_test::fileNames(folder.path())) {
        text += "-- " + name + "\n";
        for (const data::TZapis& q : cli_test::readQuestions(folder / name)) {
            text += "? " + cli_test::utf8(q.questionText) + "\n";
            for (int j = 1; j <= q.answerCount; ++j)
                text += "  " + std::to_string(q.points[std::size_t(j)]) + " " +
                        cli_test::utf8(q.answers[std::size_t(j)]) + "\n";
        }
    }
    return text;
}

TEST(RealFiles, EachImportsAsItsAccountSays) {
    const bool write = std::getenv("LUMRADA_WRITE_EXPECTED") != nullptr;
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(cli_test::fixture("lms"))) {
        if (entry.path().extension() == ".expected" || entry.path().filename().string().front() == '.')
            continue;
        ++seen;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string got = account(entry.path());
        fs::path expected = entry.path();
        expected += ".expected";
        if (write)
            cli_test::writeBytes(expected, got);
        EXPECT_EQ(got, cli_test::readBytes(expected));
    }
    EXPECT_GE(seen, 8);
}

} // namespace
} // namespace files_cli
