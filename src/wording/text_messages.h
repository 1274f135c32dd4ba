// The words for text that came into the tool with characters Windows-1251 lacks.
#pragma once

#include "data/plain_forms.h"

#include <string>

namespace wording {

// "«²» → «^2», «≤» → «<=»; пропущены: «α»", for the import report and the window's notice after a
// paste; empty when nothing changed.
std::string plainFormsSummary(const data::PlainFormsText& text);

} // namespace wording
