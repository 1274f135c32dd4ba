// The window fitted to the screen once, at creation: size, fonts, the place of every control in
// proportion to the client area, colours and button pictures. Nothing is laid out again later.
#include "app/artwork.h"
#include "app/layout_math.h"
#include "app/nabor.h"
#include "app/palette.h"
#include "widgets/fonts.h"

#include <QFontInfo>
#include <QRadioButton>
#include <QStyle>
#include <QWindow>
#include <algorithm>

using namespace layout_math;

namespace {

void setLT(QWidget* w, int l, int t) {
    w->move(l, t);
}
void bounds(QWidget* w, const QWidget* of) {
    w->setGeometry(of->geometry());
}

QFont timesBold(int pixelSize) {
    QFont f(widgets::fontFamily(QStringLiteral("Times New Roman")));
    f.setBold(true);
    f.setPixelSize(pixelSize);
    return f;
}

QFont timesBoldPoints(int points) {
    QFont f(widgets::fontFamily(QStringLiteral("Times New Roman")));
    f.setBold(true);
    f.setPointSize(points);
    return f;
}

// The font colour of enabled controls; disabled ones keep the system's grey.
void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(g, role, c);
    w->setPalette(p);
}

void setBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// A memo aligned to the top of its panel, below the one placed before it.
void alignTop(QWidget* memo, const QWidget* panel, int top, int height) {
    const QRect cr = panel->contentsRect();
    memo->setGeometry(cr.left(), top, cr.width(), height);
}

// The mends below keep a control this far from the one it would otherwise run into.
const int kGap = 3;
// The smallest text a mend may give a control: 8 points at the screen's 96 dots an inch.
const int kLeastTextPixels = 11;
const int kLeastTextPoints = 8;

// Narrows w so that it ends kGap before `limit` (an x of its parent).
void keepLeftOf(QWidget* w, int limit) {
    if (R(w) > limit - kGap)
        setW(w, std::max(1, limit - kGap - L(w)));
}
// Lowers w's height so that it ends kGap above `limit` (a y of its parent), never below `least`.
void keepAbove(QWidget* w, int limit, int least) {
    if (B(w) > limit - kGap)
        setH(w, std::max(least, limit - kGap - T(w)));
}
// The inner right edge of a panel, in its own coordinates.
int innerRight(const QWidget* panel) {
    return panel->contentsRect().right() + 1;
}

// The lowest a button may be made by the mends: it still shows its caption in the window's font.
int leastButtonHeight(const Tfrm& f) {
    return f.fontMetrics().height() + 6;
}

// The least width of a button that shows its caption and the picture beside it.
int captionWidth(const widgets::BitBtn* b) {
    if (b->text().isEmpty())
        return 0;
    const int glyph = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    return b->fontMetrics().horizontalAdvance(b->text()) + glyph + 12;
}

// The caption, and the picture beside it, fit inside the button's width.
bool captionFits(const widgets::BitBtn* b) {
    return captionWidth(b) <= b->width();
}

void layoutLargeScreenPictures(TfrmControls& f);

// Everything on the appearance page lies inside it, the mode group's items show their whole texts,
// the red question keeps clear of the memo's heading (a wider font wraps it lower and the heading
// longer), and the description memo shows two lines.
bool appearancePageFits(const TfrmControls& f, bool measureGroup = false) {
    const int bottom = f.Pan4->contentsRect().bottom() + 1;
    for (const QWidget* w : {static_cast<const QWidget*>(f.Label19), static_cast<const QWidget*>(f.SpinEdit4),
                             static_cast<const QWidget*>(f.BitBtn29), static_cast<const QWidget*>(f.Label20),
                             static_cast<const QWidget*>(f.Edit2), static_cast<const QWidget*>(f.SpinEdit1),
                             static_cast<const QWidget*>(f.RadioGroup2)})
        if (B(w) > bottom)
            return false;
    // The items of the group, while it is hidden, keep the sizes they had when it was last shown: the
    // font steps have always measured those (the placements of every screen rest on it); the page
    // that scrolls measures what the group will give them.
    if (measureGroup) {
        if (f.RadioGroup2->widthForItems() > W(f.RadioGroup2) ||
            f.RadioGroup2->heightForItems() > H(f.RadioGroup2))
            return false;
    } else {
        for (int i = 0; i < f.RadioGroup2->count(); ++i) {
            const QRadioButton* item = f.RadioGroup2->item(i);
            const QSize need = item->sizeHint();
            if (need.width() > item->width() || need.height() > item->height())
                return false;
        }
    }
    for (const QWidget* w : {static_cast<const QWidget*>(f.Label19), static_cast<const QWidget*>(f.SpinEdit4),
                             static_cast<const QWidget*>(f.BitBtn29)})
        if (w->geometry().intersects(f.Label20->geometry()))
            return false;
    const int twoLines = 2 * f.Memo6->fontMetrics().lineSpacing() + 2 * f.Memo6->frameWidth() + 8;
    return H(f.Memo6) >= twoLines && T(f.Memo6) >= B(f.Label20);
}

