// Reading GIFT and Aiken, and GIFT written back.
#include "cli_test_util.h"
#include "import/aiken.h"
#include "import/gift.h"

#include <gtest/gtest.h>

namespace files_cli {
namespace {

using cli_test::fixtureText;

// What a test expects for one question: the source line it starts on, counted from 1, an empty
// title where the source gives none, and each answer paired with its weight in percent, which is
// negative where a wrong choice costs points.
struct Expected {
    int line;
    std::string title;
    std::string text;
    std::vector<std::pair<std::string, double>> answers;
};

// Order counts for questions and answers alike, since both are compared by index. An ASSERT here
// returns from this helper only, so the calling test runs on after a fatal mismatch.
void expectQuestions(const SourceParse& parsed, const std::vector<Expected>& expected) {
    ASSERT_EQ(parsed.questions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const SourceQuestion& q = parsed.questions[i];
        EXPECT_EQ(q.line, expected[i].line);
        EXPECT_EQ(q.title, expected[i].title);
        EXPECT_EQ(q.text, expected[i].text);
        // The inner loop indexes the expected answers by the parsed count, so the two counts have
        // to agree first.
        ASSERT_EQ(q.answers.size(), expected[i].answers.size());
        for (std::size_t j = 0; j < q.answers.size(); ++j) {
            EXPECT_EQ(q.answers[j].text, expected[i].answers[j].first);
            // The tolerance is a few units in the last place, so 33.33333 matches the decimal as
            // written but not 100.0 / 3.
            EXPECT_DOUBLE_EQ(q.answers[j].weight, expected[i].answers[j].second);
        }
    }
}

// Keeps the reader's order and any repeats, so comparing the result with a list checks which lines
// were reported, how often and in what sequence.
std::vector<int> problemLines(const SourceParse& parsed) {
    std::vector<int> lines;
    for (const SourceProblem& p : parsed.problems)
        lines.push_back(p.line);
    return lines;
}

TEST(Gift, ReadsEveryConstructOfTheFixture) {
    const SourceParse parsed = parseGift(fixtureText("all_constructs.gift"));
    // The streamed part is evaluated only when the check fails, that is when there is at least one
    // problem, so front() is never called on an empty list.
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front().reason;
    // Weights come back as percentages: 100 for a plain right answer, 0 for a wrong one. In "Веса"
    // the positive ones add up to 100 (50 + 33.33333 + 16.66667) and -25 is kept as a penalty.
    expectQuestions(
        parsed,
        {
            {4,
             "Клетка",
             "Что такое клетка?",
             {{"Единица строения живого", 100}, {"Орган растения", 0}, {"Вид ткани", 0}}},
            {11,
             "Веса",
             "Какие из них — млекопитающие?",
             {{"Кит", 50}, {"Дельфин", 33.33333}, {"Летучая мышь", 16.66667}, {"Акула", -25}}},
            {19,
             "",
             "Экранированные знаки: 2 = 2, a~b, {скобки}, #, двоеточие: и \\ обратная черта",
             {{"Ответ с ~ и = внутри", 100}, {"Строка с переносом", 0}}},
            {24, "", "Вопрос, записанный на нескольких строках", {{"да", 100}, {"нет", 0}}},
            {28, "", "Столица России — _____ с 1918 года.", {{"Москва", 100}, {"Казань", 0}, {"Самара", 0}}},
            {30, "Полный вес", "Вес без знака равенства", {{"только он", 100}, {"не он", 0}}},
        });
}

TEST(Gift, ReportsEveryUnusableQuestionWithItsLine) {
    const SourceParse parsed = parseGift(fixtureText("broken.gift"));
    // Other types and broken syntax are the reader's; more than 8 answers, no right answer, a
    // leading full stop and a character outside the code page are found later, by the conversion.
    EXPECT_EQ(problemLines(parsed), (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 32}));
    std::vector<int> parsedLines;
    for (const SourceQuestion& q : parsed.questions)
        parsedLines.push_back(q.line);
    EXPECT_EQ(parsedLines, (std::vector<int>{24, 26, 28, 30}));
    EXPECT_NE(parsed.problems[0].reason.find("эссе"), std::string::npos);
    EXPECT_NE(parsed.problems[1].reason.find("числовой"), std::string::npos);
    EXPECT_NE(parsed.problems[3].reason.find("соответствие"), std::string::npos);
    EXPECT_NE(parsed.problems[11].reason.find("из одного ответа"), std::string::npos);
}

TEST(Gift, InputThatIsNotUtf8IsRefusedWithItsLine) {
    const SourceParse parsed = parseGift("Вопрос {=да ~нет}\n\nВопрос \xC4\xE0 {=да ~нет}\n");
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, 3);
    EXPECT_TRUE(parsed.questions.empty());
}

// Without a format marker GIFT text is in the platform's own format, which holds HTML: it is
// cleaned as "[moodle]" text is, and its picture reported.
TEST(Gift, TextWithoutAMarkerIsCleanedAsThePlatformsFormat) {
    // The literal's "\\=" reaches the reader as "\=", GIFT's escape for an equals sign that
    // belongs to the text.
    const SourceParse parsed = parseGift("::Клетка::<p>Что такое <b>клетка</b>?</p>\n"
                                         "<img src\\=\"@@PLUGINFILE@@/cell.png\"> {\n"
                                         "=<p>единица живого</p>\n"
                                         "~орган &amp; ткань\n}\n");
    ASSERT_EQ(parsed.questions.size(), 1u);
    const SourceQuestion& q = parsed.questions[0];
    EXPECT_EQ(q.text, "Что такое клетка?");
    EXPECT_EQ(q.answers[0].text, "единица живого");
    EXPECT_EQ(q.answers[1].text, "орган & ткань");
    EXPECT_EQ(q.convertedFrom, "HTML");
    ASSERT_EQ(q.notes.size(), 1u);
    EXPECT_EQ(q.notes[0].line, 2);
    EXPECT_EQ(q.notes[0].reason, "рисунок «cell.png» в тексте не перенесён");
}

