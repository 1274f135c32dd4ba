// The question editor: "Ввод", one answer more or less, saving the changes of a stored question,
// removing a question, the question's picture, and the key handling of the question memos and the
// answer rows.
#include "app/cp_text.h"
#include "app/frm_files.h"
#include "app/nabor.h"
#include "app/wizard_pages.h"
#include "wording/editor_messages.h"

#include <QFileInfo>
#include <algorithm>

// "Ввод": the question page becomes the answer page with one row per answer.
void Tfrm::BitBtn9Click() {
    // Fresh rows, one per answer; Tab walks answer, points, next answer.
    Memo5->clear();
    for (std::size_t i = 1; i <= data::maxAnswers; ++i) {
        otvety[i]->clear();
        bally[i]->setValue(0);
    }
    // The question goes with it (Memo3 keeps its text until Next stores the question), with the
    // instructions of the answer page.
    Memo5->setText(Memo3->text());
    Memo4->setText(qtText(wording::answerInstructions()));
    // The answer page, with the focus in the first answer, then the question page goes.
    state_.answersShown(std::clamp(SpinEdit3->value(), 1, data::maxAnswers), ScreenChange::AnswersForEntry);
    showPages();
}

// "Добавить 1 ответ" on a stored question
void Tfrm::BitBtn12Click() {
    data::TZapis& z = state_.questions.at(state_.shownNo);
    // Eight answers at most; the record can be saved all the same.
    if (z.answerCount >= data::maxAnswers) {
        state_.changed(ScreenChange::StoredEdited);
        showPages();
        dialogs().message(qtText(wording::noMoreAnswers()));
        return;
    }
    // The record counts the new answer at once; its text and points follow with "Сохранить изменения".
    // The new row, empty, two tab positions on from the row above; the focus stays.
    const auto n = std::size_t(std::clamp(state_.answerRows + 1, 1, data::maxAnswers));
    otvety[n]->clear();
    bally[n]->setValue(bally[n]->minValue());
    SpinEdit3->setValue(state_.answerRows + 1);
    ++z.answerCount;
    state_.answerAdded();
    showPages();
}

// "Убрать 1 ответ" on a stored question
void Tfrm::BitBtn13Click() {
    data::TZapis& z = state_.questions.at(state_.shownNo);
    // One answer at least; the record can be saved all the same.
    if (z.answerCount <= 1) {
        state_.changed(ScreenChange::StoredEdited);
        showPages();
        dialogs().message(qtText(wording::noFewerAnswers()));
        return;
    }
    // The record no longer counts the last answer; the last row goes, its text and points stay in
    // the controls.
    SpinEdit3->setValue(state_.answerRows - 1);
    --z.answerCount;
    state_.answerRemoved();
    showPages();
}

// "Сохранить изменения": the answer page into the record shown.
void Tfrm::BitBtn14Click() {
    // A picture name the code page cannot hold would reach the file as another name: the picture has
    // to be copied under a name of its own first.
    if (!cp_text::isPictureName(Label17->caption(), cp_text::kQuestionPictureName)) {
        dialogs().message(cp_text::pictureNameRefusal(Label17->caption()));
        return;
    }
    // The count stays as the record has it: the rows added or removed have changed it already.
    data::TZapis& z = state_.questions.at(state_.shownNo);
    storeAnswerPage(*this, z.answerCount, z);
}

// "Убрать вопрос": the stored question shown goes, the later ones move up one slot.
void Tfrm::BitBtn27Click() {
    // An earlier removal's pending advance is dropped, whatever the answer below.
    state_.removedPending = false;
    // The removal is confirmed first.
    if (dialogs().question(qtText(wording::removeQuestionQuestion())) != widgets::ModalResult::Yes)
        return;
    // A file keeps at least two questions.
    if (!state_.mayRemove()) {
        dialogs().message(qtText(wording::tooFewQuestionsToRemove()));
        return;
    }
    // The rows are emptied but stay on the page.
    const int count = std::clamp(int(state_.questions.at(state_.shownNo).answerCount), 0, data::maxAnswers);
    for (int j = 1; j <= count; ++j) {
        otvety[std::size_t(j)]->clear();
        bally[std::size_t(j)]->setValue(bally[std::size_t(j)]->minValue());
    }
    // No question, no picture.
    Memo5->clear();
    Label17->setCaption(QString());
    // The next forward step shows the question that takes this slot; the later questions move up
    // one slot, and removing the last one leaves its slot to the question being entered. The slot
    // on the page now holds a question the user has not seen (or none): no further removal until
    // another question is displayed.
    state_.removeShown();
    showPages();
}

// "Выбрать рисунок": the question's picture.
void Tfrm::BitBtn10Click() {
    // A chosen picture can be copied.
    state_.changed(ScreenChange::PictureChosen);
    showPages();
    // A picked file is loaded and previewed; one that cannot be loaded ends the handler.
    const auto picked = pickPictureToPreview();
    if (!picked.has_value()) {
        dialogs().error(picked.error());
        return;
    }
    const QString& fileName = picked.value();
    // The bare name of the dialog's current file; after a cancel, the one picked last in this run
    // (empty before the first pick, so the question then has no picture). A name the files cannot
    // hold is refused: "Копировать" gives the picture one they can.
    const QString name = QFileInfo(fileName).fileName();
    if (!cp_text::isPictureName(name, cp_text::kQuestionPictureName)) {
        dialogs().message(cp_text::pictureNameRefusal(name));
        return;
    }
    Label17->setCaption(name);
}

// Enter typed into the question and description memos is dropped.
void Tfrm::Memo3KeyPress(QChar& key) {
    if (key.unicode() == 13)
        key = QChar(0);
}
