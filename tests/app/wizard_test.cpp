// The wizard driven as a user would: the pages of Next and Back, the section choice, storing and
// walking through questions, removals, sections, the topics memo, and finishing files.
#include "app/cp_text.h"
#include "app_fixture.h"
#include "data/codir.h"
#include "data/question_file.h"
#include "data/settings_file.h"
#include "data/text_lines.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

using widgets::ModalResult;
using widgets::shown;

namespace {

// This box comes when a question page is opened for the file planned last, that is when SpinEdit1
// equals the number of the file being created. OK raises SpinEdit1 by one and so ends the asking
// for this file; No and Cancel leave the number, and the box returns with the next question page.
// The blank at the end belongs to the text.
const QString kPlannedFiles =
    QStringLiteral("Все файлы, которые Вы планировали, созданы. Если будете создавать еще, нажмите ОК. ");

// Stored questions hold code-page bytes, so expected texts are converted before comparing. The
// result is dereferenced at once, which makes it a precondition that the code page can hold the
// text.
std::string bytes(const QString& s) {
    return *cp_text::toCp(s);
}

// The title while a question is being entered in creation mode. With three questions stored in
// file 1 it is creating(1, 4).
QString creating(int file, int question) {
    return QStringLiteral("Создание текстового файла № %1. Номер вводимого вопроса -  %2")
        .arg(file)
        .arg(question);
}
// The title while a stored question is shown in creation mode: one Back from creating(1, 4) gives
// checking(1, 3). In editing mode the titles name the file instead, so neither helper fits there.
QString checking(int file, int question) {
    return QStringLiteral("Создание текстового файла № %1. Номер редактируемого вопроса -  %2")
        .arg(file)
        .arg(question);
}

using Answers = std::vector<std::pair<QString, int>>;

} // namespace

// The helpers act through the controls and each expects a certain page on screen. The scripted
// answers have to be queued before the press that brings up the dialog, because the dialog is
// answered while the press is still running.
class WizardTest : public AppTest {
protected:
    // Valid only between start() and frm.reset(), since it dereferences the window the fixture
    // owns.
    Tfrm& f() { return *frm; }
    void next() { press(ui(*frm).BitBtn1); }
    void back() { press(ui(*frm).BitBtn7); }

    // Selecting the old number first makes the typed digits replace it. Without that, 3 typed into
    // a box holding 1 would become a two-digit number.
    static void typeNumber(widgets::SpinEdit* s, int v) {
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, QString::number(v));
    }

    // Start, creation mode, the appearance page.
    void toAppearancePage() {
        // Item 0 of the group is creation and item 1 is editing. The choice has to come before
        // Next, which otherwise answers with a message and stays on the instructions page.
        start();
        press(ui(*frm).RadioGroup1->item(0));
        next();
    }

    // Start, creation mode, through the appearance and grade-level pages to the question page of
    // question 1; the planned-files box (one file planned, the first being created) gets OK.
    void toFirstQuestionPage() {
        toAppearancePage();
        next();
        // One file is planned and file 1 is being created, so the box is due as soon as the
        // question page opens. OK turns the plan into 2, and the questions that follow for file 1
        // are entered without it.
        dialogs.expectConfirm(ModalResult::Ok, kPlannedFiles);
        next();
    }

    // On the question page: types the question, chooses the answer count, "Ввод", fills the rows,
    // optionally picks a picture, and Next stores it.
    void enterQuestion(const QString& text, const Answers& answers, const QString& picture = {}) {
        // A failed ASSERT leaves this helper only; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(ui(*frm).Pan7->isVisible());
        type(ui(*frm).Memo3, text);
        typeNumber(ui(*frm).SpinEdit3, int(answers.size()));
        // The press opens the answer page with as many rows as the spin box says, so the count has
        // to be typed before it and the rows can be filled only after it.
        press(ui(*frm).BitBtn9);
        // The list counts from 0 and the rows from 1, so answers[0] goes into otvety[1] and
        // bally[1].
        for (std::size_t j = 0; j < answers.size(); ++j) {
            type(ui(*frm).otvety[j + 1], answers[j].first);
            typeNumber(ui(*frm).bally[j + 1], answers[j].second);
        }
        if (!picture.isEmpty()) {
            dialogs.expectPicture(picture);
            press(ui(*frm).BitBtn10);
        }
        // Storing leads straight to the question page of the next number. If the planned-files box
        // is due there, the caller has to queue its answer before calling this helper.
        next();
    }

    // A picture file in the working folder.
    QString makePicture(const QString& name, int w, int h) {
        // The proportions matter to the callers: a wide picture, such as 300 by 100, is previewed
        // in Image5, and a tall one, such as 80 by 160, in Image6.
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        // EXPECT is used because ASSERT needs a function returning void. The format is given
        // outright, so the content is PNG whatever the name ends in.
        EXPECT_TRUE(img.save(path(name), "PNG"));
        return path(name);
    }

    // Slots count from 1, and the comparison is made on code-page bytes, the form in which the
    // state keeps the text.
    void expectStoredQuestion(int k, const QString& text) {
        EXPECT_EQ(view(*frm).state().questions.at(k).questionText, bytes(text)) << "slot " << k;
    }
};

// ---------------------------------------------------------------------------------------------------
// Pages of steps 0 and 1

TEST_F(WizardTest, InstructionsAppearanceAndGradeLevelPages) {
    start();
    // With no mode chosen, Next shows this message and leaves both the step and the page
    // unchanged. The step is checked beside the panel because it decides what the following Next
    // will do.
    dialogs.expectMessage(QStringLiteral("Вы не сделали выбор!"));
    next();
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveInstructions);
    EXPECT_TRUE(ui(f()).Pan2->isVisible());

    press(ui(f()).RadioGroup1->item(0));
    next();
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveAppearance);
    for (QWidget* w : {(QWidget*)ui(f()).Pan4, (QWidget*)ui(f()).Pan5, (QWidget*)ui(f()).SpinEdit2,
                       (QWidget*)ui(f()).Label8})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    for (QWidget* w : {(QWidget*)ui(f()).Pan2, (QWidget*)ui(f()).Pan3, (QWidget*)ui(f()).ListBox1,
                       (QWidget*)ui(f()).Label18, (QWidget*)ui(f()).Memo7, (QWidget*)ui(f()).BitBtn11,
                       (QWidget*)ui(f()).BitBtn8})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // Back is off here, since the instructions page is not returned to once the mode is chosen.
    // Saving is off because no stored question is on screen.
    EXPECT_FALSE(ui(f()).BitBtn7->isEnabled());
    EXPECT_FALSE(ui(f()).BitBtn14->isEnabled());

    // The sections mode shows the topics; without a number of sections the page stays.
    press(ui(f()).RadioGroup2->item(2));
    // Item 2 is the sections mode. Choosing it shows the topics memo, and from then on Next asks
    // for a number of sections, which SpinEdit4 still has at 0.
    EXPECT_TRUE(ui(f()).Memo7->isVisible());
    dialogs.expectMessage(QStringLiteral("Вы не выбрали количество разделов!"));
    next();
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveAppearance);
    EXPECT_TRUE(ui(f()).Pan4->isVisible());
    // Another mode afterwards leaves the memo as it is.
    press(ui(f()).RadioGroup2->item(0));
    EXPECT_TRUE(ui(f()).Memo7->isVisible());

    // SpinEdit2 holds the number of grade levels. With 3, rows 1 to 3 of the grade-level page are
    // shown and rows 4 to 10 stay hidden, as the loop below checks.
    typeNumber(ui(f()).SpinEdit2, 3);
    next();
    EXPECT_EQ(view(f()).state().step, WizardStep::OpenQuestionPage);
    EXPECT_TRUE(ui(f()).Pan6->isVisible());
    EXPECT_FALSE(ui(f()).Pan4->isVisible());
    EXPECT_FALSE(ui(f()).Memo7->isVisible());
    EXPECT_FALSE(ui(f()).SpinEdit2->isVisible());
    EXPECT_TRUE(ui(f()).BitBtn25->isVisible());
    EXPECT_TRUE(ui(f()).BitBtn8->isVisible());
    EXPECT_FALSE(ui(f()).BitBtn8->isEnabled());
    EXPECT_FALSE(ui(f()).BitBtn7->isEnabled()); // reached from the appearance page
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(ui(f()).ocenca[std::size_t(i)]->isVisible(), i <= 3) << i;
    EXPECT_TRUE(ui(f()).ocenca[1]->hasFocus());
    // Each row takes three places in the tab chain, in the order name, message, percentage,
    // counted from 0. Row 2 starts at 3, so its percentage stands at 3 + 2 = 5.
    EXPECT_EQ(widgets::tabPosition(ui(f()).prozent[2]), 5);
}

