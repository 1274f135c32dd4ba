/*
 * Turns fixtures and scrambled bytes into what the data tests compare, relying on the same line
 * splitting, scrambling and conversion code that the tests exercise.
 */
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
    const auto bytes = utf8ToCp1251(utf8);
    // The failure is recorded without stopping the test, so an empty string has to be returned
    // below.
    EXPECT_TRUE(bytes.has_value()) << utf8;
    return bytes.has_value() ? bytes.value() : std::string();
}

} // namespace data::test
