#include "import/html_text.h"

#include <QString>
#include <array>
#include <cstdint>
#include <utility>

namespace files_cli {

namespace {

// The named character references that editors write, with what they stand for.
constexpr std::array<std::pair<std::string_view, char32_t>, 72> namedReferences = {{
    {"nbsp", 0xA0},     {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},
    {"apos", '\''},     {"laquo", 0xAB},   {"raquo", 0xBB},   {"mdash", 0x2014}, {"ndash", 0x2013},
    {"hellip", 0x2026}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"ldquo", 0x201C},
    {"rdquo", 0x201D},  {"bdquo", 0x201E}, {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122},
    {"deg", 0xB0},      {"plusmn", 0xB1},  {"times", 0xD7},   {"divide", 0xF7},  {"minus", 0x2212},
    {"middot", 0xB7},   {"bull", 0x2022},  {"sect", 0xA7},    {"para", 0xB6},    {"micro", 0xB5},
    {"sup1", 0xB9},     {"sup2", 0xB2},    {"sup3", 0xB3},    {"frac12", 0xBD},  {"frac14", 0xBC},
    {"frac34", 0xBE},   {"euro", 0x20AC},  {"shy", 0xAD},     {"le", 0x2264},    {"ge", 0x2265},
    {"ne", 0x2260},     {"asymp", 0x2248}, {"infin", 0x221E}, {"radic", 0x221A}, {"larr", 0x2190},
    {"rarr", 0x2192},   {"uarr", 0x2191},  {"darr", 0x2193},  {"harr", 0x2194},  {"alpha", 0x3B1},
    {"beta", 0x3B2},    {"gamma", 0x3B3},  {"delta", 0x3B4},  {"Delta", 0x394},  {"epsilon", 0x3B5},
    {"lambda", 0x3BB},  {"mu", 0x3BC},     {"pi", 0x3C0},     {"rho", 0x3C1},    {"sigma", 0x3C3},
    {"Sigma", 0x3A3},   {"tau", 0x3C4},    {"phi", 0x3C6},    {"omega", 0x3C9},  {"Omega", 0x3A9},
    {"theta", 0x3B8},   {"cent", 0xA2},    {"pound", 0xA3},   {"iexcl", 0xA1},   {"iquest", 0xBF},
    {"ensp", 0x2002},   {"emsp", 0x2003},
}};

// The tags after which the text goes on as after a line break.
constexpr std::array<std::string_view, 22> blockTags = {
    "br", "p",  "div", "li", "ul", "ol", "tr",         "td", "th", "table", "h1",
    "h2", "h3", "h4",  "h5", "h6", "hr", "blockquote", "dd", "dt", "pre",   "section"};

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = lower(c);
    return out;
}

std::string utf8Of(char32_t ch) {
    return QString::fromUcs4(&ch, 1).toStdString();
}

bool isValidCodePoint(std::uint32_t v) {
    return v > 0 && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF);
}

// The character of a numeric reference's body ("#1105", "#x451"), when it names one.
bool numericReference(std::string_view body, char32_t& ch) {
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8)
        return false;
    std::uint32_t v = 0;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && lower(c) >= 'a' && lower(c) <= 'f')
            d = lower(c) - 'a' + 10;
        if (d < 0)
            return false;
        v = v * (hex ? 16u : 10u) + std::uint32_t(d);
        if (v > 0x10FFFF)
            return false;
    }
    if (!isValidCodePoint(v))
        return false;
    ch = char32_t(v);
    return true;
}

// The character that the reference at s[pos] ("&...;") stands for, and its length; nothing when
// the text there is no reference this reader knows.
bool decodeReference(std::string_view s, std::size_t pos, char32_t& ch, std::size_t& length) {
    const std::size_t end = s.find(';', pos + 1);
    if (end == std::string_view::npos || end - pos > 12)
        return false;
    const std::string_view body = s.substr(pos + 1, end - pos - 1);
    length = end - pos + 1;
    if (body.size() >= 2 && body[0] == '#')
        return numericReference(body, ch);
    for (const auto& [name, value] : namedReferences) {
        if (name == body) {
            ch = value;
            return true;
        }
    }
    return false;
}

// The value of the attribute in the text of a tag ("img src=\"a.png\" alt=\"\""), or empty.
std::string attribute(std::string_view tag, std::string_view name) {
    const std::string low = lowered(tag);
    std::size_t at = 0;
    while ((at = low.find(name, at)) != std::string::npos) {
        const bool startsWord = at > 0 && (low[at - 1] == ' ' || low[at - 1] == '\t' || low[at - 1] == '\n' ||
                                           low[at - 1] == '/');
        std::size_t i = at + name.size();
        while (i < low.size() && low[i] == ' ')
            ++i;
        if (!startsWord || i >= low.size() || low[i] != '=') {
            at += name.size();
            continue;
        }
        ++i;
        while (i < low.size() && low[i] == ' ')
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            const std::size_t close = tag.find(tag[i], i + 1);
            return std::string(tag.substr(i + 1, close == std::string_view::npos ? close : close - i - 1));
        }
        std::size_t j = i;
        while (j < tag.size() && tag[j] != ' ' && tag[j] != '\t' && tag[j] != '>' && tag[j] != '/')
            ++j;
        return std::string(tag.substr(i, j - i));
    }
    return {};
}