// One size smaller for the page's own font and for the larger fonts of its red question and its mode
// group (the heading keeps its font); false when they are as small as they may be.
bool shrinkAppearanceFonts(TfrmControls& f) {
    bool smaller = false;
    QFont page = f.Pan4->font();
    if (page.pointSize() > kLeastTextPoints) {
        page.setPointSize(page.pointSize() - 1);
        f.Pan4->setFont(page);
        smaller = true;
    }
    for (QWidget* w : {static_cast<QWidget*>(f.Label19), static_cast<QWidget*>(f.RadioGroup2)}) {
        QFont font = w->font();
        if (font.pixelSize() > kLeastTextPixels) {
            font.setPixelSize(font.pixelSize() - 2);
            w->setFont(font);
            smaller = true;
        }
    }
    return smaller;
}

// The sizes that the placements take as given and the mends change, back at their design values, so
// that the window can be placed again.
void restoreDesignSizes(TfrmControls& f) {
    f.Label4->setWordWrap(false);
    f.Label4->setAutoSize(true);
    f.Label5->resize(270, 44);
    f.Label19->resize(403, 22);
    f.Edit1->resize(W(f.Edit1), 30);
    f.Edit2->resize(W(f.Edit2), 30);
    f.SpinEdit1->resize(W(f.SpinEdit1), 32);
    f.SpinEdit4->resize(W(f.SpinEdit4), 32);
    f.BitBtn10->resize(225, 35);
}

} // namespace

QFont Tfrm::screenFont(ScreenFont which) const {
    const bool large = screen_.width() > 800;
    switch (which) {
    case ScreenFont::Window:
        return timesBoldPoints(large ? 14 : 11);
    case ScreenFont::Pan6:
        return timesBoldPoints(large ? 13 : 10);
    case ScreenFont::Pan7And8:
        break;
    }
    return timesBoldPoints(large ? 11 : 9);
}

QSize Tfrm::fittedClientSize() const {
    const int SW = screen_.width();
    const int SH = screen_.height();
    const int outerW = r(896.0 * (SW / 896.0)) - 20;
    const int outerH = r(653.0 * (SH / 653.0)) - 60;
    // The client area is what the outer size leaves inside the frame the system draws (none where no
    // window manager runs).
    QMargins frame;
    if (windowHandle() != nullptr)
        frame = windowHandle()->frameMargins();
    return QSize(outerW - frame.left() - frame.right(), outerH - frame.top() - frame.bottom());
}

QSize Tfrm::landscapePictureSize(QSize client) {
    return QSize(r(client.width() / 4.4), r(client.height() / 4.65));
}

// The window fitted to the screen and the fonts that depend on the screen or belong to one control.
void Tfrm::layoutWindowAndFonts() {
    resize(fittedClientSize());

    // The window and the panels have these fonts since they were made (screenFont); the controls with
    // fonts of their own keep them at every screen size.
    setTextColour(this, palette::kBlue);
    setFont(screenFont(ScreenFont::Window));
    Pan6->setFont(screenFont(ScreenFont::Pan6));
    Pan8->setFont(screenFont(ScreenFont::Pan7And8));
    Pan7->setFont(screenFont(ScreenFont::Pan7And8));
    QFont underlined = timesBold(19);
    underlined.setUnderline(true);
    Lab_osn->setFont(underlined);
    Lab_osn->setTextColor(palette::kNavy);
    Label8->setFont(underlined);
    Label8->setTextColor(palette::kNavy);
    Label19->setFont(timesBold(19));
    Label19->setTextColor(palette::kRed);
    RadioGroup2->setFont(timesBold(17));
    BitBtn9->setFont(timesBold(19));

    const int CW = width();
    // The appearance page holds three columns side by side, whose headings are as wide as their text:
    // where they do not fit in the page's width in the large font, the page takes the small one.
    {
        const int pageW = (CW - r(CW / 60.0)) - 20 - 2 * Pan4->frameWidth();
        const int label4R = r(CW / 100.0) + W(Label1) + r(CW / 10.0) + W(Label2) + r(CW / 20.0) + W(Label4);
        if (label4R > pageW - kGap)
            Pan4->setFont(timesBoldPoints(11));
    }
}

// The bottom bar, aligned to the bottom edge of the client area so that it spans the client width,
// with Next, Back and Exit at a provisional height (the placements give every button its final one).
void Tfrm::layoutBottomBar() {
    const int CW = width();
    const int CH = height();
    const int barH = r(CH / 12.0);
    Pan1->setGeometry(0, CH - barH, CW, barH);
    const int provisional = r(H(Pan1) / 1.66);
    for (QWidget* b :
         {static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn7), static_cast<QWidget*>(BitBtn2)})
        setH(b, provisional);
    setT(BitBtn1, r(H(Pan1) / 2.0 - H(BitBtn1) / 1.6));
    setT(BitBtn7, T(BitBtn1));
    setT(BitBtn2, T(BitBtn1));
    for (QWidget* b :
         {static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn7), static_cast<QWidget*>(BitBtn2)})
        setW(b, r(W(Pan1) / 6.0));
    setL(BitBtn1, r(W(Pan1) / 8.0 - W(BitBtn1) / 2.0));
    setL(BitBtn7, r(W(Pan1) / 8.0 * 4 - W(BitBtn7) / 2.0));
    setL(BitBtn2, r(W(Pan1) / 8.0 * 7 - W(BitBtn2) / 2.0));
}

