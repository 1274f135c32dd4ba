// The main window at start: controls, texts and shared state; the exit sequence before any file.
#include "app_fixture.h"

using widgets::ModalResult;
using widgets::shown;

TEST_F(AppTest, StartsOnTheInstructionsPage) {
    Tfrm& f = start();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Лумрада"));
    EXPECT_TRUE(f.Pan2->isVisible());
    EXPECT_TRUE(f.Pan3->isVisible());
    EXPECT_TRUE(f.Image1->isVisible());
    EXPECT_TRUE(f.Image2->isVisible());
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    EXPECT_FALSE(f.BitBtn7->isEnabled());
    EXPECT_EQ(f.RadioGroup1->itemIndex(), -1);
    for (QWidget* hidden : std::initializer_list<QWidget*>{f.Pan4, f.Pan5, f.Pan6, f.Pan7, f.Pan8, f.Image5,
                                                           f.Image6, f.BitBtn11, f.BitBtn14, f.BitBtn27, f.BitBtn28})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
}