// Which line of the topics memo holds the end of the selection decides the section of new files.
// The mode is the one chosen when Next left the instructions page: the choice changed afterwards
// (the page is hidden, but an accessibility tool can still set it) leads nowhere else.
TEST_F(WizardTest, TheModeStaysAsNextLeftTheInstructionsPage) {
    toAppearancePage();
    // The index is set directly because the page with the radio buttons is hidden by now and
    // cannot be clicked. Had the mode followed this change, the next step would have treated the
    // run as editing.
    ui(*frm).RadioGroup1->setItemIndex(1);
    next();
    EXPECT_TRUE(ui(*frm).Pan6->isVisible());
    EXPECT_TRUE(shown(ui(*frm).ocenca[1]));
    dialogs.expectConfirm(ModalResult::Ok, kPlannedFiles);
    next();
    EXPECT_TRUE(ui(*frm).Pan7->isVisible());
    // The title of creation mode and the planned-files box just answered both show that the run
    // still creates file 1.
    EXPECT_EQ(frm->windowTitle(), creating(1, 1));
    EXPECT_FALSE(view(*frm).state().editing());
}

// The later end of the selection in the text counts, not the caret and not the line where the drag
// began. Its line number picks the section; the heading line, a missing selection and a line past
// the tenth leave the first section's prefix in place.
TEST_F(WizardTest, SectionChosenByTheLineWhereTheSelectionEnds) {
    struct Case {
        const char* what;
        int anchorLine, anchorColumn, endLine, endColumn;
        QString prefix;
        bool tooMany;
    };
    const std::vector<Case> cases = {
        {"inside the heading line", 0, 2, 0, 8, QStringLiteral("bio_"), false},
        {"inside line 3", 3, 0, 3, 4, QStringLiteral("dio_"), false},
        {"line 10", 10, 1, 10, 3, QStringLiteral("nio_"), false},
        {"line 11", 11, 0, 11, 3, QStringLiteral("bio_"), true},
        {"line 4 dragged to the start of line 5", 4, 0, 5, 0, QStringLiteral("gio_"), false},
        {"dragged up from line 6 to line 2", 6, 3, 2, 1, QStringLiteral("hio_"), false},
        {"a caret without selection on line 7", 7, 2, 7, 2, QStringLiteral("bio_"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toAppearancePage();
        press(ui(f()).BitBtn29);
        QStringList lines{ui(f()).Memo7->line(0)};
        for (int t = 1; t <= 11; ++t)
            lines << QStringLiteral("Тема %1").arg(t);
        ui(f()).Memo7->setLines(lines);
        const QTextDocument* doc = ui(f()).Memo7->document();
        QTextCursor cursor(ui(f()).Memo7->document());
        // The first call sets both ends of the cursor; the second, with KeepAnchor, moves just the
        // caret. For the upward drag the caret thus lies before the anchor, as it does with a real
        // mouse.
        cursor.setPosition(doc->findBlockByNumber(c.anchorLine).position() + c.anchorColumn);
        cursor.setPosition(doc->findBlockByNumber(c.endLine).position() + c.endColumn,
                           QTextCursor::KeepAnchor);
        ui(f()).Memo7->setTextCursor(cursor);
        if (c.tooMany)
            dialogs.expectMessage(
                QStringLiteral("Программа рассчитана на 10 разделов! Обратитесь к разработчику."));
        next();
        EXPECT_EQ(view(f()).state().prefix, c.prefix);
        EXPECT_TRUE(ui(f()).Pan6->isVisible()); // the step goes on in every case
        // Destroys the window so that the next case starts a fresh one, with the prefix and the
        // selection at their defaults.
        frm.reset();
    }
}

// ---------------------------------------------------------------------------------------------------
// Question page, storing, captions

TEST_F(WizardTest, QuestionsAreStoredFromTheAnswerPage) {
    toFirstQuestionPage();
    EXPECT_EQ(ui(f()).SpinEdit1->value(), 2); // the planned-files box got OK
    EXPECT_EQ(f().windowTitle(), creating(1, 1));
    EXPECT_TRUE(ui(f()).Pan7->isVisible());
    EXPECT_FALSE(ui(f()).Pan6->isVisible());
    EXPECT_EQ(ui(f()).Memo2->text(),
              QStringLiteral("Введите вопрос и выберите, сколько будет альтернативных ответов (не "
                             "более 8), потом нажмите кнопку ВВОД и заполните все предлагаемые "
                             "поля. Нумеровать вопросы не надо.                     ***ВОПРОС***"));
    EXPECT_TRUE(ui(f()).Memo3->hasFocus());
    EXPECT_FALSE(ui(f()).BitBtn1->isEnabled());
    EXPECT_TRUE(ui(f()).BitBtn7->isEnabled());
    EXPECT_TRUE(ui(f()).BitBtn11->isVisible());
    EXPECT_TRUE(ui(f()).BitBtn11->isEnabled());
    EXPECT_FALSE(ui(f()).BitBtn28->isVisible()); // not the sections mode
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveQuestion);

    // Exactly one answer with points is the only case with one right answer.
    struct Case {
        QString text;
        Answers answers;
        int severalRight;
    };
    // severalRight is 0 when exactly one answer has points. Points 1, 0, 0 give 0; 1, 1, 0 give 1;
    // and 0, 0, 0 give 1 as well, so the flag also marks a question with no right answer. Storing
    // accepts that last case; points are examined when the file is finished.
    const std::vector<Case> cases = {
        {QStringLiteral("Столица Франции?"),
         {{QStringLiteral("Париж"), 1}, {QStringLiteral("Лион"), 0}, {QStringLiteral("Ницца"), 0}},
         0},
        {QStringLiteral("Чётные числа?"),
         {{QStringLiteral("2"), 1}, {QStringLiteral("4"), 1}, {QStringLiteral("5"), 0}},
         1},
        {QStringLiteral("Без правильного?"),
         {{QStringLiteral("а"), 0}, {QStringLiteral("б"), 0}, {QStringLiteral("в"), 0}},
         1},
        {QStringLiteral("Один ответ?"), {{QStringLiteral("да"), 1}}, 0},
    };
    int k = 0;
    for (const Case& c : cases) {
        ++k;
        enterQuestion(c.text, c.answers);
        const auto& r = view(f()).state().questions.at(k);
        expectStoredQuestion(k, c.text);
        EXPECT_EQ(r.answerCount, c.answers.size());
        EXPECT_EQ(r.severalRight, c.severalRight) << k;
        for (std::size_t j = 0; j < c.answers.size(); ++j) {
            EXPECT_EQ(r.answers[j + 1], bytes(c.answers[j].first));
            EXPECT_EQ(r.points[j + 1], c.answers[j].second);
        }
        EXPECT_EQ(r.hasPicture, 0);
        // Storing slot k moves both numbers on to k + 1, so the empty page that follows belongs to
        // the question being entered and not to a stored one.
        EXPECT_EQ(view(f()).state().entryNo, k + 1);
        EXPECT_EQ(view(f()).state().shownNo, k + 1);
        EXPECT_EQ(f().windowTitle(), creating(1, k + 1));
        EXPECT_TRUE(ui(f()).Pan7->isVisible());
        EXPECT_TRUE(ui(f()).Memo3->text().isEmpty());
        // The rows are hidden again for the next question, until its own answer count is entered.
        EXPECT_FALSE(shown(ui(f()).otvety[1]));
    }

    // The text stored is the one typed on the question page; edits of the copy on the answer page
    // are not taken. A picture name of 30 characters, the most a question keeps, is taken whole.
    const QString longName = QStringLiteral("picture_with_a_long_name_1.png"); // 30 characters
    makePicture(longName, 40, 20);
    type(ui(f()).Memo3, QStringLiteral("С рисунком?"));
    press(ui(f()).BitBtn9);
    type(ui(f()).Memo5, QStringLiteral(" правка"));
    type(ui(f()).otvety[1], QStringLiteral("да"));
    typeNumber(ui(f()).bally[1], 2);
    dialogs.expectPicture(path(longName));
    press(ui(f()).BitBtn10);
    EXPECT_EQ(ui(f()).Label17->caption(), longName);
    next();
    const auto& r = view(f()).state().questions.at(5);
    expectStoredQuestion(5, QStringLiteral("С рисунком?"));
    EXPECT_EQ(r.hasPicture, 1);
    EXPECT_EQ(r.pictureName, bytes(longName));
    // The label is what carries the picture's name to the store, so it has to be emptied here;
    // otherwise the next question would take the same picture.
    EXPECT_TRUE(ui(f()).Label17->caption().isEmpty());
    EXPECT_FALSE(ui(f()).Label17->isVisible());
    EXPECT_TRUE(ui(f()).Image1->isVisible()); // the question page shows the decorative pictures again
    EXPECT_FALSE(ui(f()).Image5->isVisible());
}

// A 101st question cannot be held: storing it is refused and the answer page stays.
TEST_F(WizardTest, AHundredAndFirstQuestionIsRefused) {
    toFirstQuestionPage();
    enterQuestion(QStringLiteral("Первый"), {{QStringLiteral("да"), 1}});
    for (int k = 2; k <= 100; ++k)
        addQuestion(f(), QStringLiteral("Вопрос %1").arg(k), {{QStringLiteral("да"), 1}});
    // entryNo is the number of the question being entered, not a count. At 101, slots 1 to 100 are
    // filled: one typed through the pages and 99 put in by addQuestion.
    ASSERT_EQ(view(f()).state().entryNo, 101);
    type(ui(f()).Memo3, QStringLiteral("Сто первый"));
    press(ui(f()).BitBtn9);
    type(ui(f()).otvety[1], QStringLiteral("да"));
    dialogs.expectMessage(
        QStringLiteral("Больше нельзя! В текстовом файле не может быть больше 100 вопросов!"));
    next();
    // The refusal comes before anything moves. The number, the page and the typed texts all stay,
    // so the user loses nothing and can still finish the file.
    EXPECT_EQ(view(f()).state().entryNo, 101);
    EXPECT_TRUE(ui(f()).Pan8->isVisible());
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("Сто первый"));
    EXPECT_EQ(ui(f()).otvety[1]->text(), QStringLiteral("да"));
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveQuestion);
}

