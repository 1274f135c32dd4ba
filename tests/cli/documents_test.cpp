// The import of Word and LibreOffice documents and of numbered text: each layout a teacher types a
// test in reads as the questions the document means, with its pictures, and the rest listed.
// The documents are made by tests/fixtures/import/make_documents.py.
#include "cli_test_util.h"
#include "data/cp1251.h"
#include "data/file_names.h"
#include "import/import_source.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

using namespace cli_test;

std::filesystem::path document(std::string_view name) {
    // An absolute name replaces the fixture folder, as operator/ of std::filesystem drops its left
    // side then. This lets read() take files of a temporary folder by their full path.
    return std::filesystem::path(LUMRADA_IMPORT_FIXTURES) / std::string(name);
}

// A question as one line: "text | answer | +right answer | ...", "[picture format]" when it has one.
std::string shown(const import::ImportedQuestion& q) {
    // Answers count from 1, and "+" stands for exactly 10 points, so an answer with fewer points
    // would be shown as unmarked.
    std::string out = data::cp1251ToUtf8(q.question.questionText);
    for (int j = 1; j <= q.question.answerCount; ++j)
        out += std::string(" | ") + (q.question.points[std::size_t(j)] == 10 ? "+" : "") +
               data::cp1251ToUtf8(q.question.answers[std::size_t(j)]);
    // The format shown is that of the picture as carried in the document, before any conversion to
    // JPEG.
    if (q.picture)
        out += " [" + q.picture->format + "]";
    return out;
}

std::vector<std::string> shownAll(const import::ImportReport& r) {
    std::vector<std::string> out;
    for (const auto& q : r.questions)
        out.push_back(shown(q));
    return out;
}

std::vector<std::string> skippedAll(const import::ImportReport& r) {
    std::vector<std::string> out;
    // The number is a paragraph for documents and a line for text files; the unit itself is not
    // shown.
    for (const auto& s : r.skipped)
        out.push_back(std::to_string(s.place.number) + ": " + s.reason);
    return out;
}

using Report = import::ImportReport;

Report read(std::string_view name) {
    // A failed read is recorded with its message and gives an empty report. ASSERT cannot be used
    // here because the function returns a value, so callers that index into the questions check
    // their number first.
    auto r = import::readSource(document(name));
    EXPECT_TRUE(r.has_value()) << (r.has_value() ? "" : wording::importFailureText(r.error()));
    return r.has_value() ? r.value() : Report{};
}

// The questions are written in the form made by shown(), the skipped entries in the form
// "paragraph: reason" made by skippedAll(). Both lists are compared whole and in order.
struct Layout {
    const char* document;
    std::vector<std::string> questions;
    std::vector<std::string> skipped;
};

