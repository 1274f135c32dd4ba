/*
 * Turns settings into the scrambled lines of their file and back. Writing lays the fields out in a
 * fixed order, which the three read functions follow field by field, so a change on one side needs
 * the same change on the other. Nothing on the writing path calls validateSettings: the caller
 * does that first. Reading passes one SettingsReader through the stages, which carries the
 * position and the first error, and parseSettingsFile hands out values only when no stage failed.
 */
#include "data/settings_file.h"

#include "data/color1.h"
#include "data/stored_lines.h"
#include "data/text_lines.h"
#include "data/working_folder.h"

#include <algorithm>

namespace data {

namespace {

// "Вирма" in Windows-1251.
const std::string defaultTitle = "\xC2\xE8\xF0\xEC\xE0";

// Indexed by DrawingMode: the writer picks by mode and the reader searches by index, so the order
// must match the enum.
const char* const modeKeywords[] = {"jes", "no", "rasdel"};

// A missing count or 0 gives 2 and 15 gives 10, so grades 1 to the result lie inside the levels
// array.
int clampedLevels(const Settings& s) {
    return std::clamp(s.levelCount.value_or(minLevels), minLevels, maxLevels);
}

// A mode outside 0..2, such as the -1 a read leaves for an unknown keyword, counts as modeAll,
// which keeps the index into modeKeywords in range.
int modeOf(const Settings& s) {
    return (s.mode >= modeAll && s.mode <= modeSections) ? s.mode : modeAll;
}

std::string orDefault(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

} // namespace

Result<void, SettingsProblem> validateSettings(const Settings& s) {
    if (!s.levelCount)
        return fail(SettingsProblem{SettingsRule::NoLevelCount});
    // The writer uses the same clamped count, so exactly the grades that get written are checked:
    // with a count of 15 these are grades 1 to 10.
    const int levels = clampedLevels(s);
    for (int i = 1; i <= levels; ++i) {
        if (s.levels[static_cast<std::size_t>(i)].name.empty())
            return fail(SettingsProblem{SettingsRule::EmptyGradeName, i});
    }
    // A pass of its own, so an empty name in grade 5 is reported before a bad picture in grade 2.
    // The length 0 lifts the limit of isPictureName.
    for (int i = 1; i <= levels; ++i) {
        const std::string& picture = s.levels[static_cast<std::size_t>(i)].picture;
        if (!picture.empty() && !isPictureName(picture, 0))
            return fail(SettingsProblem{SettingsRule::UnwritablePicture, i});
    }
    const int mode = modeOf(s);
    if (mode == modeQuestions && s.count == 0)
        return fail(SettingsProblem{SettingsRule::NoQuestionCount});
    if (mode == modeSections) {
        // Counts named topics over the whole vector, past the first s.count too. Equality also
        // proves that the vector has at least s.count entries, so the loop below stays in range.
        // With count 3 and the topics a, b, empty, c the counts agree, and the loop then reports
        // topic 3.
        const auto named =
            std::count_if(s.topics.begin(), s.topics.end(), [](const auto& t) { return !t.empty(); });
        if (named != s.count)
            return fail(SettingsProblem{SettingsRule::TopicCountMismatch});
        for (int i = 1; i <= s.count; ++i) {
            if (s.topics[static_cast<std::size_t>(i - 1)].empty())
                return fail(SettingsProblem{SettingsRule::EmptyTopic, i});
        }
    }
    return {};
}

std::vector<std::string> settingsFileLines(const Settings& s) {
    std::vector<std::string> lines;
    lines.push_back(orDefault(s.title, defaultTitle));
    lines.push_back(orDefault(s.iconNo, "0"));
    lines.push_back(s.mainColor);
    lines.push_back(s.barColor);
    lines.push_back(s.centerColor);
    lines.push_back(orDefault(s.password, "*"));
    lines.push_back(std::to_string(s.fileCount));
    lines.push_back(singleLine(s.description));
    lines.emplace_back(".");
    const int levels = clampedLevels(s);
    lines.push_back(std::to_string(levels));
    for (int i = 1; i <= levels; ++i) {
        const GradeLevel& g = s.levels[static_cast<std::size_t>(i)];
        lines.push_back(g.name);
        lines.push_back(orDefault(g.message, "*"));
        // What the field shows: a typed value beyond its range is written as the field would clamp it.
        lines.push_back(std::to_string(std::clamp(g.percent, 0, maxPercent)));
        lines.push_back(orDefault(g.picture, "*"));
    }
    lines.emplace_back(".");
    const int mode = modeOf(s);
    lines.emplace_back(modeKeywords[mode]);
    // Drawing everything needs no count, so a leftover one is written as 0.
    lines.push_back(mode == modeAll ? "0" : std::to_string(std::clamp(s.count, 0, maxCount)));
    if (mode == modeSections) {
        for (int i = 0; i < s.count && i < static_cast<int>(s.topics.size()); ++i)
            lines.push_back(s.topics[static_cast<std::size_t>(i)]);
    }
    lines.emplace_back(".");
    return lines;
}

std::string settingsFileBytes(const Settings& settings) {
    return scrambledFile(settingsFileLines(settings));
}

namespace {

// Reads the settings lines in order. The first damage is kept and every later read gives an empty
// value, so that each field reads as one line of its reader; the caller asks for the error once.
class SettingsReader {
public:
    SettingsReader(std::string_view contents, std::string_view fileName) : lines_(contents, fileName) {}

