// The walk through the questions of the file in work: storing the question being entered, stepping
// forward and backward through the stored ones, and putting a stored question on the answer page.
#include "app/cp_text.h"
#include "app/nabor.h"
#include "data/working_folder.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kAnswerRows = data::maxAnswers;
constexpr int kPictureNameLength = data::maxPictureName;

// The long instructions of the answer page while stored questions are checked.
const QString kCheckingText =
    QStringLiteral("Введите альтернативные ответы и баллы за них. Если ответ неправильный - это должно "
                   "быть 0 баллов, за правильный, желательно,- 1, но на Ваше усмотрение - до 10. Ответ "
                   "не должен начинаться со знака препинания. Вы можете также выбрать рисунок, "
                   "сопровождающий вопрос. После правильного оформления вопроса нажмите кнопку ДАЛЬШЕ.  "
                   "Когда закончите, можете все проверить с помощью кнопок НАЗАД и ДАЛЬШЕ. Если Вы "
                   "сделали какие-либо изменения, нажмите СОХРАНИТЬ ИЗМЕНЕНИЯ. Закончив проверку, "
                   "нажмите ЗАКОНЧИТЬ СОЗДАНИЕ ФАЙЛА.");

void clearRow(TfrmControls& f, int j) {
    const auto n = std::size_t(j);
    f.otvety[n]->clear();
    f.bally[n]->setValue(0);
    f.otvety[n]->hide();
    f.bally[n]->hide();
}

} // namespace

// Next on the answer page of the question being entered: it becomes question entryNo.
void Tfrm::storeEnteredQuestion() {
    for (QWidget* w : {static_cast<QWidget*>(BitBtn27), static_cast<QWidget*>(BitBtn12),
                       static_cast<QWidget*>(BitBtn13), static_cast<QWidget*>(BitBtn14)})
        w->setEnabled(false);

    const int n = SpinEdit3->value();
    const std::uint8_t picture = Label17->caption().isEmpty() ? 0 : 1;
    // Exactly one answer with points: one right answer; otherwise several (or none).
    int zeros = 0;
    for (int j = 1; j <= n; ++j)
        if (bally[std::size_t(j)]->value() == 0)
            ++zeros;

    auto& r = state_.questions.at(state_.entryNo);
    r.questionText = cp_text::toFileLine(Memo5->text());
    r.answerCount = std::uint8_t(n);
    r.severalRight = n != zeros + 1 ? 1 : 0;
    for (int j = 1; j <= n; ++j) {
        const auto i = std::size_t(j);
        r.answers[i] = cp_text::toFileLine(otvety[i]->text());
        r.points[i] = std::uint8_t(bally[i]->value());
    }
    r.hasPicture = picture;
    r.pictureName = cp_text::toFileLine(Label17->caption()).substr(0, kPictureNameLength);

    Memo5->clear();
    for (int j = 1; j <= n; ++j)
        clearRow(*this, j);
    Label17->setCaption(QString());

    state_.enteredStored();
    BitBtn1Click();
}

