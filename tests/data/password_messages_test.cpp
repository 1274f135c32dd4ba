// The words of a damaged password setting: each reason, and the whole message with the file and the
// command that resets it, exactly as the window and lumrada-files show them.
#include "wording/password_messages.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using wording::PasswordDamage;
using Kind = wording::PasswordDamageKind;

TEST(PasswordMessages, EachReasonAndTheWholeMessage) {
    const std::vector<std::pair<Kind, const char*>> reasons = {
        {Kind::FolderOpenToOthers, "папка настроек открыта другим пользователям, и закрыть её не удалось"},
        {Kind::FileOpenToOthers, "файл настроек открыт другим пользователям, и закрыть его не удалось"},
        {Kind::Link, "на месте файла настроек стоит ссылка"},
        {Kind::NotRegularFile, "на месте файла настроек стоит не обычный файл"},
        {Kind::TooLarge, "файл настроек слишком велик"},
        {Kind::Empty, "файл настроек пуст"},
        {Kind::NotText, "файл настроек не текстовый"},
        {Kind::NoHash, "в файле настроек нет свёртки пароля"},
        {Kind::BadHash, "свёртка пароля испорчена"},
    };
    for (const auto& [kind, text] : reasons)
        EXPECT_EQ(wording::passwordDamageText(PasswordDamage{kind, {}}), text);
    const std::string unreadable = wording::passwordDamageText(
        PasswordDamage{Kind::Unreadable, std::make_error_code(std::errc::permission_denied)});
    EXPECT_EQ(unreadable.rfind("файл настроек не читается: ", 0), 0u) << unreadable;
    EXPECT_GT(unreadable.size(), std::string("файл настроек не читается: ").size()) << unreadable;

    // A path with "%1" in it stays as it is.
    EXPECT_EQ(
        wording::passwordDamageMessage(PasswordDamage{Kind::Empty, {}}, "/home/у/%1/lumrada.conf", "rm"),
        "Сохранённый пароль доступа Лумрады повреждён (файл настроек пуст):\n/home/у/%1/lumrada.conf\n\n"
        "Лумрада не может проверить пароль и завершает работу. Чтобы сбросить пароль, удалите этот файл "
        "(rm \"/home/у/%1/lumrada.conf\") и запустите Лумраду снова: она предложит придумать новый пароль.");
}

} // namespace
