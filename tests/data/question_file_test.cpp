/*
 * Checks the question file format in both directions: records built in memory are turned into
 * plain lines by questionFileLines or scrambled bytes by questionFileBytes, and parseQuestionFile
 * turns bytes back into records or an error that carries a line number. Damage is made either from
 * plain lines passed through scrambledFile, from fixtures, or by spoiling lines that are already
 * scrambled. validateQuestions is tested apart from the parser, on records alone, since it judges
 * what an author typed and not how a file is laid out. Errors are mostly compared as the finished
 * Russian text from the wording functions, so a change of wording breaks these tests too.
 */
#include "data/question_file.h"
#include "data/text_lines.h"
#include "test_util.h"
#include "wording/data_messages.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace data {
namespace {

using test::cp;

// Builds a record the way the parser is expected to return it, so that whole records can be
// compared with ==. The flags are derived from the answers and the picture name instead of being
// passed in. The tests give it at most 8 answers, the most the format takes.
TZapis question(std::string text, std::vector<std::pair<std::string, int>> answers,
                std::string picture = "") {
    TZapis r;
    r.questionText = std::move(text);
    r.answerCount = static_cast<std::uint8_t>(answers.size());
    int scoring = 0;
    for (std::size_t j = 0; j < answers.size(); ++j) {
        // Answers and points are numbered from 1, so index 0 of the list goes to slot 1 and slot 0
        // keeps its initial value.
        r.answers[j + 1] = answers[j].first;
        r.points[j + 1] = static_cast<std::uint8_t>(answers[j].second);
        scoring += answers[j].second != 0;
    }
    // The flag is 0 for exactly one scoring answer. Points {0, 10, 0} count as one and give 0; {3,
    // 2} count as two and give 1. A question with no scoring answer also gets 1.
    r.severalRight = scoring == 1 ? 0 : 1;
    // Must come before the move on the next line, after which the content of picture can't be
    // relied on.
    r.hasPicture = picture.empty() ? 0 : 1;
    r.pictureName = std::move(picture);
    return r;
}

TEST(QuestionFile, LinesOfTheFormat) {
    const std::vector<TZapis> qs = {question("Q", {{"a", 0}, {"b", 1}, {"c", 0}}),
                                    question("R", {{"x", 3}, {"y", 2}}, "7_ris.jpg"),
                                    question("S", {{"only", 1}})};
    // A record is "^", the question, a mark line, then two lines for each answer. The mark line
    // starts with a blank when severalRight is 0 and "#" when it is 1; then comes "*" for no
    // picture, or "\" and the picture's name. Points start with "," while more answers follow and
    // with "." at the last one, which ends the record.
    const std::vector<std::string> expected = {"^", "Q",  " *", "a", ",0",           "b",    ",1",
                                               "c", ".0", "^",  "R", "#\\7_ris.jpg", "x",    ",3",
                                               "y", ".2", "^",  "S", " *",           "only", ".1"};
    EXPECT_EQ(questionFileLines(qs), expected);
    EXPECT_EQ(test::decodedLines(questionFileBytes(qs)), expected);
    const std::string bytes = questionFileBytes(qs);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // No questions give an empty file, without even a line end.
    EXPECT_EQ(questionFileBytes({}), "");
}

TEST(QuestionFile, WrittenAndReadBackFieldForField) {
    // Texts that could be mistaken for the format's own marks must come back unchanged: "#", "\"
    // and commas inside a text, an answer with a leading blank, and one of blanks alone. The third
    // question has the full 8 answers, and the last a picture name of exactly 30 characters.
    std::vector<TZapis> qs = {
        question(cp("Сколько будет 2+2?"), {{"3", 0}, {"4", 10}, {cp("пять"), 0}}),
        question(cp("Отметьте, # и \\ тоже"), {{" , с пробела", 1}, {"   ", 1}}, "0_ris.jpg"),
        question("cript|||cript",
                 {{"1", 1}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0}, {"7", 0}, {"8", 0}}),
        question("x", {{"y", 1}}, std::string(30, 'p')),
    };
    // The parser works on the bytes given; the name is used for error messages, and no such file
    // has to exist.
    const auto result = parseQuestionFile(questionFileBytes(qs), "bio_1.txt");
    ASSERT_TRUE(result.has_value()) << wording::readErrorText(result.error());
    EXPECT_EQ(result.value(), qs);
}

