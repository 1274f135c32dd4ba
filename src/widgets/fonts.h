#pragma once

#include <QString>

namespace widgets {

// The family to ask Qt for when a window names one of the classic Windows fonts ("Times New Roman",
// "MS Sans Serif", "Arial"): the font itself where the system has it, otherwise its metric-compatible
// free stand-in (Liberation Serif or Liberation Sans) when that is installed. fontconfig would pick
// the same stand-in, but only after Qt has searched its fallbacks for every style of the missing
// family; naming it directly spares that. Any other name comes back as it is. GUI thread only.
QString fontFamily(const QString& family);

} // namespace widgets
