/*
 * Turns the data layer's codes into Russian sentences and changes no state, so the functions can
 * be called in any order once the file's constant strings exist. Errors of the system and of file
 * access go through systemReason, which gives the bare reason; describeError puts the action and
 * the file name before it, and the read, remove and write texts build on that. Damage inside a
 * file takes another path: readErrorText names the file and the line, expectedText words the
 * damage, and fieldText names the settings field. Questions and settings that break a rule have
 * their own functions, which number the question, answer, grade or topic.
 */
#include "wording/data_messages.h"

#include "data/cp1251.h"
#include "data/file_system.h"
#include "data/tzapis.h"

namespace wording {

namespace {

// The returned reason has no capital and no full stop because describeError sets it after "»: ".
// The return after the switch serves values without an enumerator: systemReason casts a plain int
// to this enum, and the cast checks nothing.
std::string fileErrorText(data::FileError error) {
    switch (error) {
    case data::FileError::NotRegularFile:
        return "это не обычный файл (папка, устройство или канал)";
    case data::FileError::TooLarge:
        return "файл больше 16 МиБ — это не файл теста";
    case data::FileError::NotRepresentable:
        return "имя файла нельзя записать в кодировке Windows-1251";
    }
    return "ошибка файла";
}

// The picture refusal of both validators points to the button that copies the picture.
const std::string copyHint =
    " имя рисунка нельзя записать в файл теста. Нажмите кнопку \"Копировать\": рисунок "
    "будет скопирован в папку с программой под подходящим именем.";

// What the settings line holds, for "нет строки: …" and the number refusals.
std::string fieldText(data::SettingsField field) {
    using F = data::SettingsField;
    // There is no default, so a compiler that warns about unhandled enumerators can point at a new
    // field that has no name here. At run time such a field would give an empty name, as None
    // does.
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
    // Built before the switch because several cases append it. For damage in a question file the
    // field can be None and the string empty; those cases don't use it.
    const std::string field = fieldText(e.field);
    switch (e.damage) {
    case D::BrokenLine:
        return lineDamageText(e.lineDamage);
    case D::MissingLine:
        // The test keeps a message from ending in a bare colon. With Password the text is "нет
        // строки: пароль", with None it is just "нет строки".
        return e.field == data::SettingsField::None ? "нет строки" : "нет строки: " + field;
    case D::NotANumber:
        return "ожидалось число: " + field;
    case D::NumberOutOfRange:
        // The bounds come with the error, so each field can have its own range: low 0, high 100
        // and GradePercent give "ожидалось число от 0 до 100: процент ответов".
        return "ожидалось число от " + std::to_string(e.low) + " до " + std::to_string(e.high) + ": " + field;
    case D::BadColour:
        // A default HexError is enough here, since hexErrorText gives the same words whatever the
        // error holds. If that function starts to read its argument, the real error has to be
        // carried in ReadError.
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

// Each phrase has to read on into a quoted file name, because describeError appends " «name»:
// reason" straight after it.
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
        // By this step the contents are in place, so the text says first that the file is written;
        // otherwise the teacher would take the work for lost.
        return "Файл записан, но не удалось пометить его только для чтения";
    case S::FlushFolder:
        return "Файл записан, но не удалось подтвердить, что он сохранён на диске";
    }
    return "";
}

} // namespace

namespace {

// The errors a teacher meets, by name; the system's own texts are in English or in the system's
// language, so none is shown.
const char* commonReason(std::error_code error) {
    using std::errc;
    struct Named {
        errc condition;
        const char* text;
    };
    // The conditions are the portable std::errc values, not the numbers of one system. The search
    // stops at the first match, so if two conditions are equal on some platform, the upper text
    // wins.
    static constexpr Named named[] = {
        {errc::no_such_file_or_directory, "нет такого файла или папки"},
        {errc::permission_denied, "нет доступа"},
        {errc::operation_not_permitted, "действие не разрешено"},
        {errc::file_exists, "файл с таким именем уже есть"},
        {errc::no_space_on_device, "на диске нет места"},
        {errc::read_only_file_system, "диск доступен только для чтения"},
        {errc::io_error, "ошибка ввода-вывода (диск повреждён или отключён)"},
        {errc::is_a_directory, "это папка"},
        {errc::not_a_directory, "часть пути — не папка"},
        {errc::filename_too_long, "слишком длинное имя файла"},
        {errc::too_many_files_open, "открыто слишком много файлов"},
        {errc::too_many_files_open_in_system, "открыто слишком много файлов"},
        {errc::device_or_resource_busy, "файл или устройство заняты"},
        {errc::invalid_argument, "недопустимое имя файла"},
        {errc::too_many_symbolic_link_levels, "на месте файла стоит символическая ссылка"},
        {errc::file_too_large, "файл слишком велик"},
        {errc::directory_not_empty, "папка не пуста"},
        {errc::cross_device_link, "файл нельзя перенести на другой диск"},
        {errc::illegal_byte_sequence, "в имени есть недопустимые знаки"},
        {errc::not_enough_memory, "не хватает памяти"},
        {errc::bad_file_descriptor, "файл не открыт"},
        {errc::resource_unavailable_try_again, "ресурс временно недоступен, повторите попытку"},
        {errc::operation_not_supported, "действие не поддерживается этой файловой системой"},
        {errc::function_not_supported, "действие не поддерживается этой файловой системой"},
        {errc::no_such_device, "нет такого устройства"},
        {errc::interrupted, "действие прервано"},
        {errc::timed_out, "время ожидания истекло"},
    };
    for (const Named& n : named) {
        // Comparing an error_code with an errc asks the code's category whether the two are
        // equivalent. That is how a native system number matches a portable condition, which
        // comparing error.value() could not do across platforms.
        if (error == n.condition)
            return n.text;
    }
    // A null pointer tells systemReason that there is no named text and that it must fall back on
    // the number.
    return nullptr;
}

} // namespace

std::string systemReason(std::error_code error) {
    // The category has to be checked before the cast, since a value has meaning only within its
    // category: the same integer can be a FileError here and something quite different in the
    // system's category. Asking commonReason first could also give a less exact text than the file
    // layer's own.
    if (error.category() == data::fileErrorCategory())
        return fileErrorText(static_cast<data::FileError>(error.value()));
    if (const char* text = commonReason(error))
        return text;
    // The number is kept so that an unusual error can still be looked up. A code that holds no
    // error ends here too and reads "системная ошибка 0", so callers should pass real errors.
    return "системная ошибка " + std::to_string(error.value());
}

// For the action "Не удалось удалить файл", the name "a.txt" and permission_denied the result is
// "Не удалось удалить файл «a.txt»: нет доступа". The name goes in unchanged, so one in another
// encoding must be converted before the call.
std::string describeError(std::string_view action, std::string_view fileName, std::error_code error) {
    std::string text(action);
    text += " «";
    text += fileName;
    text += "»: ";
    text += systemReason(error);
    return text;
}

std::string readFailedText(std::string_view fileName, std::error_code error) {
    return describeError("Не удалось прочитать файл", fileName, error);
}

std::string removeFailedText(std::string_view fileName, std::error_code error) {
    return describeError("Не удалось удалить файл", fileName, error);
}

// Code 0 has a text of its own, so an empty result means a code that isn't listed, not the absence
// of an error. A caller that shows the result has to reckon with an empty message.
std::string ioErrorText(int code) {
    switch (code) {
    case 0:
        return "Проблемы";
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

// expectedText puts this after "строка N: ", hence the small first letter and no full stop. The
// limit is taken from data::maxLineLength, so the message follows when the constant changes.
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

std::string questionProblemText(const data::QuestionProblem& problem) {
    using R = data::QuestionRule;
    // Both numbers are printed as stored, with no 1 added, so the problem must already count from
    // 1 as the teacher does. The answer number matters just for the two rules about a single
    // answer.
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
        // copyHint opens with a space and a small letter so that it can continue this sentence and
        // the one about a grade in settingsProblemText; keep both when rewording it.
        return "В вопросе № " + k + copyHint;
    }
    return "";
}

// Covers the same rules as questionProblemText, but as a bare reason that can follow the caller's
// own label. A new QuestionRule needs a case in both functions, or one of them returns an empty
// text. The picture rule leaves out the copy button, which belongs to the window.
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

std::string settingsProblemText(const data::SettingsProblem& problem) {
    using R = data::SettingsRule;
    // One index serves two rules with different meanings: the number of the grade for
    // UnwritablePicture and the line in the topic list for EmptyTopic. The other rules ignore it.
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

namespace {

// Shared by atomicErrorText and writeErrorText for a failure after the file got its final name. It
// must not sound like a failed write: the new contents are there, and what is unsure is whether
// they would survive a power cut.
std::string unconfirmedText(std::string_view fileName, std::error_code cause) {
    return "Файл «" + std::string(fileName) +
           "» записан, но не удалось подтвердить, что он сохранён на диске: " + systemReason(cause) +
           ". Проверьте диск и файл, прежде чем выключать компьютер.";
}

} // namespace

std::string atomicErrorText(const data::AtomicError& error, std::string_view displayName) {
    using S = data::AtomicStep;
    switch (error.step) {
    case S::Create:
        return describeError("Не удалось создать файл", displayName, error.cause);
    // Writing, flushing and closing share one text, as for the reader each means that the contents
    // could not be stored; the cause still tells them apart.
    case S::Write:
    case S::Flush:
    case S::Close:
        return describeError("Не удалось записать файл", displayName, error.cause);
    case S::Rename:
        // The action ends in the preposition "в", so the name that describeError appends reads as
        // the target of the rename.
        return describeError("Не удалось переименовать временный файл в", displayName, error.cause);
    // Leaves the switch for the unconfirmed text below, which is also what a step without a case
    // would get.
    case S::FlushFolder:
        break;
    }
    return unconfirmedText(displayName, error.cause);
}

std::string writeErrorText(const data::WriteError& error) {
    // Tested before the general wording because here the file is already written. The name is
    // converted in both branches: WriteError carries it in Windows-1251, while the messages are
    // UTF-8.
    if (error.step == data::WriteStep::FlushFolder)
        return unconfirmedText(data::cp1251ToUtf8(error.fileName), error.cause);
    return describeError(writeAction(error.step), data::cp1251ToUtf8(error.fileName), error.cause);
}

} // namespace wording