// Every layout of a test typed in Word or LibreOffice: the questions as the document means them
// (right answers marked "+"), and what was left out with its paragraph.
TEST(Documents, EachLayoutReadsAsTheDocumentMeans) {
    // Three paragraphs stand before the first question in some of the documents. They must be
    // listed as skipped and must not run into the question's text.
    const std::vector<std::string> heading = {"1: не вопрос и не ответ", "2: не вопрос и не ответ",
                                              "3: не вопрос и не ответ"};
    // The Word and the LibreOffice document with automatic numbering share this list, so both
    // formats have to yield the same questions.
    const std::vector<std::string> numbered = {"Самая длинная река мира | Волга | +Нил | Дунай",
                                               "Какие из городов — столицы? | +Рим | Милан | +Мадрид",
                                               "Самый большой океан | Атлантический | +Тихий | Индийский"};
    const std::vector<Layout> layouts = {
        {"plus_marks.docx",
         {"Сколько камер в сердце человека? | две | три | +четыре | пять",
          "Какие из органов относятся к пищеварительной системе? | +желудок | лёгкие | +печень | почки",
          "Клетку открыл | +Р. Гук | Ч. Дарвин | И. Павлов"},
         heading},
        {"bold_answers.docx",
         {"Самая крупная железа человека — | +печень | поджелудочная железа | щитовидная железа",
          "Кровь переносит кислород благодаря | лейкоцитам | +эритроцитам | тромбоцитам",
          "Хлорофилл находится в | +хлоропластах | митохондриях | ядре",
          "Первыми сушу заселили | +псилофиты | мхи | папоротники"},
         heading},
        {"key_at_end.docx",
         {"Орган дыхания рыб | лёгкие | +жабры | трахеи",
          "Какие животные — млекопитающие? | +кит | акула | +летучая мышь | пингвин",
          "Фотосинтез идёт в | корнях | +листьях"},
         heading},
        {"key_table.docx",
         {"Сколько ног у паука? | шесть | +восемь | десять",
          "Кто откладывает яйца? | +ехидна | кошка | корова"},
         {}},
        {"picture.docx",
         {"Какой орган растения на рисунке? | корень | +лист | стебель [png]"},
         {"6: не указан правильный ответ"}},
        {"tracked_changes.docx",
         {"Столица России? | +Москва | Санкт-Петербург | Казань | Нижний Новгород"},
         {}},
        {"line_breaks.docx",
         {"Какая планета ближе всех к Солнцу? | Венера | +Меркурий | Марс",
          "Сколько планет в Солнечной системе? | 7 | +8 | 9",
          "Самая высокая гора | Эльбрус | +Эверест | Казбек"},
         {}},
        {"word_numbering.docx", numbered, {"1: не вопрос и не ответ", "2: не вопрос и не ответ"}},
        {"list_numbering.odt", numbered, {"1: не вопрос и не ответ", "2: не вопрос и не ответ"}},
        {"answer_lines.odt",
         {"Сколько будет 2 + 2 · 2? | 8 | +6 | 4", "Какие числа простые? | +2 | 9 | +7 | 15"},
         {"1: не вопрос и не ответ"}},
    };
    for (const Layout& l : layouts) {
        // Names the document in each failure message, since all layouts pass through the same
        // checks.
        SCOPED_TRACE(l.document);
        const import::ImportReport r = read(l.document);
        EXPECT_EQ(shownAll(r), l.questions);
        EXPECT_EQ(skippedAll(r), l.skipped);
        for (const auto& q : r.questions) {
            EXPECT_EQ(q.place.unit, import::Place::Unit::Paragraph);
            // Slot 0 of the points is unused, so the count starts one past the beginning and
            // covers answerCount slots. Two or more answers with 10 points must set severalRight,
            // one must leave it at 0.
            const int right = std::count(q.question.points.begin() + 1,
                                         q.question.points.begin() + 1 + q.question.answerCount, 10);
            EXPECT_EQ(q.question.severalRight, right > 1 ? 1 : 0);
        }
    }
    // The report says where the right answers came from when no mark in the text gave them.
    const import::ImportReport bold = read("bold_answers.docx");
    ASSERT_EQ(bold.questions.size(), 4u);
    // Questions of one document can owe their right answers to different signs: here the first is
    // settled by bold type and the fourth by text colour, each with its own note.
    EXPECT_EQ(bold.questions[0].notes,
              std::vector<std::string>{"правильные ответы определены по жирному шрифту"});
    EXPECT_EQ(bold.questions[3].notes,
              std::vector<std::string>{"правильные ответы определены по цвету текста"});
    // The place is the paragraph where the question begins: three heading paragraphs, then the
    // first question with its three answers in 4 to 7, so the second starts at 8.
    EXPECT_EQ(read("key_at_end.docx").questions[1].place.number, 8);
}

