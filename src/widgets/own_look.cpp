/*
 * Sets one style and palette for the whole application, and shrinks a dialog's font until the
 * dialog fits a given size. The fitting loop measures, takes off a point and measures again. The
 * one-argument overload only finds the screen's size for it.
 */
#include "widgets/own_look.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>

namespace widgets {

void useOwnLook() {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // Read after setStyle, so the palette is the new style's own; if Fusion could not be created,
    // it is the current style's.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void fitToScreen(QWidget* dialog, QSize available) {
    if (dialog == nullptr || available.isEmpty())
        return;
    const auto fits = [&] {
        // The children's new sizes reach the layout only when it is asked again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (QLayout* layout = dialog->layout()) {
            layout->invalidate();
            layout->activate();
        }
        const QSize hint = dialog->sizeHint().expandedTo(dialog->minimumSizeHint());
        return hint.width() <= available.width() && hint.height() <= available.height();
    };
    QFont font = dialog->font();
    qreal points = font.pointSizeF();
    // pointSizeF() is -1 for such a font, which would end the loop at once; 16 pixels at 96 dpi
    // become 12 points.
    if (points <= 0) // a font set in pixels
        points = font.pixelSize() * 72.0 / dialog->logicalDpiY();
    while (!fits() && points > 7) {
        points = std::max<qreal>(7, points - 1);
        font.setPointSizeF(points);
        dialog->setFont(font);
    }
}

void fitToScreen(QWidget* dialog) {
    if (dialog == nullptr)
        return;
    const QScreen* screen = dialog->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
        fitToScreen(dialog, screen->availableGeometry().size());
}

} // namespace widgets
