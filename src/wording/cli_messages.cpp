/*
 * Turns the outcomes of the command-line tool into Russian UTF-8 text and returns it; nothing is
 * printed and no state is kept, so the caller picks the stream. Refusals start from an enum value:
 * usageReason words a bad call and usageText frames it, while gateRefusalText words a password
 * refusal. The import, export and print texts put names, reasons and counts into fixed sentences
 * without checking that they agree. usageText and helpText end with their own line break; the
 * other fixed wordings bring none, so the caller has to end the line.
 */
#include "wording/cli_messages.h"

#include "wording/quoted.h"

namespace wording {

namespace {

// Gives only the middle of the message; usageText adds the program name and the help hint. What
// subject holds depends on the rule: an option, a command, a path or the rejected value. Rules
// about something left out, such as NoCommand or NoPdf, don't read it.
std::string usageReason(const UsageProblem& p) {
    const std::string& s = p.subject;
    switch (p.rule) {
    case UsageRule::NoCommand:
        return "не указана команда: check, import, export или print";
    case UsageRule::UnknownCommand:
        return "неизвестная команда " + wording::quoted(s);
    case UsageRule::UnknownOption:
        return "неизвестный параметр " + wording::quoted(s);
    case UsageRule::OptionWithoutValue:
        return "после " + wording::quoted(s) + " нужно значение";
    case UsageRule::OptionTwice:
        return "параметр " + wording::quoted(s) + " указан дважды";
    case UsageRule::ExtraArgument:
        return "лишний аргумент " + wording::quoted(s);
    case UsageRule::NoFolder:
        return "папки " + wording::quoted(s) + " нет";
    case UsageRule::CheckTakesNoOptions:
        return "у команды check нет параметров";
    // The range 1 to 10 is written out here, in BadSection and in helpText, so a change to it has
    // to reach all three.
    case UsageRule::NoSection:
        return "не указан раздел: --section N (1..10)";
    case UsageRule::BadSection:
        return "раздел должен быть числом от 1 до 10, а не " + wording::quoted(s);
    case UsageRule::NoQuestionFile:
        return "не указан файл с вопросами";
    case UsageRule::BadImportFormat:
        return "формат должен быть gift, aiken или text, а не " + wording::quoted(s);
    // The encodings listed here are repeated in the import part of helpText; the two lists have to
    // stay equal.
    case UsageRule::BadEncoding:
        return "кодировка должна быть utf-8, cp1251, utf-16, cp866 или koi8-r, а не " + wording::quoted(s);
    case UsageRule::NoSuchFile:
        return "файла " + wording::quoted(s) + " нет";
    case UsageRule::NoExportFormat:
        return "не указан формат: --to gift или --to moodle-xml";
    case UsageRule::BadExportFormat:
        return "формат должен быть gift или moodle-xml, а не " + wording::quoted(s);
    case UsageRule::NotQuestionFileName:
        return wording::quoted(s) + " — не файл с вопросами";
    case UsageRule::SectionAndFiles:
        return "укажите либо раздел (--section), либо файлы, но не то и другое";
    case UsageRule::BadNumber:
        // Here subject is the option and value is what was typed: "--variants" with low 1, high 20
        // and value "0" says that the option is a number from 1 to 20, not 0.
        return wording::quoted(s) + " — число от " + std::to_string(p.low) + " до " + std::to_string(p.high) +
               ", а не " + wording::quoted(p.value);
    // Unlike BadNumber, the option name is fixed in the text, so subject carries the rejected
    // value.
    case UsageRule::BadSeed:
        return "«--seed» — целое число от 0, а не " + wording::quoted(s);
    case UsageRule::BadPaper:
        return "бумага должна быть a4 или letter, а не " + wording::quoted(s);
    case UsageRule::NoPdf:
        return "не указан файл PDF: -o ФАЙЛ.pdf";
    // The wording depends on why the output target was refused, so it is left to
    // targetRefusalText, with subject passed last.
    case UsageRule::RefusedTarget:
        return targetRefusalText(p.target, p.targetOf, s);
    }
    // Reached by a rule that has no case above: the bare subject is still shown, and the function
    // doesn't run off its end without a value.
    return s;
}

} // namespace

// Gives two complete lines, the reason and the pointer to --help, both with their line breaks; a
// caller that adds another would leave an empty line.
std::string usageText(const UsageProblem& problem) {
    return "lumrada-files: " + usageReason(problem) + "\nПодробнее: lumrada-files --help\n";
}

// The damage text is used for Damaged, and as the fallback for a value outside the cases; for the
// other refusals it is ignored and may be empty.
std::string gateRefusalText(GateRefusal refusal, std::string_view damage) {
    switch (refusal) {
    case GateRefusal::Damaged:
        return std::string(damage);
    case GateRefusal::NotChosen:
        return "Пароль доступа ещё не выбран. Запустите «Лумрада» один раз, задайте пароль и повторите "
               "команду.";
    case GateRefusal::NotTyped:
        return "Пароль не введён.";
    case GateRefusal::Wrong:
        return "Неверный пароль!!!";
    }
    return std::string(damage);
}

// Ends in a space and no line break, so that typing continues on the same line.
std::string passwordPrompt() {
    return "Пароль доступа «Лумрада»: ";
}

std::string helpText() {
    // The raw string starts right after the opening parenthesis, so the help has no empty first
    // line, and line breaks and indents are printed as they stand here. A closing parenthesis
    // directly followed by a double quote would end the string early; the text quotes with «» or
    // “typographic” marks only where that pair can't arise. Command names, option values and
    // ranges repeat those in usageReason and must change together with them.
    return R"(lumrada-files — папка теста «Лумрада»: проверка, вопросы из документов Word и LibreOffice, обмен
вопросами с форматами GIFT, Aiken и Moodle XML, тест на бумаге (PDF).

Использование:
  lumrada-files check [ПАПКА]
      Читает папку так, как её прочитает программа «Вирма», и сообщает, не показывая ни вопросов,
      ни ответов: есть ли «bio_0.txt» и читается ли он целиком; ошибки каждого файла с вопросами
      (пустой вопрос или ответ, ответ с «,» или «.» в начале, нет баллов); рисунки вопросов и
      уровней оценок, которых нет в папке; уровни, проценты которых не убывают; в режиме «no» —
      число вопросов больше, чем в каком-либо файле; в режиме «rasdel» — разделов больше, чем
      разделов с файлами, и темы без файлов; файлы без пометки «только для чтения»; оставшиеся
      временные файлы «bio_00.txt» и «bio_000.txt». По строке на замечание, затем итог.

  lumrada-files import ФАЙЛ --section N [ПАПКА] [--format gift|aiken|text]
                     [--encoding utf-8|cp1251|utf-16|cp866|koi8-r]
      Берёт вопросы с выбором ответа из документа Word (.docx), документа LibreOffice Writer
      (.odt) или текстового файла (GIFT, Aiken или нумерованные вопросы) и записывает их
      следующими свободными файлами раздела N (1..10), по 100 вопросов в файле, только для
      чтения; рисунки вопросов — следующими свободными «k_ris.jpg» (в JPEG). Если свободных
      номеров не хватает, не пишет ничего. В вопросе от 2 до 8 ответов; вопрос без правильного
      ответа, с одним или лишними ответами пропускается с номером абзаца или строки.
      Документы и нумерованный текст читаются в таких раскладках:
        вопрос — абзац «1.», «1)», «Вопрос 1.», «№ 1» или номер нумерованного списка; его текст —
          все абзацы до первого ответа;
        ответ — абзац «а)», «б.», «А)», «A.», «a)» (русские и латинские буквы), «1)» под вопросом
          «1.», маркер списка или вложенный уровень списка;
        правильный ответ — «+» или «*» перед буквой или текстом (или «*», «(+)» после него);
          строка «Ответ: б» или «Правильный ответ: а, в» после ответов; ключ в конце
          («Ответы: 1 – б; 2 – а, в», «1б 2а 3в» или таблица «номер | буквы»); иначе жирный,
          подчёркнутый, выделенный цветом или цветной текст, которого нет у других ответов.
      Правильный ответ получает 10 баллов, остальные 0. Заголовки, строка «Фамилия, класс»,
      инструкции пропускаются с номером абзаца. Исправления документа читаются принятыми,
      примечания и сноски не переносятся. Рисунок PNG, JPEG, GIF или BMP в абзацах вопроса
      становится его рисунком; EMF и WMF (например, старые формулы) не переносятся, с сообщением.
      Файлы .doc, .rtf и .pdf не читаются: сохраните документ как .docx или .odt.
      GIFT: вес w % становится round(w / 10) баллами из 10 (отрицательный — 0, с сообщением);
      HTML (и текст без пометки формата, как его пишет платформа) и Markdown становятся обычным
      текстом (с сообщением; рисунки не переносятся). Aiken читается и в русском наборе:
      «1. Вопрос», «А) вариант», «Ответ: Б». Знаки, которых нет в Windows-1251, записываются
      простой формой (x² → x^2, H₂O → H2O, ≤ → <=) или пропускаются, с сообщением.
      Формат: «.docx», «.odt» — документ; «.gift» — GIFT; иначе тот из GIFT, Aiken и
      нумерованных вопросов, который даёт больше вопросов; --format задаёт его явно (text —
      нумерованные вопросы). Кодировка текста: по метке BOM, иначе UTF-8, если файл в ней
      читается, иначе Windows-1251; файл, явно записанный в KOI8-R, CP866 или Windows-1252, не
      читается, пока --encoding не задаст кодировку. Итог называет формат и кодировку.

  lumrada-files export [ПАПКА] --to gift|moodle-xml [-o ФАЙЛ]
      Выгружает все файлы с вопросами папки в GIFT или Moodle XML (UTF-8), по категории на раздел
      (с темами из «bio_0.txt», если они есть). Баллы становятся долями от суммы баллов вопроса,
      округлёнными до допустимых долей; каждое округление сообщается. Вопрос с одним ответом
      пропускается с сообщением. Без -o — в стандартный вывод; файл -o пишется через временный
      файл и не может быть существующим файлом папки теста или ссылкой.

  lumrada-files print [ПАПКА] [--section N | ФАЙЛЫ…] [--variants K] [--seed S]
                    [--paper a4|letter] [--all-shuffled] -o ФАЙЛ.pdf
      Тест на бумаге: PDF с K вариантами (по умолчанию 1), у каждого шапка с названием теста
      из «bio_0.txt», строкой для фамилии и класса, вопросами с рисунками и ответами «а)» «б)» …;
      в конце ключи («Ключ, вариант N») и шкала оценок. Вопросы — раздела N, названных файлов
      или, без того и другого, как их выбирает «Вирма» по режиму и числу из «bio_0.txt».
      Вопросы и ответы каждого варианта перемешаны числом S (одно и то же S даёт те же
      варианты); первый вариант — в порядке файлов, если не указан --all-shuffled. Файл -o
      пишется через временный файл и не может быть существующим файлом папки теста или ссылкой.

  lumrada-files --help
      Эта справка.

