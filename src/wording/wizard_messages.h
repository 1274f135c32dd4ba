// The words of the wizard's steps (UTF-8): what Next and Back say when they cannot go on, the
// window's captions while questions are entered, the catalogue and the sections, and finishing a
// question file.
#pragma once

#include <string>
#include <string_view>

namespace wording {

// Next on the instructions page without a mode chosen.
std::string_view noModeChosen();
// Next on the appearance page: no file chosen to edit; the sections mode without a number of them.
std::string_view noEditedFileChosen();
std::string_view noSectionCount();
// A line of the topics memo past the last section.
std::string_view tooManySectionsInTopics();
// "Новый раздел" after the last section.
std::string_view noMoreSections();
// "Новый раздел": is a new section begun?
std::string_view newSectionQuestion();
// A click into the number of files while editing: is a file added?
std::string_view addFileQuestion();
// The question page of the last file planned.
std::string_view allPlannedFilesCreated();
// The 101st question.
std::string_view noMoreQuestions();
// The caption of the finishing button while editing.
std::string_view finishEditingCaption();
// The long instructions of the answer page while stored questions are checked.
std::string_view checkingInstructions();
// A stored question whose picture cannot be shown.
std::string pictureNotLoaded(std::string_view name);

// The window's caption while a file is edited (its name as the catalogue gives it) or created
// (its number); entering: the question being entered is shown, question its number; otherwise
// the number of the stored question shown.
std::string editingCaption(std::string_view fileName, bool entering, int question);
std::string creatingCaption(int fileNo, bool entering, int question);

// Finishing a question file: the question asked first, and the success said afterwards (the path
// as the system writes it).
std::string_view finishCreatingQuestion();
std::string_view finishEditingQuestion();
std::string fileCreated(std::string_view path);
std::string fileEdited(std::string_view path);

} // namespace wording
