#include "files_cli/check.h"

#include "data/cp1251.h"
#include "data/question_file.h"
#include "data/settings_file.h"
#include "wording/check_messages.h"
#include "wording/data_messages.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <array>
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

// Section k (1..10) of a catalogue name.
int sectionOf(std::string_view name) {
    for (std::size_t k = 0; k < data::sectionPrefixes.size(); ++k) {
        if (name.substr(0, data::sectionPrefixes[k].size()) == data::sectionPrefixes[k])
            return static_cast<int>(k) + 1;
    }
    return 0;
}

// What the rules of a check share: the folder, its settings once read, its question files as the
// catalogue lists them, and the findings so far. The rules run in the order of the table below;
// those after the question files use what they found.
struct FolderCheck {
    explicit FolderCheck(const data::WorkingFolder& f) : folder(f) {}

    const data::WorkingFolder& folder;
    std::vector<std::string> findings;
    std::string settingsName = std::string(data::settingsFileName);
    std::optional<data::Settings> settings;
    std::vector<std::string> files;
    std::vector<std::pair<std::string, int>> questionCounts; // files that were read completely

    void add(std::string text) { findings.push_back(std::move(text)); }
    bool inMode(int mode) const { return settings && settings->mode == mode; }
};

// The general settings: there, readable, and within the rules the tool writes them by.
void checkSettingsFile(FolderCheck& c) {
    if (!c.folder.exists(data::settingsFileName)) {
        c.add(wording::settingsMissing(c.settingsName));
        return;
    }
    std::string bytes;
    if (const auto ec = c.folder.read(data::settingsFileName, bytes)) {
        c.add(wording::readFailedText(c.settingsName, ec));
        return;
    }
    const auto read = data::parseSettingsFile(bytes, c.settingsName, data::modeAll);
    if (!read.has_value()) {
        c.add(wording::readErrorText(read.error()));
        return;
    }
    c.settings = read.value().settings;
    if (c.settings->mode < data::modeAll || c.settings->mode > data::modeSections)
        c.add(wording::settingsModeUnknown(c.settingsName));
    else if (const auto checked = data::validateSettings(*c.settings); !checked.has_value())
        c.add(wording::settingsRefused(c.settingsName, wording::settingsProblemText(checked.error())));
}

// The picture's problem, or nothing when it shows: the file is missing, cannot be read, or holds
// no picture that can be loaded.
std::optional<wording::PictureProblem> findPictureProblem(const data::WorkingFolder& folder,
                                                          const std::string& name) {
    using wording::PictureProblem;
    using wording::PictureTrouble;
    const std::string shown = data::cp1251ToUtf8(name);
    if (!data::isBareFileName(name) || !folder.exists(name))
        return PictureProblem{PictureTrouble::Missing, shown};
    std::string bytes;
    if (const auto ec = folder.read(name, bytes))
        return PictureProblem{PictureTrouble::Unreadable, shown, ec};
    QByteArray picture = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&picture);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (reader.read().isNull())
        return PictureProblem{PictureTrouble::NotAPicture, shown};
    return std::nullopt;
}

// The grade levels: percents that fall from each level to the next, pictures that are there.
void checkGradeLevels(FolderCheck& c) {
    if (!c.settings)
        return;
    const int levels = c.settings->levelCount.value_or(data::minLevels);
    for (int i = 1; i <= levels; ++i) {
        const data::GradeLevel& level = c.settings->levels[static_cast<std::size_t>(i)];
        if (i > 1) {
            const data::GradeLevel& above = c.settings->levels[static_cast<std::size_t>(i - 1)];
            if (level.percent >= above.percent)
                c.add(wording::levelPercentNotFalling(c.settingsName, i, level.percent, above.percent));
        }
        if (level.picture.empty())
            continue;
        if (const auto problem = findPictureProblem(c.folder, level.picture))
            c.add(wording::levelPicture(c.settingsName, i, wording::pictureProblemText(*problem)));
    }
}

// Temporary files left by a write that did not end.
void checkTemporaryFiles(FolderCheck& c) {
    for (const std::string_view temp : {data::settingsTempName, data::questionTempName}) {
        if (c.folder.exists(temp))
            c.add(wording::temporaryFileLeft(temp));
    }
}

