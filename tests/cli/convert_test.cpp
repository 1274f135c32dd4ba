// Weights to points on the way in, points to fractions on the way out, and the writer's rules.
#include "cli_test_util.h"
#include "data/cp1251.h"
#include "data/question_file.h"
#include "import/convert.h"
#include "import/text_util.h"

#include <cmath>
#include <gtest/gtest.h>

namespace files_cli {
namespace {

using cli_test::cp;
using cli_test::question;

// A point is a tenth of the weight, with halves rounded up and the result held between 0 and 10:
// 25 gives 2.5 and so 3, 14.9 gives 1.49 and so 1. Rounding halves to even would fail on 25 and 5,
// while -50 and 150 pin the two ends.
TEST(Convert, WeightsBecomeRoundedPoints) {
    const std::vector<std::pair<double, int>> cases = {
        {100, 10}, {50, 5}, {33.33333, 3}, {25, 3},   {15, 2},       {14.9, 1},
        {4, 0},    {0, 0},  {-50, 0},      {150, 10}, {66.66667, 7}, {5, 1},
    };
    for (const auto& [weight, points] : cases)
        EXPECT_EQ(pointsForWeight(weight), points) << weight;
}

TEST(Convert, PercentagesGoToTheNearestAcceptedFraction) {
    // The low end is not plain nearness: 2 lies closer to 0 than to 5 yet goes to 5, so a small
    // positive share does not vanish. A negative share becomes 0.
    const std::vector<std::pair<double, double>> cases = {
        {100, 100}, {55.55556, 60}, {44.44444, 40}, {100.0 / 3, 33.33333}, {12, 12.5}, {95, 100},
        {2, 5},     {0, 0},         {-10, 0},       {14.28571, 14.28571},
    };
    // EXPECT_DOUBLE_EQ allows a difference in the last few bits only, so a third has to come back
    // as the listed value 33.33333; the raw quotient 100.0 / 3 would fail.
    for (const auto& [percent, fraction] : cases)
        EXPECT_DOUBLE_EQ(nearestFraction(percent), fraction) << percent;
}

// Why the conversion refused the question, in words; empty when it did not.
std::string refusalOf(const data::Result<ImportConversion, ConversionRefusal>& c) {
    // error() is read only when there is no value. Import and export results are unrelated types,
    // hence the second overload with the same body.
    return c.has_value() ? std::string() : wording::conversionRefusalText(c.error());
}
std::string refusalOf(const data::Result<ExportConversion, ConversionRefusal>& c) {
    return c.has_value() ? std::string() : wording::conversionRefusalText(c.error());
}

// Each case goes through both the conversion and data::validateQuestions, and only their agreement
// is checked, not which way the verdict falls. If one of the two rules changes without the other,
// the index of the differing case is printed.
TEST(Convert, WriterRefusalAgreesWithTheToolsWriter) {
    data::TZapis comma = question("Вопрос", {{"да", 1}, {"нет", 0}});
    comma.answers[2] = ",нет";
    data::TZapis stop = question("Вопрос", {{".да", 1}});
    const std::vector<data::TZapis> cases = {
        question("Вопрос", {{"да", 1}, {"нет", 0}}),
        question("", {{"да", 1}}),
        question("Вопрос", {{"да", 1}, {"", 0}}),
        comma,
        stop,
        question("Вопрос", {{"да", 0}, {"нет", 0}}),
        question("Вопрос", {}),
        question("Вопрос", {{" ,с пробелом", 1}}),
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The validator takes a list, so each question is put in a list of its own and no other
        // case can influence the verdict.
        const std::vector<data::TZapis> one = {cases[i]};
        SourceQuestion source{1, "", data::cp1251ToUtf8(cases[i].questionText), {}};
        // Stored answers and points count from 1, the source's answers from 0. Ten times the
        // points is the weight that converts back to the same points: 1 point becomes weight 10,
        // which gives 1 again.
        for (int j = 1; j <= cases[i].answerCount; ++j)
            source.answers.push_back({data::cp1251ToUtf8(cases[i].answers[std::size_t(j)]),
                                      10.0 * cases[i].points[std::size_t(j)]});
        // A question without answers is left out of the comparison; the import refuses it for its
        // own reason, "нет ни одного ответа", which ImportDropsWhatTheToolCannotHold checks.
        if (cases[i].answerCount > 0) {
            EXPECT_EQ(convertForImport(source).has_value(), data::validateQuestions(one).has_value()) << i;
        }
    }
    // Weight 10 still gives one point, so both questions have a right answer and differ only in
    // the comma that opens the second answer.
    EXPECT_TRUE(convertForImport({1, "", "Вопрос", {{"да", 10}, {"нет", 0}}}).has_value());
    const auto refused = convertForImport({1, "", "Вопрос", {{"да", 10}, {",нет", 0}}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().trouble, ConversionTrouble::WriterRefuses);
    // The message counts answers from 1, so the second entry of the list is "№ 2".
    EXPECT_NE(refusalOf(refused).find("ответ № 2"), std::string::npos) << refusalOf(refused);
}

TEST(Convert, ImportKeepsWhatFitsAndSaysWhatWasRounded) {
    // The weights give 5, 3, 2 and 0 points: 33.33333 is 3.33 tenths and goes down, 16.66667 is
    // 1.67 tenths and goes up, and -25 is held at 0.
    const SourceQuestion weights{7, "", "Какие?", {{"a", 50}, {"b", 33.33333}, {"c", 16.66667}, {"d", -25}}};
    const auto cRead = convertForImport(weights);
    ASSERT_TRUE(cRead.has_value()) << refusalOf(cRead);
    const ImportConversion& c = cRead.value();
    EXPECT_EQ(c.question.answerCount, 4);
    EXPECT_EQ(c.question.points[1], 5);
    EXPECT_EQ(c.question.points[2], 3);
    EXPECT_EQ(c.question.points[3], 2);
    EXPECT_EQ(c.question.points[4], 0);
    // Three answers have points above zero, which makes this a question with several right
    // answers.
    EXPECT_EQ(c.question.severalRight, 1);
    EXPECT_EQ(c.question.hasPicture, 0);
    EXPECT_EQ(c.notes.size(), 2u); // b and c; the negative d is no rounding
    // A negative weight is reported through this flag, apart from the rounding notes.
    EXPECT_TRUE(c.negativeWeight);

    // Weights of 100 and 0 are whole tenths, so nothing is rounded and no note may appear.
    const auto oneRead = convertForImport({1, "", "Один?", {{"да", 100}, {"нет", 0}}});
    ASSERT_TRUE(oneRead.has_value()) << refusalOf(oneRead);
    const ImportConversion& one = oneRead.value();
    EXPECT_EQ(one.question.severalRight, 0);
    EXPECT_EQ(one.question.questionText, cp("Один?"));
    EXPECT_TRUE(one.notes.empty());
}

TEST(Convert, ImportDropsWhatTheToolCannotHold) {
    SourceQuestion nine{1, "", "Девять", {}};
    // The first of the nine answers is fully right, so the number of answers is the only ground
    // for refusal.
    for (int i = 0; i < 9; ++i)
        nine.answers.push_back({std::to_string(i), i == 0 ? 100.0 : 0.0});
    // "Почти" and "Все неверны" both end with no points but need different reasons: weight 4 was
    // positive and became 0 by rounding, while 0 and -50 never named a right answer.
    const std::vector<std::pair<SourceQuestion, std::string>> cases = {
        {nine, "не больше 8"},
        {{1, "", "Нет ответов", {}}, "нет ни одного ответа"},
        {{1, "", "Почти", {{"a", 4}, {"b", 0}}}, "после округления"},
        {{1, "", "Все неверны", {{"a", 0}, {"b", -50}}}, "правильный ответ"},
        {{1, "", "Точка", {{".NET", 100}, {"Java", 0}}}, "знака препинания"},
        {{1, "", "", {{"a", 100}}}, "нет текста"},
    };
    for (const auto& [source, reason] : cases) {
        const auto c = convertForImport(source);
        EXPECT_FALSE(c.has_value()) << source.text;
        EXPECT_NE(refusalOf(c).find(reason), std::string::npos) << refusalOf(c);
    }
}

// Characters outside the code page no longer cost the question: those with a plain form are
// written in it, the others left out, and the notes say which, per text.
TEST(Convert, ImportWritesPlainFormsAndSaysWhatItLeftOut) {
    // The euro sign exists in the code page and stays as it is. The snowman has no plain form and
    // is dropped.
    const auto cRead = convertForImport({1, "", "Решите x² − 4 ≤ 0 ☃", {{"H₂O", 100}, {"€ и ☃", 0}}});
    ASSERT_TRUE(cRead.has_value()) << refusalOf(cRead);
    const ImportConversion& c = cRead.value();
    // Only the character itself goes: the space before the snowman stays at the end of the text.
    EXPECT_EQ(data::cp1251ToUtf8(c.question.questionText), "Решите x^2 - 4 <= 0 ");
    EXPECT_EQ(data::cp1251ToUtf8(c.question.answers[1]), "H2O");
    EXPECT_EQ(data::cp1251ToUtf8(c.question.answers[2]), "€ и ");
    // There is one entry for each text that changed, in the order question, first answer, second
    // answer.
    ASSERT_EQ(c.plainForms.size(), 3u);
    EXPECT_NE(c.plainForms[0].find("текст вопроса"), std::string::npos);
    EXPECT_NE(c.plainForms[0].find("«☃»"), std::string::npos) << c.plainForms[0];
    EXPECT_NE(c.plainForms[1].find("ответ № 1"), std::string::npos);
    EXPECT_NE(c.plainForms[2].find("пропущены: «☃»"), std::string::npos) << c.plainForms[2];
}

// XML 1.0 cannot carry control characters other than tab, line feed and carriage return; the
// stored texts are single lines, so every one of them goes, the tab stays.
TEST(Convert, TextsLeaveWithoutTheCharactersXmlCannotCarry) {
    using namespace std::string_literals;
    // The literal after \x01 is split because "b" is a hexadecimal digit and would join the
    // escape. The s suffix keeps the zero byte, where a plain literal would end. \x7F stays, as
    // XML 1.0 allows it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"Клетка", "Клетка"},
        {"a\x01"
         "b",
         "ab"},
        {"\x1F\tx\x02", "\tx"},
        {"\x01\x02\x03", ""},
        {"a\r\nb\0c"s, "abc"},
        {"\x7F\x20", "\x7F\x20"},
    };
    for (const auto& [text, safe] : cases)
        EXPECT_EQ(xmlSafe(text), safe) << text;
    data::TZapis q = question("Вопрос", {{"да", 10}, {"нет", 0}});
    q.questionText = cp("Во\x01прос");
    const auto cRead = convertForExport(q, "bio_1.txt, вопрос 1");
    ASSERT_TRUE(cRead.has_value()) << refusalOf(cRead);
    const ExportConversion& c = cRead.value();
    EXPECT_EQ(c.question.text, "Вопрос");
}

TEST(Convert, ExportGivesFractionsOfTheQuestionsTotal) {
    // The fraction is the answer's part of the question's total: 3 of 3 points is 100 %, and the
    // total itself becomes the grade. Exported answers count from 0.
    const auto singleRead = convertForExport(question("Один", {{"a", 0}, {"b", 3}, {"c", 0}}), "q");
    ASSERT_TRUE(singleRead.has_value()) << refusalOf(singleRead);
    const ExportConversion& single = singleRead.value();
    EXPECT_TRUE(single.question.single);
    EXPECT_EQ(single.question.grade, 3);
    EXPECT_DOUBLE_EQ(single.question.answers[1].fraction, 100);
    EXPECT_DOUBLE_EQ(single.question.answers[0].fraction, 0);
    EXPECT_TRUE(single.notes.empty());

    const auto exactRead = convertForExport(question("Два", {{"a", 7}, {"b", 3}, {"c", 0}}), "q");
    ASSERT_TRUE(exactRead.has_value()) << refusalOf(exactRead);
    const ExportConversion& exact = exactRead.value();
    EXPECT_FALSE(exact.question.single);
    EXPECT_DOUBLE_EQ(exact.question.answers[0].fraction, 70);
    EXPECT_DOUBLE_EQ(exact.question.answers[1].fraction, 30);
    EXPECT_TRUE(exact.notes.empty());

    const auto thirdsRead = convertForExport(question("Три", {{"a", 1}, {"b", 1}, {"c", 1}}), "q");
    ASSERT_TRUE(thirdsRead.has_value()) << refusalOf(thirdsRead);
    const ExportConversion& thirds = thirdsRead.value();
    // Cutting a third to five decimals does not count as rounding, so no note is expected here.
    EXPECT_DOUBLE_EQ(thirds.question.answers[2].fraction, 33.33333);
    EXPECT_TRUE(thirds.notes.empty());

    // Out of 9 points, 5 is 55.55556 % and goes to 60, and 4 is 44.44444 % and goes to 40. The two
    // moves cancel out, so the sum is still 100, but each gets its note.
    const auto roundedRead = convertForExport(question("Округл", {{"a", 5}, {"b", 4}}), "q");
    ASSERT_TRUE(roundedRead.has_value()) << refusalOf(roundedRead);
    const ExportConversion& rounded = roundedRead.value();
    EXPECT_DOUBLE_EQ(rounded.question.answers[0].fraction, 60);
    EXPECT_DOUBLE_EQ(rounded.question.answers[1].fraction, 40);
    ASSERT_EQ(rounded.notes.size(), 2u);
    EXPECT_EQ(rounded.notes[0], "ответ № 1: 5 баллов из 9 = 55,55556 % → 60 %");

    // The refusals of the export, each in its own words.
    const auto none = convertForExport(question("Ноль", {{"a", 0}, {"b", 0}}), "q");
    EXPECT_EQ(refusalOf(none), "не указан правильный ответ: ни один ответ не получает баллов");
    const auto alone = convertForExport(question("Один", {{"a", 10}}), "q");
    EXPECT_NE(refusalOf(alone).find("вопрос с одним ответом"), std::string::npos) << refusalOf(alone);
}

// The nearest fractions may not add up to 100 %, so that a fully right answer would not score
// fully: then the shares are the nearest accepted ones that add up, in the order of the points.
TEST(Convert, ExportSharesAddUpToTheWholeGrade) {
    struct Case {
        std::vector<std::pair<std::string, int>> answers;
        std::vector<double> fractions; // empty: no accepted shares add up
    };
    // In the second case 6 of 7 is 85.7 % and 1 of 7 is 14.3 %, so the pair 83.33333 and 16.66667
    // replaces the nearest fractions. The last case splits 52 points over eight answers, from 19.2
    // % down to 5.8 %.
    const Case cases[] = {
        {{{"a", 4}, {"b", 4}, {"c", 1}}, {40, 40, 20}},            // nearest: 40 + 40 + 11,1 = 91,1 %
        {{{"a", 6}, {"b", 1}, {"c", 0}}, {83.33333, 16.66667, 0}}, // nearest: 83,3 + 14,3
        {{{"a", 1}, {"b", 1}, {"c", 1}}, {33.33333, 33.33333, 33.33333}},
        {{{"a", 10}, {"b", 9}, {"c", 8}, {"d", 7}, {"e", 6}, {"f", 5}, {"g", 4}, {"h", 3}}, {}},
    };
    for (const Case& c : cases) {
        const auto eRead = convertForExport(question("Доли", c.answers), "q");
        // Shares that cannot add up are no refusal: the question is still exported, with sharesOff
        // set and a closing note.
        ASSERT_TRUE(eRead.has_value()) << refusalOf(eRead);
        const ExportConversion& e = eRead.value();
        double sum = 0;
        for (std::size_t j = 0; j < c.answers.size(); ++j) {
            sum += e.question.answers[j].fraction;
            if (!c.fractions.empty()) {
                EXPECT_DOUBLE_EQ(e.question.answers[j].fraction, c.fractions[j]) << j;
            }
        }
        EXPECT_EQ(e.sharesOff, c.fractions.empty());
        // The tolerance is needed because three times 33.33333 is 99.99999. Comparing the two
        // truth values also demands that the sum misses 100 when no fitting shares exist.
        EXPECT_EQ(std::fabs(sum - 100) < 0.001, !c.fractions.empty()) << sum;
        if (c.fractions.empty()) {
            EXPECT_NE(e.notes.back().find("не 100 %"), std::string::npos);
        }
    }
}

} // namespace
} // namespace files_cli
