// Build-time renderer of the tool's fixed-size artwork. Draws each SVG source at the one pixel size
// the windows show it in and writes the pixels as a C++ source, so that the program starts with its
// glyphs, icons and small pictures ready in memory instead of parsing and rasterising ~40 drawings.
//
//   lumrada_render_artwork SVG_DIR OUTPUT.cpp
//
// The pixels are premultiplied ARGB as 32-bit words (0xAARRGGBB), row by row, which is the layout
// of QImage::Format_ARGB32_Premultiplied whatever the byte order. Exit status 1 when a source is
// missing or not valid SVG, so a broken drawing stops the build.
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
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: lumrada_render_artwork SVG_DIR OUTPUT.cpp\n");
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
        QSvgRenderer renderer(sources.filePath(e.svg));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "lumrada_render_artwork: %s is missing or not valid SVG\n",
                         qPrintable(sources.filePath(e.svg)));
            return 1;
        }
        QImage image(e.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(e.size)));
        painter.end();
        writeArray(out, e.variable, image);
        out << '\n';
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
    out << "\n} // namespace artwork::pixels\n";
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        std::fprintf(stderr, "lumrada_render_artwork: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