ПАПКА по умолчанию — текущая. Команды import, export и print спрашивают пароль доступа «Лумрада»:
с терминала (без отображения) или первой строкой стандартного ввода, если это не терминал.

Коды завершения: 0 — всё в порядке; 1 — найдены замечания или ошибки, либо пароль не принят;
2 — неверный вызов.
)";
}

// Zero findings get a sentence of their own instead of a count of 0; otherwise the number follows
// a colon, which spares the Russian plural forms.
std::string checkSummary(std::string_view folder, std::size_t findings) {
    if (findings == 0)
        return "Папка " + wording::quoted(folder) + ": замечаний нет.";
    return "Папка " + wording::quoted(folder) + ": замечаний: " + std::to_string(findings) + ".";
}

// A document is located by paragraph and a text file by line: number 12 gives "a.docx, абзац 12: "
// or "a.txt:12: ". The parentheses around the choice are needed because + binds tighter than ?:.
std::string reportLine(std::string_view inputName, bool paragraph, int number, std::string_view text) {
    return std::string(inputName) + (paragraph ? ", абзац " : ":") + std::to_string(number) + ": " +
           std::string(text);
}

std::string inputNotRead(std::string_view path) {
    return "Не удалось прочитать файл " + wording::quoted(path) + ".";
}

