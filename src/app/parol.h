// The access password dialog "Пароль": shown modally when the main window first appears; the right
// password lets the run go on, a wrong one ends the program. On the very first run it asks the user
// to choose the password (typed twice) instead.
#pragma once

#include "widgets/controls.h"
#include "widgets/dialogs.h"

#include <QDialog>
#include <functional>

class PasswordStore;

class TPar : public QDialog {
    Q_OBJECT
public:
    TPar(PasswordStore& passwords, widgets::Dialogs& dialogs, QWidget* parent);

    // Shows the dialog modally. Yes (6) after the right password (or a newly chosen one, stored);
    // Cancel (2) when the dialog was closed, or after a wrong password, a damaged setting or a chosen
    // password that could not be stored, each of which has been said and has ended the application.
    widgets::ModalResult run();

    // Creation handler: the dialog's colour.
    void FormCreate();
    // Key-down handler of Ed_p; only Enter (13) does anything.
    void Ed_pKeyDown(int key);

    // How the dialog ends the application after a wrong password (tests put their own here).
    void setTerminate(std::function<void()> terminate) { terminate_ = std::move(terminate); }
    // A wrong password has been typed in this dialog.
    bool wrongPassword() const { return wrongPassword_; }

    widgets::Image* Image1 = nullptr;
    widgets::Edit* Ed_p = nullptr;
    widgets::Label* Lab_P = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // What Enter does next: check the password, or take the first or the second typing of a new one.
    enum class Stage { Check, Choose, Repeat };
    void placeOnScreen();
    void startChoosing();
    void setPrompt(const QString& text);
    void chooseKey(const QString& typed);

    PasswordStore& passwords_;
    widgets::Dialogs& dialogs_;
    std::function<void()> terminate_;
    Stage stage_ = Stage::Check;
    QString chosen_;
    bool wrongPassword_ = false;
    bool placed_ = false;
    bool damaged_ = false;
};
