// The step machine behind Next and Back: each step changes the wizard's state and shows the pages
// it calls for (wizard_pages.h); storing the question being entered, the section choice and the
// window captions. The walk through the questions
// (Next and Back on the question pages) is in frm_stepping.cpp.
#include "app/cp_text.h"
#include "app/frm_files.h"
#include "app/nabor.h"
#include "app/texts.h"
#include "app/wizard_pages.h"
#include "data/working_folder.h"
#include "widgets/accessibility.h"
#include "wording/wizard_messages.h"

#include <QFileInfo>
#include <vector>

namespace {

constexpr int kSectionCount = int(data::sectionPrefixes.size());

// Leaving the appearance page in creation mode: the line of the topics memo on which a selection ends
// names the section of the new files (line k, section k); line 0 is the memo's heading and changes
// nothing (no prefix then). A line past the last section is refused with the words to say.
data::Result<std::optional<QString>, std::string_view> sectionFromTopics(const TfrmControls& c) {
    if (c.Memo7->selLength() == 0)
        return std::optional<QString>();
    const int line = c.Memo7->selEndLine();
    if (line == 0)
        return std::optional<QString>();
    if (line > kSectionCount)
        return data::fail(wording::tooManySectionsInTopics());
    return std::optional<QString>(QString::fromLatin1(data::sectionPrefixes[std::size_t(line - 1)]));
}

} // namespace

void Tfrm::showPages() {
    WizardPages(*this, this).apply(pageView(state_));
}

void Tfrm::BitBtn1Click() {
    if (!gateOpen()) // nothing acts before the right password
        return;
    switch (state_.step) {
    case WizardStep::LeaveInstructions:
        leaveInstructions();
        break;
    case WizardStep::LeaveAppearance:
        leaveAppearance();
        break;
    case WizardStep::OpenQuestionPage:
        openQuestionPage();
        break;
    case WizardStep::LeaveQuestion:
        leaveQuestion();
        break;
    }
}

// The instructions page: on to the appearance page with the settings read, if there are any. The
// mode is read from the choice the first time; coming back, it is the one fixed then.
void Tfrm::leaveInstructions() {
    std::optional<WizardMode> mode;
    if (state_.page != WizardPage::Instructions)
        mode = state_.mode;
    else if (RadioGroup1->itemIndex() == 0)
        mode = WizardMode::Creating;
    else if (RadioGroup1->itemIndex() == 1)
        mode = WizardMode::Editing;
    if (!mode) {
        dialogs().message(qtText(wording::noModeChosen()));
        return;
    }
    // Editing always reads the settings (a missing file is reported by the reader); creating reads
    // them when there are any. A settings file that could not be read leaves the instructions page
    // on screen; the next Next tries again.
    if (!state_.settingsLoaded &&
        (*mode == WizardMode::Editing ||
         QFileInfo::exists(workingFolder() + QString::fromLatin1(data::settingsFileName)))) {
        if (!readSettingsFile().has_value())
            return;
    }
    state_.appearanceReached(*mode);
    showPages();
    // The focus stays on Next: the page that came is said.
    widgets::announce(this, state_.editing() ? Lab_osn->caption() + QStringLiteral(". ") + Label18->caption()
                                             : Lab_osn->caption());
}

// The appearance page: on to the grade-level page, with the file to edit read first.
void Tfrm::leaveAppearance() {
    const bool editing = state_.editing();
    const bool sections = RadioGroup2->itemIndex() == data::modeSections;
    if (editing && ListBox1->itemIndex() == -1) {
        dialogs().message(qtText(wording::noEditedFileChosen()));
        return;
    }
    if (!editing && sections && SpinEdit4->value() == 0) {
        dialogs().message(qtText(wording::noSectionCount()));
        return;
    }
    if (!editing) {
        const auto section = sectionFromTopics(*this);
        if (!section.has_value())
            dialogs().message(qtText(section.error()));
        else if (section.value())
            state_.prefix = *section.value();
    }
    if (editing && !state_.fileLoaded) {
        // The chosen file is read before the page changes: a file that cannot be read keeps the
        // appearance page on screen (its reader has said why), so another can be chosen.
        if (!readQuestionFile().has_value())
            return;
    }

    if (editing)
        BitBtn11->setCaption(qtText(wording::finishEditingCaption()));
    state_.gradeLevelsShown(SpinEdit2->value(), sections);
    showPages();
    state_.gradesLeft(editing);
}

