// The window laid out for the screen: sizes, fonts, pictures and the placements that other parts
// rely on, at the screen sizes where the rules change.
#include "app/layout_math.h"
#include "app_fixture.h"
#include "data/settings_file.h"

#include <QAbstractSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <string>
#include <vector>

using layout_math::r;

// A plain half-up or half-away rounding would give 3 for 2.5 and shift placements by a pixel. The
// tests below compute their expected positions with this same r, so its ties have to be settled
// here first.
TEST(LayoutRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double x;
        int expected;
    };
    // 1250 / 100.0 is the exact tie 12.5 and goes down to 12, while 1250 / 8.0 is 156.25 and no
    // tie at all. 2.4999 and 2.5001 show that only an exact half is treated specially.
    for (const Case& c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{0.5, 0}, Case{1.5, 2}, Case{2.4999, 2}, Case{2.5001, 3},
          Case{1250 / 100.0, 12}, Case{1250 / 8.0, 156}, Case{-0.5, 0}, Case{-1.5, -2}, Case{7.0, 7}})
        EXPECT_EQ(r(c.x), c.expected) << c.x;
}

// One screen size with the values expected there. The cases are brace-initialised by position, so
// the order of the fields matters.
struct ScreenCase {
    QSize screen;
    // Point sizes of the window, Pan6, Pan8 and Pan7, in that order.
    int windowFont, gradeFont, answerFont, questionFont;
    bool pictures;
};

// Joins the fixture's start() with GetParam(), so that one test body runs once for each
// ScreenCase.
class LayoutTest : public AppTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutTest, WindowFontsAndPicturesFollowTheScreen) {
    const ScreenCase& c = GetParam();
    Tfrm& f = start(c.screen);
    EXPECT_EQ(f.size(), QSize(c.screen.width() - 20, c.screen.height() - 60));
    EXPECT_EQ(f.font().pointSize(), c.windowFont);
    EXPECT_EQ(ui(f).Pan6->font().pointSize(), c.gradeFont);
    EXPECT_EQ(ui(f).Pan8->font().pointSize(), c.answerFont);
    EXPECT_EQ(ui(f).Pan7->font().pointSize(), c.questionFont);
    EXPECT_EQ(ui(f).Lab_osn->font().pixelSize(), 19);
    EXPECT_TRUE(ui(f).Lab_osn->font().underline());

    for (widgets::BitBtn* b : {ui(f).BitBtn1, ui(f).BitBtn2, ui(f).BitBtn7, ui(f).BitBtn9, ui(f).BitBtn11,
                               ui(f).BitBtn29, ui(f).BitBtn3})
        EXPECT_EQ(b->hasGlyph(), c.pictures) << b->objectName().toStdString();
    // The "Выбрать" buttons of the grade rows, the About buttons and the icon buttons always have theirs.
    EXPECT_TRUE(ui(f).knopki[1]->hasGlyph());
    EXPECT_TRUE(ui(f).knopki[10]->hasGlyph());
    EXPECT_TRUE(ui(f).SpeedButton1->hasGlyph());
    EXPECT_TRUE(ui(f).SpeedButton2->hasGlyph());
    EXPECT_TRUE(ui(f).iconButtons[9]->hasGlyph());

    // The bottom bar stays inside the client area, whatever the screen.
    EXPECT_EQ(ui(f).Pan1->geometry().bottom() + 1, f.height());
    EXPECT_EQ(ui(f).Pan1->width(), f.width());
    EXPECT_EQ(ui(f).Pan1->height(), r(f.height() / 12.0));
    EXPECT_EQ(ui(f).BitBtn1->height(), r(f.height() / 17.7));

    // All ten grade rows and all eight answer rows in use stay on their pages, in one line each.
    EXPECT_LE(ui(f).ocenca[10]->geometry().bottom(), ui(f).Pan6->height() - 1);
    EXPECT_LE(ui(f).prozent[10]->geometry().bottom(), ui(f).Pan6->height() - 1);
    EXPECT_LE(ui(f).bally[8]->geometry().bottom(), ui(f).Pan8->height() - 1);
    EXPECT_EQ(ui(f).prozent[10]->y(), ui(f).ocenca[10]->y());
    EXPECT_EQ(ui(f).bally[8]->y(), ui(f).otvety[8]->y());
}

