// Another test's questions: the question files of a folder (or the chosen ones), read with the
// tool's own reader, their pictures carried along so that they can be copied under new names.
#pragma once

#include "import/import_source.h"

namespace import {

// A folder: every question file of every section in it, in catalogue order; a question file: its
// questions alone.
data::Result<ImportReport, ImportFailure> readTestFolder(const std::filesystem::path& source);

// Whether the file's name is that of a question file of a test ("bio_1.txt" … "nio_100.txt").
bool isQuestionFile(const std::filesystem::path& file);

} // namespace import
