/*
 * Supplies the words printed on the test's pages and the reasons a print was refused. The page
 * texts are small functions that return a new string for each call. A refusal goes through
 * printFailureText, which words the underlying error if the failure carries one and otherwise
 * falls back on the kind of trouble.
 */
#include "wording/print_messages.h"

#include "wording/data_messages.h"
#include "wording/file_messages.h"
#include "wording/quoted.h"

namespace wording {

// The number is printed as given, so counting has to start at 1 before the call.
std::string variantHeading(std::size_t variant) {
    return "Вариант " + std::to_string(variant);
}

std::string severalRightNote() {
    return "Верных ответов может быть несколько: отметьте все.";
}

std::string nameLabel() {
    return "Фамилия, имя:";
}

std::string formLabel() {
    return "Класс:";
}

std::string keysHeading() {
    return "Ответы";
}

std::string seedNote(std::uint64_t seed) {
    return "Варианты перемешаны с числом " + std::to_string(seed) + ": с ним те же варианты получатся снова.";
}

std::string keyHeading(std::size_t variant) {
    return "Ключ, вариант " + std::to_string(variant);
}

std::string scaleHeading() {
    return "Шкала оценок";
}

// The leading space and dash let the result be appended straight to a name: 90 gives " — от 90 %".
std::string levelFrom(int percent) {
    return " — от " + std::to_string(percent) + " %";
}

std::string pageFooter(int page, int pages) {
    return "стр. " + std::to_string(page) + " из " + std::to_string(pages);
}

std::string pdfCreator() {
    return "Лумрада";
}

std::string defaultTitle() {
    return "Вирма";
}

std::string answerLetter(int position) {
    static const char* const letters[] = {"а", "б", "в", "г", "д", "е", "ж", "з"};
    // The range is tested before the array is read: 1 takes index 0, 8 takes index 7, and 0 or 9
    // gives "?".
    return position >= 1 && position <= 8 ? letters[position - 1] : "?";
}

std::string noRightAnswerKey() {
    return "нет верного ответа";
}

std::string keyPoints(std::string_view points) {
    return " (баллы: " + std::string(points) + ")";
}

std::string printTroubleText(PrintTrouble trouble, std::string_view subject, std::string_view detail) {
    const std::string s(subject);
    switch (trouble) {
    // These three are worded from their cause in printFailureText; called here directly, they give
    // the bare subject.
    case PrintTrouble::FileUnread:
    case PrintTrouble::FileDamaged:
    case PrintTrouble::TargetRefused:
        break;
    case PrintTrouble::EmptySection:
        return "В разделе " + s + " нет файлов с вопросами.";
    case PrintTrouble::NotQuestionFile:
        return wording::quoted(s) + " — не файл с вопросами этой папки.";
    case PrintTrouble::VariantsOutOfRange:
        // The subject is the upper limit already in text form: "30" gives "от 1 до 30".
        return "Вариантов может быть от 1 до " + s + ".";
    case PrintTrouble::SectionOutOfRange:
        return "Раздел — число от 1 до 10.";
    case PrintTrouble::NoQuestionFiles:
        return "В папке нет файлов с вопросами: печатать нечего.";
    case PrintTrouble::NoQuestions:
        return "В выбранных файлах нет ни одного вопроса: печатать нечего.";
    case PrintTrouble::PdfNotBegun:
        return "Не удалось начать запись PDF.";
    case PrintTrouble::PdfNotFinished:
        return "Не удалось дописать PDF.";
    case PrintTrouble::NotCreated:
        return "Не удалось создать файл " + wording::quoted(s) + ": " + std::string(detail);
    case PrintTrouble::NotWritten:
        return "Не удалось записать файл " + wording::quoted(s) + ": " + std::string(detail);
    }
    // Also reached by a value outside the enumerators, so every path returns a string.
    return s;
}

namespace {

// The words of the error underneath a refused print.
struct PrintCauseText {
    // A reference is enough, since the visitor lives only for the std::visit call.
    const PrintFailure& failure;

    // std::visit needs an overload for each alternative, though printFailureText handles the empty
    // cause before visiting.
    std::string operator()(std::monostate) const { return failure.subject; }
    std::string operator()(std::error_code error) const { return readFailedText(failure.subject, error); }
    std::string operator()(const data::ReadError& error) const { return readErrorText(error); }
    std::string operator()(data::OutputRefusal refusal) const {
        return targetRefusalText(refusal, TargetOf::Print, failure.subject);
    }
};

} // namespace

std::string printFailureText(const PrintFailure& failure) {
    // A cause takes precedence: when one is set, trouble and detail are not consulted.
    if (!std::holds_alternative<std::monostate>(failure.cause))
        return std::visit(PrintCauseText{failure}, failure.cause);
    return printTroubleText(failure.trouble, failure.subject, failure.detail);
}

std::string picturePrintedWithout(std::string_view name) {
    return "рисунок " + wording::quoted(name) + " не найден или не читается; напечатано без него";
}

} // namespace wording
