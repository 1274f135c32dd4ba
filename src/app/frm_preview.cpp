// The picture preview: the picture just loaded into Image4, shrunk into the place of one of the two
// decorative pictures, the wide one for a wide picture, the tall one for a tall picture.
#include "app/layout_math.h"
#include "app/nabor.h"
#include "app/wizard_pages.h"

#include <QFileInfo>

void Tfrm::showPicture() {
    const QSize size = Image4->picture().size();
    if (size.isEmpty())
        return;
    // Wide (or square) pictures go where Image1 stands, tall ones where Image2 stands.
    const double ratio = double(size.width()) / double(size.height());
    const bool wide = ratio >= 1.0;
    widgets::Image* preview = wide ? Image5 : Image6;
    const int maxW = wide ? state_.landscapeMaxW : state_.portraitMaxW;
    const int maxH = wide ? state_.landscapeMaxH : state_.portraitMaxH;

    // The scale is never above 1; a larger picture keeps its proportions and fits both limits.
    preview->assignFrom(*Image4);
    const int w = size.width();
    const int h = size.height();
    const double sx = w < maxW ? 1.0 : double(maxW) / w;
    const double sy = h < maxH ? 1.0 : double(maxH) / h;
    const double s = sy < sx ? sy : sx;
    // The preview keeps the top-left corner of the decorative picture it replaces.
    preview->resize(layout_math::r(w * s), layout_math::r(h * s));

    // Only one preview at a time; the other decorative picture stays.
    state_.pictureShown(wide ? PicturePreview::Wide : PicturePreview::Tall);
    showPages();
}

// The picture dialog of the grade rows and of the question: a picked file is loaded into Image4 and
// previewed; the dialog's current file name afterwards (also after a cancel). A picked file that could not
// be loaded fails with the words to say: the calling handler says them and ends there.
data::Result<QString, QString> Tfrm::pickPictureToPreview() {
    QString fileName;
    if (!dialogs().pickPicture(fileName))
        return fileName;
    QString error;
    if (!Image4->loadFromFile(fileName, &error))
        return data::fail(QStringLiteral("%1: %2").arg(QFileInfo(fileName).fileName(), error));
    showPicture();
    return fileName;
}
