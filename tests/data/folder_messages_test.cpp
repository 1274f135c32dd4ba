// The window's words about the folder's files and the recovery journal, exactly as they are shown.
#include "wording/folder_messages.h"
#include "wording/journal_messages.h"

#include <gtest/gtest.h>
#include <string>
#include <system_error>

namespace wording {
namespace {

// EXPECT_EQ lets the loop go on after a mismatch, so one run shows each text that differs.
// Messages that carry a system error are checked apart, by their fixed parts only, because the
// text behind a std::error_code depends on the platform.
TEST(FolderMessages, RefusalsAndWarningsReadAsShown) {
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    // The produced text is held as std::string, so the comparison below is by content and not by
    // pointer.
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {fieldRefusal(titleField),
         "В поле \"Название программы\" есть знаки, которые нельзя записать в файл теста. Уберите их!"},
        {fieldRefusal(topicsField),
         "В поле \"Темы разделов\" есть знаки, которые нельзя записать в файл теста. Уберите их!"},
        {gradeRefusal(3), "В оценке № 3 есть знаки, которые нельзя записать в файл теста. Уберите их!"},
        {journalFolderNotMade("/home/учитель/.local/state/lumrada"),
         "Восстановление несохранённой работы недоступно: не удалось создать папку "
         "«/home/учитель/.local/state/lumrada». Работа продолжается как обычно."},
        {journalOffer("05.01.2027 03:18", {offeredNewFile(1, 3), std::string(offeredSettings)}, std::nullopt),
         "Найдена несохранённая работа от 05.01.2027 03:18: файл № 1, вопросов: 3; установки теста. "
         "Восстановить?"},
        {journalOffer("05.01.2027 03:18", {offeredEditedFile("cio_2.txt", 0)}, "cio_2.txt"),
         "Найдена несохранённая работа от 05.01.2027 03:18: файл cio_2.txt, вопросов: 0. Внимание: файл "
         "cio_2.txt с тех пор изменён на диске. Восстановить?"},
        {journalFileGone("bio_3.txt"), "Файла bio_3.txt больше нет в папке: его вопросы не восстановлены."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
    // The check stops at the opening bracket, since what follows it is not the same on each
    // system.
    EXPECT_TRUE(unwritableFolder("/home/учитель/тест/", denied)
                    .starts_with("В рабочую папку /home/учитель/тест/ нельзя записывать ("));
    const std::string lock = journalLockFailed("/s/j.lock", denied);
    // With a start position of 0, rfind can match nowhere but at the beginning, so 0 means the
    // text starts with these words and npos means it does not.
    EXPECT_EQ(
        lock.rfind(
            "Восстановление несохранённой работы недоступно: не удалось открыть файл блокировки журнала", 0),
        0u)
        << lock;
    EXPECT_NE(lock.find("/s/j.lock"), std::string::npos);
    // The closing sentence begins with the full stop, so the variable part before it must not
    // swallow or double the sentence end.
    EXPECT_TRUE(lock.ends_with(". Работа продолжается как обычно.")) << lock;
}

} // namespace
} // namespace wording
