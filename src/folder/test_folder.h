// The test folder: the settings file, the question files, the folder scan, and the files left under
// a temporary name by a write that did not end. Every name here is a bare name in Windows-1251, as
// every name of the data layer is; every call that can fail returns a Result.
#pragma once

#include "data/question_file.h"
#include "data/read_error.h"
#include "data/settings_file.h"
#include "data/tzapis.h"
#include "data/working_folder.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

namespace folder {

// Why a file was not read: it could not be opened or read (cause), or what it holds is damaged.
struct ReadFailure {
    std::string fileName;
    std::error_code cause;
    std::optional<data::ReadError> damage;
};

// Why a file was not written: a check refused the values (nothing was written, a temporary file of
// the attempt is gone), or the system failed a step of the write.
template <class Problem> using WriteFailure = std::variant<Problem, data::WriteError>;
template <class Problem> using WriteResult = data::Result<void, WriteFailure<Problem>>;
using SettingsWrite = WriteResult<data::SettingsProblem>;
using QuestionsWrite = WriteResult<data::QuestionProblem>;

// Whether the check refused the values.
template <class Problem> bool refused(const WriteResult<Problem>& r) {
    return !r.has_value() && std::holds_alternative<Problem>(r.error());
}
// Whether the file holds the new content, with or without an error.
template <class Problem> bool written(const WriteResult<Problem>& r) {
    if (r.has_value())
        return true;
    const data::WriteError* e = std::get_if<data::WriteError>(&r.error());
    return e && e->written;
}
// Whether the system failed the write and the file does not hold the new content.
template <class Problem> bool failedInSystem(const WriteResult<Problem>& r) {
    return !refused(r) && !written(r);
}
// Whether the file holds the new content and the folder confirmed it on disk.
template <class Problem> bool confirmed(const WriteResult<Problem>& r) {
    if (r.has_value())
        return true;
    const data::WriteError* e = std::get_if<data::WriteError>(&r.error());
    return e && data::targetConfirmed(data::ReplaceResult(data::fail(*e)));
}

// What a file left under a temporary name holds.
enum class LeftoverKind { Empty, Readable, Damaged };

struct Leftover {
    std::string name; // settingsTempName or questionTempName
    bool settings = false;
    LeftoverKind kind = LeftoverKind::Damaged;
    // Where a readable one is kept: the settings file, or the first free question file of the first
    // section (empty for the others).
    std::string target;
    bool targetExists = false;
};

// A free question-file name and its number.
struct FreeName {
    std::string name;
    int number = 1;
};

class TestFolder {
public:
    explicit TestFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const data::WorkingFolder& files() const { return folder_; }

    // The settings file read whole into values; currentMode as data::parseSettingsFile takes it.
    data::Result<data::SettingsFileResult, ReadFailure> readSettings(int currentMode) const;
    // Checks the settings and writes them, forced to disk, under the temporary name; the exit moves
    // them into place. A refusal leaves no temporary file behind.
    SettingsWrite writeSettings(const data::Settings& settings) const;
    // Nothing half-written stays behind: the temporary settings file is removed if it is there.
    void discardSettings() const;
    // Exit: the written settings take the settings file's place, read-only.
    data::ReplaceResult replaceSettings() const;

    // A question file read whole.
    data::Result<std::vector<data::TZapis>, ReadFailure> readQuestions(std::string_view name) const;
    // Checks the questions and writes them: the temporary file of an edit (questionTempName) as it
    // is, any other name through the temporary file renamed into place, so that no half-written
    // question file ever carries a name the quiz program reads.
    QuestionsWrite writeQuestions(std::string_view name, std::span<const data::TZapis> questions) const;
    // The end of an edit: the temporary file takes the edited file's place, read-only.
    data::ReplaceResult replaceEdited(std::string_view editedName) const;
    // The first prefix + n + ".txt" from n = from up that is not there.
    FreeName firstFreeQuestionFile(std::string_view prefix, int from) const;

    // The question files present, in catalogue order.
    std::vector<std::string> scan() const;
    // Whether files can be made in the folder; the system's error when not.
    data::Result<void, std::error_code> checkWritable() const;

    // The file left under the temporary name given, when it is there.
    std::optional<Leftover> leftover(std::string_view name) const;
    // Keeps a readable leftover under its target.
    data::ReplaceResult keep(const Leftover& leftover) const;
    // Removes a leftover, read-only or not.
    data::Result<void, std::error_code> remove(const Leftover& leftover) const;

private:
    data::WorkingFolder folder_;
};

} // namespace folder