// Appends text, every blank (no-break spaces included) folded into the one before it.
class Folder {
public:
    void add(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                blank();
                continue;
            }
            if (text.substr(i, 2) == "\xC2\xA0") { // no-break space
                blank();
                ++i;
                continue;
            }
            if (text.substr(i, 2) == "\xC2\xAD") { // soft hyphen: an invisible break hint
                ++i;
                continue;
            }
            out_ += c;
        }
    }
    void blank() {
        if (!out_.empty() && out_.back() != ' ')
            out_ += ' ';
    }
    std::string take() {
        while (!out_.empty() && out_.back() == ' ')
            out_.pop_back();
        return std::move(out_);
    }

private:
    std::string out_;
};

// The end of the element whose tag ends just before pos: past its closing tag, or the end of the
// text when it has none. Script and style hold no text to show.
std::size_t afterClosingTag(std::string_view html, std::size_t pos, const std::string& name) {
    const std::string closing = "</" + name;
    const std::size_t close = lowered(html.substr(pos)).find(closing);
    if (close == std::string::npos)
        return html.size();
    const std::size_t after = html.find('>', pos + close);
    return after == std::string_view::npos ? html.size() : after + 1;
}

// Reads the markup at html[i] ("<"): a comment or a tag is taken off, a picture is kept aside, a
// block tag leaves a blank; a "<" that opens no tag is text. The place after what was read.
std::size_t readMarkup(std::string_view html, std::size_t i, Folder& text, PlainText& result) {
    if (html.substr(i, 4) == "<!--") {
        const std::size_t end = html.find("-->", i + 4);
        return end == std::string_view::npos ? html.size() : end + 3;
    }
    const std::size_t end = html.find('>', i + 1);
    std::size_t nameStart = i + 1;
    if (nameStart < html.size() && html[nameStart] == '/')
        ++nameStart;
    if (end == std::string_view::npos || nameStart >= html.size() || !isAsciiLetter(html[nameStart])) {
        text.add("<"); // no tag: a "<" of the text itself
        return i + 1;
    }
    std::size_t nameEnd = nameStart;
    while (nameEnd < end && (isAsciiLetter(html[nameEnd]) || (html[nameEnd] >= '0' && html[nameEnd] <= '9')))
        ++nameEnd;
    const std::string name = lowered(html.substr(nameStart, nameEnd - nameStart));
    const std::string_view tag = html.substr(i + 1, end - i - 1);
    i = end + 1;
    if ((name == "script" || name == "style") && html[i - 2] != '/' && tag.front() != '/')
        return afterClosingTag(html, i, name);
    if (name == "img") {
        result.pictures.push_back(attribute(tag, "src"));
        text.blank();
        return i;
    }
    for (std::string_view block : blockTags) {
        if (name == block)
            text.blank();
    }
    return i;
}

} // namespace

PlainText htmlToText(std::string_view html) {
    PlainText result;
    Folder text;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            i = readMarkup(html, i, text, result);
            continue;
        }
        if (c == '&') {
            char32_t ch = 0;
            std::size_t length = 0;
            if (decodeReference(html, i, ch, length)) {
                text.add(utf8Of(ch));
                i += length;
                continue;
            }
        }
        text.add(html.substr(i, 1));
        ++i;
    }
    result.text = text.take();
    return result;
}

std::string markdownToText(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto isPunct = [](char c) {
        return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == '(' || c == ')' ||
               c == '"' || c == '\'';
    };
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '`')
            continue;
        if (c != '*' && c != '_') {
            out += c;
            continue;
        }
        std::size_t run = 1;
        while (i + run < s.size() && s[i + run] == c)
            ++run;
        const char before = i == 0 ? ' ' : s[i - 1];
        const char after = i + run >= s.size() ? ' ' : s[i + run];
        const bool opens = (isSpace(before) || isPunct(before)) && !isSpace(after);
        const bool closes = !isSpace(before) && (isSpace(after) || isPunct(after));
        // Emphasis marks come in runs of one to three; a longer run (a gap "_____") is text.
        if (run <= 3 && (opens || closes) && !(opens && closes)) {
            i += run - 1;
            continue;
        }
        out.append(s.substr(i, run));
        i += run - 1;
    }
    Folder folded;
    folded.add(out);
    return folded.take();
}

} // namespace files_cli
