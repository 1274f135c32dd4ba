#include "widgets/dialogs.h"
#include "widgets/own_look.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <clocale>
#include <cstring>
#include <functional>
#include <utility>
#ifndef _WIN32
#include <langinfo.h>
#endif

namespace widgets {

namespace {

QString& storedTitle() {
    static QString title;
    return title;
}

QString title() {
    return applicationTitle();
}

} // namespace

void setApplicationTitle(const QString& title) {
    storedTitle() = title;
    // X keeps a second copy of every window title (WM_NAME) in the character set of the C library's
    // locale; under a locale such as "C" that cannot hold Cyrillic, the titles would reach window
    // managers that read it as mojibake. Qt itself reads and writes UTF-8 whatever the locale, so only
    // the character classes are switched to UTF-8, and only where they are something else.
#ifndef _WIN32
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "utf8") != 0))
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

FocusReturn::FocusReturn(QWidget* opener)
    : window_(opener != nullptr ? opener->window() : QApplication::activeWindow()),
      focus_(window_.isNull() ? nullptr : window_->focusWidget()) {}

namespace {

// For a moment after a dialog closed, the window that opened it is made active again whenever it is
// deactivated with no other window of the program taking over: under X, after the picture dialog
// closed from its completer's list, the window got a late focus-out with no focus-in to follow while
// the window system kept the keyboard on it, and every key went unheard.
class ActivationKeeper : public QObject {
public:
    ActivationKeeper(QWidget* window, QWidget* focus, std::function<void()> restore)
        : QObject(window), window_(window), focus_(focus), restore_(std::move(restore)) {
        window->installEventFilter(this);
        QTimer::singleShot(1500, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == window_ && e->type() == QEvent::WindowDeactivate)
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activeWindow() == nullptr && QApplication::activeModalWidget() == nullptr &&
                    QApplication::activePopupWidget() == nullptr)
                    restore_();
            });
        return false;
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
    std::function<void()> restore_;
};

} // namespace

FocusReturn::~FocusReturn() {
    if (window_.isNull())
        return;
    const auto again = [window = window_, focus = focus_] { restore(window, focus); };
    // Not at once: the window system gives the window back by itself as a rule, and a request of
    // ours could come after the next dialog the handler opens and take the screen reader from it. A
    // popup of the dialog (the completer's list) may also go only after the dialog. Once the events
    // in the queue are handled, the window is made active again if it is not.
    QTimer::singleShot(0, window_, [window = window_, again] {
        if (QApplication::activeWindow() != window || QApplication::focusWidget() == nullptr)
            again();
    });
    new ActivationKeeper(window_, focus_, again);
}

void FocusReturn::restore(const QPointer<QWidget>& window, const QPointer<QWidget>& focus) {
    if (window.isNull() || !window->isVisible() || QApplication::activeModalWidget() != nullptr)
        return;
    // A leftover popup of the dialog would keep the keyboard.
    for (int guard = 0; guard < 8 && QApplication::activePopupWidget() != nullptr; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup->window() == window.data() || window->isAncestorOf(popup))
            break;
        popup->close();
    }
    window->activateWindow();
    // The window system may still have its keyboard on the window without telling: the program
    // takes it as active at once.
    if (QApplication::activeWindow() == nullptr)
        QApplication::setActiveWindow(window);
    // The window may not be active yet (the window manager has its say): its focus widget is set,
    // and it takes the keyboard focus on activation.
    if (!focus.isNull() && focus->window() == window && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    else if (window->focusWidget() == nullptr || !window->focusWidget()->isVisible())
        // The opener went meanwhile: the window's first control in tab order.
        for (QWidget* w = window->nextInFocusChain(); w != window.data(); w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisible() && w->isEnabled() &&
                w->window() == window) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
}

QString applicationTitle() {
    return storedTitle().isEmpty() ? QApplication::applicationName() : storedTitle();
}

namespace {

void plainBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    const FocusReturn back(parent);
    QMessageBox box(icon, title(), text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

void QtDialogs::message(const QString& text) {
    plainBox(parent_, QMessageBox::NoIcon, text);
}

void QtDialogs::warning(const QString& text) {
    plainBox(parent_, QMessageBox::Warning, text);
}

void QtDialogs::error(const QString& text) {
    plainBox(parent_, QMessageBox::Critical, text);
}

ModalResult QtDialogs::confirm(const QString& text) {
    const FocusReturn back(parent_);
    QMessageBox box(QMessageBox::Warning, title(), text, QMessageBox::NoButton, parent_);
    // No, OK, Cancel, in this order: buttons of one role keep the order they were added in (with their
    // own roles the box would rearrange them by the desktop's convention).
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::ActionRole);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == ok)
        return ModalResult::Ok;
    if (box.clickedButton() == no)
        return ModalResult::No;
    return ModalResult::Cancel;
}

ModalResult QtDialogs::question(const QString& text) {
    const FocusReturn back(parent_);
    QMessageBox box(QMessageBox::Information, title(), text, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? ModalResult::Yes : ModalResult::No;
}

std::optional<QColor> QtDialogs::chooseColor(const QColor& initial) {
    const FocusReturn back(parent_);
    QColorDialog dialog(initial, parent_);
    dialog.setWindowTitle(QStringLiteral("Цвет"));
    fitToScreen(&dialog); // a large desktop font would push it past the screen's edge
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QString> QtDialogs::choosePicture(const QString& lastFileName) {
    const FocusReturn back(parent_);
    QStringList patterns;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(f);
    const QString filter = QStringLiteral("Рисунки (%1);;JPEG (*.jpg *.jpeg);;Точечные рисунки (*.bmp);;"
                                          "Значки (*.ico);;Все файлы (*)")
                               .arg(patterns.join(QLatin1Char(' ')));
    const QString dir = lastFileName.isEmpty() ? QString() : QFileInfo(lastFileName).absolutePath();
    const QString picked =
        QFileDialog::getOpenFileName(parent_, QStringLiteral("Открыть рисунок"), dir, filter);
    if (picked.isEmpty())
        return std::nullopt;
    return picked;
}

} // namespace widgets
