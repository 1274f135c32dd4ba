/*
 * Checks how test settings are validated, written as lines and read back. Most cases start from
 * smallest(), a valid set with two grade levels, and change one thing in the structure or in its
 * plain lines. The file is positional: 14 fixed lines, four for each level and one for each topic,
 * so the indexes and line numbers used here depend on that order. The reader also takes the
 * current mode, which matters when the file's own mode is unknown. It accepts some files that
 * validateSettings() would not let through, so the two are tested apart.
 */
#include "data/settings_file.h"
#include "data/text_lines.h"
#include "test_util.h"
#include "wording/data_messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace data {
namespace {

using test::cp;

// Gives the least that passes validateSettings(): two named levels, filled from index 1, in the
// default mode. Title, icon, password and description are left alone, so the tests can see what is
// written for unset fields. Adding a level or a topic here would move the line numbers that other
// tests count on.
Settings smallest() {
    Settings s;
    s.mainColor = "$00FFFF2B";
    s.barColor = "$00DCB9FF";
    s.centerColor = "$00BBFFFF";
    s.fileCount = 1;
    s.levelCount = 2;
    s.levels[1] = {cp("Зачтено"), "", 60, ""};
    s.levels[2] = {cp("Незачтено"), cp("Повторите"), 0, "1_ris.jpg"};
    return s;
}

TEST(SettingsFile, SmallestFileHas22LinesWithDefaults) {
    const std::vector<std::string> expected = {cp("Вирма"),
                                               "0",
                                               "$00FFFF2B",
                                               "$00DCB9FF",
                                               "$00BBFFFF",
                                               "*",
                                               "1",
                                               "",
                                               ".",
                                               "2",
                                               cp("Зачтено"),
                                               "*",
                                               "60",
                                               "*",
                                               cp("Незачтено"),
                                               cp("Повторите"),
                                               "0",
                                               "1_ris.jpg",
                                               ".",
                                               "jes",
                                               "0",
                                               "."};
    EXPECT_EQ(settingsFileLines(smallest()), expected);
    EXPECT_EQ(test::decodedLines(settingsFileBytes(smallest())), expected);
}

// The end of the file depends on the mode, so the lines are compared from the back: mode, count,
// the topics if there are any, and the full stop.
TEST(SettingsFile, ModesWriteTheirCountAndTopics) {
    Settings s = smallest();
    s.mode = modeQuestions;
    s.count = 7;
    auto lines = settingsFileLines(s);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"no", "7", "."}));

    s.mode = modeSections;
    s.count = 3;
    // The two empty entries at the end are neither counted against the 3 nor written: 14 + 2 × 4 +
    // 3 gives 25 lines.
    s.topics = {"A", "B", "C", "", ""};
    EXPECT_TRUE(validateSettings(s).has_value());
    lines = settingsFileLines(s);
    EXPECT_EQ(lines.size(), 14u + 4 * 2 + 3);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 6, lines.end()),
              (std::vector<std::string>{"rasdel", "3", "A", "B", "C", "."}));

    s.mode = modeAll;
    s.count = 5; // ignored in mode "jes"
    lines = settingsFileLines(s);
    // The line before the closing full stop is the count, which also shows that the topics still
    // held in s are not written in this mode.
    EXPECT_EQ(lines[lines.size() - 2], "0");
}

// The writer brings the level count into the range 2 to 10 instead of refusing it: 14 becomes 10,
// which gives 14 + 4 × 10 = 54 lines, and -3 becomes 2. Index 7 is the description and index 9 the
// level count.
TEST(SettingsFile, LevelCountIsClampedAndDescriptionKeptOnOneLine) {
    Settings s = smallest();
    s.levelCount = 14;
    for (int i = 3; i <= 10; ++i) {
        // Appended rather than "L" + …: GCC 12 warns falsely (-Wrestrict) about the insert that makes.
        std::string& name = s.levels[static_cast<std::size_t>(i)].name;
        name = "L";
        name += std::to_string(i);
    }
    s.description = "one\r\ntwo";
    auto lines = settingsFileLines(s);
    EXPECT_EQ(lines[7], "one two");
    EXPECT_EQ(lines[9], "10");
    EXPECT_EQ(lines.size(), 14u + 40);
    s.levelCount = -3;
    EXPECT_EQ(settingsFileLines(s)[9], "2");
}