// 800 and 801 wide at the same height pin the switch: one pixel more brings the larger fonts and
// the pictures.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(ScreenCase{{1024, 768}, 14, 13, 11, 11, true},
                                           ScreenCase{{800, 600}, 11, 10, 9, 9, false},
                                           ScreenCase{{801, 600}, 14, 13, 11, 11, true},
                                           ScreenCase{{640, 480}, 11, 10, 9, 9, false}));

TEST_F(AppTest, PreviewBoxesAreTheDecorativePicturesBoxes) {
    Tfrm& f = start({1024, 768});
    EXPECT_EQ(ui(f).Image2->width(), ui(f).Image1->height());
    EXPECT_EQ(ui(f).Image2->height(), ui(f).Image1->width());
    EXPECT_EQ(ui(f).Image2->y(), ui(f).Image1->y());
    EXPECT_EQ(ui(f).Image5->geometry(), ui(f).Image1->geometry());
    EXPECT_EQ(ui(f).Image6->geometry(), ui(f).Image2->geometry());
    EXPECT_EQ(view(f).state().landscapeMaxW, ui(f).Image1->width());
    EXPECT_EQ(view(f).state().landscapeMaxH, ui(f).Image1->height());
    EXPECT_EQ(view(f).state().portraitMaxW, ui(f).Image2->width());
    EXPECT_EQ(view(f).state().portraitMaxH, ui(f).Image2->height());
    // 1004 x 708: r(1004 / 4.4) = 228, r(708 / 4.65) = 152.
    EXPECT_EQ(ui(f).Image1->size(), QSize(228, 152));
}

TEST_F(AppTest, IconButtonsStandAtTenthsOfTheirPanel) {
    Tfrm& f = start({1024, 768});
    const int w = ui(f).Pan9->width();
    EXPECT_EQ(ui(f).iconButtons[0]->x(), r(w / 100.0));
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(ui(f).iconButtons[std::size_t(k)]->x(), k * r(w / 10.0)) << k;
    for (widgets::BitBtn* b : ui(f).iconButtons) {
        EXPECT_EQ(b->y(), r(f.height() / 100.0));
        EXPECT_EQ(b->width(), 36);
        EXPECT_EQ(b->height(), ui(f).BitBtn1->height());
    }
}

TEST_F(AppTest, PagesShareTheFrameAndRowsStandUnderTheirHeadings) {
    Tfrm& f = start({1024, 768});
    for (QWidget* p : {ui(f).Pan4, ui(f).Pan6, ui(f).Pan7, ui(f).Pan8})
        EXPECT_EQ(p->geometry(), ui(f).Pan2->geometry()) << p->objectName().toStdString();
    EXPECT_EQ(ui(f).Pan5->geometry(), ui(f).Pan3->geometry());
    const int gap = r(ui(f).Pan6->height() / 65.0);
    EXPECT_EQ(ui(f).ocenca[1]->x(), ui(f).Label10->x());
    EXPECT_EQ(ui(f).ocenca[1]->y(), gap + ui(f).Label10->geometry().bottom() + 1);
    EXPECT_EQ(ui(f).komment[1]->x(), ui(f).Label11->x());
    EXPECT_EQ(ui(f).knopki[1]->height(), ui(f).ocenca[1]->height());
    for (std::size_t i = 2; i <= 10; ++i) {
        EXPECT_EQ(ui(f).ocenca[i]->y(), gap + ui(f).ocenca[i - 1]->geometry().bottom() + 1);
        EXPECT_EQ(ui(f).ocenca[i]->height(), ui(f).ocenca[1]->height());
        EXPECT_EQ(ui(f).otvety[i]->y(),
                  r(ui(f).Pan7->height() / 70.0) + ui(f).otvety[i - 1]->geometry().bottom() + 1);
        EXPECT_EQ(ui(f).bally[i]->x(), ui(f).bally[1]->x());
    }
    // Every answer row in use (1..8) fits on the answer page.
    EXPECT_LE(ui(f).otvety[8]->geometry().bottom(), ui(f).Pan8->height());
    EXPECT_LE(ui(f).ocenca[10]->geometry().bottom(), ui(f).Pan6->height());
}

