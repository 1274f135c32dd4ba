/*
 * Turns the reasons for changing, skipping or refusing imported questions into Russian text.
 * Switches pick the wording for an enumerated reason, small functions put names and numbers into
 * fixed phrases, and the functions that take a record pass its fields on to these.
 * importFailureText is the outermost step: it puts the underlying cause into words, then has
 * importTroubleText build the sentence round them. For that reason the document, format and
 * encoding causes start in lower case and end without a full stop. Nothing is kept between calls.
 */
#include "wording/import_messages.h"

#include "wording/data_messages.h"
#include "wording/quoted.h"

namespace wording {

namespace {

// Opens with "укажите её", so it must follow words that have already named an encoding. It is a
// plain pointer: one operand of each + beside it has to be a std::string, as two character
// pointers cannot be added.
const char* const tryOtherEncodings =
    "укажите её: --encoding koi8-r или --encoding cp866 (а если файл всё же в Windows-1251, "
    "--encoding cp1251)";

} // namespace

std::string skippedNote(std::string_view reason) {
    return "пропущен: " + std::string(reason);
}

// Builds on skippedNote, so both notes open alike. With the reason "рисунок вне вопроса" and the
// text "Рис. 1" it gives "пропущен: рисунок вне вопроса («Рис. 1»)".
std::string skippedPartNote(std::string_view reason, std::string_view text) {
    std::string note = skippedNote(reason);
    // Without this test a part with no text would end in empty quotation marks.
    if (!text.empty())
        note += " («" + std::string(text) + "»)";
    return note;
}

std::string convertedNote(std::string_view from) {
    return "текст переведён из " + std::string(from) + " в обычный";
}

std::string negativeWeightNote() {
    return "отрицательный вес стал 0 баллов";
}

std::string roundedNote(std::string_view note) {
    return "округлено: " + std::string(note);
}

std::string plainFormsNote(std::string_view note) {
    return "заменены знаки, которых нет в кодировке Windows-1251: " + std::string(note);
}

// The trouble alone decides which arguments appear: some sentences use both, some only the
// subject, and NoQuestions neither. An argument the sentence has no place for is dropped silently.
// Where the detail is used it lands in mid-sentence, so it should bring no full stop of its own.
std::string importTroubleText(ImportTrouble trouble, std::string_view subject, std::string_view detail) {
    const std::string name = wording::quoted(subject);
    const std::string reason(detail);
    switch (trouble) {
    case ImportTrouble::DocumentUnread:
        return "Документ " + name + " не прочитан: " + reason + ". Ничего не изменено.";
    case ImportTrouble::NotTextDocument:
        return "Документ " + name + " не прочитан: это не текстовый документ (" + reason +
               "); вопросы читаются из документов Word (.docx) и LibreOffice Writer (.odt). Ничего не "
               "изменено.";
    case ImportTrouble::ArchiveNotDocument:
        return "Файл " + name +
               " не прочитан: это архив, но не документ Word (.docx) и не документ LibreOffice Writer "
               "(.odt). "
               "Ничего не изменено.";
    case ImportTrouble::Unrecognised:
        return "Файл " + name +
               " не распознан ни как GIFT, ни как Aiken, ни как нумерованный список вопросов («1. Вопрос», "
               "«а) "
               "ответ», правильный ответ отмечен «+» или строкой «Ответ: б»). Ничего не изменено.";
    case ImportTrouble::NotOpened:
        return "Файл " + name + " не открывается.";
    // Here the detail is a bare number as text: "50" reads "больше 50 МБ".
    case ImportTrouble::TooLarge:
        return "Файл " + name + " больше " + reason + " МБ: это не тест. Ничего не изменено.";
    case ImportTrouble::NotRead:
        return "Файл " + name + " не прочитан.";
    case ImportTrouble::RefusedFormat:
    case ImportTrouble::NotDecoded:
        return "Файл " + name + " не прочитан: " + reason + ". Ничего не изменено.";
    case ImportTrouble::UnknownEncoding:
        return "Кодировка " + name + " не известна.";
    case ImportTrouble::PictureDamaged:
        return "Рисунок " + name + " не читается: он повреждён.";
    case ImportTrouble::PictureNotConverted:
        return "Рисунок " + name + " не удалось перевести в JPEG.";
    case ImportTrouble::NoQuestionFiles:
        return "В папке " + name + " нет файлов с вопросами теста (bio_1.txt, cio_1.txt …).";
    case ImportTrouble::NotQuestionFileName:
        return "Файл " + name + " не файл с вопросами теста: их имена как bio_1.txt или cio_2.txt.";
    case ImportTrouble::NoQuestions:
        return "В файле нет вопросов.";
    // For these three the detail is already a complete message and is returned as it is. The
    // subject is not added, so the detail has to name the file or picture itself.
    case ImportTrouble::PictureNotWritten:
    case ImportTrouble::QuestionFileUnread:
    case ImportTrouble::QuestionFileDamaged:
        break;
    }
    return reason;
}

namespace {

// The words of the error underneath a failure, for importTroubleText's detail.
struct CauseText {
    // A reference, not a copy: the visitor must not outlive the failure it was made from.
    // importFailureText uses it only within one expression.
    const ImportFailure& failure;

