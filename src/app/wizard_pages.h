// What the pages of the wizard show, hide, enable, make read-only and put in the tab chain, worked
// out from the wizard's state alone (pageView), and the one place that puts it on the controls
// (WizardPages::apply). The handlers change the state and apply the view; none of them shows, hides
// or enables a page control itself.
#pragma once

#include "app/qt_text.h"
#include "app/wizard_state.h"

#include <QString>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

struct TfrmControls;
class QWidget;

// The controls a change of the pages touches, by their names. FirstGrade and FirstAnswer are the
// first control of the first grade-level row and of the first answer row.
enum class PageControl {
    None,
    Pan2,
    Pan3,
    Pan4,
    Pan5,
    Pan6,
    Pan7,
    Pan8,
    Pan9,
    Memo3,
    Memo7,
    Label8,
    Label9,
    Label15,
    Label17,
    Label18,
    ListBox1,
    BitBtnPrint,
    SpinEdit1,
    SpinEdit2,
    Image1,
    Image2,
    Image4,
    Image5,
    Image6,
    BitBtn1,
    BitBtn7,
    BitBtn8,
    BitBtn10,
    BitBtn11,
    BitBtn12,
    BitBtn13,
    BitBtn14,
    BitBtn25,
    BitBtn26,
    BitBtn27,
    BitBtn28,
    FirstGrade,
    FirstAnswer,
    Count,
};

// One change of the pages, applied in this order: disableFirst, enableFirst and hideFirst (what goes before
// anything comes, the focus with it), the rows, show, hide, disable, enable, readOnly; then every
// panel covered by a panel shown above it is hidden, so that it leaves the tab chain and the
// accessibility tree; then the focus. With focusBeforeHiding the focus moves right after the shows,
// so that it is not sent through the window by what goes.
struct PageView {
    std::vector<PageControl> disableFirst;
    std::vector<PageControl> enableFirst;
    std::vector<PageControl> hideFirst;
    std::vector<PageControl> show;
    // Takes the focus when it is on screen.
    PageControl focus = PageControl::None;
    bool focusBeforeHiding = false;
    std::vector<PageControl> hide;
    std::vector<PageControl> disable;
    std::vector<PageControl> enable;
    std::vector<PageControl> readOnly;

    // The answer rows 1..answerRows are shown and the later ones hidden (-1: the rows stay as they
    // are). resetAnswers hides every row first; numberAnswers gives the shown rows the tab positions
    // answer, points, next answer. numberLastAnswer numbers the last shown row alone, on from the
    // row above it.
    int answerRows = -1;
    bool resetAnswers = false;
    bool numberAnswers = false;
    bool numberLastAnswer = false;
    // The grade-level rows 1..gradeRows are shown and numbered name, message, percentage (-1: the
    // rows stay as they are).
    int gradeRows = -1;
    // A level added (its row shown, numbered on from the row above) or removed (its row hidden).
    int addedLevel = 0;
    int removedLevel = 0;
};

// What the pages show after the state's last change.
PageView pageView(const WizardState& s);

// The panels that share the page area, and those that share the right-hand area, each in the order
// they lie on one another (the last on top).
inline constexpr PageControl kPageStack[] = {PageControl::Pan2, PageControl::Pan4, PageControl::Pan6,
                                             PageControl::Pan7, PageControl::Pan8};
inline constexpr PageControl kRightStack[] = {PageControl::Pan3, PageControl::Pan5};

// The pages of the main window over its controls.
class WizardPages {
public:
    WizardPages(TfrmControls& controls, QWidget* window);
    // Puts the view on the controls.
    void apply(const PageView& view) const;
    QWidget* widget(PageControl which) const { return widgets_[std::size_t(which)]; }

private:
    void applyAnswerRows(const PageView& view) const;
    void applyGradeRows(int rows) const;
    void applyAddedLevel(int k) const;
    std::array<QWidget*, 5> levelRow(int i) const;
    void hideCoveredPages() const;
    void focus(PageControl which) const;
    TfrmControls& c_;
    QWidget* window_;
    std::array<QWidget*, std::size_t(PageControl::Count)> widgets_;
};
