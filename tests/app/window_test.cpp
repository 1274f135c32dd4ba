// The main window at start: controls, texts and shared state; the exit sequence before any file.
#include "app_fixture.h"

#include <QFile>

using widgets::ModalResult;
using widgets::shown;

namespace {
// The double blank after the first word and the blank at the end are part of the text handed to
// expectConfirm; a string trimmed here is no longer the one the window is expected to show.
const QString kExitQuestion = QStringLiteral("Вы  уверены, что хотите покинуть программу? ");
}

TEST_F(AppTest, StartsOnTheInstructionsPageWithEverythingElseHidden) {
    Tfrm& f = start();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Лумрада"));
    for (QWidget* w : std::initializer_list<QWidget*>{f.Pan1, f.Pan2, f.Pan3, f.Memo1, f.RadioGroup1,
                                                      f.Image1, f.Image2, f.Bevel1, f.BitBtn1, f.BitBtn7,
                                                      f.BitBtn2, f.SpeedButton1, f.SpeedButton2})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // isVisible() is false as soon as a panel above a control is hidden, so this list also accepts
    // a control whose own flag is on but whose panel is not on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.Pan4,     f.Pan5,     f.Pan6,     f.Pan7,     f.Pan8,     f.Pan9,    f.Memo7,    f.Image4,
             f.Image5,   f.Image6,   f.BitBtn8,  f.Label15,  f.BitBtn10, f.Label17, f.BitBtn11, f.BitBtn12,
             f.BitBtn13, f.BitBtn14, f.BitBtn25, f.BitBtn26, f.BitBtn27, f.BitBtn28})
        EXPECT_FALSE(shown(w) && w->isVisible()) << w->objectName().toStdString();
    // The seventy run-time controls exist on their panels, hidden by their own flag.
    for (std::size_t i = 1; i <= 10; ++i) {
        // Pan6 is hidden at start, so isVisible() would be false for its children whatever their
        // own state; shown() is asked instead. Five arrays here and two below, with ten rows each,
        // give the seventy controls. The rows count from 1.
        for (QWidget* w : std::initializer_list<QWidget*>{f.ocenca[i], f.komment[i], f.prozent[i],
                                                          f.knopki[i], f.risunok[i]}) {
            EXPECT_EQ(w->parentWidget(), f.Pan6);
            EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
        }
        EXPECT_EQ(f.otvety[i]->parentWidget(), f.Pan8);
        EXPECT_FALSE(shown(f.otvety[i]));
        EXPECT_FALSE(shown(f.bally[i]));
        // The tag repeats the row number, 1 to 10, so a button and its row share one index.
        EXPECT_EQ(f.knopki[i]->tag(), int(i));
        EXPECT_EQ(f.knopki[i]->caption(), QStringLiteral("Выбрать"));
        EXPECT_EQ(f.prozent[i]->text(), QStringLiteral("0"));
        EXPECT_EQ(f.prozent[i]->value(), 0);
        EXPECT_EQ(f.bally[i]->text(), QStringLiteral("0"));
    }
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    EXPECT_FALSE(f.BitBtn7->isEnabled());
    // -1 means that no mode is chosen yet, which is why the first Next is refused; the second
    // group starts with its first item chosen.
    EXPECT_EQ(f.RadioGroup1->itemIndex(), -1);
    EXPECT_EQ(f.RadioGroup2->itemIndex(), 0);
    // Unlike the rows above, the icon buttons count from 0, both in their index and in their tag.
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ(f.iconButtons[std::size_t(t)]->tag(), t);
}

TEST_F(AppTest, StartsWithTheSharedStateAtItsDefaults) {
    Tfrm& f = start();
    EXPECT_EQ(f.state().entryNo, 1);
    EXPECT_EQ(f.state().shownNo, 1);
    EXPECT_EQ(f.state().fileNo, 1);
    EXPECT_EQ(f.state().nextFileNum, 1);
    EXPECT_EQ(f.state().picNum, 0);
    EXPECT_EQ(f.state().gradeRow, 0);
    EXPECT_EQ(f.state().mainColor, QStringLiteral("$00FFFF2B"));
    EXPECT_EQ(f.state().barColor, QStringLiteral("$00DCB9FF"));
    EXPECT_EQ(f.state().centerColor, QStringLiteral("$00BBFFFF"));
    EXPECT_TRUE(f.state().iconNo.isEmpty());
    // The prefix of the first section. It stays in force until the topics memo or the new-section
    // button moves on to "cio_" and the later ones.
    EXPECT_EQ(f.state().prefix, QStringLiteral("bio_"));
    EXPECT_EQ(f.workingFolder(), folder());
    const WizardState& st = f.state();
    for (bool flag : {st.cameBack, st.atNewEntry, st.settingsInvalid, st.questionsInvalid, st.fileLoaded,
                      st.settingsLoaded, st.editingChosen, st.settingsFileFound, st.removedPending,
                      st.removedStepPending, st.topicsShown, st.newFilePending})
        EXPECT_FALSE(flag);
    EXPECT_EQ(st.filesFound, 0);
    EXPECT_EQ(st.sectionsStarted, 0);
    // The step names what the next press of Next will do, not the page reached: here it will leave
    // the instructions.
    EXPECT_EQ(st.step, WizardStep::LeaveInstructions);
    EXPECT_EQ(st.backStep, BackStep::FromQuestions);
    // One file is planned and file 1 is the one being created. The two numbers are equal, so the
    // planned-files box already comes before the first question.
    EXPECT_EQ(f.SpinEdit1->value(), 1);
    EXPECT_EQ(f.SpinEdit2->value(), 2);
    EXPECT_EQ(f.SpinEdit3->value(), 1);
    // Zero sections is a legal start value, but in the sections mode Next is refused until a
    // number is given.
    EXPECT_EQ(f.SpinEdit4->value(), 0);
    EXPECT_EQ(f.Shape1->brushColor(), QColor(Qt::white));
}