TEST_F(WizardTest, AQuestionWhosePictureNameTheFileCannotHoldIsNotStored) {
    toFirstQuestionPage();
    type(ui(f()).Memo3, QStringLiteral("С рисунком"));
    press(ui(f()).BitBtn9);
    type(ui(f()).otvety[1], QStringLiteral("да"));
    ui(f()).bally[1]->setValue(1);
    const QString name = QStringLiteral("снимок \u2603.jpg"); // a snowman: not in the code page
    // The caption is set directly, without the picture dialog, so that the check made while
    // storing is the one under test.
    ui(f()).Label17->setCaption(name);
    // The expected text comes from the program's own function. The test therefore fixes that this
    // refusal is shown, and leaves its wording free to change.
    dialogs.expectMessage(cp_text::pictureNameRefusal(name));
    next();
    EXPECT_EQ(view(f()).state().entryNo, 1) << "nothing stored";
    EXPECT_TRUE(ui(f()).Pan8->isVisible());
    EXPECT_EQ(ui(f()).Label17->caption(), name);
}

// ---------------------------------------------------------------------------------------------------
// Walking through the stored questions

TEST_F(WizardTest, WalkBackAndForthKeepsOnlySavedChanges) {
    toFirstQuestionPage();
    enterQuestion(QStringLiteral("В1"), {{QStringLiteral("а1"), 1}, {QStringLiteral("б1"), 0}});
    enterQuestion(QStringLiteral("В2"),
                  {{QStringLiteral("а2"), 0}, {QStringLiteral("б2"), 3}, {QStringLiteral("в2"), 0}});
    enterQuestion(QStringLiteral("В3"), {{QStringLiteral("а3"), 1}});
    // A draft on the question page is not stored by Back. It is dropped, and the entry page is
    // empty when the walk returns to it.
    type(ui(f()).Memo3, QStringLiteral("черновик"));

    back();
    // Back moves shownNo from 4 to 3 while entryNo stays at 4, the slot that the next new question
    // will take.
    EXPECT_EQ(f().windowTitle(), checking(1, 3));
    EXPECT_TRUE(ui(f()).Pan8->isVisible());
    EXPECT_TRUE(ui(f()).Memo3->text().isEmpty());
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("В3"));
    EXPECT_TRUE(shown(ui(f()).otvety[1]));
    // Question 3 has one answer, so its second row is hidden. Going back to question 2 has to
    // bring up three rows again, which shows that the rows follow the stored count.
    EXPECT_FALSE(shown(ui(f()).otvety[2]));
    EXPECT_TRUE(ui(f()).BitBtn11->isVisible());
    // After Back, finishing has to wait: the button stays in view but cannot be pressed until the
    // walk has gone forward again.
    EXPECT_FALSE(ui(f()).BitBtn11->isEnabled());
    for (QAbstractButton* b : {(QAbstractButton*)ui(f()).BitBtn12, (QAbstractButton*)ui(f()).BitBtn13,
                               (QAbstractButton*)ui(f()).BitBtn14, (QAbstractButton*)ui(f()).BitBtn27}) {
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }

    back();
    EXPECT_EQ(f().windowTitle(), checking(1, 2));
    EXPECT_EQ(ui(f()).otvety[2]->text(), QStringLiteral("б2"));
    EXPECT_EQ(ui(f()).bally[2]->value(), 3);
    EXPECT_TRUE(shown(ui(f()).otvety[3]));

    // A change left without "Сохранить изменения" is lost.
    type(ui(f()).otvety[1], QStringLiteral("!"));
    // Next fills the page of question 3 from the store, and the Back further down fills question 2
    // from the store too. The typed mark is gone because it had never left the controls.
    next();
    EXPECT_EQ(f().windowTitle(), checking(1, 3));
    EXPECT_TRUE(ui(f()).otvety[1]->hasFocus());
    EXPECT_EQ(ui(f()).Memo4->text(),
              QStringLiteral(
                  "Введите альтернативные ответы и баллы за них. Если ответ неправильный - это должно быть "
                  "0 баллов, за правильный, желательно,- 1, но на Ваше усмотрение - до 10. Ответ не должен "
                  "начинаться со знака препинания. Вы можете также выбрать рисунок, сопровождающий вопрос. "
                  "После правильного оформления вопроса нажмите кнопку ДАЛЬШЕ.  Когда закончите, можете все "
                  "проверить с помощью кнопок НАЗАД и ДАЛЬШЕ. Если Вы сделали какие-либо изменения, нажмите "
                  "СОХРАНИТЬ ИЗМЕНЕНИЯ. Закончив проверку, нажмите ЗАКОНЧИТЬ СОЗДАНИЕ ФАЙЛА."));
    back();
    EXPECT_EQ(ui(f()).otvety[1]->text(), QStringLiteral("а2"));

    // A saved change stays (the caret is put at the end of the answer first).
    ui(f()).otvety[1]->setFocus();
    QTest::keyClick(ui(f()).otvety[1], Qt::Key_End);
    type(ui(f()).otvety[1], QStringLiteral("!"));
    // This button copies the page into the stored slot. The Next and Back after it leave the page
    // and fill it anew, so the text read then comes from the store and not from an untouched
    // control.
    press(ui(f()).BitBtn14);
    next();
    back();
    EXPECT_EQ(ui(f()).otvety[1]->text(), QStringLiteral("а2!"));
    EXPECT_EQ(view(f()).state().questions.at(2).answers[1], bytes(QStringLiteral("а2!")));

    // On past the last stored question: the question page of question 4 again.
    next();
    next();
    EXPECT_EQ(f().windowTitle(), creating(1, 4));
    EXPECT_TRUE(ui(f()).Pan7->isVisible());
    EXPECT_FALSE(ui(f()).Pan8->isVisible());
    EXPECT_TRUE(ui(f()).Memo3->text().isEmpty());
    EXPECT_EQ(view(f()).state().entryNo, 4);
    EXPECT_EQ(view(f()).state().shownNo, 4);
    EXPECT_FALSE(ui(f()).BitBtn27->isEnabled());

    // From question 1 back to the grade-level page, and Next shows question 1 again.
    back();
    // Three Backs walk from 4 through 3 and 2 to 1. A further Back from question 1 leaves the
    // questions for the grade-level page.
    back();
    back();
    EXPECT_EQ(f().windowTitle(), checking(1, 1));
    back();
    EXPECT_TRUE(ui(f()).Pan6->isVisible());
    EXPECT_FALSE(ui(f()).Pan8->isVisible());
    EXPECT_TRUE(ui(f()).BitBtn7->isEnabled());
    // The grade-level page is on screen, yet the step already names the questions, because some
    // are stored. With an empty store it would be OpenQuestionPage, and Next would open an empty
    // page instead.
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveQuestion);
    next();
    // The way back is remembered in cameBack, so this Next shows question 1 again instead of
    // moving to 2. The flag is used up by that one step; left set, it would hold the walk at
    // question 1.
    EXPECT_EQ(view(f()).state().shownNo, 1);
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("В1"));
    EXPECT_EQ(view(f()).state().cameBack, 0);
    next();
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("В2"));

    // Back to the appearance page and forward again: question 1 once more.
    back();
    // From question 2 the three Backs lead to question 1, to the grade-level page and to the
    // appearance page.
    back();
    back();
    EXPECT_TRUE(ui(f()).Pan4->isVisible());
    EXPECT_FALSE(ui(f()).BitBtn7->isEnabled());
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveAppearance);
    next();
    EXPECT_TRUE(ui(f()).Pan6->isVisible());
    next();
    EXPECT_EQ(f().windowTitle(), checking(1, 1));
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("В1"));
    // Walking over pages changes no stored question, and the next new one still takes slot 4.
    EXPECT_EQ(view(f()).state().entryNo, 4);
}