// The reason is set in mid-sentence and the full stop is added after it, so it should come without
// one of its own. importFileRefused expects the same.
std::string inputNotDecoded(std::string_view inputName, std::string_view reason) {
    return "Файл " + wording::quoted(inputName) + " не прочитан: " + std::string(reason) +
           ". Ничего не записано.";
}

std::string noQuestionTaken(std::string_view inputName, std::string_view formatName) {
    return "В файле " + wording::quoted(inputName) + " (" + std::string(formatName) +
           ") нет ни одного вопроса, который можно взять; ничего не записано.";
}

std::string questionTempLeft(std::string_view tempName) {
    return "В папке остался временный файл " + wording::quoted(tempName) +
           " незаконченной правки; проверьте его и удалите, затем повторите команду. Ничего не записано.";
}

// Here free and needed count files, while left counts questions. With the 100 questions per file
// that helpText states, 250 questions need 3 files; if 2 numbers are free, left is 50.
std::string noFreeFileNumbers(int section, int maxFileNumber, std::size_t free, std::size_t needed,
                              std::size_t left) {
    return "В разделе " + std::to_string(section) + " свободных номеров файла от 1 до " +
           std::to_string(maxFileNumber) + ": " + std::to_string(free) + ", а нужно " +
           std::to_string(needed) + "; не поместились бы вопросов: " + std::to_string(left) +
           ". Ничего не записано.";
}

