// The words of the tool's access password (UTF-8): the password dialog's prompts and messages, and
// why a stored password setting cannot be used.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace wording {

namespace password {

// The password dialog's title and the field's name for the screen reader.
inline constexpr std::string_view kParTitle = "Пароль";
inline constexpr std::string_view kEd_pName = "Пароль";

// The prompt under the field: the password of a run, a new one chosen, the new one repeated.
inline constexpr std::string_view kEnterPrompt = "Введите пароль и нажмите ENTER";
inline constexpr std::string_view kChoosePrompt = "Задайте пароль и нажмите ENTER";
inline constexpr std::string_view kRepeatPrompt = "Повторите ввод и нажмите ENTER";

inline constexpr std::string_view kWrongPassword = "Неверный пароль!!!";
inline constexpr std::string_view kEmptyPassword = "Пароль не может быть пустым.";
inline constexpr std::string_view kPasswordsDiffer = "Пароли не совпадают. Придумайте пароль ещё раз.";
// "%1" is the settings file, as the system writes it.
inline constexpr std::string_view kPasswordNotSaved =
    "Не удалось сохранить пароль доступа в файле %1. Лумрада завершает "
    "работу; проверьте, что папка настроек доступна для записи, и "
    "запустите её снова.";

} // namespace password

// Why the stored password setting cannot be used.
enum class PasswordDamageKind {
    FolderOpenToOthers, // the settings folder is open to others and cannot be closed
    FileOpenToOthers,   // the settings file is open to others and cannot be closed
    Link,               // a link stands where the settings file should be
    NotRegularFile,     // a folder, a device or a pipe stands there
    TooLarge,
    Unreadable, // with the system's error
    Empty,
    NotText,
    NoHash,  // the file has the section but no hash in it
    BadHash, // a hash in no known form
};

struct PasswordDamage {
    PasswordDamageKind kind;
    std::error_code system; // for Unreadable
};

// Why the setting is damaged, as said inside the message below.
std::string passwordDamageText(const PasswordDamage& damage);

// The message for a damaged setting: what is wrong, the file (displayPath) and the command that
// removes it in the system's own shell, so that the next start asks for a new password.
std::string passwordDamageMessage(const PasswordDamage& damage, std::string_view displayPath,
                                  std::string_view removeCommand);

} // namespace wording
