// The catalogue of question files, adding a file while editing, the drawing mode, the topics memo
// and new sections. The folder scan that fills the catalogue at start is with the file glue.
#include "app/nabor.h"
#include "data/working_folder.h"

using widgets::ModalResult;

// A click in the list: the file chosen is read by the next step 1.
void Tfrm::ListBox1Click() {
    fileLoaded = 0;
}

// A click into the number of files while editing adds a new file, created as in creation mode.
void Tfrm::SpinEdit1Click() {
    if (RadioGroup1->itemIndex() != 1)
        return;
    if (dialogs().confirm(QStringLiteral("Вы  хотите добавить текстовый файл?")) != ModalResult::Ok)
        return;
    SpinEdit1->setReadOnly(false);
    SpinEdit1->setValue(SpinEdit1->value() + 1);
    fileNo = SpinEdit1->value();
    SpinEdit1->setReadOnly(true);
    // The wizard creates files from now on; editingChosen stays 1, so step 1 leads to step 2.
    RadioGroup1->setItemIndex(0);
    entryNo = 1;
    shownNo = 1;
}

// The sections mode shows the topics memo; the other modes leave it as it is.
void Tfrm::RadioGroup2Click() {
    if (RadioGroup2->itemIndex() == 2)
        Memo7->show();
}

void Tfrm::BitBtn28Click() {
    // The files of a new section are numbered from 1, whatever the answer below.
    nextFileNum = 1;
    if (RadioGroup1->itemIndex() == 1)
        return;
    if (dialogs().confirm(QStringLiteral("Вы действительно  хотите начать новый раздел? ")) !=
        ModalResult::Ok)
        return;
    // The button counts its own presses: press k starts section k + 1.
    const int step = BitBtn28->tag();
    if (step >= 0 && step <= 8) {
        prefix = QString::fromLatin1(data::sectionPrefixes[std::size_t(step + 1)]);
        BitBtn28->setTag(step + 1);
    } else if (step == 9) {
        dialogs().message(
            QStringLiteral("Программа рассчитана на 10 разделов - это очень много! Если вам необходимо "
                           "больше, обратитесь к разработчику"));
    }
}

// Shows or hides the topics memo. The pages hide it without touching topicsShown, so a press may
// hide a memo that is already hidden.
void Tfrm::BitBtn29Click() {
    switch (BitBtn29->tag()) {
    case 0:
        Memo7->show();
        BitBtn29->setTag(1);
        break;
    case 1:
        Memo7->hide();
        BitBtn29->setTag(0);
        break;
    default:
        break;
    }
}
