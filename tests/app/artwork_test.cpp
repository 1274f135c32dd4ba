/*
 * Checks the program's drawings from the outside: glyphs by name, list icons by index, the window
 * pictures by requested size, and the program icon. Two helpers work on a QImage and tell a real
 * drawing from a blank or failed one, by its visible pixels and its number of colours. Names,
 * indexes and sizes outside the valid set must give null results. One test also reads the run
 * tables directly and compares a table with the picture made from it.
 */
#include "app/artwork.h"
#include "app/artwork_pixels.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// True when at least one pixel is not fully transparent.
bool hasVisiblePixel(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        // The cast is valid because Format_ARGB32 stores a pixel as one 32-bit QRgb. A null image
        // has height 0, so the loop is skipped and the answer is false.
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                return true;
            }
        }
    }
    return false;
}

// Number of distinct colours, capped at `enough`: a real drawing has several, a failed render one.
int colourCount(const QImage& image, int enough) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> seen;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            // The linear search stays cheap because the list never reaches `enough` entries before
            // the return. Alpha is part of the value, so full transparency counts as a colour too:
            // a glyph with clear corners needs three more to reach 4.
            if (!seen.contains(pixel)) {
                seen.append(pixel);
                if (seen.size() >= enough) {
                    return enough;
                }
            }
        }
    }
    return static_cast<int>(seen.size());
}

TEST(Artwork, EveryButtonGlyphRendersAtItsSize) {
    for (int number = 1; number <= 23; ++number) {
        const QString name = QStringLiteral("BIT%1").arg(number);
        SCOPED_TRACE(name.toStdString());
        const QPixmap glyph = artwork::bitmap(name);
        // Stops the test here, since the pixel reads below need a real image.
        ASSERT_FALSE(glyph.isNull());
        EXPECT_EQ(glyph.size(), number == 18 ? QSize(51, 32) : QSize(32, 32));
        const QImage image = glyph.toImage();
        EXPECT_TRUE(hasVisiblePixel(image));
        EXPECT_GE(colourCount(image, 4), 4);
        // Glyphs sit on the button's own face: the corners stay transparent.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
}

TEST(Artwork, UnknownGlyphNamesGiveNullPixmaps) {
    // Near misses of the valid names: 0 and 24 lie just outside 1..23, and "BIT01" or "BIT+1"
    // would pass if the number were merely parsed.
    for (const char* name :
         {"", "BIT", "BIT0", "BIT24", "BIT01", "bit1", "BIT1 ", "BIT-1", "BIT+1", "ICON1", "BIT1x"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(artwork::bitmap(QString::fromLatin1(name)).isNull());
    }
}

TEST(Artwork, GlyphsAreCachedAndStable) {
    const QImage first = artwork::bitmap(QStringLiteral("BIT3")).toImage();
    const QImage second = artwork::bitmap(QStringLiteral("BIT3")).toImage();
    // QImage compares contents, not storage, so this asks for equal pixels. The BIT4 check rules
    // out one picture serving both names.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, artwork::bitmap(QStringLiteral("BIT4")).toImage());
}

TEST(Artwork, TenListIconsWithTransparentBackground) {
    QList<QImage> icons;
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE(index);
        const QPixmap icon = artwork::listIcon(index);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(32, 32));
        const QImage image = icon.toImage();
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_TRUE(hasVisiblePixel(image));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        // Comparing with the earlier icons covers each pair once, 45 pairs for ten icons.
        for (const QImage& earlier : icons) {
            EXPECT_NE(image, earlier);
        }
        icons.append(image);
    }
    EXPECT_TRUE(artwork::listIcon(-1).isNull());
    EXPECT_TRUE(artwork::listIcon(10).isNull());
}

