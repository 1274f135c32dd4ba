// The wiring of the window's handlers to its controls: every handler runs only once the password
// gate is open (frm_gate.cpp).
#include "app/nabor.h"

#include <array>

// Call this after the controls and all ten rows exist: the key filters and key handlers are set
// directly through their pointers, and the row lambdas keep the pointers they find here.
void Tfrm::connectHandlers() {
    using widgets::BitBtn;
    // Every handler runs only once the password gate is open.
    const auto gate = [this](void (Tfrm::*handler)()) {
        // gateOpen_ is read at each signal, not when the connection is made, so the wiring can be
        // done while the gate is still closed. A signal that comes before it opens is dropped, not
        // kept for later.
        return [this, handler] {
            if (gateOpen_)
                (this->*handler)();
        };
    };
    // The key goes by reference because a filter refuses a character by changing it, as
    // Edit2KeyPress does by setting it to QChar(0). With the gate closed the key is left as it
    // came.
    const auto gateKey = [this](void (Tfrm::*handler)(QChar&)) {
        return [this, handler](QChar& key) {
            if (gateOpen_)
                (this->*handler)(key);
        };
    };
    connect(BitBtn1, &BitBtn::clicked, this, gate(&Tfrm::BitBtn1Click));
    connect(BitBtn7, &BitBtn::clicked, this, gate(&Tfrm::BitBtn7Click));
    connect(BitBtn2, &BitBtn::clicked, this, gate(&Tfrm::BitBtn2Click));
    connect(SpeedButton1, &widgets::SpeedButton::clicked, this, gate(&Tfrm::SpeedButton1Click));
    // Both speed buttons share one handler, so either opens the About box.
    connect(SpeedButton2, &widgets::SpeedButton::clicked, this, gate(&Tfrm::SpeedButton1Click));

    connect(ListBox1, &widgets::ListBox::clicked, this, gate(&Tfrm::ListBox1Click));
    connect(SpinEdit1, &widgets::SpinEdit::fieldClicked, this, gate(&Tfrm::SpinEdit1Click));
    connect(RadioGroup2, &widgets::RadioGroup::clicked, this, gate(&Tfrm::RadioGroup2Click));
    connect(BitBtn28, &BitBtn::clicked, this, gate(&Tfrm::BitBtn28Click));
    connect(BitBtn29, &BitBtn::clicked, this, gate(&Tfrm::BitBtn29Click));
    connect(BitBtn11, &BitBtn::clicked, this, gate(&Tfrm::BitBtn11Click));

    connect(BitBtn3, &BitBtn::clicked, this, gate(&Tfrm::BitBtn3Click));
    connect(BitBtn4, &BitBtn::clicked, this, gate(&Tfrm::BitBtn4Click));
    connect(BitBtn5, &BitBtn::clicked, this, gate(&Tfrm::BitBtn5Click));
    connect(BitBtn6, &BitBtn::clicked, this, gate(&Tfrm::BitBtn6Click));
    using IconHandler = void (Tfrm::*)();
    // The order matters: entry t serves iconButtons[t], whose Tags run from 0 to 9. Entry 3, for
    // example, is BitBtn18Click and belongs to the fourth button.
    static constexpr std::array<IconHandler, 10> iconHandlers = {
        &Tfrm::BitBtn15Click, &Tfrm::BitBtn16Click, &Tfrm::BitBtn17Click, &Tfrm::BitBtn18Click,
        &Tfrm::BitBtn19Click, &Tfrm::BitBtn20Click, &Tfrm::BitBtn21Click, &Tfrm::BitBtn22Click,
        &Tfrm::BitBtn23Click, &Tfrm::BitBtn24Click};
    for (std::size_t t = 0; t < 10; ++t)
        connect(iconButtons[t], &BitBtn::clicked, this, gate(iconHandlers[t]));
    connect(Edit1, &widgets::Edit::mouseMoved, this, gate(&Tfrm::Edit1MouseMove));
    Edit2->setKeyPressFilter(gateKey(&Tfrm::Edit2KeyPress));
    // Memo6, Memo3 and Memo5 share this filter, so a change in Memo3KeyPress affects all three
    // fields.
    Memo6->setKeyPressFilter(gateKey(&Tfrm::Memo3KeyPress));

    connect(BitBtn25, &BitBtn::clicked, this, gate(&Tfrm::BitBtn25Click));
    connect(BitBtn26, &BitBtn::clicked, this, gate(&Tfrm::BitBtn26Click));
    connect(BitBtn8, &BitBtn::clicked, this, gate(&Tfrm::BitBtn8Click));

    connect(BitBtn9, &BitBtn::clicked, this, gate(&Tfrm::BitBtn9Click));
    connect(ImportBtn, &BitBtn::clicked, this, gate(&Tfrm::ImportBtnClick));
    connect(BitBtn12, &BitBtn::clicked, this, gate(&Tfrm::BitBtn12Click));
    connect(BitBtn13, &BitBtn::clicked, this, gate(&Tfrm::BitBtn13Click));
    connect(BitBtn14, &BitBtn::clicked, this, gate(&Tfrm::BitBtn14Click));
    connect(BitBtn27, &BitBtn::clicked, this, gate(&Tfrm::BitBtn27Click));
    connect(BitBtn10, &BitBtn::clicked, this, gate(&Tfrm::BitBtn10Click));
    Memo3->setKeyPressFilter(gateKey(&Tfrm::Memo3KeyPress));
    Memo5->setKeyPressFilter(gateKey(&Tfrm::Memo3KeyPress));
    connectRowHandlers();
}

// The buttons and the Enter key of the grade rows and the answer rows, once the gate is open.
void Tfrm::connectRowHandlers() {
    using widgets::BitBtn;
    // Row handlers serve many controls, so the sender is bound here, at wiring time, and passed
    // along with the key.
    const auto gateKeyDown = [this](void (Tfrm::*handler)(QWidget*, int), QWidget* sender) {
        return [this, handler, sender](int key) {
            if (gateOpen_)
                (this->*handler)(sender, key);
        };
    };
    // Rows are numbered from 1 and element 0 of each array stays null, so the loop must not start
    // at 0.
    for (std::size_t i = 1; i <= 10; ++i) {
        BitBtn* k = knopki[i];
        // knopkiClick needs the pressed button, which gate() cannot pass on, so this lambda
        // repeats the gate check itself. It captures k by value because the variable ends with
        // each turn of the loop.
        connect(k, &BitBtn::clicked, this, [this, k] {
            if (gateOpen_)
                knopkiClick(k);
        });
        widgets::Edit* o = ocenca[i];
        o->setKeyDownHandler(gateKeyDown(&Tfrm::ocencaKeyDown, o));
        widgets::Edit* c = komment[i];
        c->setKeyDownHandler(gateKeyDown(&Tfrm::kommentKeyDown, c));
        widgets::SpinEdit* p = prozent[i];
        p->setKeyDownHandler(gateKeyDown(&Tfrm::prozentKeyDown, p));
        // The answer rows share the grade rows' Enter handling.
        widgets::Edit* a = otvety[i];
        a->setKeyDownHandler(gateKeyDown(&Tfrm::ocencaKeyDown, a));
        widgets::SpinEdit* b = bally[i];
        // ocencaKeyDown therefore gets senders of two control types, Edit and SpinEdit, from three
        // row arrays; it must treat the sender as a plain QWidget until it knows which row it has.
        b->setKeyDownHandler(gateKeyDown(&Tfrm::ocencaKeyDown, b));
    }
}
