// The grade-level page: adding and removing a level, a level's picture, copying a chosen picture
// into the working folder, and Enter in the rows.
#include "app/cp_text.h"
#include "app/file_paths.h"
#include "app/nabor.h"
#include "app/wizard_pages.h"
#include "data/working_folder.h"
#include "widgets/accessibility.h"
#include "wording/data_messages.h"
#include "wording/editor_messages.h"

#include <QFileInfo>

// "Добавить 1 оценку"
void Tfrm::BitBtn25Click() {
    // Ten levels at most.
    if (SpinEdit2->value() >= data::maxLevels) {
        dialogs().message(qtText(wording::noMoreLevels()));
        return;
    }
    // One level more than are shown: the new level, empty, with the lowest percentage; Tab goes on
    // from the percentage of the level above, the focus stays where it is.
    const auto n = std::size_t(std::clamp(state_.gradeRows + 1, 1, data::maxLevels));
    SpinEdit2->setValue(state_.gradeRows + 1);
    ocenca[n]->clear();
    komment[n]->clear();
    risunok[n]->setCaption(QString());
    prozent[n]->setValue(prozent[n]->minValue());
    state_.levelAdded();
    showPages();
}

// "Убрать 1 оценку"
void Tfrm::BitBtn26Click() {
    // Two levels at least (the message speaks of one grade).
    if (SpinEdit2->value() <= 2) {
        dialogs().message(qtText(wording::noFewerLevels()));
        return;
    }
    // One level less than are shown: the last level goes; its contents stay in the controls until
    // it is added again.
    SpinEdit2->setValue(state_.gradeRows - 1);
    state_.levelRemoved();
    showPages();
}

// "Выбрать" of a level
void Tfrm::knopkiClick(widgets::BitBtn* sender) {
    // The level whose button was pressed.
    state_.gradeRow = sender->tag();
    // A chosen picture can be copied.
    state_.changed(ScreenChange::PictureChosen);
    showPages();
    // A picked file is loaded and previewed; one that cannot be loaded ends the handler.
    const auto picked = pickPictureToPreview();
    if (!picked.has_value()) {
        dialogs().error(picked.error());
        return;
    }
    const QString& fileName = picked.value();
    // The bare name of the dialog's current file; after a cancel, the one picked last in this run.
    // A name the files cannot hold is refused: "Копировать" gives the picture one they can.
    const QString name = QFileInfo(fileName).fileName();
    if (!cp_text::isPictureName(name, 0)) {
        dialogs().message(cp_text::pictureNameRefusal(name));
        return;
    }
    risunok[std::size_t(state_.gradeRow)]->setCaption(name);
}

// "Копировать"
void Tfrm::BitBtn8Click() {
    if (!gateOpen()) // nothing acts before the right password
        return;
    // Only cancelled dialogs so far: there is no picture to write.
    if (!Image4->hasPicture()) {
        dialogs().message(qtText(wording::choosePictureFirst()));
        return;
    }
    // The first free k_ris.jpg from 0; earlier copies are never overwritten.
    const data::WorkingFolder folder = file_paths::folderAt(workingFolder());
    const std::string name = folder.firstFreePicture(state_.picNum);
    // The picture in the encoding it was loaded in (a bitmap stays bitmap data), written to a
    // temporary file and renamed into place, so a failure leaves no half-written picture.
    const QByteArray bytes = Image4->encoded();
    const data::ReplaceResult copied =
        folder.replace(name, name + ".tmp", std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!data::targetWritten(copied)) {
        dialogs().error(QString::fromStdString(wording::writeErrorText(copied.error())));
        return;
    }
    // In place, but its read-only mark could not be set: said, as the other writes say it.
    if (!copied.has_value())
        dialogs().error(QString::fromStdString(wording::writeErrorText(copied.error())));
    // The bare name goes to the picture label of the page in work.
    const QString bare = cp_text::fromCp(name);
    if (state_.page == WizardPage::Grades && state_.gradeRow >= 1 && state_.gradeRow <= data::maxLevels)
        risunok[std::size_t(state_.gradeRow)]->setCaption(bare);
    else
        Label17->setCaption(bare);
    // Until the next choice there is nothing new to copy.
    state_.changed(ScreenChange::PictureCopied);
    showPages();
    widgets::announce(this, qtText(wording::pictureCopied(bare.toStdString())));
}

// Enter in a row walks on as Tab does: name, message, percentage, next name.
void Tfrm::ocencaKeyDown(QWidget* sender, int key) {
    if (key == 13)
        widgets::focusNextControl(sender);
}

void Tfrm::kommentKeyDown(QWidget* sender, int key) {
    if (key == 13)
        widgets::focusNextControl(sender);
}

void Tfrm::prozentKeyDown(QWidget* sender, int key) {
    if (key == 13)
        widgets::focusNextControl(sender);
}
