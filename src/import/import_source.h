// Questions coming in from what a teacher already has: a Word or LibreOffice document, a text file
// (numbered questions, GIFT, Aiken) or another test's question files. A source is read whole into
// the questions the tool stores, with their pictures and a report of what was left aside, before
// anything in the folder changes; the window's import dialog and `lumrada-files import` show the
// same report and apply the same questions.
#pragma once

#include "data/result.h"
#include "data/tzapis.h"
#include "wording/import_messages.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace import {

enum class SourceKind { Word, OpenDocument, NumberedText, Gift, Aiken, TestFolder };

// Where in the source a thing stands: a paragraph of a document, a line of a text file, or a
// question of another test's file (`file` names it then: "bio_1.txt").
struct Place {
    enum class Unit { Paragraph, Line, Question };
    Unit unit = Unit::Line;
    int number = 0; // 1-based
    std::string file{};

    bool operator==(const Place&) const = default;
};

// A question's picture as the source holds it; written into the folder only when the question is
// taken (writePicture).
struct Picture {
    std::string bytes;
    std::string format; // "png", "jpeg", "gif", "bmp": what the bytes are
    std::string origin; // its name in the source ("word/media/image1.png", "3_ris.jpg"), for reports
};

struct ImportedQuestion {
    Place place;
    // Windows-1251 text as the question files hold it; right answers 10 points, the others 0
    // (or the points stored in another test). hasPicture is 0 and pictureName empty until the
    // picture has been written under its new name.
    data::TZapis question;
    std::optional<Picture> picture{};
    std::vector<std::string> notes{}; // UTF-8, Russian: what the reading changed (characters
                                      // replaced, HTML cleaned, a picture it could not carry)
};

// A part of the source that became no question, with the reason (UTF-8, Russian): a heading, an
// instruction, a question without a right answer, with one answer or more than eight, ...
struct Skipped {
    Place place;
    std::string reason;
    std::string text{};    // the beginning of what was skipped, to recognise it by
    bool question = false; // a question that could not be taken, not a heading or other text
};

struct ImportReport {
    SourceKind kind = SourceKind::NumberedText;
    std::vector<ImportedQuestion> questions;
    std::vector<Skipped> skipped;
};

struct ImportOptions {
    std::optional<SourceKind> kind{}; // nothing: found from the name and the contents
    std::string encoding{};           // text files: "" (UTF-8, or Windows-1251 when it is plainly
                                      // that), "cp866", "koi8-r"
};

// The whole source could not be read: not a format the import knows, a refused format (".doc":
// save it as .docx or .odt), a damaged archive or XML (with the part named), too large. A value:
// what failed, with the names and the error underneath; wording::importFailureText words it.
using ImportFailure = wording::ImportFailure;

// The failure of a trouble with the names it needs.
ImportFailure importFailure(wording::ImportTrouble trouble, std::string_view subject,
                            std::string_view detail = {});
// The failure of a trouble with the error underneath it.
ImportFailure importFailure(wording::ImportTrouble trouble, std::string_view subject,
                            ImportFailure::Cause cause);

// Reads a file, or another test's folder (every question file in it), whole.
data::Result<ImportReport, ImportFailure> readSource(const std::filesystem::path& source,
                                                     const ImportOptions& options = {});

// Decoded text (UTF-8) read as GIFT, Aiken or numbered questions ("1. …", "а) …", "+" marks,
// "Ответ: б", a key at the end): the kind given, or else the one that gives the most questions.
// name is the file's, for the message when none does.
data::Result<ImportReport, ImportFailure> readText(std::string_view utf8, const std::string& name,
                                                   std::optional<SourceKind> kind = std::nullopt);

// "документ Word", "GIFT", ...: the kind of source, for reports.
std::string kindName(SourceKind kind);

// Writes the picture into the folder as the next free "k_ris.jpg" (converted to JPEG where it is
// not one), as the window's "Копировать" does, and gives the name written.
data::Result<std::string, ImportFailure> writePicture(const std::filesystem::path& folder,
                                                      const Picture& picture);

} // namespace import