TEST(QuestionFile, PictureNameIsCutTo30) {
    auto q = question("x", {{"y", 1}}, std::string(31, 'p') + ".jpg");
    const auto result = parseQuestionFile(questionFileBytes(std::vector{q}), "bio_1.txt");
    ASSERT_EQ(result.value().size(), 1u);
    EXPECT_EQ(result.value()[0].pictureName, std::string(30, 'p'));
    // At the limit: 30 characters are kept whole, the 31st goes.
    for (const std::size_t length : {30u, 31u}) {
        // The extension counts towards the limit. For length 31 the name is 27 letters and ".jpg",
        // and cutting it to 30 leaves ".jp" at the end.
        const std::string name = std::string(length - 4, 'p') + ".jpg";
        const auto read =
            parseQuestionFile(questionFileBytes(std::vector{question("x", {{"y", 1}}, name)}), "bio_1.txt");
        ASSERT_EQ(read.value().size(), 1u);
        EXPECT_EQ(read.value()[0].pictureName, name.substr(0, 30)) << length;
    }
}

TEST(QuestionFile, LineBreaksInTextsAreStoredAsBlanks) {
    // "\r\n" must become one blank, not two, while a lone "\n" or "\r" becomes one blank as well.
    // A break left in a text would split it over two lines and shift every line after it.
    auto q = question("one\r\ntwo\nthree\rfour", {{"a\r\nb", 1}});
    const auto lines = questionFileLines(std::vector{q});
    EXPECT_EQ(lines[1], "one two three four");
    EXPECT_EQ(lines[3], "a b");
    // The file's bytes hold the same lines; a picture name with a break is stored on one line too.
    EXPECT_EQ(test::decodedLines(questionFileBytes(std::vector{q})), lines);
    // The record was built without a picture, so the flag has to be set by hand along with the
    // name for the mark line to carry it.
    q.hasPicture = 1;
    q.pictureName = "a\nb.jpg";
    EXPECT_EQ(test::decodedLines(questionFileBytes(std::vector{q}))[2], " \\a b.jpg");
}

TEST(QuestionFile, RefusalsInTheirOrder) {
    const TZapis good = question("Q", {{"a", 1}});
    // Most cases hold more than one mistake, to pin down which is reported. In the first, the
    // missing question text wins over the empty answer and the lack of points. In the second, the
    // empty answer 2 is named before the comma that starts answer 3. In the fifth, question 3 is
    // named although question 4 has no text, so questions are taken in order.
    const struct {
        std::vector<TZapis> qs;
        const char* message;
    } cases[] = {
        {{good, question("", {{"", 0}})}, "Вопрос № 2 не содержит самого вопроса. Вы не забыли его набрать?"},
        {{question("Q", {{"a", 1}, {"", 1}, {",b", 0}})}, "В вопросе № 1 не заполнен ответ № 2"},
        {{question("Q", {{"a", 0}, {",b", 1}})},
         "В вопросе № 1  ответ № 2  начинается со знака препинания. Уберите его!"},
        {{question("Q", {{".b", 1}})},
         "В вопросе № 1  ответ № 1  начинается со знака препинания. Уберите его!"},
        {{good, good, question("Q", {{"a", 0}, {"b", 0}}), question("", {})},
         "В вопросе № 3 не указан правильный ответ!"},
        {{question("Q", {})}, "В вопросе № 1 не указан правильный ответ!"},
    };
    for (const auto& c : cases) {
        const auto checked = validateQuestions(c.qs);
        ASSERT_FALSE(checked.has_value()) << c.message;
        EXPECT_EQ(wording::questionProblemText(checked.error()), c.message);
    }
    EXPECT_TRUE(validateQuestions({}).has_value());
    // Blanks are not trimmed before the checks: an answer of three blanks counts as filled in, and
    // " ,x" starts with a blank, not with punctuation.
    EXPECT_TRUE(validateQuestions(std::vector{question("Q", {{"   ", 1}, {" ,x", 0}})}).has_value());
}

