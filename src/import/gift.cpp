#include "import/gift.h"

#include "files_cli/export_writer.h"
#include "import/html_text.h"
#include "import/text_util.h"
#include "wording/import_messages.h"

#include <QByteArray>
#include <array>
#include <charconv>
#include <utility>

namespace files_cli {

namespace {

constexpr std::string_view specials = "~=#{}:\\";

// The first occurrence of `what` at or after pos that is not escaped by "\", or npos.
std::size_t findUnescaped(std::string_view s, std::string_view what, std::size_t pos = 0) {
    for (std::size_t i = pos; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s.substr(i, what.size()) == what)
            return i;
    }
    return std::string_view::npos;
}

// The first unescaped "~" or "=" at or after pos.
std::size_t findMarker(std::string_view s, std::size_t pos) {
    for (std::size_t i = pos; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == '~' || s[i] == '=')
            return i;
    }
    return std::string_view::npos;
}

// The escapes resolved and every run of blanks that holds a line break made one blank; trimmed.
std::string unescape(std::string_view s) {
    std::string out;
    bool inBreak = false; // inside a run of blanks that holds a line break
    auto appendBreak = [&] {
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t'))
            out.pop_back();
        out += ' ';
        inBreak = true;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            const char n = s[i + 1];
            if (specials.find(n) != std::string_view::npos) {
                out += n;
                inBreak = false;
                ++i;
                continue;
            }
            if (n == 'n') {
                appendBreak();
                ++i;
                continue;
            }
        }
        if (c == '\n' || c == '\r') {
            appendBreak();
            continue;
        }
        if (inBreak && (c == ' ' || c == '\t'))
            continue;
        inBreak = false;
        out += c;
    }
    return std::string(trim(out));
}

enum class Format { None, Html, Moodle, Plain, Markdown };

constexpr std::array<std::pair<std::string_view, Format>, 4> formatMarkers = {{
    {"[html]", Format::Html},
    {"[moodle]", Format::Moodle},
    {"[plain]", Format::Plain},
    {"[markdown]", Format::Markdown},
}};

// Takes a leading "[html]", "[moodle]", "[plain]" or "[markdown]" off the trimmed text.
std::string_view dropFormat(std::string_view s, Format& format) {
    s = trim(s);
    for (const auto& [marker, f] : formatMarkers) {
        if (s.substr(0, marker.size()) == marker) {
            format = f;
            return trim(s.substr(marker.size()));
        }
    }
    return s;
}

std::string_view dropFormat(std::string_view s) {
    Format ignored = Format::None;
    return dropFormat(s, ignored);
}

// The lines where each "<img" of the part stands in the block as it was written.
std::vector<int> pictureLines(std::string_view raw, std::string_view block, int blockLine) {
    const auto from = static_cast<std::size_t>(raw.data() - block.data());
    std::vector<int> lines;
    int line = blockLine;
    for (std::size_t i = 0; i < from + raw.size() && i < block.size(); ++i) {
        if (block[i] == '\n')
            ++line;
        if (i >= from && block[i] == '<' && i + 4 <= block.size() &&
            (block[i + 1] == 'i' || block[i + 1] == 'I') && (block[i + 2] == 'm' || block[i + 2] == 'M') &&
            (block[i + 3] == 'g' || block[i + 3] == 'G'))
            lines.push_back(line);
    }
    return lines;
}

// A picture's name as the teacher knows it: without the platform's own place for the files of a
// question, and without the percent escapes of a URL ("%D1%80%D0%B8%D1%81.png").
std::string pictureName(const std::string& source) {
    std::string src = source;
    if (src.rfind("@@PLUGINFILE@@/", 0) == 0)
        src.erase(0, 15);
    src = QByteArray::fromPercentEncoding(QByteArray::fromStdString(src)).toStdString();
    return isValidUtf8(src) ? src : source;
}

// The text of one part of a question as plain text: HTML (which "[moodle]" text may hold as well)
// loses its tags and references, Markdown its emphasis. Each picture left behind becomes a note of
// the question with its line; a text that changed marks the question as converted.
std::string plainText(const std::string& unescaped, Format format, std::string_view raw,
                      std::string_view block, int blockLine, SourceQuestion& q) {
    if (format == Format::Markdown) {
        std::string text = markdownToText(unescaped);
        if (q.convertedFrom.empty() && text != unescaped)
            q.convertedFrom = "Markdown";
        return text;
    }
    if (format != Format::Html && format != Format::Moodle)
        return unescaped;
    PlainText plain = htmlToText(unescaped);
    if (q.convertedFrom.empty() && plain.text != unescaped)
        q.convertedFrom = "HTML";
    const std::vector<int> lines = pictureLines(raw, block, blockLine);
    for (std::size_t k = 0; k < plain.pictures.size(); ++k) {
        const std::string src = pictureName(plain.pictures[k]);
        q.notes.push_back({k < lines.size() ? lines[k] : blockLine, wording::textPictureNotCarried(src)});
    }
    return plain.text;
}