TEST(Artwork, WindowPicturesRenderAtTheirSizes) {
    struct Case {
        const char* what;
        QImage image;
        QSize size;
    };
    const Case cases[] = {
        {"landscape", artwork::landscapePicture(QSize(228, 152)), QSize(228, 152)},
        {"portrait", artwork::portraitPicture(QSize(152, 228)), QSize(152, 228)},
        {"landscape, tiny", artwork::landscapePicture(QSize(3, 2)), QSize(3, 2)},
        {"password", artwork::passwordPicture(), QSize(160, 170)},
        {"about", artwork::aboutPicture(), QSize(81, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.image.size(), c.size);
        EXPECT_TRUE(hasVisiblePixel(c.image));
        // The 3 x 2 picture has only six pixels and could never show eight colours.
        if (c.size.width() > 8) {
            EXPECT_GE(colourCount(c.image, 8), 8);
        }
    }
    // The two window pictures stand in for photographs: no transparency.
    EXPECT_FALSE(artwork::landscapePicture(QSize(228, 152)).hasAlphaChannel());
    // hasAlphaChannel looks at the format, so an ARGB image would fail even if its pixels were
    // opaque.
    EXPECT_FALSE(artwork::portraitPicture(QSize(152, 228)).hasAlphaChannel());
    EXPECT_TRUE(artwork::landscapePicture(QSize(0, 10)).isNull());
    EXPECT_TRUE(artwork::portraitPicture(QSize()).isNull());
}

// The window pictures are kept as runs of equal pixels: the runs of every drawing cover it exactly
// (a short table would leave the end of the picture black), with opaque pixels only.
TEST(Artwork, WindowDrawingsAreCoveredByTheirRuns) {
    using artwork::pixels::RunPicture;
    for (const RunPicture(*table)[artwork::pixels::photoSizeCount] :
         {&artwork::pixels::landscapes, &artwork::pixels::portraits}) {
        for (const RunPicture& p : *table) {
            SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height));
            std::uint64_t pixels = 0;
            int empty = 0, transparent = 0;
            for (int i = 0; i < p.runCount; ++i) {
                // Runs are stored as pairs, length then colour: run 3 is at indexes 6 and 7.
                pixels += p.runs[2 * i];
                // An empty run would leave the sum unchanged, so it is counted separately.
                empty += p.runs[2 * i] == 0 ? 1 : 0;
                transparent += qAlpha(p.runs[2 * i + 1]) != 255 ? 1 : 0;
            }
            EXPECT_EQ(pixels, std::uint64_t(p.width) * std::uint64_t(p.height));
            EXPECT_EQ(empty, 0);
            EXPECT_EQ(transparent, 0);
        }
    }
    // At a drawing's own size the picture is the drawing, run by run.
    const RunPicture& drawing = artwork::pixels::landscapes[1];
    const QImage image = artwork::landscapePicture(QSize(drawing.width, drawing.height));
    ASSERT_EQ(image.size(), QSize(drawing.width, drawing.height));
    int x = 0, y = 0, mismatches = 0;
    for (int i = 0; i < drawing.runCount; ++i)
        for (std::uint32_t n = 0; n < drawing.runs[2 * i]; ++n) {
            mismatches += image.pixel(x, y) != drawing.runs[2 * i + 1] ? 1 : 0;
            // A run may cross the end of a row: at width 3, a run of 4 from x = 0 fills row 0 and
            // the first pixel of row 1.
            if (++x == drawing.width)
                x = 0, ++y;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(Artwork, ProgramIconHasAllSizes) {
    const QIcon icon = artwork::programIcon();
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 32, 48, 64}) {
        SCOPED_TRACE(side);
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        EXPECT_EQ(pixmap.size(), QSize(side, side));
        EXPECT_TRUE(hasVisiblePixel(pixmap.toImage()));
    }
    // QIcon can scale a larger pixmap down, so a missing 32 could still pass the loop; the count
    // of stored sizes catches that.
    EXPECT_EQ(icon.availableSizes().size(), 4);
}

} // namespace
