// The Aiken text format of the learning platform: a question on its line (or lines), then
// options "A. text" or "A) text", then "ANSWER: A"; and the same layout as Russian teachers type
// it: "1. Вопрос", options "А)" or "а)", "Ответ: Б" or "Ответ: А, В".
#pragma once

#include "import/source_question.h"

#include <string_view>

namespace files_cli {

// Reads Aiken text (UTF-8). Options need no blank after "." or ")"; option letters are Latin
// capitals or Cyrillic letters in either case; the answer line is "ANSWER:" or "Ответ:" in any
// letter case and names one letter or several ("B", "B)", "А, В"); a number in front of a
// question is taken off. Each option named weighs 100 %, the others 0. Blank lines between
// questions are allowed; a question without options, with fewer than two or without its answer
// line, an answer line that names no option, and options without a question are problems with
// their line.
SourceParse parseAiken(std::string_view text);

// Whether the text is Aiken rather than GIFT by its structure: it gives more usable questions read
// as Aiken than as GIFT, or, when neither gives any, an answer line follows its options.
bool looksLikeAiken(std::string_view text);

} // namespace files_cli
