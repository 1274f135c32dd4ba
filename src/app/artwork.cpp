#include "app/artwork.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <optional>

namespace artwork {
namespace {

constexpr int listIconCount = 10;

QImage render(const QString& file, QSize size, const QColor& background) {
    QSvgRenderer renderer(QStringLiteral(":/artwork/svg/") + file);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    if (!renderer.isValid()) {
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage renderTransparent(const QString& file, QSize size) {
    return render(file, size, Qt::transparent);
}

// The decorative pictures stand for photographs: opaque, on white.
QImage renderOpaque(const QString& file, QSize size) {
    return render(file, size, Qt::white).convertToFormat(QImage::Format_RGB32);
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
    return number <= 23 ? number : 0;
}

} // namespace

QPixmap bitmap(const QString& name) {
    static QHash<int, QImage> cache;
    const int number = bitmapNumber(name);
    if (number == 0) {
        return {};
    }
    auto found = cache.constFind(number);
    if (found == cache.constEnd()) {
        const QSize size = number == 18 ? QSize(51, 32) : QSize(32, 32);
        found = cache.insert(number, renderTransparent(QStringLiteral("bit%1.svg").arg(number), size));
    }
    return QPixmap::fromImage(*found);
}

QPixmap listIcon(int index) {
    static std::array<std::optional<QImage>, listIconCount> cache;
    if (index < 0 || index >= listIconCount) {
        return {};
    }
    auto& slot = cache[static_cast<std::size_t>(index)];
    if (!slot) {
        slot = renderTransparent(QStringLiteral("icon%1.svg").arg(index), QSize(32, 32));
    }
    return QPixmap::fromImage(*slot);
}

QImage landscapePicture() {
    static const QImage image = renderOpaque(QStringLiteral("landscape.svg"), QSize(768, 512));
    return image;
}

QImage portraitPicture() {
    static const QImage image = renderOpaque(QStringLiteral("portrait.svg"), QSize(512, 768));
    return image;
}

QImage passwordPicture() {
    static const QImage image = renderTransparent(QStringLiteral("password.svg"), QSize(160, 170));
    return image;
}

QImage aboutPicture() {
    static const QImage image = renderTransparent(QStringLiteral("about.svg"), QSize(81, 100));
    return image;
}

QIcon programIcon() {
    // The small size has its own, plainer drawing so that it stays readable.
    static const std::array<QImage, 4> images = {
        renderTransparent(QStringLiteral("program_icon_small.svg"), QSize(16, 16)),
        renderTransparent(QStringLiteral("program_icon.svg"), QSize(32, 32)),
        renderTransparent(QStringLiteral("program_icon.svg"), QSize(48, 48)),
        renderTransparent(QStringLiteral("program_icon.svg"), QSize(64, 64)),
    };
    QIcon icon;
    for (const QImage& image : images) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace artwork
