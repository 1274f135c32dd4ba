// The process's own scrambler against the one that takes its draws from a test: the same fillers
// at the same places, each drawn on its own, and the digits 0..8 only.
#include "data/codir.h"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace data {
namespace {

// Where the filler of group 1..4 stands in every scrambled line.
constexpr std::array<std::size_t, 4> fillerAt = {38, 27, 16, 5};

// The nine fillers of each group, as the scrambler with supplied draws inserts them.
std::array<std::array<std::string, 9>, 4> fillerTable() {
    std::array<std::array<std::string, 9>, 4> table;
    for (int k = 0; k < 9; ++k) {
        const std::vector<int> draws = {0, 0, 0, 0, 0, k, k, k, k};
        std::size_t taken = 0;
        std::string line;
        encodeLine(line, [&] { return draws.at(taken++); });
        for (std::size_t g = 0; g < 4; ++g)
            table[g][static_cast<std::size_t>(k)] = line.substr(fillerAt[g], 5);
    }
    return table;
}

TEST(ScramblerDraws, FillersAreTheirGroupsOwnAndDrawnEachOnItsOwn) {
    const auto table = fillerTable();
    // Lengths that take each way through the scrambler: no pair, a few, one group of eight, several.
    const std::vector<std::string> plains = {"", "a", "abcdefg", std::string(16, 'q'), std::string(41, 'z')};
    // Which pairs (filler of group a, filler of group b) have come up, for every two groups.
    std::set<std::array<int, 4>> pairs;
    std::array<std::set<int>, 4> seen;
    for (int round = 0; round < 1000; ++round) {
        for (const std::string& plain : plains) {
            std::string line = plain;
            encodeLine(line);
            ASSERT_TRUE(hasScrambledLayout(line)) << line;
            std::array<int, 4> k{};
            for (std::size_t g = 0; g < 4; ++g) {
                const std::string filler = line.substr(fillerAt[g], 5);
                int found = -1;
                for (int j = 0; j < 9; ++j)
                    if (table[g][static_cast<std::size_t>(j)] == filler)
                        found = j;
                ASSERT_GE(found, 0) << "group " << g + 1 << ": " << filler;
                k[g] = found;
                seen[g].insert(found);
            }
            for (int a = 0; a < 4; ++a)
                for (int b = a + 1; b < 4; ++b)
                    pairs.insert({a, b, k[static_cast<std::size_t>(a)], k[static_cast<std::size_t>(b)]});
            decodeLine(line);
            ASSERT_EQ(line, plain);
        }
    }
    // Each filler of each group comes up, and with 5000 lines every one of the 81 combinations of
    // two groups does (a missing one is as likely as e^-60 when the draws are independent).
    for (const auto& s : seen)
        EXPECT_EQ(s.size(), 9u);
    EXPECT_EQ(pairs.size(), 6u * 81u);
}

} // namespace
} // namespace data