TEST_F(AppTest, InitialTextsKeepTheirBlanks) {
    Tfrm& f = start();
    const QStringList memo1 = f.Memo1->lines();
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
    EXPECT_TRUE(f.Memo2->text().contains(QStringLiteral("надо.                     ***ВОПРОС***")));
    EXPECT_EQ(f.Memo6->text(),
              QStringLiteral("Для получения зачета Вы должны выполнить  90 % заданий. Из нескольких "
                             "ответов Вы должны выбрать правильный."));
    EXPECT_EQ(f.Memo7->lines(), QStringList{QStringLiteral("Введите в отдельных строках темы разделов")});
    EXPECT_TRUE(f.Memo3->text().isEmpty());
    EXPECT_TRUE(f.Memo4->text().isEmpty());
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(f.Lab_osn->caption(), QStringLiteral("ОБЩИЙ  ВИД  ПРОГРАММЫ"));
    EXPECT_EQ(f.Label19->caption(), QStringLiteral("Выборочно:  сколько вопросов или разделов?"));
    EXPECT_EQ(f.Edit1->toolTip(), QStringLiteral("Ввести название программы"));
    EXPECT_EQ(f.BitBtn11->caption(), QStringLiteral("Закончить создание файла"));
}

// The question is reached in two ways, by the button and by close(). An answer is queued before
// each attempt, because the dialog is asked while the press or the close is still running.
TEST_F(AppTest, ExitAsksAndOnlyOkCloses) {
    Tfrm& f = start();
    dialogs.expectConfirm(ModalResult::No, kExitQuestion);
    press(f.BitBtn2);
    EXPECT_TRUE(f.isVisible());
    dialogs.expectConfirm(ModalResult::Cancel, kExitQuestion);
    // close() returns false when the window refuses the close event, so this covers the title
    // bar's way out as well.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    dialogs.expectConfirm(ModalResult::Ok, kExitQuestion);
    press(f.BitBtn2);
    EXPECT_FALSE(f.isVisible());
    // QDir::Hidden is listed too, so that a hidden file left behind would be found as well.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no file is written";
}

// Starts the window behind a password dialog that answers `answer`; returns how often it was asked.
class PasswordGateTest : public AppTest {
protected:
    // Builds the window by hand, because the password callback must be in place before show(). The
    // window is kept in frm for the test body, and the end of the application is counted instead
    // of carried out, so the test process lives on. The result is the running total of calls, not
    // those of this show alone.
    int showWithPassword(ModalResult answer) {
        TfrmEnvironment env;
        env.dialogs = &dialogs;
        env.workingFolder = folder();
        frm = std::make_unique<Tfrm>(env);
        frm->terminateApplication = [this] { ++terminations; };
        frm->runPasswordDialog = [this, answer] {
            ++asked;
            return answer;
        };
        frm->show();
        // Runs the event loop for 20 ms, so that work queued while the window was being shown is
        // done before the count is read.
        QTest::qWait(20);
        return asked;
    }
    int asked = 0;
    int terminations = 0;
};

// No confirmation is queued here: a refused password must end the run without the exit question.
TEST_F(PasswordGateTest, WrongPasswordEndsTheRunWithoutAskingOrWriting) {
    EXPECT_EQ(showWithPassword(ModalResult::Cancel), 1);
    EXPECT_TRUE(frm->terminated());
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PasswordGateTest, RightPasswordKeepsTheWindowAndDoesNotAskAgain) {
    EXPECT_EQ(showWithPassword(ModalResult::Yes), 1);
    // A second show event must not bring the password dialog back, so the count has to stay at 1
    // after hiding and showing.
    frm->hide();
    frm->show();
    QTest::qWait(20);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(frm->terminated());
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(frm->isVisible());
}
