#pragma once

#include <cstdint>

// The artwork, drawn from the SVG sources in resources/svg when the program is built
// (resources/render_artwork.cpp writes the definitions). A Picture is premultiplied ARGB, one 32-bit
// word 0xAARRGGBB per pixel, row by row: QImage::Format_ARGB32_Premultiplied.
namespace artwork::pixels {

struct Picture {
    int width;
    int height;
    const std::uint32_t* argb;
};

inline constexpr int glyphCount = 23;      // "BIT1" ... "BIT23"; BIT18 is 51 x 32, the others 32 x 32
inline constexpr int listIconCount = 10;   // the icons 0..9 of the quiz program, 32 x 32
inline constexpr int programIconCount = 4; // the program icon at 16, 32, 48 and 64 pixels

extern const Picture glyphs[glyphCount];
extern const Picture listIcons[listIconCount];
extern const Picture programIcons[programIconCount];
extern const Picture password; // 160 x 170, the password dialog's picture
extern const Picture about;    // 81 x 100, the About box's picture

// A picture kept as runs of equal pixels, row after row: `runCount` pairs of words, how many pixels
// the run has and the pixel (0xFFRRGGBB: opaque, so QImage::Format_RGB32 and premultiplied ARGB read
// it alike). Filling the runs in gives the picture exactly; it takes a fraction of the memory.
struct RunPicture {
    int width;
    int height;
    const std::uint32_t* runs;
    int runCount;
};

// The main window's two pictures, largest first: 768 x 512, 384 x 256, 192 x 128 and the same
// standing on their side.
inline constexpr int photoSizeCount = 3;
extern const RunPicture landscapes[photoSizeCount];
extern const RunPicture portraits[photoSizeCount];

} // namespace artwork::pixels
