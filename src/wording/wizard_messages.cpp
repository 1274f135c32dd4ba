/*
 * Supplies the questions, refusals, captions and reports for creating and editing question files.
 * Fixed texts are returned as views of string literals, which stay valid for the whole run. Texts
 * that include a name, path or number are built anew for each call and belong to the caller.
 */
#include "wording/wizard_messages.h"

namespace wording {

std::string_view noModeChosen() {
    return "Вы не сделали выбор!";
}

std::string_view noEditedFileChosen() {
    return "Вы не выбрали редактируемый файл!";
}

std::string_view noSectionCount() {
    return "Вы не выбрали количество разделов!";
}

std::string_view tooManySectionsInTopics() {
    return "Программа рассчитана на 10 разделов! Обратитесь к разработчику.";
}

// The limit of 10 is only words here, as in the text above; nothing in these functions counts
// sections.
std::string_view noMoreSections() {
    return "Программа рассчитана на 10 разделов - это очень много! Если вам необходимо больше, обратитесь к "
           "разработчику";
}

std::string_view newSectionQuestion() {
    return "Вы действительно  хотите начать новый раздел? ";
}

std::string_view addFileQuestion() {
    return "Вы  хотите добавить текстовый файл?";
}

std::string_view allPlannedFilesCreated() {
    return "Все файлы, которые Вы планировали, созданы. Если будете создавать еще, нажмите ОК. ";
}

// The figure 100 is part of the sentence, so it has to be kept in step with the limit applied
// elsewhere.
std::string_view noMoreQuestions() {
    return "Больше нельзя! В текстовом файле не может быть больше 100 вопросов!";
}

std::string_view finishEditingCaption() {
    return "Закончить редактирование";
}

std::string_view checkingInstructions() {
    // The pieces join with nothing between them, so each keeps its own trailing space. The button
    // names in capitals match captions in window_texts.h and must change with them.
    return "Введите альтернативные ответы и баллы за них. Если ответ неправильный - это должно быть 0 "
           "баллов, "
           "за правильный, желательно,- 1, но на Ваше усмотрение - до 10. Ответ не должен начинаться со "
           "знака "
           "препинания. Вы можете также выбрать рисунок, сопровождающий вопрос. После правильного оформления "
           "вопроса нажмите кнопку ДАЛЬШЕ.  Когда закончите, можете все проверить с помощью кнопок НАЗАД и "
           "ДАЛЬШЕ. Если Вы сделали какие-либо изменения, нажмите СОХРАНИТЬ ИЗМЕНЕНИЯ. Закончив проверку, "
           "нажмите ЗАКОНЧИТЬ СОЗДАНИЕ ФАЙЛА.";
}

std::string pictureNotLoaded(std::string_view name) {
    return "Рисунок " + std::string(name) +
           " не удалось загрузить из папки с программой. Вопрос показан без рисунка.";
}

std::string editingCaption(std::string_view fileName, bool entering, int question) {
    // The two branches differ in their runs of spaces as well as in one word, so merging them
    // would alter the caption.
    if (entering)
        return "Редактирование текстового файла:  " + std::string(fileName) +
               "    Номер вводимого вопроса -  " + std::to_string(question);
    return "Редактирование текстового файла:   " + std::string(fileName) +
           "   Номер редактируемого вопроса -  " + std::to_string(question);
}

std::string creatingCaption(int fileNo, bool entering, int question) {
    // The brackets around the choice are needed because ?: binds more loosely than +. File 3,
    // entering question 5, gives "№ 3. Номер вводимого вопроса -  5".
    return "Создание текстового файла № " + std::to_string(fileNo) +
           (entering ? ". Номер вводимого вопроса -  " : ". Номер редактируемого вопроса -  ") +
           std::to_string(question);
}

std::string_view finishCreatingQuestion() {
    return "Вы  уверены, что хотите закончить создание этого текстового файла? ";
}

std::string_view finishEditingQuestion() {
    return "Вы  уверены, что хотите закончить редактирование этого текстового файла? ";
}

// The path ends the text with no full stop after it, so no punctuation can be taken for part of
// the name.
std::string fileCreated(std::string_view path) {
    return "Успешно создан текстовый файл с именем:  " + std::string(path);
}

std::string fileEdited(std::string_view path) {
    return "Успешно отредактирован текстовый файл с именем   " + std::string(path);
}

} // namespace wording
