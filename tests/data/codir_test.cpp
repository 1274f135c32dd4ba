#include "data/codir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace data {
namespace {

// Draws from a list, in order; counts how many were taken.
struct Script {
    std::vector<int> draws;
    std::size_t taken = 0;
    DrawSource source() {
        return [this] { return draws.at(taken++); };
    }
};

bool isDigit08(char c) {
    return c >= '0' && c <= '8';
}

bool isFiller(std::string_view f) {
    if (f.size() != 5)
        return false;
    for (char c : f) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u == 0x7F || c == '\r' || c == '\n')
            return false;
    }
    return true;
}

// Builds a scrambled line straight from the layout, with fillers and digits of our own choosing,
// as another program writing the format might.
std::string scrambleByLayout(const std::string& plain, const std::string& digits,
                             const std::string fillers[4]) {
    std::string body;
    std::size_t d = 0;
    for (std::size_t i = 1; i <= plain.size(); ++i) {
        body += plain[i - 1];
        if (i % 2 == 0)
            body += digits[d++ % digits.size()];
    }
    std::string s = "cript" + body + digits.substr(0, 5) + "cript|||cript";
    return s.substr(0, 5) + fillers[3] + s.substr(5, 6) + fillers[2] + s.substr(11, 6) + fillers[1] +
           s.substr(17, 6) + fillers[0] + s.substr(23);
}

TEST(Codir, WorkedExampleAbcde) {
    Script script{{4, 7, 3, 0, 5, 8, 1, 0, 1, 2, 3}};
    std::string line = "abcde";
    encodeLine(line, script.source());
    EXPECT_EQ(script.taken, 11u); // 2 body, 5 tail, 4 fillers
    ASSERT_EQ(line.size(), 50u);
    EXPECT_EQ(line.substr(0, 5), "cript");
    EXPECT_EQ(line.substr(10, 6), "ab4cd7");
    EXPECT_EQ(line.substr(21, 6), "e30581");
    EXPECT_EQ(line.substr(32, 6), "cript|");
    EXPECT_EQ(line.substr(43), "||cript");
    for (std::size_t pos : {5u, 16u, 27u, 38u})
        EXPECT_TRUE(isFiller(line.substr(pos, 5))) << pos;
    decodeLine(line);
    EXPECT_EQ(line, "abcde");
}

TEST(Codir, FillerDrawsPickEntriesOfTheirOwnGroup) {
    // The same body and tail draws with other filler draws change only the filler positions.
    std::string a = "xy", b = "xy";
    Script sa{{1, 1, 2, 3, 4, 5, 0, 0, 0, 0}}, sb{{1, 1, 2, 3, 4, 5, 8, 7, 6, 5}};
    encodeLine(a, sa.source());
    encodeLine(b, sb.source());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool filler =
            (i >= 5 && i < 10) || (i >= 16 && i < 21) || (i >= 27 && i < 32) || (i >= 38 && i < 43);
        if (!filler) {
            EXPECT_EQ(a[i], b[i]) << i;
        }
    }
    EXPECT_NE(a, b);
    // Fillers of different groups at the same draw differ, so a group cannot be mixed up.
    EXPECT_NE(a.substr(5, 5), a.substr(38, 5));
}

TEST(Codir, EmptyLineLayout) {
    Script script{{1, 2, 3, 4, 5, 0, 0, 0, 0}};
    std::string line;
    encodeLine(line, script.source());
    ASSERT_EQ(line.size(), 43u);
    EXPECT_EQ(line.substr(0, 5), "cript");
    EXPECT_EQ(line.substr(10, 6), "12345c");
    EXPECT_EQ(line.substr(21, 6), "ript||");
    EXPECT_EQ(line.substr(32, 6), "|cript");
    EXPECT_TRUE(isFiller(line.substr(38, 5)));
    decodeLine(line);
    EXPECT_EQ(line, "");
}

std::string allBytesButBreaks() {
    std::string s;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            s += static_cast<char>(b);
    return s;
}

