#include "data/settings_file.h"

#include "data/codir.h"
#include "data/color1.h"
#include "data/text_lines.h"
#include "data/working_folder.h"

#include <algorithm>

namespace data {

namespace {

// "Вирма" in Windows-1251.
const std::string defaultTitle = "\xC2\xE8\xF0\xEC\xE0";

const char* const modeKeywords[] = {"jes", "no", "rasdel"};

int clampedLevels(const Settings& s) {
    return std::clamp(s.levelCount.value_or(minLevels), minLevels, maxLevels);
}

int modeOf(const Settings& s) {
    return (s.mode >= modeAll && s.mode <= modeSections) ? s.mode : modeAll;
}

std::string orDefault(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

} // namespace

std::optional<std::string> validateSettings(const Settings& s) {
    if (!s.levelCount)
        return "Не написано количество уровней! Вернитесь на нужное место и заполните!";
    const int levels = clampedLevels(s);
    for (int i = 1; i <= levels; ++i) {
        if (s.levels[static_cast<std::size_t>(i)].name.empty())
            return "Заполнение поля ОЦЕНКА обязательно! Вернитесь на нужное место и заполните!";
    }
    for (int i = 1; i <= levels; ++i) {
        const std::string& picture = s.levels[static_cast<std::size_t>(i)].picture;
        if (!picture.empty() && !isPictureName(picture, 0))
            return "В оценке № " + std::to_string(i) +
                   " имя рисунка нельзя записать в файл теста. Нажмите кнопку \"Копировать\": рисунок "
                   "будет скопирован в папку с программой под подходящим именем.";
    }
    const int mode = modeOf(s);
    if (mode == modeQuestions && s.count == 0)
        return "Укажите количество вопросов, которое программа будет выбирать из файла!";
    if (mode == modeSections) {
        const auto named =
            std::count_if(s.topics.begin(), s.topics.end(), [](const auto& t) { return !t.empty(); });
        if (named != s.count)
            return "У Вас не совпадает количество разделов и количество названий разделов (обязательно "
                   "должно "
                   "совпадать)! Может Вы забыли дать название разделу? Вернитесь и найдите ошибку!";
        for (int i = 1; i <= s.count; ++i) {
            if (s.topics[static_cast<std::size_t>(i - 1)].empty())
                return "В списке тем разделов строка № " + std::to_string(i) +
                       " пустая! Уберите пустую строку или напишите тему. Вернитесь и найдите ошибку!";
        }
    }
    return std::nullopt;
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
        lines.push_back(std::to_string(std::clamp(g.percent, 0, 100)));
        lines.push_back(orDefault(g.picture, "*"));
    }
    lines.emplace_back(".");
    const int mode = modeOf(s);
    lines.emplace_back(modeKeywords[mode]);
    lines.push_back(mode == modeAll ? "0" : std::to_string(std::clamp(s.count, 0, 20)));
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

SettingsFileResult parseSettingsFile(std::string_view contents, std::string_view fileName, int currentMode) {
    const std::vector<std::string> lines = splitLines(contents);
    SettingsFileResult result;
    Settings& s = result.settings;
    std::size_t next = 0;

    struct Damaged {
        std::size_t index;
        std::string expected;
    };
    // Each read names what the line holds, for the message when it is missing or wrong.
    auto raw = [&](const char* what) -> std::string {
        if (next >= lines.size())
            throw Damaged{next, std::string("нет строки: ") + what};
        return lines[next++];
    };
    auto text = [&](const char* what) {
        std::string line = raw(what);
        if (auto broken = unscrambleStored(line))
            throw Damaged{next - 1, std::move(*broken)};
        return line;
    };
    // A number outside the range of its field would change as the field takes it: damage.
    auto number = [&](const char* what, int low, int high) {
        const auto value = parseDecimal(text(what));
        if (!value)
            throw Damaged{next - 1, std::string("ожидалось число: ") + what};
        if (*value < low || *value > high)
            throw Damaged{next - 1, std::string("ожидалось число от ") + std::to_string(low) + " до " +
                                        std::to_string(high) + ": " + what};
        return *value;
    };
    // Lines whose content is not read are still stored lines.
    auto skipped = [&](const char* what) { text(what); };
    auto colour = [&](const char* what, std::string& into, std::uint32_t& value) {
        into = text(what);
        try {
            value = hexToInt(into);
        } catch (const ConversionError& e) {
            throw Damaged{next - 1, std::string(what) + ": " + e.what()};
        }
    };
    auto starIsEmpty = [](std::string v) { return v == "*" ? std::string() : v; };

    try {
        s.title = text("название программы");
        s.iconNo = text("номер иконки");
        const auto icon = parseDecimal(s.iconNo);
        if (!icon || *icon < 0 || *icon > 9)
            throw Damaged{next - 1, "ожидался номер иконки от 0 до 9"};
        colour("основной цвет", s.mainColor, result.mainValue);
        colour("цвет верхней и нижней панели", s.barColor, result.barValue);
        colour("цвет центральной панели", s.centerColor, result.centerValue);
        s.password = starIsEmpty(text("пароль"));
        skipped("количество текстовых файлов");
        s.description = text("описание теста");
        skipped("\".\" после описания");
        s.levelCount = number("количество уровней оценок", minLevels, maxLevels);
        for (int i = 1; i <= *s.levelCount; ++i) {
            GradeLevel& g = s.levels[static_cast<std::size_t>(i)];
            g.name = text("оценка");
            g.message = starIsEmpty(text("сообщение оценки"));
            g.percent = number("процент ответов", 0, 100);
            g.picture = starIsEmpty(text("имя рисунка оценки"));
            if (!g.picture.empty() && !isBareFileName(g.picture))
                throw Damaged{next - 1, "ожидалось имя рисунка без папки"};
        }
        skipped("\".\" после уровней оценок");
        const std::string keyword = text("способ вывода вопросов");
        s.mode = -1;
        for (int m = modeAll; m <= modeSections; ++m) {
            if (keyword == modeKeywords[m])
                s.mode = m;
        }
        s.count = number("количество вопросов или разделов", 0, 20);
        const int effective = s.mode >= 0 ? s.mode : currentMode;
        if (effective == modeSections) {
            for (;;) {
                std::string topic = text("тема раздела или \".\"");
                if (!topic.empty() && topic[0] == '.')
                    break;
                s.topics.push_back(std::move(topic));
            }
        }
    } catch (const Damaged& d) {
        result.settings = Settings{};
        result.mainValue = result.barValue = result.centerValue = 0;
        result.error = ReadError{std::string(fileName), static_cast<int>(d.index + 1), d.expected};
    }
    return result;
}

} // namespace data
