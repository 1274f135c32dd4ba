// "Закончить создание файла" ("Закончить редактирование" while editing): the questions of the file in
// work are validated and written, and the wizard goes on with the next file.
#include "app/nabor.h"
#include "app/wizard_pages.h"
#include "data/working_folder.h"
#include "wording/wizard_messages.h"

#include <QDir>
#include <QFileInfo>

using widgets::ModalResult;

void Tfrm::BitBtn11Click() {
    if (!gateOpen()) // nothing acts before the right password
        return;
    // Before Next has left the instructions page there is no file to finish.
    if (state_.page == WizardPage::Instructions)
        return;
    const bool editing = state_.editing();
    const std::string_view question =
        editing ? wording::finishEditingQuestion() : wording::finishCreatingQuestion();
    if (dialogs().confirm(qtText(question)) != ModalResult::Ok)
        return;

    if (!editing) {
        const bool lastPlanned = SpinEdit1->value() == state_.fileNo;
        // A refused file is written again under the name chosen for it. A refusal while editing
        // chose no name (the edited file keeps its own), so a file added after it gets a fresh one.
        if (!state_.questionsInvalid || state_.newFileName.isEmpty())
            state_.newFileName = firstFreeQuestionFile();
        const QString target = state_.newFileName;
        // The writer leaves the file read-only.
        const folder::QuestionsWrite written = writeQuestionFile(target);
        if (folder::failedInSystem(written))
            unwrittenQuestionsFile_ = QFileInfo(target).fileName();
        if (state_.questionsInvalid)
            return; // the writer has said what to correct; the page stays as it is
        unwrittenQuestionsFile_.clear();
        journalFileWritten();
        // A file in place but not confirmed on disk has been said so: no success then.
        if (folder::confirmed(written))
            dialogs().message(qtText(wording::fileCreated(QDir::toNativeSeparators(target).toStdString())));
        if (lastPlanned) {
            state_.step = WizardStep::OpenQuestionPage;
            BitBtn1Click();
            return;
        }
        // The next file: the first Next begins it (its numbers start again), the second opens the
        // question page of its question 1.
        ++state_.fileNo;
        state_.newFilePending = true;
        state_.screenChanged(WizardPage::Question, ScreenChange::NextFile);
        showPages();
        state_.step = WizardStep::LeaveQuestion;
        SpinEdit3->setValue(SpinEdit3->minValue());
        BitBtn1Click();
        BitBtn1Click();
        return;
    }

    // Editing: the file is written to "bio_000.txt" first and then takes the edited file's place.
    const QString edited = QFileInfo(state_.workFileName).fileName();
    const folder::QuestionsWrite written =
        writeQuestionFile(workingFolder() + QString::fromLatin1(data::questionTempName));
    if (folder::failedInSystem(written))
        unwrittenQuestionsFile_ = edited;
    if (state_.questionsInvalid)
        return; // the edited file is untouched
    state_.workFileName = workingFolder() + edited;
    const data::ReplaceResult moved = replaceEditedQuestionFile(state_.workFileName);
    if (!data::targetWritten(moved)) {
        unwrittenQuestionsFile_ = edited;
        return; // the reason has been shown; the edited file is as it was
    }
    unwrittenQuestionsFile_.clear();
    journalFileWritten();
    if (data::targetConfirmed(moved))
        dialogs().message(
            qtText(wording::fileEdited(QDir::toNativeSeparators(state_.workFileName).toStdString())));
    state_.changed(ScreenChange::FileFinished);
    showPages();
}
