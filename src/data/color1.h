// Hexadecimal colour strings: "$" and eight digits or eight digits alone, read as 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace data {

// The conversion error; what() is the message shown to the user (UTF-8).
class ConversionError : public std::runtime_error {
public:
    ConversionError();
};

// "0".."9" and "A".."F" to 0..15; anything else, lowercase letters included, throws.
int hexDigit(char ch);

// An optional leading "$" and hexadecimal digits to their value; 32-bit arithmetic that keeps
// only the last eight digits. "" and "$" give 0. Throws ConversionError for the first character
// that is not an accepted digit.
std::uint32_t hexToInt(std::string_view s);

} // namespace data