TEST(Codir, LengthsRoundTripsAndDigits) {
    std::vector<std::string> lines = {"",
                                      "a",
                                      "ab",
                                      "abc",
                                      "cript",
                                      "cript|||cript",
                                      "|",
                                      "||||",
                                      "0123456789",
                                      "#",
                                      "\\",
                                      ",.#\\",
                                      "\xC2\xE8\xF0\xEC\xE0",
                                      " \\0_ris.jpg",
                                      ".10",
                                      allBytesButBreaks()};
    for (int n = 0; n <= 40; ++n)
        lines.push_back(std::string(static_cast<std::size_t>(n), '9'));
    for (const auto& plain : lines) {
        for (int round = 0; round < 3; ++round) {
            std::string line = plain;
            encodeLine(line);
            const std::size_t n = plain.size();
            ASSERT_EQ(line.size(), n + n / 2 + 43) << plain;
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
            // Remove the fillers by the layout; what is left is S.
            std::string s = line.substr(0, 5) + line.substr(10, 6) + line.substr(21, 6) + line.substr(32, 6) +
                            line.substr(43);
            const std::string body = s.substr(5, n + n / 2);
            for (std::size_t i = 3; i <= body.size(); i += 3)
                EXPECT_TRUE(isDigit08(body[i - 1])) << plain;
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_TRUE(isDigit08(s[5 + body.size() + i])) << plain;
            EXPECT_EQ(s.substr(s.size() - 13), "cript|||cript");
            decodeLine(line);
            EXPECT_EQ(line, plain);
        }
    }
}

TEST(Codir, LongLinesRoundTripWithEvenDigits) {
    // Long lines go through the body many characters at a time; their digits must still be
    // 0..8 at every third place, each digit and each digit after another about as often as the
    // rest.
    const std::string bytes = allBytesButBreaks();
    std::vector<long> seen(9, 0), seenAfter(81, 0);
    for (int round = 0; round < 64; ++round) {
        std::string plain;
        for (std::size_t i = 0; plain.size() < 4000 + static_cast<std::size_t>(round); ++i)
            plain += bytes[(i * 7 + static_cast<std::size_t>(round)) % bytes.size()];
        std::string line = plain;
        encodeLine(line);
        const std::size_t n = plain.size();
        ASSERT_EQ(line.size(), n + n / 2 + 43);
        EXPECT_EQ(line.substr(0, 5), "cript");
        EXPECT_EQ(line.substr(line.size() - 13), "cript|||cript");
        // The body's digits after the front, from the seventh on.
        int previous = -1;
        for (std::size_t pos = 45; pos < 25 + n + n / 2; pos += 3) {
            ASSERT_TRUE(isDigit08(line[pos])) << round << " " << pos;
            const int d = line[pos] - '0';
            ++seen[static_cast<std::size_t>(d)];
            if (previous >= 0)
                ++seenAfter[static_cast<std::size_t>(9 * previous + d)];
            previous = d;
        }
        decodeLine(line);
        ASSERT_EQ(line, plain) << round;
    }
    const auto expectEven = [](const std::vector<long>& counts) {
        long total = 0;
        for (long count : counts)
            total += count;
        const long mean = total / static_cast<long>(counts.size());
        for (std::size_t i = 0; i < counts.size(); ++i) {
            EXPECT_GT(counts[i], mean * 8 / 10) << i;
            EXPECT_LT(counts[i], mean * 12 / 10) << i;
        }
    };
    expectEven(seen);
    expectEven(seenAfter);
}

// Where the draws of a scrambled line of n plain characters stand, in the order
// encodeLine(line, draw) takes them: the digit after each plain pair, then the five of the tail.
// Character i of S (the line without its fillers) stands at line index sIndex(i).
std::size_t sIndex(std::size_t i) {
    return i < 5 ? i : i < 11 ? i + 5 : i < 17 ? i + 10 : i < 23 ? i + 15 : i + 20;
}
std::vector<std::size_t> digitPlaces(std::size_t n) {
    std::vector<std::size_t> places;
    for (std::size_t p = 0; p < n / 2; ++p)
        places.push_back(sIndex(5 + 3 * p + 2));
    const std::size_t close = 23 + n + n / 2 - 13;
    for (std::size_t i = close - 5; i < close; ++i)
        places.push_back(sIndex(i));
    return places;
}

