/*
 * Ties the checks and parsers of the data layer to the files of one folder. Writing has two
 * stages: writeSettings and writeQuestions leave checked content under a temporary name, and
 * replaceSettings or replaceEdited later moves it over the real file; a new question file does
 * both within writeQuestions. After an interrupted run, leftover inspects a temporary file and its
 * result goes to keep or remove. Failures come back as values, and the folder object is the only
 * state.
 */
#include "folder/test_folder.h"

namespace folder {

namespace {

// Exactly one of cause and damage is filled: here the system's error, in damaged() the parser's
// finding with an empty cause.
ReadFailure notRead(std::string_view name, std::error_code cause) {
    return ReadFailure{std::string(name), cause, std::nullopt};
}

ReadFailure damaged(std::string_view name, data::ReadError damage) {
    return ReadFailure{std::string(name), std::error_code(), std::move(damage)};
}

// What a leftover holds: nothing, what it was written as, or something that cannot be read as that.
LeftoverKind leftoverKind(const data::WorkingFolder& folder, const std::string& name, bool settings) {
    std::string bytes;
    // A file that cannot be read counts as damaged, not empty, since nothing is known of its
    // content.
    if (folder.read(name, bytes))
        return LeftoverKind::Damaged;
    if (settings) {
        // Tested before parsing, so that a write cut off before its first byte is told apart from
        // damaged content.
        if (bytes.empty())
            return LeftoverKind::Empty;
        // Only whether the text parses matters here; the values are dropped, so no drawing mode is
        // given.
        return data::parseSettingsFile(bytes, name, -1).has_value() ? LeftoverKind::Readable
                                                                    : LeftoverKind::Damaged;
    }
    const data::QuestionFileResult read = data::parseQuestionFile(bytes, name);
    if (!read.has_value())
        return LeftoverKind::Damaged;
    // A file without a single question holds nothing of the edit.
    return read.value().empty() ? LeftoverKind::Empty : LeftoverKind::Readable;
}

} // namespace

data::Result<data::SettingsFileResult, ReadFailure> TestFolder::readSettings(int currentMode) const {
    std::string bytes;
    if (const std::error_code ec = folder_.read(data::settingsFileName, bytes))
        return data::fail(notRead(data::settingsFileName, ec));
    auto read = data::parseSettingsFile(bytes, data::settingsFileName, currentMode);
    if (!read.has_value())
        return data::fail(damaged(data::settingsFileName, read.error()));
    return std::move(read).value();
}

SettingsWrite TestFolder::writeSettings(const data::Settings& settings) const {
    if (const auto checked = data::validateSettings(settings); !checked.has_value()) {
        // Also removes the result of an earlier successful write. Otherwise a later
        // replaceSettings would put those older values in place.
        discardSettings();
        return data::fail(WriteFailure<data::SettingsProblem>(checked.error()));
    }
    // The settings file itself stays as it was until replaceSettings.
    const data::ReplaceResult written =
        folder_.writeTemporary(data::settingsTempName, data::settingsFileBytes(settings));
    if (!written.has_value())
        return data::fail(WriteFailure<data::SettingsProblem>(written.error()));
    return {};
}

void TestFolder::discardSettings() const {
    // A removal that fails is not reported to the caller.
    if (folder_.exists(data::settingsTempName))
        (void)folder_.remove(data::settingsTempName);
}

// Expects a writeSettings that succeeded before it, as that is what leaves the temporary file to
// move.
data::ReplaceResult TestFolder::replaceSettings() const {
    return folder_.moveOver(data::settingsTempName, data::settingsFileName);
}

data::Result<std::vector<data::TZapis>, ReadFailure> TestFolder::readQuestions(std::string_view name) const {
    std::string bytes;
    if (const std::error_code ec = folder_.read(name, bytes))
        return data::fail(notRead(name, ec));
    data::QuestionFileResult read = data::parseQuestionFile(bytes, name);
    if (!read.has_value())
        return data::fail(damaged(name, read.error()));
    return std::move(read).value();
}

QuestionsWrite TestFolder::writeQuestions(std::string_view name,
                                          std::span<const data::TZapis> questions) const {
    const bool temporary = name == data::questionTempName;
    if (const auto checked = data::validateQuestions(questions); !checked.has_value()) {
        // Only the temporary file can be there to remove; a new file's name is still free.
        if (temporary && folder_.exists(name))
            (void)folder_.remove(name);
        return data::fail(WriteFailure<data::QuestionProblem>(checked.error()));
    }
    const std::string bytes = data::questionFileBytes(questions);
    // Both ways go through questionTempName, so a new question file must not be written while an
    // edit still waits under that name.
    const data::ReplaceResult written = temporary ? folder_.writeTemporary(name, bytes)
                                                  : folder_.replace(name, data::questionTempName, bytes);
    if (!written.has_value())
        return data::fail(WriteFailure<data::QuestionProblem>(written.error()));
    return {};
}

data::ReplaceResult TestFolder::replaceEdited(std::string_view editedName) const {
    // A name with a path in it could move the file out of the folder. It is refused before
    // anything is moved, and reported as a failed rename so that callers handle one kind of error.
    if (!data::isBareFileName(editedName))
        return data::fail(data::WriteError{data::WriteStep::Rename, std::string(editedName),
                                           std::make_error_code(std::errc::invalid_argument), false});
    return folder_.moveOver(data::questionTempName, editedName);
}

FreeName TestFolder::firstFreeQuestionFile(std::string_view prefix, int from) const {
    FreeName free;
    // Set before the call, because the search starts from it.
    free.number = from;
    free.name = folder_.firstFreeQuestionFile(prefix, free.number);
    return free;
}

std::vector<std::string> TestFolder::scan() const {
    return folder_.scanQuestionFiles();
}

data::Result<void, std::error_code> TestFolder::checkWritable() const {
    if (const std::error_code ec = folder_.checkWritable())
        return data::fail(ec);
    return {};
}

std::optional<Leftover> TestFolder::leftover(std::string_view name) const {
    if (!folder_.exists(name))
        return std::nullopt;
    Leftover l;
    l.name = std::string(name);
    // The name alone decides which parser judges the file and where it would be kept.
    l.settings = name == data::settingsTempName;
    l.kind = leftoverKind(folder_, l.name, l.settings);
    // Empty and damaged leftovers return without a target, so they can be removed but not kept.
    if (l.kind != LeftoverKind::Readable)
        return l;
    // The temporary name of an edit starts with the first section's prefix.
    l.target = l.settings ? std::string(data::settingsFileName)
                          : firstFreeQuestionFile(data::sectionPrefixes[0], 1).name;
    // True for settings when a settings file is present, which keep would then replace. A question
    // file's target was only just found free.
    l.targetExists = folder_.exists(l.target);
    return l;
}

// Needs a leftover of kind Readable, as the others have an empty target. The target is the one
// chosen by leftover() and is not looked up again.
data::ReplaceResult TestFolder::keep(const Leftover& leftover) const {
    return folder_.moveOver(leftover.name, leftover.target);
}

// The read-only mark is cleared first because Windows refuses to delete a file that has it. The
// outcome of that step is ignored: if the file still cannot go, the removal itself returns the
// error.
data::Result<void, std::error_code> TestFolder::remove(const Leftover& leftover) const {
    (void)folder_.clearReadOnly(leftover.name);
    if (const std::error_code ec = folder_.remove(leftover.name))
        return data::fail(ec);
    return {};
}

} // namespace folder
