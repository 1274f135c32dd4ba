// The subcommands end to end in this process: import, export, the round trip, the password and
// wrong use.
#include "cli_test_util.h"
#include "data/file_names.h"
#include "data/file_system.h"
#include "data/settings_file.h"
#include "data/text_lines.h"
#include "faulty_file_system.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace files_cli {
namespace {

using cli_test::cp;
using cli_test::FakeGate;
using cli_test::fileNames;
using cli_test::question;
using cli_test::readQuestions;
using cli_test::runCli;
using cli_test::TempFolder;

TEST(Import, GiftFixtureBecomesAReadOnlyQuestionFileOfTheSection) {
    TempFolder folder;
    // No file name is given: section 2 stands for the prefix cio_ and the folder is empty, so the
    // first free name is cio_1.txt. The 6 questions fit into this one file, as a file takes up to
    // 100.
    const auto r =
        runCli({"import", cli_test::fixture("all_constructs.gift").string(), "--section", "2", folder.str()});
    EXPECT_EQ(r.code, exitOk) << r.out << r.err;
    EXPECT_EQ(fileNames(folder.path()), (std::vector<std::string>{"cio_1.txt"}));
    EXPECT_TRUE(cli_test::isReadOnly(folder / "cio_1.txt"));
    const auto questions = readQuestions(folder / "cio_1.txt");
    // Fatal, because the comparisons below index up to questions[5].
    ASSERT_EQ(questions.size(), 6u);
    EXPECT_EQ(questions[0],
              question("Что такое клетка?",
                       {{"Единица строения живого", 10}, {"Орган растения", 0}, {"Вид ткани", 0}}));
    EXPECT_EQ(questions[1], question("Какие из них — млекопитающие?",
                                     {{"Кит", 5}, {"Дельфин", 3}, {"Летучая мышь", 2}, {"Акула", 0}}));
    EXPECT_EQ(questions[5], question("Вес без знака равенства", {{"только он", 10}, {"не он", 0}}));
    // The report names the line of each rounding, then what was kept.
    EXPECT_EQ(cli_test::countOf(r.out, "all_constructs.gift:11: округлено: "), 2) << r.out;
    // Both roundings and the negative weight belong to one question. The summary counts questions,
    // not messages, so it says 1 rounded although two rounding messages were printed.
    EXPECT_EQ(cli_test::countOf(r.out, "all_constructs.gift:11: отрицательный вес стал 0 баллов\n"), 1);
    EXPECT_NE(r.out.find("Записан файл «cio_1.txt»: вопросов: 6."), std::string::npos);
    EXPECT_NE(r.out.find("Итог (GIFT, UTF-8): взято вопросов: 6, из них с округлением баллов: 1, с "
                         "отрицательным весом: 1, переведено в обычный текст: 0; пропущено: 0."),
              std::string::npos);
}

TEST(Import, AikenFixtureIsRecognisedByItsAnswerLines) {
    TempFolder folder;
    // No --format is given, so the program has to tell Aiken from GIFT by the content, and the
    // brackets in the report show what it chose. The option is joined to its value by "=" here;
    // the separate form is used in the test above.
    const auto r =
        runCli({"import", cli_test::fixture("good_aiken.txt").string(), "--section=1", folder.str()});
    EXPECT_EQ(r.code, exitOk) << r.out << r.err;
    const auto questions = readQuestions(folder / "bio_1.txt");
    ASSERT_EQ(questions.size(), 2u);
    // Aiken marks one right answer and knows no weights, so that answer gets the full 10 points
    // and the others 0.
    EXPECT_EQ(questions[0],
              question("Что такое ДНК?", {{"Белок", 0}, {"Нуклеиновая кислота", 10}, {"Углевод", 0}}));
    EXPECT_NE(r.out.find("(Aiken, UTF-8)"), std::string::npos) << r.out;
}

TEST(Import, BrokenInputReportsEveryLineAndWritesNothing) {
    // In either format the folder has to stay empty, and the report has to say that nothing was
    // written.
    for (const char* name : {"broken.gift", "broken_aiken.txt"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const auto r = runCli({"import", cli_test::fixture(name).string(), "--section", "1", folder.str()});
        EXPECT_EQ(r.code, exitProblems);
        EXPECT_TRUE(fileNames(folder.path()).empty());
        EXPECT_NE(r.out.find("ничего не записано"), std::string::npos) << r.out;
    }
    TempFolder folder;
    const auto r =
        runCli({"import", cli_test::fixture("broken.gift").string(), "--section", "1", folder.str()});
    // The faults stand on the even lines from 2 to 32. Finding each exactly once shows that
    // reading goes on after a bad question and that a fault is not reported again further down.
    for (int line : {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32})
        EXPECT_EQ(cli_test::countOf(r.out, "broken.gift:" + std::to_string(line) + ": пропущен: "), 1)
            << line;
}

TEST(Import, FillsTheNextFreeFilesAHundredQuestionsEach) {
    TempFolder input;
    std::string gift;
    for (int i = 1; i <= 150; ++i)
        gift += "Вопрос " + std::to_string(i) + " {=да ~нет}\n\n";
    cli_test::writeBytes(input / "many.gift", gift);
    TempFolder folder;
    // Numbers 1 and 3 are taken before the import. Questions 1 to 100 must therefore go to
    // kio_2.txt and 101 to 150 to kio_4.txt: gaps are filled first, and an existing file is
    // neither extended nor replaced.
    cli_test::writeQuestionFile(folder / "kio_1.txt", {question("Старый", {{"да", 1}})});
    cli_test::writeQuestionFile(folder / "kio_3.txt", {question("Старый", {{"да", 1}})});

    const auto r = runCli({"import", (input / "many.gift").string(), "--section", "7", folder.str()});
    EXPECT_EQ(r.code, exitOk) << r.out << r.err;
    const auto second = readQuestions(folder / "kio_2.txt");
    const auto fourth = readQuestions(folder / "kio_4.txt");
    ASSERT_EQ(second.size(), 100u);
    ASSERT_EQ(fourth.size(), 50u);
    EXPECT_EQ(second[0].questionText, cp("Вопрос 1"));
    // fourth[49] is question 100 + 50 = 150, so the order is kept across the border between the
    // two files.
    EXPECT_EQ(fourth[49].questionText, cp("Вопрос 150"));
    EXPECT_EQ(readQuestions(folder / "kio_3.txt")[0].questionText, cp("Старый"));
    // The check treats bio_000.txt as a temporary file, so none may remain after a finished
    // import, even one into another section.
    EXPECT_FALSE(std::filesystem::exists(folder / "bio_000.txt"));
}

TEST(Import, AFullSectionTakesNoMore) {
    TempFolder folder;
    // Empty files are enough, since a number counts as taken when its file exists, whatever it
    // holds. With 1 to 100 gone, the two questions of the fixture, which need one file, have no
    // place.
    for (int n = 1; n <= 100; ++n)
        cli_test::writeBytes(folder / ("nio_" + std::to_string(n) + ".txt"), "");
    const auto r =
        runCli({"import", cli_test::fixture("good_aiken.txt").string(), "--section", "10", folder.str()});
    EXPECT_EQ(r.code, exitProblems);
    EXPECT_NE(r.err.find("В разделе 10 свободных номеров файла от 1 до 100: 0, а нужно 1; не поместились бы "
                         "вопросов: 2. Ничего не записано."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(fileNames(folder.path()).size(), 100u);
}

// A question file above the size the tool reads was written, and the tool then refused its own
// import. Now such an import writes nothing.
TEST(Import, NeverWritesAFileLargerThanTheReaderTakes) {
    TempFolder folder;
    // 17 shifted by 20 bits is 17 MiB, just over the limit of 16. The text belongs to a single
    // question, so dividing the questions among more files could not bring it under the limit.
    const std::string big(17u << 20, 'x');
    cli_test::writeBytes(folder / "big.gift", "::Q:: " + big + " {=да ~нет}\n");
    const auto r = runCli({"import", (folder / "big.gift").string(), "--section", "1", folder.str()});
    EXPECT_EQ(r.code, exitProblems);
    EXPECT_NE(r.err.find("bio_1.txt: файл вопросов вышел бы больше 16 МБ"), std::string::npos) << r.err;
    // The input lies in the target folder itself, so it is the one name expected there: neither
    // bio_1.txt nor a temporary file was left beside it.
    EXPECT_EQ(fileNames(folder.path()), (std::vector<std::string>{"big.gift"}));
}

TEST(Import, ALeftoverTemporaryFileStopsTheImport) {
    TempFolder folder;
    // The leftover may hold an edit that exists nowhere else. The import has to stop before it
    // uses that name, and both the name and the bytes are compared afterwards.
    cli_test::writeBytes(folder / "bio_000.txt", "несохранённая правка");
    const auto r =
        runCli({"import", cli_test::fixture("good_aiken.txt").string(), "--section", "1", folder.str()});
    EXPECT_EQ(r.code, exitProblems);
    EXPECT_EQ(fileNames(folder.path()), (std::vector<std::string>{"bio_000.txt"}));
    EXPECT_EQ(cli_test::readBytes(folder / "bio_000.txt"), "несохранённая правка");
}

// A folder as the tool leaves it: settings with three section topics, files in sections 1 and 3.
void makeToolFolder(const TempFolder& folder) {
    data::Settings s;
    // The slash in the title matters to the export tests: a single slash separates the levels of a
    // category path, so it has to come out doubled.
    s.title = cp("Биология 8/9");
    s.levelCount = 2;
    // Levels are numbered from 1, and their percentages have to fall from level to level, here 60
    // and then 1. The check reports a level that is not below the one before it.
    s.levels[1] = {cp("Зачёт"), "", 60, ""};
    s.levels[2] = {cp("Незачёт"), "", 1, ""};
    s.mode = data::modeSections;
    s.count = 3;
    s.topics = {cp("Клетки"), cp("Ткани"), cp("Органы")};
    s.mainColor = s.barColor = s.centerColor = "$00FFFF2B";
    // A fatal assertion in a helper leaves only the helper, not the test that called it. It also
    // requires the helper to return void.
    ASSERT_TRUE(data::validateSettings(s).has_value());
    cli_test::writeBytes(folder / "bio_0.txt", data::settingsFileBytes(s));
    // The first text holds characters that GIFT uses as syntax, so the round trip fails unless
    // they are escaped. The points of each question here add up to 10, which lets them survive the
    // trip exactly; the two questions of dio_2.txt below add up to 3 and 9.
    cli_test::writeQuestionFile(
        folder / "bio_1.txt",
        {question("Что такое клетка? {a=b} ~c #d", {{"Единица живого", 10}, {"Орган", 0}, {"Ткань", 0}}),
         question("Какие из них — органоиды?", {{"Ядро", 5}, {"Митохондрия", 5}, {"Кровь", 0}}),
         question("Какой ответ лучше?", {{"Хороший", 7}, {"Неплохой", 3}, {"Плохой", 0}}),
         question("Второй ответ без баллов", {{"Единственный", 10}, {"Другой", 0}})});
    cli_test::writeQuestionFile(
        folder / "dio_2.txt", {question("Сколько камер в сердце?", {{"Четыре", 3}, {"Три", 0}}, "0_ris.jpg"),
                               question("Неточные баллы", {{"Много", 5}, {"Меньше", 4}, {"Ничего", 0}})});
    // Four escaped bytes and eight characters make 12. The export embeds these bytes as they are,
    // so their Base64 form can be written out in the XML test.
    cli_test::writeBytes(folder / "0_ris.jpg", std::string("\xFF\xD8\xFF\xE0 picture", 12));
}

TEST(Export, GiftRoundTripGivesTheSameQuestions) {
    // Three folders keep the steps apart: the source, the exported file, and an empty target in
    // which the import starts at bio_1.txt.
    TempFolder folder, out, back;
    makeToolFolder(folder);
    const auto exported =
        runCli({"export", folder.str(), "--to", "gift", "-o", (out / "test.gift").string()});
    EXPECT_EQ(exported.code, exitOk) << exported.err;
    const std::string gift = cli_test::readBytes(out / "test.gift");
    EXPECT_NE(gift.find("$CATEGORY: $course$/top/Биология 8//9/Клетки\n"), std::string::npos) << gift;
    EXPECT_NE(gift.find("$CATEGORY: $course$/top/Биология 8//9/Органы\n"), std::string::npos);
    EXPECT_EQ(gift.find("Ткани"), std::string::npos); // no files in section 2
    EXPECT_NE(exported.err.find("dio_2.txt, вопрос 1: рисунок «0_ris.jpg» в GIFT не переносится"),
              std::string::npos);
    // The right answers hold 5 of 9 and 4 of 9 points, about 55.6 % and 44.4 %. Neither share can
    // be written as it is, hence two messages for this question.
    EXPECT_EQ(cli_test::countOf(exported.err, "dio_2.txt, вопрос 2: округлено: "), 2) << exported.err;

    // The categories in the file do not choose the section on the way back; --section does. All
    // six questions therefore land in one file, in the order of the export.
    const auto imported = runCli({"import", (out / "test.gift").string(), "--section", "1", back.str()});
    EXPECT_EQ(imported.code, exitOk) << imported.out;
    // The expected list is joined in the same order, bio_1.txt before dio_2.txt, so that the
    // indexes of both lists match.
    std::vector<data::TZapis> original = readQuestions(folder / "bio_1.txt");
    for (const auto& q : readQuestions(folder / "dio_2.txt"))
        original.push_back(q);
    const auto again = readQuestions(back / "bio_1.txt");
    ASSERT_EQ(again.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again[i].questionText, original[i].questionText);
        // Fatal, because the inner loop uses this count to index the answers. Answers are numbered
        // from 1.
        ASSERT_EQ(again[i].answerCount, original[i].answerCount);
        for (int j = 1; j <= original[i].answerCount; ++j)
            EXPECT_EQ(again[i].answers[std::size_t(j)], original[i].answers[std::size_t(j)]);
    }
    // Points come back where the fractions hold them exactly: out of 10, or a single right answer
    // (which counts 10 on the way back).
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(again[i].points, original[i].points) << i;
    // The single right answer had 3 points, which is the whole share of its question, so it
    // returns as 10. The original 3 cannot be recovered from GIFT.
    EXPECT_EQ(again[4].points[1], 10);
    EXPECT_EQ(again[4].hasPicture, 0);
    EXPECT_EQ(again[5].points[1], 6); // 5 of 9 went out as 60 %
}

TEST(Export, MoodleXmlHasCategoriesFractionsAndThePicture) {
    TempFolder folder;
    makeToolFolder(folder);
    // Without -o the XML goes to standard output and the messages go to the error stream, so r.out
    // can be read as the bare document.
    const auto r = runCli({"export", "--to=moodle-xml", folder.str()});
    EXPECT_EQ(r.code, exitOk) << r.err;
    const std::string& xml = r.out;
    // Searching backwards from position 0 can match only at the start, so this demands that
    // nothing precede the XML declaration.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n", 0), 0u);
    EXPECT_NE(xml.find("<text>$course$/top/Биология 8//9/Клетки</text>"), std::string::npos);
    EXPECT_EQ(cli_test::countOf(xml, "<question type=\"multichoice\">"), 6);
    // Three topics are set, but only sections 1 and 3 hold files, so two categories are written:
    // an empty section gets none.
    EXPECT_EQ(cli_test::countOf(xml, "<question type=\"category\">"), 2);
    EXPECT_NE(xml.find("<text>Что такое клетка? {a=b} ~c #d</text>"), std::string::npos);
    EXPECT_NE(xml.find("<answer fraction=\"50\" format=\"html\">\n      <text>Ядро</text>"),
              std::string::npos);
    // The 5 of 9 points again, rounded from about 55.6 to 60 as in GIFT.
    EXPECT_NE(xml.find("<answer fraction=\"60\" format=\"html\">\n      <text>Много</text>"),
              std::string::npos);
    EXPECT_NE(xml.find("<single>false</single>"), std::string::npos);
    // A question worth 3 points keeps its 3 as the default grade. The answers carry only
    // percentages, so the weight of the question has to travel here.
    EXPECT_NE(xml.find("<defaultgrade>3.0000000</defaultgrade>"), std::string::npos);
    // The image tag is HTML inside an XML text element, so its own brackets and quotes are
    // escaped. The name after the placeholder has to equal the name in the file element, which is
    // how Moodle links the two.
    EXPECT_NE(xml.find("&lt;img src=&quot;@@PLUGINFILE@@/0_ris.jpg&quot;"), std::string::npos);
    EXPECT_NE(xml.find("<file name=\"0_ris.jpg\" path=\"/\" encoding=\"base64\">/9j/4CBwaWN0dXJl</file>"),
              std::string::npos);
    EXPECT_NE(r.err.find("вопросов: 6 из файлов: 2"), std::string::npos) << r.err;
}

TEST(Export, SharesThatCannotAddUpEndWithProblems) {
    TempFolder folder;
    cli_test::writeQuestionFile(
        folder / "bio_1.txt",
        {question("Доли", {{"a", 4}, {"b", 4}, {"c", 1}, {"d", 0}}),
         question("Восемь",
                  {{"a", 10}, {"b", 9}, {"c", 8}, {"d", 7}, {"e", 6}, {"f", 5}, {"g", 4}, {"h", 3}})});
    const auto r = runCli({"export", "--to=moodle-xml", folder.str()});
    EXPECT_EQ(r.code, exitProblems) << r.err;
    EXPECT_NE(r.out.find("<answer fraction=\"20\" format=\"html\">\n      <text>c</text>"),
              std::string::npos);
    EXPECT_NE(r.err.find("bio_1.txt, вопрос 2: округлено: сумма долей"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("bio_1.txt, вопрос 1: округлено: сумма"), std::string::npos) << r.err;
}

TEST(Export, TextIsEscapedForHtmlInsideXml) {
    TempFolder folder;
    cli_test::writeQuestionFile(folder / "bio_1.txt",
                                {question("a < b & \"c\"", {{"<b>жирный</b>", 1}, {"нет", 0}})});
    const auto r = runCli({"export", folder.str(), "--to", "moodle-xml"});
    EXPECT_EQ(r.code, exitOk) << r.err;
    // Escaping happens twice, first for HTML and then for XML: "<" becomes "&lt;" and then
    // "&amp;lt;". With one pass only, the platform would take an answer such as "<b>" for markup
    // instead of showing it.
    EXPECT_NE(r.out.find("<text>a &amp;lt; b &amp;amp; &amp;quot;c&amp;quot;</text>"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("<text>&amp;lt;b&amp;gt;жирный&amp;lt;/b&amp;gt;</text>"), std::string::npos);
    EXPECT_NE(r.out.find("$course$/top/Раздел 1"), std::string::npos); // no settings: plain names
}

TEST(Export, DamagedFilesAndMissingPicturesAreReported) {
    TempFolder folder;
    makeToolFolder(folder);
    // The question that names this picture is still exported without it. The gap shows in the
    // error stream and in the exit code.
    std::filesystem::remove(folder / "0_ris.jpg");
    cli_test::writeBytes(folder / "cio_1.txt", data::scrambledFile({"^", "Вопрос", " *", "да", ",x"}));
    const auto r = runCli({"export", folder.str(), "--to", "moodle-xml"});
    EXPECT_EQ(r.code, exitProblems);
    EXPECT_NE(r.err.find("«cio_1.txt» повреждён: строка 5"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("dio_2.txt, вопрос 1: нет рисунка «0_ris.jpg»"), std::string::npos);
    // The damaged cio_1.txt adds no question, yet it does not stop the export: the 4 questions of
    // bio_1.txt and the 2 of dio_2.txt are all there.
    EXPECT_EQ(cli_test::countOf(r.out, "<question type=\"multichoice\">"), 6);
}

TEST(Password, ImportAndExportAskForItAndRefuseWithoutIt) {
    TempFolder folder;
    makeToolFolder(folder);
    struct Case {
        bool set;
        std::optional<std::string> typed;
        std::string message;
    };
    // The typed text is compared exactly: a capital letter or a trailing space is enough to be
    // refused. In the first two cases the right password is typed, so the refusal can come only
    // from the missing or the damaged setting.
    const std::vector<Case> cases = {
        {false, "секрет", "Запустите «Лумрада» один раз"},
        {true, "секрет", "повреждён"}, // the damage is said even before the password is asked
        {true, "Секрет", "Неверный пароль!!!"},
        {true, "секрет ", "Неверный пароль!!!"},
        {true, std::nullopt, "Пароль не введён"},
    };
    for (const Case& c : cases) {
        FakeGate gate;
        gate.set = c.set;
        gate.typed = c.typed;
        // The damage case is recognised by its expected message, so the two strings have to change
        // together.
        if (c.message == "повреждён")
            gate.damage = "Сохранённый пароль доступа Лумрады повреждён";
        const auto exported = runCli({"export", folder.str(), "--to", "gift"}, gate);
        EXPECT_EQ(exported.code, exitProblems);
        // Not even the beginning of the output may appear before the password is accepted.
        EXPECT_TRUE(exported.out.empty());
        EXPECT_NE(exported.err.find(c.message), std::string::npos) << exported.err;
        TempFolder target;
        const auto imported = runCli(
            {"import", cli_test::fixture("good_aiken.txt").string(), "--section", "1", target.str()}, gate);
        EXPECT_EQ(imported.code, exitProblems);
        EXPECT_TRUE(fileNames(target.path()).empty());
    }
    FakeGate gate;
    // The folder has faults of its own, for instance a settings file without the read-only mark,
    // so success is not demanded. It is enough that the command line is accepted.
    EXPECT_NE(runCli({"check", folder.str()}, gate).code, exitUsage);
    EXPECT_EQ(gate.asked, 0); // check reveals nothing and asks for nothing
}

TEST(Usage, WrongUseEndsWithTwoAndTouchesNothing) {
    TempFolder folder;
    makeToolFolder(folder);
    const std::string gift = cli_test::fixture("all_constructs.gift").string();
    // Each entry breaks one rule: a missing or unknown command, too many or too few arguments, an
    // option that is unknown, repeated or without its value, or a value out of range. Sections run
    // from 1 to 10, so 0 and 11 are the nearest wrong numbers. The last two entries name files of
    // the test as the output.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"unpack"},
        {"check", folder.str(), folder.str()},
        {"check", (folder / "nowhere").string()},
        {"check", "--to", "gift"},
        {"import", gift, folder.str()},
        {"import", gift, "--section", "0", folder.str()},
        {"import", gift, "--section", "11", folder.str()},
        {"import", gift, "--section", "abc", folder.str()},
        {"import", gift, "--section", "1", "--format", "csv", folder.str()},
        {"import", gift, "--section", "1", "--encoding", "koi8-u", folder.str()},
        {"import", gift, "--section", "1", "--section", "2", folder.str()},
        {"import", (folder / "none.gift").string(), "--section", "1", folder.str()},
        {"import", "--section", "1"},
        {"export", folder.str()},
        {"export", folder.str(), "--to", "pdf"},
        {"export", folder.str(), "--to", "gift", "--to", "gift"},
        {"export", folder.str(), "--to"},
        {"export", folder.str(), "--to", "gift", "--colour", "red"},
        {"export", folder.str(), "--to", "gift", "-o", (folder / "bio_1.txt").string()},
        {"export", folder.str(), "--to", "gift", "-o", (folder / "bio_0.txt").string()},
    };
    // The state before the runs. Comparing the names catches new or removed files, and the bytes
    // of bio_0.txt and bio_1.txt, the two files given to -o, catch an overwrite that leaves the
    // names alone.
    const auto before = fileNames(folder.path());
    const std::string settings = cli_test::readBytes(folder / "bio_0.txt");
    const std::string first = cli_test::readBytes(folder / "bio_1.txt");
    for (const auto& args : cases) {
        FakeGate gate;
        const auto r = runCli(args, gate);
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        EXPECT_EQ(r.code, exitUsage) << line;
        EXPECT_NE(r.err.find("Подробнее: lumrada-files --help"), std::string::npos) << line;
        // Wrong use has to be found before the gate is consulted, so nobody types a password for a
        // command that cannot run.
        EXPECT_EQ(gate.asked, 0) << line;
    }
    EXPECT_EQ(fileNames(folder.path()), before);
    EXPECT_EQ(cli_test::readBytes(folder / "bio_0.txt"), settings);
    EXPECT_EQ(cli_test::readBytes(folder / "bio_1.txt"), first);
}

TEST(Usage, HelpDescribesEachSubcommand) {
    // The first list spells out its type because a range-for over braces must deduce one element
    // type, and bare inner braces give none.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"help"}, {"import", "-h"}}) {
        const auto r = runCli(args);
        EXPECT_EQ(r.code, exitOk);
        // The same parts are looked for each time, so "import -h" has to print the whole help and
        // not a piece about import alone.
        for (const char* part : {"lumrada-files check [ПАПКА]", "lumrada-files import",
                                 "lumrada-files export", "Коды завершения"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
}

// A file written without its read-only mark: the error is printed and the exit code is 1.
TEST(Import, AFailedReadOnlyMarkEndsWithOne) {
    using Op = data::FaultyFileSystem::Op;
    data::RealFileSystem real;
    data::FaultyFileSystem faulty(real);
    data::ScopedFileSystem scoped(faulty);
    TempFolder probe;
    // Zero makes no call fail, so the first run only records its calls.
    faulty.failCall(0);
    const std::string input = cli_test::fixture("all_constructs.gift").string();
    ASSERT_EQ(runCli({"import", input, "--section", "1", probe.str()}).code, exitOk);
    const auto& ops = faulty.log();
    // ops refers to the log of the same object that runs the second import, so the position has to
    // be turned into a number before that run changes the log.
    const auto mark = std::find(ops.begin(), ops.end(), Op::SetReadOnly);
    ASSERT_NE(mark, ops.end());
    TempFolder folder;
    // Calls are numbered from 1 and the log from 0, hence the added one. The number fits the
    // second run because both imports read the same input into an empty folder and so make the
    // same calls up to that point.
    faulty.failCall(int(mark - ops.begin()) + 1);
    const auto r = runCli({"import", input, "--section", "1", folder.str()});
    EXPECT_TRUE(faulty.failed());
    EXPECT_EQ(r.code, exitProblems) << r.out << r.err;
    EXPECT_FALSE(r.err.empty());
    // The questions are complete on disk, so the file stays. This differs from a failure while
    // writing, after which the files of the command are removed.
    EXPECT_EQ(fileNames(folder.path()), (std::vector<std::string>{"bio_1.txt"}));
}

} // namespace
} // namespace files_cli

namespace files_cli {
namespace {

using cli_test::FakeGate;
using cli_test::fileNames;
using cli_test::question;
using cli_test::readBytes;
using cli_test::runCli;
using cli_test::TempFolder;
using cli_test::writeBytes;
namespace fs = std::filesystem;

TEST(Import, EncodingCanBeForced) {
    const std::string input = cli_test::fixture("lms/russian_typed_cp1251.txt").string();
    TempFolder wrong, right;
    // The forced encoding is binding: the bytes are not valid UTF-8, and the program must refuse
    // them rather than fall back to the Windows-1251 it could read.
    const auto refused = runCli({"import", input, "--section", "1", "--encoding", "utf-8", wrong.str()});
    EXPECT_EQ(refused.code, exitProblems);
    EXPECT_NE(refused.err.find("не прочитан: файл не в кодировке UTF-8: неверный знак в строке 1"),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(fileNames(wrong.path()).empty());
    const auto taken = runCli({"import", input, "--section", "1", "--encoding=cp1251", right.str()});
    EXPECT_NE(taken.out.find("(Aiken, Windows-1251)"), std::string::npos) << taken.out;
    EXPECT_EQ(cli_test::readQuestions(right / "bio_1.txt").size(), 3u);
}

// 150 questions of GIFT in a file of the folder.
std::string manyQuestions(const TempFolder& input) {
    // At a hundred questions a file, 150 always need two files, of 100 and 50. The tests below
    // rely on this split.
    std::string gift;
    for (int i = 1; i <= 150; ++i)
        gift += "Вопрос " + std::to_string(i) + " {=да ~нет}\n\n";
    writeBytes(input / "many.gift", gift);
    return (input / "many.gift").string();
}

TEST(Import, WritesAllItsFilesOrNone) {
    TempFolder input;
    const std::string many = manyQuestions(input);
    {
        SCOPED_TRACE("one free number for two files");
        TempFolder folder;
        // Only number 100 stays free. The first hundred questions would fit there, but the
        // remaining 50 would not, so even the possible half must not be written.
        for (int n = 1; n <= 99; ++n)
            writeBytes(folder / ("nio_" + std::to_string(n) + ".txt"), "");
        const auto r = runCli({"import", many, "--section", "10", folder.str()});
        EXPECT_EQ(r.code, exitProblems);
        EXPECT_NE(
            r.err.find("свободных номеров файла от 1 до 100: 1, а нужно 2; не поместились бы вопросов: 50. "
                       "Ничего не записано."),
            std::string::npos)
            << r.err;
        EXPECT_EQ(fileNames(folder.path()).size(), 99u);
    }
    {
        SCOPED_TRACE("the second file fails");
        // The calls of the file system that one file of a hundred questions takes.
        TempFolder probe, hundred;
        std::string gift;
        for (int i = 1; i <= 100; ++i)
            gift += "Вопрос {=да ~нет}\n\n";
        writeBytes(hundred / "hundred.gift", gift);
        // Counts the calls of a complete import into one file. Calls numbered above this count
        // then fall into the work that a second file adds.
        data::FaultyFileSystem counting(data::activeFileSystem());
        int perFile = 0;
        {
            // The inner block ends this replacement before the loop, where activeFileSystem() is
            // asked for again. Otherwise each later wrapper would sit on top of the counting one.
            data::ScopedFileSystem scoped(counting);
            ASSERT_EQ(
                runCli({"import", (hundred / "hundred.gift").string(), "--section", "1", probe.str()}).code,
                exitOk);
            perFile = counting.calls();
        }
        for (int extra = 1; extra <= 3; ++extra) {
            TempFolder folder;
            data::FaultyFileSystem faulty(data::activeFileSystem());
            // With extra from 1 to 3 the fault strikes at three successive calls past the first
            // file's share.
            faulty.failCall(perFile + extra);
            data::ScopedFileSystem scoped(faulty);
            const auto r = runCli({"import", many, "--section", "1", folder.str()});
            EXPECT_TRUE(faulty.failed());
            EXPECT_EQ(r.code, exitProblems);
            // The message says 150 and not 50: the first file had its hundred, but it is taken
            // back, so none of the questions count as written.
            EXPECT_NE(r.err.find("Не записано вопросов: 150; файлы, уже записанные этой командой, удалены."),
                      std::string::npos)
                << r.err;
            EXPECT_TRUE(fileNames(folder.path()).empty()) << extra;
        }
    }
    {
        SCOPED_TRACE("the second file fails and the first cannot be removed");
        // Removing bio_1.txt fails: what is left is named with the questions it holds, never
        // reported as removed.
        class KeepsFirst : public data::FaultyFileSystem {
        public:
            using FaultyFileSystem::FaultyFileSystem;
            // Refuses by name and not by call number. failCall is already used for the failing
            // rename, and this test needs a second failure during the cleanup that follows.
            std::error_code remove(const std::filesystem::path& path) override {
                if (path.filename() == "bio_1.txt")
                    return std::make_error_code(std::errc::permission_denied);
                return FaultyFileSystem::remove(path);
            }
        };
        TempFolder folder;
        KeepsFirst faulty(data::activeFileSystem());
        data::ScopedFileSystem scoped(faulty);
        // A first run without a fault records the sequence of calls, in which the second rename is
        // then looked up.
        faulty.failCall(0);
        ASSERT_EQ(runCli({"import", many, "--section", "1", folder.str()}).code, exitOk);
        const int total = faulty.calls();
        std::error_code ec;
        // Empties the folder so that the real run again finds numbers 1 and 2 free. It uses
        // std::filesystem directly, because the replacement would refuse bio_1.txt and the log of
        // the first run is still needed. The files are read-only, and Windows does not delete such
        // files, so the write permission is added first.
        for (const auto& name : fileNames(folder.path())) {
            std::filesystem::permissions(folder / name, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ec);
            std::filesystem::remove(folder / name, ec);
        }
        // The second file's rename fails.
        int renames = 0;
        int second = 0;
        for (int n = 1; n <= total && second == 0; ++n) {
            // The rename counter moves only when the call is a rename, because && stops before it
            // otherwise. For a log of Create, Write, Rename, Create, Write, Rename the result
            // would be call 6.
            if (faulty.log()[std::size_t(n - 1)] == data::FaultyFileSystem::Op::Rename && ++renames == 2)
                second = n;
        }
        // Zero would mean that no second rename was found, and failCall(0) would then let the
        // import succeed.
        ASSERT_GT(second, 0);
        faulty.failCall(second);
        const auto r = runCli({"import", many, "--section", "1", folder.str()});
        EXPECT_TRUE(faulty.failed());
        EXPECT_EQ(r.code, exitProblems);
        EXPECT_NE(r.err.find("Не удалось удалить файл «bio_1.txt»: нет доступа"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("в bio_1.txt осталось 100 вопросов из 150"), std::string::npos) << r.err;
        // The usual sentence about removed files would be untrue here, so no form of it may appear
        // beside the message that names what is left.
        EXPECT_EQ(r.err.find("удалены"), std::string::npos) << r.err;
        EXPECT_EQ(fileNames(folder.path()), (std::vector<std::string>{"bio_1.txt"}));
    }
}

TEST(Export, OneAnswerQuestionsAreSkippedAndReported) {
    TempFolder folder;
    cli_test::writeQuestionFile(folder / "bio_1.txt", {question("Один ответ", {{"единственный", 10}}),
                                                       question("Два ответа", {{"да", 10}, {"нет", 0}})});
    for (const char* format : {"gift", "moodle-xml"}) {
        SCOPED_TRACE(format);
        const auto r = runCli({"export", folder.str(), "--to", format});
        // Leaving a question out is a problem even though the export goes on: the other question
        // is written and counted, and the exit code still tells a script that the result is
        // incomplete.
        EXPECT_EQ(r.code, exitProblems);
        EXPECT_NE(r.err.find("bio_1.txt, вопрос 1: пропущен: вопрос с одним ответом"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("вопросов: 1 из файлов: 1"), std::string::npos);
        EXPECT_EQ(r.out.find("единственный"), std::string::npos);
        EXPECT_NE(r.out.find("Два ответа"), std::string::npos);
    }
}

TEST(Export, OutputNeverReplacesAFileOfTheTestNorGoesThroughALink) {
    TempFolder folder, elsewhere;
    cli_test::writeQuestionFile(folder / "bio_1.txt", {question("Вопрос", {{"да", 10}, {"нет", 0}})});
    writeBytes(folder / "0_ris.jpg", "picture");
    // Cyrillic names go through pathFromUtf8, since on Windows a path made from a narrow string is
    // read in the system code page and not as UTF-8.
    const fs::path notes = folder.path() / data::pathFromUtf8("заметки.gift");
    writeBytes(notes, "мои заметки");
    // Refused are a picture of the test, another existing file of its folder, a question file name
    // that is still free, and a path that is a folder. bio_7.txt does not exist, so here the name
    // alone decides.
    std::vector<fs::path> targets = {folder / "0_ris.jpg", notes, folder / "bio_7.txt", elsewhere.path()};
#ifndef _WIN32 // symbolic links need a privilege on Windows and are not implemented under Wine
    // One link leads to a question file and one to nothing. Writing through the first would
    // replace the test, and writing through the second would create nowhere.gift.
    fs::create_symlink(folder / "bio_1.txt", elsewhere / "x.gift");
    fs::create_symlink(elsewhere / "nowhere.gift", elsewhere / "dangling.gift");
    targets.push_back(elsewhere / "x.gift");
    targets.push_back(elsewhere / "dangling.gift");
#endif
    // From here on this variable hides the helper question() in the rest of the test, so a call to
    // the helper has to come earlier.
    const std::string question = readBytes(folder / "bio_1.txt");
    for (const fs::path& target : targets) {
        SCOPED_TRACE(data::utf8FromPath(target));
        FakeGate gate;
        const auto r =
            runCli({"export", folder.str(), "--to", "gift", "-o", data::utf8FromPath(target)}, gate);
        EXPECT_EQ(r.code, exitUsage);
        EXPECT_EQ(gate.asked, 0);
    }
    EXPECT_EQ(readBytes(folder / "0_ris.jpg"), "picture");
    EXPECT_EQ(readBytes(notes), "мои заметки");
    EXPECT_EQ(readBytes(folder / "bio_1.txt"), question);
    EXPECT_FALSE(fs::exists(elsewhere / "nowhere.gift"));

    // A new name in the test folder, and an old file elsewhere, which is replaced whole.
    writeBytes(elsewhere / "old.gift", std::string(100000, 'x'));
    for (const fs::path& target :
         {folder.path() / data::pathFromUtf8("выгрузка.gift"), elsewhere / "old.gift"}) {
        const auto r = runCli({"export", folder.str(), "--to", "gift", "-o", data::utf8FromPath(target)});
        EXPECT_EQ(r.code, exitOk) << r.err;
        EXPECT_EQ(readBytes(target).rfind("// Выгружено", 0), 0u);
    }
#ifndef _WIN32
    // The links are still in place, and there is no nowhere.gift and no temporary file beside
    // them.
    EXPECT_EQ(fileNames(elsewhere.path()), (std::vector<std::string>{"dangling.gift", "old.gift", "x.gift"}));
#else
    EXPECT_EQ(fileNames(elsewhere.path()), (std::vector<std::string>{"old.gift"}));
#endif
}

TEST(Export, AFailedWriteLeavesTheOldOutputAndNoTemporaryFile) {
    TempFolder folder, elsewhere;
    cli_test::writeQuestionFile(folder / "bio_1.txt", {question("Вопрос", {{"да", 10}, {"нет", 0}})});
    writeBytes(elsewhere / "old.xml", "старое");
    const std::vector<std::string> args = {"export",     folder.str(), "--to",
                                           "moodle-xml", "-o",         (elsewhere / "old.xml").string()};
    // Filled by a run without faults and kept after the block, because both the loop and the last
    // part of the test choose the calls to fail from it.
    std::vector<data::FaultyFileSystem::Op> calls;
    {
        data::FaultyFileSystem counting(data::activeFileSystem());
        counting.failCall(0);
        data::ScopedFileSystem scoped(counting);
        ASSERT_EQ(runCli(args).code, exitOk);
        calls = counting.log();
    }
    // The recording run has replaced the old file, so the old content is put back. The loop needs
    // to restore nothing between its turns: each failed export must leave exactly this content,
    // and that is the start of the next turn.
    writeBytes(elsewhere / "old.xml", "старое");
    // Each call that writes the output fails in turn: its creation, each write, flush, close, rename.
    using Op = data::FaultyFileSystem::Op;
    int tried = 0;
    for (std::size_t n = 1; n <= calls.size(); ++n) {
        const Op op = calls[n - 1];
        if (op != Op::Create && op != Op::Write && op != Op::Flush && op != Op::Close && op != Op::Rename)
            continue;
        SCOPED_TRACE(n);
        ++tried;
        // A new wrapper for each turn starts counting from 1. It is built before ScopedFileSystem
        // installs it, so it stands on the ordinary file system and not on itself.
        data::FaultyFileSystem faulty(data::activeFileSystem());
        faulty.failCall(int(n));
        data::ScopedFileSystem scoped(faulty);
        const auto r = runCli(args);
        EXPECT_EQ(r.code, exitProblems) << r.err;
        EXPECT_NE(r.err.find("old.xml"), std::string::npos) << r.err;
        EXPECT_EQ(readBytes(elsewhere / "old.xml"), "старое");
        EXPECT_EQ(fileNames(elsewhere.path()), (std::vector<std::string>{"old.xml"}));
    }
    // Keeps the loop from passing without having tested anything: one create, write, flush, close
    // and rename already make 5.
    EXPECT_GE(tried, 5);
    // The folder cannot be forced to disk after the rename: the new output is in place, but that
    // is not confirmed, so it is said and the export ends with 1, never as done.
    const auto flush = std::find(calls.begin(), calls.end(), Op::FlushFolder);
    ASSERT_NE(flush, calls.end());
    data::FaultyFileSystem faulty(data::activeFileSystem());
    // The error code is given explicitly because the message below is compared together with its
    // reason, the text for an input/output error.
    faulty.failCall(int(flush - calls.begin()) + 1, std::make_error_code(std::errc::io_error));
    data::ScopedFileSystem scoped(faulty);
    const auto r = runCli(args);
    EXPECT_TRUE(faulty.failed());
    EXPECT_EQ(r.code, exitProblems);
    EXPECT_NE(r.err.find("old.xml» записан, но не удалось подтвердить, что он сохранён на диске: ошибка "
                         "ввода-вывода"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("Выгружено"), std::string::npos) << r.err;
    // Only here may the old content be gone: the rename has already happened, and a failed
    // confirmation does not undo it.
    EXPECT_NE(readBytes(elsewhere / "old.xml"), "старое");
    EXPECT_EQ(fileNames(elsewhere.path()), (std::vector<std::string>{"old.xml"}));
}

// The file written with -o holds the bytes of standard output, gathered into a few large writes
// (the XML writer hands over one small piece per element), a picture larger than one write included.
TEST(Export, AFileGetsTheBytesOfStandardOutputInLargeWrites) {
    TempFolder folder, elsewhere;
    std::vector<data::TZapis> questions;
    for (int i = 1; i <= 100; ++i)
        questions.push_back(question("Вопрос " + std::to_string(i), {{"Ответ да", 10}, {"Ответ нет", 0}},
                                     i == 50 ? "0_ris.jpg" : ""));
    cli_test::writeQuestionFile(folder / "bio_1.txt", questions);
    std::string picture(300 * 1024, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>(i * 7 + i / 251);
    writeBytes(folder / "0_ris.jpg", picture);
    for (const char* format : {"gift", "moodle-xml"}) {
        SCOPED_TRACE(format);
        const auto printed = runCli({"export", folder.str(), "--to", format});
        ASSERT_EQ(printed.code, exitOk) << printed.err;
        const fs::path target = elsewhere / (std::string(format) + ".out");
        data::FaultyFileSystem counting(data::activeFileSystem());
        counting.failCall(0);
        {
            data::ScopedFileSystem scoped(counting);
            const auto written = runCli({"export", folder.str(), "--to", format, "-o", target.string()});
            ASSERT_EQ(written.code, exitOk) << written.err;
        }
        // The export to standard output serves as the expected result, so the way through the
        // buffer may neither add nor drop a byte.
        EXPECT_EQ(readBytes(target), printed.out);
        const auto writes =
            std::count(counting.log().begin(), counting.log().end(), data::FaultyFileSystem::Op::Write);
        // On average a write must carry about 16 KiB, with one more allowed for the rest. In XML
        // the picture alone becomes 409600 Base64 characters, which is 25 such portions, whereas a
        // write per element would exceed the limit many times over.
        EXPECT_LE(std::size_t(writes), printed.out.size() / 16384 + 1) << printed.out.size();
    }
}

TEST(Export, MoodleXmlIsWellFormedAndHoldsWhatThePlatformWrites) {
    TempFolder folder;
    makeToolFolder(folder);
    const auto r = runCli({"export", folder.str(), "--to", "moodle-xml"});
    ASSERT_EQ(r.code, exitOk) << r.err;
    QXmlStreamReader xml(QByteArray::fromStdString(r.out));
    // A stack of the open elements. Joined with slashes it gives the full place of an element,
    // such as "/quiz/question/info/text", so equal names in different places are counted apart.
    std::vector<std::string> path;
    std::map<std::string, int> count;
    std::vector<std::string> infos;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path.push_back(xml.name().toString().toStdString());
            std::string where;
            for (const auto& p : path)
                where += "/" + p;
            ++count[where];
            // readElementText reads past the closing tag, so the loop never sees the end of this
            // element. It has to be taken off the stack here, or the paths that follow would hold
            // one "text" too many.
            if (where == "/quiz/question/info/text")
                infos.push_back(xml.readElementText().toStdString()), path.pop_back();
        } else if (xml.isEndElement()) {
            path.pop_back();
        }
    }
    // atEnd() is true after a parse error as well, so the loop also stops on malformed XML. Only
    // this check tells that from a complete document, and it must come before the counts are
    // trusted.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(count["/quiz/question"], 8); // two categories, six questions
    // Six of each, equal to the number of real questions: none lacks the element or has it twice,
    // and the two category entries carry none of them.
    for (const char* element : {"name/text", "questiontext/text", "generalfeedback", "defaultgrade",
                                "penalty", "hidden", "single", "shuffleanswers", "answernumbering"})
        EXPECT_EQ(count[std::string("/quiz/question/") + element], 6) << element;
    EXPECT_EQ(count["/quiz/question/category/text"], 2);
    EXPECT_EQ(count["/quiz/question/questiontext/file"], 1);
    // The topics stand here as plain names, in the order of their sections, without the path and
    // the doubled slash used in the category itself.
    EXPECT_EQ(infos, (std::vector<std::string>{"Клетки", "Органы"}));
    for (const char* line :
         {"<shuffleanswers>true</shuffleanswers>", "<answernumbering>abc</answernumbering>",
          "<penalty>0.3333333</penalty>", "<hidden>0</hidden>", "<defaultgrade>10.0000000</defaultgrade>"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

} // namespace
} // namespace files_cli
