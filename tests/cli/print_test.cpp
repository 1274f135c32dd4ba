// The test on paper: the variants and their keys, and the PDF read back with pdftotext as a teacher's
// search would read it.
#include "app/password_store.h"
#include "cli_test_util.h"
#include "data/cp1251.h"
#include "data/file_names.h"
#include "data/settings_file.h"
#include "print/paper_test.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using cli_test::cp;
using cli_test::FakeGate;
using cli_test::question;
using cli_test::runCli;
using cli_test::TempFolder;
namespace fs = std::filesystem;

// Questions whose texts and answers say where they are stored: "Вопрос 07" has the answers
// "ответ 07-1" … and its right answers score as the table says.
data::TZapis numbered(int n, int answers, const std::vector<int>& points, std::string_view picture = "") {
    // The loop reads points[k - 1] for k from 1 to answers, so points must hold at least that many
    // entries.
    std::vector<std::pair<std::string, int>> list;
    // The number takes two digits, 7 as "07" and 12 as "12", because the patterns that read the
    // paper back look for exactly two.
    const std::string id = (n < 10 ? "0" : "") + std::to_string(n);
    for (int k = 1; k <= answers; ++k)
        list.emplace_back("ответ " + id + "-" + std::to_string(k), points[static_cast<std::size_t>(k - 1)]);
    return question("Вопрос " + id + ": что здесь верно?", list, picture);
}

// Scores of question n: one right answer, two equal, two different, in turn.
std::vector<int> pointsOf(int n) {
    // Question 3 gets one right answer worth 10, question 1 two worth 5, question 2 answers worth
    // 3 and 7. The points depend on n alone, so expectedKey can work them out again from a number
    // read off the paper.
    switch (n % 3) {
    case 0:
        return {0, 10, 0, 0};
    case 1:
        return {5, 0, 5, 0};
    default:
        return {0, 3, 0, 7};
    }
}

// A fatal assertion needs a void function and leaves this helper only: if the settings are not
// valid, no file is written and the calling test goes on after the call.
void writeSettings(const TempFolder& folder, int mode, int count) {
    data::Settings s;
    s.title = cp("Биология, 8 класс");
    s.levelCount = 3;
    // Levels are filled from index 1, so levels[3] is the last one when levelCount is 3.
    s.levels[1] = {cp("Отлично"), "", 90, ""};
    s.levels[2] = {cp("Хорошо"), "", 70, ""};
    s.levels[3] = {cp("Удовлетворительно"), "", 50, ""};
    s.mode = mode;
    s.count = count;
    // Topics are given in the sections mode only; the other modes leave the list empty.
    if (mode == data::modeSections)
        s.topics = {cp("Клетки"), cp("Ткани")};
    s.mainColor = s.barColor = s.centerColor = "$00FFFF2B";
    ASSERT_TRUE(data::validateSettings(s).has_value());
    cli_test::writeBytes(folder / "bio_0.txt", data::settingsFileBytes(s));
}

// Twelve questions of four answers in two files of section 1.
void makeTwelve(const TempFolder& folder) {
    // With modeAll and a count of 0 every variant takes all the questions, which is why the tests
    // expect 12 in each.
    writeSettings(folder, data::modeAll, 0);
    std::vector<data::TZapis> first, second;
    // Questions 1 to 7 go to the first file and 8 to 12 to the second, so a stored order of 1 to
    // 12 also shows that the files were taken in order.
    for (int n = 1; n <= 12; ++n)
        (n <= 7 ? first : second).push_back(numbered(n, 4, pointsOf(n)));
    cli_test::writeQuestionFile(folder / "bio_1.txt", first);
    cli_test::writeQuestionFile(folder / "bio_2.txt", second);
}

// pdftotext and pdfimages are Linux programs: under Wine the text of the Windows program's PDFs is
// compared with the Linux ones by scripts/windows/same_output.sh instead.
#ifdef _WIN32
#define NEEDS_PDF_TOOLS() GTEST_SKIP() << "pdftotext is read on Linux (scripts/windows/same_output.sh)"
#else
// An expression without effect, so that the macro followed by a semicolon is a statement on both
// platforms. GTEST_SKIP returns from the function it stands in, so the macro belongs in the test's
// own body.
#define NEEDS_PDF_TOOLS() static_cast<void>(0)
#endif

// LUMRADA_PRINT_SAMPLES=folder keeps the PDFs to look at.
void keepSample(const fs::path& pdf) {
    // An unset or empty variable copies nothing. The folder must exist already, as copy_file does
    // not create it, and samples of the same file name replace one another.
    if (const QString keep = qEnvironmentVariable("LUMRADA_PRINT_SAMPLES"); !keep.isEmpty())
        fs::copy_file(pdf, data::pathFromUtf8(keep.toStdString()) / pdf.filename(),
                      fs::copy_options::overwrite_existing);
}

