// A colour sample as it is painted: a one-pixel black border on its outermost pixels, its colour
// everywhere inside, at any size.
#include "widgets/controls.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

TEST(ShapePaint, BlackBorderOnTheOutermostPixelsAndTheColourInside) {
    for (const QSize size : {QSize(40, 20), QSize(7, 3), QSize(113, 61)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QWidget host;
        Shape s(&host, QStringLiteral("s"));
        s.resize(size);
        s.setBrushColor(QColor(200, 40, 40));
        const QImage image = s.grab().toImage();
        ASSERT_EQ(image.size(), size);
        const int right = size.width() - 1, bottom = size.height() - 1;
        for (int x = 0; x <= right; ++x) {
            for (int y = 0; y <= bottom; ++y) {
                const bool border = x == 0 || y == 0 || x == right || y == bottom;
                ASSERT_EQ(image.pixelColor(x, y), border ? QColor(Qt::black) : QColor(200, 40, 40))
                    << x << "," << y;
            }
        }
    }
}

} // namespace
