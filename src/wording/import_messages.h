// The words of questions coming in from documents and text files (UTF-8): the notes on a question
// that was taken, and why a question, a part of a document or a whole file was skipped or refused.
#pragma once

#include "data/question_file.h"
#include "data/read_error.h"
#include "data/working_folder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace wording {

// "пропущен: reason", and for a part of a document with its beginning: "пропущен: reason («text»)".
std::string skippedNote(std::string_view reason);
std::string skippedPartNote(std::string_view reason, std::string_view text);

// The notes of a question taken with a change.
std::string convertedNote(std::string_view from);
std::string negativeWeightNote();
std::string roundedNote(std::string_view note);
std::string plainFormsNote(std::string_view note);

// Why a whole source was not read; subject is the file, folder, encoding or picture the text names.
enum class ImportTrouble {
    DocumentUnread,      // subject: the document; cause: the DocumentDamage
    NotTextDocument,     // detail: the document's own type
    ArchiveNotDocument,  //
    Unrecognised,        // a text in none of the formats
    NotOpened,           // subject: the path
    TooLarge,            // detail: the limit in megabytes
    NotRead,             // subject: the path
    RefusedFormat,       // cause: the RefusedFormat
    UnknownEncoding,     // subject: the encoding's name
    NotDecoded,          // cause: the DecodeError
    PictureDamaged,      // subject: the picture's origin
    PictureNotConverted, //
    PictureNotWritten,   // cause: the folder's data::WriteError
    NoQuestionFiles,     // subject: the folder
    NotQuestionFileName, //
    NoQuestions,         //
    QuestionFileUnread,  // subject: the file's name (UTF-8); cause: the system's error_code
    QuestionFileDamaged, // cause: the data::ReadError
};

std::string importTroubleText(ImportTrouble trouble, std::string_view subject, std::string_view detail);

// The formats a teacher may have saved a test in that are not read.
enum class RefusedFormat { OldWord, Rtf, Pdf };
std::string refusedFormatText(RefusedFormat format);

// "документ Word", "GIFT", …: the kind of a source, for reports; TestFolder: another test's files.
enum class SourceKindName { Word, OpenDocument, NumberedText, Gift, Aiken, TestFolder };
std::string sourceKindText(SourceKindName kind);

// What the encoding found wrong with a text file's bytes.
enum class DecodeTrouble {
    Utf16WithoutMark,
    BadUtf8,   // line: where
    BadUtf16,  // encoding: which of the two
    NulInText, // encoding
    LooksKoi8r,
    LooksCp866,
    LooksCp1252,
    Byte98,
};
std::string decodeTroubleText(DecodeTrouble trouble, int line = 0, std::string_view encoding = {});

// Why a text file's bytes were refused, with the encoding tried ("" when none was).
struct DecodeError {
    DecodeTrouble trouble = DecodeTrouble::BadUtf8;
    int line = 0;           // BadUtf8: the first line with a wrong character
    std::string encoding{}; // for the summary; BadUtf16, NulInText: which of the two
    bool operator==(const DecodeError&) const = default;
};
std::string decodeErrorText(const DecodeError& error);
// "UTF-8 с BOM" or "UTF-8", for the summary.
std::string utf8EncodingName(bool bom);

// A GIFT question that is not taken.
enum class GiftRefusal {
    TitleNotClosed,
    NoAnswers,
    BraceNotClosed,
    SeveralBlocks,
    Essay,
    Numerical,
    TrueFalse,
    Matching,
    ShortAnswer,
    BadWeight,
    TextBeforeAnswers,
    SingleAnswer,
};
std::string giftRefusalText(GiftRefusal refusal);

// An Aiken question that is not taken.
enum class AikenRefusal {
    OptionsWithoutQuestion,
    NoOptions,
    NotClosed,
    AnswerLineWithoutQuestion,
    UnknownLetter,
    FewerThanTwo,
};
std::string aikenRefusalText(AikenRefusal refusal);

// A whole GIFT or Aiken text that is not UTF-8.
std::string notUtf8Text();

// A picture of a text that was not carried (its name, when the text gives one).
std::string textPictureNotCarried(std::string_view name);