// One question as the window would refuse to store it, points the points field cannot show, a
// picture that is not there.
void checkQuestion(FolderCheck& c, const std::string& name, std::size_t k, const data::TZapis& q) {
    if (const auto checked = data::checkQuestion(q); !checked.has_value())
        c.add(wording::questionFinding(name, k + 1, wording::importRefusalText(checked.error())));
    // Points above 10 are kept as they are, but the window's points field cannot show them.
    for (int j = 1; j <= q.answerCount && j <= data::maxAnswers; ++j)
        if (q.points[static_cast<std::size_t>(j)] > 10)
            c.add(wording::questionFinding(
                name, k + 1, wording::pointsAboveTen(j, q.points[static_cast<std::size_t>(j)])));
    if (!q.hasPicture || q.pictureName.empty())
        return;
    if (const auto problem = findPictureProblem(c.folder, q.pictureName))
        c.add(wording::questionFinding(name, k + 1, wording::pictureProblemText(*problem)));
}

// The question files, as the catalogue lists them: each one read whole, then each of its questions.
void checkQuestionFiles(FolderCheck& c) {
    c.files = c.folder.scanQuestionFiles();
    for (const std::string& name : c.files) {
        std::string bytes;
        if (const auto ec = c.folder.read(name, bytes)) {
            c.add(wording::readFailedText(name, ec));
            continue;
        }
        const data::QuestionFileResult parsed = data::parseQuestionFile(bytes, name);
        if (!parsed.has_value()) {
            c.add(wording::readErrorText(parsed.error()));
            continue;
        }
        const std::vector<data::TZapis>& questions = parsed.value();
        c.questionCounts.emplace_back(name, static_cast<int>(questions.size()));
        if (questions.empty())
            c.add(wording::noQuestionInFile(name));
        for (std::size_t k = 0; k < questions.size(); ++k)
            checkQuestion(c, name, k, questions[k]);
    }
}

// Entries named like question files that are no plain files (a folder, a FIFO, a link to a
// device): the catalogue leaves them out, and the quiz program cannot read them either.
void checkEntriesThatAreNoFiles(FolderCheck& c) {
    for (const std::string_view prefix : data::sectionPrefixes) {
        for (int n = 1; n <= data::maxFileNumber; ++n) {
            const std::string name = data::questionFileName(prefix, n);
            std::string bytes;
            if (std::find(c.files.begin(), c.files.end(), name) != c.files.end() || !c.folder.exists(name))
                continue;
            if (const auto ec = c.folder.read(name, bytes))
                c.add(wording::readFailedText(name, ec));
        }
    }
}

// The "no" mode draws its count of questions from one file: each file must hold that many.
void checkQuestionsMode(FolderCheck& c) {
    if (!c.inMode(data::modeQuestions))
        return;
    for (const auto& [name, count] : c.questionCounts) {
        if (c.settings->count > count)
            c.add(wording::countAboveFile(name, c.settings->count, count));
    }
}

// The "rasdel" mode draws its count of sections: the folder must hold files in that many, and
// each topic must have a section with files.
void checkSectionsMode(FolderCheck& c) {
    if (!c.inMode(data::modeSections))
        return;
    bool held[11] = {};
    int sections = 0;
    for (const std::string& name : c.files) {
        const int k = sectionOf(name);
        if (k > 0 && !held[k]) {
            held[k] = true;
            ++sections;
        }
    }
    if (c.settings->count > sections)
        c.add(wording::sectionsAboveHeld(c.settingsName, c.settings->count, sections));
    for (std::size_t i = 0; i < c.settings->topics.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        const std::string& topic = c.settings->topics[i];
        if (topic.empty())
            continue;
        const std::string name = data::cp1251ToUtf8(topic);
        if (k > static_cast<int>(data::sectionPrefixes.size()))
            c.add(wording::topicBeyondSections(c.settingsName, k, name));
        else if (!held[k])
            c.add(wording::topicWithoutFiles(c.settingsName, k, name,
                                             data::sectionPrefixes[static_cast<std::size_t>(k - 1)]));
    }
}

// The read-only mark of the settings and of every question file.
void checkReadOnlyMarks(FolderCheck& c) {
    if (c.folder.exists(data::settingsFileName) && isWritable(c.folder.pathOf(data::settingsFileName)))
        c.add(wording::notReadOnly(c.settingsName));
    for (const std::string& name : c.files) {
        if (isWritable(c.folder.pathOf(name)))
            c.add(wording::notReadOnly(name));
    }
}

// The rules, in the order their findings are listed.
constexpr std::array<void (*)(FolderCheck&), 8> folderRules = {
    checkSettingsFile,          checkGradeLevels,   checkTemporaryFiles, checkQuestionFiles,
    checkEntriesThatAreNoFiles, checkQuestionsMode, checkSectionsMode,   checkReadOnlyMarks,
};

} // namespace

std::vector<std::string> checkFolder(const data::WorkingFolder& folder) {
    FolderCheck check(folder);
    for (const auto rule : folderRules)
        rule(check);
    return std::move(check.findings);
}

} // namespace files_cli
