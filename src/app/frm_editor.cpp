// Provisional empty handlers; filled in by their owner.
#include "app/nabor.h"

void Tfrm::BitBtn9Click() {}
void Tfrm::BitBtn12Click() {}
void Tfrm::BitBtn13Click() {}
void Tfrm::BitBtn14Click() {}
void Tfrm::BitBtn27Click() {}
void Tfrm::BitBtn10Click() {}
void Tfrm::Memo3KeyPress(QChar&) {}
void Tfrm::otvetyKeyDown(QWidget*, int) {}
void Tfrm::ballyKeyDown(QWidget*, int) {}
