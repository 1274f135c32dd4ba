#include "data/text_lines.h"

#include "data/codir.h"

#include <charconv>
#include <cstring>

namespace data {

namespace {

// Finds the line breaks of a text from left to right with memchr, remembering where the next CR
// and the next LF are.
class BreakFinder {
public:
    explicit BreakFinder(std::string_view text)
        : end_(text.data() + text.size()), cr_(find(text.data(), '\r')), lf_(find(text.data(), '\n')) {}

    // The first CR or LF at or after from, or the end of the text.
    const char* next(const char* from) {
        if (cr_ < from)
            cr_ = find(from, '\r');
        if (lf_ < from)
            lf_ = find(from, '\n');
        return cr_ < lf_ ? cr_ : lf_;
    }
    const char* end() const { return end_; }
    // Past the break at brk: CR LF is one break.
    const char* after(const char* brk) const {
        return (*brk == '\r' && brk + 1 < end_ && brk[1] == '\n') ? brk + 2 : brk + 1;
    }

private:
    const char* find(const char* from, char c) const {
        const void* at = from < end_ ? std::memchr(from, c, static_cast<std::size_t>(end_ - from)) : nullptr;
        return at != nullptr ? static_cast<const char*>(at) : end_;
    }

    const char* end_;
    const char* cr_;
    const char* lf_;
};

} // namespace

std::vector<std::string> splitLines(std::string_view contents) {
    std::vector<std::string> lines;
    BreakFinder breaks(contents);
    const char* p = contents.data();
    while (p < breaks.end()) {
        const char* const brk = breaks.next(p);
        lines.emplace_back(p, static_cast<std::size_t>(brk - p));
        if (brk == breaks.end())
            break;
        p = breaks.after(brk);
    }
    return lines;
}

std::string singleLine(std::string_view text) {
    BreakFinder breaks(text);
    const char* p = text.data();
    const char* brk = breaks.next(p);
    // Most texts hold no line break.
    if (brk == breaks.end())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (;;) {
        out.append(p, static_cast<std::size_t>(brk - p));
        if (brk == breaks.end())
            break;
        out += ' ';
        p = breaks.after(brk);
        brk = breaks.next(p);
    }
    return out;
}

std::string scrambledFile(const std::vector<std::string>& plainLines) {
    std::size_t size = 0;
    for (const auto& plain : plainLines)
        size += plain.size() + plain.size() / 2 + 45; // the scrambled line and CR LF
    std::string out;
    out.reserve(size);
    for (const auto& plain : plainLines) {
        std::string line = singleLine(plain);
        encodeLine(line);
        out += line;
        out += "\r\n";
    }
    return out;
}

Result<void, LineDamage> unscrambleStored(std::string& line) {
    const long n = plainLength(line.size());
    if (n > static_cast<long>(maxLineLength))
        return fail(LineDamage::TooLong);
    if (!hasScrambledLayout(line))
        return fail(LineDamage::NotScrambled);
    decodeLine(line);
    return {};
}

std::optional<int> parseDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace data
