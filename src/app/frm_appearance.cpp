// Provisional empty handlers; filled in by their owner.
#include "app/nabor.h"

void Tfrm::BitBtn3Click() {}
void Tfrm::BitBtn4Click() {}
void Tfrm::BitBtn5Click() {}
void Tfrm::BitBtn6Click() {}
void Tfrm::iconButtonClick(int) {}
void Tfrm::Edit1MouseMove() {}
void Tfrm::Edit2KeyPress(QChar&) {}
void Tfrm::drawIcon(int) {}
