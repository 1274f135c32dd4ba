// How the control kinds present themselves to screen readers: the roles of the window, its panels and
// its picture controls, page names taken from the panels' headings, colour samples read as a word
// and a code, and hidden text that never leaves the program unmasked.
#pragma once

#include <QColor>
#include <QString>
#include <memory>

class QAccessibleEvent;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace widgets {

class Label;
class Panel;

// Installs, once, after the application object exists: the accessible interfaces of the control
// kinds, the masking of the text events of hidden-text fields, and the name-change event of window
// captions. Calling it again changes nothing.
void installAccessibility();

// Has a screen reader read text once the event in hand is handled (the texts announced meanwhile
// together, as one), then the window's focused control again: the way to tell of a changed caption,
// prompt or page, whose change events this Qt version's bridge sends without the new text. The
// keyboard focus does not move. The screen reader is taken back to the focused control
// after backAfterMs: long enough for it to have read the text even when it is behind (a caption
// comes with the window's activation), short for a password field, whose typed keys it echoes while
// it is elsewhere.
void announce(QWidget* window, const QString& text, int backAfterMs = 400);

// The panel is named after heading (one of its own labels) while that label is shown; otherwise it
// keeps the accessible name it was given, if any.
void setPanelHeading(Panel* panel, QLabel* heading);

// The control is described by the label's caption, or by `none` while the caption is empty (a
// picture button by the name of the picture chosen).
void describeBy(QWidget* control, Label* label, const QString& none);

// The control is shown to the screen reader as a picture, not a button, and is no tab stop (the
// second of two buttons that do the same). Called before the control is named or described, since
// that makes its accessible interface.
void showAsPicture(QWidget* control);

// A read-only memo whose text can still be walked with the caret and selected from the keyboard.
void makeKeyboardReadable(QPlainTextEdit* memo);

// The colour as a Russian word ("красный", "светло-зелёный", "белый").
QString colourWord(const QColor& colour);
// A colour sample as read to the user: the word and the colour's code ("красный, #C82828").
QString colourDescription(const QColor& colour);

// A text event of a field that shows its text as mask characters, as it may leave the program: a copy
// whose text is replaced by as many mask characters. Null for any other event, which may leave as it
// is. Used by the installed event handler.
std::unique_ptr<QAccessibleEvent> maskedCopy(const QAccessibleEvent& event);

} // namespace widgets
