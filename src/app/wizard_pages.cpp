#include "app/wizard_pages.h"

#include "app/frm_controls.h"
#include "data/settings_file.h"
#include "data/tzapis.h"

#include <algorithm>
#include <optional>

using C = PageControl;

namespace {

// The preview of the question's picture in the place of a decorative picture: a wide one where
// Image1 stands, a tall one where Image2 stands; the other decorative picture stays.
void addPicture(PageView& v, PicturePreview preview) {
    switch (preview) {
    case PicturePreview::None:
        v.show.insert(v.show.end(), {C::Image1, C::Image2});
        v.hide.insert(v.hide.end(), {C::Image5, C::Image6});
        break;
    case PicturePreview::Wide:
        v.show.insert(v.show.end(), {C::Image5, C::Image2});
        v.hide.insert(v.hide.end(), {C::Image1, C::Image6});
        break;
    case PicturePreview::Tall:
        v.show.insert(v.show.end(), {C::Image6, C::Image1});
        v.hide.insert(v.hide.end(), {C::Image2, C::Image5});
        break;
    }
}

// The appearance page; Back stays disabled until the grade-level page. While editing, the catalogue
// of question files comes with it, and the numbers of files and grade levels are those of the
// settings file.
PageView appearancePage(const WizardState& s) {
    PageView v;
    if (s.editing()) {
        v.hideFirst = {C::Memo7};
        v.show = {C::Label18, C::ListBox1, C::BitBtnPrint};
        v.readOnly = {C::SpinEdit2, C::SpinEdit1};
    } else {
        v.hideFirst = {C::Label18, C::ListBox1, C::BitBtnPrint};
    }
    v.show.insert(v.show.end(), {C::Pan4, C::Pan5, C::SpinEdit2, C::Label8});
    v.hide = {C::Pan2,     C::Pan3,     C::Pan6,     C::Pan7,     C::Memo7,    C::Label9,
              C::Label15,  C::Label17,  C::BitBtn8,  C::BitBtn10, C::BitBtn11, C::BitBtn12,
              C::BitBtn13, C::BitBtn25, C::BitBtn26, C::BitBtn27, C::BitBtn28};
    v.disable = {C::BitBtn7, C::BitBtn8, C::BitBtn14, C::BitBtn28};
    return v;
}

// The grade-level page. Back stays as it was: disabled when coming from the appearance page,
// enabled when coming back from the questions. The rows of the levels come: while creating as many
// as asked for, while editing those of the settings file, whose number is kept.
PageView gradesPage(const WizardState& s) {
    PageView v;
    v.show = {C::Pan5, C::Pan6, C::BitBtn8, C::Label15, C::BitBtn25, C::BitBtn26};
    v.hide = {C::Pan2,        C::Pan3,     C::Pan4,      C::Pan7,     C::Label18,  C::ListBox1,
              C::BitBtnPrint, C::Memo7,    C::SpinEdit2, C::Label8,   C::Label9,   C::Label17,
              C::BitBtn10,    C::BitBtn11, C::BitBtn12,  C::BitBtn13, C::BitBtn27, C::BitBtn28};
    v.disable = {C::BitBtn8, C::BitBtn14, C::BitBtn28};
    v.focus = C::FirstGrade;
    if (s.editing())
        v.readOnly = {C::SpinEdit2};
    v.gradeRows = s.gradeRows;
    return v;
}

// The question page for the question being entered: Next waits for "Ввод", the stored-question
// buttons wait for a stored question; "Новый раздел" is there in the sections mode.
PageView questionPage(const WizardState& s) {
    PageView v;
    v.answerRows = 0;
    v.show = {C::Pan7, C::BitBtn12, C::BitBtn13, C::BitBtn27, C::BitBtn11};
    v.hide = {C::Pan2,  C::Pan6,    C::Pan8,     C::Label18,  C::ListBox1, C::BitBtnPrint,
              C::Memo7, C::Label17, C::BitBtn10, C::BitBtn25, C::BitBtn26};
    v.disable = {C::BitBtn1, C::BitBtn8, C::BitBtn12, C::BitBtn13, C::BitBtn14, C::BitBtn27};
    v.enable = {C::BitBtn7, C::BitBtn11};
    if (s.sectionsMode) {
        v.show.push_back(C::BitBtn28);
        v.enable.push_back(C::BitBtn28);
    } else {
        v.hide.push_back(C::BitBtn28);
        v.disable.push_back(C::BitBtn28);
    }
    addPicture(v, PicturePreview::None);
    v.focus = C::Memo3;
    return v;
}

// Next leaves the question page: it goes first (and the focus with it), then the answer page comes.
PageView answerPageByNext() {
    PageView v;
    v.hideFirst = {C::Label18,  C::ListBox1, C::BitBtnPrint, C::BitBtn25,
                   C::BitBtn26, C::BitBtn28, C::Pan7,        C::Memo7};
    v.disableFirst = {C::BitBtn28, C::BitBtn11, C::BitBtn8};
    v.show = {C::Pan8, C::BitBtn11};
    return v;
}

// "Ввод": one row per answer, the focus in the first answer, then the question page goes. Until Next
// has stored the question there is no going back and no finishing; answers are added and removed
// only on stored questions.
PageView answersForEntry(const WizardState& s) {
    PageView v;
    v.disableFirst = {C::BitBtn7, C::BitBtn11};
    v.answerRows = s.answerRows;
    v.resetAnswers = true;
    v.numberAnswers = true;
    v.show = {C::Pan8, C::BitBtn10, C::Label17};
    v.focus = C::FirstAnswer;
    v.focusBeforeHiding = true;
    v.hide = {C::Pan7};
    v.disable = {C::BitBtn12, C::BitBtn13};
    v.enable = {C::BitBtn1, C::BitBtn14};
    return v;
}

// A stored question on the answer page, with the buttons that change it. Forward, its rows take
// the tab chain and the focus; the rows it does not use go, those it uses stay on screen (hiding the
// row that has the focus would send the focus through the window and back). Back, every row goes
// first, and finishing waits for the walk to come forward again.
PageView storedQuestion(const WizardState& s, bool forward) {
    PageView v;
    v.answerRows = s.answerRows;
    v.hideFirst = {C::Pan7};
    v.show = {C::Pan8, C::BitBtn10, C::Label17, C::BitBtn12, C::BitBtn13, C::BitBtn27, C::BitBtn14};
    // Next is there before the question page goes, so that a focus sent on from it can land there.
    v.enableFirst = {C::BitBtn1};
    v.enable = {C::BitBtn12, C::BitBtn13, C::BitBtn27, C::BitBtn14};
    if (forward) {
        v.numberAnswers = true;
        v.focus = C::FirstAnswer;
        v.enableFirst.push_back(C::BitBtn7);
    } else {
        v.resetAnswers = true;
        v.show.push_back(C::BitBtn11);
        v.disable = {C::BitBtn11, C::BitBtn8, C::BitBtn28};
    }
    return v;
}

// Back from question 1: the grade-level page again, without a question picture. Back from the
// grade-level page: the appearance page again. Next then brings the page in full.
PageView backPage(const WizardState& s) {
    PageView v;
    if (s.page == WizardPage::Grades) {
        v.show = {C::Pan6};
        v.hide = {C::Pan7, C::Pan8};
        addPicture(v, PicturePreview::None);
    } else {
        v.show = {C::Pan4};
    }
    v.disable = {C::BitBtn11};
    v.enable = {C::BitBtn1};
    return v;
}

PageView pageViewOnArrival(const WizardState& s) {
    switch (s.page) {
    case WizardPage::Instructions:
        return {};
    case WizardPage::Appearance:
        return appearancePage(s);
    case WizardPage::Grades:
        return gradesPage(s);
    case WizardPage::Question:
        return questionPage(s);
    case WizardPage::Answer:
        return answerPageByNext();
    }
    return {};
}

// The window as it is made: the instructions page, and nothing of the pages after it. Back waits
// for the grade-level page.
PageView firstPage() {
    PageView v;
    v.hide = {C::Pan4,     C::Pan6,     C::Pan7,     C::Pan8,     C::Image5,  C::Image6,
              C::Pan5,     C::Memo7,    C::Pan9,     C::BitBtn8,  C::Label15, C::BitBtn12,
              C::BitBtn13, C::BitBtn25, C::BitBtn26, C::BitBtn10, C::Label17, C::Image4,
              C::BitBtn14, C::BitBtn28, C::BitBtn11, C::BitBtn27};
    v.disable = {C::BitBtn7};
    return v;
}

} // namespace

