// Lines of the data files: CR LF text of Windows-1251 bytes, every line scrambled.
#pragma once

#include "data/result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// Splits file contents into lines. CR LF ends a line, and so does a lone CR or LF; a last line
// without an ending still counts, an ending at the very end adds no empty line.
std::vector<std::string> splitLines(std::string_view contents);

// Scrambles each plain line and joins them, each ended by CR LF. A line break inside a line
// (CR LF, CR or LF) is stored as one blank, so each line stays one file line.
std::string scrambledFile(const std::vector<std::string>& plainLines);

// The text with every line break (CR LF, CR or LF) replaced by one blank.
std::string singleLine(std::string_view text);

// The longest plain line a reader takes: no field of the window holds more, and a longer line is
// damage rather than text (laying out a line of a megabyte would stall the window).
inline constexpr std::size_t maxLineLength = 10000;

// Why a line is not one the tool or the quiz program could have stored.
enum class LineDamage {
    TooLong,      // more than maxLineLength plain characters
    NotScrambled, // cut or tampered: not the layout of a scrambled line
};

// Unscrambles a stored line in place after checking its layout and its length.
Result<void, LineDamage> unscrambleStored(std::string& line);

// A decimal integer as the readers accept it: an optional sign and digits, within 32 bits.
std::optional<int> parseDecimal(std::string_view text);

} // namespace data
