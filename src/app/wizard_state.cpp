#include "app/wizard_state.h"

#include <algorithm>

int WizardState::shownAnswers() const {
    if (shownNo < 1 || shownNo > data::maxQuestions)
        return 0;
    return std::min<int>(questions.at(shownNo).answerCount, data::maxAnswers);
}

void WizardState::gradesLeft(bool editing) {
    // Nothing stored yet and the question being entered on screen: the next page is its question
    // page again, so that no empty question is stored as question 1.
    const bool nothingStored = entryNo == 1 && entering();
    if (editing)
        step = nothingStored ? WizardStep::OpenQuestionPage : WizardStep::LeaveQuestion;
    else
        // After Back with questions stored, Next shows stored question 1 again, also when the file
        // was added while editing; a question typed there is never dropped.
        step = cameBack && entryNo > 1 ? WizardStep::LeaveQuestion : WizardStep::OpenQuestionPage;
    // Going straight to the question page: there is no stored question 1 to show again.
    if (step == WizardStep::OpenQuestionPage && nothingStored)
        cameBack = false;
}

void WizardState::appearanceReached(WizardMode chosen) {
    mode = chosen;
    if (chosen == WizardMode::Editing)
        editingChosen = true;
    step = WizardStep::LeaveAppearance;
    screenChanged(WizardPage::Appearance, ScreenChange::Forward);
}

void WizardState::gradeLevelsShown(int levels, bool sectionsChosen) {
    gradeRows = levels;
    sectionsMode = sectionsChosen;
    screenChanged(WizardPage::Grades, ScreenChange::Forward);
}

void WizardState::answersShown(int count, ScreenChange how) {
    answerRows = count;
    screenChanged(WizardPage::Answer, how);
}

void WizardState::answerAdded() {
    ++answerRows;
    change = ScreenChange::AnswerAdded;
}

void WizardState::answerRemoved() {
    --answerRows;
    change = ScreenChange::AnswerRemoved;
}

void WizardState::pictureShown(PicturePreview shown) {
    preview = shown;
    change = ScreenChange::Picture;
}

void WizardState::levelAdded() {
    ++gradeRows;
    change = ScreenChange::LevelAdded;
}

void WizardState::levelRemoved() {
    --gradeRows;
    change = ScreenChange::LevelRemoved;
}

void WizardState::backToGrades() {
    screenChanged(WizardPage::Grades, ScreenChange::Back);
    preview = PicturePreview::None;
    step = WizardStep::LeaveAppearance;
    backStep = BackStep::FromGrades;
    cameBack = true;
}

void WizardState::backToAppearance() {
    screenChanged(WizardPage::Appearance, ScreenChange::Back);
    cameBack = true;
    step = WizardStep::LeaveInstructions;
    backStep = BackStep::FromQuestions;
}

void WizardState::questionPageShown() {
    answerRows = 0;
    preview = PicturePreview::None;
    screenChanged(WizardPage::Question, ScreenChange::Forward);
}

void WizardState::questionPageOpened() {
    // The last stored question was removed and Next stored the emptied page in its slot: take
    // that advance back, so the slot becomes the one of the question being entered.
    if (removedPending) {
        --entryNo;
        --shownNo;
        removedPending = false;
    }
    step = WizardStep::LeaveQuestion;
    // Back from the question page leads to the question before it or to the grade-level page,
    // also when this page follows the grade-level page reached by Back.
    backStep = BackStep::FromQuestions;
}

void WizardState::enteredStored() {
    ++entryNo;
    ++shownNo;
    step = WizardStep::OpenQuestionPage;
}

bool WizardState::stepForward() {
    backStep = BackStep::FromQuestions;
    // A removal moved the next question into the removed one's slot: show that slot.
    if (removedStepPending) {
        --shownNo;
        removedStepPending = false;
    }
    if (shownNo > 1) {
        ++shownNo;
    } else if (shownNo == 1) {
        // Coming back from the grade-level page shows question 1 again instead of moving past it.
        if (!cameBack)
            shownNo = 2;
        else
            cameBack = false;
    } else {
        shownNo = 1;
    }
    if (shownNo == entryNo)
        atNewEntry = true;
    return atNewEntry;
}

void WizardState::stepBack() {
    // After the removal of the last question its emptied slot is left without being stored, so
    // the question page has no advance to take back.
    removedPending = false;
    --shownNo;
}

void WizardState::removeShown() {
    preview = PicturePreview::None;
    change = ScreenChange::QuestionRemoved;
    // The next forward step shows the question that takes this slot.
    removedStepPending = true;
    if (shownNo >= entryNo - 1) {
        // The last stored question: its slot becomes the slot of the question being entered.
        removedPending = true;
    } else {
        // Every later question, the one being entered included, moves up one slot.
        questions.remove(shownNo, entryNo);
    }
    --entryNo;
}

void WizardState::questionsAppended(int count) {
    const int first = entryNo;
    entryNo += count;
    shownNo = first + 1;
    removedPending = false;
    removedStepPending = false;
    cameBack = false;
    step = WizardStep::LeaveQuestion;
    backStep = BackStep::FromQuestions;
}

void WizardState::fileRead(int nextSlot) {
    entryNo = nextSlot;
    shownNo = 0;
    fileLoaded = true;
    cameBack = false;
}

void WizardState::newFileBegun() {
    entryNo = 1;
    shownNo = 1;
    newFilePending = false;
    step = WizardStep::OpenQuestionPage;
}

void WizardState::fileAdded(int fileNumber) {
    mode = WizardMode::Creating;
    fileNo = fileNumber;
    entryNo = 1;
    shownNo = 1;
}
