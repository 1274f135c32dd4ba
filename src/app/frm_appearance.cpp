// The appearance page: the three window colours of the quiz program, its title, icon and entry
// password, and the description of the test.
#include "app/artwork.h"
#include "app/nabor.h"
#include "app/palette.h"
#include "app/wizard_pages.h"
#include "widgets/accessibility.h"
#include "wording/editor_messages.h"

#include <QApplication>
#include <QPainter>
#include <QToolTip>

namespace {

// The three colour buttons differ only in their sample, their string and its default.
void chooseColour(TfrmControls& f, widgets::Dialogs& dialogs, widgets::Shape* sample, QString& colour,
                  const QString& byDefault) {
    // The colour dialog opens with the colour last chosen in it.
    const std::optional<QColor> chosen = dialogs.chooseColor(f.ColorDialog1Color);
    if (chosen) {
        // A confirmed colour fills the sample and becomes the colour string.
        f.ColorDialog1Color = *chosen;
        sample->setBrushColor(*chosen);
        colour = palette::storedDigits(*chosen);
    } else {
        // A cancel restores the default string; the sample keeps what it shows.
        colour = byDefault;
    }
}

} // namespace

void Tfrm::BitBtn3Click() {
    chooseColour(*this, dialogs(), Shape1, state_.mainColor, palette::kDefaultMainColour);
}

void Tfrm::BitBtn4Click() {
    chooseColour(*this, dialogs(), Shape2, state_.barColor, palette::kDefaultBarColour);
}

void Tfrm::BitBtn5Click() {
    chooseColour(*this, dialogs(), Shape3, state_.centerColor, palette::kDefaultCenterColour);
}

// "Выбрать иконку": the icon chooser takes the place of the topics memo.
void Tfrm::BitBtn6Click() {
    state_.changed(ScreenChange::IconsOpened);
    showPages();
    // The strip follows its button in tab order.
    widgets::announce(this, Pan9->accessibleName());
}

void Tfrm::iconButtonClick(int tag) {
    drawIcon(tag);
    state_.iconNo = QString::number(tag);
    // The focus goes from the chooser to the sample, which tells the icon chosen.
    const bool chooserHadFocus = Pan9->isAncestorOf(QApplication::focusWidget());
    if (chooserHadFocus)
        Image3->setFocus(Qt::OtherFocusReason);
    // In the sections mode the topics memo belongs on the page.
    state_.sectionsMode = RadioGroup2->itemIndex() == data::modeSections;
    state_.changed(ScreenChange::IconsClosed);
    showPages();
}

void Tfrm::drawIcon(int t) {
    if (t < 0 || t >= ImageList1.count())
        return;
    QImage& canvas = Image3->canvas();
    if (t <= 2) {
        // Icons 0..2 get a bitmap of the size of the list's images.
        canvas = QImage(ImageList1.at(t).size(), QImage::Format_ARGB32_Premultiplied);
    } else if (canvas.isNull()) {
        // The others are drawn onto the bitmap there is, which starts at the size of the image.
        canvas = QImage(Image3->size(), QImage::Format_ARGB32_Premultiplied);
    }
    QPainter p(&canvas);
    // White over the whole bitmap first, so a second icon replaces the first completely.
    p.fillRect(QRect(0, 0, width(), height()), Qt::white);
    ImageList1.draw(p, 0, 0, t);
    p.end();
    Image3->update();
    Image3->setAccessibleDescription(artwork::listIconDescription(t));
}

// The title can be longer than the field: its hint shows it in full.
void Tfrm::Edit1MouseMove() {
    const QString hint = Edit1->text().isEmpty() ? qtText(wording::titleHint()) : Edit1->text();
    Edit1->setToolTip(hint);
    if (QToolTip::isVisible())
        QToolTip::showText(QCursor::pos(), hint, Edit1);
}

// The quiz program's entry password: digits, Latin and Cyrillic letters (but not Ё, ё) and Backspace.
void Tfrm::Edit2KeyPress(QChar& key) {
    const char16_t c = key.unicode();
    const bool control = c == 8 || c == 16;
    const bool digit = c >= u'0' && c <= u'9';
    const bool latin = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    // Codes 192..255 of the code page: А .. я.
    const bool cyrillic = c >= u'\u0410' && c <= u'\u044f';
    if (!(control || digit || latin || cyrillic))
        key = QChar(0);
}
