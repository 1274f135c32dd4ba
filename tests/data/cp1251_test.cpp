#include "data/cp1251.h"

#include <gtest/gtest.h>
#include <string>

namespace data {
namespace {

TEST(Cp1251, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = cp1251ToUtf8(all);
    EXPECT_EQ(utf8ToCp1251(utf8), all);
}

TEST(Cp1251, KnownCharacters) {
    EXPECT_EQ(utf8ToCp1251("Вирма"), std::string("\xC2\xE8\xF0\xEC\xE0"));
    EXPECT_EQ(utf8ToCp1251("Ёё№€«»—"), std::string("\xA8\xB8\xB9\x88\xAB\xBB\x97"));
    EXPECT_EQ(cp1251ToUtf8("\xFF\xC0"), "яА");
    EXPECT_TRUE(fitsCp1251(U'Ї'));
    EXPECT_FALSE(fitsCp1251(U'ä'));
    EXPECT_FALSE(fitsCp1251(U'😀'));
}

TEST(Cp1251, RefusesWhatTheCodePageCannotHold) {
    for (const char* text : {"Grüße", "日本", "a😀", "\xC3", "\xE2\x82", "\xFF", "\xC0\x80", "\xED\xA0\x80"})
        EXPECT_FALSE(utf8ToCp1251(text).has_value()) << text;
    EXPECT_EQ(utf8ToCp1251(""), std::string());
}

} // namespace
} // namespace data
