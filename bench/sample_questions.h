// The questions the benchmarks store, read and export: long texts in Windows-1251, eight answers.
#pragma once

#include "data/tzapis.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// Windows-1251 text of n characters: letters, blanks and a full stop now and then.
inline std::string longText(std::size_t n, int seed) {
    std::string s;
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto k = static_cast<int>(i) + seed;
        s += (k % 9 == 8) ? ' ' : (k % 53 == 52) ? '.' : static_cast<char>(0xE0 + k % 32);
    }
    if (n > 0)
        s[0] = '\xC0'; // a text may not start with a punctuation mark
    return s;
}

// n questions of eight answers: a question of 1,000 characters, answers of 200, one right.
inline std::vector<data::TZapis> longQuestions(int n) {
    std::vector<data::TZapis> qs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        data::TZapis& r = qs[static_cast<std::size_t>(i)];
        r.questionText = longText(1000, i);
        r.answerCount = data::maxAnswers;
        for (int j = 1; j <= data::maxAnswers; ++j) {
            r.answers[static_cast<std::size_t>(j)] = longText(200, i * 8 + j);
            r.points[static_cast<std::size_t>(j)] = j == 1 ? 5 : 0;
        }
    }
    return qs;
}

} // namespace bench