TEST(SettingsFile, RefusalsInTheirOrder) {
    // Applies one change to valid settings and returns the message of the refusal. An empty string
    // means the settings were accepted.
    auto with = [](auto change) {
        Settings s = smallest();
        change(s);
        const auto checked = validateSettings(s);
        return checked.has_value() ? std::string() : wording::settingsProblemText(checked.error());
    };
    EXPECT_TRUE(validateSettings(smallest()).has_value());
    // Both the level count and the first name are missing, and the count is reported. The next
    // case does the same for an empty name against a missing number of questions.
    EXPECT_EQ(with([](Settings& s) {
                  s.levelCount.reset();
                  s.levels[1].name.clear();
              }),
              "Не написано количество уровней! Вернитесь на нужное место и заполните!");
    EXPECT_EQ(with([](Settings& s) {
                  s.levels[2].name.clear();
                  s.mode = modeQuestions;
              }),
              "Заполнение поля ОЦЕНКА обязательно! Вернитесь на нужное место и заполните!");
    // Level 3 is not written with two levels, so its empty name does not matter.
    EXPECT_EQ(with([](Settings& s) { s.levels[3].name.clear(); }), "");
    EXPECT_EQ(with([](Settings& s) { s.mode = modeQuestions; }),
              "Укажите количество вопросов, которое программа будет выбирать из файла!");
    const std::string mismatch =
        "У Вас не совпадает количество разделов и количество названий разделов (обязательно "
        "должно совпадать)! Может Вы забыли дать название разделу? Вернитесь и найдите ошибку!";
    // Three topics are named, so one fewer and one more both have to be refused.
    for (int count : {2, 4}) {
        EXPECT_EQ(with([count](Settings& s) {
                      s.mode = modeSections;
                      s.count = count;
                      s.topics = {"A", "B", "C"};
                  }),
                  mismatch);
    }
    // The list has four rows but three names, which agrees with the count of 3. Empty rows are
    // therefore left out when the numbers are compared, and row 2 is then refused for being empty.
    EXPECT_EQ(with([](Settings& s) {
                  s.mode = modeSections;
                  s.count = 3;
                  s.topics = {"A", "", "B", "C"};
              }),
              "В списке тем разделов строка № 2 пустая! Уберите пустую строку или напишите тему. Вернитесь и "
              "найдите "
              "ошибку!");
}

// Uses values that differ from the defaults, so that a field the reader dropped would be noticed.
// The file names its own mode, which must win over the modeAll passed in.
TEST(SettingsFile, WrittenAndReadBack) {
    Settings s = smallest();
    s.title = cp("Тест");
    s.iconNo = "7";
    // A colour without the "$" is accepted and comes back with the same spelling.
    s.mainColor = "00FFFF2B";
    s.password = "abcd";
    s.description = cp("Описание");
    s.levels[1].message = "*"; // a literal "*" comes back empty too
    s.mode = modeSections;
    s.count = 2;
    s.topics = {cp("Клетка"), cp("Ткани")};
    const auto result = parseSettingsFile(settingsFileBytes(s), "bio_0.txt", modeAll);
    ASSERT_TRUE(result.has_value()) << wording::readErrorText(result.error());
    Settings expected = s;
    expected.fileCount = 1;
    expected.levels[1].message = "";
    // A percentage of 0 (a level never set) comes back as it was written.
    EXPECT_EQ(result.value().settings.title, expected.title);
    EXPECT_EQ(result.value().settings.iconNo, "7");
    EXPECT_EQ(result.value().settings.mainColor, "00FFFF2B");
    // 0x00FFFF2B is 16777003. The bar colour below was written with a "$", so both spellings are
    // read as hexadecimal.
    EXPECT_EQ(result.value().mainValue, 16777003u);
    EXPECT_EQ(result.value().barValue, 0x00DCB9FFu);
    EXPECT_EQ(result.value().settings.password, "abcd");
    EXPECT_EQ(result.value().settings.description, expected.description);
    EXPECT_EQ(result.value().settings.levelCount, 2);
    // The whole array is compared, so the entries beyond the two levels in use must still have
    // their default values after reading.
    EXPECT_EQ(result.value().settings.levels, expected.levels);
    EXPECT_EQ(result.value().settings.mode, modeSections);
    EXPECT_EQ(result.value().settings.count, 2);
    EXPECT_EQ(result.value().settings.topics, expected.topics);
}