// Next on a stored question: the next stored question, or the question page once the walk reaches the
// question being entered.
void Tfrm::forwardStep() {
    BitBtn1->setEnabled(true);
    BitBtn7->setEnabled(true);
    Pan8->show();
    Pan7->hide();
    Memo4->setText(kCheckingText);
    BitBtn10->show();
    Label17->show();
    for (QWidget* w : {static_cast<QWidget*>(BitBtn12), static_cast<QWidget*>(BitBtn13),
                       static_cast<QWidget*>(BitBtn27), static_cast<QWidget*>(BitBtn14)}) {
        w->show();
        w->setEnabled(true);
    }
    Memo5->clear();

    state_.stepForward();

    // The rows the next stored question does not use are hidden; those it uses stay on screen
    // (hiding the row that has the focus would send the focus through the window and back).
    const bool stored = !state_.atNewEntry && state_.shownNo >= 1 && state_.shownNo <= data::maxQuestions;
    const int used = stored ? std::min<int>(state_.questions.at(state_.shownNo).answerCount, kAnswerRows) : 0;
    for (int j = used + 1; j <= kAnswerRows; ++j) {
        otvety[std::size_t(j)]->hide();
        bally[std::size_t(j)]->hide();
    }

    // The slot of the question being entered is cleared at once below, so its leftovers (and
    // their picture) are not put on screen.
    if (!state_.atNewEntry)
        displayQuestion(state_.shownNo, true);
    composeCaption();
    if (!state_.atNewEntry)
        announceShownQuestion();

    if (state_.atNewEntry) {
        Memo3->setText(std::exchange(typedBeforeImport_, QString()));
        Memo5->clear();
        for (int j = 1; j <= kAnswerRows; ++j)
            clearRow(*this, j);
        // A leftover picture name must not be attached to the next question.
        Label17->setCaption(QString());
        state_.step = WizardStep::OpenQuestionPage;
        Pan7->show();
        Pan8->hide();
        SpinEdit3->setValue(SpinEdit3->minValue());
        state_.atNewEntry = false;
        BitBtn1Click();
    }
}

// Back while questions are shown: the stored question before the one on screen.
void Tfrm::backwardStep() {
    BitBtn1->setEnabled(true);
    Pan7->hide();
    Pan8->show();
    BitBtn10->show();
    Label17->show();
    BitBtn14->show();
    BitBtn14->setEnabled(true);
    BitBtn11->show();
    BitBtn11->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(BitBtn12), static_cast<QWidget*>(BitBtn13),
                       static_cast<QWidget*>(BitBtn27)}) {
        w->show();
        w->setEnabled(true);
    }
    BitBtn8->setEnabled(false);
    BitBtn28->setEnabled(false);
    for (int j = 1; j <= kAnswerRows; ++j) {
        otvety[std::size_t(j)]->hide();
        bally[std::size_t(j)]->hide();
    }
    Memo3->clear();
    Memo5->clear();
    state_.stepBack();
    composeCaption();
    displayQuestion(state_.shownNo, false);
    announceShownQuestion();
}

// Puts record k on the answer page: its answers and points, its question and its picture.
void Tfrm::displayQuestion(int k, bool setTabAndFocus) {
    if (k < 1 || k > data::maxQuestions)
        return;
    const auto& r = state_.questions.at(k);
    const int count = std::min<int>(r.answerCount, kAnswerRows);
    // The rows are numbered first, the window's tab chain follows them once.
    std::optional<widgets::TabChainBatch> numbering;
    if (setTabAndFocus)
        numbering.emplace(this);
    for (int j = 1; j <= count; ++j) {
        const auto i = std::size_t(j);
        otvety[i]->show();
        otvety[i]->setText(cp_text::fromCp(r.answers[i]));
        bally[i]->show();
        bally[i]->setValue(r.points[i]);
        if (setTabAndFocus) {
            widgets::setTabPosition(otvety[i], 2 * (j - 1));
            widgets::setTabPosition(bally[i], 2 * (j - 1) + 1);
        }
    }
    numbering.reset();
    if (setTabAndFocus && otvety[1]->isVisible())
        otvety[1]->setFocus();
    Memo5->setText(cp_text::fromCp(r.questionText));

    if (r.hasPicture == 1) {
        const QString name = cp_text::fromCp(r.pictureName);
        QString error;
        // The name stays in Label17 even when the picture cannot be shown, so that saving the
        // question's changes keeps its reference.
        Label17->setCaption(name);
        if (data::isBareFileName(r.pictureName) && Image4->loadFromFile(workingFolder() + name, &error)) {
            showPicture();
            return;
        }
        Image1->show();
        Image2->show();
        Image5->hide();
        Image6->hide();
        dialogs().message(
            QStringLiteral("Рисунок ") + name +
            QStringLiteral(" не удалось загрузить из папки с программой. Вопрос показан без рисунка."));
        return;
    }
    Label17->setCaption(QString());
    Image1->show();
    Image2->show();
    Image5->hide();
    Image6->hide();
}
