// Provisional empty handlers; filled in by their owner.
#include "app/nabor.h"

void Tfrm::storeEnteredQuestion() {}
void Tfrm::forwardStep() {}
void Tfrm::backwardStep() {}
void Tfrm::displayQuestion(int, bool) {}
