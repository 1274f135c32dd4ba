// The wizard's state on its own, without a window: where Next and Back lead, the numbers of the
// question shown and the question being entered through storing, stepping and removing, and what
// the pages show after each change.
#include "app/wizard_pages.h"
#include "app/wizard_state.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

bool has(const std::vector<PageControl>& list, PageControl c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

TEST(WizardStateTest, TheModeIsFixedWhenNextLeavesTheInstructionsPage) {
    WizardState s;
    s.appearanceReached(WizardMode::Editing);
    EXPECT_EQ(s.position(), (WizardPosition{WizardMode::Editing, WizardPage::Appearance,
                                            WizardStep::LeaveAppearance, BackStep::FromQuestions}));
    EXPECT_TRUE(s.editingChosen);
    // A file added while editing is created; the run still began by editing.
    s.fileAdded(3);
    EXPECT_FALSE(s.editing());
    EXPECT_TRUE(s.editingChosen);
    EXPECT_EQ(s.fileNo, 3);
    // Back to the appearance page keeps the mode.
    s.backToAppearance();
    EXPECT_EQ(s.page, WizardPage::Appearance);
    EXPECT_EQ(s.mode, WizardMode::Creating);
}

// Each change of the pages from the state alone: which panel comes, which buttons are enabled and
// disabled there, and which rows are shown.
TEST(WizardStateTest, EachChangeShowsItsPageWithItsOwnButtons) {
    struct Case {
        const char* what;
        void (*reach)(WizardState&);
        std::vector<PageControl> shown, hidden, enabled, disabled;
        int answerRows;
    };
    const Case cases[] = {
        {"appearance page, creating",
         [](WizardState& s) { s.appearanceReached(WizardMode::Creating); },
         {PageControl::Pan4, PageControl::Pan5},
         {PageControl::Label18, PageControl::ListBox1, PageControl::BitBtn11, PageControl::BitBtn28},
         {},
         {PageControl::BitBtn7, PageControl::BitBtn14},
         -1},
        {"appearance page, editing: the catalogue",
         [](WizardState& s) { s.appearanceReached(WizardMode::Editing); },
         {PageControl::Pan4, PageControl::Label18, PageControl::ListBox1},
         {PageControl::Memo7},
         {},
         {PageControl::BitBtn7},
         -1},
        {"grade-level page",
         [](WizardState& s) { s.gradeLevelsShown(4, false); },
         {PageControl::Pan6, PageControl::BitBtn25, PageControl::BitBtn26},
         {PageControl::Pan4, PageControl::Pan7, PageControl::BitBtn11, PageControl::BitBtn12},
         {},
         {PageControl::BitBtn8, PageControl::BitBtn14, PageControl::BitBtn28},
         -1},
        {"question page: Next waits for the answers, the stored-question buttons for a stored question",
         [](WizardState& s) { s.questionPageShown(); },
         {PageControl::Pan7, PageControl::Image1, PageControl::Image2},
         {PageControl::Pan8, PageControl::Image5, PageControl::Image6, PageControl::BitBtn28},
         {PageControl::BitBtn7, PageControl::BitBtn11},
         {PageControl::BitBtn1, PageControl::BitBtn12, PageControl::BitBtn13, PageControl::BitBtn14,
          PageControl::BitBtn27, PageControl::BitBtn28},
         0},
        {"question page in the sections mode: a new section can begin",
         [](WizardState& s) {
             s.gradeLevelsShown(2, true);
             s.questionPageShown();
         },
         {PageControl::Pan7, PageControl::BitBtn28},
         {PageControl::Pan8},
         {PageControl::BitBtn28},
         {PageControl::BitBtn1},
         0},
        {"answers of the question being entered: no going back, no finishing before Next",
         [](WizardState& s) { s.answersShown(3, ScreenChange::AnswersForEntry); },
         {PageControl::Pan8, PageControl::BitBtn10},
         {PageControl::Pan7},
         {PageControl::BitBtn1, PageControl::BitBtn14},
         {PageControl::BitBtn7, PageControl::BitBtn11, PageControl::BitBtn12, PageControl::BitBtn13},
         3},
        {"a stored question forward",
         [](WizardState& s) { s.answersShown(2, ScreenChange::StoredForward); },
         {PageControl::Pan8, PageControl::BitBtn12, PageControl::BitBtn13, PageControl::BitBtn27},
         {},
         {PageControl::BitBtn1, PageControl::BitBtn7, PageControl::BitBtn12, PageControl::BitBtn13,
          PageControl::BitBtn14, PageControl::BitBtn27},
         {},
         2},
        {"a stored question back: finishing waits",
         [](WizardState& s) { s.answersShown(5, ScreenChange::StoredBack); },
         {PageControl::Pan8, PageControl::BitBtn11},
         {PageControl::Pan7},
         {PageControl::BitBtn1, PageControl::BitBtn12, PageControl::BitBtn14, PageControl::BitBtn27},
         {PageControl::BitBtn8, PageControl::BitBtn11, PageControl::BitBtn28},
         5},
        {"back from question 1: the grade-level page without a question picture",
         [](WizardState& s) { s.backToGrades(); },
         {PageControl::Pan6, PageControl::Image1, PageControl::Image2},
         {PageControl::Pan7, PageControl::Pan8, PageControl::Image5, PageControl::Image6},
         {PageControl::BitBtn1},
         {PageControl::BitBtn11},
         -1},
        {"a stored question removed: no second removal",
         [](WizardState& s) {
             s = withStored(4);
             s.shownNo = 2;
             s.pictureShown(PicturePreview::Wide);
             s.removeShown();
         },
         {PageControl::Image1, PageControl::Image2},
         {PageControl::Image5, PageControl::Image6},
         {},
         {PageControl::BitBtn27},
         -1},
    };
    for (const Case& c : cases) {
        WizardState s;
        c.reach(s);
        const PageView v = pageView(s);
        for (const PageControl w : c.shown)
            EXPECT_TRUE(has(v.show, w)) << c.what << ": shows " << int(w);
        for (const PageControl w : c.hidden)
            EXPECT_TRUE(has(v.hide, w) || has(v.hideFirst, w)) << c.what << ": hides " << int(w);
        for (const PageControl w : c.enabled)
            EXPECT_TRUE(has(v.enable, w) || has(v.enableFirst, w)) << c.what << ": enables " << int(w);
        for (const PageControl w : c.disabled)
            EXPECT_TRUE(has(v.disable, w) || has(v.disableFirst, w)) << c.what << ": disables " << int(w);
        // Nothing is both shown and hidden, or both enabled and disabled, by one change.
        for (const PageControl w : v.show)
            EXPECT_FALSE(has(v.hide, w) || has(v.hideFirst, w)) << c.what << ": " << int(w);
        for (const PageControl w : v.enable)
            EXPECT_FALSE(has(v.disable, w) || has(v.disableFirst, w)) << c.what << ": " << int(w);
        EXPECT_EQ(v.answerRows, c.answerRows) << c.what;
    }
}

// The rows of the answer page and of the grade-level page follow the state's counts, not the
// controls.
TEST(WizardStateTest, TheRowsShownFollowTheCountsOfTheState) {
    WizardState s = withStored(2);
    s.questions.at(1).answerCount = 4;
    s.shownNo = 1;
    EXPECT_EQ(s.shownAnswers(), 4);
    s.answersShown(s.shownAnswers(), ScreenChange::StoredForward);
    s.answerAdded();
    PageView v = pageView(s);
    EXPECT_EQ(v.answerRows, 5);
    EXPECT_TRUE(v.numberLastAnswer);
    EXPECT_TRUE(has(v.enable, PageControl::BitBtn14));
    s.answerRemoved();
    s.answerRemoved();
    EXPECT_EQ(pageView(s).answerRows, 3);

    s.gradeLevelsShown(3, false);
    EXPECT_EQ(pageView(s).gradeRows, 3);
    s.levelAdded();
    EXPECT_EQ(pageView(s).addedLevel, 4);
    s.levelRemoved();
    s.levelRemoved();
    EXPECT_EQ(pageView(s).removedLevel, 3);
    // While editing, the rows of the settings file's levels, their number kept.
    s.mode = WizardMode::Editing;
    s.gradeLevelsShown(3, false);
    EXPECT_EQ(pageView(s).gradeRows, 3);
    EXPECT_TRUE(has(pageView(s).readOnly, PageControl::SpinEdit2));
}

} // namespace