// The form feeds that pdftotext puts after each page stay in "all"; "pages" is the same text cut
// at them, with the form feeds left out.
struct PdfText {
    std::vector<std::string> pages; // pdftotext's text, page by page
    std::string all;
};

// The "-" sends the text to standard output, so no temporary file is needed. If the tool fails,
// the test is marked as failed and an empty PdfText comes back, so callers have to check sizes
// before they index.
PdfText pdfText(const fs::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QString::fromStdString(data::utf8FromPath(pdf)), QStringLiteral("-")});
    PdfText t;
    // Waiting has no time limit, and waitForFinished is also false when the program could not be
    // started, so a missing tool ends here too.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (Debian poppler-utils, scripts/setup.sh --test) did not run: "
                      << p.errorString().toStdString();
        return t;
    }
    t.all = p.readAllStandardOutput().toStdString();
    // Each page runs from start up to the next form feed: "a\fb\f" gives the pages "a" and "b".
    // Text after the last form feed would not count as a page.
    std::size_t start = 0;
    for (std::size_t ff = t.all.find('\f'); ff != std::string::npos; ff = t.all.find('\f', start)) {
        t.pages.push_back(t.all.substr(start, ff - start));
        start = ff + 1;
    }
    return t;
}

// What the paper says: per variant, the stored numbers of its questions in printed order with the
// stored numbers of their answers in printed order, and its key's lines.
struct Printed {
    // variants[v][i] is the question printed at place i + 1 of variant v + 1, as a pair of its
    // stored number and the stored numbers of its answers.
    std::vector<std::vector<std::pair<int, std::vector<int>>>> variants;
    // keys[v] belongs to variants[v]: both lists grow in the order of the headings on the paper.
    std::vector<std::vector<std::string>> keys;
};

// Goes through the text once, line by line. A heading opens a new entry, and the lines after it go
// to the last entry opened; lines that match no pattern, such as the wrapped rest of a long
// question, are passed over.
Printed readPrinted(const std::string& text) {
    Printed p;
    // The anchors at both ends keep this from matching the key's heading or a sentence that
    // mentions a variant.
    const QRegularExpression variant(QStringLiteral("^Вариант (\\d+)$"));
    const QRegularExpression key(QStringLiteral("^Ключ, вариант (\\d+)$"));
    // There is no anchor at the end, since the question's own words follow the colon and may wrap
    // to more lines.
    const QRegularExpression questionLine(QStringLiteral("^(\\d+)\\.\\s+Вопрос (\\d\\d):"));
    // The range а-з is eight letters, enough for questions of up to eight answers. The first
    // number is the question's and the second the answer's, so "б) ответ 07-3" says that answer 3
    // of question 07 is shown second.
    const QRegularExpression answerLine(QStringLiteral("^([а-з])\\)\\s+ответ (\\d\\d)-(\\d)$"));
    const QRegularExpression keyEntry(QStringLiteral("^\\d+\\. "));
    // Set at the first key heading and never cleared: from then on numbered lines are key entries,
    // not questions.
    bool inKeys = false;
    // The text is split at form feeds as well as at line ends. Otherwise the first line of a new
    // page would begin with a form feed and fail the patterns anchored with ^.
    for (const QString& line :
         QString::fromStdString(text).split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        if (const auto m = variant.match(line); m.hasMatch() && !inKeys) {
            p.variants.emplace_back();
        } else if (const auto k = key.match(line); k.hasMatch()) {
            inKeys = true;
            p.keys.emplace_back();
        } else if (line == QStringLiteral("Шкала оценок")) {
            // The grade scale ends the reading, so its lines cannot be mistaken for entries of the
            // last key.
            break;
        } else if (inKeys && !p.keys.empty() && keyEntry.match(line).hasMatch()) {
            p.keys.back().push_back(line.toStdString());
        } else if (const auto q = questionLine.match(line); q.hasMatch() && !inKeys && !p.variants.empty()) {
            // The answers start empty and are filled by the answer lines that follow. The check
            // that a variant is open keeps back() from being called on an empty list.
            p.variants.back().push_back({q.captured(2).toInt(), {}});
        } else if (const auto a = answerLine.match(line);
                   a.hasMatch() && !inKeys && !p.variants.empty() && !p.variants.back().empty()) {
            // Each answer carries its question's number, so an answer printed under another
            // question is noticed here.
            EXPECT_EQ(a.captured(2).toInt(), p.variants.back().back().first) << line.toStdString();
            p.variants.back().back().second.push_back(a.captured(3).toInt());
        }
    }
    return p;
}

