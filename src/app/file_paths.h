// The window's side of the one name conversion: a QString path (the working folder, a file the
// teacher chose) as an operating-system path and back, through the data layer's conversion. The
// app and lumrada-files both use it; names inside the data files go through cp_text and the data
// layer, never through a path built from bytes.
#pragma once

#include "data/working_folder.h"

#include <QString>
#include <filesystem>

namespace file_paths {

std::filesystem::path toPath(const QString& path);
QString fromPath(const std::filesystem::path& path);

// The working folder at a QString path.
data::WorkingFolder folderAt(const QString& folder);

} // namespace file_paths
