/*
 * Checks, splits and cleans UTF-8 text and formats percentages for the readers and writers of
 * question formats. The functions keep no state and work on bytes, relying on the fact that ASCII
 * bytes never occur inside a multi-byte UTF-8 sequence. Returned views, as from trim, point into
 * the caller's text.
 */
#include "import/text_util.h"

#include "data/cp1251.h"
#include "wording/import_messages.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace files_cli {

bool isValidUtf8(std::string_view text) {
    // Stateless makes a sequence cut off at the end an error instead of saving it for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() does its work only on conversion to QString, so this variable is needed before
    // hasError() means anything.
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
}

std::optional<int> firstInvalidUtf8Line(std::string_view text) {
    if (isValidUtf8(text))
        return std::nullopt;
    int line = 1;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // The last line is returned unchecked: the text as a whole is invalid and all earlier
        // lines were valid, so the fault must be there.
        if (end == std::string_view::npos || !isValidUtf8(text.substr(start, end - start)))
            return line;
        start = end + 1;
        ++line;
    }
}

int lineOfOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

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
            current.clear();
            pending = false;
        } else {
            current += c;
            pending = true;
        }
    }
    // A final line end adds no empty line: "a\n" gives one line, while "a\n\nb" gives three.
    if (pending)
        lines.push_back(std::move(current));
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string percentText(double percent) {
    // Removes rounding noise: 99.999999 becomes 100, and -0.000001 becomes a negative zero, which
    // the "-0" test below turns into "0".
    if (std::fabs(percent - std::round(percent)) < 0.000005)
        percent = std::round(percent);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 5);
    std::string s(buf, res.ptr);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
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
    // The runs between the characters left out go over whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto u = static_cast<unsigned char>(utf8[i]);
        // Line breaks are dropped too, so "a\nb" becomes "ab".
        if (u < 0x20 && u != '\t') {
            out.append(utf8.substr(run, i - run));
            run = i + 1;
        }
    }
    out.append(utf8.substr(run));
    return out;
}

std::string pointsText(int n) {
    return wording::pointsWord(n);
}

} // namespace files_cli