std::string importFileRefused(std::string_view fileName, std::string_view reason) {
    return std::string(fileName) + ": " + std::string(reason) + ". Ничего не записано.";
}

// The limit comes from the caller in whole megabytes, so the text follows it if it changes.
std::string importFileTooLarge(std::string_view fileName, std::size_t maxMegabytes) {
    return std::string(fileName) + ": файл вопросов вышел бы больше " + std::to_string(maxMegabytes) +
           " МБ, а такой файл программа не читает; сократите тексты вопросов или разделите их. Ничего не "
           "записано.";
}

std::string importFileWritten(std::string_view fileName, std::size_t questions) {
    return "Записан файл " + wording::quoted(fileName) + ": вопросов: " + std::to_string(questions) + ".";
}

// Nothing follows the reason, so the line ends exactly as the reason does.
std::string importPictureNotWritten(std::size_t question, std::string_view reason) {
    return "Вопрос " + std::to_string(question) + ": рисунок не записан: " + std::string(reason);
}

std::string importPictureWritten(std::string_view name, std::size_t question, std::string_view origin) {
    return "Записан рисунок " + wording::quoted(name) + " (вопрос " + std::to_string(question) + ", из " +
           wording::quoted(origin) + ").";
}

// Reports an import that was rolled back. Here questions is the total for the whole command, and
// left names the files that could not be removed, each with its own count of questions.
std::string importUndone(std::size_t questions, const std::vector<LeftImported>& left) {
    std::string text = "Не записано вопросов: " + std::to_string(questions);
    // An empty list means that the rollback removed everything, so the user has nothing to clean
    // up and the text ends here.
    if (left.empty())
        return text + "; файлы, уже записанные этой командой, удалены.";
    text += "; не удалось удалить уже записанное этой командой: ";
    // With 150 questions in all and a.txt still holding 100, the entry reads "в a.txt осталось 100
    // вопросов из 150"; a comma goes before every entry but the first. The inner parentheses make
    // the entry a std::string first; without them the separator and the next literal would be two
    // pointers, which + can't join.
    for (std::size_t i = 0; i < left.size(); ++i)
        text += (i == 0 ? "" : ", ") +
                ("в " + left[i].fileName + " осталось " + std::to_string(left[i].questions) +
                 " вопросов из " + std::to_string(questions));
    return text + ". Удалите эти файлы сами, прежде чем повторить команду.";
}

