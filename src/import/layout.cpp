// The layouts in which teachers type a test, in a word processor or a text file:
//   a question starts at "1.", "1)", "Вопрос 1.", "№ 1" typed by hand, or at a number of the word
//   processor's own list; its text runs over every paragraph up to its first answer;
//   an answer is lettered by hand ("а)", "Б.", "c)"), numbered "1)" under a question numbered
//   "1.", a bullet, or a paragraph of an inner list level or of a lettered list;
//   the right answers are those marked "+" or "*" (before the letter, before the text, or "*",
//   "(+)" after it), those named by a line "Ответ: б" after the answers, those named by the key at
//   the end ("Ответы: 1 – б; 2 – а, в", "1б 2а", or a table of numbers and letters), or else those
//   bold, underlined, highlighted or coloured where the other answers of the question are not.
#include "data/result.h"
#include "import/document_model.h"
#include "import/typed_words.h"
#include "wording/import_messages.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace import {

using wording::LayoutSkip;

// A right answer named by a letter that no answer of the question has.
struct UnknownLetter {
    QChar letter;
    std::size_t answers;
};

void ParagraphText::append(const QString& piece, unsigned char marks) {
    for (const QChar c : piece) {
        const bool space = c.isSpace() || c == QChar(0xA0);
        if (space) {
            if (!text_.isEmpty() && text_.back() != QLatin1Char(' ') &&
                text_.back() != QChar(lineBreakChar)) {
                text_ += QLatin1Char(' ');
                marks_.push_back(0);
            }
            continue;
        }
        if (c.category() == QChar::Other_Control || c == QChar(0xAD) || c == QChar(0x200B))
            continue;
        text_ += c;
        marks_.push_back(marks);
    }
}

void ParagraphText::lineBreak() {
    while (!text_.isEmpty() && text_.back() == QLatin1Char(' ')) {
        text_.chop(1);
        marks_.pop_back();
    }
    if (!text_.isEmpty() && text_.back() != QChar(lineBreakChar)) {
        text_ += QChar(lineBreakChar);
        marks_.push_back(0);
    }
}

void ParagraphText::finish(DocParagraph& into) {
    while (!text_.isEmpty() && (text_.back() == QLatin1Char(' ') || text_.back() == QChar(lineBreakChar))) {
        text_.chop(1);
        marks_.pop_back();
    }
    into.text = text_;
    into.marks = marks_;
    text_.clear();
    marks_.clear();
}

std::vector<DocParagraph> textParagraphs(std::string_view utf8) {
    std::vector<DocParagraph> out;
    int number = 0;
    std::size_t start = 0;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        start = 3;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = utf8.size();
        DocParagraph p;
        p.number = ++number;
        ParagraphText text;
        text.append(QString::fromUtf8(utf8.data() + start, qsizetype(end - start)), 0);
        text.finish(p);
        out.push_back(std::move(p));
        if (end == utf8.size())
            break;
        start = end + (utf8[end] == '\r' && end + 1 < utf8.size() && utf8[end + 1] == '\n' ? 2 : 1);
    }
    return out;
}

