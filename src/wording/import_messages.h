// The words of questions coming in from documents and text files (UTF-8): the notes on a question
// that was taken, and why a question, a part of a document or a whole file was skipped or refused.
#pragma once

#include <string>
#include <string_view>

namespace wording {

// "пропущен: reason", and for a part of a document with its beginning: "пропущен: reason («text»)".
std::string skippedNote(std::string_view reason);
std::string skippedPartNote(std::string_view reason, std::string_view text);

// The notes of a question taken with a change.
std::string convertedNote(std::string_view from);
std::string negativeWeightNote();
std::string roundedNote(std::string_view note);
std::string plainFormsNote(std::string_view note);

} // namespace wording
