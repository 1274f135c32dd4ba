// The window laid out for the screen: sizes, fonts, pictures and the placements that other parts
// rely on, at the screen sizes where the rules change.
#include "app/layout_math.h"
#include "app_fixture.h"

using layout_math::r;

TEST(LayoutRounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double x;
        int expected;
    };
    for (const Case& c :
         {Case{2.5, 2}, Case{3.5, 4}, Case{0.5, 0}, Case{1.5, 2}, Case{2.4999, 2}, Case{2.5001, 3},
          Case{1250 / 100.0, 12}, Case{1250 / 8.0, 156}, Case{-0.5, 0}, Case{-1.5, -2}, Case{7.0, 7}})
        EXPECT_EQ(r(c.x), c.expected) << c.x;
}

struct ScreenCase {
    QSize screen;
    int windowFont, gradeFont, answerFont, questionFont;
    bool pictures;
};

class LayoutTest : public AppTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutTest, WindowFontsAndPicturesFollowTheScreen) {
    const ScreenCase& c = GetParam();
    Tfrm& f = start(c.screen);
    EXPECT_EQ(f.size(), QSize(c.screen.width() - 20, c.screen.height() - 60));
    EXPECT_EQ(f.font().pointSize(), c.windowFont);
    EXPECT_EQ(f.Pan6->font().pointSize(), c.gradeFont);
    EXPECT_EQ(f.Pan8->font().pointSize(), c.answerFont);
    EXPECT_EQ(f.Pan7->font().pointSize(), c.questionFont);
    EXPECT_EQ(f.Lab_osn->font().pixelSize(), 19);
    EXPECT_TRUE(f.Lab_osn->font().underline());

    for (widgets::BitBtn* b : {f.BitBtn1, f.BitBtn2, f.BitBtn7, f.BitBtn9, f.BitBtn11, f.BitBtn29, f.BitBtn3})
        EXPECT_EQ(b->hasGlyph(), c.pictures) << b->objectName().toStdString();
    // The "Выбрать" buttons of the grade rows, the About buttons and the icon buttons always have theirs.
    EXPECT_TRUE(f.knopki[1]->hasGlyph());
    EXPECT_TRUE(f.knopki[10]->hasGlyph());
    EXPECT_TRUE(f.SpeedButton1->hasGlyph());
    EXPECT_TRUE(f.SpeedButton2->hasGlyph());
    EXPECT_TRUE(f.iconButtons[9]->hasGlyph());

    // The bottom bar stays inside the client area, whatever the screen.
    EXPECT_EQ(f.Pan1->geometry().bottom() + 1, f.height());
    EXPECT_EQ(f.Pan1->width(), f.width());
    EXPECT_EQ(f.Pan1->height(), r(f.height() / 12.0));
    EXPECT_EQ(f.BitBtn1->height(), r(f.height() / 17.7));

    // All ten grade rows and all eight answer rows in use stay on their pages, in one line each.
    EXPECT_LE(f.ocenca[10]->geometry().bottom(), f.Pan6->height() - 1);
    EXPECT_LE(f.prozent[10]->geometry().bottom(), f.Pan6->height() - 1);
    EXPECT_LE(f.bally[8]->geometry().bottom(), f.Pan8->height() - 1);
    EXPECT_EQ(f.prozent[10]->y(), f.ocenca[10]->y());
    EXPECT_EQ(f.bally[8]->y(), f.otvety[8]->y());
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(ScreenCase{{1024, 768}, 14, 13, 11, 11, true},
                                           ScreenCase{{800, 600}, 11, 10, 9, 9, false},
                                           ScreenCase{{801, 600}, 14, 13, 11, 11, true},
                                           ScreenCase{{640, 480}, 11, 10, 9, 9, false}));