// With nothing stored, the grade-level page leads back to the question page: no empty question 1.
TEST_F(WizardTest, BackFromAnEmptyFirstQuestionLeadsToTheQuestionPageAgain) {
    toFirstQuestionPage();
    type(ui(f()).Memo3, QStringLiteral("недописанный"));
    back();
    EXPECT_TRUE(ui(f()).Pan6->isVisible());
    // Nothing is stored, so the step names the question page. Leading to a stored question here
    // would show an empty slot 1 as if it were a question.
    EXPECT_EQ(view(f()).state().step, WizardStep::OpenQuestionPage);
    next();
    EXPECT_TRUE(ui(f()).Pan7->isVisible());
    EXPECT_EQ(f().windowTitle(), creating(1, 1));
    EXPECT_EQ(view(f()).state().entryNo, 1);
    EXPECT_EQ(view(f()).state().shownNo, 1);
    // What was typed is still there to be finished.
    EXPECT_EQ(ui(f()).Memo3->text(), QStringLiteral("недописанный"));
    // Typing adds to the draft still in the memo, which is why the text begins with a blank and
    // the stored question is the two parts joined.
    enterQuestion(QStringLiteral(" Первый"), {{QStringLiteral("да"), 1}, {QStringLiteral("нет"), 0}});
    expectStoredQuestion(1, QStringLiteral("недописанный Первый"));
    enterQuestion(QStringLiteral("Второй"), {{QStringLiteral("да"), 1}});
    // Nothing is left of the way back: Back walks the questions, and Next from question 1 moves on.
    back();
    // The two Backs go from 3 through 2 to 1. The earlier return to the grade-level page must have
    // been forgotten by now, or the Next below would show question 1 a second time.
    back();
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("недописанный Первый"));
    next();
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("Второй"));
}

// Removals in the middle and at the end, followed by Next and by Back.
TEST_F(WizardTest, RemovalsInTheMiddleAndAtTheEnd) {
    toFirstQuestionPage();
    for (int k = 1; k <= 4; ++k)
        enterQuestion(QStringLiteral("В%1").arg(k), {{QStringLiteral("о%1").arg(k), 1}});
    // Four questions are stored, so the page stands at 5 and three Backs reach question 2 by way
    // of 4 and 3.
    back();
    back();
    back();
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("В2"));

    dialogs.expectQuestion(ModalResult::Yes,
                           QStringLiteral("Вы действительно хотите удалить этот вопрос целиком?"));
    press(ui(f()).BitBtn27);
    // Slots 3 and 4 move up to 2 and 3, and entryNo falls from 5 to 4 with them. The removed
    // question's page stays on screen until the next step.
    EXPECT_EQ(view(f()).state().entryNo, 4);
    EXPECT_FALSE(ui(f()).BitBtn27->isEnabled()); // the slot now holds a question not seen yet
    // This step stays at number 2, because the slot now holds the former question 3. Moving on to
    // 3 would skip a question the user has not seen.
    next();
    EXPECT_EQ(f().windowTitle(), checking(1, 2));
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("В3"));
    EXPECT_TRUE(ui(f()).BitBtn27->isEnabled());
    next();
    EXPECT_EQ(f().windowTitle(), checking(1, 3));
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("В4"));

    // The last stored question: Next opens the question page under its number.
    dialogs.expectQuestion(ModalResult::Yes);
    // Slot 3 is the last one, so nothing moves up into it and it becomes the slot being entered.
    // Next stores the emptied page and advances, and that advance is taken back, which leaves both
    // numbers at 3 and removedPending cleared.
    press(ui(f()).BitBtn27);
    next();
    EXPECT_TRUE(ui(f()).Pan7->isVisible());
    EXPECT_EQ(f().windowTitle(), creating(1, 3));
    EXPECT_EQ(view(f()).state().entryNo, 3);
    EXPECT_EQ(view(f()).state().shownNo, 3);
    EXPECT_EQ(view(f()).state().removedPending, 0);
    enterQuestion(QStringLiteral("В5"), {{QStringLiteral("о5"), 1}});
    // Question 2 went first, which put В3 and В4 into slots 2 and 3. Then В4 went, and В5 was
    // entered in its place, so the slots read В1, В3, В5.
    expectStoredQuestion(1, QStringLiteral("В1"));
    expectStoredQuestion(2, QStringLiteral("В3"));
    expectStoredQuestion(3, QStringLiteral("В5"));
    EXPECT_EQ(view(f()).state().entryNo, 4);

    // The last one again, then Back: the question before it, twice, then the question page.
    back();
    dialogs.expectQuestion(ModalResult::Yes);
    press(ui(f()).BitBtn27);
    EXPECT_EQ(view(f()).state().removedPending, 1);
    // Back leaves the emptied page without storing it, so there is no advance to take back and the
    // flag is cleared here. Left set, it would make a later advance go wrong by one.
    back();
    EXPECT_EQ(view(f()).state().removedPending, 0);
    EXPECT_EQ(f().windowTitle(), checking(1, 2));
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("В3"));
    // This Next stays on slot 2, and the one after it reaches the question page of number 3. A
    // maintainer who counts steps after a removal has to allow for this repeated page.
    next();
    EXPECT_EQ(f().windowTitle(), checking(1, 2));
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("В3"));
    next();
    EXPECT_TRUE(ui(f()).Pan7->isVisible());
    EXPECT_EQ(f().windowTitle(), creating(1, 3));
    EXPECT_EQ(view(f()).state().entryNo, 3);
}

// A stored picture is previewed; one that has gone from the folder is named in a message, the
// question is shown without it and keeps its reference.
TEST_F(WizardTest, StoredPicturesAndAMissingOne) {
    toFirstQuestionPage();
    // At 300 by 100 the picture is wide and goes to Image5, taking the place of the decorative
    // Image1. A question without a picture brings Image1 back.
    makePicture(QStringLiteral("wide.png"), 300, 100);
    enterQuestion(QStringLiteral("С рисунком"), {{QStringLiteral("да"), 1}},
                  path(QStringLiteral("wide.png")));
    enterQuestion(QStringLiteral("Без рисунка"), {{QStringLiteral("да"), 1}});
    back();
    EXPECT_TRUE(ui(f()).Label17->caption().isEmpty());
    EXPECT_TRUE(ui(f()).Image1->isVisible());
    EXPECT_FALSE(ui(f()).Image5->isVisible());
    back();
    EXPECT_EQ(ui(f()).Label17->caption(), QStringLiteral("wide.png"));
    EXPECT_TRUE(ui(f()).Image5->isVisible());
    EXPECT_FALSE(ui(f()).Image1->isVisible());

    // The file goes while its question is on screen, where the preview is already loaded. The loss
    // is noticed when the page is filled again, hence the Next and Back before the message is
    // expected.
    QFile::remove(path(QStringLiteral("wide.png")));
    next();
    EXPECT_FALSE(ui(f()).Image5->isVisible());
    dialogs.expectMessage(QStringLiteral(
        "Рисунок wide.png не удалось загрузить из папки с программой. Вопрос показан без рисунка."));
    back();
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("С рисунком"));
    EXPECT_EQ(ui(f()).Label17->caption(), QStringLiteral("wide.png"));
    EXPECT_TRUE(ui(f()).Image1->isVisible());
    EXPECT_TRUE(ui(f()).Image2->isVisible());
    EXPECT_FALSE(ui(f()).Image5->isVisible());
    EXPECT_FALSE(ui(f()).Image6->isVisible());
    // Saving while the file is missing must not drop the reference. The flag and the name stay, so
    // the picture appears again once the file is back in the folder.
    press(ui(f()).BitBtn14);
    EXPECT_EQ(view(f()).state().questions.at(1).hasPicture, 1);
    EXPECT_EQ(view(f()).state().questions.at(1).pictureName, "wide.png");
    next();
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("Без рисунка"));
}