// Every control placed in proportion to the client area, part by part in this order (each part uses
// the places of the parts before it), then mended where a formula covers a control.
void Tfrm::layoutPlacements() {
    placePageArea();
    placeLowerBand();
    placeRightPanelTop();
    placeAppearancePage();
    placeRightPanelBottom();
    placeWindowButtons();
    placeButtonHeights();
    placeImportButton();
    layoutMendPlacements();
    placePrintButton();
}

// The page frame and the panels of the upper page area: the instructions, the headings of the grade
// page, the memos of the question and answer pages and the row below the question.
void Tfrm::placePageArea() {
    const int CW = width();
    const int CH = height();
    setW(Bevel1, CW - r(CW / 60.0));
    setH(Bevel1, CH - H(Pan1) - r(CH / 100.0));
    setT(Bevel1, r(CH / 150.0));
    setL(Bevel1, r(CW / 180.0));
    setLT(Pan2, L(Bevel1) + 10, T(Bevel1) + 10);
    setW(Pan2, W(Bevel1) - 20);
    setH(Pan2, 3 * r(CH / 5.0) - r(CH / 18.0));
    Memo1->setGeometry(Pan2->contentsRect());
    bounds(Pan6, Pan2);
    setL(Label10, r(W(Pan6) / 150.0));
    setL(Label11, r(W(Pan6) / 8.0) + R(Label10));
    setL(Label12, r(W(Pan6) / 8.0) + R(Label11));
    setL(Label13, r(W(Pan6) / 8.0) + R(Label12));
    setL(Label14, r(W(Pan6) / 8.0) + R(Label13));
    for (QWidget* l : {Label10, Label11, Label12, Label13, Label14})
        setT(l, r(H(Pan6) / 150.0));
    if (appearanceScroller_ != nullptr)
        placeScrolledAppearancePage();
    else
        bounds(Pan4, Pan2);
    bounds(Pan7, Pan2);
    bounds(Pan8, Pan2);
    const int cTop = Pan7->contentsRect().top();
    alignTop(Memo2, Pan7, cTop, r(CH / 9.0));
    // The question memo shows two lines of its text on the smallest screen too.
    const int twoLines = 2 * Memo3->fontMetrics().lineSpacing() + 2 * Memo3->frameWidth();
    alignTop(Memo3, Pan7, B(Memo2), std::max(r(CH / 15.0), twoLines));
    alignTop(Memo4, Pan8, cTop, H(Memo2));
    alignTop(Memo5, Pan8, B(Memo4), H(Memo3));
    setL(Label16, r(W(Pan7) / 150.0));
    setT(Label16, r(CH / 50.0) + B(Memo3));
    setLT(SpinEdit3, r(W(Pan7) / 100.0) + R(Label16), T(Label16));
    setLT(BitBtn9, r(W(Pan7) / 30.0) + R(SpinEdit3), T(Label16));
    setW(BitBtn9, r(CW / 7.0));
}

// "Импорт вопросов…" stands under the row of the answer count, as wide as its caption, so that it
// never covers a control of the page.
void Tfrm::placeImportButton() {
    const int CH = height();
    const int below = std::max(B(BitBtn9), B(SpinEdit3));
    setLT(ImportBtn, L(Label16), r(CH / 50.0) + below);
    const int glyph = ImportBtn->icon().isNull() ? 0 : ImportBtn->iconSize().width() + 4;
    setW(ImportBtn, ImportBtn->fontMetrics().horizontalAdvance(ImportBtn->text()) + glyph + 24);
    setH(ImportBtn, H(BitBtn9));
}

// The lower band: pictures, the mode panel and the right-hand panel in its place.
void Tfrm::placeLowerBand() {
    const int CW = width();
    const int CH = height();
    setT(Image1, B(Pan2) + 5);
    for (QWidget* w : {static_cast<QWidget*>(Image2), static_cast<QWidget*>(Image5),
                       static_cast<QWidget*>(Image6), static_cast<QWidget*>(Pan3)})
        setT(w, T(Image1));
    setL(Image1, L(Pan2));
    Image1->resize(landscapePictureSize(QSize(CW, CH)));
    bounds(Image5, Image1);
    setL(Pan3, R(Image1) + 10);
    Pan3->resize(r(CW / 1.8), r(CH / 3.6));
    RadioGroup1->setGeometry(r(CW / 22.3), r(CH / 15.4), r(CW / 2.65), r(CH / 5.85));
    setL(Image2, R(Pan3) + 10);
    Image2->resize(H(Image1), W(Image1));
    bounds(Image6, Image2);
    bounds(Pan5, Pan3);
}