// Declared here because the first test uses it before its definition further down.
void expectAboveTheBottomMargin(const fs::path& pdf);

// The key's letters for a question whose answers are shown in that order, from the stored points.
std::string expectedKey(int number, int stored, const std::vector<int>& order) {
    // The question is built again from its stored number, exactly as makeTwelve built it.
    const std::vector<int> points = pointsOf(stored);
    data::TZapis q = numbered(stored, 4, points);
    // The expected line comes from the same function that the printing code offers, so this
    // compares the paper with keyLine; the wording of keyLine itself is held to fixed strings in
    // its own test.
    return print::keyLine(number, q, order);
}

// Takes the whole path from question files through the command to the PDF and back to text, then
// checks that each variant is a rearrangement of the stored questions and that its key fits the
// order really printed.
TEST(PaperTest, TwelveQuestionsThreeVariantsHoldEveryQuestionOnceWithKeysThatScore) {
    NEEDS_PDF_TOOLS();
    TempFolder folder, out;
    makeTwelve(folder);
    const fs::path pdf = out / "тест.pdf";
    const auto r =
        runCli({"print", folder.str(), "--variants", "3", "--seed", "7", "-o", data::utf8FromPath(pdf)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("вариантов: 3; вопросов в вариантах: 12 12 12"), std::string::npos) << r.out;
    keepSample(pdf);
    expectAboveTheBottomMargin(pdf);
    const PdfText text = pdfText(pdf);
    const Printed printed = readPrinted(text.all);
    // Fatal, because the loop below indexes three variants and three keys.
    ASSERT_EQ(printed.variants.size(), 3u) << text.all;
    ASSERT_EQ(printed.keys.size(), 3u) << text.all;
    std::set<std::vector<int>> orders;
    for (std::size_t v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        std::vector<int> order;
        for (const auto& [stored, answers] : printed.variants[v]) {
            order.push_back(stored);
            // A sorted copy is compared, so any order passes while a missing or repeated answer
            // fails; the printed order itself is needed for the key further down.
            std::vector<int> sorted = answers;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4})) << "question " << stored;
        }
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // Equal orders fall together in the set, so its size of 3 afterwards means that no two
        // variants have the same order.
        orders.insert(order);
        ASSERT_EQ(printed.keys[v].size(), 12u);
        // Printed numbers start at 1 and places at 0. The answers go in as printed, since the
        // letters in the key depend on that order and not on the stored one.
        for (std::size_t i = 0; i < 12; ++i) {
            const auto& [stored, answers] = printed.variants[v][i];
            EXPECT_EQ(printed.keys[v][i], expectedKey(static_cast<int>(i) + 1, stored, answers));
        }
    }
    EXPECT_EQ(orders.size(), 3u);
    // The set is sorted, and 1 to 12 is the smallest order there can be, so begin() finds it if
    // any variant kept the stored order.
    EXPECT_EQ(*orders.begin(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})); // the first one
    EXPECT_EQ(printed.variants[0][1].second, (std::vector<int>{1, 2, 3, 4}));

    // The head, the note on several right answers, the points that differ, the grade scale, the pages.
    EXPECT_NE(text.all.find("Биология, 8 класс"), std::string::npos);
    EXPECT_NE(text.all.find("Фамилия, имя:"), std::string::npos);
    EXPECT_NE(text.all.find("Верных ответов может быть несколько"), std::string::npos);
    // Question 02 scores 3 for its second answer and 7 for its fourth. With its answers in stored
    // order, as in the first variant, its points are listed as 3, 7.
    EXPECT_NE(text.all.find("(баллы: 3, 7)"), std::string::npos);
    EXPECT_NE(text.all.find("Отлично — от 90 %"), std::string::npos);
    // The total comes from the text itself, so the check holds for any number of pages: with three
    // pages the second must say "стр. 2 из 3".
    const std::string pages = std::to_string(text.pages.size());
    for (std::size_t n = 0; n < text.pages.size(); ++n)
        EXPECT_NE(text.pages[n].find("стр. " + std::to_string(n + 1) + " из " + pages), std::string::npos);

    // The same seed gives the same text, another seed other variants.
    const auto printedWith = [&](const char* seed) {
        // Each seed has a file of its own, and this name hides the outer pdf, so the first PDF is
        // not overwritten.
        const fs::path pdf = out / (std::string(seed) + ".pdf");
        EXPECT_EQ(
            runCli({"print", folder.str(), "--variants", "3", "--seed", seed, "-o", data::utf8FromPath(pdf)})
                .code,
            0);
        return pdfText(pdf).all;
    };
    // The texts are compared and not the files, since a PDF may hold things such as its creation
    // time that differ from run to run.
    EXPECT_EQ(printedWith("7"), text.all);
    EXPECT_NE(printedWith("8"), text.all);
}

