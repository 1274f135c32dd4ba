/*
 * Checks the reading of hexadecimal colour strings into 32-bit numbers and of single digits. A
 * result holds either the value or the character that stopped the reading, and that error is
 * followed on to the Russian message made from it.
 */
#include "data/color1.h"
#include "wording/data_messages.h"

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
    // More than eight digits is no error: the high ones drop out and the low 32 bits stay, so
    // "123456789" reads as 0x23456789 and "$0100000000" as 0.
    for (const auto& c : cases) {
        const auto read = hexToInt(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(read.value(), c.value) << c.text;
    }
    // Red is the lowest byte.
    const std::uint32_t v = hexToInt("$00FFFF2B").value();
    EXPECT_EQ(v & 0xFF, 43u);
    EXPECT_EQ((v >> 8) & 0xFF, 255u);
    EXPECT_EQ((v >> 16) & 0xFF, 255u);
}

TEST(Color1, InvalidStringsNameTheFirstWrongCharacter) {
    const struct {
        const char* text;
        char wrong;
    } cases[] = {{"$00ffff2b", 'f'}, {"0$", '$'}, {"$$0", '$'},  {"00FFFF2G", 'G'},
                 {" 00", ' '},       {"-1", '-'}, {"0x10", 'x'}, {"$00FFFF2B ", ' '}};
    // Only upper-case A to F count as letters, and $ only as the first character: "$$0" fails at
    // its second $.
    for (const auto& c : cases) {
        const auto read = hexToInt(c.text);
        ASSERT_FALSE(read.has_value()) << c.text;
        EXPECT_EQ(read.error(), HexError{c.wrong}) << c.text;
        EXPECT_EQ(wording::hexErrorText(read.error()), "Недопустимое представление 16-ричного числа");
    }
    EXPECT_EQ(hexDigit('a').error(), HexError{'a'});
    EXPECT_EQ(hexDigit('G').error(), HexError{'G'});
    EXPECT_EQ(hexDigit('9').value(), 9);
    EXPECT_EQ(hexDigit('A').value(), 10);
    EXPECT_EQ(hexDigit('F').value(), 15);
}

} // namespace
} // namespace data