// The upper part of Pan5: grade-level count, catalogue, topics, icon chooser.
void Tfrm::placeRightPanelTop() {
    const int CW = width();
    const int CH = height();
    setLT(Label8, r(W(Pan5) / 2.0 - W(Label8) / 2.0), r(CH / 50.0));
    setLT(SpinEdit2, r(CW / 100.0), T(Label8));
    setLT(Label18, L(SpinEdit2), r(CH / 50.0) + B(SpinEdit2));
    setLT(Memo7, r(CW / 100.0), r(CH / 50.0) + B(SpinEdit2));
    Memo7->resize(W(Pan5) - 2 * L(Memo7), r(CH / 7.0));
    setLT(Pan9, L(SpinEdit2), r(CH / 50.0) + B(SpinEdit2));
    Pan9->resize(W(Pan5) - 2 * L(Pan9) - r(CW / 50.0), r(CH / 12.0));
    setL(iconButtons[0], r(W(Pan9) / 100.0));
    for (int k = 1; k <= 9; ++k)
        setL(iconButtons[std::size_t(k)], k * r(W(Pan9) / 10.0));
    for (widgets::BitBtn* b : iconButtons)
        setT(b, r(CH / 100.0));
    setLT(ListBox1, L(SpinEdit2), r(CH / 50.0) + B(Label18));
    ListBox1->resize(W(Pan5) - 2 * L(ListBox1), r(H(Pan5) / 2.0) - r(CH / 50.0));
    setLT(Label9, r(CW / 50.0) + R(SpinEdit2), T(SpinEdit2));
}

// Pan4, the appearance page. The heading is centred on the window's width, not the panel's.
void Tfrm::placeAppearancePage() {
    const int CW = width();
    const int CH = height();
    setLT(Lab_osn, r(CW / 2.0 - W(Lab_osn) / 2.0), r(CH / 50.0));
    setLT(Label1, r(CW / 100.0), r(CH / 70.0) + B(Lab_osn));
    setLT(Shape1, L(Label1), r(CH / 70.0) + B(Label1));
    setLT(BitBtn3, r(CW / 50.0) + R(Shape1), T(Shape1));
    setLT(Label2, r(CW / 10.0) + R(Label1), T(Label1));
    setLT(Shape2, L(Label2), r(CH / 70.0) + B(Label2));
    setLT(BitBtn4, r(CW / 50.0) + R(Shape2), T(Shape2));
    setLT(Label6, L(Label2), r(CH / 70.0) + B(Shape2));
    setLT(Image3, L(Label6), r(CH / 70.0) + B(Label6));
    setLT(BitBtn6, r(CW / 50.0) + R(Image3), T(Image3));
    setLT(Label7, L(Label2), r(CH / 70.0) + B(Image3));
    setLT(SpinEdit1, L(Label7), r(CH / 70.0) + B(Label7));
    setLT(Label4, r(CW / 20.0) + R(Label2), T(Label1));
    setLT(Shape3, L(Label4), r(CH / 70.0) + B(Label4));
    setLT(BitBtn5, r(CW / 50.0) + R(Shape3), T(Shape3));
    setW(BitBtn3, r(CW / 5.5));
    setW(BitBtn4, r(CW / 5.5));
    setW(BitBtn5, r(CW / 5.5));
    setW(BitBtn6, r(CW / 5.1));
    setLT(RadioGroup2, L(Label4), r(CH / 70.0) + B(Shape3));
    RadioGroup2->resize(W(Pan4) - L(RadioGroup2) - r(CW / 50.0), r(H(Pan4) / 3.4));
    setLT(Label19, r(CW / 15.0) + R(SpinEdit1), r(CH / 70.0) + B(RadioGroup2));
    setLT(SpinEdit4, L(RadioGroup2) - r(CW / 30.0), r(CH / 70.0) + B(Label19));
    setLT(BitBtn29, r(CW / 100.0) + R(SpinEdit4), T(SpinEdit4));
    setW(BitBtn29, r(CW / 4.0));
    setLT(Label3, L(Label1), r(CH / 70.0) + B(Shape1));
    setLT(Edit1, L(Label3), r(CH / 70.0) + B(Label3));
    setW(Edit1, r(CW / 3.5));
    setLT(Label5, L(Label1), r(CH / 70.0) + B(Edit1));
    setLT(Edit2, L(Label5), r(CH / 70.0) + B(Label5));
    setLT(Label20, L(Label5), r(CH / 70.0) + B(Edit2));
    {
        // Aligned to the bottom of Pan4, so its width follows the panel.
        const QRect cr = Pan4->contentsRect();
        const int h = r(H(Pan4) / 6.0);
        Memo6->setGeometry(cr.left(), cr.bottom() + 1 - h, cr.width(), h);
    }
}

