// The tool's own look: its windows are drawn in the colours of their design whatever the desktop's
// theme, and the standard dialogs stay on the screen whatever its font.
#pragma once

#include <QPalette>
#include <QSize>

class QWidget;

namespace widgets {

// The light colours the windows are designed in: Fusion's own palette as Qt gives it where no
// desktop theme speaks. Built here, not asked of the style, because a platform theme (GTK's, qt6ct)
// hands its own colours to the style as well.
QPalette ownPalette();

// The Fusion style with the palette above for the whole application, Qt's own standard dialogs
// rather than a platform theme's (not on Windows), and the focus ring below: a style forced from outside
// (QT_STYLE_OVERRIDE, -style) and the colours and dialogs of a platform theme (a dark scheme) are
// set aside.
void useOwnLook();

// The width of the focus ring, in pixels.
inline constexpr int focusRingWidth = 2;

// From now on the control with the keyboard focus, in any window of the application, shows a frame
// of the highlight colour, focusRingWidth pixels wide, on its outermost pixels, over whatever it and
// its parts (a memo's text area, a spin box's field) paint there. A field's own edit stands for the
// control it belongs to. Installing it again changes nothing.
void installFocusRing();

// Makes the font of `dialog` smaller, a point at a time, until the dialog's size hint fits in
// `available` (or the font reaches 7 points); a dialog that fits is left as it is.
void fitToScreen(QWidget* dialog, QSize available);

// The same for the screen the dialog is to appear on (its available area).
void fitToScreen(QWidget* dialog);

} // namespace widgets
