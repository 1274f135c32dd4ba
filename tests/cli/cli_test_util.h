#pragma once

#include "data/tzapis.h"
#include "files_cli/commands.h"
#include "temp_folder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli_test {

using testing_support::isReadOnly;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;
void setReadOnly(const std::filesystem::path& p);
// The bare names of the files in a folder, sorted.
std::vector<std::string> fileNames(const std::filesystem::path& folder);

std::filesystem::path fixture(std::string_view name);
std::string fixtureText(std::string_view name);

// A fixture folder of plain UTF-8 lines: every ".txt" becomes a scrambled Windows-1251 file of the
// same name in the target, other files are copied as they are; every ".txt" is then marked
// read-only except those named in writable.
void installFixtureFolder(std::string_view name, const std::filesystem::path& target,
                          const std::vector<std::string>& writable = {});

// UTF-8 to Windows-1251 (fails the test when it cannot be held) and back.
std::string cp(std::string_view utf8);
std::string utf8(std::string_view cp1251);

// A question of the tool from UTF-8 texts; severalRight as the editor computes it.
data::TZapis question(std::string_view text, const std::vector<std::pair<std::string, int>>& answers,
                      std::string_view picture = "");

// The questions of a question file in the folder (fails the test when it does not read).
std::vector<data::TZapis> readQuestions(const std::filesystem::path& file);

// Writes a question file as the tool does: validated bytes, read-only.
void writeQuestionFile(const std::filesystem::path& file, const std::vector<data::TZapis>& questions);

// A gate with a fixed password and a fixed answer to its question.
class FakeGate : public files_cli::AccessGate {
public:
    bool set = true;
    std::string password = "секрет";
    std::optional<std::string> typed = std::string("секрет");
    int asked = 0;

    std::string damage; // the message of a damaged setting, or nothing

    bool passwordSet() override { return set; }
    std::string damageMessage() override { return damage; }
    std::optional<std::string> readPassword() override {
        ++asked;
        return typed;
    }
    bool verify(const std::string& t) override { return set && t == password; }
};

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the command line in this process.
RunResult runCli(const std::vector<std::string>& args, files_cli::AccessGate& gate);
RunResult runCli(const std::vector<std::string>& args);

// How many times the text holds the part.
int countOf(std::string_view text, std::string_view part);

} // namespace cli_test
