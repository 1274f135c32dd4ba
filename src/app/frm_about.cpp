// The About box: placed centred on the window and shown modal.
#include "app/nabor.h"

#include <cmath>

void Tfrm::placeAboutBox() {
    if (Ab_p == nullptr)
        return;
    // Qt reports the outer size of a window correctly only once it exists on the system's side; the
    // box is made there when it is first placed, not at start, where nobody may ever open it.
    if (!Ab_p->testAttribute(Qt::WA_WState_Created))
        Ab_p->winId();
    const QRect outer = frameGeometry();
    const QSize box = Ab_p->frameGeometry().size();
    // Half sizes are real numbers; the sum is cut towards zero.
    const int top = int(std::trunc(outer.top() + outer.height() / 2.0 - box.height() / 2.0));
    const int left = int(std::trunc(outer.left() + outer.width() / 2.0 - box.width() / 2.0));
    Ab_p->move(left, top);
}

void Tfrm::SpeedButton1Click() {
    if (!gateOpen_ || Ab_p == nullptr)
        return;
    placeAboutBox();
    const widgets::FocusReturn back(this);
    Ab_p->exec();
}