PageView pageView(const WizardState& s) {
    PageView v;
    switch (s.change) {
    case ScreenChange::None:
        return firstPage();
    case ScreenChange::Forward:
        return pageViewOnArrival(s);
    case ScreenChange::Back:
        return backPage(s);
    case ScreenChange::AnswersForEntry:
        return answersForEntry(s);
    case ScreenChange::StoredForward:
        return storedQuestion(s, true);
    case ScreenChange::StoredBack:
        return storedQuestion(s, false);
    case ScreenChange::QuestionReturned:
        v.answerRows = 0;
        v.show = {C::Pan7};
        v.hide = {C::Pan8};
        return v;
    case ScreenChange::NextFile:
        v.disable = {C::BitBtn11};
        v.show = {C::Pan7};
        v.hide = {C::Pan8};
        return v;
    case ScreenChange::FileFinished:
        v.disable = {C::BitBtn11};
        return v;
    case ScreenChange::Picture:
        addPicture(v, s.preview);
        return v;
    case ScreenChange::QuestionRemoved:
        // The slot holds a question the teacher has not seen (or none): no further removal until
        // another question is shown.
        addPicture(v, s.preview);
        v.disable = {C::BitBtn27};
        return v;
    case ScreenChange::PictureChosen:
        v.enable = {C::BitBtn8};
        return v;
    case ScreenChange::PictureCopied:
        v.disable = {C::BitBtn8};
        return v;
    case ScreenChange::TopicsShown:
        v.show = {C::Memo7};
        return v;
    case ScreenChange::TopicsHidden:
        v.hide = {C::Memo7};
        return v;
    case ScreenChange::IconsOpened:
        v.show = {C::Pan9};
        v.hide = {C::Memo7};
        return v;
    case ScreenChange::IconsClosed:
        v.hideFirst = {C::Pan9};
        if (s.sectionsMode)
            v.show = {C::Memo7};
        return v;
    case ScreenChange::LevelAdded:
        v.addedLevel = s.gradeRows;
        return v;
    case ScreenChange::LevelRemoved:
        v.removedLevel = s.gradeRows + 1;
        return v;
    case ScreenChange::StoredEdited:
        v.enable = {C::BitBtn14};
        return v;
    case ScreenChange::AnswerAdded:
        v.enable = {C::BitBtn14};
        v.answerRows = s.answerRows;
        v.numberLastAnswer = true;
        return v;
    case ScreenChange::AnswerRemoved:
        v.enable = {C::BitBtn14};
        v.answerRows = s.answerRows;
        return v;
    }
    return v;
}

