// Long texts that more than one handler puts on screen.
#pragma once

#include "app/qt_text.h"
#include "wording/window_texts.h"

#include <QString>

namespace texts {

// The instructions above the question input.
inline const QString kMemo2Text = qtText(wording::window::kMemo2Text);

} // namespace texts
