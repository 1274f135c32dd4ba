#include "import/aiken.h"

#include "import/gift.h"
#include "import/text_util.h"
#include "import/typed_words.h"
#include "wording/import_messages.h"

#include <QString>
#include <optional>

namespace files_cli {

namespace {

using wording::AikenRefusal;

QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

bool isCyrillicLetter(QChar c) {
    return (c.unicode() >= 0x0410 && c.unicode() <= 0x044F) || c.unicode() == 0x0401 || c.unicode() == 0x0451;
}

bool isOptionLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || isCyrillicLetter(c);
}

// One key for a letter in either case and in either alphabet where the two look alike, so that a
// Latin "B" typed in the answer line finds the Cyrillic option "В)".
QChar letterKey(QChar c) {
    c = c.toUpper();
    static const QString cyrillic = QString::fromUtf16(import::typed::capitalLookAlikes.data(),
                                                       qsizetype(import::typed::capitalLookAlikes.size()));
    static const QString latin = QStringLiteral("ABCEHKMOPTX");
    const qsizetype i = cyrillic.indexOf(c);
    return i >= 0 ? latin[i] : c;
}

// "ANSWER:" or "Ответ:" in any letter case; the rest of the line, or nothing when the line is no
// answer line.
std::optional<QString> answerLine(const QString& line) {
    static const QString russianKey = QString::fromUtf16(import::typed::aikenAnswerKey.data(),
                                                         qsizetype(import::typed::aikenAnswerKey.size()));
    for (const QString& key : {QStringLiteral("ANSWER"), russianKey}) {
        if (!line.startsWith(key, Qt::CaseInsensitive))
            continue;
        const QString rest = line.mid(key.size()).trimmed();
        if (rest.startsWith(QLatin1Char(':')))
            return rest.mid(1).trimmed();
    }
    return std::nullopt;
}

struct Option {
    QChar key;
    QString text;
    bool strict; // a blank after "." or ")", as the platform's own examples have it
};

// "A. text", "A) text", "A.text", "A)text"; Latin capitals, Cyrillic letters in either case.
std::optional<Option> optionLine(const QString& line) {
    if (line.size() < 3 || !isOptionLetter(line[0]) ||
        (line[1] != QLatin1Char('.') && line[1] != QLatin1Char(')')))
        return std::nullopt;
    const QString text = line.mid(2).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return Option{letterKey(line[0]), text, line[2].isSpace()};
}

// The letters of an answer line: "B", "B)", "B.", "А, В", "а; в".
std::optional<std::vector<QChar>> answerLetters(const QString& rest) {
    std::vector<QChar> keys;
    QString token;
    auto flush = [&]() -> bool {
        if (token.isEmpty())
            return true;
        if (token.endsWith(QLatin1Char(')')) || token.endsWith(QLatin1Char('.')))
            token.chop(1);
        if (token.size() != 1 ||
            !(isOptionLetter(token[0]) || (token[0] >= QLatin1Char('a') && token[0] <= QLatin1Char('z'))))
            return false;
        keys.push_back(letterKey(token[0]));
        token.clear();
        return true;
    };
    for (const QChar c : rest) {
        if (c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            if (!flush())
                return std::nullopt;
        } else {
            token += c;
        }
    }
    if (!flush() || keys.empty())
        return std::nullopt;
    return keys;
}

// A question number in front of the text ("1. Вопрос", "12) Вопрос") taken off; "3.14" stays.
QString withoutNumber(const QString& line) {
    qsizetype i = 0;
    while (i < line.size() && line[i].isDigit())
        ++i;
    if (i == 0 || i + 1 >= line.size() || (line[i] != QLatin1Char('.') && line[i] != QLatin1Char(')')) ||
        line[i + 1].isDigit())
        return line;
    const QString rest = line.mid(i + 1).trimmed();
    return rest.isEmpty() ? line : rest;
}

// Reads Aiken line by line: a question's text (one line or more), its options, then the answer
// line that closes it. A question not closed so is reported at its first line.
class AikenReader {
public:
    explicit AikenReader(SourceParse& result) : result_(result) {}