// The lower part of Pan5: picture and answer buttons. BitBtn10 still has its design height here.
void Tfrm::placeRightPanelBottom() {
    const int CW = width();
    const int CH = height();
    setLT(BitBtn10, r(W(Pan5) / 10.0) + L(SpinEdit2), T(Label8));
    setLT(Label15, L(SpinEdit2), r(CH / 50.0) + B(BitBtn10));
    Label15->resize(W(Pan5) - r(W(Pan5) / 50.0), r(H(Pan5) / 3.0));
    setW(BitBtn8, r(W(Pan5) / 3.5));
    setLT(BitBtn8, r(W(Pan5) / 150.0), r(CH / 50.0) + B(Label15));
    setW(BitBtn12, r(W(Pan5) / 2.8));
    setW(BitBtn13, r(W(Pan5) / 3.1));
    setLT(BitBtn12, r(W(Pan5) / 150.0) + R(BitBtn8), T(BitBtn8));
    setLT(BitBtn13, r(W(Pan5) / 150.0) + R(BitBtn12), T(BitBtn8));
    setW(BitBtn25, r(W(Pan5) / 2.8));
    setW(BitBtn26, r(W(Pan5) / 3.1));
    setLT(BitBtn25, r(W(Pan5) / 150.0) + R(BitBtn8), T(BitBtn8));
    setLT(BitBtn26, r(W(Pan5) / 150.0) + R(BitBtn25), T(BitBtn8));
    setLT(Label17, r(CW / 10.0) + R(BitBtn10), T(BitBtn10));
    setW(Label17, r(W(Pan5) / 5.0));
}

// The buttons directly on the window, below the page area.
void Tfrm::placeWindowButtons() {
    const int CW = width();
    const int CH = height();
    setLT(BitBtn14, L(Image1), r(CH / 150.0) + B(Pan3));
    setW(BitBtn14, r(CW / 3.8));
    setLT(BitBtn28, r(CW / 50.0) + L(BitBtn14), r(CH / 80.0) + B(Image1));
    setW(BitBtn28, r(CW / 5.0));
    setT(BitBtn11, T(BitBtn14));
    setW(BitBtn11, r(CW / 3.1));
    setL(BitBtn11, r(CW / 150.0) + R(BitBtn14));
    setT(BitBtn27, T(BitBtn14));
    setL(BitBtn27, r(CW / 150.0) + R(BitBtn11));
    setW(BitBtn27, r(CW / 5.1));
}

// One height for every bitmap button, then the About buttons between Next, Back and Exit.
void Tfrm::placeButtonHeights() {
    const int CH = height();
    setH(BitBtn1, r(CH / 17.7));
    const int h = H(BitBtn1);
    for (QWidget* b : std::initializer_list<QWidget*>{
             BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn9, BitBtn10, BitBtn11,
             BitBtn12, BitBtn13, BitBtn14, BitBtn25, BitBtn26, BitBtn27, BitBtn28, BitBtn29})
        setH(b, h);
    for (widgets::BitBtn* b : iconButtons)
        setH(b, h);
    setLT(SpeedButton1, r((R(BitBtn1) + L(BitBtn7)) / 2.0 - W(SpeedButton1) / 2.0), T(BitBtn1));
    setLT(SpeedButton2, r((R(BitBtn7) + L(BitBtn2)) / 2.0 - W(SpeedButton2) / 2.0), T(BitBtn1));
}

// Where a formula above puts a control under another one or past its panel at this screen size, the
// control is moved or shrunk as little as keeps every field and every instruction usable; everywhere
// else the formulas stand as they are.
void Tfrm::layoutMendPlacements() {
    mendAppearanceColumns();
    mendDescriptionMemo();
    mendRightPanelBottom();
    mendWindowButtonsAndRows();
    mendPictureName();
    // On a screen too small for the appearance page in its fonts, the page's fonts are made smaller
    // one size at a time and the window is placed again, until everything on the page fits; where
    // it does not fit in its smallest fonts, the page grows taller and scrolls.
    if (!appearancePageFits(*this)) {
        if (shrinkAppearanceFonts(*this)) {
            restoreDesignSizes(*this);
            layoutPlacements();
        } else {
            scrollAppearancePage();
        }
    }
}

// The scroll area over the page area, the page beside its scroll bar and taller by appearanceExtra_.
void Tfrm::placeScrolledAppearancePage() {
    bounds(appearanceScroller_, Pan2);
    const int bar =
        appearanceScroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, appearanceScroller_);
    Pan4->setGeometry(0, 0, W(Pan2) - bar, H(Pan2) + appearanceExtra_);
}

// The appearance page made taller, a tenth of the page area at a time, until all of it fits; the page
// area shows it with a scroll bar.
void Tfrm::scrollAppearancePage() {
    if (appearanceScroller_ == nullptr)
        appearanceScroller_ = new widgets::PageScroller(this, QStringLiteral("Pan4Scroller"), Pan4);
    const int step = std::max(1, H(Pan2) / 10);
    const QSize pictureButton = BitBtn10->size(); // of the right panel, placed already
    while (!appearancePageFits(*this, true) && appearanceExtra_ < 2 * H(Pan2)) {
        appearanceExtra_ += step;
        restoreDesignSizes(*this);
        BitBtn10->resize(pictureButton);
        placeScrolledAppearancePage();
        placeAppearancePage();
        mendAppearanceColumns();
        mendDescriptionMemo();
    }
}

