// The Aiken text format of the learning platform: a question on its line (or lines), then
// options "A. text" or "A) text", then "ANSWER: A".
#pragma once

#include "files_cli/source_question.h"

#include <string_view>

namespace files_cli {

// Reads Aiken text (UTF-8). The option named by "ANSWER:" weighs 100 %, the others 0. Blank lines
// between questions are allowed; a question without options or without its "ANSWER:" line, an
// "ANSWER:" that names no option and options without a question are problems with their line.
SourceParse parseAiken(std::string_view text);

// Whether the text looks like Aiken rather than GIFT: some line starts with "ANSWER:".
bool looksLikeAiken(std::string_view text);

} // namespace files_cli