// Old Word, RTF and PDF are refused with what to do; so are an archive that is no text document
// and a file that is neither document nor any text layout.
TEST(Documents, OtherFormatsAreRefusedWithWhatToDo) {
    TempFolder folder;
    writeBytes(folder.path() / "тест.rtf", "{\\rtf1\\ansi 1. Вопрос}");
    writeBytes(folder.path() / "тест.pdf", "%PDF-1.4\n");
    // The bytes of an old Word file under a name without extension must get the same refusal, so
    // the format has to be told from the content.
    writeBytes(folder.path() / "без_расширения", readBytes(document("old_format.doc")));
    writeBytes(folder.path() / "заметки.txt", "Купить хлеба.\nПозвонить маме.\n");
    for (const auto& [path, words] : std::vector<std::pair<std::filesystem::path, std::string>>{
             {document("old_format.doc"), "старого формата (.doc)"},
             {folder.path() / "без_расширения", "старого формата (.doc)"},
             {folder.path() / "тест.rtf", "RTF"},
             {folder.path() / "тест.pdf", "PDF"},
             {folder.path() / "заметки.txt",
              "не распознан ни как GIFT, ни как Aiken, ни как нумерованный список"}}) {
        const auto r = import::readSource(path);
        ASSERT_FALSE(r.has_value()) << data::utf8FromPath(path);
        EXPECT_NE(wording::importFailureText(r.error()).find(words), std::string::npos)
            << wording::importFailureText(r.error());
        // The advice to save in another format belongs to the document formats; unrecognised plain
        // text is told which layouts were tried instead.
        if (words.find("не распознан") == std::string::npos) {
            EXPECT_NE(
                wording::importFailureText(r.error()).find("«Документ Word (.docx)» или «Текст ODF (.odt)»"),
                std::string::npos);
        }
    }
}

// A refused source says what failed as a value, beside its words, so that a caller can tell a
// format it should convert from a file it could not read.
TEST(Documents, ARefusedSourceSaysWhatFailed) {
    using wording::ImportTrouble;
    TempFolder folder;
    writeBytes(folder.path() / "тест.rtf", "{\\rtf1\\ansi 1. Вопрос}");
    writeBytes(folder.path() / "заметки.txt", "Купить хлеба.\nПозвонить маме.\n");
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end.
    writeBytes(folder.path() / "без_метки.txt", std::string("\x12\x04 \x00\x3E\x04", 6));
    // The file opens with the signature of a zip archive but holds none, so it must count as a
    // damaged document and not as unrecognised text.
    writeBytes(folder.path() / "сломан.docx", "PK\3\4 не архив");
    // A folder is accepted as a source too, and an empty one fails for lack of question files.
    std::filesystem::create_directory(folder.path() / "пусто");
    // One source for each kind of failure. "нет.txt" is never created, which gives the file that
    // cannot be opened.
    const std::vector<std::pair<std::filesystem::path, ImportTrouble>> cases = {
        {folder.path() / "тест.rtf", ImportTrouble::RefusedFormat},
        {folder.path() / "заметки.txt", ImportTrouble::Unrecognised},
        {folder.path() / "без_метки.txt", ImportTrouble::NotDecoded},
        {folder.path() / "сломан.docx", ImportTrouble::DocumentUnread},
        {folder.path() / "нет.txt", ImportTrouble::NotOpened},
        {folder.path() / "пусто", ImportTrouble::NoQuestionFiles},
    };
    for (const auto& [path, trouble] : cases) {
        const auto r = import::readSource(path);
        ASSERT_FALSE(r.has_value()) << data::utf8FromPath(path);
        EXPECT_EQ(r.error().trouble, trouble) << wording::importFailureText(r.error());
        // Whatever the failure, the words must contain the name of the file or folder.
        EXPECT_NE(wording::importFailureText(r.error()).find(data::utf8FromPath(path.filename())),
                  std::string::npos)
            << wording::importFailureText(r.error());
    }
}

