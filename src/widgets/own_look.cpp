#include "widgets/own_look.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace widgets {

namespace {

// The control a focus belongs to: the edit inside a spin box passes its focus up to the spin box.
QWidget* focusedControl(QWidget* w) {
    while (w != nullptr && !w->isWindow() && w->parentWidget() != nullptr &&
           w->parentWidget()->focusProxy() == w)
        w = w->parentWidget();
    return w;
}

// Paints the ring over the focused control: it watches the paint events of the control and of its
// parts, lets each paint itself first (through every other filter, such as a scroll area's, which
// paints its text area), then paints the part of the ring that falls on it.
class FocusRing : public QObject {
public:
    explicit FocusRing(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("lumrada_focus_ring"));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
        follow(QApplication::focusWidget());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || inside_ || control_ == nullptr || !watched->isWidgetType())
            return false;
        auto* part = static_cast<QWidget*>(watched);
        inside_ = true;
        QCoreApplication::sendEvent(part, event);
        inside_ = false;
        paintOn(part);
        return true;
    }

private:
    void follow(QWidget* focus) {
        QWidget* control = focusedControl(focus);
        if (control == control_)
            return;
        for (const QPointer<QWidget>& part : parts_)
            if (part != nullptr) {
                part->removeEventFilter(this);
                part->update();
            }
        parts_.clear();
        control_ = control;
        if (control_ == nullptr)
            return;
        parts_.emplace_back(control_.data());
        for (QWidget* child : control_->findChildren<QWidget*>())
            if (!child->isWindow())
                parts_.emplace_back(child);
        for (const QPointer<QWidget>& part : parts_) {
            part->installEventFilter(this);
            part->update();
        }
    }

    void paintOn(QWidget* part) {
        if (!control_->hasFocus()) // its window is not the active one
            return;
        const QRect outer = control_->rect().translated(-part->mapTo(control_, QPoint(0, 0)));
        const QRect inner = outer.adjusted(focusRingWidth, focusRingWidth, -focusRingWidth, -focusRingWidth);
        const QRegion ring = QRegion(outer) - QRegion(inner);
        if (!ring.intersects(part->rect()))
            return;
        QPainter p(part);
        p.setClipRegion(ring);
        p.fillRect(outer, control_->palette().color(QPalette::Active, QPalette::Highlight));
    }

    QPointer<QWidget> control_;
    std::vector<QPointer<QWidget>> parts_;
    bool inside_ = false;
};

} // namespace

void installFocusRing() {
    if (qApp->findChild<QObject*>(QStringLiteral("lumrada_focus_ring"), Qt::FindDirectChildrenOnly) ==
        nullptr)
        new FocusRing(qApp);
}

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
#ifndef Q_OS_WIN
    // A platform theme's (GTK's) file and colour choosers would come in the desktop's dark colours
    // and its own language; Windows keeps its own, as it always had.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
#endif
    installFocusRing();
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
