#pragma once

#include "temp_folder.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace data::test {

using testing_support::isReadOnly;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

// The plain lines of a scrambled file.
std::vector<std::string> decodedLines(std::string_view bytes);

// A fixture: plain lines in UTF-8, one a line, turned into a scrambled Windows-1251 file.
std::string scrambledFixture(std::string_view name);

// A raw fixture as stored.
std::string rawFixture(std::string_view name);

// UTF-8 text to Windows-1251 bytes (fails the test when it cannot be held).
std::string cp(std::string_view utf8);

} // namespace data::test
