// The words of the program's start (UTF-8): its command line, the answer to --help, the test folder
// that is not there or is to be chosen, and the message when there is no display.
#pragma once

#include <string_view>

namespace wording::start {

// "%1" is the parameter or the argument as given.
inline constexpr std::string_view kUnknownOption = "неизвестный параметр «%1»";
inline constexpr std::string_view kExtraArgument = "лишний аргумент «%1»: программа работает в одной папке";

inline constexpr std::string_view kHelp =
    "Использование: lumrada [ПАПКА]\n"
    "Лумрада готовит в папке теста ПАПКА файлы виртуального теста: вопросы,\n"
    "настройки и рисунки, которые читает программа тестирования.\n"
    "Без ПАПКИ программа предлагает выбрать папку.\n"
    "\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -v, --version  показать версию и выйти\n";

// The folder chooser's title and its button; "%1" is the folder that is not there.
inline constexpr std::string_view kFolderChooserTitle = "Выберите папку теста";
inline constexpr std::string_view kFolderChooserAccept = "Выбрать";
inline constexpr std::string_view kFolderMissing = "папка теста не найдена: %1";

// Said on the standard error when no display can be had (before any window exists).
inline constexpr std::string_view kNoDisplay =
    "Лумрада: для работы нужен графический сеанс (X11 или Wayland), а он недоступен: "
    "не удалось подключиться к дисплею. Запустите программу из графического сеанса "
    "рабочего стола (переменная DISPLAY или WAYLAND_DISPLAY должна указывать на него).\n";

} // namespace wording::start
