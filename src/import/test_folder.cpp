/*
 * Reads the questions of another test, either from a whole folder or from one chosen question
 * file, into an import report. Each file is read and parsed in full, then its questions are added
 * one by one, each with its picture loaded into memory. A picture that cannot be taken costs only
 * a note on its question. A file that cannot be read is listed as skipped in a folder, but is the
 * failure itself when it was chosen alone.
 */
#include "import/test_folder.h"

#include "data/file_names.h"
#include "data/question_file.h"
#include "data/working_folder.h"
#include "wording/data_messages.h"

#include <string_view>
#include <system_error>

namespace import {

namespace {

// A question's picture larger than this is not carried along: no picture of a test is near it, and
// the whole file would be held in memory.
constexpr std::size_t kLargestPicture = 32u * 1024u * 1024u;

// Judges by the leading bytes and not by the file name's extension. An empty result means none of
// the four formats, which carryPicture reports as not a picture.
std::string pictureFormat(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return "jpeg";
    if (bytes.starts_with("\x89PNG"))
        return "png";
    if (bytes.starts_with("GIF8"))
        return "gif";
    if (bytes.starts_with("BM"))
        return "bmp";
    return {};
}

std::string utf8Name(std::string_view cp1251Name) {
    return data::utf8FromPath(data::pathFromCp1251(cp1251Name));
}

// The question's picture read from the other test's folder; a note says why it stayed behind.
void carryPicture(const data::WorkingFolder& folder, ImportedQuestion& q) {
    const std::string name = q.question.pictureName;
    // The link is cleared before anything can fail, so on every way out the question no longer
    // points to a file of the other folder. The name was copied first because it is still needed
    // to find the picture.
    q.question.hasPicture = 0;
    q.question.pictureName.clear();
    if (name.empty())
        return;
    const std::string shown = utf8Name(name);
    std::error_code error;
    const auto size = std::filesystem::file_size(folder.pathOf(name), error);
    // The size is checked before reading, so an oversized file is never loaded; exactly 32 MiB
    // still passes. If the size cannot be found, the read below decides and reports the picture as
    // missing.
    if (!error && size > kLargestPicture) {
        q.notes.push_back(wording::testPictureLostText(wording::TestPictureLost::TooLarge, shown));
        return;
    }
    Picture picture;
    if (const std::error_code read = folder.read(name, picture.bytes)) {
        q.notes.push_back(wording::testPictureLostText(wording::TestPictureLost::Missing, shown));
        return;
    }
    picture.format = pictureFormat(picture.bytes);
    if (picture.format.empty()) {
        q.notes.push_back(wording::testPictureLostText(wording::TestPictureLost::NotAPicture, shown));
        return;
    }
    picture.origin = shown;
    q.picture = std::move(picture);
}

// The questions of one question file of the folder added to the report, or why the file could
// not be read.
data::Result<void, ImportFailure> readQuestionFile(const data::WorkingFolder& folder, const std::string& name,
                                                   ImportReport& report) {
    const std::string shown = utf8Name(name);
    std::string bytes;
    if (const std::error_code error = folder.read(name, bytes))
        return data::fail(importFailure(wording::ImportTrouble::QuestionFileUnread, shown, error));
    // Parsing finishes before the report is touched, so a damaged file adds no questions and the
    // caller can list it as skipped as a whole.
    const data::QuestionFileResult read = data::parseQuestionFile(bytes, name);
    if (!read.has_value())
        return data::fail(importFailure(wording::ImportTrouble::QuestionFileDamaged, shown, read.error()));
    int number = 0;
    for (const data::TZapis& stored : read.value()) {
        // Numbers start at 1 in each file. The question is a copy of the stored one, so
        // carryPicture may change it freely.
        ImportedQuestion q{Place{Place::Unit::Question, ++number, shown}, stored};
        carryPicture(folder, q);
        report.questions.push_back(std::move(q));
    }
    return {};
}

// Compares with every name that questionFileName can build for the known prefixes, so the naming
// rule stays in one place and near matches are refused.
bool isQuestionFileName(std::string_view name) {
    for (const std::string_view prefix : data::sectionPrefixes) {
        for (int n = 1; n <= data::maxFileNumber; ++n) {
            if (name == data::questionFileName(prefix, n))
                return true;
        }
    }
    return false;
}

} // namespace

bool isQuestionFile(const std::filesystem::path& file) {
    const std::optional<std::string> name = data::cp1251FromPath(file.filename());
    return name && isQuestionFileName(*name);
}

data::Result<ImportReport, ImportFailure> readTestFolder(const std::filesystem::path& source) {
    ImportReport report;
    report.kind = SourceKind::TestFolder;
    std::error_code error;
    // A path that does not exist also gives false here and is then treated as a single file, so it
    // fails on its name or on reading.
    if (std::filesystem::is_directory(source, error)) {
        const data::WorkingFolder folder(source);
        const std::vector<std::string> names = folder.scanQuestionFiles();
        if (names.empty())
            return data::fail(
                importFailure(wording::ImportTrouble::NoQuestionFiles, data::utf8FromPath(source)));
        // A file that cannot be read becomes one skipped entry, so that the other files still come in.
        for (const std::string& name : names) {
            // Number 0 marks the entry as being about the file as a whole, since questions count
            // from 1.
            if (const auto read = readQuestionFile(folder, name, report); !read.has_value())
                report.skipped.push_back({Place{Place::Unit::Question, 0, read.error().subject},
                                          wording::importFailureText(read.error())});
        }
        return report;
    }
    const std::optional<std::string> name = data::cp1251FromPath(source.filename());
    if (!name || !isQuestionFileName(*name))
        return data::fail(importFailure(wording::ImportTrouble::NotQuestionFileName,
                                        data::utf8FromPath(source.filename())));
    // A bare name such as "bio_1.txt" has no parent path, so the current folder stands in for it.
    const data::WorkingFolder folder(source.has_parent_path() ? source.parent_path()
                                                              : std::filesystem::path("."));
    if (const auto read = readQuestionFile(folder, *name, report); !read.has_value())
        return data::fail(read.error());
    // Only a file chosen alone fails for being empty; a folder's report may come back without
    // questions, with the reasons in its skipped entries.
    if (report.questions.empty())
        return data::fail(importFailure(wording::ImportTrouble::NoQuestions, {}));
    return report;
}

} // namespace import
