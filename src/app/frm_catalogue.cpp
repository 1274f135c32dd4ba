// The catalogue of question files, adding a file while editing, the drawing mode, the topics memo
// and new sections. The folder scan that fills the catalogue at start is with the file glue.
#include "app/nabor.h"
#include "app/wizard_pages.h"
#include "data/working_folder.h"
#include "wording/wizard_messages.h"

using widgets::ModalResult;

// A click in the list: the file chosen is read when Next leaves the appearance page.
void Tfrm::ListBox1Click() {
    state_.fileLoaded = false;
}

// A click into the number of files while editing adds a new file, created as in creation mode.
void Tfrm::SpinEdit1Click() {
    if (!state_.editing())
        return;
    if (dialogs().confirm(qtText(wording::addFileQuestion())) != ModalResult::Ok)
        return;
    SpinEdit1->setReadOnly(false);
    SpinEdit1->setValue(SpinEdit1->value() + 1);
    SpinEdit1->setReadOnly(true);
    // The wizard creates files from now on, so Next on the appearance page leads to the question
    // page of the new file; editingChosen stays set, as the run began by editing. The choice on the
    // instructions page follows, for the journal.
    RadioGroup1->setItemIndex(0);
    state_.fileAdded(SpinEdit1->value());
}

// The sections mode shows the topics memo; the other modes leave it as it is.
void Tfrm::RadioGroup2Click() {
    state_.sectionsMode = RadioGroup2->itemIndex() == data::modeSections;
    if (state_.sectionsMode) {
        state_.changed(ScreenChange::TopicsShown);
        showPages();
    }
}

void Tfrm::BitBtn28Click() {
    // The files of a new section are numbered from 1, whatever the answer below.
    state_.nextFileNum = 1;
    if (state_.editing())
        return;
    if (dialogs().confirm(qtText(wording::newSectionQuestion())) != ModalResult::Ok)
        return;
    // Press k of the button starts section k + 1.
    const int started = state_.sectionsStarted;
    if (started >= 0 && started <= 8) {
        state_.prefix = QString::fromLatin1(data::sectionPrefixes[std::size_t(started + 1)]);
        state_.sectionsStarted = started + 1;
    } else if (started == 9) {
        dialogs().message(qtText(wording::noMoreSections()));
    }
}

// Shows or hides the topics memo. The pages hide it without touching topicsShown, so a press may
// hide a memo that is already hidden.
void Tfrm::BitBtn29Click() {
    state_.changed(state_.topicsShown ? ScreenChange::TopicsHidden : ScreenChange::TopicsShown);
    showPages();
    state_.topicsShown = !state_.topicsShown;
}
