#include "data/question_file.h"
#include "data/text_lines.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

// A line the writer stores as it is: no line break, at most the longest line a reader takes.
std::string line(FuzzedDataProvider& in, std::size_t longest) {
    std::string s = in.ConsumeRandomLengthString(longest);
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// A picture name the rule accepts: a bare name of 1..30 characters.
std::string pictureName(FuzzedDataProvider& in) {
    std::string s = line(in, data::maxPictureName);
    for (char& c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            c = '_';
    }
    if (s.empty() || s == "." || s == "..")
        s = "0_ris.jpg";
    return s;
}

} // namespace

// Valid questions drawn from the input, written and read back, are the same questions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    FuzzedDataProvider in(input, size);
    std::vector<data::TZapis> questions(in.ConsumeIntegralInRange<std::size_t>(1, data::maxQuestions));
    for (data::TZapis& q : questions) {
        q.questionText = line(in, 64);
        if (q.questionText.empty())
            q.questionText = "?";
        q.answerCount = in.ConsumeIntegralInRange<std::uint8_t>(1, data::maxAnswers);
        q.severalRight = in.ConsumeBool() ? 1 : 0;
        for (int j = 1; j <= q.answerCount; ++j) {
            std::string a = line(in, 32);
            // An answer is not empty and does not start like a points line.
            if (a.empty() || a.front() == ',' || a.front() == '.')
                a.insert(a.begin(), 'a');
            q.answers[static_cast<std::size_t>(j)] = a;
            q.points[static_cast<std::size_t>(j)] = in.ConsumeIntegral<std::uint8_t>();
        }
        q.points[1] = q.points[1] == 0 ? 1 : q.points[1]; // at least one answer scores
        if (in.ConsumeBool()) {
            q.hasPicture = 1;
            q.pictureName = pictureName(in);
        }
    }
    if (!data::validateQuestions(questions).has_value())
        __builtin_trap();
    const auto read = data::parseQuestionFile(data::questionFileBytes(questions), "fuzz.txt");
    if (!read.has_value() || read.value() != questions)
        __builtin_trap();
    return 0;
}
