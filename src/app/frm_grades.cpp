// Provisional empty handlers; filled in by their owner.
#include "app/nabor.h"

void Tfrm::BitBtn25Click() {}
void Tfrm::BitBtn26Click() {}
void Tfrm::knopkiClick(widgets::BitBtn*) {}
void Tfrm::BitBtn8Click() {}
void Tfrm::ocencaKeyDown(QWidget*, int) {}
void Tfrm::kommentKeyDown(QWidget*, int) {}
void Tfrm::prozentKeyDown(QWidget*, int) {}