TEST_F(AppTest, PreviewBoxesAreTheDecorativePicturesBoxes) {
    Tfrm& f = start({1024, 768});
    EXPECT_EQ(f.Image2->width(), f.Image1->height());
    EXPECT_EQ(f.Image2->height(), f.Image1->width());
    EXPECT_EQ(f.Image2->y(), f.Image1->y());
    EXPECT_EQ(f.Image5->geometry(), f.Image1->geometry());
    EXPECT_EQ(f.Image6->geometry(), f.Image2->geometry());
    EXPECT_EQ(f.landscapeMaxW, f.Image1->width());
    EXPECT_EQ(f.landscapeMaxH, f.Image1->height());
    EXPECT_EQ(f.portraitMaxW, f.Image2->width());
    EXPECT_EQ(f.portraitMaxH, f.Image2->height());
    // 1004 x 708: r(1004 / 4.4) = 228, r(708 / 4.65) = 152.
    EXPECT_EQ(f.Image1->size(), QSize(228, 152));
}

TEST_F(AppTest, IconButtonsStandAtTenthsOfTheirPanel) {
    Tfrm& f = start({1024, 768});
    const int w = f.Pan9->width();
    EXPECT_EQ(f.iconButtons[0]->x(), r(w / 100.0));
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(f.iconButtons[std::size_t(k)]->x(), k * r(w / 10.0)) << k;
    for (widgets::BitBtn* b : f.iconButtons) {
        EXPECT_EQ(b->y(), r(f.height() / 100.0));
        EXPECT_EQ(b->width(), 36);
        EXPECT_EQ(b->height(), f.BitBtn1->height());
    }
}

TEST_F(AppTest, PagesShareTheFrameAndRowsStandUnderTheirHeadings) {
    Tfrm& f = start({1024, 768});
    for (QWidget* p : {f.Pan4, f.Pan6, f.Pan7, f.Pan8})
        EXPECT_EQ(p->geometry(), f.Pan2->geometry()) << p->objectName().toStdString();
    EXPECT_EQ(f.Pan5->geometry(), f.Pan3->geometry());
    const int gap = r(f.Pan6->height() / 65.0);
    EXPECT_EQ(f.ocenca[1]->x(), f.Label10->x());
    EXPECT_EQ(f.ocenca[1]->y(), gap + f.Label10->geometry().bottom() + 1);
    EXPECT_EQ(f.komment[1]->x(), f.Label11->x());
    EXPECT_EQ(f.knopki[1]->height(), f.ocenca[1]->height());
    for (std::size_t i = 2; i <= 10; ++i) {
        EXPECT_EQ(f.ocenca[i]->y(), gap + f.ocenca[i - 1]->geometry().bottom() + 1);
        EXPECT_EQ(f.ocenca[i]->height(), f.ocenca[1]->height());
        EXPECT_EQ(f.otvety[i]->y(), r(f.Pan7->height() / 70.0) + f.otvety[i - 1]->geometry().bottom() + 1);
        EXPECT_EQ(f.bally[i]->x(), f.bally[1]->x());
    }
    // Every answer row in use (1..8) fits on the answer page.
    EXPECT_LE(f.otvety[8]->geometry().bottom(), f.Pan8->height());
    EXPECT_LE(f.ocenca[10]->geometry().bottom(), f.Pan6->height());
}

TEST_F(AppTest, BarButtonsAndAboutButtonsFollowTheFormulas) {
    Tfrm& f = start({1024, 768});
    const int barW = f.Pan1->width();
    EXPECT_EQ(f.BitBtn1->width(), r(barW / 6.0));
    EXPECT_EQ(f.BitBtn1->x(), r(barW / 8.0 - f.BitBtn1->width() / 2.0));
    EXPECT_EQ(f.BitBtn7->x(), r(barW / 8.0 * 4 - f.BitBtn7->width() / 2.0));
    EXPECT_EQ(f.BitBtn2->x(), r(barW / 8.0 * 7 - f.BitBtn2->width() / 2.0));
    const int gapCentre1 = (f.BitBtn1->geometry().right() + 1 + f.BitBtn7->x());
    EXPECT_EQ(f.SpeedButton1->x(), r(gapCentre1 / 2.0 - f.SpeedButton1->width() / 2.0));
    EXPECT_EQ(f.SpeedButton1->size(), QSize(49, 33));
    EXPECT_EQ(f.SpeedButton2->y(), f.BitBtn1->y());
}