TEST(Gift, ACategoryLineRightAboveAQuestionIsNoPartOfIt) {
    const SourceParse parsed = parseGift("$CATEGORY: $course$/top/А\nВопрос {=да ~нет}\n");
    EXPECT_TRUE(parsed.problems.empty());
    expectQuestions(parsed, {{2, "", "Вопрос", {{"да", 100}, {"нет", 0}}}});
}

TEST(Gift, WrittenQuestionsReadBackUnchanged) {
    // Texts that hold every character GIFT treats specially.
    ExportCategory category{"Тест/Раздел 1", {}};
    ExportQuestion single{"bio_1.txt, вопрос 1", "a::b {c} ~d =e #f \\g // h", true, 3, {}, "", ""};
    // The right answer stands second, so the order has to survive too. "%50%" looks like a GIFT
    // weight and must come back as text with weight 0.
    single.answers = {{"~сорок два=", 0}, {"{верно}: #1", 100}, {"%50% не вес", 0}};
    ExportQuestion several{"bio_1.txt, вопрос 2", "Выберите два", false, 9, {}, "", ""};
    // Two right answers share the 100 percent unevenly, so swapped or levelled weights would show.
    several.answers = {{"первый", 60}, {"второй", 40}, {"ошибка", 0}};
    ExportQuestion marked{"bio_1.txt, вопрос 3", "[html]<b>жирный</b> & [plain]", true, 1, {}, "", ""};
    marked.answers = {{"[markdown]**да**", 100}, {"a < b", 0}, {"[plain]", 0}};
    // The list copies the questions, so their answers have to be filled in before this line.
    category.questions = {single, several, marked};

    const std::string gift = writeGift({category});
    // Markup and marker-like beginnings are shown as typed: "[plain]" in front of them.
    for (const char* line :
         {"::bio_1.txt, вопрос 3::[plain][html]<b>жирный</b> & [plain] {\n", "\t=[plain][markdown]**да**\n",
          "\t~[plain]a < b\n", "\t~[plain][plain]\n", "::bio_1.txt, вопрос 2::Выберите два {\n"})
        EXPECT_NE(gift.find(line), std::string::npos) << line << gift;
    // Reading takes off just one marker: "[plain][plain]" becomes the answer "[plain]" again.
    const SourceParse parsed = parseGift(gift);
    EXPECT_TRUE(parsed.problems.empty());
    ASSERT_EQ(parsed.questions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const ExportQuestion& e = category.questions[i];
        const SourceQuestion& q = parsed.questions[i];
        EXPECT_EQ(q.title, e.name);
        EXPECT_EQ(q.text, e.text);
        ASSERT_EQ(q.answers.size(), e.answers.size());
        for (std::size_t j = 0; j < e.answers.size(); ++j) {
            EXPECT_EQ(q.answers[j].text, e.answers[j].text);
            EXPECT_DOUBLE_EQ(q.answers[j].weight, e.answers[j].fraction);
        }
    }
}

TEST(Aiken, ReadsQuestionsOptionsAndTheAnswerLine) {
    // Aiken has no weights of its own: the option named by the answer line gets 100 and the others
    // 0.
    const SourceParse parsed = parseAiken(fixtureText("good_aiken.txt"));
    EXPECT_TRUE(parsed.problems.empty());
    expectQuestions(
        parsed, {
                    {1, "", "Что такое ДНК?", {{"Белок", 0}, {"Нуклеиновая кислота", 100}, {"Углевод", 0}}},
                    {7, "", "Вопрос, записанный на двух строках", {{"да", 100}, {"нет", 0}}},
                });
    // The format is guessed from the text alone, so a GIFT file must not pass for Aiken.
    EXPECT_TRUE(looksLikeAiken(fixtureText("good_aiken.txt")));
    EXPECT_FALSE(looksLikeAiken(fixtureText("all_constructs.gift")));
}

TEST(Aiken, ReportsBrokenQuestionsWithTheirLinesAndReadsOn) {
    const SourceParse parsed = parseAiken(fixtureText("broken_aiken.txt"));
    // No options (1), a letter that names no option (7), no answer line before the next question
    // (9), a letter that names no option (15), options without a question (17), the end of the
    // file before the answer line (22).
    EXPECT_EQ(problemLines(parsed), (std::vector<int>{1, 7, 9, 15, 17, 22}));
    // A broken question is reported and never returned half read.
    EXPECT_TRUE(parsed.questions.empty());

    const SourceParse recovered = parseAiken("Без ответа\nA. да\nB. нет\nСледующий\nA. x\nB. y\nANSWER: B\n");
    EXPECT_EQ(problemLines(recovered), (std::vector<int>{1}));
    expectQuestions(recovered, {{4, "", "Следующий", {{"x", 0}, {"y", 100}}}});
}

} // namespace
} // namespace files_cli
