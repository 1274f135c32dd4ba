#include "import/import_source.h"

#include "import/test_folder.h"

#include <system_error>

namespace import {

data::Result<ImportReport, ImportFailure> readSource(const std::filesystem::path& source,
                                                     const ImportOptions& options) {
    std::error_code error;
    if (options.kind == SourceKind::TestFolder || std::filesystem::is_directory(source, error))
        return readTestFolder(source);
    return data::fail(ImportFailure{"Этот файл пока не читается."});
}

data::Result<std::string, ImportFailure> writePicture(const std::filesystem::path&, const Picture&) {
    return data::fail(ImportFailure{"Рисунок пока не записывается."});
}

} // namespace import