// The slot of the question being entered may hold a removed question with a picture: its name is
// not attached to the next question.
TEST_F(WizardTest, NoLeftoverPictureForTheNextQuestion) {
    toFirstQuestionPage();
    makePicture(QStringLiteral("tall.png"), 50, 150);
    enterQuestion(QStringLiteral("В1"), {{QStringLiteral("да"), 1}});
    enterQuestion(QStringLiteral("В2"), {{QStringLiteral("да"), 1}});
    enterQuestion(QStringLiteral("В3"), {{QStringLiteral("да"), 1}}, path(QStringLiteral("tall.png")));
    back();
    EXPECT_TRUE(ui(f()).Image6->isVisible());
    dialogs.expectQuestion(ModalResult::Yes);
    // The removal empties slot 3, the one that had the picture. Back shows question 2, the first
    // Next shows it again, and the second opens the question page of number 3, where the old name
    // must not turn up.
    press(ui(f()).BitBtn27);
    back();
    next();
    next();
    EXPECT_TRUE(ui(f()).Pan7->isVisible());
    EXPECT_EQ(f().windowTitle(), creating(1, 3));
    EXPECT_TRUE(ui(f()).Label17->caption().isEmpty());
    enterQuestion(QStringLiteral("Новый В3"), {{QStringLiteral("да"), 1}});
    // The flag and the name are checked separately, since a leftover in either would tie the new
    // question to the removed one's picture.
    EXPECT_EQ(view(f()).state().questions.at(3).hasPicture, 0);
    EXPECT_TRUE(view(f()).state().questions.at(3).pictureName.empty());
}

// ---------------------------------------------------------------------------------------------------
// Sections and the topics memo

TEST_F(WizardTest, NewSectionTenTimes) {
    // Six files of the first section are there already.
    for (int n = 1; n <= 6; ++n)
        QFile(path(QStringLiteral("bio_%1.txt").arg(n))).open(QIODevice::WriteOnly);
    toAppearancePage();
    press(ui(f()).RadioGroup2->item(2));
    // The sections mode needs a number above 0 here, or Next would refuse to leave the appearance
    // page.
    typeNumber(ui(f()).SpinEdit4, 3);
    next();
    // The box is queued just when it is due, that is when the number of files planned equals the
    // number of the one being created. Queued without being due, its answer would wait for some
    // later dialog.
    if (ui(f()).SpinEdit1->value() == view(f()).state().fileNo)
        dialogs.expectConfirm(ModalResult::Ok, kPlannedFiles);
    next();
    ASSERT_TRUE(ui(f()).BitBtn28->isVisible());
    ASSERT_TRUE(ui(f()).BitBtn28->isEnabled());

    // The first file, finished, takes the first free number after them, and the search for the
    // next name starts from there.
    addQuestion(f(), QStringLiteral("Первый"), {{QStringLiteral("да"), 1}, {QStringLiteral("нет"), 0}});
    addQuestion(f(), QStringLiteral("Второй"), {{QStringLiteral("да"), 1}, {QStringLiteral("нет"), 0}});
    // The answers are queued in the order in which the dialogs appear: the confirmation, the
    // report with the file's name, and then, if due, the planned-files box for the next file.
    dialogs.expectConfirm(ModalResult::Ok)
        .expectMessage(QStringLiteral("Успешно создан текстовый файл с именем:  ") +
                       QDir::toNativeSeparators(path(QStringLiteral("bio_7.txt"))));
    // Finishing moves on to the next file before the box is considered, so the plan is compared
    // with fileNo + 1 here and not with fileNo.
    if (ui(f()).SpinEdit1->value() == view(f()).state().fileNo + 1)
        dialogs.expectConfirm(ModalResult::Ok, kPlannedFiles);
    press(ui(f()).BitBtn11);
    // Files 1 to 6 exist, so the search stopped at 7. The number is kept as the start of the next
    // search within this section.
    ASSERT_EQ(view(f()).state().nextFileNum, 7);
    ASSERT_TRUE(ui(f()).BitBtn28->isVisible());
    ASSERT_TRUE(ui(f()).BitBtn28->isEnabled());

    // A cancelled press still numbers the files of the section from 1.
    const QString ask = QStringLiteral("Вы действительно  хотите начать новый раздел? ");
    dialogs.expectConfirm(ModalResult::Cancel, ask);
    press(ui(f()).BitBtn28);
    // The file number is reset before the question is answered, so Cancel keeps the section and
    // its prefix but not the number. Existing names are still passed over, because the search
    // starts at 1 and looks for a free one.
    EXPECT_EQ(view(f()).state().nextFileNum, 1);
    EXPECT_EQ(view(f()).state().prefix, QStringLiteral("bio_"));
    EXPECT_EQ(view(f()).state().sectionsStarted, 0);

    // The letters after b leave out e, i and j. Nine prefixes here and the first section's bio_
    // make the ten sections the program is built for.
    const QStringList expected = {QStringLiteral("cio_"), QStringLiteral("dio_"), QStringLiteral("fio_"),
                                  QStringLiteral("gio_"), QStringLiteral("hio_"), QStringLiteral("kio_"),
                                  QStringLiteral("lio_"), QStringLiteral("mio_"), QStringLiteral("nio_")};
    for (int press_no = 0; press_no < 9; ++press_no) {
        dialogs.expectConfirm(ModalResult::Ok, ask);
        press(ui(f()).BitBtn28);
        EXPECT_EQ(view(f()).state().prefix, expected[press_no]);
        EXPECT_EQ(view(f()).state().sectionsStarted, press_no + 1);
    }
    // The tenth press still asks, and the refusal follows the OK. Both the prefix and the count
    // stay as the ninth press left them.
    dialogs.expectConfirm(ModalResult::Ok, ask);
    dialogs.expectMessage(QStringLiteral("Программа рассчитана на 10 разделов - это очень много! Если вам "
                                         "необходимо больше, обратитесь к разработчику"));
    press(ui(f()).BitBtn28);
    EXPECT_EQ(view(f()).state().prefix, QStringLiteral("nio_"));
    EXPECT_EQ(view(f()).state().sectionsStarted, 9);
}

TEST_F(WizardTest, TopicsButtonTogglesByItsOwnCount) {
    toAppearancePage();
    press(ui(f()).BitBtn29);
    EXPECT_TRUE(ui(f()).Memo7->isVisible());
    // topicsShown records the presses of this button and not whether the memo is on screen. The
    // two can differ once a page change has hidden the memo.
    EXPECT_EQ(view(f()).state().topicsShown, true);
    press(ui(f()).BitBtn29);
    EXPECT_FALSE(ui(f()).Memo7->isVisible());
    press(ui(f()).BitBtn29);
    EXPECT_TRUE(ui(f()).Memo7->isVisible());

    // The pages hide the memo without touching the count: the next press hides it again.
    next();
    dialogs.expectConfirm(ModalResult::No, kPlannedFiles);
    next();
    back();
    back();
    ASSERT_TRUE(ui(f()).Pan4->isVisible());
    EXPECT_FALSE(ui(f()).Memo7->isVisible());
    // The flag is still true from the third press, so this press turns it to false and hides a
    // memo that is already hidden. It takes a second press to show the topics again.
    press(ui(f()).BitBtn29);
    EXPECT_FALSE(ui(f()).Memo7->isVisible());
    EXPECT_EQ(view(f()).state().topicsShown, false);
    press(ui(f()).BitBtn29);
    EXPECT_TRUE(ui(f()).Memo7->isVisible());
}

// The planned-files box comes before every question of the file planned last, until OK.
TEST_F(WizardTest, PlannedFilesQuestion) {
    // The box depends on the plan equalling the current file. With 20 planned and file 1 in hand
    // it is not due, so the second Next opens the question page directly.
    toAppearancePage();
    typeNumber(ui(f()).SpinEdit1, 20);
    next();
    next(); // 20 planned, file 1: no question
    EXPECT_TRUE(ui(f()).Pan7->isVisible());
    frm.reset();

    toAppearancePage();
    next();
    dialogs.expectConfirm(ModalResult::No, kPlannedFiles);
    next();
    EXPECT_EQ(ui(f()).SpinEdit1->value(), 1);
    // The answer is queued before the question is entered because the Next inside enterQuestion
    // stores the question and then opens the next page, where the box appears.
    dialogs.expectConfirm(ModalResult::Cancel, kPlannedFiles);
    enterQuestion(QStringLiteral("В1"), {{QStringLiteral("да"), 1}});
    EXPECT_EQ(ui(f()).SpinEdit1->value(), 1);
    dialogs.expectConfirm(ModalResult::Ok, kPlannedFiles);
    enterQuestion(QStringLiteral("В2"), {{QStringLiteral("да"), 1}});
    EXPECT_EQ(ui(f()).SpinEdit1->value(), 2);
    // The plan stands at 2 and the file in hand is 1, so no answer is queued for this question.
    enterQuestion(QStringLiteral("В3"), {{QStringLiteral("да"), 1}}); // no question now
    EXPECT_EQ(view(f()).state().entryNo, 4);
}

