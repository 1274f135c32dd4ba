// One question of a question file, as the tool holds it in memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace data {

// Texts are Windows-1251 bytes, exactly as stored. Answers and points are numbered 1..8 (slot 0 is
// unused) so that the code reads like the file format.
struct TZapis {
    std::string questionText;
    std::uint8_t answerCount = 0;  // 1..8
    std::uint8_t severalRight = 0; // 0 when exactly one answer scores
    std::array<std::string, 9> answers{};
    std::array<std::uint8_t, 9> points{}; // 0..10
    std::uint8_t hasPicture = 0;
    std::string pictureName; // at most 30 characters; a bare file name in the working folder
};

} // namespace data
