/*
 * Reads questions with several answers from GIFT text and writes categories of questions back as
 * GIFT. Reading checks the encoding, cuts the text into blocks at blank lines and parses each
 * block on its own, so a block ends either as a question or as a problem with its line number.
 * Escapes stay in place while the delimiters are searched for and are resolved last, piece by
 * piece. Writing escapes the same set of characters that reading resolves, so the two directions
 * must change together.
 */
#include "files_cli/gift.h"

#include "files_cli/text_util.h"

#include <charconv>

namespace files_cli {

namespace {

constexpr std::string_view specials = "~=#{}:\\";

// The first occurrence of `what` at or after pos that is not escaped by "\", or npos.
std::size_t findUnescaped(std::string_view s, std::string_view what, std::size_t pos = 0) {
    // Skipping the character after a backslash also handles an escaped backslash: in "\\{" the
    // first two characters form a pair and the brace is found. For this to work pos must not point
    // between a backslash and the character it escapes.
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
    // Blanks already copied before the break are removed and those after it are skipped through
    // inBreak, so "a", blank, line break, two blanks, "b" gives "a b". Several breaks in a row, CR
    // LF included, also leave one blank; a run of blanks without a break is kept.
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
            // A typed "\n" counts as a line break. A backslash before any other character outside
            // the specials, or at the very end, is copied as it stands.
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

// Drops a leading "[html]", "[moodle]", "[plain]" or "[markdown]".
std::string_view dropFormat(std::string_view s) {
    // The trim happens even when no marker follows, so a result shorter than the input does not by
    // itself prove that a marker was there. At most one marker is dropped.
    s = trim(s);
    for (std::string_view marker : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
        if (s.substr(0, marker.size()) == marker)
            return trim(s.substr(marker.size()));
    }
    return s;
}

// Feedback after "#" is cut off first, so "TRUE#Well done" is recognised too.
bool isTrueFalse(std::string_view answers) {
    std::string_view word = trim(answers.substr(0, findUnescaped(answers, "#")));
    return word == "T" || word == "F" || word == "TRUE" || word == "FALSE";
}

// A line of 0 means that no block has begun; real lines count from 1.
struct Block {
    int line = 0;
    std::string text; // the lines joined with "\n", comments left out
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
            // Moving a block out leaves its line number behind, so without this reset the next
            // line would be taken as a continuation.
            current = Block{};
            continue;
        }
        // A comment line does not end a block, but it is counted, so reported line numbers match
        // the input.
        if (line.substr(0, 2) == "//")
            continue;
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

// Adds either one question or one problem to the result: every refusal returns at once, before the
// question is stored.
void parseBlock(const Block& block, SourceParse& result) {
    auto problem = [&](std::string reason) { result.problems.push_back({block.line, std::move(reason)}); };
    std::string_view s = trim(block.text);

    SourceQuestion q;
    q.line = block.line;
    if (s.substr(0, 2) == "::") {
        const std::size_t end = findUnescaped(s, "::", 2);
        if (end == std::string_view::npos)
            return problem("название вопроса не закрыто знаками «::»");
        q.title = unescape(s.substr(2, end - 2));
        s = s.substr(end + 2);
    }
    const std::size_t open = findUnescaped(s, "{");
    if (open == std::string_view::npos)
        return problem("нет ответов в фигурных скобках: это описание, а не вопрос с выбором ответа");
    const std::size_t close = findUnescaped(s, "}", open + 1);
    if (close == std::string_view::npos)
        return problem("не закрыта фигурная скобка «{»");
    if (findUnescaped(s.substr(0, close), "{", open + 1) != std::string_view::npos ||
        findUnescaped(s, "{", close + 1) != std::string_view::npos ||
        findUnescaped(s, "}", close + 1) != std::string_view::npos)
        return problem("больше одного блока ответов или лишняя фигурная скобка: такой тип вопроса не "
                       "поддерживается");

    // Text after the braces makes a gap question: "Two and {...} is four" becomes "Two and _____
    // is four".
    const std::string before = unescape(dropFormat(s.substr(0, open)));
    const std::string after = unescape(s.substr(close + 1));
    q.text = before;
    if (!after.empty())
        q.text = before.empty() ? "_____ " + after : before + " _____ " + after;

    std::string_view answers = s.substr(open + 1, close - open - 1);
    // General feedback goes first, so that "=" or "~" in it is not taken for an answer. The order
    // also matters for the checks below: "####note" alone is left empty and reported as an essay,
    // not as a numerical question.
    answers = answers.substr(0, findUnescaped(answers, "####"));
    answers = trim(answers);
    if (answers.empty())
        return problem("вопрос-эссе (пустые скобки) не поддерживается");
    if (answers.front() == '#')
        return problem("числовой вопрос не поддерживается");
    if (isTrueFalse(answers))
        return problem("вопрос «верно/неверно» не поддерживается");
    // As on the platform: a "~" makes a multiple-choice question, whatever else the answers hold.
    if (findUnescaped(answers, "~") == std::string_view::npos) {
        if (findUnescaped(answers, "->") != std::string_view::npos)
            return problem("вопрос на соответствие не поддерживается");
        return problem("вопрос с кратким ответом (нет неверных ответов «~») не поддерживается");
    }

    // A "~" was found above, so there is at least one marker here.
    std::size_t at = findMarker(answers, 0);
    if (!trim(answers.substr(0, at)).empty())
        return problem("перед первым ответом стоит текст без знака «=» или «~»");
    while (at != std::string_view::npos) {
        // Each answer runs up to the next marker. In "=A ~B" the markers are at 0 and 3, so the
        // first body is the two characters after "=", trimmed to "A"; the last answer takes the
        // rest.
        const std::size_t next = findMarker(answers, at + 1);
        const char marker = answers[at];
        std::string_view body =
            trim(answers.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        SourceAnswer a;
        a.weight = marker == '=' ? 100 : 0;
        // As on the platform, only "~" takes a weight; "=" is always the full grade.
        if (marker == '~' && !body.empty() && body.front() == '%') {
            // For "%50%Text" end is 3, the number is "50" and the text starts at 4. Without a
            // closing "%" the number is empty, and the check below returns before end is used.
            const std::size_t end = body.find('%', 1);
            const std::string_view number = end == std::string_view::npos ? "" : body.substr(1, end - 1);
            double value = 0;
            const auto res = std::from_chars(number.data(), number.data() + number.size(), value,
                                             std::chars_format::fixed);
            // The whole number must be consumed, so "50x" or "5e1" is refused instead of being
            // read in part.
            if (number.empty() || res.ec != std::errc() || res.ptr != number.data() + number.size())
                return problem("неверный вес ответа: ожидалось число между знаками «%»");
            a.weight = value;
            body = body.substr(end + 1);
        }
        // Feedback is cut off before unescaping; afterwards an escaped "#" could not be told from
        // a real one.
        a.text = unescape(body.substr(0, findUnescaped(body, "#")));
        q.answers.push_back(std::move(a));
        at = next;
    }
    result.questions.push_back(std::move(q));
}

} // namespace

SourceParse parseGift(std::string_view text) {
    SourceParse result;
    // Text that is not valid UTF-8 gives a single problem and no questions.
    if (const auto bad = firstInvalidUtf8(text)) {
        result.problems.push_back({lineOfOffset(text, *bad), "файл не в кодировке UTF-8"});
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
        // A line break becomes a blank, because an empty line inside the text would end the
        // question when read back.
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

std::string writeGift(const std::vector<ExportCategory>& categories) {
    std::string out = "// Выгружено из папки теста «Лумрада»: вопросы с выбором ответа.\n\n";
    for (const ExportCategory& category : categories) {
        out += "$CATEGORY: " + categoryPath(category.path) + "\n\n";
        for (const ExportQuestion& q : category.questions) {
            out += "// " + q.name;
            if (!q.pictureName.empty())
                out += " (рисунок «" + q.pictureName + "» в GIFT не переносится)";
            // A text that itself begins like a format marker keeps it behind one.
            const bool markerLike = dropFormat(q.text).size() != q.text.size();
            // Reading drops just one marker, so "[html]x" written as "[moodle][html]x" comes back
            // as "[html]x".
            out += "\n::" + giftEscape(q.name) + "::" + (markerLike ? "[moodle]" : "") + giftEscape(q.text) +
                   " {\n";
            for (const ExportAnswer& a : q.answers) {
                out += '\t';
                // A lone answer of a single-answer question is not written with "=": with no "~"
                // at all, parseBlock would refuse it as a short-answer question. A zero answer
                // whose text starts with "%" gets an explicit weight, or that "%" would be read as
                // the start of one.
                if (q.single && q.answers.size() > 1 && a.fraction > 0)
                    out += "=";
                else if (a.fraction != 0 || trim(a.text).substr(0, 1) == "%")
                    out += "~%" + percentText(a.fraction) + "%";
                else
                    out += "~";
                out += giftEscape(a.text) + "\n";
            }
            // The blank line closes the block; without it splitBlocks would join this question to
            // the next.
            out += "}\n\n";
        }
    }
    return out;
}

} // namespace files_cli
