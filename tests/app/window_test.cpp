// The main window at start: controls, texts and shared state; the exit sequence before any file.
#include "app_fixture.h"

#include <QFile>

using widgets::ModalResult;
using widgets::shown;

namespace {
// The doubled blank after the first word and the blank at the end belong to the text. The exit
// test passes this one constant to its three scripted confirmations, so a change of wording is
// made here once.
const QString kExitQuestion = QStringLiteral("Вы  уверены, что хотите покинуть программу? ");
}

// Next to what is visible, the test fixes the index rules the wizard tests rely on: row controls
// count from 1 to 10, icon buttons from 0 to 9.
TEST_F(AppTest, StartsOnTheInstructionsPageWithEverythingElseHidden) {
    Tfrm& f = start();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Лумрада"));
    for (QWidget* w : std::initializer_list<QWidget*>{ui(f).Pan1, ui(f).Pan2, ui(f).Pan3, ui(f).Memo1,
                                                      ui(f).RadioGroup1, ui(f).Image1, ui(f).Image2,
                                                      ui(f).Bevel1, ui(f).BitBtn1, ui(f).BitBtn7,
                                                      ui(f).BitBtn2, ui(f).SpeedButton1, ui(f).SpeedButton2})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // The check fails only when a control is shown by its own flag and is also visible on screen.
    // A control whose own flag is set but whose panel is hidden therefore passes.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui(f).Pan4,     ui(f).Pan5,     ui(f).Pan6,     ui(f).Pan7,     ui(f).Pan8,     ui(f).Pan9,
             ui(f).Memo7,    ui(f).Image4,   ui(f).Image5,   ui(f).Image6,   ui(f).BitBtn8,  ui(f).Label15,
             ui(f).BitBtn10, ui(f).Label17,  ui(f).BitBtn11, ui(f).BitBtn12, ui(f).BitBtn13, ui(f).BitBtn14,
             ui(f).BitBtn25, ui(f).BitBtn26, ui(f).BitBtn27, ui(f).BitBtn28})
        EXPECT_FALSE(shown(w) && w->isVisible()) << w->objectName().toStdString();
    // The seventy run-time controls exist on their panels, hidden by their own flag.
    for (std::size_t i = 1; i <= 10; ++i) {
        for (QWidget* w : std::initializer_list<QWidget*>{ui(f).ocenca[i], ui(f).komment[i], ui(f).prozent[i],
                                                          ui(f).knopki[i], ui(f).risunok[i]}) {
            EXPECT_EQ(w->parentWidget(), ui(f).Pan6);
            // Pan6 is hidden at the start, so isVisible() would be false for each of its children
            // whatever their own flags say. shown() looks at the control's own flag and so can
            // tell the difference.
            EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
        }
        EXPECT_EQ(ui(f).otvety[i]->parentWidget(), ui(f).Pan8);
        EXPECT_FALSE(shown(ui(f).otvety[i]));
        EXPECT_FALSE(shown(ui(f).bally[i]));
        // The tag carries the row number, so a click can be traced to its row: knopki[3] has tag
        // 3.
        EXPECT_EQ(ui(f).knopki[i]->tag(), int(i));
        EXPECT_EQ(ui(f).knopki[i]->caption(), QStringLiteral("Выбрать"));
        EXPECT_EQ(ui(f).prozent[i]->text(), QStringLiteral("0"));
        EXPECT_EQ(ui(f).prozent[i]->value(), 0);
        EXPECT_EQ(ui(f).bally[i]->text(), QStringLiteral("0"));
    }
    EXPECT_TRUE(ui(f).BitBtn1->isEnabled());
    EXPECT_FALSE(ui(f).BitBtn7->isEnabled());
    // An index of -1 means that neither mode is chosen yet; pressing Next in this condition brings
    // a message instead of the next page. RadioGroup2 in contrast starts with its first item
    // chosen.
    EXPECT_EQ(ui(f).RadioGroup1->itemIndex(), -1);
    EXPECT_EQ(ui(f).RadioGroup2->itemIndex(), 0);
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ(ui(f).iconButtons[std::size_t(t)]->tag(), t);
}

TEST_F(AppTest, StartsWithTheSharedStateAtItsDefaults) {
    Tfrm& f = start();
    // Equal numbers mean that the question on screen is the one being entered. With nothing
    // stored, both stand at 1.
    EXPECT_EQ(view(f).state().entryNo, 1);
    EXPECT_EQ(view(f).state().shownNo, 1);
    EXPECT_EQ(view(f).state().fileNo, 1);
    EXPECT_EQ(view(f).state().nextFileNum, 1);
    EXPECT_EQ(view(f).state().picNum, 0);
    EXPECT_EQ(view(f).state().gradeRow, 0);
    EXPECT_EQ(view(f).state().mainColor, QStringLiteral("$00FFFF2B"));
    EXPECT_EQ(view(f).state().barColor, QStringLiteral("$00DCB9FF"));
    EXPECT_EQ(view(f).state().centerColor, QStringLiteral("$00BBFFFF"));
    EXPECT_TRUE(view(f).state().iconNo.isEmpty());
    EXPECT_EQ(view(f).state().prefix, QStringLiteral("bio_"));
    EXPECT_EQ(view(f).workingFolder(), folder());
    // The view made by view(f) ends with this statement. The reference stays usable because
    // state() hands on what the window returns, not a member of the view.
    const WizardState& st = view(f).state();
    for (bool flag : {st.cameBack, st.atNewEntry, st.settingsInvalid, st.questionsInvalid, st.fileLoaded,
                      st.settingsLoaded, st.editingChosen, st.settingsFileFound, st.removedPending,
                      st.removedStepPending, st.topicsShown, st.newFilePending})
        EXPECT_FALSE(flag);
    EXPECT_EQ(st.filesFound, 0);
    EXPECT_EQ(st.sectionsStarted, 0);
    EXPECT_EQ(st.step, WizardStep::LeaveInstructions);
    EXPECT_EQ(st.backStep, BackStep::FromQuestions);
    EXPECT_EQ(ui(f).SpinEdit1->value(), 1);
    EXPECT_EQ(ui(f).SpinEdit2->value(), 2);
    EXPECT_EQ(ui(f).SpinEdit3->value(), 1);
    EXPECT_EQ(ui(f).SpinEdit4->value(), 0);
    EXPECT_EQ(ui(f).Shape1->brushColor(), QColor(Qt::white));
}