// The rounded and negative counts are worded as parts of taken, so they should be counted among
// the accepted questions only; one question may be in both. Dropped questions stand apart, after
// the semicolon.
std::string importSummary(std::string_view formatName, std::size_t taken, int rounded, int negative,
                          int converted, std::size_t dropped) {
    return "Итог (" + std::string(formatName) + "): взято вопросов: " + std::to_string(taken) +
           ", из них с округлением баллов: " + std::to_string(rounded) +
           ", с отрицательным весом: " + std::to_string(negative) +
           ", переведено в обычный текст: " + std::to_string(converted) +
           "; пропущено: " + std::to_string(dropped) + ".";
}

// Keeps two kinds of skipped input apart: dropped counts questions, while other counts paragraphs
// and lines that belonged to none. Adding them together would mix units.
std::string reportImportSummary(std::string_view formatName, std::size_t taken, std::size_t pictures,
                                std::size_t dropped, std::size_t other) {
    return "Итог (" + std::string(formatName) + "): взято вопросов: " + std::to_string(taken) +
           ", с рисунками: " + std::to_string(pictures) + "; пропущено вопросов: " + std::to_string(dropped) +
           ", других абзацев и строк: " + std::to_string(other) + ".";
}

// The number is printed as given, with no shift from a zero-based index.
std::string sectionCategoryName(std::size_t section) {
    return "Раздел " + std::to_string(section);
}

std::string exportLabel(std::string_view fileName, std::size_t question) {
    return std::string(fileName) + ", вопрос " + std::to_string(question);
}

std::string exportSkipped(std::string_view label, std::string_view reason) {
    return std::string(label) + ": пропущен: " + std::string(reason);
}

std::string exportRounded(std::string_view label, std::string_view note) {
    return std::string(label) + ": округлено: " + std::string(note);
}

std::string exportPictureNotInGift(std::string_view label, std::string_view picture) {
    return std::string(label) + ": рисунок " + wording::quoted(picture) + " в GIFT не переносится";
}

// The question itself is still exported, unlike in exportSkipped; only its picture is lost.
std::string exportPictureMissing(std::string_view label, std::string_view picture) {
    return std::string(label) + ": нет рисунка " + wording::quoted(picture) + "; вопрос выгружен без него";
}

// The read error opens the sentence and a semicolon follows it, so it should not end in a full
// stop. The same holds for exportTopicsNotTaken.
std::string exportFileNotExported(std::string_view readError) {
    return std::string(readError) + "; файл не выгружен.";
}

std::string exportTopicsNotTaken(std::string_view readError) {
    return std::string(readError) + "; темы разделов не взяты.";
}

std::string exportNoQuestionFiles(std::string_view folder) {
    return "В папке " + wording::quoted(folder) + " нет файлов с вопросами; ничего не выгружено.";
}

std::string exportSummary(std::string_view target, bool gift, int exported, int files, int rounded,
                          int skipped) {
    // An empty target stands for standard output, which is named in words and left unquoted so
    // that it can't be taken for a file name.
    const std::string where = target.empty() ? std::string("стандартный вывод") : wording::quoted(target);
    return "Выгружено в " + where + " (" + (gift ? "GIFT" : "Moodle XML") +
           "): вопросов: " + std::to_string(exported) + " из файлов: " + std::to_string(files) +
           "; с округлением долей: " + std::to_string(rounded) +
           "; пропущено вопросов: " + std::to_string(skipped) + ".";
}

// The vector has one entry per variant, holding that variant's question count, so its size is the
// number of variants: {20, 20, 19} is reported as 3 variants with "20 20 19".
std::string printSummary(std::string_view target, const std::vector<int>& questions, int pages,
                         std::uint64_t seed) {
    std::string text = "Напечатано в " + wording::quoted(target) +
                       ": вариантов: " + std::to_string(questions.size()) + "; вопросов в вариантах:";
    // The space goes before each number because the text so far ends in a colon; this leaves none
    // before the semicolon that follows the list.
    for (int n : questions) {
        text += ' ';
        text += std::to_string(n);
    }
    // The seed is reported even if the user gave none, since passing it back as --seed is what
    // repeats the same shuffling.
    return text + "; страниц: " + std::to_string(pages) + "; число перемешивания: " + std::to_string(seed) +
           ".";
}

} // namespace wording