// A question of a document or numbered text that is not taken, or a part that is no question.
enum class LayoutSkip {
    TableRow,
    PictureOutsideQuestion,
    AfterAnswers,
    NoQuestionNorAnswer,
    NoAnswer,
    OneAnswer,
    NoRightAnswer,
    NoQuestionText,
};
std::string layoutSkipText(LayoutSkip skip);
std::string tooManyAnswers(std::size_t answers);
std::string emptyAnswer(std::size_t answer);
// A letter given as the right answer that no answer has; inKey: in the key at the end, else in the
// "Ответ" line.
std::string unknownAnswerLetter(bool inKey, std::string_view letter, std::size_t answers);

// How the right answers were found when nothing marked them.
enum class RightBy { Key, Bold, Underline, Highlight, Colour };
std::string rightAnswersNote(RightBy by, bool letters);

// Pictures of a document that were not carried.
std::string secondPicture(std::string_view origin);
std::string picturePartLost(std::string_view name, std::string_view reason);
// format: "emf", "wmf", or empty for one not known.
std::string pictureFormatLost(std::string_view name, std::string_view format);
std::string outsidePictureLost(std::string_view relation);
std::string odtOutsidePictureLost(std::string_view image);
std::string embeddedObjectLost();

// What is wrong with a part or the archive of a document.
std::string xmlPartDamaged(std::string_view part, bool doctype, long long line);
std::string partNestedTooDeep(std::string_view part, int limit);
std::string partName(std::string_view part);
std::string archiveTooLarge(std::size_t megabytes);
enum class ArchiveDamage { NoCatalogue, TooManyParts, Catalogue };
std::string archiveDamageText(ArchiveDamage damage);
std::string partMissing(std::string_view part);
std::string partTooLarge(std::string_view part, std::size_t megabytes);
std::string partDamaged(std::string_view part);

// What is wrong with the archive of a document or with one of its parts.
enum class DocumentTrouble {
    ArchiveTooLarge, // megabytes: the limit
    NoCatalogue,
    TooManyParts,
    Catalogue,
    PartMissing,   // part
    PartTooLarge,  // part; megabytes: what it declares
    PartDamaged,   // part
    XmlDamaged,    // part, line; doctype: refused for its document type declaration
    NestedTooDeep, // part; depth: the limit
};
struct DocumentDamage {
    DocumentTrouble trouble = DocumentTrouble::Catalogue;
    std::string part{};
    std::size_t megabytes = 0;
    long long line = 0;
    bool doctype = false;
    int depth = 0;
    bool operator==(const DocumentDamage&) const = default;
};
std::string documentDamageText(const DocumentDamage& damage);

// Another test's question whose picture stays behind.
enum class TestPictureLost { TooLarge, Missing, NotAPicture };
std::string testPictureLostText(TestPictureLost lost, std::string_view name);

// Conversions of a question to the tool's and back.
std::string questionTextPlace();
std::string answerPlace(std::size_t answer);
std::string weightRounded(std::size_t answer, std::string_view weight, std::string_view points);
std::string noRightAfterRounding();
std::string singleAnswerNotExported();
std::string nothingScores();

// Why a question is not converted, to the tool's or to the platform's.
enum class ConversionTrouble {
    NoAnswer,
    TooManyAnswers,       // answers: how many
    NoRightAfterRounding, // the positive weights all round to 0 points
    WriterRefuses,        // problem: the rule of the tool's writer it breaks
    SingleAnswer,         // the platform takes no multiple choice with one answer
    NothingScores,
};
struct ConversionRefusal {
    ConversionTrouble trouble = ConversionTrouble::NoAnswer;
    std::size_t answers = 0;
    std::optional<data::QuestionProblem> problem{};
};
std::string conversionRefusalText(const ConversionRefusal& refusal);
std::string fractionRounded(std::size_t answer, std::string_view points, int total, std::string_view exact,
                            std::string_view fraction);
std::string sharesOff(std::string_view sum);
std::string pointsWord(int n);

// The GIFT export's first line and a picture it leaves behind.
std::string giftHeader();
std::string giftPictureLeft(std::string_view picture);

// A whole source not read: the trouble, the names it needs, and the error underneath it where
// there is one.
struct ImportFailure {
    using Cause = std::variant<std::monostate, DocumentDamage, RefusedFormat, DecodeError, data::WriteError,
                               data::ReadError, std::error_code>;
    ImportTrouble trouble = ImportTrouble::NotRead;
    std::string subject{}; // UTF-8
    std::string detail{};  // NotTextDocument: the document's own type; TooLarge: the limit in megabytes
    Cause cause{};
};

// The failure in words, ready to show.
std::string importFailureText(const ImportFailure& failure);

} // namespace wording
