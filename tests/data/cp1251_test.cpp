/*
 * Checks the conversion between Windows-1251 bytes and UTF-8 in both directions, and what the way
 * back reports when it refuses: invalid UTF-8, or the first character that has no byte in the code
 * page.
 */
#include "data/cp1251.h"

#include <gtest/gtest.h>
#include <string>

namespace data {
namespace {

TEST(Cp1251, EveryByteRoundTrips) {
    // The bytes include 0x98, to which the code page assigns no character: it too needs a UTF-8
    // form that converts back.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = cp1251ToUtf8(all);
    EXPECT_EQ(utf8ToCp1251(utf8).value(), all);
}

TEST(Cp1251, KnownCharacters) {
    EXPECT_EQ(utf8ToCp1251("Вирма").value(), std::string("\xC2\xE8\xF0\xEC\xE0"));
    EXPECT_EQ(utf8ToCp1251("Ёё№€«»—").value(), std::string("\xA8\xB8\xB9\x88\xAB\xBB\x97"));
    EXPECT_EQ(cp1251ToUtf8("\xFF\xC0"), "яА");
    EXPECT_TRUE(fitsCp1251(U'Ї'));
    EXPECT_FALSE(fitsCp1251(U'ä'));
    EXPECT_FALSE(fitsCp1251(U'😀'));
}

TEST(Cp1251, RefusesWhatTheCodePageCannotHold) {
    // Not valid UTF-8 is told before any character that does not fit, wherever it stands.
    const struct {
        const char* text;
        Cp1251Refusal refusal;
    } cases[] = {
        {"Grüße", {false, U'ü'}}, {"日本", {false, U'日'}},
        {"a😀", {false, U'😀'}},    {"\xC3", {true, 0}},
        {"\xE2\x82", {true, 0}},  {"\xFF", {true, 0}},
        {"\xC0\x80", {true, 0}},  {"\xED\xA0\x80", {true, 0}},
        {"ä и \xFF", {true, 0}},  {"ok\xF0\x9F\x98\x80ä", {false, U'😀'}},
    };
    // "\xC0\x80" is an overlong form and "\xED\xA0\x80" an encoded surrogate: both follow the
    // UTF-8 bit pattern, yet count as invalid, with 0 as the character.
    for (const auto& c : cases) {
        const auto bytes = utf8ToCp1251(c.text);
        ASSERT_FALSE(bytes.has_value()) << c.text;
        EXPECT_EQ(bytes.error(), c.refusal) << c.text;
    }
    EXPECT_EQ(utf8ToCp1251("").value(), std::string());
}

} // namespace
} // namespace data