// ---------------------------------------------------------------------------------------------------
// Finishing files: whole runs that leave question files in the folder

namespace {

// Finishing asks with one of two texts, depending on whether a file is being created or edited.
// The doubled blank after the first word and the blank at the end belong to both.
const QString kFinishCreating =
    QStringLiteral("Вы  уверены, что хотите закончить создание этого текстового файла? ");
const QString kFinishEditing =
    QStringLiteral("Вы  уверены, что хотите закончить редактирование этого текстового файла? ");

// WriteOnly empties an existing file first, and the QFile closes it on return. Inside this
// function the name bytes means the parameter and not the conversion helper above.
void writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

// Builds a question in the form the wizard stores, so that fixture files and files made through
// the pages follow the same rules: slots from 1, texts in code-page bytes, and a picture flag that
// agrees with the name.
data::TZapis record(const QString& text, const Answers& answers, const QString& picture = {}) {
    data::TZapis r;
    r.questionText = bytes(text);
    int j = 0;
    int scoring = 0;
    for (const auto& [a, p] : answers) {
        ++j;
        r.answers[std::size_t(j)] = bytes(a);
        r.points[std::size_t(j)] = std::uint8_t(p);
        scoring += p != 0 ? 1 : 0;
    }
    r.answerCount = std::uint8_t(j);
    // The same rule as in storing: points 2 and 0 make one scoring answer and give 0, while none
    // or several give 1.
    r.severalRight = scoring == 1 ? 0 : 1;
    r.hasPicture = picture.isEmpty() ? 0 : 1;
    r.pictureName = bytes(picture);
    return r;
}

} // namespace

// Adds to the wizard helpers what the runs on real files need: a settings file with two question
// files, a way to pick from the catalogue, and the confirmed press of the finish button.
class FinishTest : public WizardTest {
protected:
    // Presses the finish button and answers its confirmation with OK; `after` queues what it shows next.
    void finish(const QString& confirmText, const std::function<void()>& after = {}) {
        // The confirmation is queued first and whatever `after` adds comes behind it, which is the
        // order in which the dialogs appear. All of it has to be in place before the press.
        dialogs.expectConfirm(ModalResult::Ok, confirmText);
        if (after)
            after();
        press(ui(*frm).BitBtn11);
    }
    void clickItem(const QString& name) {
        const auto items = ui(*frm).ListBox1->findItems(name, Qt::MatchExactly);
        // Ends the helper when the name is missing or doubled, since front() below needs an item.
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        // The item's rectangle is given in the viewport's coordinates, so the click is sent to the
        // viewport and not to the list itself.
        QTest::mouseClick(ui(*frm).ListBox1->viewport(), Qt::LeftButton, {},
                          ui(*frm).ListBox1->visualItemRect(items.front()).center());
        QCoreApplication::processEvents();
    }
    void clickIntoFileCount() {
        // The click goes to the line edit inside the spin box, where a user's click into the
        // number would land. Sent to the spin box, it would not reach that child.
        QTest::mouseClick(ui(*frm).SpinEdit1->findChild<QLineEdit*>(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A valid settings file of two grade levels, and question files, as the quiz program has them.
    void writeFixtures() {
        data::Settings s;
        s.title = bytes(QStringLiteral("Биология"));
        s.iconNo = "5";
        s.mainColor = "$00FFFF2B";
        s.barColor = "$00DCB9FF";
        s.centerColor = "$00BBFFFF";
        s.password = bytes(QStringLiteral("пароль"));
        s.fileCount = 2;
        s.description = bytes(QStringLiteral("Кратко"));
        s.levelCount = 2;
        s.levels[1] = {bytes(QStringLiteral("Зачтено")), {}, 50, {}};
        s.levels[2] = {bytes(QStringLiteral("Незачтено")), bytes(QStringLiteral("Учите")), 1, {}};
        // The fixture is checked before it is written, so a mistake in it fails here and not later
        // as a puzzling message from the window.
        ASSERT_TRUE(data::validateSettings(s).has_value());
        writeFile(path(QStringLiteral("bio_0.txt")), data::settingsFileBytes(s));

        // At 80 by 160 this picture is tall, so the question that names it is previewed in Image6.
        makePicture(QStringLiteral("cell.png"), 80, 160);
        const std::vector<data::TZapis> first = {
            record(QStringLiteral("Что такое клетка?"),
                   {{QStringLiteral("Единица жизни"), 1}, {QStringLiteral("Молекула"), 0}}),
            record(QStringLiteral("Найдите ядро"), {{QStringLiteral("Здесь"), 2}, {QStringLiteral("Там"), 0}},
                   QStringLiteral("cell.png")),
        };
        writeFile(path(QStringLiteral("bio_1.txt")), data::questionFileBytes(first));
        const std::vector<data::TZapis> second = {
            record(QStringLiteral("Вопрос другого файла"), {{QStringLiteral("да"), 1}})};
        writeFile(path(QStringLiteral("bio_2.txt")), data::questionFileBytes(second));
    }
    // Start in editing mode on the appearance page with the catalogue.
    void toEditingAppearancePage() {
        // The files have to be in the folder before the window starts and builds its catalogue
        // from them.
        writeFixtures();
        start();
        press(ui(*frm).RadioGroup1->item(1));
        next();
        ASSERT_TRUE(ui(*frm).ListBox1->isVisible());
    }
};

// "A typical run, creating files": two files of three questions, the second question with a
// picture; a refused finish, corrected, writes under the name chosen the first time.
TEST_F(FinishTest, CreationRunOfTwoFiles) {
    makePicture(QStringLiteral("wide.png"), 320, 120);
    toFirstQuestionPage();
    // The OK given on the way here planned a second file. File 1 is therefore entered without
    // further boxes, and file 2 will be the last one planned.
    ASSERT_EQ(ui(f()).SpinEdit1->value(), 2);
    enterQuestion(QStringLiteral("Сколько ног у паука?"),
                  {{QStringLiteral("6"), 0}, {QStringLiteral("8"), 1}, {QStringLiteral("10"), 0}});
    enterQuestion(QStringLiteral("Кто на рисунке?"),
                  {{QStringLiteral("Кит"), 1}, {QStringLiteral("Акула"), 1}},
                  path(QStringLiteral("wide.png")));
    // The comma before the second answer is deliberate: it is stored without complaint, and the
    // check made at the finish refuses it.
    enterQuestion(QStringLiteral("Птица ли пингвин?"),
                  {{QStringLiteral("да"), 1}, {QStringLiteral(",нет"), 0}});

    // The validator's message; no file, and the page stays.
    finish(kFinishCreating, [this] {
        dialogs.expectMessage(
            QStringLiteral("В вопросе № 3  ответ № 2  начинается со знака препинания. Уберите его!"));
    });
    // A refused finish writes nothing but keeps the file name it has already picked. The second
    // attempt uses that name instead of searching for another.
    EXPECT_EQ(view(f()).state().questionsInvalid, 1);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("bio_1.txt"))));
    EXPECT_EQ(view(f()).state().newFileName, path(QStringLiteral("bio_1.txt")));
    EXPECT_TRUE(ui(f()).Pan7->isVisible());

