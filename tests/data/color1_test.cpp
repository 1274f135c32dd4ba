#include "data/color1.h"

#include <gtest/gtest.h>
#include <string>

namespace data {
namespace {

TEST(Color1, ValidStrings) {
    const struct {
        const char* text;
        std::uint32_t value;
    } cases[] = {
        {"$00FFFF2B", 16777003u},
        {"00FFFF2B", 16777003u},
        {"$00DCB9FF", 0x00DCB9FFu},
        {"$00BBFFFF", 0x00BBFFFFu},
        {"$", 0u},
        {"", 0u},
        {"$0100000000", 0u},
        {"123456789", 0x23456789u},
        {"F", 15u},
        {"$ABCDEF", 0xABCDEFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexToInt(c.text), c.value) << c.text;
    // Red is the lowest byte.
    const auto v = hexToInt("$00FFFF2B");
    EXPECT_EQ(v & 0xFF, 43u);
    EXPECT_EQ((v >> 8) & 0xFF, 255u);
    EXPECT_EQ((v >> 16) & 0xFF, 255u);
}

TEST(Color1, InvalidStringsThrowTheMessage) {
    for (const char* text : {"$00ffff2b", "0$", "$$0", "00FFFF2G", " 00", "-1", "0x10", "$00FFFF2B "}) {
        try {
            hexToInt(text);
            ADD_FAILURE() << text;
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), "Недопустимое представление 16-ричного числа");
        }
    }
    EXPECT_THROW(hexDigit('a'), ConversionError);
    EXPECT_THROW(hexDigit('G'), ConversionError);
    EXPECT_EQ(hexDigit('9'), 9);
    EXPECT_EQ(hexDigit('A'), 10);
    EXPECT_EQ(hexDigit('F'), 15);
}

} // namespace
} // namespace data
