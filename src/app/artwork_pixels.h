#pragma once

#include <cstdint>

// The fixed-size artwork as pixels, drawn from the SVG sources in resources/svg when the program is
// built (resources/render_artwork.cpp writes the definitions). Each picture is premultiplied ARGB,
// one 32-bit word 0xAARRGGBB per pixel, row by row: QImage::Format_ARGB32_Premultiplied.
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

} // namespace artwork::pixels