    bool failed() const { return error_.has_value(); }
    // Call only after failed() gave true: the optional is empty otherwise.
    const ReadError& error() const { return *error_; }

    std::string text(SettingsField field) {
        if (failed())
            return {};
        Result<std::string, ReadError> line = lines_.next(Damage::MissingLine, field);
        if (!line.has_value()) {
            error_ = line.error();
            return {};
        }
        return std::move(line).value();
    }
    // Lines whose content is not read are still stored lines.
    void skip(SettingsField field) { text(field); }
    // "*" stands for an empty value.
    std::string starIsEmpty(SettingsField field) {
        std::string value = text(field);
        return value == "*" ? std::string() : value;
    }
    // A number outside the range of its field would change as the field takes it: damage.
    int number(SettingsField field, int low, int high) {
        const std::string line = text(field);
        // Checked before parsing: the empty text of a failed read would otherwise count as
        // NotANumber and replace the first error.
        if (failed())
            return 0;
        const std::optional<int> value = parseDecimal(line);
        if (!value)
            return damaged(Damage::NotANumber, field);
        // A level count of 11 gives NumberOutOfRange with low 2 and high 10 for the message.
        // damaged fills error_ first, which the two assignments rely on.
        if (*value < low || *value > high) {
            damaged(Damage::NumberOutOfRange, field);
            error_->low = low;
            error_->high = high;
            return 0;
        }
        return *value;
    }
    std::string iconNo() {
        std::string line = text(SettingsField::IconNo);
        const std::optional<int> icon = parseDecimal(line);
        if (!failed() && (!icon || *icon < 0 || *icon > maxIconNo))
            damaged(Damage::BadIconNo, SettingsField::IconNo);
        return line;
    }
    std::string colour(SettingsField field, std::uint32_t& value) {
        std::string line = text(field);
        const Result<std::uint32_t, HexError> read = hexToInt(line);
        if (failed())
            return {};
        if (!read.has_value())
            damaged(Damage::BadColour, field);
        else
            value = read.value();
        return line;
    }
    // A picture name is a bare file name or "*".
    std::string picture(SettingsField field) {
        std::string name = starIsEmpty(field);
        if (!failed() && !name.empty() && !isBareFileName(name))
            damaged(Damage::PictureWithFolder, field);
        return name;
    }

private:
    // Marks the line read last, so it must run before another line is read. The 0 lets number
    // return the failure in one statement.
    int damaged(Damage damage, SettingsField field) {
        error_ = lines_.atLast(damage, field);
        return 0;
    }

    StoredLines lines_;
    std::optional<ReadError> error_;
};

// Lines 1 to 9: the window's looks, the password and the description.
void readAppearance(SettingsReader& in, SettingsFileResult& read) {
    Settings& s = read.settings;
    s.title = in.text(SettingsField::Title);
    s.iconNo = in.iconNo();
    s.mainColor = in.colour(SettingsField::MainColour, read.mainValue);
    s.barColor = in.colour(SettingsField::BarColour, read.barValue);
    s.centerColor = in.colour(SettingsField::CentreColour, read.centerValue);
    s.password = in.starIsEmpty(SettingsField::Password);
    in.skip(SettingsField::FileCount);
    s.description = in.text(SettingsField::Description);
    in.skip(SettingsField::DescriptionEnd);
}

// The number of grade levels, four lines for each, and the "." after them.
void readGrades(SettingsReader& in, Settings& s) {
    s.levelCount = in.number(SettingsField::LevelCount, minLevels, maxLevels);
    // A failed count is 0, so the loop does not start; damage inside a grade ends it after that
    // grade.
    for (int i = 1; i <= *s.levelCount && !in.failed(); ++i) {
        GradeLevel& g = s.levels[static_cast<std::size_t>(i)];
        g.name = in.text(SettingsField::GradeName);
        g.message = in.starIsEmpty(SettingsField::GradeMessage);
        g.percent = in.number(SettingsField::GradePercent, 0, maxPercent);
        g.picture = in.picture(SettingsField::GradePicture);
    }
    in.skip(SettingsField::LevelsEnd);
}

// The drawing mode, the count, and in section mode the topics up to the "." line.
void readDrawing(SettingsReader& in, Settings& s, int currentMode) {
    const std::string keyword = in.text(SettingsField::DrawingMode);
    s.mode = -1;
    for (int m = modeAll; m <= modeSections; ++m) {
        if (keyword == modeKeywords[m])
            s.mode = m;
    }
    s.count = in.number(SettingsField::Count, 0, maxCount);
    // An unknown keyword is no damage: s.mode stays -1, and the caller's mode decides just whether
    // topic lines follow.
    const int effective = s.mode >= 0 ? s.mode : currentMode;
    if (effective != modeSections)
        return;
    // Ends at the first line that starts with a dot. A file without one ends it too, since text
    // then fails with MissingLine. Empty topics are kept, and their number is not compared with
    // the count.
    for (;;) {
        std::string topic = in.text(SettingsField::Topic);
        if (in.failed() || (!topic.empty() && topic[0] == '.'))
            break;
        s.topics.push_back(std::move(topic));
    }
}

} // namespace

Result<SettingsFileResult, ReadError> parseSettingsFile(std::string_view contents, std::string_view fileName,
                                                        int currentMode) {
    SettingsReader in(contents, fileName);
    SettingsFileResult read;
    readAppearance(in, read);
    readGrades(in, read.settings);
    readDrawing(in, read.settings, currentMode);
    if (in.failed())
        return fail(in.error());
    return read;
}

} // namespace data
