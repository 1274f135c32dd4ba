// Build-time maker of the Windows program icon (lumrada.ico) from the same drawings and the same
// renderer as the program's own icon, so that Explorer, the Start menu and the window show one
// picture. Runs on the build host (it needs Qt Svg).
//
//   lumrada_render_icon SVG_DIR OUTPUT.ico
//
// The sizes Windows asks for: 16 (from the plainer small drawing), 24, 32, 48 and 64 as 32-bit
// bitmaps, 256 as PNG. Exit status 1 when a drawing is missing or the file cannot be written.
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>

namespace {

QImage render(const QString& svg, int side) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "lumrada_render_icon: %s is missing or not valid SVG\n", qPrintable(svg));
        return {};
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

void put16(QByteArray& out, quint16 v) {
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 2);
}

void put32(QByteArray& out, quint32 v) {
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 4);
}

// An icon image as Windows stores it: a bitmap header with twice the height, the colour rows
// bottom up in BGRA, then the 1-bit transparency mask (unused with alpha, all clear).
QByteArray bitmapEntry(const QImage& image) {
    const int side = image.width();
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(side));
    put32(out, quint32(side * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // BI_RGB
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = side - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            out.append(char(qAlpha(line[x])));
        }
    }
    const int maskRow = ((side + 31) / 32) * 4;
    out.append(QByteArray(maskRow * side, '\0'));
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: lumrada_render_icon SVG_DIR OUTPUT.ico\n");
        return 2;
    }
    const QDir sources(args.at(1));
    struct Size {
        int side;
        const char* svg;
    };
    const Size sizes[] = {{16, "program_icon_small.svg"}, {24, "program_icon.svg"},
                          {32, "program_icon.svg"},       {48, "program_icon.svg"},
                          {64, "program_icon.svg"},       {256, "program_icon.svg"}};
    QList<QByteArray> images;
    for (const Size& s : sizes) {
        const QImage image = render(sources.filePath(QString::fromLatin1(s.svg)), s.side);
        if (image.isNull())
            return 1;
        if (s.side < 256) {
            images.append(bitmapEntry(image));
            continue;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return 1;
        images.append(png);
    }

    QByteArray ico;
    put16(ico, 0);
    put16(ico, 1); // an icon, not a cursor
    put16(ico, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int side = sizes[i].side;
        ico.append(char(side == 256 ? 0 : side)); // 0 stands for 256
        ico.append(char(side == 256 ? 0 : side));
        ico.append('\0'); // no palette
        ico.append('\0');
        put16(ico, 1);  // planes
        put16(ico, 32); // bits per pixel
        put32(ico, quint32(images.at(i).size()));
        put32(ico, offset);
        offset += quint32(images.at(i).size());
    }
    for (const QByteArray& image : images)
        ico.append(image);

    QSaveFile file(args.at(2));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size() || !file.commit()) {
        std::fprintf(stderr, "lumrada_render_icon: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
