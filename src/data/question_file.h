// Question files: for each question the record start "^", the question, the marker line, and a
// pair of lines per answer (the answer, then "," or "." and its points; "." for the last one).
#pragma once

#include "data/read_error.h"
#include "data/result.h"
#include "data/tzapis.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The rules a question must keep before it is written.
enum class QuestionRule {
    NoQuestionText,    // the question's own text is empty
    EmptyAnswer,       // an answer is empty
    PunctuationAnswer, // an answer starts with "," or ".", which the reader takes for points
    NoRightAnswer,     // no answer gets any points
    UnwritablePicture, // a picture name the file cannot hold
};

// The first rule a question breaks: which question (1-based; 0 for a question checked alone) and
// which answer (1-based; 0 when the rule is about the whole question).
struct QuestionProblem {
    QuestionRule rule = QuestionRule::NoQuestionText;
    int question = 0;
    int answer = 0;

    bool operator==(const QuestionProblem&) const = default;
};

// The first rule the question breaks, in this order: its text, its answers one by one, the right
// answer, the picture name.
Result<void, QuestionProblem> checkQuestion(const TZapis& question);

// The first rule the questions break (question 1 first).
Result<void, QuestionProblem> validateQuestions(std::span<const TZapis> questions);

// The plain lines of the file, before scrambling.
std::vector<std::string> questionFileLines(std::span<const TZapis> questions);

// The bytes of the file: the plain lines scrambled, each ended by CR LF.
std::string questionFileBytes(std::span<const TZapis> questions);

// Question k at index k-1.
using QuestionFileResult = Result<std::vector<TZapis>, ReadError>;

// Reads a whole question file. The text after the record start is unscrambled line by line;
// picture names are cut to 30 characters. A damaged file (a missing line, a points line whose
// number is no number, more than 100 questions or 8 answers, a picture name that is not a bare
// file name) gives the error and no questions.
QuestionFileResult parseQuestionFile(std::string_view contents, std::string_view fileName);

} // namespace data
