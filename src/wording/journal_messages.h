// The words of the recovery journal: the offer of work found at start, and why recovery is not
// available in this run (UTF-8).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace wording {

// The question file of the work found: by name while editing, by number while creating.
std::string offeredEditedFile(std::string_view fileName, std::size_t questions);
std::string offeredNewFile(int fileNo, std::size_t questions);
inline constexpr std::string_view offeredSettings = "установки теста";

// "Найдена несохранённая работа от <date>: <what>. Восстановить?", with a warning when the file
// changedFile has changed on disk since it was read.
std::string journalOffer(std::string_view date, const std::vector<std::string>& what,
                         std::optional<std::string_view> changedFile);

// The file in work is gone from the folder: its questions were not restored.
std::string journalFileGone(std::string_view fileName);

// Recovery is not available in this run: the journals' folder could not be made, another window
// holds this folder, the lock file could not be opened, the journal could not be written.
std::string journalFolderNotMade(std::string_view folder);
inline constexpr std::string_view journalHeldElsewhere =
    "Лумрада уже открыта в этой папке в другом окне: восстановление несохранённой работы в этом окне "
    "недоступно. Работа продолжается как обычно.";
std::string journalLockFailed(std::string_view lockFile, std::error_code error);
std::string journalWriteFailed(std::string_view journalFile, std::error_code error);

} // namespace wording
