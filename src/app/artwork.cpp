#include "app/artwork.h"

#include "app/artwork_pixels.h"
#include "app/qt_text.h"
#include "wording/window_texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace artwork {
namespace {

// The pixels stay where the build put them: the image only points at them (and copies on write).
QImage wrap(const pixels::Picture& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.argb), picture.width, picture.height,
                  picture.width * 4, QImage::Format_ARGB32_Premultiplied);
}

// A picture kept as runs, filled into an image of its own (rows of RGB32 lie end to end). A run
// that would go past the last pixel stops there.
QImage filledIn(const pixels::RunPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    auto* out = reinterpret_cast<std::uint32_t*>(image.bits());
    std::size_t left = std::size_t(picture.width) * std::size_t(picture.height);
    for (int i = 0; i < picture.runCount && left > 0; ++i) {
        const std::size_t count = std::min<std::size_t>(picture.runs[2 * i], left);
        out = std::fill_n(out, count, picture.runs[2 * i + 1]);
        left -= count;
    }
    std::fill_n(out, left, 0xFF000000u);
    return image;
}

// The window pictures, opaque: the smallest of the drawings rendered at build time that covers
// `size`, scaled down to it (the largest, scaled up, where none does); a drawing of that very size is
// shown as it stands.
QImage photo(const pixels::RunPicture (&drawings)[pixels::photoSizeCount], QSize size) {
    if (size.isEmpty())
        return {};
    const pixels::RunPicture* chosen = &drawings[0];
    for (const pixels::RunPicture& d : drawings)
        if (d.width >= size.width() && d.height >= size.height())
            chosen = &d;
    QImage image = filledIn(*chosen);
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_RGB32);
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

QString listIconDescription(int index) {
    // In the order of resources/svg/icon0.svg ... icon9.svg.
    const auto& descriptions = wording::window::kIconDescriptions;
    if (index < 0 || index >= int(descriptions.size()))
        return {};
    return qtText(descriptions[std::size_t(index)]);
}

QImage landscapePicture(QSize size) {
    return photo(pixels::landscapes, size);
}

QImage portraitPicture(QSize size) {
    return photo(pixels::portraits, size);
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
