// The words of "Печать теста…"'s dialog (UTF-8): its title, fields and buttons. "%1" is the file or
// section put in.
#pragma once

#include <string_view>

namespace wording::print_dialog {

// Holds the fixed texts of the print dialog as compile-time constants, with no logic of their own.
// An "&" marks the letter after it as the access key, and the marked letters here all differ. A
// "%1" stays in the text as it is until the code that uses the constant replaces it.
inline constexpr std::string_view kTitle = "Печать теста";
inline constexpr std::string_view kQuestionsLabel = "&Вопросы:";
inline constexpr std::string_view kChosenFile = "выбранный файл «%1»";
inline constexpr std::string_view kWholeSection = "раздел %1, все его файлы";
inline constexpr std::string_view kAsTheQuizDraws = "все файлы, как выбирает «Вирма»";
// The mark stands before the second letter because the questions label already uses "В".
inline constexpr std::string_view kVariantsLabel = "В&ариантов:";
inline constexpr std::string_view kSeedLabel = "&Число для перемешивания:";
inline constexpr std::string_view kShuffleFirst = "&Перемешать и первый вариант";
inline constexpr std::string_view kPaperLabel = "&Бумага:";
// Unlike the label of the same words below, this has no "&" and no colon.
inline constexpr std::string_view kTargetName = "Файл PDF";
inline constexpr std::string_view kBrowse = "&Обзор…";
inline constexpr std::string_view kBrowseName = "Выбрать файл PDF";
inline constexpr std::string_view kTargetLabel = "&Файл PDF:";
inline constexpr std::string_view kChooserTitle = "Файл PDF";
inline constexpr std::string_view kPrint = "Напечатать";
inline constexpr std::string_view kCancel = "Отмена";

} // namespace wording::print_dialog