// "*" is turned back into an empty string for the password, but the title comes back as the
// default name that was written for it.
TEST(SettingsFile, DefaultsComeBack) {
    const auto result = parseSettingsFile(settingsFileBytes(smallest()), "bio_0.txt", modeAll);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result.value().settings.title, cp("Вирма"));
    EXPECT_EQ(result.value().settings.password, "");
    EXPECT_EQ(result.value().settings.iconNo, "0");
    EXPECT_EQ(result.value().settings.description, "");
    EXPECT_EQ(result.value().settings.mode, modeAll);
    EXPECT_TRUE(result.value().settings.topics.empty());
}

// One fixture is scrambled by the test and the other is read as stored; both must give the same
// settings.
TEST(SettingsFile, GoodFixturesRead) {
    for (const auto& bytes :
         {test::scrambledFixture("settings_good.txt"), test::rawFixture("other_writer_settings.txt")}) {
        const auto result = parseSettingsFile(bytes, "bio_0.txt", modeAll);
        ASSERT_TRUE(result.has_value()) << wording::readErrorText(result.error());
        const Settings& s = result.value().settings;
        EXPECT_EQ(s.title, cp("Тест по биологии"));
        EXPECT_EQ(s.iconNo, "3");
        EXPECT_EQ(s.barColor, "00DCB9FF");
        EXPECT_EQ(s.password, "");
        EXPECT_EQ(s.description, cp("Ответьте на вопросы о клетке."));
        EXPECT_EQ(s.levelCount, 2);
        EXPECT_EQ(s.levels[1], (GradeLevel{cp("Зачтено"), cp("Молодец!"), 60, "0_ris.jpg"}));
        EXPECT_EQ(s.levels[2], (GradeLevel{cp("Незачтено"), "", 1, ""}));
        EXPECT_EQ(s.mode, modeSections);
        EXPECT_EQ(s.count, 3);
        EXPECT_EQ(s.topics, (std::vector<std::string>{cp("Клетка"), cp("Ткани"), cp("Органы")}));
    }
}

// A line that merely begins with a full stop ends the list, so ".B" closes it and "C" is not taken
// as a topic. The reader does not compare the count with the topics: 20 is announced, two are
// found, and the file is still accepted.
TEST(SettingsFile, TopicsEndAtAFullStopAndAcceptEmptyLines) {
    auto lines = settingsFileLines(smallest());
    // Drops mode, count and the closing full stop, to put another ending in their place.
    lines.resize(lines.size() - 3);
    for (const char* l : {"rasdel", "20", "A", "", ".B", "C", "."})
        lines.emplace_back(l);
    const auto result = parseSettingsFile(scrambledFile(lines), "bio_0.txt", modeAll);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result.value().settings.count, 20);
    EXPECT_EQ(result.value().settings.topics, (std::vector<std::string>{"A", ""}));
}

// An unknown word gives mode -1, and the mode passed in then decides whether topics are read. "T"
// is therefore a topic under modeSections, while under modeAll it is left unread and is not
// damage.
TEST(SettingsFile, UnknownModeKeepsTheCurrentOne) {
    auto lines = settingsFileLines(smallest());
    // The mode is third from the end as long as no topics are written.
    lines[lines.size() - 3] = "maybe";
    lines.insert(lines.end() - 1, "T");
    for (int current : {modeAll, modeSections}) {
        const auto result = parseSettingsFile(scrambledFile(lines), "bio_0.txt", current);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result.value().settings.mode, -1);
        EXPECT_EQ(result.value().settings.topics.size(), current == modeSections ? 1u : 0u);
    }
}

