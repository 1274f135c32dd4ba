// Provisional empty handlers; filled in by their owner.
#include "app/nabor.h"

void Tfrm::ListBox1Click() {}
void Tfrm::SpinEdit1Click() {}
void Tfrm::RadioGroup2Click() {}
void Tfrm::BitBtn28Click() {}
void Tfrm::BitBtn29Click() {}
