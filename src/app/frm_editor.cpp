// The question editor: "Ввод", one answer more or less, saving the changes of a stored question,
// removing a question, the question's picture, and the key handling of the question memos and the
// answer rows.
#include "app/cp_text.h"
#include "app/nabor.h"

#include <QFileInfo>
#include <algorithm>

using widgets::shown;

namespace {

const QString kAnswerInstructions = QStringLiteral(
    "Введите альтернативные ответы и баллы за них. Если ответ неправильный - это должно быть 0 баллов, за "
    "правильный, желательно,- 1, но на Ваше усмотрение - до 10. Вы можете также выбрать рисунок, "
    "сопровождающий вопрос. После правильного оформления вопроса нажмите кнопку ДАЛЬШЕ. Когда закончите, "
    "можете все проверить с помощью кнопок НАЗАД и ДАЛЬШЕ. Если Вы сделали какие-либо изменения, нажмите "
    "СОХРАНИТЬ ИЗМЕНЕНИЯ. Закончив проверку, нажмите ЗАКОНЧИТЬ СОЗДАНИЕ ФАЙЛА.");

// The number of visible answer rows among rows 1..8.
int visibleAnswers(const TfrmControls& f) {
    int n = 0;
    for (int i = 1; i <= data::maxAnswers; ++i)
        if (shown(f.otvety[std::size_t(i)]))
            ++n;
    return n;
}

} // namespace

// "Ввод": the question page becomes the answer page with one row per answer.
void Tfrm::BitBtn9Click() {
    // Until Next has stored the question there is no going back and no finishing.
    BitBtn7->setEnabled(false);
    BitBtn11->setEnabled(false);
    BitBtn1->setEnabled(true);
    BitBtn14->setEnabled(true);
    // Fresh rows.
    Memo5->clear();
    for (std::size_t i = 1; i <= data::maxAnswers; ++i) {
        otvety[i]->clear();
        otvety[i]->hide();
        bally[i]->setValue(0);
        bally[i]->hide();
    }
    // One row per answer; Tab walks answer, points, next answer.
    const int count = std::clamp(SpinEdit3->value(), 1, data::maxAnswers);
    {
        const widgets::TabChainBatch numbering(this);
        for (int i = 1; i <= count; ++i) {
            const auto n = std::size_t(i);
            otvety[n]->show();
            bally[n]->show();
            widgets::setTabPosition(otvety[n], 2 * (i - 1));
            widgets::setTabPosition(bally[n], 2 * i - 1);
        }
    }
    // The answer page, with the focus in the first answer.
    Pan8->show();
    if (shown(otvety[1]))
        otvety[1]->setFocus();
    Pan7->hide();
    // The question goes with it (Memo3 keeps its text until Next stores the question).
    Memo5->setText(Memo3->text());
    // The instructions of the answer page.
    Memo4->setText(kAnswerInstructions);
    // The picture of the question; answers are added and removed only on stored questions.
    BitBtn10->show();
    Label17->show();
    BitBtn12->setEnabled(false);
    BitBtn13->setEnabled(false);
}

// "Добавить 1 ответ" on a stored question
void Tfrm::BitBtn12Click() {
    data::TZapis& z = state_.questions.at(state_.shownNo);
    // The changed record can be saved.
    BitBtn14->setEnabled(true);
    // Eight answers at most.
    if (z.answerCount >= data::maxAnswers) {
        dialogs().message(QStringLiteral("Больше нельзя! Итак слишком много альтернативных ответов!"));
        return;
    }
    // The record counts the new answer at once; its text and points follow with "Сохранить изменения".
    SpinEdit3->setValue(visibleAnswers(*this) + 1);
    ++z.answerCount;
    // The new row, empty, two tab positions on from the row above; the focus stays.
    const int k = SpinEdit3->value();
    const auto n = std::size_t(k);
    otvety[n]->show();
    bally[n]->show();
    otvety[n]->clear();
    bally[n]->setValue(bally[n]->minValue());
    widgets::setTabPosition(otvety[n], k > 1 ? widgets::tabPosition(otvety[n - 1]) + 2 : 0);
    widgets::setTabPosition(bally[n], k > 1 ? widgets::tabPosition(bally[n - 1]) + 2 : 1);
}

