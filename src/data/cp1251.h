// The one converter between the Windows-1251 bytes of the data files and the UTF-8 text of the
// rest of the program, and the program's one UTF-8 decoder of its own.
#pragma once

#include "data/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace data {

// The Unicode character that the Windows-1251 byte stands for. Every byte has one (0x98, which the
// code page leaves unassigned, stands for U+0098), so decoding never fails.
char32_t cp1251ToUnicode(unsigned char byte);

// The Windows-1251 byte for a Unicode character, or nothing when the code page cannot hold it.
std::optional<unsigned char> unicodeToCp1251(char32_t ch);

// Whether the code page can hold the character.
inline bool fitsCp1251(char32_t ch) {
    return unicodeToCp1251(ch).has_value();
}

// Decodes the UTF-8 sequence at pos and moves pos past it; nothing when it is malformed (pos stays).
std::optional<char32_t> nextUtf8(std::string_view s, std::size_t& pos);

// Windows-1251 bytes to UTF-8.
std::string cp1251ToUtf8(std::string_view bytes);

// Why UTF-8 text cannot become Windows-1251 bytes.
struct Cp1251Refusal {
    bool malformed = false; // the text is not valid UTF-8 (wherever that is, it is told first)
    char32_t character = 0; // otherwise the first character that the code page cannot hold

    bool operator==(const Cp1251Refusal&) const = default;
};

// UTF-8 to Windows-1251 bytes.
Result<std::string, Cp1251Refusal> utf8ToCp1251(std::string_view utf8);

} // namespace data