TEST_F(AppTest, InitialTextsKeepTheirBlanks) {
    Tfrm& f = start();
    const QStringList memo1 = ui(f).Memo1->lines();
    // The lines below index the list up to 13, so a shorter memo has to end the test here instead
    // of being read out of range.
    ASSERT_EQ(memo1.size(), 14);
    EXPECT_TRUE(memo1[0].startsWith(QStringLiteral("         Для")));
    EXPECT_FALSE(memo1[0].startsWith(QStringLiteral("          ")));
    EXPECT_EQ(memo1[1],
              QStringLiteral("1. необходимо, чтобы программа \"Лумрада \" находилась в одной папке с "
                             "программой \"Вирма\"."));
    EXPECT_TRUE(memo1[5].startsWith(QStringLiteral("    Вы")) &&
                memo1[5].endsWith(QStringLiteral("достаточно ")));
    EXPECT_TRUE(memo1[8].endsWith(QStringLiteral("порядке!")));
    EXPECT_TRUE(memo1[12].endsWith(QStringLiteral("разделов.          ")));
    EXPECT_FALSE(memo1[12].endsWith(QStringLiteral("           ")));
    EXPECT_EQ(memo1[13], QStringLiteral("НАЖМИТЕ  \"ДАЛЬШЕ\""));
    EXPECT_TRUE(ui(f).Memo2->text().contains(QStringLiteral("надо.                     ***ВОПРОС***")));
    EXPECT_EQ(ui(f).Memo6->text(),
              QStringLiteral("Для получения зачета Вы должны выполнить  90 % заданий. Из нескольких "
                             "ответов Вы должны выбрать правильный."));
    EXPECT_EQ(ui(f).Memo7->lines(), QStringList{QStringLiteral("Введите в отдельных строках темы разделов")});
    EXPECT_TRUE(ui(f).Memo3->text().isEmpty());
    EXPECT_TRUE(ui(f).Memo4->text().isEmpty());
    EXPECT_TRUE(ui(f).Edit1->text().isEmpty());
    EXPECT_EQ(ui(f).Lab_osn->caption(), QStringLiteral("ОБЩИЙ  ВИД  ПРОГРАММЫ"));
    EXPECT_EQ(ui(f).Label19->caption(), QStringLiteral("Выборочно:  сколько вопросов или разделов?"));
    EXPECT_EQ(ui(f).Edit1->toolTip(), QStringLiteral("Ввести название программы"));
    EXPECT_EQ(ui(f).BitBtn11->caption(), QStringLiteral("Закончить создание файла"));
}

// No and Cancel both keep the window, whether the exit starts from the button or from close();
// both ways ask the same question. OK is the one answer here that hides it.
TEST_F(AppTest, ExitAsksAndOnlyOkCloses) {
    Tfrm& f = start();
    dialogs.expectConfirm(ModalResult::No, kExitQuestion);
    press(ui(f).BitBtn2);
    EXPECT_TRUE(f.isVisible());
    dialogs.expectConfirm(ModalResult::Cancel, kExitQuestion);
    // close() returns false when the close event is refused, so this covers the title bar's way
    // out as well as the button's.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    dialogs.expectConfirm(ModalResult::Ok, kExitQuestion);
    press(ui(f).BitBtn2);
    EXPECT_FALSE(f.isVisible());
    // Hidden files are listed too, so a settings or journal file written under a hidden name would
    // also be noticed.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no file is written";
}

// Starts the window behind a password dialog that answers `answer`; returns how often it was asked.
class PasswordGateTest : public AppTest {
protected:
    int showWithPassword(ModalResult answer) {
        TfrmEnvironment env;
        env.dialogs = &dialogs;
        env.workingFolder = folder();
        // The two hooks are set after construction and before show(), because the password is
        // asked when the window is shown. Set later, they would miss that first question.
        frm = std::make_unique<Tfrm>(env);
        frm->terminateApplication = [this] { ++terminations; };
        frm->runPasswordDialog = [this, answer] {
            ++asked;
            return answer;
        };
        frm->show();
        // Runs the event loop for 20 ms, so that work queued by the show is done before the count
        // is read.
        QTest::qWait(20);
        return asked;
    }
    // Counts over the life of the fixture, so a second show that asked again would raise it to 2.
    int asked = 0;
    int terminations = 0;
};

// Any exit question would need a scripted answer, and none is queued: the run ends through
// terminateApplication alone, once.
TEST_F(PasswordGateTest, WrongPasswordEndsTheRunWithoutAskingOrWriting) {
    EXPECT_EQ(showWithPassword(ModalResult::Cancel), 1);
    EXPECT_TRUE(view(*frm).terminated());
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PasswordGateTest, RightPasswordKeepsTheWindowAndDoesNotAskAgain) {
    EXPECT_EQ(showWithPassword(ModalResult::Yes), 1);
    // Hiding and showing again repeats the show event. The count must stay at 1, since the
    // password opens the window for the rest of the run.
    frm->hide();
    frm->show();
    QTest::qWait(20);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(view(*frm).terminated());
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(frm->isVisible());
}
