// The words of the editors on the pages (UTF-8): the question and its answers, the grade levels and
// their pictures, the title field, the import of questions and the test on paper.
#pragma once

#include <string>
#include <string_view>

namespace wording {

// The question editor.
std::string_view answerInstructions(); // the instructions of the answer page of a new question
std::string_view noMoreAnswers();
std::string_view noFewerAnswers();
std::string_view removeQuestionQuestion();
std::string_view tooFewQuestionsToRemove();

// The grade-level editor.
std::string_view noMoreLevels();
std::string_view noFewerLevels();
std::string_view choosePictureFirst();
std::string pictureCopied(std::string_view name);

// The hint of an empty title field.
std::string_view titleHint();

// The import of questions on the question page.
std::string_view importChooserTitle();
std::string_view importFilterDocuments();
std::string_view importFilterOtherTest();
std::string_view importFilterAll();
std::string_view importOnlyOnQuestionPage();
std::string_view importFileFull();
std::string_view importNothingFound();
// A question taken without its picture: its slot, where it was and why.
std::string importLostPicture(int slot, std::string_view place, std::string_view reason);
std::string_view importPictureNameUnfit();
std::string_view importPicturesLost(); // followed by one line per question

// The test on paper.
std::string_view printButtonCaption();
std::string_view printButtonHint();
std::string_view printButtonName();
std::string_view printDefaultTitle();
std::string_view printFileSuffix();
std::string printReplaceQuestion(std::string_view path);
std::string_view printedWithNotes(); // followed by one line per note

} // namespace wording
