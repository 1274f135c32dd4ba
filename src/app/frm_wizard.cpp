// Provisional empty handlers; filled in by their owner.
#include "app/nabor.h"

void Tfrm::BitBtn1Click() {}
void Tfrm::BitBtn7Click() {}
void Tfrm::composeCaption() {}