bool isTrueFalse(std::string_view answers) {
    std::string_view word = trim(answers.substr(0, findUnescaped(answers, "#")));
    return word == "T" || word == "F" || word == "TRUE" || word == "FALSE";
}

struct Block {
    int line = 0;
    std::string text; // the lines joined with "\n", comments as empty lines
};

std::vector<Block> splitBlocks(std::string_view input) {
    std::vector<Block> blocks;
    Block current;
    int number = 0;
    for (const std::string& raw : splitTextLines(input)) {
        ++number;
        const std::string_view line = trim(raw);
        if (line.empty()) {
            if (current.line != 0)
                blocks.push_back(std::move(current));
            current = Block{};
            continue;
        }
        if (line.substr(0, 2) == "//") {
            if (current.line != 0)
                current.text += '\n'; // keeps the count of lines for the notes
            continue;
        }
        // A category line ahead of a question, even without the blank line the format asks for.
        if (current.line == 0 && line.substr(0, 10) == "$CATEGORY:")
            continue;
        if (current.line == 0)
            current.line = number;
        else
            current.text += '\n';
        current.text += raw;
    }
    if (current.line != 0)
        blocks.push_back(std::move(current));
    return blocks;
}

// A refusal of a block: why it is no question the tool can take.
using wording::GiftRefusal;
using Refusal = std::optional<GiftRefusal>;

// Takes a leading "::title::" off the block into the question.
Refusal takeTitle(std::string_view& s, SourceQuestion& q) {
    if (s.substr(0, 2) != "::")
        return std::nullopt;
    const std::size_t end = findUnescaped(s, "::", 2);
    if (end == std::string_view::npos)
        return GiftRefusal::TitleNotClosed;
    q.title = unescape(s.substr(2, end - 2));
    s = s.substr(end + 2);
    return std::nullopt;
}

// Where the one block of answers stands: its "{" and its "}".
Refusal findAnswerBraces(std::string_view s, std::size_t& open, std::size_t& close) {
    open = findUnescaped(s, "{");
    if (open == std::string_view::npos)
        return GiftRefusal::NoAnswers;
    close = findUnescaped(s, "}", open + 1);
    if (close == std::string_view::npos)
        return GiftRefusal::BraceNotClosed;
    if (findUnescaped(s.substr(0, close), "{", open + 1) != std::string_view::npos ||
        findUnescaped(s, "{", close + 1) != std::string_view::npos ||
        findUnescaped(s, "}", close + 1) != std::string_view::npos)
        return GiftRefusal::SeveralBlocks;
    return std::nullopt;
}

// The kinds of question other than multiple choice, told by their answers.
Refusal otherKind(std::string_view answers) {
    if (answers.empty())
        return GiftRefusal::Essay;
    if (answers.front() == '#')
        return GiftRefusal::Numerical;
    if (isTrueFalse(answers))
        return GiftRefusal::TrueFalse;
    // As on the platform: a "~" makes a multiple-choice question, whatever else the answers hold.
    if (findUnescaped(answers, "~") == std::string_view::npos) {
        if (findUnescaped(answers, "->") != std::string_view::npos)
            return GiftRefusal::Matching;
        return GiftRefusal::ShortAnswer;
    }
    return std::nullopt;
}

// Takes a leading "%weight%" off the body of a "~" answer.
Refusal takeWeight(std::string_view& body, double& weight) {
    const std::size_t end = body.find('%', 1);
    const std::string_view number = end == std::string_view::npos ? "" : body.substr(1, end - 1);
    double value = 0;
    const auto res =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    if (number.empty() || res.ec != std::errc() || res.ptr != number.data() + number.size())
        return GiftRefusal::BadWeight;
    weight = value;
    body = body.substr(end + 1);
    return std::nullopt;
}

