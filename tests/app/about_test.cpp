// The About box: its outline, colours and the places of its controls, and its placement over the main
// window by both About buttons.
#include "app/ab.h"
#include "app_fixture.h"
#include "version.h"

#include <QTimer>
#include <QWindow>

using widgets::ModalResult;

TEST_F(AppTest, AboutBoxLayout) {
    TAb_p ab(nullptr);
    EXPECT_TRUE(ab.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(ab.size(), QSize(362, 339));
    EXPECT_EQ(ab.palette().color(QPalette::Window), QColor(0, 0, 55));

    // At the design size: Label1 at 36, 145, 290 x 136; the pictures at top 34, lefts 50, 131, 212;
    // BitBtn1 at 112 (r(112.5) rounds to even), 288.
    EXPECT_EQ(ab.Label1->geometry(), QRect(36, 145, 290, 136));
    EXPECT_EQ(ab.Image1->geometry(), QRect(50, 34, 81, 100));
    EXPECT_EQ(ab.Image2->geometry(), QRect(131, 34, 81, 100));
    EXPECT_EQ(ab.Image3->geometry(), QRect(212, 34, 81, 100));
    EXPECT_EQ(ab.BitBtn1->geometry(), QRect(112, 288, 137, 35));
    for (const widgets::Image* image : {ab.Image1, ab.Image2, ab.Image3})
        EXPECT_EQ(image->picture().size(), QSize(81, 100));

    EXPECT_EQ(ab.Label1->text(), QStringLiteral("         Создание файлов для виртуального теста."));
    // The version is told where the pointer rests, not in the drawn text.
    EXPECT_EQ(ab.toolTip(), QStringLiteral("Лумрада, версия " LUMRADA_VERSION));
    EXPECT_TRUE(ab.Label1->wordWrap());
    EXPECT_EQ(ab.Label1->palette().color(QPalette::WindowText), QColor(244, 244, 0));
    const QFont f = ab.Label1->font();
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_EQ(f.pixelSize(), 19);
    EXPECT_EQ(ab.BitBtn1->text(), QStringLiteral("Выход"));
    EXPECT_TRUE(ab.BitBtn1->hasGlyph());
    EXPECT_EQ(ab.BitBtn1->iconSize(), QSize(32, 32));

    // The near-oval outline: the middle and the controls are inside, the corners are not.
    const QRegion region = ab.mask();
    ASSERT_FALSE(region.isEmpty());
    EXPECT_TRUE(region.contains(QPoint(181, 170)));
    EXPECT_TRUE(region.contains(QPoint(181, 2)));
    EXPECT_TRUE(region.contains(QPoint(2, 170)));
    for (QPoint corner : {QPoint(0, 0), QPoint(361, 0), QPoint(0, 338), QPoint(361, 338), QPoint(40, 40)})
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    for (const QWidget* w : std::initializer_list<const QWidget*>{ab.BitBtn1, ab.Image1, ab.Image3})
        EXPECT_TRUE(region.contains(w->geometry().center())) << w->objectName().toStdString();
}

TEST_F(AppTest, AboutBoxExitGivesOk) {
    TAb_p ab(nullptr);
    bool wasVisible = false;
    QTimer::singleShot(0, &ab, [&] {
        wasVisible = ab.isVisible();
        ab.BitBtn1->click();
        if (ab.isVisible())
            ab.reject();
    });
    EXPECT_EQ(ab.exec(), int(ModalResult::Ok));
    EXPECT_TRUE(wasVisible);
}

// Centred on the main window by its outer (frame) geometry, the halves cut towards zero: a window at
// 10, 30 of outer size 1004 x 708 puts the box at 331, 214 (214.5 cut). Both buttons, same place.
TEST_F(AppTest, AboutBoxCentredOnTheMainWindow) {
    Tfrm& f = start();
    auto* ab = new TAb_p(&f);
    f.Ab_p = ab;
    const QMargins frame = f.windowHandle()->frameMargins();
    f.resize(1004 - frame.left() - frame.right(), 708 - frame.top() - frame.bottom());
    f.move(10, 30);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.frameGeometry(), QRect(10, 30, 1004, 708));

    for (widgets::SpeedButton* button : {ui(f).SpeedButton1, ui(f).SpeedButton2}) {
        SCOPED_TRACE(button->objectName().toStdString());
        QRect placed;
        QTimer::singleShot(0, ab, [&] {
            placed = ab->frameGeometry();
            press(ab->BitBtn1);
            if (ab->isVisible())
                ab->reject();
        });
        press(button);
        EXPECT_EQ(placed, QRect(331, 214, 362, 339));
        EXPECT_FALSE(ab->isVisible());
    }
}
