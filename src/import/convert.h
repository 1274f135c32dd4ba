// Questions of the learning platform's formats to questions of the tool, and back.
#pragma once

#include "data/result.h"
#include "data/tzapis.h"
#include "import/source_question.h"
#include "wording/import_messages.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace files_cli {

// The fractions (percent) that the platform accepts for an answer, largest first.
inline constexpr std::array<double, 21> acceptedFractions = {
    100, 90, 83.33333, 80,       75,       70,   66.66667, 60, 50, 40, 33.33333,
    30,  25, 20,       16.66667, 14.28571, 12.5, 11.11111, 10, 5,  0};

// The accepted fraction nearest to the percentage; a positive one for a positive percentage, so a
// scoring answer keeps scoring. Ties go to the larger fraction.
double nearestFraction(double percent);

// Points 0..10 for a weight in percent: round(weight / 10), halves away from zero; a negative
// weight gives 0, a weight above 100 gives 10.
int pointsForWeight(double weight);

using wording::ConversionRefusal;
using wording::ConversionTrouble;

struct ImportConversion {
    data::TZapis question;
    std::vector<std::string> notes;        // roundings of weights to points
    bool negativeWeight = false;           // some answer's negative weight became 0 points
    std::vector<std::string> plainForms{}; // characters the code page lacks, replaced or left out
};

// A question read from GIFT, Aiken or a document as a question of the tool: at most 8 answers,
// texts in the code page of the files (characters it lacks in their plain forms, or left out), points by
// pointsForWeight (a negative weight is noted apart from the roundings), checked as the tool's writer
// checks it (data::checkQuestion: WriterRefuses). No picture. Or why the question is dropped.
data::Result<ImportConversion, ConversionRefusal> convertForImport(const SourceQuestion& source);

struct ExportConversion {
    ExportQuestion question;
    std::vector<std::string> notes; // roundings of points to fractions
    bool sharesOff = false;         // no accepted fractions in the order of the points add up to
                                    // 100 %: a fully right answer would not score fully
};

// A question of the tool for the platform: a question in which exactly one answer scores gives
// that answer 100 % and the others 0; otherwise each answer gets its points as a fraction of the
// question's total, rounded to an accepted fraction, the roundings chosen so that the shares add
// up to 100 % where accepted fractions can (sharesOff where they cannot). A question in which nothing scores,
// and one with a single answer (which the platform does not take as multiple choice), is refused. The picture
// is named only; its bytes are the caller's business.
data::Result<ExportConversion, ConversionRefusal> convertForExport(const data::TZapis& question,
                                                                   std::string name);

} // namespace files_cli
