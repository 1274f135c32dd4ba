// The wizard's state on its own, without a window: where Next and Back lead, and the numbers of the
// question shown and the question being entered through storing, stepping and removing.
#include "app/wizard_state.h"

#include <gtest/gtest.h>
#include <string>

namespace {

data::TZapis question(const std::string& text) {
    data::TZapis q;
    q.questionText = text;
    q.answerCount = 1;
    q.answers[1] = text + " answer";
    q.points[1] = 1;
    return q;
}

// n stored questions "q1".."qn"; the question being entered is n + 1, on screen.
WizardState withStored(int n) {
    WizardState s;
    for (int k = 1; k <= n; ++k)
        s.questions.store(k, question("q" + std::to_string(k)));
    s.entryNo = s.shownNo = n + 1;
    return s;
}

TEST(WizardStateTest, LeavingTheGradeLevelPageLeadsToTheQuestionPageOrBackToStoredQuestionOne) {
    struct Case {
        const char* what;
        bool editing;
        int entryNo, shownNo;
        bool cameBack;
        WizardStep step;
        bool cameBackAfter;
    };
    const Case cases[] = {
        {"creating, nothing stored", false, 1, 1, false, WizardStep::OpenQuestionPage, false},
        {"creating, Back with nothing stored", false, 1, 1, true, WizardStep::OpenQuestionPage, false},
        {"creating, Back with questions stored", false, 3, 1, true, WizardStep::LeaveQuestion, true},
        {"creating, on after the last file's questions", false, 3, 3, false, WizardStep::OpenQuestionPage,
         false},
        {"editing an empty walk", true, 1, 1, false, WizardStep::OpenQuestionPage, false},
        {"editing a file read", true, 5, 0, false, WizardStep::LeaveQuestion, false},
        {"editing, Back from question 1", true, 5, 1, true, WizardStep::LeaveQuestion, true},
    };
    for (const Case& c : cases) {
        WizardState s;
        s.entryNo = c.entryNo;
        s.shownNo = c.shownNo;
        s.cameBack = c.cameBack;
        s.gradesLeft(c.editing);
        EXPECT_EQ(s.step, c.step) << c.what;
        EXPECT_EQ(s.cameBack, c.cameBackAfter) << c.what;
    }
}

TEST(WizardStateTest, TheForwardWalkShowsEachStoredQuestionAndEndsAtTheQuestionBeingEntered) {
    // A file of three questions just read: the walk starts before question 1.
    WizardState s;
    s.fileRead(s.questions.assign({question("a"), question("b"), question("c")}));
    EXPECT_EQ(s.entryNo, 4);
    EXPECT_EQ(s.shownNo, 0);
    for (int shown = 1; shown <= 3; ++shown) {
        EXPECT_FALSE(s.stepForward());
        EXPECT_EQ(s.shownNo, shown);
    }
    EXPECT_TRUE(s.stepForward());
    EXPECT_TRUE(s.entering());

    // Back from question 1 to the grade-level page and on again shows question 1 once more.
    s.shownNo = 1;
    s.atNewEntry = false;
    s.backToGrades();
    EXPECT_EQ(s.step, WizardStep::LeaveAppearance);
    EXPECT_EQ(s.backStep, BackStep::FromGrades);
    s.gradesLeft(false);
    EXPECT_EQ(s.step, WizardStep::LeaveQuestion);
    EXPECT_FALSE(s.stepForward());
    EXPECT_EQ(s.shownNo, 1);
    EXPECT_FALSE(s.cameBack);
    EXPECT_EQ(s.backStep, BackStep::FromQuestions);
    EXPECT_FALSE(s.stepForward());
    EXPECT_EQ(s.shownNo, 2);
}

TEST(WizardStateTest, RemovingAQuestionMovesTheLaterOnesUpAndShowsTheOneThatTookItsSlot) {
    WizardState s = withStored(4);
    s.shownNo = 2;
    ASSERT_TRUE(s.mayRemove());
    s.removeShown();
    EXPECT_EQ(s.entryNo, 4);
    EXPECT_EQ(s.questions.at(2).questionText, "q3");
    EXPECT_EQ(s.questions.at(3).questionText, "q4");
    // The next forward step shows slot 2 again, now holding the former question 3.
    EXPECT_FALSE(s.stepForward());
    EXPECT_EQ(s.shownNo, 2);
    EXPECT_FALSE(s.removedStepPending);

    // Two questions are the fewest a file keeps.
    EXPECT_FALSE(withStored(2).mayRemove());
    EXPECT_TRUE(withStored(3).mayRemove());
}

TEST(WizardStateTest, RemovingTheLastQuestionGivesItsSlotToTheQuestionBeingEntered) {
    WizardState s = withStored(3);
    s.shownNo = 3;
    s.removeShown();
    EXPECT_EQ(s.entryNo, 3);
    EXPECT_TRUE(s.removedPending);
    // The emptied page on screen is that of the question being entered: Next stores it in the slot
    // and opens the question page, and that advance is taken back, so slot 3 is again the one of
    // the question being entered.
    EXPECT_TRUE(s.entering());
    s.enteredStored();
    EXPECT_EQ(s.entryNo, 4);
    s.questionPageOpened();
    EXPECT_EQ(s.entryNo, 3);
    EXPECT_TRUE(s.entering());
    EXPECT_FALSE(s.removedPending);
    EXPECT_EQ(s.step, WizardStep::LeaveQuestion);

    // Back instead of Next leaves the slot unstored: nothing to take back.
    WizardState back = withStored(3);
    back.shownNo = 3;
    back.removeShown();
    back.stepBack();
    EXPECT_EQ(back.shownNo, 2);
    EXPECT_FALSE(back.removedPending);
}

TEST(WizardStateTest, NothingIsWrittenAtTheExitBeforeTheGradeLevelPage) {
    for (const auto& [step, reached] :
         {std::pair{WizardStep::LeaveInstructions, false}, std::pair{WizardStep::LeaveAppearance, false},
          std::pair{WizardStep::OpenQuestionPage, true}, std::pair{WizardStep::LeaveQuestion, true}}) {
        WizardState s;
        s.step = step;
        EXPECT_EQ(s.gradesReached(), reached) << int(step);
    }
}

} // namespace