// Calls makeVariants directly on a pool in memory, so the draw is checked without a folder, a PDF
// or the tools that read one.
TEST(PaperTest, VariantsDrawAsTheQuizProgramDrawsAndAreTheirOwn) {
    std::vector<print::PoolFile> pool;
    // Files 0 and 1 belong to section 1, files 2 and 3 to section 3. The gap at 2 shows that
    // sections need not be numbered without a break.
    for (int f = 0; f < 4; ++f) {
        print::PoolFile file{"f", f < 2 ? 1 : 3, {}};
        for (int n = 0; n < 6; ++n)
            file.questions.push_back(numbered(f * 10 + n, 3, {1, 0, 0}));
        pool.push_back(file);
    }
    // "no": the count of questions from one file, each variant its own draw.
    const auto fromOne = print::makeVariants(pool, {data::modeQuestions, 4}, 5, 11, false);
    for (const auto& v : fromOne) {
        ASSERT_EQ(v.questions.size(), 4u);
        // A question is known by its file and its place in it, so a question drawn twice would
        // leave fewer than four pairs.
        std::set<std::pair<int, int>> seen;
        for (const auto& q : v.questions) {
            // Every question is compared with the first one's file, which keeps the draw within
            // one file without saying which.
            EXPECT_EQ(q.file, v.questions[0].file);
            seen.insert({q.file, q.question});
        }
        EXPECT_EQ(seen.size(), 4u);
    }
    // "rasdel": the count of sections, one whole file of each.
    for (const auto& v : print::makeVariants(pool, {data::modeSections, 2}, 5, 11, true)) {
        // Two sections with one file of six questions each make 12.
        ASSERT_EQ(v.questions.size(), 12u);
        std::set<int> sections, files;
        for (const auto& q : v.questions) {
            sections.insert(pool[static_cast<std::size_t>(q.file)].section);
            files.insert(q.file);
        }
        // Both sections have to appear, and with exactly two files between them each section gives
        // one.
        EXPECT_EQ(sections, (std::set<int>{1, 3}));
        EXPECT_EQ(files.size(), 2u);
    }
    // Two questions have two orders: two variants take both, and the seed gives them again.
    std::vector<print::PoolFile> two{{"f", 1, {numbered(1, 2, {1, 0}), numbered(2, 2, {0, 1})}}};
    // With only two orders, a second variant shuffled without regard to the first would repeat it
    // about half the time. Twenty seeds make such a repeat all but certain to show.
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        const auto v = print::makeVariants(two, {}, 2, seed, false);
        // The first variant begins with question 0, its stored place, whatever the seed.
        EXPECT_EQ(v[0].questions[0].question, 0);
        EXPECT_EQ(v[1].questions[0].question, 1) << seed;
        const auto again = print::makeVariants(two, {}, 2, seed, false);
        EXPECT_EQ(again[1].questions, v[1].questions);
    }
}

// The answers are shuffled too: the first variant keeps their stored order, the others do not all
// keep it (so that "the right answer is always а" cannot happen), and the seed gives the same again.
TEST(PaperTest, EachVariantShufflesTheAnswersOfItsQuestions) {
    // One file in one section is enough here, since all twelve questions are taken and only the
    // order of their answers matters.
    std::vector<print::PoolFile> pool{{"f", 1, {}}};
    for (int n = 0; n < 12; ++n)
        pool[0].questions.push_back(numbered(n, 4, {10, 0, 0, 0}));
    const auto variants = print::makeVariants(pool, {}, 3, 7, false);
    ASSERT_EQ(variants.size(), 3u);
    const std::vector<int> stored{1, 2, 3, 4};
    for (const auto& q : variants[0].questions)
        EXPECT_EQ(q.answerOrder, stored);
    for (std::size_t v = 1; v < variants.size(); ++v) {
        int moved = 0;
        for (const auto& q : variants[v].questions) {
            // Compared as a set, so that any order of the four stored numbers passes.
            EXPECT_EQ(std::set<int>(q.answerOrder.begin(), q.answerOrder.end()), std::set<int>({1, 2, 3, 4}));
            moved += q.answerOrder != stored ? 1 : 0;
        }
        // Four answers have 24 orders, so a fair shuffle moves about 11.5 of 12 questions. More
        // than six leaves room for chance and still fails if most answers stay in place.
        EXPECT_GT(moved, 6) << "variant " << v + 1;
    }
    EXPECT_EQ(print::makeVariants(pool, {}, 3, 7, false)[2].questions, variants[2].questions);
}

