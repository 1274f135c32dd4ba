// Questions as the learning platforms' text formats hold them, before they become questions of
// the tool, and the questions of the tool as they leave for those formats.
#pragma once

#include <string>
#include <vector>

namespace files_cli {

// One answer of a multiple-choice question read from GIFT or Aiken (UTF-8).
struct SourceAnswer {
    std::string text;
    double weight = 0; // percent of the question's grade: 100 right, 0 wrong, may be negative
};

// A piece of the input that is no usable multiple-choice question, with the reason (Russian); or,
// among a question's notes, what the reading changed.
struct SourceProblem {
    int line = 0;
    std::string reason;
};

struct SourceQuestion {
    int line = 0; // where the question starts in the input, 1-based
    std::string title;
    std::string text; // one line
    std::vector<SourceAnswer> answers;
    std::string convertedFrom{};        // "HTML" or "Markdown" when some text of it became plain text
    std::vector<SourceProblem> notes{}; // pictures that were not carried, with their lines
};

struct SourceParse {
    std::vector<SourceQuestion> questions;
    std::vector<SourceProblem> problems;
};

// A question on its way out (UTF-8).
struct ExportAnswer {
    std::string text;
    double fraction = 0; // percent, one of the fractions the platform accepts
};

struct ExportQuestion {
    std::string name; // "bio_1.txt, вопрос 3"
    std::string text;
    bool single = true; // exactly one answer scores
    int grade = 0;      // the question's total points
    std::vector<ExportAnswer> answers;
    std::string pictureName;  // empty: none
    std::string pictureBytes; // the picture's file, when it was found
};

struct ExportCategory {
    std::string path; // "Тест/Раздел 1", levels divided by "/"
    std::vector<ExportQuestion> questions;
    std::string info{}; // what the category holds: the section's topic
};

} // namespace files_cli
