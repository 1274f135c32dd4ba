#include "test_util.h"

#include "data/codir.h"
#include "data/cp1251.h"
#include "data/text_lines.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace data::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("lumrada-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(path_, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool isReadOnly(const fs::path& p) {
    const auto perms = fs::status(p).permissions();
    return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

std::vector<std::string> decodedLines(std::string_view bytes) {
    auto lines = splitLines(bytes);
    for (auto& l : lines)
        decodeLine(l);
    return lines;
}

std::string rawFixture(std::string_view name) {
    return readBytes(fs::path(LUMRADA_FIXTURES) / std::string(name));
}

std::string scrambledFixture(std::string_view name) {
    std::vector<std::string> plain;
    for (auto& line : splitLines(rawFixture(name)))
        plain.push_back(cp(line));
    return scrambledFile(plain);
}

std::string cp(std::string_view utf8) {
    auto bytes = utf8ToCp1251(utf8);
    EXPECT_TRUE(bytes.has_value()) << utf8;
    return bytes.value_or("");
}

} // namespace data::test