TEST(SettingsFile, DamagedFilesNameFileLineAndWhatWasExpected) {
    const struct {
        const char* fixture;
        int line;
        const char* expected;
    } cases[] = {
        {"settings_bad_icon.txt", 2, "ожидался номер иконки от 0 до 9"},
        {"settings_bad_colour.txt", 3, "основной цвет: Недопустимое представление 16-ричного числа"},
        {"settings_bad_levels.txt", 10, "ожидалось число: количество уровней оценок"},
        {"settings_bad_percent.txt", 13, "ожидалось число: процент ответов"},
        {"settings_bad_count.txt", 21, "ожидалось число: количество вопросов или разделов"},
        {"settings_picture_path.txt", 14, "ожидалось имя рисунка без папки"},
        {"settings_missing_lines.txt", 13, "нет строки: процент ответов"},
        {"settings_no_topic_end.txt", 25, "нет строки: тема раздела или \".\""},
    };
    for (const auto& c : cases) {
        const auto result = parseSettingsFile(test::scrambledFixture(c.fixture), "bio_0.txt", modeAll);
        ASSERT_FALSE(result.has_value()) << c.fixture;
        EXPECT_EQ(result.error().line, c.line) << c.fixture;
        EXPECT_EQ(wording::readErrorText(result.error()),
                  "Файл «bio_0.txt» повреждён: строка " + std::to_string(c.line) + ": " + c.expected);
    }
    const auto empty = parseSettingsFile("", "bio_0.txt", modeAll);
    ASSERT_FALSE(empty.has_value());
    EXPECT_EQ(wording::readErrorText(empty.error()),
              "Файл «bio_0.txt» повреждён: строка 1: нет строки: название программы");
}

TEST(SettingsFile, NumbersTheirFieldCannotHoldAreDamage) {
    const std::vector<std::string> good = settingsFileLines(smallest());
    // Line (1-based) and value; the smallest settings have two levels and mode "jes".
    const struct {
        std::size_t line;
        const char* value;
        bool damaged;
    } cases[] = {
        {10, "1", true},  {10, "11", true},   {10, "-2", true}, {13, "101", true}, {13, "-1", true},
        {13, "0", false}, {13, "100", false}, {21, "21", true}, {21, "-1", true},  {21, "20", false},
    };
    for (const auto& c : cases) {
        // Works on a copy, so each case has one wrong number and the reported line can only be
        // that one.
        auto lines = good;
        lines[c.line - 1] = c.value;
        const auto result = parseSettingsFile(scrambledFile(lines), "bio_0.txt", modeAll);
        EXPECT_EQ(!result.has_value(), c.damaged) << c.line << " " << c.value;
        if (!result.has_value()) {
            EXPECT_EQ(result.error().line, int(c.line));
        }
    }
    // The range is part of the message.
    auto lines = good;
    lines[9] = "11";
    const auto levels = parseSettingsFile(scrambledFile(lines), "bio_0.txt", modeAll);
    ASSERT_FALSE(levels.has_value());
    EXPECT_EQ(wording::readErrorText(levels.error()),
              "Файл «bio_0.txt» повреждён: строка 10: ожидалось число от 2 до 10: количество уровней оценок");
    // A line that is not a stored line, even one whose content is never read (line 7).
    std::string bytes = settingsFileBytes(smallest());
    auto raw = splitLines(bytes);
    raw[6].pop_back();
    bytes.clear();
    for (const auto& l : raw)
        bytes += l + "\r\n";
    const auto cut = parseSettingsFile(bytes, "bio_0.txt", modeAll);
    ASSERT_FALSE(cut.has_value());
    EXPECT_EQ(cut.error().line, 7);
}

} // namespace
} // namespace data
