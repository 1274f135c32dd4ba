// Provisional empty handlers; filled in by their owner.
#include "app/nabor.h"

void Tfrm::readSettingsFile() {}
void Tfrm::writeSettingsFile() {}
bool Tfrm::replaceSettingsFile() { return true; }
void Tfrm::readQuestionFile() {}
void Tfrm::writeQuestionFile(const QString&) {}
QString Tfrm::firstFreeQuestionFile() { return {}; }
bool Tfrm::replaceEditedQuestionFile() { return true; }
void Tfrm::scanFolder() {}
void Tfrm::installCodePageFilters() {}