TEST(PaperTest, KeyLinesNameTheShownLettersOfTheAnswersThatScore) {
    // The order lists stored answers as shown. For points 0, 3, 0, 7 and order 4, 1, 2, 3, answer
    // 4 is shown as а and answer 2 as в, giving "а, в" and the points 7, 3 in the shown order. For
    // 5, 0, 5, 0 the points are equal and are not listed.
    const struct {
        std::vector<int> points;
        std::vector<int> order;
        const char* line;
    } cases[] = {
        {{0, 10, 0}, {1, 2, 3}, "4. б"},
        {{0, 10, 0}, {2, 3, 1}, "4. а"},
        {{5, 0, 5, 0}, {4, 3, 2, 1}, "4. б, г"},
        {{0, 3, 0, 7}, {4, 1, 2, 3}, "4. а, в (баллы: 7, 3)"},
        {{0, 0, 0, 0, 0, 0, 0, 1}, {1, 2, 3, 4, 5, 6, 7, 8}, "4. з"},
        {{0, 0}, {1, 2}, "4. нет верного ответа"},
    };
    for (const auto& c : cases) {
        const auto q = numbered(1, static_cast<int>(c.points.size()), c.points);
        // The 4 is the printed number and has nothing to do with the stored number 1 in the
        // question's text.
        EXPECT_EQ(print::keyLine(4, q, c.order), c.line);
    }
}

// Every Windows-1251 character that prints comes back from the PDF as itself.
TEST(PaperTest, TextIsRealTextInEveryWindows1251Character) {
    NEEDS_PDF_TOOLS();
    TempFolder folder, out;
    std::string all;
    // The counter is an int because the loop has to pass 0xFF to end; an unsigned byte would wrap
    // to 0 and go on for ever.
    for (int b = 0x80; b <= 0xFF; ++b) {
        // Windows-1251 assigns no character to 0x98, while 0xA0 is the no-break space and 0xAD the
        // soft hyphen, which need not come back from a PDF as themselves.
        if (b != 0x98 && b != 0xA0 && b != 0xAD)
            all += static_cast<char>(b);
    }
    data::TZapis q = question("Знаки", {{"да", 1}, {"нет", 0}});
    // The raw bytes are joined on in the encoding in which they are stored; they become UTF-8 only
    // for the comparison with pdftotext's output.
    q.questionText = cp("Знаки: ") + all;
    cli_test::writeQuestionFile(folder / "bio_1.txt", {q});
    const fs::path pdf = out / "t.pdf";
    ASSERT_EQ(runCli({"print", folder.str(), "-o", data::utf8FromPath(pdf)}).code, 0);
    std::string text = pdfText(pdf).all;
    std::erase(text, '\n'); // the long line wraps
    EXPECT_NE(text.find(data::cp1251ToUtf8(all)), std::string::npos) << text;
    EXPECT_NE(text.find("Вирма"), std::string::npos); // no settings file: the quiz program's own title
}

// Every word of every page ends above the bottom margin of 20 mm, but the page number below it.
void expectAboveTheBottomMargin(const fs::path& pdf) {
    // With -bbox pdftotext writes each word with its box in points, measured from the top of the
    // page, so a larger y is further down.
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QString::fromStdString(data::utf8FromPath(pdf)), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(-1));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression page(QStringLiteral("<page width=\"[0-9.]+\" height=\"([0-9.]+)\">"));
    // The captures are the word's top edge, its bottom edge and its text.
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QStringList pages = html.split(QStringLiteral("</page>"));
    int checked = 0;
    for (const QString& text : pages) {
        const auto head = page.match(text);
        // The piece after the last closing page tag has no page heading and is skipped.
        if (!head.hasMatch())
            continue;
        // The height of the page less 20 mm in points: 20 * 72 / 25.4 is about 56.7, so on A4, 842
        // points high, the line lies at about 785.
        const double margin = head.captured(1).toDouble() - 20 * 72 / 25.4;
        QStringList footer;
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const auto w = it.next();
            // A word that starts at or below the line is taken for the footer. One that starts
            // above it has to end above it too, with half a point allowed for rounding.
            if (w.captured(1).toDouble() >= margin)
                footer << w.captured(3);
            else
                EXPECT_LE(w.captured(2).toDouble(), margin + 0.5) << w.captured(3).toStdString();
            ++checked;
        }
        // "стр. 1 из 3" is four words, so any word of a question that slipped below the line makes
        // the count wrong.
        EXPECT_EQ(footer.size(), 4) << footer.join(QLatin1Char(' ')).toStdString();
        // value(0) gives an empty string when the list is empty, where at(0) would be out of
        // range.
        EXPECT_EQ(footer.value(0), QStringLiteral("стр."));
    }
    // If the patterns matched nothing, the loop would pass without checking a word; this count
    // rules that out.
    EXPECT_GT(checked, 100);
}

