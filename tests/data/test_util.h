#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace data::test {

// A fresh empty folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

private:
    std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& p);
void writeBytes(const std::filesystem::path& p, std::string_view bytes);
bool isReadOnly(const std::filesystem::path& p);

// The plain lines of a scrambled file.
std::vector<std::string> decodedLines(std::string_view bytes);

// A fixture: plain lines in UTF-8, one a line, turned into a scrambled Windows-1251 file.
std::string scrambledFixture(std::string_view name);

// A raw fixture as stored.
std::string rawFixture(std::string_view name);

// UTF-8 text to Windows-1251 bytes (fails the test when it cannot be held).
std::string cp(std::string_view utf8);

} // namespace data::test
