#include "app/file_paths.h"

#include "data/file_names.h"

namespace file_paths {

std::filesystem::path toPath(const QString& path) {
    // UTF-16 to UTF-8 here, and to the system's own form (UTF-16 on Windows) in the data layer:
    // nothing is lost on the way.
    return data::pathFromUtf8(path.toStdString());
}

QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdString(data::utf8FromPath(path));
}

data::WorkingFolder folderAt(const QString& folder) {
    return data::WorkingFolder(toPath(folder));
}

} // namespace file_paths
