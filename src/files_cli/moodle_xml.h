// The learning platform's XML question format, written.
#pragma once

#include "import/source_question.h"

#include <string>
#include <vector>

namespace files_cli {

// UTF-8 XML: for each category a category entry, then its questions as multiple-choice questions
// ("single" true when exactly one answer scores), texts as escaped HTML, a picture found in the
// folder embedded as a base64 file and shown under the question text.
std::string writeMoodleXml(const std::vector<ExportCategory>& categories);

} // namespace files_cli
