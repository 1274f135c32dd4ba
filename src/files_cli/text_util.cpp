/*
 * Checks, splits, converts and formats text for files and messages, with no state shared between
 * calls. UTF-8 checking and the conversion to Windows-1251 rest on one strict decoder, so they
 * agree on what is malformed. The remaining helpers work byte by byte, which is sound for UTF-8
 * because they act on ASCII characters alone and every byte of a longer sequence is 0x80 or above.
 */
#include "files_cli/text_util.h"

#include "data/cp1251.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace files_cli {

namespace {

// Decodes one code point at pos and moves past it; nothing when the sequence is malformed.
std::optional<char32_t> decodeOne(std::string_view s, std::size_t& pos) {
    // Needs pos < s.size(). On failure pos is left where it was, at the lead byte.
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t ch = 0;
    // The smallest code point that needs this length. It exposes overlong forms: C0 AF would
    // decode to 0x2F, below 0x80, and is refused.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        ch = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        ch = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        ch = lead & 0x07;
        least = 0x10000;
    } else {
        // A stray continuation byte (80 to BF) or a lead of F8 and above ends up here.
        return std::nullopt;
    }
    if (s.size() - pos <= static_cast<std::size_t>(extra))
        return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto cont = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((cont & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: D0 96 gives 0x10, then 0x400 | 0x16 = 0x416, the
        // letter Ж.
        ch = (ch << 6) | (cont & 0x3F);
    }
    // Surrogates are refused too, as UTF-8 may not encode them.
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return std::nullopt;
    pos += static_cast<std::size_t>(extra) + 1;
    return ch;
}

} // namespace

std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Kept so that the offset returned is that of the sequence's first byte.
        const std::size_t start = pos;
        if (!decodeOne(text, pos))
            return start;
    }
    return std::nullopt;
}

int lineOfOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        // CR LF counts once, at its LF; a lone CR counts by itself. A break standing at the offset
        // itself is not counted, so it belongs to the line it ends.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// Takes LF, CR LF and a lone CR as line ends and drops a leading byte order mark. "a\n\nb" gives
// "a", "" and "b"; "a\n" gives only "a", and an empty text gives no lines.
std::vector<std::string> splitTextLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is cleared before the next line
            // is gathered.
            current.clear();
            pending = false;
        } else {
            current += c;
            pending = true;
        }
    }
    if (pending)
        lines.push_back(std::move(current));
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The result points into the caller's text and is valid only as long as that text is.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Converts all or nothing: the first character that does not fit ends the work, and unfit then
// names it for a message, such as «→» (U+2192). On success unfit is left untouched.
std::optional<std::string> toCodePage(std::string_view utf8, std::string& unfit) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const auto ch = decodeOne(utf8, pos);
        if (!ch) {
            unfit = "неверная последовательность UTF-8";
            return std::nullopt;
        }
        const auto byte = data::unicodeToCp1251(*ch);
        if (!byte) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*ch));
            unfit = "«" + std::string(utf8.substr(start, pos - start)) + "» (" + code + ")";
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string percentText(double percent) {
    if (std::fabs(percent - std::round(percent)) < 0.000005)
        percent = std::round(percent);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 5);
    std::string s(buf, res.ptr);
    if (s.find('.') != std::string::npos) {
        // Stripping stops at the point, so "100.00000" ends as "100" and keeps its own zeros.
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    // A tiny negative such as -0.000001 rounds to minus zero.
    if (s == "-0")
        s = "0";
    return s;
}

std::string percentForMessage(double percent) {
    std::string s = percentText(percent);
    for (char& c : s) {
        if (c == '.')
            c = ',';
    }
    return s;
}

std::string xmlSafe(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // Line breaks are dropped as well, without a space in their place: "a\nb" becomes "ab".
        if (u < 0x20 && c != '\t')
            continue;
        out += c;
    }
    return out;
}

// Works in one pass, so the ampersands it adds are not escaped again. Both quote marks are
// covered, which makes the result fit for attribute values too.
std::string xmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string base64(std::string_view bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16) |
                                (std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                                std::uint32_t(static_cast<unsigned char>(bytes[i + 2]));
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    // One or two bytes may remain, padded to a full group: "M" gives "TQ==" and "Ma" gives "TWE=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            v |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += rest == 2 ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string pointsText(int n) {
    const int last2 = (n < 0 ? -n : n) % 100;
    const int last = last2 % 10;
    const char* word = "баллов";
    // Russian takes the plural "баллов" for 11 to 14 whatever the last digit: 21 is "балл", 22 is
    // "балла", but 12 and 112 are "баллов".
    if (last2 < 11 || last2 > 14) {
        if (last == 1)
            word = "балл";
        else if (last >= 2 && last <= 4)
            word = "балла";
    }
    return std::to_string(n) + " " + word;
}

} // namespace files_cli
