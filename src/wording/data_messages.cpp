/*
 * Turns the data layer's error codes into Russian texts. Damage found while reading goes through
 * readErrorText, which puts the file and line before what expectedText says, itself built from
 * fieldText, lineDamageText and hexErrorText. A failed write goes through writeErrorText, where
 * describeError joins writeAction's phrase, the file name and systemReason. The validators'
 * refusals and the input/output codes map straight to a sentence. No state is kept between calls,
 * and a value without a text of its own gives an empty string, except in fileErrorText.
 */
#include "wording/data_messages.h"

#include "data/cp1251.h"
#include "data/file_system.h"
#include "data/tzapis.h"

namespace wording {

namespace {

// The texts start in lower case and have no full stop because describeError sets them after a
// colon.
std::string fileErrorText(data::FileError error) {
    switch (error) {
    case data::FileError::NotRegularFile:
        return "это не обычный файл (папка, устройство или канал)";
    case data::FileError::TooLarge:
        // The limit is spelled out in the text, unlike those in expectedText that come from
        // constants, so a change of the limit has to be repeated here.
        return "файл больше 16 МиБ — это не файл теста";
    case data::FileError::NotRepresentable:
        return "имя файла нельзя записать в кодировке Windows-1251";
    }
    // Reached for a number that matches no enumerator, which the cast in systemReason lets
    // through; the general text keeps the reason from being empty.
    return "ошибка файла";
}

// The picture refusal of both validators points to the button that copies the picture.
const std::string copyHint =
    " имя рисунка нельзя записать в файл теста. Нажмите кнопку \"Копировать\": рисунок "
    "будет скопирован в папку с программой под подходящим именем.";

// What the settings line holds, for "нет строки: …" and the number refusals.
std::string fieldText(data::SettingsField field) {
    using F = data::SettingsField;
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a new field that has no text yet.
    switch (field) {
    case F::None:
        return "";
    case F::Title:
        return "название программы";
    case F::IconNo:
        return "номер иконки";
    case F::MainColour:
        return "основной цвет";
    case F::BarColour:
        return "цвет верхней и нижней панели";
    case F::CentreColour:
        return "цвет центральной панели";
    case F::Password:
        return "пароль";
    case F::FileCount:
        return "количество текстовых файлов";
    case F::Description:
        return "описание теста";
    case F::DescriptionEnd:
        return "\".\" после описания";
    case F::LevelCount:
        return "количество уровней оценок";
    case F::GradeName:
        return "оценка";
    case F::GradeMessage:
        return "сообщение оценки";
    case F::GradePercent:
        return "процент ответов";
    case F::GradePicture:
        return "имя рисунка оценки";
    case F::LevelsEnd:
        return "\".\" после уровней оценок";
    case F::DrawingMode:
        return "способ вывода вопросов";
    case F::Count:
        return "количество вопросов или разделов";
    case F::Topic:
        return "тема раздела или \".\"";
    }
    return "";
}

// What the damaged line should have been.
std::string expectedText(const data::ReadError& e) {
    using D = data::Damage;
    // Worked out before the switch although several cases ignore it; for None it is an empty
    // string.
    const std::string field = fieldText(e.field);
    switch (e.damage) {
    case D::BrokenLine:
        return lineDamageText(e.lineDamage);
    case D::MissingLine:
        // Without a field the colon goes too, so the text does not end in a dangling ": "; with
        // Password it reads "нет строки: пароль".
        return e.field == data::SettingsField::None ? "нет строки" : "нет строки: " + field;
    case D::NotANumber:
        return "ожидалось число: " + field;
    case D::NumberOutOfRange:
        // The bounds travel in the error itself: low 1, high 10 and FileCount give "ожидалось
        // число от 1 до 10: количество текстовых файлов".
        return "ожидалось число от " + std::to_string(e.low) + " до " + std::to_string(e.high) + ": " + field;
    case D::BadColour:
        // hexErrorText ignores its argument, so an empty HexError is enough to get the shared
        // wording.
        return field + ": " + hexErrorText(data::HexError{});
    case D::BadIconNo:
        return "ожидался номер иконки от 0 до " + std::to_string(data::maxIconNo);
    case D::PictureWithFolder:
        return "ожидалось имя рисунка без папки";
    case D::TooManyQuestions:
        return "в файле больше " + std::to_string(data::maxQuestions) + " вопросов";
    case D::NoQuestionText:
        return "нет строки с текстом вопроса";
    case D::NoMarkerLine:
        return "нет строки с отметкой рисунка";
    case D::TooManyAnswers:
        return "в вопросе больше " + std::to_string(data::maxAnswers) + " ответов";
    case D::UnendedQuestion:
        return "нет строки ответа или баллов: вопрос не закончен строкой \".\"";
    case D::BadPoints:
        return "ожидалось число баллов от 0 до 255 после \",\" или \".\"";
    }
    return "";
}

// Each phrase has to read on into the quoted file name that describeError puts after it, so none
// ends in punctuation or a space.
std::string writeAction(data::WriteStep step) {
    using S = data::WriteStep;
    switch (step) {
    case S::RemoveTemporary:
        return "Не удалось удалить временный файл";
    case S::Create:
        return "Не удалось создать файл";
    case S::Write:
        return "Не удалось записать файл";
    case S::Flush:
        return "Не удалось записать на диск файл";
    case S::Close:
        return "Не удалось закрыть файл";
    case S::ClearReadOnly:
        return "Не удалось снять пометку «только для чтения» с файла";
    case S::Rename:
        return "Не удалось заменить файл";
    case S::SetReadOnly:
        // The one step whose failure leaves the new contents written, so the text says that first.
        return "Файл записан, но не удалось пометить его только для чтения";
    }
    return "";
}

} // namespace

// The category is compared before the cast because an error number has a meaning only within its
// category: the same value from the system's category would otherwise get a FileError text.
std::string systemReason(std::error_code error) {
    if (error.category() == data::fileErrorCategory())
        return fileErrorText(static_cast<data::FileError>(error.value()));
    return error.message();
}

// Adds the space, the quotes and the colon itself: "Не удалось создать файл" and "a.txt" give "Не
// удалось создать файл «a.txt»: " followed by the reason. The name is copied byte for byte, so it
// must already be UTF-8.
std::string describeError(std::string_view action, std::string_view fileName, std::error_code error) {
    std::string text(action);
    text += " «";
    text += fileName;
    text += "»: ";
    text += systemReason(error);
    return text;
}

// Code 0 has a text too, so an empty result means a code outside the table, not code 0.
std::string ioErrorText(int code) {
    switch (code) {
    case 0:
        return "Проблемы";
    // Two codes share one text, so the code cannot be told back from the message.
    case 2:
    case 87:
        return "Файл не найден";
    case 3:
        return "Ошибочное имя файла";
    case 4:
        return "Слишком много открытых файлов";
    case 5:
        return "Файл не доступен";
    case 100:
        return "Достигнут конец файла ";
    case 101:
        return "Диск переполнен при работе с файлом";
    case 106:
        return "Ошибка ввода при работе с файлом";
    default:
        return "";
    }
}

// Also supplies the BrokenLine wording of expectedText, where it follows "строка N: "; hence the
// lower case.
std::string lineDamageText(data::LineDamage damage) {
    switch (damage) {
    case data::LineDamage::TooLong:
        return "строка длиннее " + std::to_string(data::maxLineLength) + " знаков";
    case data::LineDamage::NotScrambled:
        return "строка обрезана или испорчена: у неё нет вида зашифрованной строки";
    }
    return "";
}

std::string hexErrorText(const data::HexError& /*error*/) {
    return "Недопустимое представление 16-ричного числа";
}

std::string readErrorText(const data::ReadError& error) {
    if (error.line == 0)
        return "Файл «" + error.fileName + "» не удалось прочитать: " + expectedText(error);
    return "Файл «" + error.fileName + "» повреждён: строка " + std::to_string(error.line) + ": " +
           expectedText(error);
}

// The question and answer numbers are printed as they come, with nothing added, so they must
// already count the way the teacher does. The answer number matters only to the two rules about a
// single answer.
std::string questionProblemText(const data::QuestionProblem& problem) {
    using R = data::QuestionRule;
    const std::string k = std::to_string(problem.question);
    const std::string j = std::to_string(problem.answer);
    switch (problem.rule) {
    case R::NoQuestionText:
        return "Вопрос № " + k + " не содержит самого вопроса. Вы не забыли его набрать?";
    case R::EmptyAnswer:
        return "В вопросе № " + k + " не заполнен ответ № " + j;
    case R::PunctuationAnswer:
        return "В вопросе № " + k + "  ответ № " + j + "  начинается со знака препинания. Уберите его!";
    case R::NoRightAnswer:
        return "В вопросе № " + k + " не указан правильный ответ!";
    case R::UnwritablePicture:
        // copyHint starts with a space, so it joins directly after the number: "В вопросе № 3 имя
        // рисунка…".
        return "В вопросе № " + k + copyHint;
    }
    return "";
}

// Covers the same rules as questionProblemText but as lower-case fragments for the caller to place
// after its own naming of the question. The picture case leaves out copyHint, since that speaks of
// pressing a button.
std::string importRefusalText(const data::QuestionProblem& problem) {
    using R = data::QuestionRule;
    const std::string j = std::to_string(problem.answer);
    switch (problem.rule) {
    case R::NoQuestionText:
        return "нет текста вопроса";
    case R::EmptyAnswer:
        return "не заполнен ответ № " + j;
    case R::PunctuationAnswer:
        return "ответ № " + j + " начинается со знака препинания («,» или «.»)";
    case R::NoRightAnswer:
        return "не указан правильный ответ: ни один ответ не получает баллов";
    case R::UnwritablePicture:
        return "имя рисунка нельзя записать в файл теста";
    }
    return "";
}

// What the index counts depends on the rule: the grade for UnwritablePicture, the row in the list
// of topics for EmptyTopic. The other rules do not use it.
std::string settingsProblemText(const data::SettingsProblem& problem) {
    using R = data::SettingsRule;
    const std::string i = std::to_string(problem.index);
    switch (problem.rule) {
    case R::NoLevelCount:
        return "Не написано количество уровней! Вернитесь на нужное место и заполните!";
    case R::EmptyGradeName:
        return "Заполнение поля ОЦЕНКА обязательно! Вернитесь на нужное место и заполните!";
    case R::UnwritablePicture:
        return "В оценке № " + i + copyHint;
    case R::NoQuestionCount:
        return "Укажите количество вопросов, которое программа будет выбирать из файла!";
    case R::TopicCountMismatch:
        return "У Вас не совпадает количество разделов и количество названий разделов (обязательно должно "
               "совпадать)! Может Вы забыли дать название разделу? Вернитесь и найдите ошибку!";
    case R::EmptyTopic:
        return "В списке тем разделов строка № " + i +
               " пустая! Уберите пустую строку или напишите тему. Вернитесь и найдите ошибку!";
    }
    return "";
}

// The error holds the file name in Windows-1251; it is converted here because describeError joins
// it with UTF-8 text. The cause passes through systemReason, so a FileError behind the failure is
// worded in Russian.
std::string writeErrorText(const data::WriteError& error) {
    return describeError(writeAction(error.step), data::cp1251ToUtf8(error.fileName), error.cause);
}

} // namespace wording