WizardPages::WizardPages(TfrmControls& c, QWidget* window)
    : c_(c), window_(window),
      // In the order of PageControl.
      widgets_{nullptr,    c.Pan2,     c.Pan3,      c.Pan4,        c.Pan5,      c.Pan6,      c.Pan7,
               c.Pan8,     c.Pan9,     c.Memo3,     c.Memo7,       c.Label8,    c.Label9,    c.Label15,
               c.Label17,  c.Label18,  c.ListBox1,  c.BitBtnPrint, c.SpinEdit1, c.SpinEdit2, c.Image1,
               c.Image2,   c.Image4,   c.Image5,    c.Image6,      c.BitBtn1,   c.BitBtn7,   c.BitBtn8,
               c.BitBtn10, c.BitBtn11, c.BitBtn12,  c.BitBtn13,    c.BitBtn14,  c.BitBtn25,  c.BitBtn26,
               c.BitBtn27, c.BitBtn28, c.ocenca[1], c.otvety[1]} {}

void WizardPages::apply(const PageView& view) const {
    for (const C w : view.disableFirst)
        widget(w)->setEnabled(false);
    for (const C w : view.enableFirst)
        widget(w)->setEnabled(true);
    for (const C w : view.hideFirst)
        widget(w)->hide();
    if (view.answerRows >= 0)
        applyAnswerRows(view);
    if (view.gradeRows >= 0)
        applyGradeRows(view.gradeRows);
    if (view.addedLevel > 0)
        applyAddedLevel(view.addedLevel);
    if (view.removedLevel > 0)
        for (QWidget* w : levelRow(view.removedLevel))
            w->hide();
    for (const C w : view.show)
        widget(w)->show();
    if (view.focusBeforeHiding)
        focus(view.focus);
    for (const C w : view.hide)
        widget(w)->hide();
    for (const C w : view.disable)
        widget(w)->setEnabled(false);
    for (const C w : view.enable)
        widget(w)->setEnabled(true);
    for (const C w : view.readOnly)
        static_cast<widgets::SpinEdit*>(widget(w))->setReadOnly(true);
    hideCoveredPages();
    if (!view.focusBeforeHiding)
        focus(view.focus);
}

