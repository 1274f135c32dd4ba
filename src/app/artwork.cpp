#include "app/artwork.h"

#include "app/artwork_pixels.h"

#include <QPainter>
#include <QSvgRenderer>

namespace artwork {
namespace {

// The pixels stay where the build put them: the image only points at them (and copies on write).
QImage wrap(const pixels::Picture& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.argb), picture.width, picture.height,
                  picture.width * 4, QImage::Format_ARGB32_Premultiplied);
}

// The window pictures stand for photographs: opaque, on white.
QImage renderOpaque(const QString& file, QSize size) {
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(QStringLiteral(":/artwork/svg/") + file);
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return image;
}

// "BIT7" -> 7 when the name is "BIT" and a number 1..23 written without leading zero, otherwise 0.
int bitmapNumber(const QString& name) {
    if (!name.startsWith(QLatin1String("BIT")) || name.size() < 4 || name.size() > 5 || name.at(3) == u'0') {
        return 0;
    }
    int number = 0;
    for (qsizetype i = 3; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c < u'0' || c > u'9') {
            return 0;
        }
        number = number * 10 + (c.unicode() - u'0');
    }
    return number <= pixels::glyphCount ? number : 0;
}

} // namespace

QPixmap bitmap(const QString& name) {
    const int number = bitmapNumber(name);
    if (number == 0) {
        return {};
    }
    return QPixmap::fromImage(wrap(pixels::glyphs[number - 1]));
}

QPixmap listIcon(int index) {
    if (index < 0 || index >= pixels::listIconCount) {
        return {};
    }
    return QPixmap::fromImage(wrap(pixels::listIcons[index]));
}

QImage landscapePicture(QSize size) {
    return renderOpaque(QStringLiteral("landscape.svg"), size);
}

QImage portraitPicture(QSize size) {
    return renderOpaque(QStringLiteral("portrait.svg"), size);
}

QImage passwordPicture() {
    return wrap(pixels::password);
}

QImage aboutPicture() {
    return wrap(pixels::about);
}

QIcon programIcon() {
    QIcon icon;
    for (const pixels::Picture& picture : pixels::programIcons) {
        icon.addPixmap(QPixmap::fromImage(wrap(picture)));
    }
    return icon;
}

} // namespace artwork