// The appearance page. A column's buttons and fields end before the next column, and the common
// button height gives way to the row below a colour sample or the icon.
void Tfrm::mendAppearanceColumns() {
    const int CH = height();
    const int least = leastButtonHeight(*this);
    if (R(Label4) > innerRight(Pan4) - kGap) {
        // The third column's heading wraps within the panel; its sample and button follow below it.
        Label4->setAutoSize(false);
        Label4->setWordWrap(true);
        setW(Label4, innerRight(Pan4) - kGap - L(Label4));
        setH(Label4, Label4->heightForWidth(W(Label4)));
        setT(Shape3, r(CH / 70.0) + B(Label4));
        setT(BitBtn5, T(Shape3));
        setT(RadioGroup2, std::max(T(RadioGroup2), r(CH / 70.0) + B(Shape3)));
    }
    keepLeftOf(BitBtn3, L(Label2));
    keepLeftOf(BitBtn4, L(Label4));
    keepLeftOf(BitBtn5, innerRight(Pan4));
    keepLeftOf(BitBtn6, L(RadioGroup2));
    keepLeftOf(Edit1, L(Label2));
    keepLeftOf(BitBtn29, innerRight(Pan4));
    keepAbove(BitBtn3, T(Label3), least);
    keepAbove(BitBtn4, T(Label6), least);
    keepAbove(BitBtn6, T(Label7), least);
    keepAbove(BitBtn5, T(RadioGroup2), least);
    if (T(RadioGroup2) < B(BitBtn5) + kGap)
        setT(RadioGroup2, B(BitBtn5) + kGap);
    // A group too low for its items grows to their height.
    if (H(RadioGroup2) < RadioGroup2->heightForItems())
        setH(RadioGroup2, RadioGroup2->heightForItems());
    widenModeGroup();
    // The red question wraps within the panel, in as many lines as its font needs, and the count and
    // the topics button follow below it.
    keepLeftOf(Label19, innerRight(Pan4));
    Label19->resize(W(Label19), std::max(H(Label19), Label19->heightForWidth(W(Label19))));
    setT(Label19, std::max(T(Label19), r(CH / 70.0) + B(RadioGroup2)));
    setT(SpinEdit4, r(CH / 70.0) + B(Label19));
    setT(BitBtn29, T(SpinEdit4));
    keepLeftOf(Label5, L(Label2));
    Label5->resize(W(Label5), std::max(H(Label5), Label5->heightForWidth(W(Label5))));
    setT(Edit2, std::max(T(Edit2), r(CH / 70.0) + B(Label5)));
    setT(Label20, std::max(T(Label20), r(CH / 70.0) + B(Edit2)));
}

// A mode group too narrow for its items' texts reaches to the left, as far as the middle column below
// the colour headings leaves room (the icon button narrowed to its caption).
void Tfrm::widenModeGroup() {
    const int need = RadioGroup2->widthForItems();
    if (need <= W(RadioGroup2))
        return;
    int limit = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, Image3, BitBtn6, Label7, SpinEdit1})
        if (T(w) < B(RadioGroup2) && B(w) > T(RadioGroup2))
            limit = std::max(limit, (w == BitBtn6 ? L(w) + captionWidth(BitBtn6) : R(w)) + kGap);
    const int left = std::max(limit, R(RadioGroup2) - need);
    RadioGroup2->setGeometry(left, T(RadioGroup2), R(RadioGroup2) - left, H(RadioGroup2));
    keepLeftOf(BitBtn6, L(RadioGroup2));
}

// The description memo keeps to the bottom of the page below everything above it, at least two
// lines high. On a crowded page the fields take the height of their font (as edits sized to their
// font do), and the memo ends left of the count and the topics button where they stand in its way.
void Tfrm::mendDescriptionMemo() {
    const int CH = height();
    const int bottom = B(Memo6);
    const int twoLines = 2 * Memo6->fontMetrics().lineSpacing() + 2 * Memo6->frameWidth() + 8;
    const auto memoTop = [this] {
        int top = T(Memo6);
        for (QWidget* w :
             {static_cast<QWidget*>(Label20), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(SpinEdit1)})
            top = std::max(top, B(w) + kGap);
        return top;
    };
    if (bottom - memoTop() < twoLines) {
        for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                           static_cast<QWidget*>(SpinEdit1), static_cast<QWidget*>(SpinEdit4)})
            setH(w, std::min(H(w), w->sizeHint().height()));
        setT(Label5, r(CH / 70.0) + B(Edit1));
        setT(Edit2, r(CH / 70.0) + B(Label5));
        setT(Label20, r(CH / 70.0) + B(Edit2));
        setT(Label7, r(CH / 70.0) + B(Image3));
        setT(SpinEdit1, r(CH / 70.0) + B(Label7));
        setT(BitBtn29, T(SpinEdit4));
    }
    const int top = memoTop();
    int right = R(Memo6);
    for (QWidget* w :
         {static_cast<QWidget*>(SpinEdit4), static_cast<QWidget*>(BitBtn29), static_cast<QWidget*>(Label19)})
        if (B(w) + kGap > top)
            right = std::min(right, L(w) - kGap);
    Memo6->setGeometry(L(Memo6), top, right - L(Memo6), std::max(1, bottom - top));
}