    // The failure's own detail is used only when the cause is empty. A failure that relies on
    // detail, such as TooLarge with its limit, must therefore leave cause unset, or the cause's
    // words take the detail's place.
    std::string operator()(std::monostate) const { return failure.detail; }
    std::string operator()(const DocumentDamage& damage) const { return documentDamageText(damage); }
    std::string operator()(RefusedFormat format) const { return refusedFormatText(format); }
    std::string operator()(const DecodeError& error) const { return decodeErrorText(error); }
    std::string operator()(const data::WriteError& error) const { return writeErrorText(error); }
    std::string operator()(const data::ReadError& error) const { return readErrorText(error); }
    // A system error code does not know which file it concerns, so the subject is passed along
    // with it. This matters for QuestionFileUnread, whose sentence is nothing but this text.
    std::string operator()(std::error_code error) const { return readFailedText(failure.subject, error); }
};

} // namespace

// std::visit needs a CauseText overload for each alternative of Cause, so a new alternative needs
// one too. Nothing checks that trouble and cause belong together. For example, DocumentUnread with
// a PartMissing damage gives "Документ … не прочитан: в документе нет части …. Ничего не
// изменено."
std::string importFailureText(const ImportFailure& failure) {
    return importTroubleText(failure.trouble, failure.subject, std::visit(CauseText{failure}, failure.cause));
}

// PDF is the starting value and the other two formats replace it. The text has several sentences
// but no final full stop, since importTroubleText adds one after it.
std::string refusedFormatText(RefusedFormat format) {
    const char* kind = "документ PDF";
    if (format == RefusedFormat::OldWord)
        kind = "документ Word старого формата (.doc)";
    else if (format == RefusedFormat::Rtf)
        kind = "документ RTF";
    return "это " + std::string(kind) +
           ", а вопросы читаются из документов .docx и .odt. Откройте его в Word или LibreOffice "
           "Writer и сохраните как «Документ Word (.docx)» или «Текст ODF (.odt)», затем импортируйте снова";
}

std::string sourceKindText(SourceKindName kind) {
    switch (kind) {
    case SourceKindName::Word:
        return "документ Word";
    case SourceKindName::OpenDocument:
        return "документ LibreOffice";
    case SourceKindName::NumberedText:
        return "нумерованные вопросы";
    case SourceKindName::Gift:
        return "GIFT";
    case SourceKindName::Aiken:
        return "Aiken";
    case SourceKindName::TestFolder:
        return "вопросы другого теста";
    }
    // Each listed kind returns inside the switch, so the empty string is only for a value outside
    // the enumeration.
    return {};
}

// The line is read only for BadUtf8 and the encoding only for BadUtf16 and NulInText, so callers
// with another trouble can leave both at their defaults. Utf16WithoutMark breaks out to the return
// at the end, which also gives the function a result after the switch.
std::string decodeTroubleText(DecodeTrouble trouble, int line, std::string_view encoding) {
    // Ends in "в " because each case that uses it goes on with the encoding in the matching
    // grammatical form.
    const std::string notRussian = "файл не в UTF-8 и не в Windows-1251: похоже, он в ";
    switch (trouble) {
    case DecodeTrouble::Utf16WithoutMark:
        break;
    case DecodeTrouble::BadUtf8:
        return "файл не в кодировке UTF-8: неверный знак в строке " + std::to_string(line) +
               "; укажите верную кодировку: --encoding cp1251";
    case DecodeTrouble::BadUtf16:
        return "файл не в кодировке " + std::string(encoding) + ": в нём есть неполные или неверные знаки";
    case DecodeTrouble::NulInText:
        return "в тексте файла (" + std::string(encoding) + ") есть нулевые знаки: это не текстовый файл";
    case DecodeTrouble::LooksKoi8r:
        return notRussian + "кодировке KOI8-R; " + tryOtherEncodings;
    case DecodeTrouble::LooksCp866:
        return notRussian + "кодировке CP866 (DOS); " + tryOtherEncodings;
    case DecodeTrouble::LooksCp1252:
        return notRussian +
               "западноевропейской кодировке Windows-1252, в которой нет русских букв. Сохраните его в UTF-8 "
               "или, если он всё же в Windows-1251, укажите --encoding cp1251";
    // Separate from the guesses above: the byte 0x98 has no character in Windows-1251, so this
    // text states what was found and names no likely encoding.
    case DecodeTrouble::Byte98:
        return "в файле есть байт 0x98, которого нет в Windows-1251: файл в другой кодировке; " +
               std::string(tryOtherEncodings);
    }
    return "в файле есть нулевые байты: похоже, он в кодировке UTF-16 без метки порядка байтов (BOM). "
           "Сохраните его в UTF-8 или в UTF-16 с меткой BOM, либо укажите --encoding utf-16";
}

std::string utf8EncodingName(bool bom) {
    return bom ? "UTF-8 с BOM" : "UTF-8";
}

// The fragments name only the reason, not the question, so whoever shows them has to say which
// question is meant. SingleAnswer breaks out to the final return.
std::string giftRefusalText(GiftRefusal refusal) {
    switch (refusal) {
    case GiftRefusal::TitleNotClosed:
        return "название вопроса не закрыто знаками «::»";
    case GiftRefusal::NoAnswers:
        return "нет ответов в фигурных скобках: это описание, а не вопрос с выбором ответа";
    case GiftRefusal::BraceNotClosed:
        return "не закрыта фигурная скобка «{»";
    case GiftRefusal::SeveralBlocks:
        return "больше одного блока ответов или лишняя фигурная скобка: такой тип вопроса не поддерживается";
    case GiftRefusal::Essay:
        return "вопрос-эссе (пустые скобки) не поддерживается";
    case GiftRefusal::Numerical:
        return "числовой вопрос не поддерживается";
    case GiftRefusal::TrueFalse:
        return "вопрос «верно/неверно» не поддерживается";
    case GiftRefusal::Matching:
        return "вопрос на соответствие не поддерживается";
    case GiftRefusal::ShortAnswer:
        return "вопрос с кратким ответом (нет неверных ответов «~») не поддерживается";
    case GiftRefusal::BadWeight:
        return "неверный вес ответа: ожидалось число между знаками «%»";
    case GiftRefusal::TextBeforeAnswers:
        return "перед первым ответом стоит текст без знака «=» или «~»";
    case GiftRefusal::SingleAnswer:
        break;
    }
    return "вопрос с выбором из одного ответа: платформа обучения такой вопрос не принимает";
}

std::string aikenRefusalText(AikenRefusal refusal) {
    switch (refusal) {
    case AikenRefusal::OptionsWithoutQuestion:
        return "варианты ответа без текста вопроса";
    case AikenRefusal::NoOptions:
        return "у вопроса нет вариантов ответа";
    case AikenRefusal::NotClosed:
        return "вопрос не закончен строкой «ANSWER: буква» или «Ответ: буква»";
    case AikenRefusal::AnswerLineWithoutQuestion:
        return "строка ответа («ANSWER:» или «Ответ:») без вопроса";
    case AikenRefusal::UnknownLetter:
        return "в строке ответа указана буква, которой нет среди вариантов ответа";
    case AikenRefusal::FewerThanTwo:
        break;
    }
    return "меньше двух вариантов ответа: платформа обучения такой вопрос не принимает";
}

std::string notUtf8Text() {
    return "файл не в кодировке UTF-8";
}

// A picture without a name gets its own sentence, so that no empty quotation marks appear in the
// middle.
std::string textPictureNotCarried(std::string_view name) {
    if (name.empty())
        return "рисунок в тексте не перенесён";
    return "рисунок " + wording::quoted(name) + " в тексте не перенесён";
}

// The NoAnswer wording is also used by conversionRefusalText, so changing it changes the
// conversion messages too.
std::string layoutSkipText(LayoutSkip skip) {
    switch (skip) {
    case LayoutSkip::TableRow:
        return "строка таблицы: не вопрос и не ответ";
    case LayoutSkip::PictureOutsideQuestion:
        return "рисунок вне вопроса";
    case LayoutSkip::AfterAnswers:
        return "после ответов: не вопрос и не ответ";
    case LayoutSkip::NoQuestionNorAnswer:
        return "не вопрос и не ответ";
    case LayoutSkip::NoAnswer:
        return "нет ни одного ответа";
    case LayoutSkip::OneAnswer:
        return "только один ответ";
    case LayoutSkip::NoRightAnswer:
        return "не указан правильный ответ";
    case LayoutSkip::NoQuestionText:
        break;
    }
    return "нет текста вопроса";
}

// Passes all the fields on without looking at the trouble; decodeTroubleText ignores those it does
// not need.
std::string decodeErrorText(const DecodeError& error) {
    return decodeTroubleText(error.trouble, error.line, error.encoding);
}

// Only words the refusal: the count is not compared with anything here, and the limit of 8 is
// fixed in the text. Nine answers give "ответов 9, а в вопросе может быть не больше 8".
std::string tooManyAnswers(std::size_t answers) {
    return "ответов " + std::to_string(answers) + ", а в вопросе может быть не больше 8";
}

// The number is printed as given, so pass the one the reader should see, not a zero-based index.
std::string emptyAnswer(std::size_t answer) {
    return "ответ № " + std::to_string(answer) + " пустой";
}

std::string unknownAnswerLetter(bool inKey, std::string_view letter, std::size_t answers) {
    // The std::string round the conditional is needed: both branches are literals, and a literal
    // cannot be added to the one that follows.
    return std::string(inKey ? "в ключе ответов " : "в строке «Ответ» ") + "указан ответ " +
           wording::quoted(letter) + ", а ответов " + std::to_string(answers);
}

// The key has a sentence of its own and returns at once, ignoring letters. The other ways only
// choose the middle words: Bold with letters set gives "правильные ответы определены по жирному
// шрифту буквы ответа", meaning that only the answer's letter was formatted.
std::string rightAnswersNote(RightBy by, bool letters) {
    const char* words = "по цвету текста";
    switch (by) {
    case RightBy::Key:
        return "правильные ответы взяты из ключа в конце документа";
    case RightBy::Bold:
        words = "по жирному шрифту";
        break;
    case RightBy::Underline:
        words = "по подчёркиванию";
        break;
    case RightBy::Highlight:
        words = "по выделению цветом";
        break;
    case RightBy::Colour:
        break;
    }
    // The brackets round the conditional matter, because + binds tighter than ?:.
    return std::string("правильные ответы определены ") + words + (letters ? " буквы ответа" : "");
}

std::string secondPicture(std::string_view origin) {
    return "рисунок " + wording::quoted(origin) + " не перенесён: у вопроса может быть только один рисунок";
}

std::string picturePartLost(std::string_view name, std::string_view reason) {
    return "рисунок " + wording::quoted(name) + " не перенесён: " + std::string(reason);
}

// An empty format means unknown, exactly "emf" gives EMF, and any other text is shown as WMF. The
// comparison is case-sensitive, so pass the lower-case form.
std::string pictureFormatLost(std::string_view name, std::string_view format) {
    const std::string kind = format.empty() ? std::string("неизвестном формате")
                                            : std::string("формате ") + (format == "emf" ? "EMF" : "WMF");
    return "рисунок " + wording::quoted(name) + " в " + kind +
           " не перенесён (так хранятся, например, формулы старого редактора): вставьте его как рисунок PNG "
           "или "
           "JPEG";
}

std::string outsidePictureLost(std::string_view relation) {
    return "рисунок вне документа (связь " + wording::quoted(relation) + ") не перенесён";
}

std::string odtOutsidePictureLost(std::string_view image) {
    return "рисунок вне документа (" + wording::quoted(image) + ") не перенесён";
}

std::string embeddedObjectLost() {
    return "формула или встроенный объект не перенесены: вставьте его как рисунок PNG или JPEG";
}

// A forbidden document type declaration takes precedence: the line number is then left out of the
// message.
std::string xmlPartDamaged(std::string_view part, bool doctype, long long line) {
    if (doctype)
        return "часть " + wording::quoted(part) +
               " повреждена: в ней объявление типа документа, которого в документах не бывает";
    return "часть " + wording::quoted(part) + " повреждена: ошибка XML в строке " + std::to_string(line);
}

std::string partNestedTooDeep(std::string_view part, int limit) {
    return "часть " + wording::quoted(part) + " повреждена: её элементы вложены глубже " +
           std::to_string(limit) + " уровней";
}

// The shared opening of partTooLarge and partDamaged. xmlPartDamaged and partNestedTooDeep spell
// out the same words themselves, so a change of wording has to reach them as well.
std::string partName(std::string_view part) {
    return "часть " + wording::quoted(part);
}

std::string archiveTooLarge(std::size_t megabytes) {
    return "файл больше " + std::to_string(megabytes) + " МБ";
}

std::string archiveDamageText(ArchiveDamage damage) {
    switch (damage) {
    case ArchiveDamage::NoCatalogue:
        return "архив документа повреждён (не найден его каталог)";
    case ArchiveDamage::TooManyParts:
        return "в архиве документа слишком много частей или его каталог повреждён";
    case ArchiveDamage::Catalogue:
        break;
    }
    return "каталог архива документа повреждён";
}

std::string partMissing(std::string_view part) {
    return "в документе нет части " + wording::quoted(part);
}

// The megabytes are the size the part unpacks to, not the limit, unlike in archiveTooLarge.
std::string partTooLarge(std::string_view part, std::size_t megabytes) {
    return partName(part) + " распаковывается в " + std::to_string(megabytes) +
           " МБ, больше допустимого (похоже на архивную бомбу)";
}

std::string partDamaged(std::string_view part) {
    return partName(part) + " повреждена";
}

// Picks the fields that count for the trouble; the others are ignored. megabytes has two meanings:
// the limit for ArchiveTooLarge, the part's unpacked size for PartTooLarge. Whoever fills the
// record must set the right one.
std::string documentDamageText(const DocumentDamage& damage) {
    switch (damage.trouble) {
    case DocumentTrouble::ArchiveTooLarge:
        return archiveTooLarge(damage.megabytes);
    case DocumentTrouble::NoCatalogue:
        return archiveDamageText(ArchiveDamage::NoCatalogue);
    case DocumentTrouble::TooManyParts:
        return archiveDamageText(ArchiveDamage::TooManyParts);
    case DocumentTrouble::Catalogue:
        return archiveDamageText(ArchiveDamage::Catalogue);
    case DocumentTrouble::PartMissing:
        return partMissing(damage.part);
    case DocumentTrouble::PartTooLarge:
        return partTooLarge(damage.part, damage.megabytes);
    case DocumentTrouble::PartDamaged:
        return partDamaged(damage.part);
    case DocumentTrouble::XmlDamaged:
        return xmlPartDamaged(damage.part, damage.doctype, damage.line);
    case DocumentTrouble::NestedTooDeep:
        return partNestedTooDeep(damage.part, damage.depth);
    }
    // Reached only by a value outside the enumeration, which is reported as a damaged part.
    return partDamaged(damage.part);
}

// Each wording also says that the question was taken without its picture, so this is a note on an
// accepted question, not a refusal.
std::string testPictureLostText(TestPictureLost lost, std::string_view name) {
    switch (lost) {
    case TestPictureLost::TooLarge:
        return "рисунок " + wording::quoted(name) + " слишком велик, вопрос взят без него";
    case TestPictureLost::Missing:
        return "рисунка " + wording::quoted(name) + " нет в папке теста, вопрос взят без него";
    case TestPictureLost::NotAPicture:
        break;
    }
    return "файл " + wording::quoted(name) + " не рисунок, вопрос взят без него";
}

std::string questionTextPlace() {
    return "текст вопроса";
}

// The prefix of both rounding notes, weightRounded and fractionRounded. emptyAnswer writes the
// same words itself.
std::string answerPlace(std::size_t answer) {
    return "ответ № " + std::to_string(answer);
}

// The numbers arrive already formatted and nothing is calculated. Answer 2 with "33.3" and "3"
// gives "ответ № 2: вес 33.3 % → 3 из 10". The scale of 10 is fixed in the text, while
// fractionRounded is given its total.
std::string weightRounded(std::size_t answer, std::string_view weight, std::string_view points) {
    return answerPlace(answer) + ": вес " + std::string(weight) + " % → " + std::string(points) + " из 10";
}

// Differs from nothingScores in blaming the rounding: the weights were there, but no answer kept
// any points.
std::string noRightAfterRounding() {
    return "не указан правильный ответ: после округления весов ни один ответ не получает баллов";
}

std::string singleAnswerNotExported() {
    return "вопрос с одним ответом: платформа обучения не принимает вопрос с выбором из одного варианта";
}

std::string nothingScores() {
    return "не указан правильный ответ: ни один ответ не получает баллов";
}

// answers is read only for TooManyAnswers and problem only for WriterRefuses. The other refusals
// need nothing but the trouble.
std::string conversionRefusalText(const ConversionRefusal& refusal) {
    switch (refusal.trouble) {
    case ConversionTrouble::NoAnswer:
        return layoutSkipText(LayoutSkip::NoAnswer);
    case ConversionTrouble::TooManyAnswers:
        return tooManyAnswers(refusal.answers);
    case ConversionTrouble::NoRightAfterRounding:
        return noRightAfterRounding();
    case ConversionTrouble::WriterRefuses:
        break;
    case ConversionTrouble::SingleAnswer:
        return singleAnswerNotExported();
    case ConversionTrouble::NothingScores:
        return nothingScores();
    }
    // WriterRefuses arrives here. The optional is tested before it is read, so a refusal without a
    // problem gives an empty string.
    return refusal.problem ? importRefusalText(*refusal.problem) : std::string();
}

// The opposite direction to weightRounded, from points to a percentage. The caller does the
// division: answer 1 with "1", 3, "33.3333" and "33.33" gives "ответ № 1: 1 из 3 = 33.3333 % →
// 33.33 %".
std::string fractionRounded(std::size_t answer, std::string_view points, int total, std::string_view exact,
                            std::string_view fraction) {
    return answerPlace(answer) + ": " + std::string(points) + " из " + std::to_string(total) + " = " +
           std::string(exact) + " % → " + std::string(fraction) + " %";
}

std::string sharesOff(std::string_view sum) {
    return "сумма долей правильных ответов после округления " + std::string(sum) + " %, а не 100 %";
}

// Chooses the Russian noun form from the last digits: 1 gives "1 балл", 3 gives "3 балла", and 0
// and 5 keep the default "баллов". 21 ends in 1 and gives "21 балл".
std::string pointsWord(int n) {
    // The sign is dropped first because the remainder of a negative number is negative in C++: -2
    // would leave -2 as its last digit and miss the "балла" branch.
    const int last2 = (n < 0 ? -n : n) % 100;
    const int last = last2 % 10;
    const char* word = "баллов";
    // Numbers ending in 11 to 14 keep "баллов" whatever their last digit: for 112, last2 is 12, so
    // the 2 is never looked at.
    if (last2 < 11 || last2 > 14) {
        if (last == 1)
            word = "балл";
        else if (last >= 2 && last <= 4)
            word = "балла";
    }
    return std::to_string(n) + " " + word;
}

// The two slashes make the line a GIFT comment, and the second line break leaves the blank line
// that separates it from the first question.
std::string giftHeader() {
    return "// Выгружено из папки теста «Лумрада»: вопросы с выбором ответа.\n\n";
}

// The leading space lets this be appended directly to other text.
std::string giftPictureLeft(std::string_view picture) {
    return " (рисунок " + wording::quoted(picture) + " в GIFT не переносится)";
}

} // namespace wording