    // Corrected on the stored question and saved; the file takes the name chosen before.
    back();
    // Back from the page of question 4 shows question 3. Selecting the whole answer makes the new
    // text replace it, comma included.
    ui(f()).otvety[2]->selectAll();
    type(ui(f()).otvety[2], QStringLiteral("нет"));
    press(ui(f()).BitBtn14);
    // Finishing is disabled after a Back, so the walk has to go forward to the question page
    // before the button can be pressed.
    next();
    ASSERT_TRUE(ui(f()).Pan7->isVisible());
    dialogs.expectConfirm(ModalResult::Ok)
        .expectMessage(QStringLiteral("Успешно создан текстовый файл с именем:  ") +
                       QDir::toNativeSeparators(path(QStringLiteral("bio_1.txt"))))
        .expectConfirm(ModalResult::No, kPlannedFiles); // question 1 of file 2, the last one planned
    press(ui(f()).BitBtn11);
    EXPECT_EQ(view(f()).state().fileNo, 2);
    EXPECT_EQ(view(f()).state().entryNo, 1);
    EXPECT_EQ(f().windowTitle(), creating(2, 1));
    EXPECT_TRUE(ui(f()).Pan7->isVisible());
    EXPECT_FALSE(ui(f()).BitBtn1->isEnabled());
    EXPECT_EQ(view(f()).state().newFilePending, false);
    EXPECT_TRUE(AppTest::isReadOnlyFile(path(QStringLiteral("bio_1.txt"))));
    // Each question begins with "^" and its text. The next line starts with a blank for one right
    // answer or "#" for several, followed by "*" for no picture or a backslash and the picture's
    // name. Then come the answers, each with its points on a line of its own: a comma leads the
    // points, and a full stop marks those of the last answer. Two answers with a point each and
    // wide.png thus give "#\wide.png".
    EXPECT_EQ(AppTest::decodedFile(path(QStringLiteral("bio_1.txt"))), QStringList({"^",
                                                                                    "Сколько ног у паука?",
                                                                                    " *",
                                                                                    "6",
                                                                                    ",0",
                                                                                    "8",
                                                                                    ",1",
                                                                                    "10",
                                                                                    ".0",
                                                                                    "^",
                                                                                    "Кто на рисунке?",
                                                                                    "#\\wide.png",
                                                                                    "Кит",
                                                                                    ",1",
                                                                                    "Акула",
                                                                                    ".1",
                                                                                    "^",
                                                                                    "Птица ли пингвин?",
                                                                                    " *",
                                                                                    "да",
                                                                                    ",1",
                                                                                    "нет",
                                                                                    ".0"}));

    for (int k = 1; k <= 3; ++k) {
        // The box comes before every new question of the file planned last.
        dialogs.expectConfirm(ModalResult::No, kPlannedFiles);
        // The points are k, so the three questions end in .1, .2 and .3 in the file, and a mix-up
        // of their order would show.
        enterQuestion(QStringLiteral("Вопрос %1 второго файла").arg(k), {{QStringLiteral("ответ"), k}});
    }
    EXPECT_EQ(f().windowTitle(), creating(2, 4));
    finish(kFinishCreating,
           [this] { dialogs.expectMessage().expectConfirm(ModalResult::No, kPlannedFiles); });
    // The report was queued without a text, so it is looked up afterwards. The planned-files box
    // came last, which puts the report second from the end.
    EXPECT_EQ(dialogs.shown().at(dialogs.shown().size() - 2),
              QStringLiteral("Успешно создан текстовый файл с именем:  ") +
                  QDir::toNativeSeparators(path(QStringLiteral("bio_2.txt"))));
    // The last planned file: the question page again, the counters as they were.
    EXPECT_EQ(view(f()).state().fileNo, 2);
    // After the last planned file nothing is reset: file 2 and its three questions stay in hand,
    // and the box was answered with No, so the question page of number 4 is open again.
    EXPECT_EQ(view(f()).state().entryNo, 4);
    EXPECT_TRUE(ui(f()).Pan7->isVisible());
    EXPECT_TRUE(AppTest::isReadOnlyFile(path(QStringLiteral("bio_2.txt"))));
    EXPECT_EQ(AppTest::decodedFile(path(QStringLiteral("bio_2.txt"))),
              QStringList({"^", "Вопрос 1 второго файла", " *", "ответ", ".1", "^", "Вопрос 2 второго файла",
                           " *", "ответ", ".2", "^", "Вопрос 3 второго файла", " *", "ответ", ".3"}));
}

// "Editing": a file of the catalogue is read, changed, extended and written back in its place.
TEST_F(FinishTest, EditingWritesTheFileBackInItsPlace) {
    toEditingAppearancePage();
    EXPECT_EQ(view(f()).state().editingChosen, 1);
    EXPECT_TRUE(ui(f()).SpinEdit1->isReadOnly());
    // Three text files are in the folder, but the catalogue lists two: bio_0.txt holds the
    // settings and cannot be chosen for editing.
    EXPECT_EQ(ui(f()).ListBox1->count(), 2);
    dialogs.expectMessage(QStringLiteral("Вы не выбрали редактируемый файл!"));
    next();
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveAppearance);

    clickItem(QStringLiteral("bio_1.txt"));
    next();
    EXPECT_TRUE(ui(f()).Pan6->isVisible());
    // The settings file's two levels, each row in the tab chain as name, message, percentage.
    for (int i = 1; i <= 2; ++i) {
        const auto n = std::size_t(i);
        EXPECT_TRUE(ui(f()).ocenca[n]->isVisible()) << i;
        EXPECT_TRUE(ui(f()).knopki[n]->isVisible()) << i;
        // A row's message follows its name in the tab chain, so row 1 has it at 1 and row 2 at 3 +
        // 1 = 4. Rows loaded from the settings file must keep the same order as rows of a new one.
        EXPECT_EQ(widgets::tabPosition(ui(f()).komment[n]), 3 * (i - 1) + 1) << i;
    }
    EXPECT_FALSE(ui(f()).ocenca[3]->isVisible());
    EXPECT_EQ(ui(f()).ocenca[2]->text(), QStringLiteral("Незачтено"));
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveQuestion);
    EXPECT_EQ(ui(f()).BitBtn11->caption(), QStringLiteral("Закончить редактирование"));
    // Two questions were read, so a new one would take slot 3. shownNo is 0 because the walk
    // stands before question 1, and the first Next steps onto it.
    EXPECT_EQ(view(f()).state().entryNo, 3);
    EXPECT_EQ(view(f()).state().shownNo, 0);

    next();
    // The blanks around the file name belong to the title and differ between the two editing
    // titles: three before and three after here, two before and four after once a new question is
    // entered.
    EXPECT_EQ(
        f().windowTitle(),
        QStringLiteral("Редактирование текстового файла:   bio_1.txt   Номер редактируемого вопроса -  1"));
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("Что такое клетка?"));
    ui(f()).otvety[2]->selectAll();
    type(ui(f()).otvety[2], QStringLiteral("Атом"));
    // Without this press the Next below would drop the changed answer, and the written file would
    // still have the old one.
    press(ui(f()).BitBtn14);
    next();
    EXPECT_EQ(ui(f()).Label17->caption(), QStringLiteral("cell.png"));
    EXPECT_TRUE(ui(f()).Image6->isVisible()); // a tall picture
    next();
    EXPECT_EQ(f().windowTitle(),
              QStringLiteral("Редактирование текстового файла:  bio_1.txt    Номер вводимого вопроса -  3"));
    // The question goes into slot 3, behind the two that were read, and so ends up last in the
    // file.
    enterQuestion(QStringLiteral("Новый вопрос"), {{QStringLiteral("да"), 1}, {QStringLiteral("нет"), 0}});

    const QString full = path(QStringLiteral("bio_1.txt"));
    finish(kFinishEditing, [&] {
        dialogs.expectMessage(QStringLiteral("Успешно отредактирован текстовый файл с именем   ") +
                              QDir::toNativeSeparators(full));
    });
    EXPECT_FALSE(ui(f()).BitBtn11->isEnabled());
    // No file of this name may be left in the folder once the edited one has taken its place.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("bio_000.txt"))));
    EXPECT_TRUE(AppTest::isReadOnlyFile(full));
    // The expected content joins the three kinds of question: the first with its saved change, the
    // second as it was read, with its picture and its 2 points, and the third as newly entered.
    EXPECT_EQ(AppTest::decodedFile(full), QStringList({"^",
                                                       "Что такое клетка?",
                                                       " *",
                                                       "Единица жизни",
                                                       ",1",
                                                       "Атом",
                                                       ".0",
                                                       "^",
                                                       "Найдите ядро",
                                                       " \\cell.png",
                                                       "Здесь",
                                                       ",2",
                                                       "Там",
                                                       ".0",
                                                       "^",
                                                       "Новый вопрос",
                                                       " *",
                                                       "да",
                                                       ",1",
                                                       "нет",
                                                       ".0"}));
    // The other file is untouched and nothing else was written.
    EXPECT_EQ(AppTest::decodedFile(path(QStringLiteral("bio_2.txt"))).size(), 5);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("bio_3.txt"))));
}

