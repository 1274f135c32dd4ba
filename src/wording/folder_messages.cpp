/*
 * Builds the window's messages about text the test files can't hold, a settings file that won't
 * open and a folder that can't be written, leaving the reasons of errors to the data messages.
 */
#include "wording/folder_messages.h"

#include "data/file_system.h"
#include "data/working_folder.h"
#include "wording/data_messages.h"

namespace wording {

namespace {

// Continues a sentence begun by the caller, which supplies the space before it.
const std::string unwritableChars = "есть знаки, которые нельзя записать в файл теста. Уберите их!";

} // namespace

std::string fieldRefusal(std::string_view field) {
    return "В поле \"" + std::string(field) + "\" " + unwritableChars;
}

std::string gradeRefusal(int number) {
    return "В оценке № " + std::to_string(number) + " " + unwritableChars;
}

std::string settingsNotOpened(std::error_code error) {
    // The file layer's own refusals have no place among the input/output codes, so they are worded
    // in full with the file name. Other errors are mapped to a code first, and ioErrorText may
    // return an empty text for it.
    if (error.category() == data::fileErrorCategory())
        return readFailedText(data::settingsFileName, error);
    return ioErrorText(data::ioErrorCode(error));
}

std::string unwritableFolder(std::string_view folder, std::error_code reason) {
    return "В рабочую папку " + std::string(folder) + " нельзя записывать (" + systemReason(reason) +
           "). Созданные и изменённые файлы теста не удастся сохранить: закройте программу и "
           "запустите её в папке, доступной для записи, или исправьте права этой папки.";
}

} // namespace wording
