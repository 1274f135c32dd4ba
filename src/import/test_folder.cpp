#include "import/test_folder.h"

namespace import {

data::Result<ImportReport, ImportFailure> readTestFolder(const std::filesystem::path&) {
    return data::fail(ImportFailure{"Чтение вопросов другого теста ещё не сделано."});
}

} // namespace import
