// The check of a test folder: what the quiz program will find when it reads it.
#pragma once

#include "data/working_folder.h"

#include <string>
#include <vector>

namespace files_cli {

// One line per finding (UTF-8), naming the file and, where it helps, the line, question or answer
// by number; no question or answer text is shown. Empty when the folder is in order. In order:
// the settings file (present, read completely, accepted by the tool's writer, grade levels whose
// percentages do not fall, grade pictures missing), leftover temporary files, each question file
// of the catalogue (read completely, the tool writer's checks per question, pictures missing), the
// drawing mode against the files ("no": a count above the questions of a file; "rasdel": more
// sections asked than sections with files, topics without files), and files not marked
// read-only.
std::vector<std::string> checkFolder(const data::WorkingFolder& folder);

} // namespace files_cli