// Typed as in a word processor, in a text file: hand numbers, "+" and "*", "Ответ:" lines and a
// key at the end, with line numbers for what was left out.
TEST(NumberedText, TypedLayoutsReadLikeDocuments) {
    // The first question runs over two lines that are joined by a space. "Правильный ответ: b, с"
    // uses small letters for answers headed with capitals. The key "3б" stands below question 4
    // but belongs to question 3 by its number.
    const std::string text = "Тест. Вариант 2\n"
                             "\n"
                             "1. Сколько будет\n"
                             "семь умножить на восемь?\n"
                             "а) 54\n"
                             "б) 56 *\n"
                             "в) 58\n"
                             "№ 2 Выберите чётные числа\n"
                             "A) 3\n"
                             "B) 4\n"
                             "C) 8\n"
                             "Правильный ответ: b, с\n"
                             "3) x² − 4 = 0 при x =\n"
                             "а) 2\n"
                             "б) 4\n"
                             "4. Без ответа\n"
                             "а) да\n"
                             "б) нет\n"
                             "Ключ: 3б\n"
                             "5. Один ответ\n"
                             "+а) единственный\n"
                             "6. Девять ответов\n"
                             "а) 1\nб) 2\nв) 3\nг) 4\nд) 5\nе) 6\nж) 7\nз) 8\n+и) 9\n"
                             "7. Температура кипения воды\n"
                             "-девяносто градусов\n"
                             "+сто градусов\n"
                             "- сто двадцать градусов\n";
    const auto r = import::readText(text, "тест.txt");
    ASSERT_TRUE(r.has_value()) << wording::importFailureText(r.error());
    EXPECT_EQ(r.value().kind, import::SourceKind::NumberedText);
    // Four of the seven questions survive: 1, 2, 3 and 7. The last has no lettered answers, only
    // "-" and "+" at the start of its lines, with or without a space after the sign.
    EXPECT_EQ(shownAll(r.value()), (std::vector<std::string>{
                                       "Сколько будет семь умножить на восемь? | 54 | +56 | 58",
                                       "Выберите чётные числа | 3 | +4 | +8",
                                       "x^2 - 4 = 0 при x = | 2 | +4",
                                       "Температура кипения воды | девяносто градусов | +сто градусов | сто "
                                       "двадцать градусов",
                                   }));
    EXPECT_EQ(skippedAll(r.value()),
              (std::vector<std::string>{"1: не вопрос и не ответ", "16: не указан правильный ответ",
                                        "20: только один ответ",
                                        "22: ответов 9, а в вопросе может быть не больше 8"}));
    EXPECT_EQ(r.value().questions[2].place, (import::Place{import::Place::Unit::Line, 13, {}}));
    ASSERT_EQ(r.value().questions[2].notes.size(), 2u);
    // The squared sign is outside the code page, so its plain form is noted with the question here
    // just as in the conversion tests.
    EXPECT_NE(r.value().questions[2].notes[1].find("«²» → «^2»"), std::string::npos);

    // The command reports by line and names the layout in its summary.
    TempFolder folder;
    writeBytes(folder.path() / data::pathFromUtf8("тест.txt"), text);
    // The name is Cyrillic, so it is passed through the UTF-8 path helpers in both directions.
    const RunResult cli =
        runCli({"import", data::utf8FromPath(folder.path() / data::pathFromUtf8("тест.txt")), "--section",
                "1", folder.str()});
    // Skipped entries make the exit code report problems even though four questions were taken and
    // written.
    EXPECT_EQ(cli.code, files_cli::exitProblems);
    EXPECT_NE(cli.out.find("тест.txt:16: пропущен: не указан правильный ответ («Без ответа»)"),
              std::string::npos)
        << cli.out;
    EXPECT_NE(cli.out.find("Итог (нумерованные вопросы, UTF-8): взято вопросов: 4"), std::string::npos)
        << cli.out;
    // Section 1 is stored in "bio_1.txt", and the file must hold the same four questions as the
    // summary counts.
    EXPECT_EQ(readQuestions(folder.path() / "bio_1.txt").size(), 4u);
}

