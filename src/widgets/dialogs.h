// The modal dialogs of the tool, behind one service that the windows receive, so that tests can
// answer them from a script.
#pragma once

#include "widgets/controls.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <optional>

namespace widgets {

// The program's title: message boxes carry it, while every window's title bar shows exactly its own
// caption (no application name is appended to it).
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Whatever way a dialog closed (a button, Escape, the title bar, Enter in the file name's completer),
// the window that opened it is active again afterwards and the control that had its focus has it
// back. The window system does not always do it: after the picture dialog closed from its
// completer's list, the window was left inactive with no focused control, and the keyboard was
// silent. One lives while a dialog runs.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* opener);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    static void restore(const QPointer<QWidget>& window, const QPointer<QWidget>& focus);

    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain message with one OK button.
    virtual void message(const QString& text) = 0;
    // A warning with one OK button.
    virtual void warning(const QString& text) = 0;
    // An error report (what the system said went wrong) with one OK button.
    virtual void error(const QString& text) = 0;
    // A confirmation: warning icon, buttons No, OK and Cancel in this order. Closing it gives Cancel.
    virtual ModalResult confirm(const QString& text) = 0;
    // A question: information icon, buttons Yes and No. Closing it gives No.
    virtual ModalResult question(const QString& text) = 0;
    // The colour dialog, opened with `initial`; nothing when cancelled.
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    // The picture dialog; the full name of the picked file, or nothing when cancelled.
    // Call through pickPicture(), which keeps the dialog's current file name.
    virtual std::optional<QString> choosePicture(const QString& lastFileName) = 0;

    // Runs the picture dialog. Returns whether a file was picked; `fileName` is the dialog's current
    // file name afterwards: the file picked now, or after a cancel the one picked last in this run
    // (empty before the first pick).
    bool pickPicture(QString& fileName) {
        const std::optional<QString> picked = choosePicture(lastPicture_);
        if (picked)
            lastPicture_ = *picked;
        fileName = lastPicture_;
        return picked.has_value();
    }
    QString lastPicture() const { return lastPicture_; }

private:
    QString lastPicture_;
};

// The dialogs on screen, with Russian button texts.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;
    ModalResult confirm(const QString& text) override;
    ModalResult question(const QString& text) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QString> choosePicture(const QString& lastFileName) override;

private:
    QWidget* parent_;
};

} // namespace widgets