    void line(int number, const QString& line) {
        if (const auto answer = answerLine(line)) {
            answerLineRead(number, *answer);
            return;
        }
        const auto option = optionLine(line);
        if (option && (state_ == State::Text || state_ == State::Options)) {
            keys_.push_back(option->key);
            q_.answers.push_back(SourceAnswer{option->text.toStdString(), 0});
            state_ = State::Options;
            return;
        }
        if (option && option->strict && (state_ == State::Idle || state_ == State::Orphans)) {
            if (state_ == State::Idle)
                problem(number, AikenRefusal::OptionsWithoutQuestion);
            state_ = State::Orphans;
            return;
        }
        textLine(number, line);
    }

    // The end of the input: a question still open is reported.
    void end() {
        if (state_ == State::Text)
            problem(q_.line, AikenRefusal::NoOptions);
        else if (state_ == State::Options)
            problem(q_.line, AikenRefusal::NotClosed);
    }

private:
    enum class State { Idle, Text, Options, Orphans };

    void problem(int line, AikenRefusal refusal) {
        result_.problems.push_back({line, wording::aikenRefusalText(refusal)});
    }

    // A line of text: the question goes on, or a new one begins.
    void textLine(int number, const QString& line) {
        if (state_ == State::Text) {
            q_.text += ' ';
            q_.text += line.toStdString();
            return;
        }
        if (state_ == State::Options)
            problem(q_.line, AikenRefusal::NotClosed);
        q_ = SourceQuestion{};
        q_.line = number;
        q_.text = withoutNumber(line).toStdString();
        keys_.clear();
        state_ = State::Text;
    }

    // The answer line closes the question: its letters mark the right options.
    void answerLineRead(int number, const QString& answer) {
        if (state_ == State::Options)
            closeQuestion(number, answer);
        else if (state_ == State::Text)
            problem(q_.line, AikenRefusal::NoOptions);
        else if (state_ == State::Idle)
            problem(number, AikenRefusal::AnswerLineWithoutQuestion);
        state_ = State::Idle;
    }

    void closeQuestion(int number, const QString& answer) {
        const auto letters = answerLetters(answer);
        std::vector<std::size_t> right;
        bool all = letters.has_value();
        for (const QChar key : letters.value_or(std::vector<QChar>{})) {
            bool found = false;
            for (std::size_t i = 0; i < keys_.size(); ++i) {
                if (keys_[i] == key) {
                    right.push_back(i);
                    found = true;
                }
            }
            all = all && found;
        }
        if (!all) {
            problem(number, AikenRefusal::UnknownLetter);
        } else if (q_.answers.size() < 2) {
            problem(q_.line, AikenRefusal::FewerThanTwo);
        } else {
            for (const std::size_t i : right)
                q_.answers[i].weight = 100;
            result_.questions.push_back(std::move(q_));
        }
    }

    SourceParse& result_;
    State state_ = State::Idle;
    SourceQuestion q_;
    std::vector<QChar> keys_; // the letters of the question's options, in their order
};

} // namespace

SourceParse parseAiken(std::string_view text) {
    SourceParse result;
    if (const auto bad = firstInvalidUtf8Line(text)) {
        result.problems.push_back({*bad, wording::notUtf8Text()});
        return result;
    }
    AikenReader reader(result);
    int number = 0;
    for (const std::string& raw : splitTextLines(text)) {
        ++number;
        const QString line = qs(raw).trimmed();
        if (!line.isEmpty())
            reader.line(number, line);
    }
    reader.end();
    return result;
}

bool looksLikeAiken(std::string_view text) {
    const std::size_t aiken = parseAiken(text).questions.size();
    const std::size_t gift = parseGift(text).questions.size();
    if (aiken != gift)
        return aiken > gift;
    // Nothing usable either way: Aiken when some answer line closes a list of options.
    bool afterOption = false;
    for (const std::string& raw : splitTextLines(text)) {
        const QString line = qs(raw).trimmed();
        if (line.isEmpty())
            continue;
        if (answerLine(line) && afterOption)
            return true;
        afterOption = optionLine(line).has_value();
    }
    return false;
}

} // namespace files_cli