// The command reads the document, writes its questions and its picture (as JPEG, the next free
// name) into the section, and reports by paragraph.
TEST(Documents, CommandImportsADocumentWithItsPicture) {
    TempFolder folder;
    // Takes the first picture name, so the import has to move on to "1_ris.jpg" and leave this
    // file alone.
    writeBytes(folder.path() / "0_ris.jpg", "taken");
    const RunResult r =
        runCli({"import", data::utf8FromPath(document("picture.docx")), "--section", "2", folder.str()});
    EXPECT_EQ(r.code, files_cli::exitProblems) << r.err; // one question had no right answer
    EXPECT_NE(r.out.find("picture.docx, абзац 6: пропущен: не указан правильный ответ"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Записан рисунок «1_ris.jpg»"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Итог (документ Word): взято вопросов: 1, с рисунками: 1; пропущено вопросов: 1"),
              std::string::npos)
        << r.out;
    // Section 2 is stored in "cio_1.txt".
    const std::vector<data::TZapis> stored = readQuestions(folder.path() / "cio_1.txt");
    ASSERT_EQ(stored.size(), 1u);
    // The right answer gets the full 10 points and the others 0, and the question holds the name
    // under which the picture was written.
    EXPECT_EQ(stored[0], question("Какой орган растения на рисунке?",
                                  {{"корень", 0}, {"лист", 10}, {"стебель", 0}}, "1_ris.jpg"));
    const std::string jpeg = readBytes(folder.path() / "1_ris.jpg");
    // These three bytes open a JPEG file. The document carries a PNG, so they show that the
    // picture was converted and not just renamed.
    EXPECT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_TRUE(isReadOnly(folder.path() / "1_ris.jpg"));
    EXPECT_EQ(readBytes(folder.path() / "0_ris.jpg"), "taken");

    // A refused document writes nothing.
    TempFolder empty;
    const RunResult doc =
        runCli({"import", data::utf8FromPath(document("old_format.doc")), "--section", "1", empty.str()});
    EXPECT_EQ(doc.code, files_cli::exitProblems);
    EXPECT_NE(doc.err.find(".docx"), std::string::npos) << doc.err;
    // The refusal comes before any file is created: neither a question file nor a picture may be
    // left in the folder.
    EXPECT_TRUE(fileNames(empty.path()).empty());
}

