// The walk through the questions of the file in work: stepping forward and backward through the
// stored ones, and putting a stored question on the answer page. Storing the question being entered
// is with the steps of Next (frm_wizard.cpp).
#include "app/cp_text.h"
#include "app/nabor.h"
#include "app/wizard_pages.h"
#include "data/working_folder.h"
#include "wording/wizard_messages.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kAnswerRows = data::maxAnswers;

// Row j emptied; the pages hide it.
void clearRow(TfrmControls& c, int j) {
    const auto n = std::size_t(j);
    c.otvety[n]->clear();
    c.bally[n]->setValue(0);
}

} // namespace

// Next on a stored question: the next stored question, or the question page once the walk reaches the
// question being entered.
void Tfrm::forwardStep() {
    Memo4->setText(qtText(wording::checkingInstructions()));
    Memo5->clear();

    state_.stepForward();

    // The slot of the question being entered is cleared at once below, so its leftovers (and
    // their picture) are not put on screen.
    const bool stored = !state_.atNewEntry && state_.shownNo >= 1 && state_.shownNo <= data::maxQuestions;
    if (stored)
        fillQuestion(state_.shownNo);
    state_.answersShown(stored ? state_.shownAnswers() : 0, ScreenChange::StoredForward);
    showPages();
    if (stored)
        showQuestionPicture(state_.shownNo);
    composeCaption();
    if (!state_.atNewEntry) {
        announceShownQuestion();
        return;
    }
    Memo3->setText(std::exchange(typedBeforeImport_, QString()));
    Memo5->clear();
    for (int j = 1; j <= kAnswerRows; ++j)
        clearRow(*this, j);
    // A leftover picture name must not be attached to the next question.
    Label17->setCaption(QString());
    state_.step = WizardStep::OpenQuestionPage;
    state_.answersShown(0, ScreenChange::QuestionReturned);
    showPages();
    SpinEdit3->setValue(SpinEdit3->minValue());
    state_.atNewEntry = false;
    BitBtn1Click();
}

// Back while questions are shown: the stored question before the one on screen.
void Tfrm::backwardStep() {
    Memo3->clear();
    Memo5->clear();
    state_.stepBack();
    composeCaption();
    fillQuestion(state_.shownNo);
    state_.answersShown(state_.shownAnswers(), ScreenChange::StoredBack);
    showPages();
    showQuestionPicture(state_.shownNo);
    announceShownQuestion();
}

// Puts the answers, points and question of record k into the answer page's controls; the pages
// show its rows.
void Tfrm::fillQuestion(int k) {
    if (k < 1 || k > data::maxQuestions)
        return;
    const auto& r = state_.questions.at(k);
    const int count = std::min<int>(r.answerCount, kAnswerRows);
    for (int j = 1; j <= count; ++j) {
        const auto i = std::size_t(j);
        otvety[i]->setText(cp_text::fromCp(r.answers[i]));
        bally[i]->setValue(r.points[i]);
    }
    Memo5->setText(cp_text::fromCp(r.questionText));
}

// The picture of record k: its preview, or the decorative pictures when it has none or it cannot
// be shown (that is said).
void Tfrm::showQuestionPicture(int k) {
    if (k < 1 || k > data::maxQuestions)
        return;
    const auto& r = state_.questions.at(k);
    if (r.hasPicture != 1) {
        Label17->setCaption(QString());
        state_.pictureShown(PicturePreview::None);
        showPages();
        return;
    }
    const QString name = cp_text::fromCp(r.pictureName);
    QString error;
    // The name stays in Label17 even when the picture cannot be shown, so that saving the
    // question's changes keeps its reference.
    Label17->setCaption(name);
    if (data::isBareFileName(r.pictureName) && Image4->loadFromFile(workingFolder() + name, &error)) {
        showPicture();
        return;
    }
    state_.pictureShown(PicturePreview::None);
    showPages();
    dialogs().message(qtText(wording::pictureNotLoaded(name.toStdString())));
}
