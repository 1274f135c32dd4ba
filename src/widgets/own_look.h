// The tool's own look: its windows are drawn in the colours of their design whatever the desktop's
// theme, and the standard dialogs stay on the screen whatever its font.
#pragma once

#include <QSize>

class QWidget;

namespace widgets {

// The Fusion style with its light palette for the whole application: a style forced from outside
// (QT_STYLE_OVERRIDE, -style) and the colours of a platform theme (a dark scheme) are set aside.
void useOwnLook();

// Makes the font of `dialog` smaller, a point at a time, until the dialog's size hint fits in
// `available` (or the font reaches 7 points); a dialog that fits is left as it is.
void fitToScreen(QWidget* dialog, QSize available);

// The same for the screen the dialog is to appear on (its available area).
void fitToScreen(QWidget* dialog);

} // namespace widgets
