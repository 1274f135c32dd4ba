// The controls of the main window, named as they have always been, and nothing else: a control
// holds what it shows. The window creates them (frm_create.cpp) and lays them out (frm_layout.cpp).
#pragma once

#include "widgets/controls.h"

#include <QColor>
#include <array>

struct TfrmControls {
    // ----- controls directly on the window -----
    widgets::Bevel* Bevel1 = nullptr;
    widgets::Panel* Pan1 = nullptr;
    widgets::Panel* Pan2 = nullptr;
    widgets::Panel* Pan3 = nullptr;
    widgets::Panel* Pan4 = nullptr;
    widgets::Panel* Pan5 = nullptr;
    widgets::Panel* Pan6 = nullptr;
    widgets::Panel* Pan7 = nullptr;
    widgets::Panel* Pan8 = nullptr;
    widgets::Image* Image1 = nullptr;
    widgets::Image* Image2 = nullptr;
    widgets::Image* Image4 = nullptr;
    widgets::Image* Image5 = nullptr;
    widgets::Image* Image6 = nullptr;
    widgets::BitBtn* BitBtn11 = nullptr;
    widgets::BitBtn* BitBtn14 = nullptr;
    widgets::BitBtn* BitBtn27 = nullptr;
    widgets::BitBtn* BitBtn28 = nullptr;
    widgets::ImageList ImageList1;
    // The colour dialog opens with the colour last chosen in it.
    QColor ColorDialog1Color = Qt::white;

    // ----- Pan1, the bottom bar -----
    widgets::BitBtn* BitBtn1 = nullptr; // Next
    widgets::BitBtn* BitBtn7 = nullptr; // Back
    widgets::BitBtn* BitBtn2 = nullptr; // Exit
    widgets::SpeedButton* SpeedButton1 = nullptr;
    widgets::SpeedButton* SpeedButton2 = nullptr;

    // ----- Pan2, Pan3: the instructions page -----
    widgets::Memo* Memo1 = nullptr;
    widgets::RadioGroup* RadioGroup1 = nullptr;

    // ----- Pan4: the appearance page -----
    widgets::Label* Lab_osn = nullptr;
    widgets::Label* Label1 = nullptr;
    widgets::Shape* Shape1 = nullptr;
    widgets::BitBtn* BitBtn3 = nullptr;
    widgets::Label* Label2 = nullptr;
    widgets::Shape* Shape2 = nullptr;
    widgets::BitBtn* BitBtn4 = nullptr;
    widgets::Label* Label4 = nullptr;
    widgets::Shape* Shape3 = nullptr;
    widgets::BitBtn* BitBtn5 = nullptr;
    widgets::Label* Label3 = nullptr;
    widgets::Edit* Edit1 = nullptr;
    widgets::Label* Label5 = nullptr;
    widgets::Edit* Edit2 = nullptr;
    widgets::Label* Label6 = nullptr;
    widgets::Image* Image3 = nullptr;
    widgets::BitBtn* BitBtn6 = nullptr;
    widgets::Label* Label7 = nullptr;
    widgets::SpinEdit* SpinEdit1 = nullptr;
    widgets::RadioGroup* RadioGroup2 = nullptr;
    widgets::Label* Label19 = nullptr;
    widgets::SpinEdit* SpinEdit4 = nullptr;
    widgets::BitBtn* BitBtn29 = nullptr;
    widgets::Label* Label20 = nullptr;
    widgets::Memo* Memo6 = nullptr;

    // ----- Pan5: the right-hand panel -----
    widgets::Label* Label8 = nullptr;
    widgets::SpinEdit* SpinEdit2 = nullptr;
    widgets::Label* Label9 = nullptr;
    widgets::Label* Label18 = nullptr;
    widgets::ListBox* ListBox1 = nullptr;
    widgets::Memo* Memo7 = nullptr;
    widgets::Panel* Pan9 = nullptr;
    std::array<widgets::BitBtn*, 10> iconButtons{}; // BitBtn15 .. BitBtn24, Tags 0..9
    widgets::Label* Label15 = nullptr;
    widgets::BitBtn* BitBtn8 = nullptr;
    widgets::BitBtn* BitBtn10 = nullptr;
    widgets::Label* Label17 = nullptr;
    widgets::BitBtn* BitBtn12 = nullptr;
    widgets::BitBtn* BitBtn13 = nullptr;
    widgets::BitBtn* BitBtn25 = nullptr;
    widgets::BitBtn* BitBtn26 = nullptr;
    widgets::BitBtn* BitBtnPrint = nullptr; // "Печать теста…", beside the catalogue (frm_print.cpp)

    // ----- Pan6: the grade-level page -----
    widgets::Label* Label10 = nullptr;
    widgets::Label* Label11 = nullptr;
    widgets::Label* Label12 = nullptr;
    widgets::Label* Label13 = nullptr;
    widgets::Label* Label14 = nullptr;

    // ----- Pan7: the question page -----
    widgets::Memo* Memo2 = nullptr;
    widgets::Memo* Memo3 = nullptr;
    widgets::Label* Label16 = nullptr;
    widgets::SpinEdit* SpinEdit3 = nullptr;
    widgets::BitBtn* BitBtn9 = nullptr;
    widgets::BitBtn* ImportBtn = nullptr; // "Импорт вопросов…"

    // ----- Pan8: the answer page -----
    widgets::Memo* Memo4 = nullptr;
    widgets::Memo* Memo5 = nullptr;

    // ----- the control rows, numbered 1..10 (element 0 unused) -----
    std::array<widgets::Edit*, 11> ocenca{};
    std::array<widgets::Edit*, 11> komment{};
    std::array<widgets::SpinEdit*, 11> prozent{};
    std::array<widgets::BitBtn*, 11> knopki{};
    std::array<widgets::Label*, 11> risunok{};
    std::array<widgets::Edit*, 11> otvety{};
    std::array<widgets::SpinEdit*, 11> bally{};
};