// A zip archive of the parts, deflated, written by minizip.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& parts) {
    TempFolder folder;
    const std::string path = (folder.path() / "a.zip").string();
    // The 0 asks minizip to create a new archive instead of adding to an existing one.
    zipFile zip = zipOpen64(path.c_str(), 0);
    EXPECT_NE(zip, nullptr);
    for (const auto& [name, bytes] : parts) {
        zip_fileinfo info{};
        // The nulls and zeros leave out extra fields and the comment; 6 is the compression level.
        // The parts are written in the order given.
        zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
        zipWriteInFileInZip(zip, bytes.data(), unsigned(bytes.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the archive's catalogue at its end, so it has to come before the bytes are
    // read back.
    zipClose(zip, nullptr);
    // The bytes are returned as a string, so callers do not depend on the temporary folder, which
    // is local to this function.
    return readBytes(path);
}

std::string wordXml(const std::string& body) {
    // Declares the w prefix once, so that the body passed in can use w: elements without declaring
    // it. The body is inserted as it is, which lets the tests pass broken nesting.
    return "<?xml version=\"1.0\"?><w:document "
           "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
           body + "</w:body></w:document>";
}

// Hostile and damaged documents are refused, each with the part named, and a bomb before it is
// unpacked; a document that is whole reads.
TEST(Documents, DamagedAndHostileArchivesAreRefusedWithThePartNamed) {
    // A complete question in three paragraphs: the text, a right answer marked "+" and a wrong
    // one. The damaged archives below with a Word part of their own are mostly made from it.
    const std::string good =
        wordXml("<w:p><w:r><w:t>1. Да?</w:t></w:r></w:p><w:p><w:r><w:t>+а) да</w:t></w:r></w:p>"
                "<w:p><w:r><w:t>б) нет</w:t></w:r></w:p>");
    const std::string whole = zipOf({{"word/document.xml", good}});
    std::string lying = whole; // the catalogue says the part is 10 bytes long
    // This signature opens an entry of the zip catalogue, and the unpacked size stands 24 bytes
    // into it as four bytes, lowest first. Writing 0A 00 00 00 there claims 10 bytes while the
    // packed data still yields the full part.
    const std::size_t central = lying.rfind("PK\1\2");
    lying.replace(central + 24, 4, std::string("\x0A\0\0\0", 4));
    std::string flipped = whole; // a byte of the packed data changed
    // A local zip header takes 30 bytes, followed by the part's name of 17, so the packed data
    // starts at offset 47 and byte 67 is changed. XOR with a nonzero value is certain to alter it.
    flipped[30 + std::string("word/document.xml").size() + 20] ^= 0x55;
    // The second entity stands for ten of the first, 100 characters in all. That is small, and the
    // document is expected to be refused for the type declaration itself and not for its size.
    const std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                               "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><w:document "
                               "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>";
    std::string deep; // containers nested far deeper than any document nests them
    // The 20000 elements are never closed, but the limit of 200 levels is passed long before the
    // missing end tags could matter.
    for (int i = 0; i < 20000; ++i)
        deep += "<w:ins>";
    deep = wordXml("<w:p>" + deep + "</w:p>");
    std::string deepOdt = "<o:document-content xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><o:body><o:text>";
    // Each turn opens two elements, so the text is nested 40000 levels deep. The prefixes o and t
    // are not the customary ones; in XML the namespace address identifies the element.
    for (int i = 0; i < 20000; ++i)
        deepOdt += "<t:list><t:list-item>";
    // The first part is 8 MiB of spaces, which packs to a tiny fraction of that. Half an archive
    // has lost the catalogue at its end. Cutting 20 characters from the XML stops it inside the
    // closing tags. A damaged styles part refuses the document even though its main part is whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {zipOf({{"word/document.xml", wordXml(std::string(8 << 20, ' '))}}),
         "«word/document.xml» распаковывается"},
        {lying, "часть «word/document.xml» повреждена"},
        {flipped, "часть «word/document.xml» повреждена"},
        {whole.substr(0, whole.size() / 2), "архив документа повреждён"},
        {zipOf({{"word/document.xml", good.substr(0, good.size() - 20)}}),
         "часть «word/document.xml» повреждена: ошибка XML в строке 1"},
        {zipOf({{"word/document.xml", laughs}}), "объявление типа документа"},
        {zipOf({{"word/document.xml", deep}}), "вложены глубже 200 уровней"},
        {zipOf({{"content.xml", deepOdt}}), "часть «content.xml» повреждена: её элементы вложены"},
        {zipOf({{"word/document.xml", good}, {"word/styles.xml", "<w:styles"}}),
         "часть «word/styles.xml» повреждена"},
        {zipOf({{"content.xml", "<x/>"}, {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}),
         "это не текстовый документ"},
        {zipOf({{"readme.txt", "x"}}), "это архив, но не документ Word"},
    };
    TempFolder folder;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].second);
        // All the archives are named .docx, including those with the parts of an ODF document, so
        // the messages must follow from the parts found inside and not from the extension.
        const auto path = folder.path() / ("d" + std::to_string(i) + ".docx");
        writeBytes(path, cases[i].first);
        const auto r = import::readSource(path);
        ASSERT_FALSE(r.has_value());
        EXPECT_NE(wording::importFailureText(r.error()).find(cases[i].second), std::string::npos)
            << wording::importFailureText(r.error());
    }
    // A formula of Word's equation editor gives its text, a power after "^".
    const std::string math = wordXml(
        "<w:p><w:r><w:t>1. Решите </w:t></w:r><m:oMath "
        "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:sSup><m:e><m:r><m:t>x</"
        "m:t></"
        "m:r></m:e><m:sup><m:r><m:t>2</m:t></m:r></m:sup></m:sSup><m:r><m:t>=4</m:t></m:r></m:oMath></w:p>"
        "<w:p><w:r><w:t>а) 2 *</w:t></w:r></w:p><w:p><w:r><w:t>б) 3</w:t></w:r></w:p>");
    writeBytes(folder.path() / "math.docx", zipOf({{"word/document.xml", math}}));
    // The full path goes through document(), where it replaces the fixture folder.
    EXPECT_EQ(shownAll(read((folder.path() / "math.docx").string())),
              std::vector<std::string>{"Решите x^2=4 | +2 | 3"});
    // The undamaged archive that the broken ones were made from must read, which shows that the
    // refusals come from the damage and not from how zipOf() or wordXml() builds a document.
    writeBytes(folder.path() / "whole.docx", whole);
    const auto r = import::readSource(folder.path() / "whole.docx");
    ASSERT_TRUE(r.has_value()) << wording::importFailureText(r.error());
    EXPECT_EQ(shownAll(r.value()), std::vector<std::string>{"Да? | +да | нет"});
}