TEST_F(AppTest, BarButtonsAndAboutButtonsFollowTheFormulas) {
    Tfrm& f = start({1024, 768});
    const int barW = ui(f).Pan1->width();
    EXPECT_EQ(ui(f).BitBtn1->width(), r(barW / 6.0));
    EXPECT_EQ(ui(f).BitBtn1->x(), r(barW / 8.0 - ui(f).BitBtn1->width() / 2.0));
    EXPECT_EQ(ui(f).BitBtn7->x(), r(barW / 8.0 * 4 - ui(f).BitBtn7->width() / 2.0));
    EXPECT_EQ(ui(f).BitBtn2->x(), r(barW / 8.0 * 7 - ui(f).BitBtn2->width() / 2.0));
    const int gapCentre1 = (ui(f).BitBtn1->geometry().right() + 1 + ui(f).BitBtn7->x());
    EXPECT_EQ(ui(f).SpeedButton1->x(), r(gapCentre1 / 2.0 - ui(f).SpeedButton1->width() / 2.0));
    EXPECT_EQ(ui(f).SpeedButton1->size(), QSize(49, 33));
    EXPECT_EQ(ui(f).SpeedButton2->y(), ui(f).BitBtn1->y());
}

// ---------------------------------------------------------------------------------------------------
// Every page at every screen size: no control that takes input and no text that tells the teacher
// what to do is covered by another control, cut by its panel or off the screen.