std::string pictureFormat(std::string_view b) {
    if (b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return "png";
    if (b.substr(0, 3) == "\xFF\xD8\xFF")
        return "jpeg";
    if (b.substr(0, 4) == "GIF8")
        return "gif";
    if (b.substr(0, 2) == "BM")
        return "bmp";
    if (b.size() >= 44 && b.substr(40, 4) == " EMF")
        return "emf";
    if (b.substr(0, 4) == "\xD7\xCD\xC6\x9A" || b.substr(0, 4) == std::string_view("\x01\x00\x09\x00", 4))
        return "wmf";
    return "";
}

namespace {

using Re = QRegularExpression;
constexpr auto ci =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

const Re& handQuestion() {
    static const Re re(QString::fromUtf16(typed::handQuestion.data(), qsizetype(typed::handQuestion.size())),
                       ci);
    return re;
}

const Re& handAnswer() {
    static const Re re(QString::fromUtf16(typed::handAnswer.data(), qsizetype(typed::handAnswer.size())), ci);
    return re;
}

const Re& digitAnswer() {
    static const Re re(QStringLiteral(u"^([+*]\\s*)?([1-9])\\)\\s*(.*)$"), ci);
    return re;
}

const Re& typedBullet() {
    static const Re re(QStringLiteral(u"^([+*]\\s*)?[•·▪◦‣○●■□–—-]\\s+(.*)$"), ci);
    return re;
}

// "+Верно" and "-Неверно" (or "*Верно"): answers marked by their first sign alone, as some tools
// want them typed; a sign before a digit is the number's own.
const Re& signedAnswer() {
    static const Re re(QStringLiteral(u"^([+*]|[-–—])\\s*(?=[^\\d\\s+*\\-–—])(.*)$"), ci);
    return re;
}

const Re& answerLine() {
    static const Re re(QString::fromUtf16(typed::answerLine.data(), qsizetype(typed::answerLine.size())), ci);
    return re;
}

const Re& keyHeading() {
    static const Re re(QString::fromUtf16(typed::keyHeading.data(), qsizetype(typed::keyHeading.size())), ci);
    return re;
}

bool isLetter(QChar c) {
    const QChar l = c.toLower();
    // Two letters past the eighth, so that a question with too many answers is seen as one.
    return (l >= QChar(typed::firstLetter) && l <= QChar(typed::lastLetter)) ||
           (l >= QLatin1Char('a') && l <= QLatin1Char('j')) || l == QChar(typed::letterEs);
}

// A letter as the labels are compared: lower case, the Cyrillic letters that look like Latin ones
// taken as those (a key typed in Cyrillic for answers lettered in Latin, or the other way).
QChar folded(QChar c) {
    const QChar l = c.toLower();
    static const QString cyr =
        QString::fromUtf16(typed::latinLookAlikes.data(), qsizetype(typed::latinLookAlikes.size()));
    static const QString lat = QStringLiteral("ace");
    const qsizetype k = cyr.indexOf(l);
    return k >= 0 ? lat[k] : l;
}

// The place of a letter among the answers' letters (0-based), or -1.
int letterIndex(QChar c) {
    const QChar l = c.toLower();
    if (l >= QChar(typed::firstLetter) && l <= QChar(typed::lastLetter))
        return l.unicode() - typed::firstLetter;
    if (l >= QLatin1Char('a') && l <= QLatin1Char('j'))
        return l.unicode() - 'a';
    if (l >= QLatin1Char('1') && l <= QLatin1Char('9'))
        return l.unicode() - '1';
    return -1;
}

bool isSeparator(QChar c) {
    return c.isSpace() || QStringLiteral(u",;.:)(–—-/").contains(c);
}

// "б", "а, в", "А и В", "2": the letters (or numbers) of an answer line; nothing when the text is
// anything else.
std::optional<std::vector<QChar>> parseLetters(const QString& text) {
    std::vector<QChar> letters;
    QString rest = text;
    static const QRegularExpression andBetween(
        QString::fromUtf16(typed::andBetweenLetters.data(), qsizetype(typed::andBetweenLetters.size())));
    rest.replace(andBetween, QStringLiteral(","));
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (isSeparator(c))
            continue;
        const bool alone = (i + 1 >= rest.size() || isSeparator(rest[i + 1]));
        if (!alone || !(isLetter(c) || (c >= QLatin1Char('1') && c <= QLatin1Char('9'))))
            return std::nullopt;
        letters.push_back(c);
    }
    if (letters.empty())
        return std::nullopt;
    return letters;
}

using Key = std::map<int, std::vector<QChar>>;

// "1 – б; 2 – а, в", "1б 2а 3в", "1-б, 2-а": a number, then its letters, up to the next number.
std::optional<Key> parseKey(const QString& text) {
    Key key;
    int current = -1;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isDigit()) {
            int n = 0;
            qsizetype j = i;
            while (j < text.size() && text[j].isDigit() && n < 10000)
                n = n * 10 + text[j++].digitValue();
            if (current >= 0 && key[current].empty())
                return std::nullopt;
            current = n;
            key[current];
            i = j;
        } else if (isSeparator(c)) {
            ++i;
        } else if (isLetter(c) && current >= 0) {
            key[current].push_back(c);
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (key.empty() || key.rbegin()->second.empty() ||
        std::any_of(key.begin(), key.end(), [](const auto& e) { return e.second.empty(); }))
        return std::nullopt;
    return key;
}

struct Answer {
    QString text;
    std::vector<unsigned char> marks;
    QChar label;                  // the hand-typed letter, if any
    bool marked = false;          // "+" or "*"
    unsigned char labelMarks = 0; // how the typed letter is marked
};

struct Question {
    LaidOutQuestion out;
    int number = 0;                 // as the document numbers it, for the key
    std::optional<ListLabel> label; // the list numbering it, if any
    std::string answerList;         // the list numbering its answers, if any
    QChar handStyle;                // '.' or ')' of a number typed by hand
    std::vector<Answer> answers;
    std::optional<std::vector<QChar>> answerLine;
    std::vector<Picture> extraPictures;
};

// The answer's own text with its marks, "+" and "*" taken off.
Answer makeAnswer(const DocParagraph& p, qsizetype from, QChar label, bool marked, qsizetype to = -1) {
    Answer a;
    a.label = label;
    a.marked = marked;
    // The typed letter stands right before the text: some teachers mark only it.
    for (qsizetype k = from - 1; !label.isNull() && k >= 0 && k >= from - 4; --k)
        if (p.text[k].toLower() == label.toLower()) {
            a.labelMarks = p.marks[std::size_t(k)];
            break;
        }
    qsizetype begin = from;
    qsizetype end = to < 0 ? p.text.size() : to;
    auto skipBlanks = [&] {
        while (begin < end && p.text[begin].isSpace())
            ++begin;
    };
    skipBlanks();
    if (begin < end &&
        (p.text[begin] == QLatin1Char('*') ||
         (p.text[begin] == QLatin1Char('+') && (begin + 1 >= end || !p.text[begin + 1].isDigit())))) {
        ++begin;
        a.marked = true;
        skipBlanks();
    }
    const QString tail = p.text.mid(begin, end - begin);
    if (tail.endsWith(QStringLiteral("(+)"))) {
        end -= 3;
        a.marked = true;
    } else if (tail.size() > 1 && tail.endsWith(QLatin1Char('*'))) {
        end -= 1;
        a.marked = true;
    }
    while (end > begin && p.text[end - 1].isSpace())
        --end;
    a.text = p.text.mid(begin, end - begin);
    a.marks.assign(p.marks.begin() + begin, p.marks.begin() + end);
    return a;
}

// Whether at least half of the answer's visible characters carry the mark.
bool carries(const Answer& a, unsigned char mark) {
    int shown = 0;
    int marked = 0;
    for (qsizetype i = 0; i < a.text.size(); ++i) {
        if (a.text[i].isSpace())
            continue;
        ++shown;
        if (a.marks[std::size_t(i)] & mark)
            ++marked;
    }
    return shown > 0 && marked * 2 >= shown;
}

class Reader {
public:
    explicit Reader(Place::Unit unit) : unit_(unit) {}

    void paragraph(const DocParagraph& p);
    LaidOut finish();

private:
    Place place(int number) const { return Place{unit_, number, {}}; }
    void skip(const DocParagraph& p, LayoutSkip reason) {
        result_.skipped.push_back(
            {place(p.number), wording::layoutSkipText(reason), p.text.left(80).toStdString()});
    }
    void close() {
        if (open_)
            done_.push_back(std::move(*open_));
        open_.reset();
    }
    void takePictures(const DocParagraph& p);
    bool asAnswer(const DocParagraph& p);
    void handAnswers(const DocParagraph& p, qsizetype from, QChar letter, bool marked);
    bool asQuestion(const DocParagraph& p);
    bool asKey(const DocParagraph& p);
    void tableRow(const DocParagraph& p);
    void settle(Question& q);
    data::Result<std::vector<bool>, UnknownLetter> byLetters(const Question& q,
                                                             const std::vector<QChar>& letters) const;

    Place::Unit unit_;
    LaidOut result_;
    std::optional<Question> open_;
    std::vector<Question> done_;
    Key key_;
    bool keyMode_ = false;
    std::vector<int> numberRow_; // a key table's row of question numbers, waiting for its letters
};

void Reader::takePictures(const DocParagraph& p) {
    for (const std::string& lost : p.lostPictures)
        open_->out.notes.push_back(lost);
    for (const Picture& pic : p.pictures) {
        if (!open_->out.picture)
            open_->out.picture = pic;
        else
            open_->out.notes.push_back(wording::secondPicture(pic.origin));
    }
}

// The label of answer letter `letter` after a blank inside a line ("  б) "), compiled once per
// letter: a document has hundreds of answers, and compiling the pattern for each was most of the
// time of a whole import.
const Re& labelAfterBlank(QChar letter) {
    thread_local std::map<char16_t, Re> compiled;
    auto it = compiled.find(letter.unicode());
    if (it == compiled.end())
        it =
            compiled
                .emplace(letter.unicode(), Re(QStringLiteral("\\s([+*]\\s*)?") + Re::escape(QString(letter)) +
                                                  QStringLiteral("(?:\\)|\\.(?=\\s))\\s*"),
                                              ci))
                .first;
    return it->second;
}

// "а) 5   б) 6   в) 7": answers side by side on one line are taken apart where the next letter
// of the row follows a blank.
void Reader::handAnswers(const DocParagraph& p, qsizetype from, QChar letter, bool marked) {
    while (true) {
        const QChar next(letter.unicode() + 1);
        const auto m = isLetter(next) ? labelAfterBlank(next).match(p.text, from) : QRegularExpressionMatch();
        if (!m.hasMatch()) {
            open_->answers.push_back(makeAnswer(p, from, letter, marked));
            return;
        }
        open_->answers.push_back(makeAnswer(p, from, letter, marked, m.capturedStart(0)));
        from = m.capturedEnd(0);
        letter = next;
        marked = m.capturedLength(1) > 0;
    }
}

bool Reader::asAnswer(const DocParagraph& p) {
    if (!open_)
        return false;
    Question& q = *open_;
    if (p.list) {
        const ListLabel& l = *p.list;
        bool answer = l.kind == ListLabel::Kind::Letter || l.kind == ListLabel::Kind::Bullet;
        if (l.kind == ListLabel::Kind::Number) {
            if (!q.label)
                answer = !handQuestion().match(p.text).hasMatch();
            else if (l.level > q.label->level)
                answer = true;
            else if (l.list != q.label->list || l.level != q.label->level)
                // Answers numbered in a list of their own: the one this question's answers began,
                // or one that starts at the question's next answer.
                answer = l.list == q.answerList || l.value == int(q.answers.size()) + 1;
        }
        if (answer) {
            if (q.answerList.empty())
                q.answerList = l.list;
            const QChar letter = l.kind == ListLabel::Kind::Letter && l.value >= 1 && l.value <= 8
                                     ? QChar(char16_t(typed::firstLetter + l.value - 1))
                                     : QChar();
            q.answers.push_back(makeAnswer(p, 0, letter, false));
            return true;
        }
    }
    if (const auto m = handAnswer().match(p.text); m.hasMatch()) {
        handAnswers(p, m.capturedStart(3), m.captured(2)[0], m.capturedLength(1) > 0);
        return true;
    }
    if (const auto m = digitAnswer().match(p.text); m.hasMatch() &&
                                                    (q.label || q.handStyle == QLatin1Char('.')) &&
                                                    m.captured(2).toInt() == int(q.answers.size()) + 1) {
        q.answers.push_back(makeAnswer(p, m.capturedStart(3), m.captured(2)[0], m.capturedLength(1) > 0));
        return true;
    }
    if (const auto m = typedBullet().match(p.text); m.hasMatch()) {
        q.answers.push_back(makeAnswer(p, m.capturedStart(2), QChar(), m.capturedLength(1) > 0));
        return true;
    }
    if (const auto m = signedAnswer().match(p.text); m.hasMatch()) {
        const QChar sign = m.captured(1)[0];
        q.answers.push_back(makeAnswer(p, m.capturedStart(2), QChar(), sign == u'+' || sign == u'*'));
        return true;
    }
    return false;
}

bool Reader::asQuestion(const DocParagraph& p) {
    Question q;
    q.out.place = place(p.number);
    QString text;
    if (p.list && p.list->kind == ListLabel::Kind::Number) {
        q.label = p.list;
        q.number = p.list->value;
        text = p.text;
    } else if (const auto m = handQuestion().match(p.text); m.hasMatch()) {
        for (int g = 1; g <= 3; ++g)
            if (m.capturedLength(g) > 0)
                q.number = m.captured(g).toInt();
        q.handStyle = m.capturedLength(4) > 0 ? m.captured(4)[0] : QLatin1Char('.');
        text = m.captured(5);
    } else {
        return false;
    }
    close();
    q.out.text = text.toStdString();
    open_ = std::move(q);
    takePictures(p);
    return true;
}

bool Reader::asKey(const DocParagraph& p) {
    if (keyMode_) {
        if (const auto entries = parseKey(p.text)) {
            for (const auto& [n, letters] : *entries)
                key_[n] = letters;
            return true;
        }
        keyMode_ = false;
    }
    const auto m = keyHeading().match(p.text);
    if (!m.hasMatch())
        return false;
    const QString rest = m.captured(1);
    std::optional<Key> entries;
    if (!rest.isEmpty() && !(entries = parseKey(rest)))
        return false;
    close();
    keyMode_ = true;
    if (entries)
        for (const auto& [n, letters] : *entries)
            key_[n] = letters;
    return true;
}

void Reader::tableRow(const DocParagraph& p) {
    const auto number = [](const QString& s) {
        bool ok = false;
        const int n = QString(s).remove(QRegularExpression(QStringLiteral("[.)\\s]"))).toInt(&ok);
        return ok && n > 0 ? n : -1;
    };
    // A row "номер | буквы" of a key, or a row of numbers whose letters the next row holds.
    if (p.cells.size() >= 2 && number(p.cells[0]) > 0) {
        if (const auto letters = parseLetters(p.cells[1])) {
            close();
            key_[number(p.cells[0])] = *letters;
            return;
        }
    }
    if (!numberRow_.empty() && p.cells.size() >= numberRow_.size()) {
        std::vector<std::vector<QChar>> row;
        for (std::size_t i = 0; i < numberRow_.size(); ++i)
            if (const auto letters = parseLetters(p.cells[i]))
                row.push_back(*letters);
        if (row.size() == numberRow_.size()) {
            close();
            for (std::size_t i = 0; i < row.size(); ++i)
                key_[numberRow_[i]] = row[i];
            numberRow_.clear();
            return;
        }
    }
    numberRow_.clear();
    std::vector<int> numbers;
    for (const QString& c : p.cells)
        numbers.push_back(number(c));
    if (std::all_of(numbers.begin(), numbers.end(), [](int n) { return n > 0; })) {
        numberRow_ = numbers;
        return;
    }
    skip(p, LayoutSkip::TableRow);
}

void Reader::paragraph(const DocParagraph& p) {
    if (!p.cells.empty()) {
        const bool emptyRow =
            std::all_of(p.cells.begin(), p.cells.end(), [](const QString& c) { return c.isEmpty(); });
        if (!emptyRow)
            tableRow(p);
        return;
    }
    numberRow_.clear();
    if (p.text.isEmpty()) {
        if (p.pictures.empty() && p.lostPictures.empty())
            return;
        if (open_)
            takePictures(p);
        else
            skip(p, LayoutSkip::PictureOutsideQuestion);
        return;
    }
    if (asKey(p))
        return;
    if (open_ && !open_->answers.empty()) {
        if (const auto m = answerLine().match(p.text); m.hasMatch()) {
            if (const auto letters = parseLetters(m.captured(1))) {
                open_->answerLine = letters;
                return;
            }
        }
    }
    if (asAnswer(p)) {
        takePictures(p);
        return;
    }
    if (asQuestion(p))
        return;
    if (open_ && open_->answers.empty()) {
        std::string& text = open_->out.text;
        if (!text.empty())
            text += ' ';
        text += p.text.toStdString();
        takePictures(p);
        return;
    }
    skip(p, open_ ? LayoutSkip::AfterAnswers : LayoutSkip::NoQuestionNorAnswer);
}

data::Result<std::vector<bool>, UnknownLetter> Reader::byLetters(const Question& q,
                                                                 const std::vector<QChar>& letters) const {
    std::vector<bool> right(q.answers.size(), false);
    for (const QChar c : letters) {
        int index = -1;
        for (std::size_t i = 0; i < q.answers.size(); ++i)
            if (!q.answers[i].label.isNull() && folded(q.answers[i].label) == folded(c))
                index = int(i);
        if (index < 0)
            index = letterIndex(c);
        if (index < 0 || index >= int(q.answers.size()))
            return data::fail(UnknownLetter{c, q.answers.size()});
        right[std::size_t(index)] = true;
    }
    return right;
}

void Reader::settle(Question& q) {
    auto refuse = [&](std::string reason) {
        result_.skipped.push_back({q.out.place, std::move(reason), q.out.text.substr(0, 80), true});
    };
    const std::size_t n = q.answers.size();
    const auto unknown = [](bool inKey, const UnknownLetter& u) {
        return wording::unknownAnswerLetter(inKey, QString(u.letter).toStdString(), u.answers);
    };
    if (n == 0)
        return refuse(wording::layoutSkipText(LayoutSkip::NoAnswer));
    if (n == 1)
        return refuse(wording::layoutSkipText(LayoutSkip::OneAnswer));
    if (n > 8)
        return refuse(wording::tooManyAnswers(n));
    std::optional<std::vector<bool>> right;
    if (std::any_of(q.answers.begin(), q.answers.end(), [](const Answer& a) { return a.marked; })) {
        right.emplace();
        for (const Answer& a : q.answers)
            right->push_back(a.marked);
    } else if (q.answerLine) {
        const auto letters = byLetters(q, *q.answerLine);
        if (!letters.has_value())
            return refuse(unknown(false, letters.error()));
        right = letters.value();
    } else if (const auto k = key_.find(q.number); q.number > 0 && k != key_.end()) {
        const auto letters = byLetters(q, k->second);
        if (!letters.has_value())
            return refuse(unknown(true, letters.error()));
        right = letters.value();
        q.out.notes.push_back(wording::rightAnswersNote(wording::RightBy::Key, false));
    } else {
        using wording::RightBy;
        static const std::pair<unsigned char, RightBy> looks[] = {{Bold, RightBy::Bold},
                                                                  {Underline, RightBy::Underline},
                                                                  {Highlight, RightBy::Highlight},
                                                                  {Colour, RightBy::Colour}};
        // The answers' texts first, then their typed letters alone.
        for (int letters = 0; letters < 2 && !right; ++letters) {
            for (const auto& [mark, by] : looks) {
                std::vector<bool> has;
                for (const Answer& a : q.answers)
                    has.push_back(letters ? (a.labelMarks & mark) != 0 : carries(a, mark));
                const auto count = std::count(has.begin(), has.end(), true);
                if (count > 0 && std::size_t(count) < n) {
                    right = has;
                    q.out.notes.push_back(wording::rightAnswersNote(by, letters != 0));
                    break;
                }
            }
        }
    }
    if (!right)
        return refuse(wording::layoutSkipText(LayoutSkip::NoRightAnswer));
    for (std::size_t i = 0; i < n; ++i) {
        if (q.answers[i].text.isEmpty())
            return refuse(wording::emptyAnswer(i + 1));
        q.out.answers.push_back({q.answers[i].text.toStdString(), (*right)[i]});
    }
    if (q.out.text.empty())
        return refuse(wording::layoutSkipText(LayoutSkip::NoQuestionText));
    result_.questions.push_back(std::move(q.out));
}

LaidOut Reader::finish() {
    close();
    for (Question& q : done_)
        settle(q);
    std::stable_sort(result_.skipped.begin(), result_.skipped.end(),
                     [](const Skipped& a, const Skipped& b) { return a.place.number < b.place.number; });
    return std::move(result_);
}

// A paragraph whose lines were broken by hand read as one paragraph a line, under the same number:
// its list label and pictures go with the first line.
void eachLine(const DocParagraph& p, Reader& reader) {
    if (!p.cells.empty() || !p.text.contains(QChar(lineBreakChar))) {
        reader.paragraph(p);
        return;
    }
    qsizetype start = 0;
    bool first = true;
    while (start <= p.text.size()) {
        qsizetype end = p.text.indexOf(QChar(lineBreakChar), start);
        if (end < 0)
            end = p.text.size();
        DocParagraph line;
        line.number = p.number;
        line.text = p.text.mid(start, end - start);
        line.marks.assign(p.marks.begin() + start, p.marks.begin() + end);
        if (first) {
            line.list = p.list;
            line.pictures = p.pictures;
            line.lostPictures = p.lostPictures;
            first = false;
        }
        reader.paragraph(line);
        start = end + 1;
    }
}

} // namespace

LaidOut layOut(const std::vector<DocParagraph>& paragraphs, Place::Unit unit) {
    Reader reader(unit);
    for (const DocParagraph& p : paragraphs)
        eachLine(p, reader);
    return reader.finish();
}

} // namespace import