// A picture with something on it: rings on a pale ground, a band of the colour across.
QImage drawing(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xF5, 0xF0, 0xE1));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Rings and pen are scaled by the shorter side, so the largest ring, with a radius of 0.4 of
    // it, fits in tall and wide pictures alike.
    const int unit = std::min(width, height);
    p.setPen(QPen(colour, unit / 30.0));
    for (int k = 1; k <= 4; ++k)
        p.drawEllipse(QPointF(width / 2.0, height / 2.0), unit * k / 10.0, unit * k / 10.0);
    p.fillRect(QRectF(0, height * 0.85, width, height * 0.05), colour);
    return image;
}

// Long questions with eight answers and tall and wide pictures: a question, its picture and its
// answers always share a page, and the pictures keep their pixels.
TEST(PaperTest, AQuestionStaysOnOnePageWithItsPictureAndAnswersAtTheirResolution) {
    NEEDS_PDF_TOOLS();
    TempFolder folder, out;
    // The two sizes differ in both directions, so the list of images at the end can tell the
    // pictures apart by their pixels.
    QImage tall = drawing(300, 1400, QColor(0x2E, 0x7D, 0x32)),
           wide = drawing(2000, 500, QColor(0xC6, 0x28, 0x28));
    ASSERT_TRUE(tall.save(QString::fromStdString(data::utf8FromPath(folder / "0_ris.jpg")), "JPG"));
    ASSERT_TRUE(wide.save(QString::fromStdString(data::utf8FromPath(folder / "1_ris.png")), "PNG"));
    std::vector<data::TZapis> qs;
    const std::vector<int> eight{0, 0, 2, 0, 0, 0, 5, 0};
    // Questions 3, 6, 9 and 12 get the tall picture, 1, 4, 7, 10 and 13 the wide one, and the
    // other five none. The odd ones also get a longer text, so that the heights vary and page
    // breaks fall in different places.
    for (int n = 1; n <= 14; ++n) {
        data::TZapis q = numbered(n, 8, eight, n % 3 == 0 ? "0_ris.jpg" : n % 3 == 1 ? "1_ris.png" : "");
        q.questionText +=
            cp(std::string(" Рассмотрите рисунок и прочитайте условие: в нём описаны строение клетки, "
                           "её органоиды и то, что каждый из них делает.") +
               (n % 2 ? " Выберите ответы, которые верно называют органоиды и их работу." : ""));
        qs.push_back(q);
    }
    // Eight answers of several lines each and the tall picture: the picture gives way so that the
    // question still fits on one page.
    data::TZapis crowded = numbered(15, 8, eight, "0_ris.jpg");
    // The answers of a question are indexed from 1, as this loop fills them.
    for (int k = 1; k <= 8; ++k)
        for (int repeat = 0; repeat < 5; ++repeat)
            crowded.answers[std::size_t(k)] += cp(" — органоид, который делает свою работу в клетке");
    qs.push_back(crowded);
    cli_test::writeQuestionFile(folder / "bio_1.txt", qs);
    // The two papers differ in width and height, so lines and pages break differently on each.
    for (const char* paper : {"a4", "letter"}) {
        SCOPED_TRACE(paper);
        const fs::path pdf = out / (std::string(paper) + ".pdf");
        const auto r =
            runCli({"print", folder.str(), "--paper", paper, "--seed", "3", "-o", data::utf8FromPath(pdf)});
        ASSERT_EQ(r.code, 0) << r.err;
        keepSample(pdf);
        const PdfText text = pdfText(pdf);
        const QRegularExpression questionId(QStringLiteral("Вопрос (\\d\\d):"));
        // Maps each question to the page where it starts; the size at the end shows that all
        // fifteen were found.
        std::map<int, int> pageOf;
        for (std::size_t p = 0; p < text.pages.size(); ++p) {
            const QString page = QString::fromStdString(text.pages[p]);
            for (auto it = questionId.globalMatch(page); it.hasNext();) {
                const QString id = it.next().captured(1);
                pageOf[id.toInt()] = static_cast<int>(p);
                // All eight answers are looked for on the page that holds the question's heading,
                // so one carried over to the next page fails.
                for (int k = 1; k <= 8; ++k)
                    EXPECT_TRUE(page.contains(QStringLiteral("ответ %1-%2").arg(id).arg(k)))
                        << id.toStdString();
            }
        }
        EXPECT_EQ(pageOf.size(), 15u);
        expectAboveTheBottomMargin(pdf);
        // pdfimages lists the size in stored pixels and not the size on the page, so a picture
        // drawn smaller still has to show its full resolution.
        QProcess images;
        images.start(QStringLiteral("pdfimages"),
                     {QStringLiteral("-list"), QString::fromStdString(data::utf8FromPath(pdf))});
        ASSERT_TRUE(images.waitForFinished(-1));
        const QString list = QString::fromUtf8(images.readAllStandardOutput());
        // Four of the numbered questions and the crowded one use the tall picture. The blank at
        // the end of the pattern keeps 1400 from matching the start of a longer number.
        EXPECT_EQ(list.count(QRegularExpression(QStringLiteral("image\\s+300\\s+1400 "))), 5)
            << list.toStdString();
        EXPECT_EQ(list.count(QRegularExpression(QStringLiteral("image\\s+2000\\s+500 "))), 5)
            << list.toStdString();
    }
}