namespace {

// The overlaps that are meant: the decorative pictures beside the mode panel and the previews in their
// place lie beneath the bottom bar and the buttons of the window, as pictures always do, and may run
// past the window's edge behind them.
bool isBackgroundPicture(const QWidget* w) {
    static const QStringList names = {QStringLiteral("Image1"), QStringLiteral("Image2"),
                                      QStringLiteral("Image5"), QStringLiteral("Image6")};
    return qobject_cast<const widgets::Image*>(w) != nullptr && names.contains(w->objectName());
}
bool deliberateOverlap(const QWidget* a, const QWidget* b) {
    // True when exactly one of the two is a background picture. Two such pictures visible in the
    // same box still count as a fault.
    return isBackgroundPicture(a) != isBackgroundPicture(b);
}

// The walk starts at the parent, so a widget is not its own ancestor. A child lies on its panel by
// nature, and without this test every such pair would be reported as an overlap.
bool isAncestor(const QWidget* a, const QWidget* of) {
    for (const QWidget* p = of->parentWidget(); p != nullptr; p = p->parentWidget())
        if (p == a)
            return true;
    return false;
}

// The named controls on screen: Qt's own parts of composite controls are named "qt_…".
std::vector<QWidget*> controlsOnScreen(Tfrm& f) {
    std::vector<QWidget*> out;
    for (QWidget* w : f.findChildren<QWidget*>()) {
        const QString n = w->objectName();
        // isVisible() is also false for a control whose page is hidden, so only the current page
        // is examined. A control without an object name is skipped and goes unchecked.
        if (w->isVisible() && !w->isWindow() && !n.isEmpty() && !n.startsWith(QLatin1String("qt_")) &&
            qobject_cast<widgets::Bevel*>(w) == nullptr)
            out.push_back(w);
    }
    return out;
}

// Where w is seen in the window: the part of it that its panels (and a page that scrolls) do not clip.
QRect inWindow(const QWidget* w, const Tfrm& f) {
    QRect seen(w->mapTo(&f, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != &f; p = p->parentWidget())
        seen &= QRect(p->mapTo(&f, QPoint(0, 0)), p->size());
    return seen;
}

// The scroll area that w's page scrolls in, if any.
QScrollArea* scrolledIn(const QWidget* w) {
    for (const QWidget* p = w; p != nullptr; p = p->parentWidget())
        if (auto* area =
                qobject_cast<QScrollArea*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
            area != nullptr && area->widget() == p)
            return area;
    return nullptr;
}

QString describe(const QWidget* w, const Tfrm& f) {
    const QRect r = inWindow(w, f);
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// What is wrong on the page now, one line each.
QStringList layoutFaults(Tfrm& f) {
    QStringList faults;
    const std::vector<QWidget*> controls = controlsOnScreen(f);
    for (QWidget* w : controls) {
        const QWidget* parent = w->parentWidget();
        QScrollArea* area = scrolledIn(w);
        const bool page = area != nullptr && area->widget() == w; // taller than its room, and scrolls
        if (!parent->rect().contains(w->geometry()) && !isBackgroundPicture(w) && !page)
            faults << describe(w, f) + QStringLiteral(" runs past ") + parent->objectName();
        // On a page that scrolls, every control comes wholly into view.
        if (area != nullptr && !page) {
            const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
            area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
            if (inWindow(w, f).size() != w->size())
                faults << describe(w, f) + QStringLiteral(" does not come into view in ") +
                              area->objectName();
            area->verticalScrollBar()->setValue(0);
        }
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->text().isEmpty()) {
            const QSize need = label->wordWrap()
                                   ? QSize(label->width(), label->heightForWidth(label->width()))
                                   : label->sizeHint();
            const bool elided = !label->toolTip().isEmpty() && label->text().contains(QChar(0x2026));
            if (elided && label->text().size() < 12)
                faults << describe(w, f) + QStringLiteral(" shows too little of its caption: ") +
                              label->text();
            if (elided &&
                label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width())
                continue;
            if (need.width() > label->width() || need.height() > label->height())
                faults << describe(w, f) + QStringLiteral(" cuts its text (needs %1x%2)")
                                               .arg(need.width())
                                               .arg(need.height());
        }
        // A field shows at least one whole line of its text, a memo two.
        if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QAbstractSpinBox*>(w) != nullptr) {
            if (w->height() < w->fontMetrics().height())
                faults << describe(w, f) + QStringLiteral(" is lower than a line of its text");
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w);
            memo != nullptr && memo->viewport()->height() < 2 * memo->fontMetrics().lineSpacing())
            faults << describe(w, f) + QStringLiteral(" shows less than two lines of its text");
        // No text on the page is smaller than 8 points.
        const QFont font = w->font();
        const double points =
            font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / w->logicalDpiY();
        if (points < 8)
            faults << describe(w, f) + QStringLiteral(" has a font of %1 pt").arg(points);
        if (auto* radio = qobject_cast<QRadioButton*>(w);
            radio != nullptr &&
            (radio->sizeHint().height() > radio->height() || radio->sizeHint().width() > radio->width()))
            faults << describe(w, f) + QStringLiteral(" cuts its text");
        // A button's caption, with the picture beside it, fits in the button.
        if (auto* button = qobject_cast<QPushButton*>(w); button != nullptr && !button->text().isEmpty()) {
            const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            if (button->fontMetrics().horizontalAdvance(button->text()) + glyph + 8 > button->width())
                faults << describe(w, f) + QStringLiteral(" cuts its caption");
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (isAncestor(a, b) || isAncestor(b, a) || deliberateOverlap(a, b))
                continue;
            if (inWindow(a, f).intersects(inWindow(b, f)))
                faults << describe(a, f) + QStringLiteral(" overlaps ") + describe(b, f);
        }
    return faults;
}

} // namespace

class ScreenFitTest : public AppTest, public ::testing::WithParamInterface<QSize> {
protected:
    void next() { press(ui(*frm).BitBtn1); }
    void check(const char* page) {
        const QStringList faults = layoutFaults(*frm);
        EXPECT_TRUE(faults.isEmpty()) << page << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    }
};

