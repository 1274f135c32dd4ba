// Characters that Windows-1251 cannot hold but that have a plain form in it: the one table used by
// every way text comes into the tool (typed, pasted, set through accessibility, imported), so that
// "H₂SO₄" becomes "H2SO4" and "x² − 4 ≤ 0" becomes "x^2 - 4 <= 0" instead of losing characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {

// One kind of character that was replaced, with its plain form and how often it stood in the text.
struct PlainFormChange {
    char32_t from = 0;
    std::string to; // the plain form as it was written (UTF-8, every character in the code page)
    int count = 0;

    bool operator==(const PlainFormChange&) const = default;
};

struct PlainFormsText {
    std::string cp1251;                    // the text in Windows-1251
    std::vector<PlainFormChange> replaced; // in the order of first appearance
    std::vector<char32_t> leftOut;         // characters with no plain form, dropped, each once
    bool malformed = false;                // the input was not UTF-8; cp1251 holds what came before

    bool changed() const { return !replaced.empty() || !leftOut.empty(); }
};

// The plain form of one character, or an empty view when it has none. A superscript digit gives
// the digit alone: a run of them is written after one "^" (x¹⁰ → x^10).
std::string_view plainForm(char32_t ch);

// Whether the character is written as part of a "^" run (superscript digits, signs, brackets).
bool isSuperscript(char32_t ch);

// UTF-8 to Windows-1251, every character that the code page lacks written in its plain form, or
// left out (and listed) when it has none.
PlainFormsText toCp1251WithPlainForms(std::string_view utf8);

// The same on UTF-8 text: what the Windows-1251 text would read, in UTF-8.
std::string plainFormsUtf8(std::string_view utf8);

// The character in UTF-8, for messages that name it.
std::string utf8Of(char32_t ch);

} // namespace data
