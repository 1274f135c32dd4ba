// The GIFT text format of the learning platform: multiple-choice questions are read; every
// question of the tool is written.
#pragma once

#include "import/source_question.h"

#include <string>
#include <string_view>
#include <vector>

namespace files_cli {

// Reads GIFT text (UTF-8). Questions are divided by blank lines; "//" lines are comments;
// "::title::", "[format]" markers, "$CATEGORY:" lines, "#feedback" and "####general feedback"
// are understood and dropped; "\" escapes "~ = # { } : \" and "\n" is a line break (a blank in the
// one-line text of the tool). Text after the answers ("missing word") leaves a gap "_____" in the
// question. Every other question type, and broken syntax, is a problem with its line.
SourceParse parseGift(std::string_view text);

// "~ = # { } : \" escaped with "\".
std::string giftEscape(std::string_view text);

// The categories and their questions as GIFT text: "=" marks the one right answer of a
// single-answer question, "~%fraction%" the scoring answers of the others.
std::string writeGift(const std::vector<ExportCategory>& categories);

} // namespace files_cli
