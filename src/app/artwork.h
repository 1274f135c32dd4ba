#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// The tool's own pictures, drawn from the SVG sources in resources/svg when the program was built
// (artwork_pixels.h). The pixmaps and the icon need the application object and the GUI thread; the
// images may be made on any thread.
namespace artwork {

// Button glyphs "BIT1" ... "BIT23": 32 x 32, except "BIT18" at 51 x 32. Null for any other name.
QPixmap bitmap(const QString& name);

// Icon 0..9 of the icon list the quiz program can use, 32 x 32 with transparent background.
// Null for an index outside 0..9.
QPixmap listIcon(int index);
// What icon 0..9 pictures, in a word or two ("яблоко"), for screen readers. Empty outside 0..9.
QString listIconDescription(int index);

// The main window's landscape and portrait pictures, opaque, at `size` (a 3 : 2 and a 2 : 3
// drawing, stretched to fill it). Null for an empty size.
QImage landscapePicture(QSize size);
QImage portraitPicture(QSize size);
QImage passwordPicture(); // 160 x 170, the password dialog's picture
QImage aboutPicture();    // 81 x 100, shown three times in the About box

// The window and application icon, with pixmaps of 16, 32, 48 and 64 pixels.
QIcon programIcon();

} // namespace artwork