// The question page for the question being entered.
void Tfrm::openQuestionPage() {
    Memo2->setText(texts::kMemo2Text);
    state_.questionPageShown();
    showPages();
    SpinEdit3->setValue(SpinEdit3->minValue());
    if (!state_.editing() && SpinEdit1->value() == state_.fileNo) {
        // The question Next has just stored is kept before the box waits for an answer.
        journalStored();
        const widgets::ModalResult answer = dialogs().confirm(qtText(wording::allPlannedFilesCreated()));
        if (answer == widgets::ModalResult::Ok)
            SpinEdit1->setValue(SpinEdit1->value() + 1);
    }
    state_.questionPageOpened();
    composeCaption();
}

// The question or answer page: the question being entered is stored, or the walk through the
// stored questions goes on.
void Tfrm::leaveQuestion() {
    const bool storing = state_.entering() && !state_.newFilePending;
    if (storing && state_.entryNo > data::QuestionBook::kLimit) {
        // The book holds 100 questions; the page stays as it is.
        dialogs().message(qtText(wording::noMoreQuestions()));
        return;
    }
    if (storing && !cp_text::isPictureName(Label17->caption(), cp_text::kQuestionPictureName)) {
        // The name would reach the file as another name: the picture must be copied under a name
        // of its own first. The page stays as it is.
        dialogs().message(cp_text::pictureNameRefusal(Label17->caption()));
        return;
    }
    state_.screenChanged(WizardPage::Answer, ScreenChange::Forward);
    showPages();
    Memo5->setText(Memo3->text());
    Memo3->clear();

    if (state_.entering() && state_.newFilePending) {
        // A new file begins; the finish handler runs Next again for its question 1.
        state_.newFileBegun();
        return;
    }
    if (state_.entering())
        storeEnteredQuestion();
    else
        forwardStep();
}

// Next on the answer page of the question being entered: it becomes question entryNo, and Next goes
// on to the question page of the next one (where the stored-question buttons wait).
void Tfrm::storeEnteredQuestion() {
    const int n = SpinEdit3->value();
    storeAnswerPage(*this, n, state_.questions.at(state_.entryNo));

    // The page empties; the question page that comes hides the rows.
    Memo5->clear();
    for (int j = 1; j <= n; ++j) {
        otvety[std::size_t(j)]->clear();
        bally[std::size_t(j)]->setValue(0);
    }
    Label17->setCaption(QString());

    state_.enteredStored();
    BitBtn1Click();
}

void Tfrm::BitBtn7Click() {
    switch (state_.backStep) {
    case BackStep::FromQuestions:
        if (state_.shownNo > 1) {
            backwardStep();
            return;
        }
        state_.backToGrades();
        showPages();
        BitBtn1Click();
        break;
    case BackStep::FromGrades:
        state_.backToAppearance();
        showPages();
        BitBtn1Click();
        break;
    }
}

void Tfrm::composeCaption() {
    const bool entering = state_.entering();
    const int number = entering ? state_.entryNo : state_.shownNo;
    if (state_.editing()) {
        state_.workFileName = ListBox1->itemText(ListBox1->itemIndex());
        setWindowTitle(qtText(wording::editingCaption(state_.workFileName.toStdString(), entering, number)));
        return;
    }
    setWindowTitle(qtText(wording::creatingCaption(state_.fileNo, entering, number)));
}