TEST(QuestionFile, GoodFixturesRead) {
    // The first fixture is plain text scrambled by the test, the second is already stored
    // scrambled. Both must give the same two questions, so the checks below serve for either.
    for (const auto& bytes :
         {test::scrambledFixture("questions_good.txt"), test::rawFixture("other_writer_questions.txt")}) {
        const auto result = parseQuestionFile(bytes, "bio_1.txt");
        ASSERT_TRUE(result.has_value()) << wording::readErrorText(result.error());
        ASSERT_EQ(result.value().size(), 2u);
        const TZapis& q1 = result.value()[0];
        EXPECT_EQ(q1.questionText, cp("Столица Франции?"));
        EXPECT_EQ(q1.answerCount, 3);
        EXPECT_EQ(q1.severalRight, 0);
        EXPECT_EQ(q1.hasPicture, 0);
        EXPECT_EQ(q1.answers[2], cp("Париж"));
        EXPECT_EQ(q1.points[2], 1);
        const TZapis& q2 = result.value()[1];
        EXPECT_EQ(q2.severalRight, 1);
        EXPECT_EQ(q2.hasPicture, 1);
        EXPECT_EQ(q2.pictureName, "3_ris.jpg");
        EXPECT_EQ(q2.answerCount, 3);
        EXPECT_EQ(q2.answers[3], "4");
        EXPECT_EQ(q2.points[3], 5);
    }
}

TEST(QuestionFile, DamagedFilesNameFileLineAndWhatWasExpected) {
    const std::string points = "ожидалось число баллов от 0 до 255 после \",\" или \".\"";
    const std::string folder = "ожидалось имя рисунка без папки";
    const struct {
        const char* fixture;
        int line;
        std::string expected;
        bool raw = false; // stored as it stands, not scrambled by the test
    } cases[] = {
        {"questions_bad_points.txt", 5, points},
        {"questions_no_full_stop.txt", 8, "нет строки ответа или баллов: вопрос не закончен строкой \".\""},
        {"questions_missing_marker.txt", 8, "нет строки с отметкой рисунка"},
        {"questions_nine_answers.txt", 20, "в вопросе больше 8 ответов"},
        {"questions_picture_dotdot.txt", 3, folder},
        {"questions_picture_path.txt", 3, folder},
        {"questions_picture_drive.txt", 3, folder},
        {"questions_picture_absolute.txt", 3, folder},
        {"questions_picture_colon.txt", 3, folder},
        {"questions_empty_points.txt", 5, points},
        {"questions_points_out_of_range.txt", 5, points},
        {"questions_line_too_long.txt", 2, "строка длиннее 10000 знаков"},
        {"questions_truncated.txt", 18, "строка обрезана или испорчена: у неё нет вида зашифрованной строки",
         true},
    };
    for (const auto& c : cases) {
        // The truncated fixture has to be passed on raw: scrambling it here would give its cut
        // line a proper layout and hide the damage.
        const auto result = parseQuestionFile(
            c.raw ? test::rawFixture(c.fixture) : test::scrambledFixture(c.fixture), "cio_4.txt");
        ASSERT_FALSE(result.has_value()) << c.fixture;
        EXPECT_EQ(result.error().line, c.line) << c.fixture;
        EXPECT_EQ(wording::readErrorText(result.error()),
                  "Файл «cio_4.txt» повреждён: строка " + std::to_string(c.line) + ": " + c.expected);
    }
}

TEST(QuestionFile, AFileCutAfterARecordStartOrItsQuestion) {
    const struct {
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {{"^"}, "Файл «f» повреждён: строка 2: нет строки с текстом вопроса"},
        {{"^", "Q"}, "Файл «f» повреждён: строка 3: нет строки с отметкой рисунка"},
        {{"^", "Q", " *"},
         "Файл «f» повреждён: строка 4: нет строки ответа или баллов: вопрос не закончен строкой \".\""},
    };
    for (const auto& c : cases) {
        const auto result = parseQuestionFile(scrambledFile(c.lines), "f");
        ASSERT_FALSE(result.has_value()) << c.message;
        EXPECT_EQ(wording::readErrorText(result.error()), c.message);
    }
}

TEST(QuestionFile, AHundredQuestionsFitAndOneMoreIsDamage) {
    std::vector<TZapis> qs(100, question("Q", {{"a", 1}}));
    EXPECT_EQ(parseQuestionFile(questionFileBytes(qs), "f").value().size(), 100u);
    qs.push_back(qs.back());
    const auto result = parseQuestionFile(questionFileBytes(qs), "f");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().line, 501);
    EXPECT_EQ(wording::readErrorText(result.error()),
              "Файл «f» повреждён: строка 501: в файле больше 100 вопросов");
}

