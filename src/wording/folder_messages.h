// The words of the window about the test folder's files: the fields whose text the files cannot
// hold, a settings file that cannot be opened, a folder the tool cannot write (UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace wording {

// The fields named in a refusal.
inline constexpr std::string_view titleField = "Название программы";
inline constexpr std::string_view passwordField = "Пароль для входа в программу";
inline constexpr std::string_view descriptionField = "Описание теста";
inline constexpr std::string_view topicsField = "Темы разделов";

// A field holds characters the test's files cannot hold.
std::string fieldRefusal(std::string_view field);
// The name or the message of grade level number holds such characters.
std::string gradeRefusal(int number);

// The first line of the topics memo in the sections mode.
inline constexpr std::string_view topicsHeading = "Разделы:";

// The settings file could not be opened or read: a folder, a device or a huge file in its place is
// named as such; the system's errors keep their short texts.
std::string settingsNotOpened(std::error_code error);

// The working folder (as shown) cannot be written; reason is the system's.
std::string unwritableFolder(std::string_view folder, std::error_code reason);

} // namespace wording
