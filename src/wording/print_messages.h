// The words of the test on paper (UTF-8): what the PDF prints (headings, the name line, the keys,
// the footer) and why a print was refused or went without a picture.
#pragma once

#include "data/file_names.h"
#include "data/read_error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace wording {

// The pages' own texts.
std::string variantHeading(std::size_t variant);
std::string severalRightNote();
std::string nameLabel();
std::string formLabel();
std::string keysHeading();
std::string seedNote(std::uint64_t seed);
std::string keyHeading(std::size_t variant);
std::string scaleHeading();
std::string levelFrom(int percent); // " — от N %", after the level's name
std::string pageFooter(int page, int pages);
std::string pdfCreator();
std::string defaultTitle(); // the title of a test whose settings name none

// "а" … "з" for positions 1..8, "?" beyond.
std::string answerLetter(int position);
std::string noRightAnswerKey();
std::string keyPoints(std::string_view points); // " (баллы: …)"

// Why a print was refused; subject is the file, section or number the text names.
enum class PrintTrouble {
    FileUnread,         // subject: the file's name (UTF-8); cause: the system's error_code
    FileDamaged,        // cause: the data::ReadError
    TargetRefused,      // subject: the target; cause: the data::OutputRefusal
    EmptySection,       // subject: the section's number
    NotQuestionFile,    // subject: the name
    VariantsOutOfRange, // subject: the largest number of variants
    SectionOutOfRange,
    NoQuestionFiles,
    NoQuestions,
    PdfNotBegun,
    PdfNotFinished,
    NotCreated, // subject: the target; detail: the system's reason
    NotWritten,
};
std::string printTroubleText(PrintTrouble trouble, std::string_view subject, std::string_view detail = {});

// A refused print: the trouble, the names it needs, and the error underneath it where there is one.
struct PrintFailure {
    PrintTrouble trouble = PrintTrouble::NoQuestions;
    std::string subject{};
    std::string detail{};
    std::variant<std::monostate, std::error_code, data::ReadError, data::OutputRefusal> cause{};
};

// The failure in words, ready to show.
std::string printFailureText(const PrintFailure& failure);

// A picture the print went without.
std::string picturePrintedWithout(std::string_view name);

} // namespace wording
