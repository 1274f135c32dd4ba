/*
 * Supplies the fixed Russian texts of the editing pages, of the question import and of the printed
 * test. Texts without variable parts are returned as views of string literals, which live as long
 * as the program, so a caller may keep them without copying. Where a name, a path or a number is
 * put in, the result is a new std::string that the caller owns. Nothing is stored between calls,
 * so their order doesn't matter.
 */
#include "wording/editor_messages.h"

namespace wording {

std::string_view answerInstructions() {
    // The pieces are joined into one literal with nothing between them, so each piece needs its
    // own space at the end. The points named here are plain text and don't follow any constant.
    return "Введите альтернативные ответы и баллы за них. Если ответ неправильный - это должно быть 0 "
           "баллов, "
           "за правильный, желательно,- 1, но на Ваше усмотрение - до 10. Вы можете также выбрать рисунок, "
           "сопровождающий вопрос. После правильного оформления вопроса нажмите кнопку ДАЛЬШЕ. Когда "
           "закончите, "
           "можете все проверить с помощью кнопок НАЗАД и ДАЛЬШЕ. Если Вы сделали какие-либо изменения, "
           "нажмите "
           "СОХРАНИТЬ ИЗМЕНЕНИЯ. Закончив проверку, нажмите ЗАКОНЧИТЬ СОЗДАНИЕ ФАЙЛА.";
}

std::string_view noMoreAnswers() {
    return "Больше нельзя! Итак слишком много альтернативных ответов!";
}

std::string_view noFewerAnswers() {
    return "Меньше нельзя! Должен быть хотя бы 1 ответ!";
}

std::string_view removeQuestionQuestion() {
    return "Вы действительно хотите удалить этот вопрос целиком?";
}

std::string_view tooFewQuestionsToRemove() {
    return "Для текстового файла слишком мало вопросов! Вопрос лучше переписывать, а не удалять!";
}

std::string_view noMoreLevels() {
    return "Больше нельзя! Итак слишком много!";
}

std::string_view noFewerLevels() {
    return "Меньше нельзя! Должна быть хотя бы 1 оценка!";
}

std::string_view choosePictureFirst() {
    return "Сначала выберите рисунок!";
}

std::string pictureCopied(std::string_view name) {
    return "Рисунок скопирован: " + std::string(name);
}

std::string_view titleHint() {
    return "Ввести название программы";
}

std::string_view importChooserTitle() {
    return "Выберите файл с вопросами";
}

std::string_view importFilterDocuments() {
    return "Документы, тексты и другие тесты (*.docx *.odt *.txt *.gift)";
}

std::string_view importFilterOtherTest() {
    return "Вопросы другого теста: его bio_0.txt или файлы вопросов (*.txt)";
}

std::string_view importFilterAll() {
    return "Все файлы (*)";
}

std::string_view importOnlyOnQuestionPage() {
    return "Вопросы можно импортировать на странице ввода вопроса (кнопка \"Импорт вопросов…\").";
}

std::string_view importFileFull() {
    // The 100 is written into the literal, so a change of the limit has to be made here by hand.
    return "В файле уже 100 вопросов, больше в него не поместится. Закончите этот файл и импортируйте "
           "вопросы "
           "в следующий.";
}

std::string_view importNothingFound() {
    return "Вопросов не найдено: ничего не добавлено.";
}

std::string importLostPicture(int slot, std::string_view place, std::string_view reason) {
    // Slot 12, place "строка 40" and the reason from importPictureNameUnfit give "вопрос 12
    // (строка 40): имя рисунка не подходит". There is no line break at the end; whoever joins
    // several such lines adds it.
    return "вопрос " + std::to_string(slot) + " (" + std::string(place) + "): " + std::string(reason);
}

std::string_view importPictureNameUnfit() {
    return "имя рисунка не подходит";
}

std::string_view importPicturesLost() {
    // The line break at the end lets the list of questions start on its own line.
    return "Вопросы добавлены, но рисунки этих вопросов не удалось записать в папку, и они добавлены без "
           "рисунка:\n";
}

std::string_view printButtonCaption() {
    return "Печать теста…";
}

std::string_view printButtonHint() {
    return "Тест на бумаге: PDF с вариантами, ключами и шкалой оценок";
}

std::string_view printButtonName() {
    return "Печать теста";
}

std::string_view printDefaultTitle() {
    return "Тест";
}

std::string_view printFileSuffix() {
    // Begins with a space and ends with the extension, so it is appended directly to a name:
    // "Тест" becomes "Тест — варианты.pdf".
    return " — варианты.pdf";
}

std::string printReplaceQuestion(std::string_view path) {
    return "Файл «" + std::string(path) + "» уже есть. Заменить его?";
}

std::string_view printedWithNotes() {
    return "Тест напечатан, но:\n";
}

} // namespace wording
