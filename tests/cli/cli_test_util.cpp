/*
 * Builds test folders in the on-disk format of the program, runs its command line inside the test
 * process and reads the results back. Tests give UTF-8 text; cp() turns it into Windows-1251
 * before it goes into a question or a scrambled file, and readQuestions() parses such a file
 * again. A file is marked read-only after its bytes are written, since the mark would get in the
 * way of the write. A helper that fails records a test failure and returns an empty value or
 * nothing, so the calling test goes on.
 */
#include "cli_test_util.h"

#include "data/cp1251.h"
#include "data/file_names.h"
#include "data/question_file.h"
#include "data/text_lines.h"
#include "wording/data_messages.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace cli_test {

namespace fs = std::filesystem;

void setReadOnly(const fs::path& p) {
    // Only the write bits are removed, so the file stays readable for the checks that follow.
    fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(data::utf8FromPath(entry.path().filename()));
    // The directory iterator promises no order; without the sort, comparisons with a fixed list
    // would depend on the file system.
    std::sort(names.begin(), names.end());
    return names;
}

fs::path fixture(std::string_view name) {
    return fs::path(LUMRADA_CLI_FIXTURES) / std::string(name);
}

std::string fixtureText(std::string_view name) {
    return readBytes(fixture(name));
}

void installFixtureFolder(std::string_view name, const fs::path& target,
                          const std::vector<std::string>& writable) {
    for (const auto& entry : fs::directory_iterator(fixture(name))) {
        const std::string file = entry.path().filename().string();
        // Pictures must keep their exact bytes, so they bypass the line splitting and the change
        // of encoding.
        if (entry.path().extension() != ".txt") {
            fs::copy_file(entry.path(), target / file);
            continue;
        }
        std::vector<std::string> lines;
        for (const std::string& line : data::splitLines(readBytes(entry.path())))
            lines.push_back(cp(line));
        writeBytes(target / file, data::scrambledFile(lines));
        if (std::find(writable.begin(), writable.end(), file) == writable.end())
            setReadOnly(target / file);
    }
}

std::string cp(std::string_view text) {
    const auto bytes = data::utf8ToCp1251(text);
    EXPECT_TRUE(bytes.has_value()) << text;
    return bytes.has_value() ? bytes.value() : std::string();
}

std::string utf8(std::string_view bytes) {
    return data::cp1251ToUtf8(bytes);
}

data::TZapis question(std::string_view text, const std::vector<std::pair<std::string, int>>& answers,
                      std::string_view picture) {
    data::TZapis q;
    q.questionText = cp(text);
    q.answerCount = static_cast<std::uint8_t>(answers.size());
    int scoring = 0;
    // Slots in the record count from 1 while the vector counts from 0: answers[0] goes to slot 1,
    // and slot 0 keeps its default.
    for (std::size_t j = 1; j <= answers.size(); ++j) {
        q.answers[j] = cp(answers[j - 1].first);
        q.points[j] = static_cast<std::uint8_t>(answers[j - 1].second);
        if (answers[j - 1].second > 0)
            ++scoring;
    }
    // Points 10, 0, 0 give one scoring answer and the value 0; points 5, 3, 2, 0 give three and
    // the value 1. No scoring answer at all gives 1 too.
    q.severalRight = scoring == 1 ? 0 : 1;
    if (!picture.empty()) {
        q.hasPicture = 1;
        q.pictureName = cp(picture);
    }
    return q;
}

std::vector<data::TZapis> readQuestions(const fs::path& file) {
    const auto read = data::parseQuestionFile(readBytes(file), file.filename().string());
    EXPECT_TRUE(read.has_value()) << (read.has_value() ? "" : wording::readErrorText(read.error()));
    return read.has_value() ? read.value() : std::vector<data::TZapis>();
}

void writeQuestionFile(const fs::path& file, const std::vector<data::TZapis>& questions) {
    // A failed ASSERT returns from this helper, so invalid questions leave no file behind, but the
    // calling test still continues.
    ASSERT_TRUE(data::validateQuestions(questions).has_value());
    writeBytes(file, data::questionFileBytes(questions));
    setReadOnly(file);
}

RunResult runCli(const std::vector<std::string>& args, files_cli::AccessGate& gate) {
    std::ostringstream out, err;
    RunResult r;
    r.code = files_cli::run(args, out, err, gate);
    r.out = out.str();
    r.err = err.str();
    return r;
}

RunResult runCli(const std::vector<std::string>& args) {
    FakeGate gate;
    return runCli(args, gate);
}

int countOf(std::string_view text, std::string_view part) {
    int n = 0;
    // The search resumes one byte after each match, so overlapping matches count: "aa" is found
    // twice in "aaa".
    for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

} // namespace cli_test