// A file that cannot be read keeps the appearance page, so another one can be chosen.
TEST_F(FinishTest, AnUnreadableFileKeepsTheAppearancePage) {
    // The file is written before the window starts so that the catalogue lists it by its name. Its
    // content is read only when Next is pressed, and that is where it fails.
    writeFile(path(QStringLiteral("cio_1.txt")), "not a question file\r\n");
    toEditingAppearancePage();
    clickItem(QStringLiteral("cio_1.txt"));
    dialogs.expectMessage();
    next();
    EXPECT_EQ(view(f()).state().step, WizardStep::LeaveAppearance);
    EXPECT_TRUE(ui(f()).Pan4->isVisible());
    EXPECT_FALSE(ui(f()).Pan6->isVisible());
    // The failed read leaves no trace of a loaded file, so choosing another one and pressing Next
    // goes through the normal way.
    EXPECT_EQ(view(f()).state().fileLoaded, 0);

    clickItem(QStringLiteral("bio_2.txt"));
    next();
    EXPECT_TRUE(ui(f()).Pan6->isVisible());
    next();
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("Вопрос другого файла"));
}

// A refused edit leaves the file as it was; a file added afterwards gets a name of its own.
TEST_F(FinishTest, AddingAFileAfterARefusedEdit) {
    toEditingAppearancePage();
    // The raw bytes are kept, not the decoded lines, so that even a rewrite with equal text but
    // other bytes would be noticed.
    const std::string before = AppTest::readFile(path(QStringLiteral("bio_1.txt")));
    clickItem(QStringLiteral("bio_1.txt"));
    next();
    next();
    // Question 1 loses its right answer.
    ui(f()).bally[1]->selectAll();
    // Points of 0 in both rows leave the question without a right answer. Saving accepts that, and
    // the finish refuses it.
    typeNumber(ui(f()).bally[1], 0);
    press(ui(f()).BitBtn14);
    next();
    next();
    finish(kFinishEditing,
           [this] { dialogs.expectMessage(QStringLiteral("В вопросе № 1 не указан правильный ответ!")); });
    EXPECT_EQ(view(f()).state().questionsInvalid, 1);
    // The check comes before the file is touched, so a refusal leaves neither a changed original
    // nor a second file beside it.
    EXPECT_EQ(AppTest::readFile(path(QStringLiteral("bio_1.txt"))), before);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("bio_000.txt"))));

    // Back to the appearance page, where a click into the number of files adds one.
    back();
    // Four Backs in all are needed from the page of question 3: to question 2, to question 1, to
    // the grade-level page and to the appearance page.
    back();
    back();
    back();
    ASSERT_TRUE(ui(f()).Pan4->isVisible());
    ASSERT_EQ(ui(f()).SpinEdit1->value(), 2);
    dialogs.expectConfirm(ModalResult::Ok, QStringLiteral("Вы  хотите добавить текстовый файл?"));
    clickIntoFileCount();
    EXPECT_EQ(ui(f()).SpinEdit1->value(), 3);
    // The click turns the run into creation: the plan goes from 2 to 3, that number becomes the
    // file in hand, and both question numbers start again at 1. The questions of the refused edit
    // must not end up in the new file.
    EXPECT_EQ(view(f()).state().fileNo, 3);
    EXPECT_EQ(view(f()).state().entryNo, 1);
    EXPECT_EQ(view(f()).state().shownNo, 1);
    EXPECT_EQ(ui(f()).RadioGroup1->itemIndex(), 0);
    EXPECT_TRUE(ui(f()).SpinEdit1->isReadOnly());
    clickIntoFileCount(); // creation mode now: nothing is asked

    next();
    EXPECT_EQ(view(f()).state().step, WizardStep::OpenQuestionPage);
    // File 3 is also the last one planned, so the box is due at once. OK raises the plan to 4,
    // which keeps it away while the two questions are entered.
    dialogs.expectConfirm(ModalResult::Ok, kPlannedFiles);
    next();
    EXPECT_EQ(ui(f()).SpinEdit1->value(), 4);
    EXPECT_EQ(f().windowTitle(), creating(3, 1));
    enterQuestion(QStringLiteral("Вопрос нового файла"), {{QStringLiteral("да"), 1}});
    enterQuestion(QStringLiteral("Ещё вопрос"), {{QStringLiteral("да"), 1}});

    // Back from question 1 and Next show stored question 1 again.
    back();
    // The Backs go from 3 through 2 and 1 to the grade-level page. Because questions are stored,
    // Next returns to question 1 and not to an empty page.
    back();
    back();
    ASSERT_TRUE(ui(f()).Pan6->isVisible());
    next();
    EXPECT_EQ(f().windowTitle(), checking(3, 1));
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("Вопрос нового файла"));
    next();
    next();
    ASSERT_TRUE(ui(f()).Pan7->isVisible());

    dialogs.expectConfirm(ModalResult::Ok)
        .expectMessage(QStringLiteral("Успешно создан текстовый файл с именем:  ") +
                       QDir::toNativeSeparators(path(QStringLiteral("bio_3.txt"))));
    // The finish moves on to file 4, which equals the plan, so the box comes once more when the
    // question page opens.
    dialogs.expectConfirm(ModalResult::No, kPlannedFiles);
    press(ui(f()).BitBtn11);
    // A question with one answer takes five lines: the mark, the text, the picture line, the
    // answer and its points. Two questions make 10.
    EXPECT_EQ(AppTest::decodedFile(path(QStringLiteral("bio_3.txt"))).size(), 10);
    EXPECT_EQ(AppTest::readFile(path(QStringLiteral("bio_1.txt"))), before);
}

// A teacher's folder named in Cyrillic with blanks, as "C:\Users\Учитель\Тесты\Биология 7" is: the
// catalogue, a picture copied in, a question file read, its Cyrillic-named picture shown, and the
// file written back in its place.
class CyrillicFolderTest : public FinishTest {
protected:
    // The constructor runs before SetUp and the test body, so the subfolder is already set when a
    // path is first asked for.
    CyrillicFolderTest() { workSubfolder = QStringLiteral("Учитель/Тесты/Биология 7"); }
};

TEST_F(CyrillicFolderTest, EveryPathWorksThere) {
    // The picture and bio_3.txt are written first. The fixtures add files 0 to 2 and so do not
    // overwrite this one, and the catalogue then lists three question files.
    makePicture(QStringLiteral("рис 1.png"), 80, 160);
    writeFile(path(QStringLiteral("bio_3.txt")),
              data::questionFileBytes(std::vector<data::TZapis>{record(
                  QStringLiteral("Что на рисунке?"),
                  {{QStringLiteral("Ядро"), 1}, {QStringLiteral("Лист"), 0}}, QStringLiteral("рис 1.png"))}));
    toEditingAppearancePage();
    EXPECT_EQ(ui(f()).ListBox1->count(), 3);
    clickItem(QStringLiteral("bio_3.txt"));
    next();
    ASSERT_TRUE(ui(f()).Pan6->isVisible());
    // The picture is chosen for grade level 1 and then copied into the folder under the name that
    // level uses.
    dialogs.expectPicture(path(QStringLiteral("рис 1.png")));
    press(ui(f()).knopki[1]);
    press(ui(f()).BitBtn8);
    EXPECT_EQ(ui(f()).risunok[1]->caption(), QStringLiteral("0_ris.jpg"));
    // Equal bytes show a plain copy: the content stays PNG although the new name ends in .jpg.
    EXPECT_EQ(readFile(path(QStringLiteral("0_ris.jpg"))), readFile(path(QStringLiteral("рис 1.png"))));
    EXPECT_TRUE(AppTest::isReadOnlyFile(path(QStringLiteral("0_ris.jpg"))));

    next();
    EXPECT_EQ(ui(f()).Memo5->text(), QStringLiteral("Что на рисунке?"));
    EXPECT_EQ(ui(f()).Label17->caption(), QStringLiteral("рис 1.png"));
    EXPECT_TRUE(ui(f()).Image6->isVisible()); // the tall picture was loaded
    next();
    enterQuestion(QStringLiteral("Новый вопрос"), {{QStringLiteral("да"), 1}, {QStringLiteral("нет"), 0}});
    const QString full = path(QStringLiteral("bio_3.txt"));
    finish(kFinishEditing, [&] {
        dialogs.expectMessage(QStringLiteral("Успешно отредактирован текстовый файл с именем   ") +
                              QDir::toNativeSeparators(full));
    });
    EXPECT_TRUE(AppTest::isReadOnlyFile(full));
    // The Cyrillic picture name with its blank comes back unchanged after reading and writing. The
    // blank before the backslash is the mark for one right answer and not part of the name.
    EXPECT_EQ(AppTest::decodedFile(full),
              QStringList({"^", "Что на рисунке?", " \\рис 1.png", "Ядро", ",1", "Лист", ".0", "^",
                           "Новый вопрос", " *", "да", ",1", "нет", ".0"}));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("bio_000.txt"))));
}
