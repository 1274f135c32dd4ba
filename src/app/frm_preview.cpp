// Provisional empty handlers; filled in by their owner.
#include "app/nabor.h"

void Tfrm::showPicture() {}
