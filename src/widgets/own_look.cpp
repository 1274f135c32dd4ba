#include "widgets/own_look.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>

namespace widgets {

QPalette ownPalette() {
    // Fusion's recipe: the shades are worked out from the window grey, as Qt does, so that they match
    // to the last bit.
    const QColor window(239, 239, 239);
    const QColor black(0, 0, 0), white(255, 255, 255);
    const QColor dark = window.darker(150), mid = window.darker(130), shadow = dark.darker(135);
    QPalette p(black, window, window.lighter(150), dark, mid, black, white, white, window);
    p.setColor(QPalette::Midlight, mid.lighter(110));
    p.setColor(QPalette::Shadow, shadow);
    p.setColor(QPalette::Highlight, QColor(48, 140, 198));
    p.setColor(QPalette::HighlightedText, white);
    p.setColor(QPalette::Link, QColor(0, 0, 255));
    p.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    p.setColor(QPalette::ToolTipText, black);
    p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    const QColor disabledText(190, 190, 190);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

void useOwnLook() {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(ownPalette());
    // GTK's file and colour choosers would come in the desktop's dark colours and its own language.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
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
