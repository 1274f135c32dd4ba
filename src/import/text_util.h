// Small text helpers of the command: UTF-8 checks, trimming, numbers in messages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files_cli {

// Whether the text is valid UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool isValidUtf8(std::string_view text);

// The 1-based line that holds the first malformed UTF-8 sequence, or nothing when the text is
// valid UTF-8.
std::optional<int> firstInvalidUtf8Line(std::string_view text);

// The 1-based line on which the byte at offset stands.
int lineOfOffset(std::string_view text, std::size_t offset);

// The lines of a text file: LF or CR LF ends a line (a lone CR too); a UTF-8 byte-order mark at the
// start is dropped.
std::vector<std::string> splitTextLines(std::string_view text);

bool isBlank(char c);
std::string_view trim(std::string_view s);

// A percentage as the platform writes it: up to five decimals, trailing zeros dropped, "." as
// the decimal point ("100", "33.33333").
std::string percentText(double percent);

// The same with a decimal comma, for messages.
std::string percentForMessage(double percent);

// Drops the characters that XML 1.0 cannot carry (control characters other than tab).
std::string xmlSafe(std::string_view utf8);

// "1 балл", "3 балла", "5 баллов".
std::string pointsText(int n);

} // namespace files_cli