TEST(QuestionFile, PointsOfAByteAreKeptAndOthersAreDamage) {
    // 256 must be refused, not wrapped to 0 in the byte. A plus sign is accepted, but a minus
    // sign, trailing characters and a missing number are not. ".0" is read even though the
    // question then has no right answer: that is for validateQuestions to refuse, not the parser.
    const struct {
        const char* points;
        int value; // -1: damage
    } cases[] = {{".0", 0},   {".11", 11}, {".255", 255}, {".+7", 7},  {".256", -1},
                 {".-1", -1}, {".-5", -1}, {".300", -1},  {".5x", -1}, {".", -1}};
    for (const auto& c : cases) {
        const std::vector<std::string> lines = {"^", "Q", " *", "a", c.points};
        const auto result = parseQuestionFile(scrambledFile(lines), "f");
        if (c.value < 0) {
            ASSERT_FALSE(result.has_value()) << c.points;
            EXPECT_EQ(result.error().line, 5) << c.points;
            continue;
        }
        ASSERT_TRUE(result.has_value()) << c.points;
        EXPECT_EQ(result.value()[0].points[1], c.value);
        // Written back as it was read.
        EXPECT_EQ(questionFileLines(result.value())[4], "." + std::to_string(c.value));
    }
}

TEST(QuestionFile, EveryLineMustHaveTheStoredLayout) {
    const std::vector<std::string> plain = {"^", "Q", " *", "an answer thirty characters ok", ".1"};
    const std::string good = scrambledFile(plain);
    // Shows that the undamaged file is accepted, so a refusal below comes from the spoiling alone.
    ASSERT_TRUE(parseQuestionFile(good, "f").has_value());
    auto lines = splitLines(good);
    // Each kind of damage, put into line `at` (1-based).
    const struct {
        int at;
        std::function<void(std::string&)> spoil;
    } cases[] = {
        {1, [](std::string& l) { l[0] = 'C'; }},             // opening marker
        {2, [](std::string& l) { l[l.size() - 1] = 'x'; }},  // closing marker
        {3, [](std::string& l) { l.pop_back(); }},           // one character short
        {4, [](std::string& l) { l[12] = '9'; }},            // digit after the first plain pair
        {4, [](std::string& l) { l[l.size() - 18] = 'a'; }}, // the tail's digits
        {5, [](std::string& l) { l = l.substr(0, 40); }},    // shorter than any stored line
        {4, [](std::string& l) { l.insert(44, "zz"); }},     // a length no plain line gives
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the damage from adding up; otherwise an earlier bad
        // line would be the one reported.
        auto spoilt = lines;
        c.spoil(spoilt[std::size_t(c.at - 1)]);
        // The lines are already scrambled, so they are joined by hand; scrambledFile would
        // scramble them a second time and hide the damage.
        std::string bytes;
        for (const auto& l : spoilt)
            bytes += l + "\r\n";
        const auto result = parseQuestionFile(bytes, "f");
        ASSERT_FALSE(result.has_value()) << c.at;
        EXPECT_EQ(result.error().line, c.at);
    }
}

TEST(QuestionFile, TheLongestLineIsReadAndOneMoreIsDamage) {
    // The limit is on the plain text, not on the longer scrambled line. Both the question and the
    // answer are exactly at it.
    TZapis q = question(std::string(maxLineLength, 'x'), {{std::string(maxLineLength, 'y'), 1}});
    const auto fits = parseQuestionFile(questionFileBytes(std::vector{q}), "f");
    ASSERT_TRUE(fits.has_value());
    EXPECT_EQ(fits.value()[0], q);
    q.answers[1] += 'y';
    const auto result = parseQuestionFile(questionFileBytes(std::vector{q}), "f");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().line, 4);
    // A line of a megabyte is refused by its length alone.
    q.answers[1].assign(1 << 20, 'y');
    EXPECT_EQ(parseQuestionFile(questionFileBytes(std::vector{q}), "f").error().line, 4);
}

} // namespace
} // namespace data
