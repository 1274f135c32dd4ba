// The words of lumrada-files: what is wrong with a command line, the password's refusals, the
// summaries of check, import, export and print, and the help (UTF-8).
#pragma once

#include "wording/file_messages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wording {

// What is wrong with the command line; subject is the argument, option or path the text names.
enum class UsageRule {
    NoCommand,
    UnknownCommand,
    UnknownOption,      // subject: the option as typed, with its dashes
    OptionWithoutValue, // subject: the option's name as the parser gives it
    OptionTwice,
    ExtraArgument,
    NoFolder,
    CheckTakesNoOptions,
    NoSection,
    BadSection,
    NoQuestionFile,
    BadImportFormat,
    BadEncoding,
    NoSuchFile,
    NoExportFormat,
    BadExportFormat,
    NotQuestionFileName,
    SectionAndFiles,
    BadNumber, // subject: the option; value: what was given; low..high: the range
    BadSeed,
    BadPaper,
    NoPdf,
    RefusedTarget, // subject: the target as shown; target, targetOf: the refusal
};

struct UsageProblem {
    UsageRule rule;
    std::string subject{};
    std::string value{};
    int low = 0;
    int high = 0;
    TargetRefusal target = TargetRefusal::Link;
    TargetOf targetOf = TargetOf::Export;
};

// "lumrada-files: reason" and the pointer to the help, each on its line.
std::string usageText(const UsageProblem& problem);

// Why the password was not taken.
enum class GateRefusal { Damaged, NotChosen, NotTyped, Wrong };

// The text of a refusal (damage is worded by the password's store and given as damage).
std::string gateRefusalText(GateRefusal refusal, std::string_view damage);
std::string passwordPrompt();

std::string helpText();

// The last line of a check.
std::string checkSummary(std::string_view folder, std::size_t findings);

// Where a line of an import report is: a paragraph of a document, or a line of a text.
std::string reportLine(std::string_view inputName, bool paragraph, int number, std::string_view text);

// The refusals and reports of an import, whole lines without their line break.
std::string inputNotRead(std::string_view path);
std::string inputNotDecoded(std::string_view inputName, std::string_view reason);
std::string noQuestionTaken(std::string_view inputName, std::string_view formatName);
std::string questionTempLeft(std::string_view tempName);
std::string noFreeFileNumbers(int section, int maxFileNumber, std::size_t free, std::size_t needed,
                              std::size_t left);
std::string importFileRefused(std::string_view fileName, std::string_view reason);
std::string importFileTooLarge(std::string_view fileName, std::size_t maxMegabytes);
std::string importFileWritten(std::string_view fileName, std::size_t questions);
std::string importPictureNotWritten(std::size_t question, std::string_view reason);
std::string importPictureWritten(std::string_view name, std::size_t question, std::string_view origin);

// A file of an import that could not be removed after a failed write, and the questions left in it.
struct LeftImported {
    std::string fileName;
    std::size_t questions;
};
std::string importUndone(std::size_t questions, const std::vector<LeftImported>& left);

// The summary of an import of GIFT or Aiken, and of a document or numbered text.
std::string importSummary(std::string_view formatName, std::size_t taken, int rounded, int negative,
                          int converted, std::size_t dropped);
std::string reportImportSummary(std::string_view formatName, std::size_t taken, std::size_t pictures,
                                std::size_t dropped, std::size_t other);

// The words of an export: its report lines, the default category, the summary.
std::string sectionCategoryName(std::size_t section);
std::string exportLabel(std::string_view fileName, std::size_t question);
std::string exportSkipped(std::string_view label, std::string_view reason);
std::string exportRounded(std::string_view label, std::string_view note);
std::string exportPictureNotInGift(std::string_view label, std::string_view picture);
std::string exportPictureMissing(std::string_view label, std::string_view picture);
std::string exportFileNotExported(std::string_view readError);
std::string exportTopicsNotTaken(std::string_view readError);
std::string exportNoQuestionFiles(std::string_view folder);
// target: the file's shown path, or empty for standard output.
std::string exportSummary(std::string_view target, bool gift, int exported, int files, int rounded,
                          int skipped);

// The summary of a print.
std::string printSummary(std::string_view target, const std::vector<int>& questions, int pages,
                         std::uint64_t seed);

} // namespace wording
