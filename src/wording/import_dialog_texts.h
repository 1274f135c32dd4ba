// The import dialog's words (UTF-8): its title, headings, buttons and the lines it shows of each
// question found and of what was skipped. "%1", "%2", "%3" are the numbers, places and texts put in.
#pragma once

#include <string_view>

namespace wording::import_dialog {

inline constexpr std::string_view kTitle = "Импорт вопросов";
// Adjacent literals join with nothing between them, so the space that ends each piece is part of
// the sentence. Only %1, the number of questions found, is filled in.
inline constexpr std::string_view kHeading = "Найдено вопросов: %1. Отметьте те, что нужно добавить в файл: "
                                             "они встанут после его вопросов, и их можно будет проверить "
                                             "кнопками НАЗАД и ДАЛЬШЕ.";
inline constexpr std::string_view kQuestionsName = "Найденные вопросы";
// The same words as kReportName plus a colon, so a change to one should be made to the other.
inline constexpr std::string_view kReportHeading = "Пропущено и изменено при чтении:";
inline constexpr std::string_view kReportName = "Пропущено и изменено при чтении";
inline constexpr std::string_view kNothingSkipped = "Ничего.";
inline constexpr std::string_view kCheckAll = "Отметить все";
inline constexpr std::string_view kUncheckAll = "Снять все";
inline constexpr std::string_view kAddChecked = "Добавить отмеченные";
inline constexpr std::string_view kCancel = "Отмена";
// %1 is how many are checked and %2 how many more fit. The limit of 100 is written out in the
// text, so it has to be edited here if the limit changes.
inline constexpr std::string_view kCheckedCount =
    "Отмечено вопросов: %1. В файл поместится ещё %2 (в файле не больше 100 вопросов).";
// The leading space lets this be appended straight after another sentence.
inline constexpr std::string_view kOverflow =
    " Будут добавлены первые %1 отмеченных; остальные %2 в этот файл не войдут: "
    "закончите файл и импортируйте их в следующий.";
inline constexpr std::string_view kParagraphPlace = "абзац %1";
inline constexpr std::string_view kLinePlace = "строка %1";
// %1 takes a whole place, not a bare number: with "строка 12" and 3 it reads "строка 12, вопрос
// 3".
inline constexpr std::string_view kQuestionPlace = "%1, вопрос %2";
inline constexpr std::string_view kRightAnswer = "верный ответ: %1, баллов: %2";
inline constexpr std::string_view kAnswer = "ответ: %1";
inline constexpr std::string_view kWithPicture = "с рисунком %1";
// Starts with a line break and four spaces, so it can be appended to a text and stand indented on
// its own line. kPictureLine has the same start and lines up with it.
inline constexpr std::string_view kRightAnswerLine = "\n    ✔ %1 (баллов: %2)";
inline constexpr std::string_view kPictureLine = "\n    с рисунком %1";
inline constexpr std::string_view kQuestionNote = "Вопрос %1 (%2): %3";

} // namespace wording::import_dialog