// The production scrambler (the process's generator, the wide paths for long lines) against the
// injected-draw path given the draws the production run made: the digits read off its line, and
// for each filler group the entry that gives its five characters. The two lines must be the same
// bytes, for every length from the empty line to lines long enough for every wide path.
TEST(Codir, ProductionPathEqualsTheInjectedPathOnItsOwnDraws) {
    const std::string bytes = allBytesButBreaks();
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 80; ++n)
        lengths.push_back(n);
    for (std::size_t n : {95, 96, 97, 127, 128, 129, 255, 1000, 4097})
        lengths.push_back(n);
    // Filler group g (1..4) stands at line index fillerAt[g - 1].
    const std::size_t fillerAt[4] = {38, 27, 16, 5};
    for (const std::size_t n : lengths) {
        for (int round = 0; round < 4; ++round) {
            std::string plain;
            for (std::size_t i = 0; i < n; ++i)
                plain += bytes[(i * 13 + n + static_cast<std::size_t>(round) * 31) % bytes.size()];
            std::string produced = plain;
            encodeLine(produced);
            ASSERT_EQ(produced.size(), 43 + n + n / 2) << n;

            std::vector<int> draws;
            for (const std::size_t at : digitPlaces(n)) {
                ASSERT_TRUE(isDigit08(produced[at])) << n << " at " << at;
                draws.push_back(produced[at] - '0');
            }
            const std::size_t digits = draws.size();
            draws.resize(digits + 4, 0);
            auto injected = [&] {
                std::string line = plain;
                Script script{draws};
                encodeLine(line, script.source());
                EXPECT_EQ(script.taken, draws.size());
                return line;
            };
            for (std::size_t g = 0; g < 4; ++g) {
                int k = 0;
                for (; k < 9; ++k) {
                    draws[digits + g] = k;
                    if (injected().compare(fillerAt[g], 5, produced, fillerAt[g], 5) == 0)
                        break;
                }
                ASSERT_LT(k, 9) << "no filler of group " << g + 1 << " fits, n = " << n;
            }
            ASSERT_EQ(injected(), produced) << "n = " << n << ", round " << round;
        }
    }
}

TEST(Codir, ScramblingTwiceDiffers) {
    std::string a = "Вопрос", b = "Вопрос";
    encodeLine(a);
    encodeLine(b);
    EXPECT_NE(a, b);
    decodeLine(a);
    decodeLine(b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, "Вопрос");
}

TEST(Codir, NoNineAmongManyDraws) {
    std::vector<int> seen(9, 0);
    for (int i = 0; i < 90000; ++i) {
        const int d = drawDigit();
        ASSERT_GE(d, 0);
        ASSERT_LE(d, 8);
        ++seen[static_cast<std::size_t>(d)];
    }
    for (int count : seen)
        EXPECT_GT(count, 8000); // every digit comes up, roughly evenly
}

TEST(Codir, DecodesLinesOfAnotherWriter) {
    const std::string odd[4] = {"\xC0\xC1\xC2\xC3\xC4", "zzzzz", "#####", "cript"};
    for (const std::string plain : {"", "q", "Ответ 1", "\\pic.jpg", "1234567890123"}) {
        for (const std::string digits : {"00000", "88888", "01234567"}) {
            std::string line = scrambleByLayout(plain, digits, odd);
            decodeLine(line);
            EXPECT_EQ(line, plain);
        }
    }
}

TEST(Codir, DecodeOfShortOrForeignInputIsPositional) {
    // Fewer than 5 characters: nothing is deleted by the filler steps, the last 18 are not there,
    // the first 5 go, and nothing remains.
    std::string s = "abcd";
    decodeLine(s);
    EXPECT_EQ(s, "");
    // 48 characters: after the fillers 28 remain, the last 18 and the first 5 go, 5 are left,
    // of which the third is dropped.
    s = std::string(48, 'x');
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>('A' + i % 26);
    std::string copy = s;
    decodeLine(copy);
    EXPECT_EQ(copy.size(), 4u);
}

} // namespace
} // namespace data