void WizardPages::focus(PageControl which) const {
    if (QWidget* f = widget(which); f != nullptr && f->isVisible())
        f->setFocus();
}

void WizardPages::applyAnswerRows(const PageView& view) const {
    const int rows = std::clamp(view.answerRows, 0, data::maxAnswers);
    if (view.resetAnswers)
        for (std::size_t i = 1; i <= data::maxAnswers; ++i) {
            c_.otvety[i]->hide();
            c_.bally[i]->hide();
        }
    for (int j = rows + 1; j <= data::maxAnswers; ++j) {
        c_.otvety[std::size_t(j)]->hide();
        c_.bally[std::size_t(j)]->hide();
    }
    // The rows are numbered first, the window's tab chain follows them once.
    std::optional<widgets::TabChainBatch> numbering;
    if (view.numberAnswers)
        numbering.emplace(window_);
    for (int j = 1; j <= rows; ++j) {
        const auto i = std::size_t(j);
        c_.otvety[i]->show();
        c_.bally[i]->show();
        if (view.numberAnswers) {
            widgets::setTabPosition(c_.otvety[i], 2 * (j - 1));
            widgets::setTabPosition(c_.bally[i], 2 * (j - 1) + 1);
        }
    }
    numbering.reset();
    // A row added to a stored question: two tab positions on from the row above.
    if (view.numberLastAnswer && rows >= 1) {
        const auto n = std::size_t(rows);
        widgets::setTabPosition(c_.otvety[n], rows > 1 ? widgets::tabPosition(c_.otvety[n - 1]) + 2 : 0);
        widgets::setTabPosition(c_.bally[n], rows > 1 ? widgets::tabPosition(c_.bally[n - 1]) + 2 : 1);
    }
}

std::array<QWidget*, 5> WizardPages::levelRow(int i) const {
    const auto n = std::size_t(std::clamp(i, 1, data::maxLevels));
    return {c_.ocenca[n], c_.komment[n], c_.prozent[n], c_.knopki[n], c_.risunok[n]};
}

// A level added: Tab goes on from the percentage of the level above; the focus stays where it is.
void WizardPages::applyAddedLevel(int k) const {
    const auto n = std::size_t(std::clamp(k, 1, data::maxLevels));
    for (QWidget* w : levelRow(k))
        w->show();
    const int after = n > 1 ? widgets::tabPosition(c_.prozent[n - 1]) + 1 : 0;
    widgets::setTabPosition(c_.ocenca[n], after);
    widgets::setTabPosition(c_.komment[n], widgets::tabPosition(c_.ocenca[n]) + 1);
    widgets::setTabPosition(c_.prozent[n], widgets::tabPosition(c_.komment[n]) + 1);
}

// The levels asked for, numbered; the levels past them go, as the settings file keeps no more
// than were asked for (rows left from before Back would be on screen and never written).
void WizardPages::applyGradeRows(int rows) const {
    const widgets::TabChainBatch numbering(window_);
    for (int i = 1; i <= std::min(rows, data::maxLevels); ++i) {
        const auto n = std::size_t(i);
        for (QWidget* w : levelRow(i))
            w->show();
        widgets::setTabPosition(c_.ocenca[n], 3 * (i - 1));
        widgets::setTabPosition(c_.komment[n], 3 * (i - 1) + 1);
        widgets::setTabPosition(c_.prozent[n], 3 * (i - 1) + 2);
    }
    for (int i = std::max(rows, 0) + 1; i <= data::maxLevels; ++i)
        for (QWidget* w : levelRow(i))
            w->hide();
}

// Only the top panel shown of each stack is on screen; those beneath it are hidden, so that their
// controls leave the tab chain and the accessibility tree.
void WizardPages::hideCoveredPages() const {
    for (const auto& stack : {std::vector<C>(std::begin(kPageStack), std::end(kPageStack)),
                              std::vector<C>(std::begin(kRightStack), std::end(kRightStack))}) {
        bool coveredFromAbove = false;
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            QWidget* panel = widget(*it);
            if (coveredFromAbove)
                panel->hide();
            coveredFromAbove = coveredFromAbove || widgets::shown(panel);
        }
    }
}
