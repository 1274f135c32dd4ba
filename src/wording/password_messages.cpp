/*
 * Turns a damaged password setting into Russian text for the user. One function gives the reason
 * as a short clause, and the other sets that clause inside the full message, with the file's path
 * and the command that removes it.
 */
#include "wording/password_messages.h"

#include "wording/data_messages.h"

namespace wording {

// The clauses begin in lower case and have no full stop, because the message puts them in brackets
// in mid-sentence.
std::string passwordDamageText(const PasswordDamage& damage) {
    switch (damage.kind) {
    case PasswordDamageKind::FolderOpenToOthers:
        return "папка настроек открыта другим пользователям, и закрыть её не удалось";
    case PasswordDamageKind::FileOpenToOthers:
        return "файл настроек открыт другим пользователям, и закрыть его не удалось";
    case PasswordDamageKind::Link:
        return "на месте файла настроек стоит ссылка";
    case PasswordDamageKind::NotRegularFile:
        return "на месте файла настроек стоит не обычный файл";
    case PasswordDamageKind::TooLarge:
        return "файл настроек слишком велик";
    case PasswordDamageKind::Unreadable:
        // This is the one kind that reads damage.system.
        return "файл настроек не читается: " + systemReason(damage.system);
    case PasswordDamageKind::Empty:
        return "файл настроек пуст";
    case PasswordDamageKind::NotText:
        return "файл настроек не текстовый";
    case PasswordDamageKind::NoHash:
        return "в файле настроек нет свёртки пароля";
    case PasswordDamageKind::BadHash:
        break;
    }
    // BadHash breaks out to here, so a value outside the enumerators also gets an answer.
    return "свёртка пароля испорчена";
}

std::string passwordDamageMessage(const PasswordDamage& damage, std::string_view displayPath,
                                  std::string_view removeCommand) {
    std::string text = "Сохранённый пароль доступа Лумрады повреждён (" + passwordDamageText(damage) + "):\n";
    text.append(displayPath);
    text += "\n\nЛумрада не может проверить пароль и завершает работу. Чтобы сбросить пароль, удалите этот "
            "файл (";
    text.append(removeCommand);
    // The quotes keep a path with spaces as one argument: "rm" and "/a b/c" give rm "/a b/c".
    text += " \"";
    text.append(displayPath);
    text += "\") и запустите Лумраду снова: она предложит придумать новый пароль.";
    return text;
}

} // namespace wording
