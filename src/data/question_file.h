// Question files: for each question the record start "^", the question, the marker line, and a
// pair of lines per answer (the answer, then "," or "." and its points; "." for the last one).
#pragma once

#include "data/tzapis.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The first refusal of the questions (question 1 first), or nothing when they may be written.
// The message is the text to show (UTF-8).
std::optional<std::string> validateQuestions(std::span<const TZapis> questions);

// The plain lines of the file, before scrambling.
std::vector<std::string> questionFileLines(std::span<const TZapis> questions);

// The bytes of the file: the plain lines scrambled, each ended by CR LF.
std::string questionFileBytes(std::span<const TZapis> questions);

// Where a damaged file stops making sense.
struct ReadError {
    std::string fileName; // as given to the reader
    int line = 0;         // 1-based; 0 when the file could not be read at all
    std::string expected; // what the line should have been (UTF-8)

    std::string message() const;
};

struct QuestionFileResult {
    std::vector<TZapis> questions; // question k at index k-1; complete only when !error
    std::optional<ReadError> error;
};

// Reads a whole question file. The text after the record start is unscrambled line by line;
// picture names are cut to 30 characters. A damaged file (a missing line, a points line whose
// number is no number, more than 100 questions or 8 answers, a picture name that is not a bare
// file name) gives an error and no questions.
QuestionFileResult parseQuestionFile(std::string_view contents, std::string_view fileName);

} // namespace data
