// Hexadecimal colour strings: "$" and eight digits or eight digits alone, read as 0x00BBGGRR.
#pragma once

#include "data/result.h"

#include <cstdint>
#include <string_view>

namespace data {

// A character that is not an accepted hexadecimal digit.
struct HexError {
    char character = 0;

    bool operator==(const HexError&) const = default;
};

// "0".."9" and "A".."F" to 0..15; anything else, lowercase letters included, is an error.
Result<int, HexError> hexDigit(char ch);

// An optional leading "$" and hexadecimal digits to their value; 32-bit arithmetic that keeps
// only the last eight digits. "" and "$" give 0. The first character that is not an accepted
// digit is an error.
Result<std::uint32_t, HexError> hexToInt(std::string_view s);

} // namespace data