TEST(PaperTest, ChoosesASectionOrFiles) {
    NEEDS_PDF_TOOLS();
    TempFolder folder, out;
    // The count of 2 matters for the last part only: a section or files named on the command line
    // are printed whole, as the sets of two and four questions show.
    writeSettings(folder, data::modeQuestions, 2);
    cli_test::writeQuestionFile(folder / "bio_1.txt",
                                {numbered(1, 2, {1, 0}), numbered(2, 2, {1, 0}), numbered(3, 2, {1, 0})});
    cli_test::writeQuestionFile(folder / "cio_1.txt", {numbered(4, 2, {1, 0})});
    cli_test::writeQuestionFile(folder / "cio_2.txt", {numbered(5, 2, {1, 0})});
    const std::string pdf = data::utf8FromPath(out / "p.pdf");
    // Reads the file afresh at each call, because every run writes to the same path. If no variant
    // was found, at(0) throws instead of reading past the end.
    const auto ids = [&] {
        std::set<int> got;
        const Printed printed = readPrinted(pdfText(out / "p.pdf").all);
        for (const auto& [stored, answers] : printed.variants.at(0))
            got.insert(stored);
        return got;
    };
    ASSERT_EQ(runCli({"print", folder.str(), "--section", "2", "-o", pdf}).code, 0);
    EXPECT_EQ(ids(), (std::set<int>{4, 5}));
    // The files are named against their order in the folder; the result is a set, so which
    // questions come is checked and not how they are arranged.
    ASSERT_EQ(runCli({"print", folder.str(), "cio_2.txt", "bio_1.txt", "-o", pdf}).code, 0);
    EXPECT_EQ(ids(), (std::set<int>{1, 2, 3, 5}));
    // The whole folder in mode "no": two questions of one file (or the one question it has).
    for (const char* seed : {"1", "2", "3", "4"}) {
        ASSERT_EQ(runCli({"print", folder.str(), "--seed", seed, "-o", pdf}).code, 0);
        const std::set<int> got = ids();
        // The files of section 2 hold one question each, so a draw of two can come only from
        // bio_1.txt, whose numbers go up to 3.
        EXPECT_TRUE(got == std::set<int>{4} || got == std::set<int>{5} ||
                    (got.size() == 2 && *got.rbegin() <= 3))
            << seed;
    }
}

