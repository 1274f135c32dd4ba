// The catalogue of question files, adding a file while editing, the drawing mode, the topics memo
// and new sections. The folder scan that fills the catalogue at start is with the file glue.
#include "app/nabor.h"
#include "data/working_folder.h"

using widgets::ModalResult;

// A click in the list: the file chosen is read when Next leaves the appearance page.
void Tfrm::ListBox1Click() {
    state_.fileLoaded = false;
}

// A click into the number of files while editing adds a new file, created as in creation mode.
void Tfrm::SpinEdit1Click() {
    if (RadioGroup1->itemIndex() != 1)
        return;
    if (dialogs().confirm(QStringLiteral("Вы  хотите добавить текстовый файл?")) != ModalResult::Ok)
        return;
    SpinEdit1->setReadOnly(false);
    SpinEdit1->setValue(SpinEdit1->value() + 1);
    SpinEdit1->setReadOnly(true);
    // The wizard creates files from now on, so Next on the appearance page leads to the question
    // page of the new file; editingChosen stays set, as the run began by editing.
    RadioGroup1->setItemIndex(0);
    state_.fileAdded(SpinEdit1->value());
}

// The sections mode shows the topics memo; the other modes leave it as it is.
void Tfrm::RadioGroup2Click() {
    if (RadioGroup2->itemIndex() == 2)
        Memo7->show();
}

void Tfrm::BitBtn28Click() {
    // The files of a new section are numbered from 1, whatever the answer below.
    state_.nextFileNum = 1;
    if (RadioGroup1->itemIndex() == 1)
        return;
    if (dialogs().confirm(QStringLiteral("Вы действительно  хотите начать новый раздел? ")) !=
        ModalResult::Ok)
        return;
    // Press k of the button starts section k + 1.
    const int started = state_.sectionsStarted;
    if (started >= 0 && started <= 8) {
        state_.prefix = QString::fromLatin1(data::sectionPrefixes[std::size_t(started + 1)]);
        state_.sectionsStarted = started + 1;
    } else if (started == 9) {
        dialogs().message(
            QStringLiteral("Программа рассчитана на 10 разделов - это очень много! Если вам необходимо "
                           "больше, обратитесь к разработчику"));
    }
}

// Shows or hides the topics memo. The pages hide it without touching topicsShown, so a press may
// hide a memo that is already hidden.
void Tfrm::BitBtn29Click() {
    if (state_.topicsShown)
        Memo7->hide();
    else
        Memo7->show();
    state_.topicsShown = !state_.topicsShown;
}
