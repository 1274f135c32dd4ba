// Build-time renderer of the tool's artwork, so that the program starts with its pictures ready
// instead of parsing and rasterising ~40 SVG drawings (and without an SVG library at run time).
//
//   lumrada_render_artwork SVG_DIR OUTPUT.cpp
//   lumrada_render_artwork --png SVG SIDE OUTPUT.png
//
// Writes a C++ source with
// - the glyphs, icons and small pictures, each at the one pixel size the windows show it in, as
//   premultiplied ARGB in 32-bit words (0xAARRGGBB), row by row: the layout of
//   QImage::Format_ARGB32_Premultiplied whatever the byte order;
// - the main window's two pictures, whose size follows the screen, as opaque PNG files at three
//   sizes each (full, half and quarter of the drawing), from which the program scales the smallest
//   that covers the size it needs.
// The second form renders one drawing as a square PNG with a transparent background: the program icon
// of the desktop's icon theme and of the Windows icon file, at each of their sizes.
// Exit status 1 when a source is missing or not valid SVG, so a broken drawing stops the build.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

namespace {

struct Entry {
    QString svg;      // file name in SVG_DIR
    QString variable; // array name in the output
    QSize size;
};

// The order here is the order of the tables in artwork_pixels.h.
QList<Entry> entries() {
    QList<Entry> list;
    for (int n = 1; n <= 23; ++n)
        list.append({QStringLiteral("bit%1.svg").arg(n), QStringLiteral("bit%1").arg(n),
                     n == 18 ? QSize(51, 32) : QSize(32, 32)});
    for (int n = 0; n <= 9; ++n)
        list.append({QStringLiteral("icon%1.svg").arg(n), QStringLiteral("icon%1").arg(n), QSize(32, 32)});
    // The smallest program icon has its own, plainer drawing so that it stays readable.
    list.append({QStringLiteral("program_icon_small.svg"), QStringLiteral("program16"), QSize(16, 16)});
    for (int side : {32, 48, 64})
        list.append(
            {QStringLiteral("program_icon.svg"), QStringLiteral("program%1").arg(side), QSize(side, side)});
    list.append({QStringLiteral("password.svg"), QStringLiteral("password"), QSize(160, 170)});
    list.append({QStringLiteral("about.svg"), QStringLiteral("about"), QSize(81, 100)});
    return list;
}

// Renders `svg` at `size` on `background`; a null image when the source is missing or not SVG.
QImage render(const QString& svg, QSize size, QImage::Format format, const QColor& background) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "lumrada_render_artwork: %s is missing or not valid SVG\n", qPrintable(svg));
        return {};
    }
    QImage image(size, format);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void writeBytes(QTextStream& out, const QString& variable, const QByteArray& bytes) {
    out << "const unsigned char " << variable << "_[] = {";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0)
            out << "\n   ";
        out << ' ' << int(static_cast<unsigned char>(bytes.at(i))) << ',';
    }
    out << "\n};\n";
}

void writeArray(QTextStream& out, const QString& variable, const QImage& image) {
    out << "alignas(16) const std::uint32_t " << variable << "_[] = {";
    int column = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (column++ % 12 == 0)
                out << "\n   ";
            out << ' ';
            if (line[x] == 0)
                out << '0';
            else
                out << "0x" << QString::number(line[x], 16).rightJustified(8, u'0');
            out << ',';
        }
    }
    out << "\n};\n";
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--png")) {
        const int side = args.at(3).toInt();
        if (side <= 0) {
            std::fprintf(stderr, "lumrada_render_artwork: bad side %s\n", qPrintable(args.at(3)));
            return 2;
        }
        const QImage image = render(args.at(2), QSize(side, side), QImage::Format_ARGB32, Qt::transparent);
        if (image.isNull())
            return 1;
        QSaveFile png(args.at(4));
        if (!png.open(QIODevice::WriteOnly) || !image.save(&png, "PNG") || !png.commit()) {
            std::fprintf(stderr, "lumrada_render_artwork: cannot write %s\n", qPrintable(args.at(4)));
            return 1;
        }
        return 0;
    }
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: lumrada_render_artwork SVG_DIR OUTPUT.cpp\n"
                             "       lumrada_render_artwork --png SVG SIDE OUTPUT.png\n");
        return 2;
    }
    const QDir sources(args.at(1));
    QSaveFile file(args.at(2));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "lumrada_render_artwork: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    QTextStream out(&file);
    out << "// Made by lumrada_render_artwork from resources/svg at build time. Do not edit.\n"
           "#include \"app/artwork_pixels.h\"\n\n"
           "namespace artwork::pixels {\nnamespace {\n\n";
    const QList<Entry> list = entries();
    for (const Entry& e : list) {
        const QImage image =
            render(sources.filePath(e.svg), e.size, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
        if (image.isNull())
            return 1;
        writeArray(out, e.variable, image);
        out << '\n';
    }
    // The window pictures stand for photographs: opaque, on white.
    struct Photo {
        QString svg;
        QString variable;
        QSize size;
    };
    QList<Photo> photos;
    for (int divisor : {1, 2, 4}) {
        photos.append({QStringLiteral("landscape.svg"), QStringLiteral("landscape%1").arg(768 / divisor),
                       QSize(768, 512) / divisor});
        photos.append({QStringLiteral("portrait.svg"), QStringLiteral("portrait%1").arg(512 / divisor),
                       QSize(512, 768) / divisor});
    }
    for (const Photo& p : photos) {
        const QImage image = render(sources.filePath(p.svg), p.size, QImage::Format_RGB32, Qt::white);
        if (image.isNull())
            return 1;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            std::fprintf(stderr, "lumrada_render_artwork: cannot encode %s as PNG\n", qPrintable(p.svg));
            return 1;
        }
        writeBytes(out, p.variable, png);
        out << "constexpr int " << p.variable << "Size = " << png.size() << ";\n\n";
    }
    out << "} // namespace\n\n";
    const auto table = [&out, &list](const char* declaration, const QString& first, int count) {
        out << declaration << " = {";
        qsizetype i = 0;
        while (list.at(i).variable != first)
            ++i;
        for (int n = 0; n < count; ++n, ++i) {
            const Entry& e = list.at(i);
            out << (n == 0 ? "\n" : ",\n") << "    {" << e.size.width() << ", " << e.size.height() << ", "
                << e.variable << "_}";
        }
        out << ",\n};\n";
    };
    table("const Picture glyphs[glyphCount]", QStringLiteral("bit1"), 23);
    table("const Picture listIcons[listIconCount]", QStringLiteral("icon0"), 10);
    table("const Picture programIcons[programIconCount]", QStringLiteral("program16"), 4);
    for (const Entry& e : list.last(2))
        out << "const Picture " << e.variable << " = {" << e.size.width() << ", " << e.size.height() << ", "
            << e.variable << "_};\n";
    for (const char* kind : {"landscape", "portrait"}) {
        out << "const EncodedPicture " << kind << "s[photoSizeCount] = {";
        for (const Photo& p : photos) {
            if (!p.svg.startsWith(QLatin1String(kind)))
                continue;
            out << "\n    {" << p.size.width() << ", " << p.size.height() << ", " << p.variable << "_, "
                << p.variable << "Size},";
        }
        out << "\n};\n";
    }
    out << "\n} // namespace artwork::pixels\n";
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        std::fprintf(stderr, "lumrada_render_artwork: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
