// The words of the test folder's files as the window keeps them: files left under a temporary name
// by a write that did not end, and questions that could not be written (UTF-8).
#pragma once

#include "data/file_names.h"

#include <string>
#include <string_view>

namespace wording {

// What a file left under a temporary name was: the settings ("bio_00.txt") or an edited question
// file ("bio_000.txt").
enum class LeftoverOf { Settings, Questions };

// A leftover with nothing in it (no byte, or not one question) was removed.
std::string emptyLeftoverRemoved(std::string_view name, LeftoverOf of);

// The offer to keep a readable leftover under the name target (which may be there already).
std::string keepLeftoverQuestion(std::string_view name, std::string_view target, LeftoverOf of,
                                 bool targetExists);

// The question whether to remove a leftover that is not kept (damaged: it cannot be read as what
// it was).
std::string removeLeftoverQuestion(std::string_view name, LeftoverOf of, bool damaged);

// The exit's question after questions 1..count could not be written to fileName.
std::string unwrittenQuestionsQuestion(int count, std::string_view fileName);

// Why an export or a print may not write its file (data::refusedOutput decides).
using TargetRefusal = data::OutputRefusal;

// Whose file was refused: the export's or the print's.
enum class TargetOf { Export, Print };

// The refusal of the target, shown as displayPath.
std::string targetRefusalText(TargetRefusal refusal, TargetOf of, std::string_view displayPath);

} // namespace wording
