#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// The tool's own pictures. Each is drawn from an SVG source compiled into the resources
// (":/artwork/svg/..."), rendered at its pixel size on first use and kept for the rest of the run.
// Call from the GUI thread only, after the application object exists.
namespace artwork {

// Button glyphs "BIT1" ... "BIT23": 32 x 32, except "BIT18" at 51 x 32. Null for any other name.
QPixmap bitmap(const QString& name);

// Icon 0..9 of the icon list the quiz program can use, 32 x 32 with transparent background.
// Null for an index outside 0..9.
QPixmap listIcon(int index);

QImage landscapePicture(); // 768 x 512, the main window's landscape picture
QImage portraitPicture();  // 512 x 768, the main window's portrait picture
QImage passwordPicture();  // 160 x 170, the password dialog's picture
QImage aboutPicture();     // 81 x 100, shown three times in the About box

// The window and application icon, with pixmaps of 16, 32, 48 and 64 pixels.
QIcon programIcon();

} // namespace artwork