// The lower part of Pan5: the hint under the picture button starts below the button at its final
// height, and the buttons below it follow when it needs the room; the catalogue ends inside the panel.
void Tfrm::mendRightPanelBottom() {
    if (T(Label15) < B(BitBtn10) + kGap) {
        const int bottom = B(Label15);
        setT(Label15, B(BitBtn10) + kGap);
        setH(Label15, std::max(bottom - T(Label15), Label15->heightForWidth(W(Label15))));
    }
    {
        // Where the panel is too low for the whole hint in the window's font, the hint gets a smaller one.
        const int room = Pan5->contentsRect().bottom() + 1 - 2 * kGap - H(BitBtn8) - T(Label15);
        QFont f = Label15->font();
        for (int px = QFontInfo(f).pixelSize() - 1;
             Label15->heightForWidth(W(Label15)) > room && px >= kLeastTextPixels; --px) {
            f.setPixelSize(px);
            Label15->setFont(f);
        }
        setH(Label15, std::max(H(Label15) > room ? 0 : H(Label15), Label15->heightForWidth(W(Label15))));
    }
    for (QWidget* b :
         {static_cast<QWidget*>(BitBtn8), static_cast<QWidget*>(BitBtn12), static_cast<QWidget*>(BitBtn13),
          static_cast<QWidget*>(BitBtn25), static_cast<QWidget*>(BitBtn26)}) {
        setT(b, std::max(T(b), B(Label15) + kGap));
        // Buttons that would run past the panel's bottom come up to it, as far as the hint allows.
        const int bottom = Pan5->contentsRect().bottom() + 1 - kGap;
        if (B(b) > bottom)
            setT(b, std::max(B(Label15) + kGap, bottom - H(b)));
    }
    // The catalogue ends inside its panel.
    keepAbove(ListBox1, Pan5->contentsRect().bottom() + 1, 1);
}

// The buttons directly on the window end above the bottom bar, the About buttons keep inside it, the
// icon buttons side by side in their panel and the last column heading of the grade page on the page.
void Tfrm::mendWindowButtonsAndRows() {
    const int least = leastButtonHeight(*this);
    for (QWidget* b : {static_cast<QWidget*>(BitBtn14), static_cast<QWidget*>(BitBtn11),
                       static_cast<QWidget*>(BitBtn27), static_cast<QWidget*>(BitBtn28)})
        keepAbove(b, T(Pan1) + kGap - 1, std::min(least, T(Pan1) - 1 - T(b)));
    // The About buttons keep inside the bar.
    for (QWidget* b : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(SpeedButton2)})
        setT(b, std::max(0, std::min(T(b), H(Pan1) - H(b))));
    // The icon buttons stand at tenths of their panel; where a tenth is narrower than a button, the
    // buttons narrow so that they stay side by side.
    {
        const int step = r(W(Pan9) / 10.0);
        for (widgets::BitBtn* b : iconButtons)
            setW(b, std::min(W(b), step - 1));
        setW(iconButtons[0], std::min(W(iconButtons[0]), step - 1 - L(iconButtons[0])));
        keepLeftOf(iconButtons[9], innerRight(Pan9) + kGap);
    }
    // The last column heading of the grade page stays on the page.
    if (R(Label14) > innerRight(Pan6) - kGap)
        setL(Label14, std::max(R(Label13) + kGap, innerRight(Pan6) - kGap - W(Label14)));
}

// The picture's name: as much of the panel as there is right of the button, elided in the middle
// when even that is too narrow.
void Tfrm::mendPictureName() {
    Label17->setElidedInTheMiddle(true);
    if (innerRight(Pan5) - kGap - L(Label17) <
        Label17->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x')))) {
        // Too little room for a long name right of the picture button: the button takes the width of
        // its caption and the name follows it closely.
        const int glyph = screen_.width() > 800 ? artwork::bitmap(QStringLiteral("BIT20")).width() + 8 : 0;
        setW(BitBtn10, std::min(W(BitBtn10), BitBtn10->sizeHint().width() + glyph));
        setL(Label17, std::min(L(Label17), R(BitBtn10) + 2 * kGap));
    }
    QLabel probe(QStringLiteral("Ag"));
    probe.setFont(Label17->font());
    Label17->resize(std::max(W(Label17), innerRight(Pan5) - kGap - L(Label17)),
                    std::max(H(Label17), probe.sizeHint().height()));
    keepLeftOf(Label17, innerRight(Pan5));
}

// The colours of the window and its panels; all other controls keep the system colours of their kind.
void Tfrm::layoutColours() {
    QPalette p = palette();
    p.setColor(QPalette::Window, palette::kDarkBlue);
    setPalette(p);
    setAutoFillBackground(true);
    Pan2->setColor(palette::kDarkBlue);
    Pan9->setColor(palette::kDarkBlue);
    for (widgets::Panel* pan : {Pan3, Pan5, Pan6, Pan7, Pan8})
        pan->setColor(palette::kLightYellow);
    Pan4->setColor(palette::kPaleYellow);
    for (QWidget* memo : {Memo1, Memo2, Memo4})
        setBase(memo, palette::kPaleYellow);
    Pan1->setColor(palette::kYellow);
}

