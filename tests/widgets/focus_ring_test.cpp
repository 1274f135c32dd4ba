// The keyboard focus as a teacher sees it: whichever control has it shows a frame of the highlight
// colour on its outermost two pixels, drawn over what the control and its parts paint there, and
// the control's own picture inside the frame stays as it was.
#include "widgets/controls.h"
#include "widgets/own_look.h"

#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// The pixels of the ring of `image` that are not `colour`.
int ringPixelsNotOf(const QImage& image, const QColor& colour) {
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ring = x < focusRingWidth || y < focusRingWidth ||
                              x >= image.width() - focusRingWidth || y >= image.height() - focusRingWidth;
            if (ring && image.pixelColor(x, y) != colour)
                ++wrong;
        }
    return wrong;
}

QImage inside(const QImage& image) {
    const int m = focusRingWidth + 2; // the style's own focus outline lies within two pixels more
    return image.copy(m, m, image.width() - 2 * m, image.height() - 2 * m);
}

TEST(FocusRing, EveryKindOfControlShowsItInTheHighlightColour) {
    useOwnLook();
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    QWidget window;
    window.resize(600, 500);
    Edit away(&window, QStringLiteral("away"));
    away.setGeometry(500, 450, 60, 24);

    BitBtn button(&window, QStringLiteral("button"), QStringLiteral("Дальше"));
    button.setGeometry(10, 10, 120, 30);
    Edit edit(&window, QStringLiteral("edit"));
    edit.setGeometry(10, 50, 150, 24);
    edit.setText(QStringLiteral("Название"));
    Memo memo(&window, QStringLiteral("memo"));
    memo.setGeometry(10, 80, 250, 80);
    memo.setScrollBars(false, true);
    memo.setLines({QStringLiteral("Первая строка вопроса"), QStringLiteral("вторая"),
                   QStringLiteral("третья"), QStringLiteral("четвёртая"), QStringLiteral("пятая"),
                   QStringLiteral("шестая")});
    memo.setReadOnly(true); // no caret to blink between the two pictures
    SpinEdit spin(&window, QStringLiteral("spin"), 1, 20, 3);
    spin.setGeometry(10, 170, 80, 24);
    RadioGroup group(&window, QStringLiteral("group"), QStringLiteral("Файлы"),
                     {QStringLiteral("создание"), QStringLiteral("редактирование")});
    group.setGeometry(280, 10, 200, 100);
    ListBox list(&window, QStringLiteral("list"));
    list.setGeometry(280, 120, 200, 90);
    for (int i = 1; i <= 8; ++i)
        list.addItem(QStringLiteral("bio_%1.txt").arg(i));
    SpeedButton speed(&window, QStringLiteral("speed"));
    speed.setGeometry(10, 210, 40, 40);
    Shape shape(&window, QStringLiteral("shape"));
    shape.setGeometry(60, 210, 40, 40);
    shape.setFocusPolicy(Qt::StrongFocus);
    shape.setBrushColor(QColor(200, 40, 40));

    window.show();
    QApplication::setActiveWindow(&window);
    QWidget* radio = group.findChild<QRadioButton*>();
    ASSERT_NE(radio, nullptr);
    struct Case {
        const char* what;
        QWidget* focus; // what takes the focus
        QWidget* shown; // what shows the ring
    };
    for (const Case& c :
         {Case{"button", &button, &button}, Case{"edit", &edit, &edit}, Case{"memo", &memo, &memo},
          Case{"spin edit's field", spin.findChild<QLineEdit*>(), &spin}, Case{"radio button", radio, radio},
          Case{"list", &list, &list}, Case{"speed button", &speed, &speed},
          Case{"colour sample", &shape, &shape}}) {
        SCOPED_TRACE(c.what);
        away.setFocus();
        const QImage before = c.shown->grab().toImage();
        EXPECT_GT(ringPixelsNotOf(before, highlight), 0) << "a ring without the focus";
        c.focus->setFocus();
        ASSERT_TRUE(c.shown->hasFocus());
        const QImage focused = c.shown->grab().toImage();
        EXPECT_EQ(ringPixelsNotOf(focused, highlight), 0);
        // What they show stays (a focused list marks its current row, as Qt's lists do).
        if (c.shown == &memo || c.shown == &shape) {
            EXPECT_EQ(inside(focused), inside(before));
        }
    }
    // The focus gone, so is the ring.
    away.setFocus();
    EXPECT_GT(ringPixelsNotOf(button.grab().toImage(), highlight), 0);
}

} // namespace
