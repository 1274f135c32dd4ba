// Provisional: replaced by the artwork of the project.
#include "app/artwork.h"
#include <QPainter>
namespace artwork {
namespace {
QImage box(int w, int h, QColor c) { QImage i(w, h, QImage::Format_ARGB32); i.fill(c); return i; }
}
QPixmap bitmap(const QString& name) {
    if (!name.startsWith(QLatin1String("BIT"))) return {};
    return QPixmap::fromImage(box(name == QLatin1String("BIT18") ? 51 : 32, 32, Qt::darkGreen));
}
QPixmap listIcon(int) { return QPixmap::fromImage(box(32, 32, Qt::darkRed)); }
QImage landscapePicture() { return box(768, 512, Qt::darkCyan); }
QImage portraitPicture() { return box(512, 768, Qt::darkCyan); }
QImage passwordPicture() { return box(160, 170, Qt::darkYellow); }
QImage aboutPicture() { return box(81, 100, Qt::yellow); }
QIcon programIcon() { return QIcon(bitmap(QStringLiteral("BIT1"))); }
} // namespace artwork
