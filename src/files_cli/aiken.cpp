/*
 * Reads Aiken text line by line with a small state machine. Each trimmed line is tried as an
 * answer line, then as an option, and otherwise counts as question text. One question is built up
 * at a time and joins the result only when its answer line names one of its options; a broken one
 * is dropped with a problem, and reading goes on.
 */
#include "files_cli/aiken.h"

#include "files_cli/text_util.h"

#include <optional>

namespace files_cli {

namespace {

// "ANSWER:" in any letter case; the rest of the line, or nothing when the line is no answer line.
std::optional<std::string_view> answerLine(std::string_view line) {
    constexpr std::string_view key = "ANSWER:";
    if (line.size() < key.size())
        return std::nullopt;
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != key[i])
            return std::nullopt;
    }
    // A bare "ANSWER:" gives an empty view and not nullopt, so it still closes the question and is
    // reported as naming no option.
    return trim(line.substr(key.size()));
}

struct Option {
    char letter;
    std::string_view text;
};

// "A. text" or "A) text": an uppercase Latin letter, "." or ")", a blank.
std::optional<Option> optionLine(std::string_view line) {
    // The length test guards the three indexes after it. Without the blank a line is plain text:
    // "A.text" is no option.
    if (line.size() < 3 || line[0] < 'A' || line[0] > 'Z' || (line[1] != '.' && line[1] != ')') ||
        (line[2] != ' ' && line[2] != '\t'))
        return std::nullopt;
    return Option{line[0], trim(line.substr(3))};
}

} // namespace

SourceParse parseAiken(std::string_view text) {
    SourceParse result;
    if (const auto bad = firstInvalidUtf8(text)) {
        result.problems.push_back({lineOfOffset(text, *bad), "файл не в кодировке UTF-8"});
        return result;
    }
    // Idle has no question open. Orphans follows the first option found without a question, so
    // that the rest of the group and its answer line add no further problems.
    enum class State { Idle, Text, Options, Orphans };
    State state = State::Idle;
    SourceQuestion q;
    std::vector<char> letters;
    auto start = [&](int line, std::string_view t) {
        q = SourceQuestion{};
        q.line = line;
        q.text = std::string(t);
        letters.clear();
        state = State::Text;
    };
    auto problem = [&](int line, std::string reason) {
        result.problems.push_back({line, std::move(reason)});
    };

    int number = 0;
    for (const std::string& raw : splitTextLines(text)) {
        // Blank lines are counted too, so the numbers match the source text. They do not change
        // the state and may stand inside a question.
        ++number;
        const std::string_view line = trim(raw);
        if (line.empty())
            continue;
        if (const auto answer = answerLine(line)) {
            if (state == State::Options) {
                // letters and q.answers grow together, so one index serves both, and
                // letters.size() means "not found". For "ANSWER: b" after options A and B, the
                // letter becomes B and found is 1. If a letter occurs twice, the first option
                // wins.
                std::size_t found = letters.size();
                if (answer->size() == 1) {
                    char letter = answer->front();
                    if (letter >= 'a' && letter <= 'z')
                        letter = char(letter - 'a' + 'A');
                    for (std::size_t i = 0; i < letters.size() && found == letters.size(); ++i) {
                        if (letters[i] == letter)
                            found = i;
                    }
                }
                if (found == letters.size()) {
                    problem(number, "в строке «ANSWER:» указана буква, которой нет среди вариантов ответа");
                } else {
                    q.answers[found].weight = 100;
                    // The moved-from q is not read again: the state goes back to Idle, and start
                    // assigns a fresh question first.
                    result.questions.push_back(std::move(q));
                }
            } else if (state == State::Text) {
                problem(q.line, "у вопроса нет вариантов ответа");
            } else if (state == State::Idle) {
                problem(number, "строка «ANSWER:» без вопроса");
            }
            state = State::Idle;
            continue;
        }
        if (const auto option = optionLine(line)) {
            if (state == State::Text || state == State::Options) {
                letters.push_back(option->letter);
                q.answers.push_back(SourceAnswer{std::string(option->text), 0});
                state = State::Options;
            } else if (state == State::Idle) {
                problem(number, "варианты ответа без текста вопроса");
                state = State::Orphans;
            }
            continue;
        }
        // A line of text: the question goes on, or a new one begins.
        if (state == State::Text) {
            q.text += ' ';
            q.text += line;
        } else {
            // Text after an option does not extend that option; it ends the open question without
            // an answer and begins a new one.
            if (state == State::Options)
                problem(q.line, "вопрос не закончен строкой «ANSWER: буква»");
            start(number, line);
        }
    }
    // The end of the text closes no question by itself, so one still open is reported here.
    if (state == State::Text)
        problem(q.line, "у вопроса нет вариантов ответа");
    else if (state == State::Options)
        problem(q.line, "вопрос не закончен строкой «ANSWER: буква»");
    return result;
}

bool looksLikeAiken(std::string_view text) {
    for (const std::string& raw : splitTextLines(text)) {
        if (answerLine(trim(raw)))
            return true;
    }
    return false;
}

} // namespace files_cli
