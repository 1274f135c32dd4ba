// One question of a question file, as the file and the question array hold it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace data {

inline constexpr int maxQuestions = 100;  // questions in one file (slots 1..100 of the array)
inline constexpr int maxAnswers = 8;      // answers of one question
inline constexpr int maxPictureName = 30; // characters of a picture name kept by the reader

// Text fields hold Windows-1251 bytes. answers and points are used from index 1 to answerCount;
// index 0 is never used, and entries above answerCount are leftovers.
struct TZapis {
    std::string questionText;
    std::uint8_t answerCount = 0;
    std::uint8_t severalRight = 0;
    std::array<std::string, maxAnswers + 1> answers{};
    std::array<std::uint8_t, maxAnswers + 1> points{};
    std::uint8_t hasPicture = 0;
    std::string pictureName;

    bool operator==(const TZapis&) const = default;
};

} // namespace data
