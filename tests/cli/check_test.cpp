// The check of a folder: each fault once, nothing revealed.
#include "cli_test_util.h"
#include "data/text_lines.h"
#include "files_cli/check.h"

#include <gtest/gtest.h>

namespace files_cli {
namespace {

using cli_test::TempFolder;

// Ends each finding with a newline, the last one too, so comparing this string with an expected
// text pins the number, the order and the wording of the findings at once. An empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

TEST(Check, ReportsEachFaultOfTheFixtureFolderOnce) {
    TempFolder folder;
    // bio_1.txt is left without its read-only mark, which yields the last expected finding. The
    // other text files are marked and must not be reported for it.
    cli_test::installFixtureFolder("check_faults", folder.path(), {"bio_1.txt"});
    const std::vector<std::string> findings = checkFolder(data::WorkingFolder(folder.path()));
    const std::string all = joined(findings);
    const std::vector<std::string> expected = {
        "bio_0.txt: уровень 2: процент 90 не меньше, чем у уровня 1 (90)",
        "bio_0.txt: уровень 3: нет рисунка «nope.jpg»",
        "bio_00.txt: остался временный файл",
        "bio_000.txt: остался временный файл",
        "bio_2.txt: вопрос 1: нет текста вопроса",
        "bio_2.txt: вопрос 2: не заполнен ответ № 2",
        "bio_2.txt: вопрос 3: не указан правильный ответ",
        "bio_2.txt: вопрос 4: нет рисунка «missing.jpg»",
        "«dio_1.txt» повреждён: строка 5",
        "cio_1.txt: режим «no»: программа выбирает из файла вопросов: 4, а в файле их: 3",
        "bio_1.txt: файл не помечен «только для чтения»",
    };
    // One hit for each expected text, together with the equal sizes below, leaves no room for a
    // repeated or an unexpected finding.
    for (const std::string& e : expected)
        EXPECT_EQ(cli_test::countOf(all, e), 1) << e << "\n" << all;
    EXPECT_EQ(findings.size(), expected.size()) << all;
    // In the order of the rules: settings, temporary files, question files, mode, read-only marks.
    for (std::size_t i = 0; i < findings.size() && i < expected.size(); ++i)
        EXPECT_NE(findings[i].find(expected[i]), std::string::npos) << i << "\n" << all;
    // No question or answer text is shown.
    for (const char* secret : {"Сердце", "Эритроциты", "Вопрос с пустым ответом", "Четыре"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

// A picture that is there but does not load is shown as none by the window and the quiz program.
TEST(Check, APictureThatDoesNotLoadIsReported) {
    TempFolder folder;
    cli_test::installFixtureFolder("check_sections", folder.path());
    // The first bytes are those of a JPEG, but no image follows them. The length counts 4 escaped
    // bytes and 10 characters.
    cli_test::writeBytes(folder / "5_ris.jpg", std::string("\xFF\xD8\xFF\xE0 cut short", 14));
    // dio_4.txt also gives section 3 its file. Without it checkFolder would add the two section
    // findings that the next test expects, and the comparison of the whole text would fail.
    cli_test::writeQuestionFile(folder / "dio_4.txt",
                                {cli_test::question("Вопрос", {{"да", 1}, {"нет", 0}}, "5_ris.jpg")});
    EXPECT_EQ(
        joined(checkFolder(data::WorkingFolder(folder.path()))),
        "dio_4.txt: вопрос 1: рисунок «5_ris.jpg» не открывается (это не JPEG, PNG, GIF или BMP, или файл "
        "повреждён): вместо него будет пусто\n");
}

TEST(Check, SectionsModeAgainstTheSectionsThatHoldFiles) {
    TempFolder folder;
    cli_test::installFixtureFolder("check_sections", folder.path());
    const std::string all = joined(checkFolder(data::WorkingFolder(folder.path())));
    // One empty section gives two findings: the mode chooses from 3 sections while only 2 hold
    // files, and the third topic, whose files would be named dio_N.txt, has none.
    EXPECT_EQ(all, "bio_0.txt: режим «rasdel» выбирает разделов: 3, а разделов с файлами в папке: 2\n"
                   "bio_0.txt: тема 3 «Органы»: в разделе нет ни одного файла (dio_N.txt)\n");
}

TEST(Check, ATidyFolderHasNoFindings) {
    TempFolder folder;
    cli_test::installFixtureFolder("check_sections", folder.path());
    cli_test::writeQuestionFile(folder / "dio_4.txt", {cli_test::question("Вопрос", {{"да", 1}})});
    EXPECT_TRUE(checkFolder(data::WorkingFolder(folder.path())).empty());
}

TEST(Check, TheSettingsFileMissingOrDamaged) {
    TempFolder missing;
    // Exactly one finding: an absent settings file is not reported a second time for lacking its
    // read-only mark.
    EXPECT_EQ(joined(checkFolder(data::WorkingFolder(missing.path()))),
              "bio_0.txt: файла нет — программа «Вирма» не сможет открыть тест\n");

    TempFolder damaged;
    // The number of grade levels on line 10 is no number.
    cli_test::writeBytes(damaged / "bio_0.txt", data::scrambledFile({"T", "0", "$00FFFF2B", "$00DCB9FF",
                                                                     "$00BBFFFF", "*", "1", "", ".", "x"}));
    const std::vector<std::string> findings = checkFolder(data::WorkingFolder(damaged.path()));
    // writeBytes sets no read-only mark, hence the second finding. The assertion is fatal because
    // findings[0] is read next.
    ASSERT_EQ(findings.size(), 2u); // damaged, and not read-only
    EXPECT_NE(findings[0].find("«bio_0.txt» повреждён: строка 10"), std::string::npos) << findings[0];
}

// Points above 10 fit their byte and are kept, but are reported.
TEST(Check, PointsAboveTenAreReported) {
    TempFolder folder;
    cli_test::installFixtureFolder("check_sections", folder.path());
    // 11 is the first value over the limit and 255 the largest a byte holds. Both go through
    // writing and reading unchanged, so each answer gets its own finding with its own number.
    cli_test::writeQuestionFile(folder / "dio_4.txt",
                                {cli_test::question("Вопрос", {{"да", 11}, {"нет", 255}})});
    EXPECT_EQ(joined(checkFolder(data::WorkingFolder(folder.path()))),
              "dio_4.txt: вопрос 1: ответ 1: 11 баллов, больше 10\n"
              "dio_4.txt: вопрос 1: ответ 2: 255 баллов, больше 10\n");
}

} // namespace
} // namespace files_cli
