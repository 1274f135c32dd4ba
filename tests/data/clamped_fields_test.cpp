// Values beyond the range of their field reach the settings file as the field would clamp them, so
// that the file always reads back: the reader takes a number its field cannot hold for damage.
#include "data/settings_file.h"
#include "test_util.h"
#include "wording/data_messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace data {
namespace {

using test::cp;

Settings twoLevels() {
    Settings s;
    s.mainColor = "$00FFFF2B";
    s.barColor = "$00DCB9FF";
    s.centerColor = "$00BBFFFF";
    s.levelCount = 2;
    s.levels[1] = {cp("Зачтено"), "", 60, ""};
    s.levels[2] = {cp("Незачтено"), "", 0, ""};
    s.mode = modeQuestions;
    s.count = 5;
    return s;
}

TEST(ClampedFields, OutOfRangeValuesAreWrittenClampedAndReadBack) {
    struct Case {
        int percent1, percent2, count;
        const char *percent1Line, *percent2Line, *countLine;
    };
    const Case cases[] = {
        {100, 0, 20, "100", "0", "20"}, // the ends of the ranges stay
        {150, -5, 21, "100", "0", "20"},
        {101, -1, 99, "100", "0", "20"},
        {0, 100, -3, "0", "100", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent1Line + std::string(" ") + c.percent2Line + " " + c.countLine);
        Settings s = twoLevels();
        s.levels[1].percent = c.percent1;
        s.levels[2].percent = c.percent2;
        s.count = c.count;
        const std::vector<std::string> lines = settingsFileLines(s);
        // Lines 13 and 17: the percentages of the two levels; then ".", the mode and its count.
        ASSERT_EQ(lines.size(), 22u);
        EXPECT_EQ(lines[12], c.percent1Line);
        EXPECT_EQ(lines[16], c.percent2Line);
        EXPECT_EQ(lines[19], "no");
        EXPECT_EQ(lines[20], c.countLine);

        const auto read = parseSettingsFile(settingsFileBytes(s), "bio_0.txt", modeAll);
        ASSERT_TRUE(read.has_value()) << wording::readErrorText(read.error());
        const Settings& back = read.value().settings;
        EXPECT_EQ(std::to_string(back.levels[1].percent), c.percent1Line);
        EXPECT_EQ(std::to_string(back.levels[2].percent), c.percent2Line);
        EXPECT_EQ(std::to_string(back.count), c.countLine);
    }
}

} // namespace
} // namespace data