TEST_P(ScreenFitTest, EveryPageKeepsItsControlsUsable) {
    const QString picture = path(QStringLiteral("a_picture_with_a_long_name.png"));
    ASSERT_EQ(QFileInfo(picture).fileName().size(), 30);
    QImage(40, 30, QImage::Format_RGB32).save(picture, "PNG");
    Tfrm& f = start(GetParam());
    check("instructions");

    press(ui(f).RadioGroup1->item(0));
    next();
    check("appearance");
    press(ui(f).RadioGroup2->item(2));
    check("appearance, sections mode");
    press(ui(f).BitBtn6);
    check("appearance, icon chooser");
    press(ui(f).iconButtons[3]);

    ui(f).SpinEdit4->setValue(1);
    next();
    check("grade levels");
    dialogs.expectConfirm(widgets::ModalResult::Ok,
                          QStringLiteral("Все файлы, которые Вы планировали, созданы. Если будете создавать "
                                         "еще, нажмите ОК. "));
    next();
    check("question");
    ui(f).SpinEdit3->setValue(8);
    press(ui(f).BitBtn9);
    dialogs.expectPicture(picture);
    press(ui(f).BitBtn10);
    check("answers with a picture");
}

TEST_P(ScreenFitTest, CatalogueOfTheEditingModeKeepsItsControlsUsable) {
    data::Settings s;
    s.title = "Test";
    s.iconNo = "5";
    s.mainColor = "$00FFFF2B";
    s.barColor = "$00DCB9FF";
    s.centerColor = "$00BBFFFF";
    s.password = "abcd";
    s.fileCount = 1;
    s.description = "-";
    s.levelCount = 2;
    s.levels[1] = {"5", {}, 50, {}};
    s.levels[2] = {"2", {}, 1, {}};
    ASSERT_TRUE(data::validateSettings(s).has_value());
    QFile file(path(QStringLiteral("bio_0.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string bytes = data::settingsFileBytes(s);
    file.write(bytes.data(), qint64(bytes.size()));
    file.close();
    Tfrm& f = start(GetParam());
    press(ui(f).RadioGroup1->item(1));
    next();
    ASSERT_TRUE(ui(f).ListBox1->isVisible());
    ASSERT_TRUE(ui(f).BitBtnPrint->isVisible());
    if (const QString shots = qEnvironmentVariable("LUMRADA_LAYOUT_SHOTS"); !shots.isEmpty())
        f.grab().save(QStringLiteral("%1/editing_%2x%3.png")
                          .arg(shots)
                          .arg(GetParam().width())
                          .arg(GetParam().height()));
    check("appearance, editing");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenFitTest,
                         ::testing::Values(QSize(640, 480), QSize(800, 600), QSize(801, 600),
                                           QSize(1024, 768), QSize(1280, 720), QSize(1280, 1024),
                                           QSize(1365, 768), QSize(1366, 768), QSize(1920, 1080),
                                           QSize(2560, 1440)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the size is written like 1024x768.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// The pictures beside the mode panel are taller than the page area on wide screens; the bottom bar
// lies over them, so a click at the centre of each of its buttons reaches the button.
TEST_F(AppTest, BottomBarButtonsTakeClicksOverThePictures) {
    for (QSize screen :
         {QSize(1280, 720), QSize(1280, 800), QSize(1366, 768), QSize(1440, 900), QSize(1600, 900),
          QSize(1680, 1050), QSize(1920, 1080), QSize(1920, 1200), QSize(2560, 1440)}) {
        Tfrm& f = start(screen);
        for (QWidget* b : std::initializer_list<QWidget*>{ui(f).BitBtn1, ui(f).BitBtn7, ui(f).BitBtn2,
                                                          ui(f).SpeedButton1, ui(f).SpeedButton2}) {
            const QPoint centre = b->mapTo(&f, b->rect().center());
            EXPECT_EQ(f.childAt(centre), b)
                << screen.width() << "x" << screen.height() << " " << b->objectName().toStdString();
        }
        // The preview of a portrait picture lies in the same place, beneath the bar as well.
        ui(f).Image6->show();
        EXPECT_EQ(f.childAt(ui(f).BitBtn2->mapTo(&f, ui(f).BitBtn2->rect().center())), ui(f).BitBtn2);
    }
}