// The control rows under the column headings of Pan6 and under the question memo of Pan8.
// Each row is as high as an edit in its panel's font, so the columns of a row line up; on screens too
// small for that, rows are made lower so that all ten grade rows and all eight answer rows stay on
// their page.
void Tfrm::layoutControlRows() {
    const int gap6 = r(H(Pan6) / 65.0);
    const int gap8 = r(H(Pan8) / 65.0);
    const int rowGap = r(H(Pan7) / 70.0);
    const int frame = Pan6->frameWidth();
    const auto fitted = [frame](int own, int firstTop, int pageHeight, int rows, int gap) {
        return std::max(1, std::min(own, (pageHeight - frame - firstTop - (rows - 1) * gap) / rows));
    };
    const int gradeTop = gap6 + B(Label10);
    const int gradeH = fitted(ocenca[1]->sizeHint().height(), gradeTop, H(Pan6), 10, gap6);
    const int answerTop = gap8 + B(Memo3);
    const int answerH = fitted(otvety[1]->sizeHint().height(), answerTop, H(Pan8), 8, rowGap);

    ocenca[1]->setGeometry(L(Label10), gap6 + B(Label10), r(W(Pan6) / 8.0), gradeH);
    komment[1]->setGeometry(L(Label11), gap6 + B(Label11), r(W(Pan6) / 5.0), gradeH);
    prozent[1]->setGeometry(L(Label12), gap6 + B(Label12), r(W(Pan6) / 10.0), gradeH);
    knopki[1]->setGeometry(L(Label13), gap6 + B(Label13), r(W(Pan6) / 8.0), H(ocenca[1]));
    risunok[1]->setGeometry(L(Label14), gap6 + B(Label14), r(W(Pan6) / 6.0), H(ocenca[1]));
    // Each field of a grade row ends before the next column's heading.
    keepLeftOf(ocenca[1], L(Label11));
    keepLeftOf(komment[1], L(Label12));
    keepLeftOf(prozent[1], L(Label13));
    keepLeftOf(knopki[1], L(Label14));
    keepLeftOf(risunok[1], innerRight(Pan6));
    otvety[1]->setGeometry(L(Memo2), answerTop, 7 * r(W(Pan8) / 8.0), answerH);
    bally[1]->setGeometry(r(W(Pan8) / 100.0) + R(otvety[1]), T(otvety[1]), r(W(Pan8) / 20.0), answerH);
    for (std::size_t i = 2; i <= 10; ++i) {
        const auto below = [](QWidget* x, QWidget* prev, int d) {
            x->setGeometry(L(prev), d + B(prev), W(prev), H(prev));
        };
        below(ocenca[i], ocenca[i - 1], gap6);
        below(komment[i], komment[i - 1], gap6);
        below(prozent[i], prozent[i - 1], gap6);
        below(knopki[i], knopki[i - 1], gap6);
        below(risunok[i], risunok[i - 1], gap6);
        below(otvety[i], otvety[i - 1], rowGap);
        below(bally[i], bally[i - 1], rowGap);
    }
}

// The pictures on the buttons; on screens 800 pixels wide or less only the "Выбрать" buttons and
// the About buttons carry pictures.
void Tfrm::layoutButtonPictures() {
    if (screen_.width() > 800)
        layoutLargeScreenPictures(*this);
    // A caption that does not fit its button beside the picture takes a smaller font until it does.
    // Where even the smallest font does not fit, the picture is drawn at half its size. Whether the
    // caption fits is measured once per font (a measure shapes the whole caption).
    const auto fit = [](widgets::BitBtn* b) {
        QFont font = b->font();
        for (int px = QFontInfo(font).pixelSize() - 1;; --px) {
            if (captionFits(b))
                return true;
            if (px < kLeastTextPixels)
                return false;
            font.setPixelSize(px);
            b->setFont(font);
        }
    };
    for (widgets::BitBtn* b : findChildren<widgets::BitBtn*>()) {
        if (!fit(b) && !b->icon().isNull()) {
            b->setIconSize(b->iconSize() / 2);
            fit(b);
        }
    }
}

namespace {

void layoutLargeScreenPictures(TfrmControls& f) {
    const auto glyph = [](widgets::BitBtn* b, const char* name) {
        b->setGlyph(artwork::bitmap(QString::fromLatin1(name)));
    };
    glyph(f.BitBtn2, "BIT2");
    glyph(f.BitBtn1, "BIT3");
    glyph(f.BitBtn7, "BIT4");
    glyph(f.BitBtn9, "BIT14");
    glyph(f.BitBtn14, "BIT7");
    glyph(f.BitBtn12, "BIT8");
    glyph(f.BitBtn25, "BIT8");
    glyph(f.BitBtn13, "BIT9");
    glyph(f.BitBtn26, "BIT9");
    glyph(f.BitBtn3, "BIT10");
    glyph(f.BitBtn4, "BIT10");
    glyph(f.BitBtn5, "BIT10");
    glyph(f.BitBtn8, "BIT11");
    glyph(f.BitBtn10, "BIT20");
    glyph(f.BitBtn6, "BIT15");
    glyph(f.BitBtn11, "BIT18");
    glyph(f.BitBtn27, "BIT5");
    glyph(f.BitBtn28, "BIT23");
    glyph(f.BitBtn29, "BIT22");
}

} // namespace
