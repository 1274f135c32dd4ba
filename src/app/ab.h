// The About box: a borderless, near-oval window with three pictures, a line on what the program is for
// and an exit button. Laid out once at creation; the main window places it and shows it modally.
#pragma once

#include "widgets/controls.h"

#include <QDialog>

class TAb_p : public QDialog {
    Q_OBJECT
public:
    explicit TAb_p(QWidget* parent);

    // Creation handler: the rounded outline, the colours and the places of the controls.
    void FormCreate();
    // The "Выход" button: modal result OK (1).
    void BitBtn1Click();

    widgets::Image* Image1 = nullptr;
    widgets::Image* Image2 = nullptr;
    widgets::Image* Image3 = nullptr;
    widgets::Label* Label1 = nullptr;
    widgets::BitBtn* BitBtn1 = nullptr;
};
