#include "data/plain_forms.h"

#include "data/cp1251.h"

#include <algorithm>
#include <array>
#include <utility>

namespace data {

namespace {

struct Form {
    char32_t ch;
    const char* plain;
};

// Sorted by character. Superscripts give their plain character alone; the "^" before a run of
// them is added by the conversion.
constexpr std::array<Form, 52> forms{{
    {0x00B2, "2"},  {0x00B3, "3"},  {0x00B9, "1"},  {0x00BC, "1/4"},      {0x00BD, "1/2"}, {0x00BE, "3/4"},
    {0x00D7, "x"},  {0x00F7, ":"},  {0x2002, " "},  {0x2003, " "},        {0x2009, " "},   {0x200A, " "},
    {0x2010, "-"},  {0x2011, "-"},  {0x2012, "-"},  {0x2032, "'"},        {0x2033, "\""},  {0x2044, "/"},
    {0x2070, "0"},  {0x2074, "4"},  {0x2075, "5"},  {0x2076, "6"},        {0x2077, "7"},   {0x2078, "8"},
    {0x2079, "9"},  {0x207A, "+"},  {0x207B, "-"},  {0x207C, "="},        {0x207D, "("},   {0x207E, ")"},
    {0x2080, "0"},  {0x2081, "1"},  {0x2082, "2"},  {0x2083, "3"},        {0x2084, "4"},   {0x2085, "5"},
    {0x2086, "6"},  {0x2087, "7"},  {0x2088, "8"},  {0x2089, "9"},        {0x208A, "+"},   {0x208B, "-"},
    {0x208C, "="},  {0x208D, "("},  {0x208E, ")"},  {0x2192, "->"},       {0x2212, "-"},   {0x2248, "~"},
    {0x2260, "<>"}, {0x2264, "<="}, {0x2265, ">="}, {0x22C5, "\xC2\xB7"},
}};

static_assert(std::is_sorted(forms.begin(), forms.end(),
                             [](const Form& a, const Form& b) { return a.ch < b.ch; }));

} // namespace

std::string utf8Of(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

namespace {

void count(std::vector<PlainFormChange>& changes, char32_t ch, std::string to) {
    const auto it =
        std::find_if(changes.begin(), changes.end(), [ch](const PlainFormChange& c) { return c.from == ch; });
    if (it != changes.end())
        ++it->count;
    else
        changes.push_back({ch, std::move(to), 1});
}

} // namespace

std::string_view plainForm(char32_t ch) {
    const auto it =
        std::lower_bound(forms.begin(), forms.end(), ch, [](const Form& f, char32_t c) { return f.ch < c; });
    if (it == forms.end() || it->ch != ch)
        return {};
    return it->plain;
}

bool isSuperscript(char32_t ch) {
    return ch == 0x00B2 || ch == 0x00B3 || ch == 0x00B9 || (ch >= 0x2070 && ch <= 0x207E && ch != 0x2071);
}

PlainFormsText toCp1251WithPlainForms(std::string_view utf8) {
    PlainFormsText result;
    result.cp1251.reserve(utf8.size());
    bool inSuperscript = false;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto ch = nextUtf8(utf8, pos);
        if (!ch) {
            result.malformed = true;
            break;
        }
        if (const auto byte = unicodeToCp1251(*ch)) {
            result.cp1251 += static_cast<char>(*byte);
            inSuperscript = false;
            continue;
        }
        const std::string_view plain = plainForm(*ch);
        if (plain.empty()) {
            if (std::find(result.leftOut.begin(), result.leftOut.end(), *ch) == result.leftOut.end())
                result.leftOut.push_back(*ch);
            inSuperscript = false;
            continue;
        }
        std::string written;
        const bool superscript = isSuperscript(*ch);
        if (superscript && !inSuperscript)
            written += '^';
        inSuperscript = superscript;
        written += plain;
        // The plain forms are UTF-8 of characters in the code page (ASCII, or the middle dot).
        const auto bytes = utf8ToCp1251(written);
        result.cp1251 += bytes.value();
        std::string form(superscript ? "^" : "");
        form.append(plain);
        count(result.replaced, *ch, std::move(form));
    }
    return result;
}

std::string plainFormsUtf8(std::string_view utf8) {
    return cp1251ToUtf8(toCp1251WithPlainForms(utf8).cp1251);
}

} // namespace data
