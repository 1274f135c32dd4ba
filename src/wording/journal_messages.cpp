/*
 * Words the offer to restore unsaved work and the warnings shown when the recovery journal cannot
 * be used. The two offered… functions make fragments without a full stop, in the form journalOffer
 * joins into its list. The three failure messages share one frame: unavailable, then the reason,
 * then goesOn.
 */
#include "wording/journal_messages.h"

#include "wording/data_messages.h"

namespace wording {

namespace {

// Ends in a colon and a space, while goesOn starts with the full stop, so the reason between them
// must bring neither. Both strings are built during program start-up, so these messages should not
// be requested from another unit's static initialisers.
const std::string unavailable = "Восстановление несохранённой работы недоступно: ";
const std::string goesOn = ". Работа продолжается как обычно.";

// Putting the number after the noun avoids choosing a plural form. The leading comma attaches it
// to a file's name or number.
std::string questionsPart(std::size_t questions) {
    return ", вопросов: " + std::to_string(questions);
}

} // namespace

std::string offeredEditedFile(std::string_view fileName, std::size_t questions) {
    return "файл " + std::string(fileName) + questionsPart(questions);
}

std::string offeredNewFile(int fileNo, std::size_t questions) {
    return "файл № " + std::to_string(fileNo) + questionsPart(questions);
}

// Two entries read "…: файл a.txt, вопросов: 3; файл № 2, вопросов: 5. Восстановить?". An empty
// list would leave nothing between the colon and the full stop.
std::string journalOffer(std::string_view date, const std::vector<std::string>& what,
                         std::optional<std::string_view> changedFile) {
    std::string text = "Найдена несохранённая работа от " + std::string(date) + ": ";
    // The separator goes before each entry but the first. It is a semicolon because the entries
    // contain commas themselves.
    for (std::size_t i = 0; i < what.size(); ++i)
        text += (i ? "; " : "") + what[i];
    text += ".";
    // Tests whether a name was given, not whether it is empty: pass no value to leave the warning
    // out.
    if (changedFile)
        text += " Внимание: файл " + std::string(*changedFile) + " с тех пор изменён на диске.";
    return text + " Восстановить?";
}

std::string journalFileGone(std::string_view fileName) {
    return "Файла " + std::string(fileName) + " больше нет в папке: его вопросы не восстановлены.";
}

std::string journalFolderNotMade(std::string_view folder) {
    return unavailable + "не удалось создать папку «" + std::string(folder) + "»" + goesOn;
}

// describeError combines the action, the file and the system's error into the reason that the
// shared frame surrounds.
std::string journalLockFailed(std::string_view lockFile, std::error_code error) {
    return unavailable + describeError("не удалось открыть файл блокировки журнала", lockFile, error) +
           goesOn;
}

std::string journalWriteFailed(std::string_view journalFile, std::error_code error) {
    return unavailable + describeError("не удалось записать журнал", journalFile, error) + goesOn;
}

} // namespace wording