// A picture the quiz program cannot show (EMF: an old formula) is reported and the question kept;
// a bitmap becomes the next free "k_ris.jpg" in JPEG; a second picture of a question is reported.
TEST(Documents, PicturesAreCarriedAsJpegOrReported) {
    // Small and of one colour, so that size and colour can be checked again after the conversion.
    QImage bitmap(8, 6, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    QByteArray bitmapBytes;
    QBuffer buffer(&bitmapBytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(bitmap.save(&buffer, "BMP"));
    // Only the EMF signature is set, at its place 40 bytes into the header; the rest stays zero.
    // That is enough for the format to be recognised and named in the note.
    std::string emf(80, '\0');
    emf.replace(40, 4, " EMF");
    const std::string blip =
        "<w:p><w:r><w:drawing><a:blip xmlns:a=\"a\" xmlns:r=\"http://schemas.openxmlformats.org/"
        "officeDocument/2006/relationships\" r:embed=\"ID\"/></w:drawing></w:r></w:p>";
    // Works on a fresh copy of the template each time, so the ID placeholder is still there for
    // the next picture.
    auto picture = [&](const char* id) { return std::string(blip).replace(blip.find("ID"), 2, id); };
    // The picture in the text holds only an Id, and this part leads from it to a file. Targets are
    // relative to the folder "word", so "media/leaf.bmp" is the part "word/media/leaf.bmp". No
    // picture in the text uses the external entry "x".
    const std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"e\" Target=\"media/formula.emf\"/><Relationship Id=\"g\" "
        "Target=\"media/leaf.bmp\"/>"
        "<Relationship Id=\"x\" Target=\"http://example.org/a.png\" "
        "TargetMode=\"External\"/></Relationships>";
    TempFolder folder;
    // The first question has the EMF picture after its text; the second has the bitmap twice,
    // which makes the repeat count as a second picture.
    writeBytes(
        folder.path() / "p.docx",
        zipOf({{"word/document.xml",
                wordXml("<w:p><w:r><w:t>1. Корень уравнения</w:t></w:r></w:p>" + picture("e") +
                        "<w:p><w:r><w:t>а) 1 *</w:t></w:r></w:p><w:p><w:r><w:t>б) 2</w:t></w:r></w:p>"
                        "<w:p><w:r><w:t>2. Лист</w:t></w:r></w:p>" +
                        picture("g") + picture("g") +
                        "<w:p><w:r><w:t>+а) да</w:t></w:r></w:p><w:p><w:r><w:t>б) нет</w:t></w:r></w:p>")},
               {"word/_rels/document.xml.rels", rels},
               {"word/media/formula.emf", emf},
               {"word/media/leaf.bmp", bitmapBytes.toStdString()}}));
    const import::ImportReport r = read((folder.path() / "p.docx").string());
    // The first question stays without a picture, the second keeps its bitmap. This must hold
    // before writePicture() below, which takes the optional picture without checking it.
    ASSERT_EQ(shownAll(r), (std::vector<std::string>{"Корень уравнения | +1 | 2", "Лист | +да | нет [bmp]"}));
    ASSERT_EQ(r.questions[0].notes.size(), 1u);
    EXPECT_NE(r.questions[0].notes[0].find("«word/media/formula.emf» в формате EMF не перенесён"),
              std::string::npos)
        << r.questions[0].notes[0];
    ASSERT_EQ(r.questions[1].notes.size(), 1u);
    EXPECT_NE(r.questions[1].notes[0].find("только один рисунок"), std::string::npos);

    writeBytes(folder.path() / "0_ris.jpg", "taken");
    // Writing is a separate step from reading: the report still holds the bitmap's own format, and
    // the name and the JPEG come from here. "0_ris.jpg" is taken, so the result is "1_ris.jpg".
    const auto name = import::writePicture(folder.path(), *r.questions[1].picture);
    ASSERT_TRUE(name.has_value()) << wording::importFailureText(name.error());
    EXPECT_EQ(name.value(), "1_ris.jpg");
    QImage written;
    // Naming the format makes Qt read the file as JPEG, so a bitmap stored under the .jpg name
    // would fail here.
    ASSERT_TRUE(written.load(QString::fromStdString((folder.path() / "1_ris.jpg").string()), "JPEG"));
    EXPECT_EQ(written.size(), QSize(8, 6));
    // JPEG is lossy, so the red of a pixel near the middle may fall somewhat below 255 and only a
    // lower bound is checked.
    EXPECT_GT(qRed(written.pixel(4, 3)), 200);
}

} // namespace