// The answers, each from its "=" or "~" to the next; an answer has its own format marker, or the
// question's format.
Refusal readAnswers(std::string_view answers, Format format, const Block& block, SourceQuestion& q) {
    std::size_t at = findMarker(answers, 0);
    if (!trim(answers.substr(0, at)).empty())
        return GiftRefusal::TextBeforeAnswers;
    while (at != std::string_view::npos) {
        const std::size_t next = findMarker(answers, at + 1);
        const char marker = answers[at];
        std::string_view body =
            trim(answers.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        SourceAnswer a;
        a.weight = marker == '=' ? 100 : 0;
        // As on the platform, only "~" takes a weight; "=" is always the full grade.
        if (marker == '~' && !body.empty() && body.front() == '%') {
            if (auto refusal = takeWeight(body, a.weight))
                return refusal;
        }
        Format answerFormat = format;
        const std::string_view raw = dropFormat(body.substr(0, findUnescaped(body, "#")), answerFormat);
        a.text = plainText(unescape(raw), answerFormat, raw, block.text, block.line, q);
        q.answers.push_back(std::move(a));
        at = next;
    }
    return std::nullopt;
}

// The question of a block, or why the block is none the tool can take.
Refusal readQuestion(const Block& block, SourceQuestion& q) {
    std::string_view s = trim(block.text);
    q.line = block.line;
    if (auto refusal = takeTitle(s, q))
        return refusal;
    std::size_t open = 0, close = 0;
    if (auto refusal = findAnswerBraces(s, open, close))
        return refusal;

    // The text around the answers; text after them follows a gap. Without a marker the text is in
    // the platform's own format, which holds HTML as "[moodle]" does.
    Format format = Format::None;
    const std::string_view beforeRaw = dropFormat(s.substr(0, open), format);
    if (format == Format::None)
        format = Format::Moodle;
    const std::string_view afterRaw = s.substr(close + 1);
    const std::string before = plainText(unescape(beforeRaw), format, beforeRaw, block.text, block.line, q);
    const std::string after = plainText(unescape(afterRaw), format, afterRaw, block.text, block.line, q);
    q.text = before;
    if (!after.empty())
        q.text = before.empty() ? "_____ " + after : before + " _____ " + after;

    std::string_view answers = s.substr(open + 1, close - open - 1);
    answers = answers.substr(0, findUnescaped(answers, "####"));
    answers = trim(answers);
    if (auto refusal = otherKind(answers))
        return refusal;
    if (auto refusal = readAnswers(answers, format, block, q))
        return refusal;
    if (q.answers.size() < 2)
        return GiftRefusal::SingleAnswer;
    return std::nullopt;
}

void parseBlock(const Block& block, SourceParse& result) {
    SourceQuestion q;
    if (auto refusal = readQuestion(block, q))
        result.problems.push_back({block.line, wording::giftRefusalText(*refusal)});
    else
        result.questions.push_back(std::move(q));
}

} // namespace

SourceParse parseGift(std::string_view text) {
    SourceParse result;
    if (const auto bad = firstInvalidUtf8Line(text)) {
        result.problems.push_back({*bad, wording::notUtf8Text()});
        return result;
    }
    for (const Block& block : splitBlocks(text))
        parseBlock(block, result);
    return result;
}

std::string giftEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (specials.find(c) != std::string_view::npos)
            out += '\\';
        if (c == '\n' || c == '\r') {
            out += ' ';
            continue;
        }
        out += c;
    }
    return out;
}

namespace {

// A category path for "$CATEGORY:": "/" inside a name is doubled.
std::string categoryPath(std::string_view path) {
    std::string out = "$course$/top/";
    for (char c : path) {
        if (c == '\n' || c == '\r')
            c = ' ';
        out += c;
    }
    return out;
}

} // namespace

namespace {

// "[plain]" in front of a text that the platform would otherwise read as HTML ("<", ">", "&", or
// blanks that HTML folds), or whose own beginning it would take for a format marker.
std::string protectedText(std::string_view text) {
    const bool markup = text.find_first_of("<>&") != std::string_view::npos || htmlToText(text).text != text;
    const bool markerLike = dropFormat(text).size() != trim(text).size();
    return (markup || markerLike ? "[plain]" : "") + giftEscape(text);
}

class GiftWriter : public ExportWriter {
public:
    explicit GiftWriter(OutputSink& sink) : sink_(sink) { sink_.write(wording::giftHeader()); }

    void category(const ExportCategory& category) override {
        sink_.write("$CATEGORY: " + categoryPath(category.path) + "\n\n");
    }

    void question(const ExportQuestion& q) override {
        std::string out = "// " + q.name;
        if (!q.pictureName.empty())
            out += wording::giftPictureLeft(q.pictureName);
        out += "\n::" + giftEscape(q.name) + "::" + protectedText(q.text) + " {\n";
        for (const ExportAnswer& a : q.answers) {
            out += '\t';
            const std::string text = protectedText(a.text);
            if (q.single && q.answers.size() > 1 && a.fraction > 0)
                out += "=";
            else if (a.fraction != 0 || text.substr(0, 1) == "%")
                out += "~%" + percentText(a.fraction) + "%";
            else
                out += "~";
            out += text + "\n";
        }
        out += "}\n\n";
        sink_.write(out);
    }

    void finish() override {}

private:
    OutputSink& sink_;
};

} // namespace

std::unique_ptr<ExportWriter> giftWriter(OutputSink& sink) {
    return std::make_unique<GiftWriter>(sink);
}

std::string writeGift(const std::vector<ExportCategory>& categories) {
    StringSink sink;
    writeCategories(*giftWriter(sink), categories);
    return sink.text;
}

} // namespace files_cli
