#include "app/ab.h"

#include "app/artwork.h"
#include "app/layout_math.h"
#include "app/palette.h"
#include "app/qt_text.h"
#include "version.h"
#include "widgets/fonts.h"
#include "wording/about_texts.h"

#include <QPainterPath>
#include <QRegion>

using namespace layout_math;
using namespace wording::about;

TAb_p::TAb_p(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Ab_p"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // It has no title bar; the screen reader names it by the buttons that open it.
    setAccessibleName(qtText(kAb_pName));
    // No border: the client size is the outer size.
    setFixedSize(362, 339);
    // The version shows where the pointer rests, not in the drawn text.
    setToolTip(qtText(wording::about::versionHint(LUMRADA_VERSION)));
    QFont font(widgets::fontFamily(QStringLiteral("Times New Roman")));
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(true);
    setFont(font);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, palette::kNavy);
    p.setColor(QPalette::ButtonText, palette::kNavy);
    setPalette(p);

    const QImage picture = artwork::aboutPicture();
    Image1 = new widgets::Image(this, QStringLiteral("Image1"), false, true);
    Image1->setGeometry(128, 24, 81, 100);
    Image1->setPicture(picture);
    Image2 = new widgets::Image(this, QStringLiteral("Image2"), false);
    Image2->setGeometry(208, 24, 81, 100);
    Image2->setPicture(picture);
    Image3 = new widgets::Image(this, QStringLiteral("Image3"), false);
    Image3->setGeometry(48, 24, 81, 100);
    Image3->setPicture(picture);

    Label1 = new widgets::Label(this, QStringLiteral("Label1"), {}, false);
    Label1->setGeometry(32, 128, 297, 145);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    BitBtn1 = new widgets::BitBtn(this, QStringLiteral("BitBtn1"), qtText(kBitBtn1Caption));
    BitBtn1->setGeometry(128, 280, 137, 35);
    BitBtn1->setGlyph(artwork::bitmap(QStringLiteral("BIT2")));
    // Enter presses the focused button, as everywhere in the tool.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &widgets::BitBtn::clicked, this, &TAb_p::BitBtn1Click);

    FormCreate();
}

void TAb_p::FormCreate() {
    // The outline: a rectangle from (0, 0) to (width + 1, height + 1) with corner ellipses of
    // 360 x 360. At this size the corners meet and the box is almost an oval.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, width() + 1, height() + 1), 180, 180);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    update();

    // A very dark blue box; its line in deep yellow.
    QPalette p = palette();
    p.setColor(QPalette::Window, palette::kVeryDarkBlue);
    setPalette(p);
    setAutoFillBackground(true);
    Label1->setTextColor(palette::kDeepYellow);

    // The controls, in this order: each placement may use the places of those before it.
    const double CW = width();
    const double CH = height();
    setL(Label1, r(CW / 10));
    setT(Image1, r(CH / 10));
    setT(Image2, r(CH / 10));
    setT(Image3, r(CH / 10));
    setL(BitBtn1, r(CW / 2 - W(BitBtn1) / 2.0));
    setT(Label1, r(CH / 30) + B(Image1));
    setL(Image1, r(CW / 25) + L(Label1));
    setL(Image2, R(Image1));
    setL(Image3, R(Image2));
    setW(Label1, int(CW) - 2 * L(Label1));
    setH(Label1, r(CH / 2.5));
    setT(BitBtn1, r(CH / 50) + B(Label1));

    // The line on what the program is for.
    Label1->setCaption(qtText(kLabel1Caption));
}

void TAb_p::BitBtn1Click() {
    done(int(widgets::ModalResult::Ok));
}