TEST(PaperTest, RefusesWhatItCannotPrintAndWritesNothing) {
    TempFolder folder, out;
    writeSettings(folder, data::modeAll, 0);
    cli_test::writeQuestionFile(folder / "bio_1.txt", {numbered(1, 2, {1, 0})});
    // Stands for a file the user already has. Its contents are compared after all the refused
    // runs, so a run that opened it for writing too early is noticed.
    cli_test::writeBytes(out / "keep.pdf", "старое");
    const std::string keep = data::utf8FromPath(out / "keep.pdf");
    FakeGate wrong;
    wrong.typed = std::string("не тот");
    // Code 2 goes with arguments that are refused as such, code 1 with a section or file that the
    // folder does not have. The first two cases aim the output into the test's folder: at a file
    // that exists, and at a free name that has the form of a question file.
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } refused[] = {
        {{"print", folder.str(), "-o", data::utf8FromPath(folder / "bio_1.txt")}, 2, "файл в папке теста"},
        {{"print", folder.str(), "-o", data::utf8FromPath(folder / "cio_3.txt")}, 2, "файл данных теста"},
        {{"print", folder.str(), "--section", "1", "bio_1.txt", "-o", keep}, 2, "либо раздел"},
        {{"print", folder.str(), "--paper", "a5", "-o", keep}, 2, "a4 или letter"},
        {{"print", folder.str(), "--variants", "0", "-o", keep}, 2, "«--variants» — число от 1 до 50"},
        {{"print", folder.str()}, 2, "-o ФАЙЛ.pdf"},
        {{"print", folder.str(), "--section", "4", "-o", keep}, 1, "В разделе 4 нет файлов"},
        {{"print", folder.str(), "bio_9.txt", "-o", keep}, 1, "не файл с вопросами этой папки"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        const auto r = runCli(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_NE(runCli({"--help"}).out.find("lumrada-files print [ПАПКА] [--section N | ФАЙЛЫ…]"),
              std::string::npos);
    // These arguments are in order, so the wrong password alone stands in the way; it is asked for
    // once and not again.
    const auto r = runCli({"print", folder.str(), "-o", keep}, wrong);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(wrong.asked, 1);
    EXPECT_EQ(cli_test::readBytes(out / "keep.pdf"), "старое");
}

// A picture that cannot be shown does not stop the printing: the PDF is written, but the exit code
// is 1 so that scripts notice.
TEST(PaperTest, AMissingOrBrokenPictureIsToldAndTheQuestionPrintedWithoutIt) {
    NEEDS_PDF_TOOLS();
    TempFolder folder, out;
    // 0_ris.jpg is never made and 1_ris.jpg is not an image, so the missing and the unreadable
    // case are both met.
    cli_test::writeBytes(folder / "1_ris.jpg", "не рисунок");
    cli_test::writeQuestionFile(folder / "bio_1.txt",
                                {numbered(1, 2, {1, 0}, "0_ris.jpg"), numbered(2, 2, {1, 0}, "1_ris.jpg")});
    const fs::path pdf = out / "p.pdf";
    const auto r = runCli({"print", folder.str(), "--variants", "2", "-o", data::utf8FromPath(pdf)});
    EXPECT_EQ(r.code, 1);
    // Told once each, though both variants show them.
    EXPECT_EQ(cli_test::countOf(r.err, "рисунок «0_ris.jpg» не найден или не читается"), 1) << r.err;
    EXPECT_EQ(cli_test::countOf(r.err, "рисунок «1_ris.jpg» не найден или не читается"), 1) << r.err;
    const Printed printed = readPrinted(pdfText(pdf).all);
    // Fatal, as the next line reads the first variant, which has to hold both questions even
    // without their pictures.
    ASSERT_EQ(printed.variants.size(), 2u);
    EXPECT_EQ(printed.variants[0].size(), 2u);
}

// The program itself, with the password on its standard input and no display.
TEST(PaperTest, TheCommandPrintsWithoutADisplay) {
    NEEDS_PDF_TOOLS();
    TempFolder config, folder, out;
    makeTwelve(folder);
    // The password is stored under the folder that XDG_CONFIG_HOME names for the child process, so
    // the test leaves the user's own settings alone.
    ASSERT_TRUE(PasswordStore(QString::fromStdString(data::utf8FromPath(config / "lumrada/lumrada.conf")))
                    .set(QStringLiteral("сова-42"))
                    .has_value());
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(data::utf8FromPath(config.path())));
    // With both displays and any chosen Qt platform taken out of the environment, the program has
    // to manage without a screen by itself.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The environment applies to a process started afterwards, so it has to be set before start().
    tool.setProcessEnvironment(env);
    const fs::path pdf = out / "t.pdf";
    tool.start(QStringLiteral(LUMRADA_FILES_EXE),
               {QStringLiteral("print"), QString::fromStdString(folder.str()), QStringLiteral("--variants"),
                QStringLiteral("3"), QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("-o"),
                QString::fromStdString(data::utf8FromPath(pdf))});
    ASSERT_TRUE(tool.waitForStarted(-1));
    tool.write("сова-42\n");
    // Closing the channel sends what is still buffered and then the end of input, so the program
    // cannot wait for more after the password.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(-1));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // The same folder, variants and seed in this process: the texts have to agree, so the draw
    // does not depend on the process or on the display.
    const auto in = runCli(
        {"print", folder.str(), "--variants", "3", "--seed", "7", "-o", data::utf8FromPath(out / "in.pdf")});
    EXPECT_EQ(pdfText(pdf).all, pdfText(out / "in.pdf").all);
}

} // namespace
