// The general settings file "bio_0.txt": title, icon, colours, password, number of question
// files, description, grade levels, drawing mode and section topics, one value a line.
#pragma once

#include "data/question_file.h"
#include "data/read_error.h"
#include "data/result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

inline constexpr int minLevels = 2;
inline constexpr int maxLevels = 10;
// Questions drawn (mode 1) or sections (mode 2).
inline constexpr int maxCount = 20;
// Grade levels are reached at a percentage of right answers.
inline constexpr int maxPercent = 100;
// The icons the quiz program offers, "0".."9".
inline constexpr int maxIconNo = 9;

struct GradeLevel {
    std::string name;
    std::string message; // empty: stored as "*"
    int percent = 0;
    std::string picture; // bare file name; empty: stored as "*"

    bool operator==(const GradeLevel&) const = default;
};

enum DrawingMode : int { modeAll = 0, modeQuestions = 1, modeSections = 2 };

// The values of the settings file. Text fields hold Windows-1251 bytes.
struct Settings {
    std::string title;     // empty: stored as "Вирма"
    std::string iconNo;    // "0".."9"; empty: stored as "0"
    std::string mainColor; // colour strings, stored as they stand
    std::string barColor;
    std::string centerColor;
    std::string password; // empty: stored as "*"
    int fileCount = 1;    // number of question files (stored, never read back)
    std::string description;
    // Number of grade levels; nothing when its field is empty. Clamped to 2..10 when stored.
    std::optional<int> levelCount;
    std::array<GradeLevel, maxLevels + 1> levels{}; // 1..levelCount
    // 0 "jes", 1 "no", 2 "rasdel". After reading, -1 when the line named no mode.
    int mode = modeAll;
    int count = 0;                   // questions (mode 1) or sections (mode 2)
    std::vector<std::string> topics; // the topics memo below its heading; mode 2 only

    bool operator==(const Settings&) const = default;
};

// The rules the settings must keep before they are written.
enum class SettingsRule {
    NoLevelCount,       // the number of grade levels is not given
    EmptyGradeName,     // a grade level without its grade
    UnwritablePicture,  // a grade level's picture name the file cannot hold
    NoQuestionCount,    // drawing questions, but how many is not given
    TopicCountMismatch, // drawing sections, but not as many named topics as sections
    EmptyTopic,         // drawing sections, and one of the topics is empty
};

// The first rule the settings break and where (the grade level or topic, 1-based; 0 otherwise).
struct SettingsProblem {
    SettingsRule rule = SettingsRule::NoLevelCount;
    int index = 0;

    bool operator==(const SettingsProblem&) const = default;
};

// The first rule the settings break, in the order the file is written.
Result<void, SettingsProblem> validateSettings(const Settings& settings);

// The plain lines of the file, before scrambling (for settings that validateSettings accepts).
std::vector<std::string> settingsFileLines(const Settings& settings);

// The bytes of the file.
std::string settingsFileBytes(const Settings& settings);

// What a settings file holds.
struct SettingsFileResult {
    Settings settings;
    std::uint32_t mainValue = 0, barValue = 0, centerValue = 0; // the colours as 0x00BBGGRR
};

// Reads a whole settings file into values, as the window takes them: the password, messages and
// picture names stored as "*" come back empty; line 7 is not read. The topics are read when the
// mode line says "rasdel", or when it names no mode and currentMode is 2. A damaged file gives the
// error: a line that is not a stored line, a missing line, or a number that its field cannot hold
// (levels 2..10, percentages 0..100 where 0 is a level never set, the count 0..maxCount).
Result<SettingsFileResult, ReadError> parseSettingsFile(std::string_view contents, std::string_view fileName,
                                                        int currentMode);

} // namespace data
