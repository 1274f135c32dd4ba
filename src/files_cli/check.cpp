#include "files_cli/check.h"

#include "data/cp1251.h"
#include "data/question_file.h"
#include "data/settings_file.h"
#include "files_cli/convert.h"
#include "wording/data_messages.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

namespace files_cli {

namespace {

namespace fs = std::filesystem;

bool isWritable(const fs::path& p) {
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    if (ec)
        return false;
    return (status.permissions() &
            (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
}

std::string inQuotes(std::string_view name) {
    return "«" + std::string(name) + "»";
}

// Section k (1..10) of a catalogue name.
int sectionOf(std::string_view name) {
    for (std::size_t k = 0; k < data::sectionPrefixes.size(); ++k) {
        if (name.substr(0, data::sectionPrefixes[k].size()) == data::sectionPrefixes[k])
            return static_cast<int>(k) + 1;
    }
    return 0;
}

} // namespace

std::vector<std::string> checkFolder(const data::WorkingFolder& folder) {
    std::vector<std::string> findings;
    auto add = [&](std::string text) { findings.push_back(std::move(text)); };
    const std::string settingsName(data::settingsFileName);

    // The general settings.
    std::optional<data::Settings> settings;
    if (!folder.exists(data::settingsFileName)) {
        add(settingsName + ": файла нет — программа «Вирма» не сможет открыть тест");
    } else {
        std::string bytes;
        if (const auto ec = folder.read(data::settingsFileName, bytes)) {
            add(wording::describeError("Не удалось прочитать файл", settingsName, ec));
        } else {
            const auto read = data::parseSettingsFile(bytes, settingsName, data::modeAll);
            if (!read.has_value()) {
                add(wording::readErrorText(read.error()));
            } else {
                settings = read.value().settings;
                if (settings->mode < data::modeAll || settings->mode > data::modeSections)
                    add(settingsName + ": режим вывода вопросов не «jes», не «no» и не «rasdel»");
                else if (const auto checked = data::validateSettings(*settings); !checked.has_value())
                    add(settingsName + ": " + wording::settingsProblemText(checked.error()));
            }
        }
    }
    if (settings) {
        const int levels = settings->levelCount.value_or(data::minLevels);
        for (int i = 1; i <= levels; ++i) {
            const data::GradeLevel& level = settings->levels[static_cast<std::size_t>(i)];
            if (i > 1) {
                const data::GradeLevel& above = settings->levels[static_cast<std::size_t>(i - 1)];
                if (level.percent >= above.percent)
                    add(settingsName + ": уровень " + std::to_string(i) + ": процент " +
                        std::to_string(level.percent) + " не меньше, чем у уровня " + std::to_string(i - 1) +
                        " (" + std::to_string(above.percent) + ")");
            }
            if (!level.picture.empty() &&
                (!data::isBareFileName(level.picture) || !folder.exists(level.picture)))
                add(settingsName + ": уровень " + std::to_string(i) + ": нет рисунка " +
                    inQuotes(data::cp1251ToUtf8(level.picture)));
        }
    }

    for (const std::string_view temp : {data::settingsTempName, data::questionTempName}) {
        if (folder.exists(temp))
            add(std::string(temp) + ": остался временный файл незаконченной записи");
    }

    // The question files, as the catalogue lists them.
    const std::vector<std::string> files = folder.scanQuestionFiles();
    std::vector<std::pair<std::string, int>> questionCounts; // files that were read completely
    for (const std::string& name : files) {
        std::string bytes;
        if (const auto ec = folder.read(name, bytes)) {
            add(wording::describeError("Не удалось прочитать файл", name, ec));
            continue;
        }
        const data::QuestionFileResult parsed = data::parseQuestionFile(bytes, name);
        if (!parsed.has_value()) {
            add(wording::readErrorText(parsed.error()));
            continue;
        }
        const std::vector<data::TZapis>& questions = parsed.value();
        questionCounts.emplace_back(name, static_cast<int>(questions.size()));
        if (questions.empty())
            add(name + ": в файле нет ни одного вопроса");
        for (std::size_t k = 0; k < questions.size(); ++k) {
            const data::TZapis& q = questions[k];
            const std::string where = name + ": вопрос " + std::to_string(k + 1) + ": ";
            if (const auto refusal = writerRefusal(q))
                add(where + *refusal);
            // Points above 10 are kept as they are, but the window's points field cannot show them.
            for (int j = 1; j <= q.answerCount && j <= data::maxAnswers; ++j)
                if (q.points[static_cast<std::size_t>(j)] > 10)
                    add(where + "ответ " + std::to_string(j) + ": " +
                        std::to_string(q.points[static_cast<std::size_t>(j)]) + " баллов, больше 10");
            if (q.hasPicture && !q.pictureName.empty() && !folder.exists(q.pictureName))
                add(where + "нет рисунка " + inQuotes(data::cp1251ToUtf8(q.pictureName)));
        }
    }

    // Entries named like question files that are no plain files (a folder, a FIFO, a link to a
    // device): the catalogue leaves them out, and the quiz program cannot read them either.
    for (const std::string_view prefix : data::sectionPrefixes) {
        for (int n = 1; n <= data::maxFileNumber; ++n) {
            const std::string name = data::questionFileName(prefix, n);
            std::string bytes;
            if (std::find(files.begin(), files.end(), name) != files.end() || !folder.exists(name))
                continue;
            if (const auto ec = folder.read(name, bytes))
                add(wording::describeError("Не удалось прочитать файл", name, ec));
        }
    }

    // The drawing mode against the files.
    if (settings && settings->mode == data::modeQuestions) {
        for (const auto& [name, count] : questionCounts) {
            if (settings->count > count)
                add(name + ": режим «no»: программа выбирает из файла вопросов: " +
                    std::to_string(settings->count) + ", а в файле их: " + std::to_string(count));
        }
    }
    if (settings && settings->mode == data::modeSections) {
        bool held[11] = {};
        int sections = 0;
        for (const std::string& name : files) {
            const int k = sectionOf(name);
            if (k > 0 && !held[k]) {
                held[k] = true;
                ++sections;
            }
        }
        if (settings->count > sections)
            add(settingsName + ": режим «rasdel» выбирает разделов: " + std::to_string(settings->count) +
                ", а разделов с файлами в папке: " + std::to_string(sections));
        for (std::size_t i = 0; i < settings->topics.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            const std::string& topic = settings->topics[i];
            if (topic.empty())
                continue;
            const std::string label = settingsName + ": тема " + std::to_string(k) + " " +
                                      inQuotes(data::cp1251ToUtf8(topic)) + ": ";
            if (k > static_cast<int>(data::sectionPrefixes.size()))
                add(label + "разделов только 10");
            else if (!held[k])
                add(label + "в разделе нет ни одного файла (" +
                    std::string(data::sectionPrefixes[static_cast<std::size_t>(k - 1)]) + "N.txt)");
        }
    }

    // The read-only mark.
    if (folder.exists(data::settingsFileName) && isWritable(folder.pathOf(data::settingsFileName)))
        add(settingsName + ": файл не помечен «только для чтения»");
    for (const std::string& name : files) {
        if (isWritable(folder.pathOf(name)))
            add(name + ": файл не помечен «только для чтения»");
    }
    return findings;
}

} // namespace files_cli
