// Build-time renderer of the tool's artwork, so that the program starts with its pictures ready
// instead of parsing and rasterising ~40 SVG drawings (and without an SVG library at run time).
//
//   lumrada_render_artwork SVG_DIR OUTPUT.cpp
//   lumrada_render_artwork --png SVG SIDE OUTPUT.png
//
// Writes a C++ source with the pictures as premultiplied ARGB in 32-bit words (0xAARRGGBB), row by
// row: the layout of QImage::Format_ARGB32_Premultiplied whatever the byte order:
// - the glyphs, icons and small pictures, each at the one pixel size the windows show it in, word by
//   word, ready to be shown as they stand;
// - the main window's two pictures, whose size follows the screen, opaque, at three sizes each (full,
//   half and quarter of the drawing), as runs of equal words (how many, which word), from which the
//   program fills in and scales the smallest that covers the size it needs.
// The second form renders one drawing as a square PNG with a transparent background: the program icon
// of the desktop's icon theme and of the Windows icon file, at each of their sizes.
// Exit status 1 when a source is missing or not valid SVG, so a broken drawing stops the build.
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
    // The window pictures stand for photographs: opaque, on white. The others have a transparent
    // background.
    bool opaque = false;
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
    for (int divisor : {1, 2, 4})
        list.append({QStringLiteral("landscape.svg"), QStringLiteral("landscape%1").arg(768 / divisor),
                     QSize(768, 512) / divisor, true});
    for (int divisor : {1, 2, 4})
        list.append({QStringLiteral("portrait.svg"), QStringLiteral("portrait%1").arg(512 / divisor),
                     QSize(512, 768) / divisor, true});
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

// An opaque picture is drawn as RGB32 on white, whose words have the alpha byte 0xFF: they are the
// same words as premultiplied ARGB.
QImage render(const QDir& sources, const Entry& e) {
    return e.opaque ? render(sources.filePath(e.svg), e.size, QImage::Format_RGB32, Qt::white)
                    : render(sources.filePath(e.svg), e.size, QImage::Format_ARGB32_Premultiplied,
                             Qt::transparent);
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

// The pixels as runs of equal words: pairs (how many, which word). Returns the number of runs.
int writeRuns(QTextStream& out, const QString& variable, const QImage& image) {
    out << "const std::uint32_t " << variable << "_[] = {";
    int runs = 0;
    const auto run = [&out, &runs](int count, QRgb word) {
        if (runs++ % 6 == 0)
            out << "\n   ";
        out << ' ' << count << ", 0x" << QString::number(word, 16).rightJustified(8, u'0') << ',';
    };
    int count = 0;
    QRgb word = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (count > 0 && line[x] != word) {
                run(count, word);
                count = 0;
            }
            word = line[x];
            ++count;
        }
    }
    if (count > 0)
        run(count, word);
    out << "\n};\n";
    return runs;
}

// The table `declaration` of `count` pictures, the first of which is `first`.
void writeTable(QTextStream& out, const QList<Entry>& list, const char* declaration, const QString& first,
                int count) {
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
}

// The first form: every picture into the C++ source `output`.
int writeArtworkSource(const QDir& sources, const QString& output) {
    QSaveFile file(output);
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
        const QImage image = render(sources, e);
        if (image.isNull())
            return 1;
        if (e.opaque) {
            const int runs = writeRuns(out, e.variable, image);
            out << "constexpr int " << e.variable << "Runs = " << runs << ";\n";
        } else {
            writeArray(out, e.variable, image);
        }
        out << '\n';
    }
    out << "} // namespace\n\n";
    writeTable(out, list, "const Picture glyphs[glyphCount]", QStringLiteral("bit1"), 23);
    writeTable(out, list, "const Picture listIcons[listIconCount]", QStringLiteral("icon0"), 10);
    writeTable(out, list, "const Picture programIcons[programIconCount]", QStringLiteral("program16"), 4);
    for (const char* single : {"password", "about"})
        for (const Entry& e : list)
            if (e.variable == QLatin1String(single))
                out << "const Picture " << e.variable << " = {" << e.size.width() << ", " << e.size.height()
                    << ", " << e.variable << "_};\n";
    for (const char* kind : {"landscape", "portrait"}) {
        out << "const RunPicture " << kind << "s[photoSizeCount] = {";
        for (const Entry& e : list)
            if (e.opaque && e.svg.startsWith(QLatin1String(kind)))
                out << "\n    {" << e.size.width() << ", " << e.size.height() << ", " << e.variable << "_, "
                    << e.variable << "Runs},";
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

// The second form: one drawing as a square PNG of `side` pixels with a transparent background.
int writeIconPng(const QString& svg, const QString& sideText, const QString& output) {
    const int side = sideText.toInt();
    if (side <= 0) {
        std::fprintf(stderr, "lumrada_render_artwork: bad side %s\n", qPrintable(sideText));
        return 2;
    }
    const QImage image = render(svg, QSize(side, side), QImage::Format_ARGB32, Qt::transparent);
    if (image.isNull())
        return 1;
    QSaveFile png(output);
    if (!png.open(QIODevice::WriteOnly) || !image.save(&png, "PNG") || !png.commit()) {
        std::fprintf(stderr, "lumrada_render_artwork: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--png"))
        return writeIconPng(args.at(2), args.at(3), args.at(4));
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: lumrada_render_artwork SVG_DIR OUTPUT.cpp\n"
                             "       lumrada_render_artwork --png SVG SIDE OUTPUT.png\n");
        return 2;
    }
    return writeArtworkSource(QDir(args.at(1)), args.at(2));
}