// "Убрать 1 ответ" on a stored question
void Tfrm::BitBtn13Click() {
    data::TZapis& z = state_.questions.at(state_.shownNo);
    // The changed record can be saved.
    BitBtn14->setEnabled(true);
    // One answer at least.
    if (z.answerCount <= 1) {
        dialogs().message(QStringLiteral("Меньше нельзя! Должен быть хотя бы 1 ответ!"));
        return;
    }
    // The record no longer counts the last answer.
    SpinEdit3->setValue(visibleAnswers(*this) - 1);
    --z.answerCount;
    // The last visible row goes; its text and points stay in the controls.
    const auto last = std::size_t(SpinEdit3->value() + 1);
    otvety[last]->hide();
    bally[last]->hide();
}

// "Сохранить изменения": the answer page into the record shown.
void Tfrm::BitBtn14Click() {
    // A picture name the code page cannot hold would reach the file as another name: the picture has
    // to be copied under a name of its own first.
    if (!cp_text::isPictureName(Label17->caption(), cp_text::kQuestionPictureName)) {
        dialogs().message(cp_text::pictureNameRefusal(Label17->caption()));
        return;
    }
    data::TZapis& z = state_.questions.at(state_.shownNo);
    const int c = std::clamp(int(z.answerCount), 0, data::maxAnswers);
    // A question has a picture when its label names one.
    z.hasPicture = Label17->caption().isEmpty() ? 0 : 1;
    // Exactly one answer with points: one right answer.
    int z0 = 0;
    for (int j = 1; j <= c; ++j)
        if (bally[std::size_t(j)]->value() == 0)
            ++z0;
    z.severalRight = (z0 + 1 == c) ? 0 : 1;
    // The question (a pasted line break becomes a blank); the count stays as the record has it.
    z.questionText = cp_text::toFileLine(Memo5->text());
    // The answers and their points, as the file takes them.
    for (int j = 1; j <= c; ++j) {
        const auto n = std::size_t(j);
        z.answers[n] = cp_text::toFileLine(otvety[n]->text());
        z.points[n] = std::uint8_t(std::clamp(bally[n]->value(), 0, 10));
    }
    // The picture's name, as the label shows it.
    z.pictureName = cp_text::toFileLine(Label17->caption());
}

// "Убрать вопрос": the stored question shown goes, the later ones move up one slot.
void Tfrm::BitBtn27Click() {
    // An earlier removal's pending advance is dropped, whatever the answer below.
    state_.removedPending = false;
    // The removal is confirmed first.
    if (dialogs().question(QStringLiteral("Вы действительно хотите удалить этот вопрос целиком?")) !=
        widgets::ModalResult::Yes)
        return;
    // A file keeps at least two questions.
    if (!state_.mayRemove()) {
        dialogs().message(
            QStringLiteral("Для текстового файла слишком мало вопросов! Вопрос лучше переписывать, "
                           "а не удалять!"));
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
    Image1->show();
    Image2->show();
    Image5->hide();
    Image6->hide();
    // The next forward step shows the question that takes this slot; the later questions move up
    // one slot, and removing the last one leaves its slot to the question being entered.
    state_.removeShown();
    // The slot on the page now holds a question the user has not seen (or none): no further removal
    // until another question is displayed.
    BitBtn27->setEnabled(false);
}

// "Выбрать рисунок": the question's picture.
void Tfrm::BitBtn10Click() {
    // A chosen picture can be copied.
    BitBtn8->setEnabled(true);
    // A picked file is loaded and previewed; one that cannot be loaded ends the handler.
    QString fileName;
    if (!pickPictureToPreview(fileName))
        return;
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
