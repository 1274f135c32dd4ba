/*
 * Checks that text bound for Windows-1251 keeps its meaning through plain substitutes, and that
 * the summary shown to the user names each replaced or dropped character.
 */
#include "data/cp1251.h"
#include "data/plain_forms.h"
#include "wording/text_messages.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* in;
    const char* out; // UTF-8 of what the Windows-1251 text reads
    const char* summary;
};

TEST(PlainForms, TextOutsideTheCodePageKeepsItsMeaning) {
    // A run of superscripts gets one caret in the text, so x¹⁰ becomes x^10, though the summary
    // lists each sign with its own.
    const Case cases[] = {
        {"H₂SO₄", "H2SO4", "«₂» → «2», «₄» → «4»"},
        {"x² − 4 ≤ 0", "x^2 - 4 <= 0", "«²» → «^2», «−» → «-», «≤» → «<=»"},
        {"x¹⁰ + y⁻¹", "x^10 + y^-1", "«¹» → «^1», «⁰» → «^0», «⁻» → «^-»"},
        {"a ≥ b, a ≠ c", "a >= b, a <> c", "«≥» → «>=», «≠» → «<>»"},
        {"3 × 4 ÷ 2", "3 x 4 : 2", "«×» → «x», «÷» → «:»"},
        {"тел. 2‒3", "тел. 2-3", "«‒» → «-»"},
        {"угол α = 30°", "угол  = 30°", "пропущены: «α»"},
        {"Ядро — «клетки»", "Ядро — «клетки»", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const data::PlainFormsText text = data::toCp1251WithPlainForms(c.in);
        EXPECT_EQ(data::cp1251ToUtf8(text.cp1251), c.out);
        EXPECT_EQ(wording::plainFormsSummary(text), c.summary);
        // A dropped character counts as a change too, as with α.
        EXPECT_EQ(text.changed(), *c.summary != '\0');
        EXPECT_FALSE(text.malformed);
    }
}

TEST(PlainForms, CountsAndMalformedInput) {
    // The byte 0xFF cannot occur in UTF-8: it is dropped and flagged, while both ² share one entry
    // with count 2.
    const data::PlainFormsText text = data::toCp1251WithPlainForms("a² b² c\xff");
    EXPECT_TRUE(text.malformed);
    EXPECT_EQ(text.cp1251, "a^2 b^2 c");
    ASSERT_EQ(text.replaced.size(), 1u);
    EXPECT_EQ(text.replaced[0].count, 2);
    EXPECT_EQ(data::plainFormsUtf8("H₂O"), "H2O");
    EXPECT_TRUE(data::plainForm(U'α').empty());
}

} // namespace
