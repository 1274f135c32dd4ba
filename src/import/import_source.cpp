/*
 * Turns a source file or folder into an ImportReport of converted questions and skipped entries,
 * and stores a question's picture in a folder. readSource checks the file and sends it on by
 * extension and content: documents go through readDocument, decoded text through readText, folders
 * to readTestFolder. Laid-out paragraphs then pass through fromLayout and parsed GIFT or Aiken
 * through fromParse, and both hand each question to take, which files it as converted or skipped.
 * A source that cannot be read as a whole comes back as an ImportFailure instead of a report.
 * writePicture is a separate step that works from a Picture and a target folder.
 */
#include "import/import_source.h"

#include "data/file_names.h"
#include "data/file_system.h"
#include "data/working_folder.h"
#include "import/aiken.h"
#include "import/convert.h"
#include "import/document_readers.h"
#include "import/encoding.h"
#include "import/gift.h"
#include "import/test_folder.h"
#include "import/text_util.h"
#include "wording/data_messages.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace import {

namespace {

namespace fs = std::filesystem;
using wording::ImportTrouble;

// 256 MiB, that is 268435456 bytes; shifting it right by 20 gives the "256" shown in the TooLarge
// message.
constexpr std::uintmax_t maxSourceBytes = 256u << 20;

// Works byte by byte. The unsigned char parameter matters: std::tolower is undefined for negative
// values, which bytes of a UTF-8 extension can be where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The formats a teacher may have saved a test in that the import does not read.
std::optional<wording::RefusedFormat> refusedFormat(const std::string& extension, std::string_view bytes) {
    // Each format is known by its extension or by its first bytes, so a renamed file is still
    // refused. A file shorter than a signature simply compares unequal.
    static const std::string_view ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (extension == ".doc" || extension == ".dot" || bytes.substr(0, 8) == ole)
        return wording::RefusedFormat::OldWord;
    if (extension == ".rtf" || bytes.substr(0, 5) == "{\\rtf")
        return wording::RefusedFormat::Rtf;
    if (extension == ".pdf" || bytes.substr(0, 5) == "%PDF-")
        return wording::RefusedFormat::Pdf;
    return std::nullopt;
}

// A question of the source as a question of the tool, or the reason it stays behind.
void take(ImportReport& report, Place place, const files_cli::SourceQuestion& source,
          std::optional<Picture> picture, std::vector<std::string> notes) {
    // Each call adds exactly one entry to the report, either to skipped or to questions.
    auto converted = files_cli::convertForImport(source);
    if (!converted.has_value()) {
        report.skipped.push_back(
            {place, wording::conversionRefusalText(converted.error()), source.text.substr(0, 80), true});
        return;
    }
    // Only c.question is moved out below; the other fields of c are still read for the notes.
    // Notes keep this order: those passed in, the conversion note, the source's own, the negative
    // weight, roundings, plain forms.
    files_cli::ImportConversion& c = converted.value();
    ImportedQuestion q{place, std::move(c.question), std::move(picture), std::move(notes)};
    if (!source.convertedFrom.empty())
        q.notes.push_back(wording::convertedNote(source.convertedFrom));
    for (const files_cli::SourceProblem& n : source.notes)
        q.notes.push_back(n.reason);
    if (c.negativeWeight)
        q.notes.push_back(wording::negativeWeightNote());
    for (const std::string& n : c.notes)
        q.notes.push_back(wording::roundedNote(n));
    for (std::string& n : c.plainForms)
        q.notes.push_back(wording::plainFormsNote(n));
    report.questions.push_back(std::move(q));
}

// Word, OpenDocument and numbered text all come through here once they are laid out.
ImportReport fromLayout(LaidOut laid, SourceKind kind) {
    ImportReport report;
    report.kind = kind;
    report.skipped = std::move(laid.skipped);
    for (LaidOutQuestion& q : laid.questions) {
        files_cli::SourceQuestion source;
        source.line = q.place.number;
        source.text = std::move(q.text);
        // The layout knows just right or not right, while the conversion expects percentages: with
        // two right answers out of four, the fractions are 100, 100, 0, 0.
        for (const LaidOutAnswer& a : q.answers)
            source.answers.push_back({a.text, a.right ? 100.0 : 0.0});
        take(report, q.place, source, std::move(q.picture), std::move(q.notes));
    }
    // Refusals from take land behind those of the layout, so 5, 12 and then 8 becomes 5, 8, 12.
    // The stable sort keeps entries of the same place in the order they were added.
    std::stable_sort(report.skipped.begin(), report.skipped.end(),
                     [](const Skipped& a, const Skipped& b) { return a.place.number < b.place.number; });
    return report;
}

// Problems of the parser are copied first, then take may add its refusals, hence the sort by line
// at the end.
ImportReport fromParse(const files_cli::SourceParse& parsed, SourceKind kind) {
    ImportReport report;
    report.kind = kind;
    for (const files_cli::SourceProblem& p : parsed.problems)
        report.skipped.push_back({Place{Place::Unit::Line, p.line, {}}, p.reason, {}, true});
    for (const files_cli::SourceQuestion& s : parsed.questions)
        take(report, Place{Place::Unit::Line, s.line, {}}, s, std::nullopt, {});
    std::stable_sort(report.skipped.begin(), report.skipped.end(),
                     [](const Skipped& a, const Skipped& b) { return a.place.number < b.place.number; });
    return report;
}

// Takes the bytes by value so that the archive can own them without a copy. The parts inside
// decide between Word and OpenDocument; the extension plays no role here.
data::Result<ImportReport, ImportFailure> readDocument(std::string bytes, const std::string& name) {
    ZipArchive zip(std::move(bytes));
    const auto unread = [&](const DocumentDamage& damage) {
        return data::fail(importFailure(ImportTrouble::DocumentUnread, name, damage));
    };
    if (zip.error())
        return unread(*zip.error());
    SourceKind kind;
    // A placeholder: both branches that go on overwrite it, and the third returns.
    DocumentRead read = std::vector<DocParagraph>{};
    if (zip.has("word/document.xml")) {
        kind = SourceKind::Word;
        read = readDocx(zip);
    } else if (zip.has("content.xml")) {
        const ZipPart mime = zip.read("mimetype");
        // rfind with position 0 tests the prefix, so
        // "application/vnd.oasis.opendocument.text-template" passes too, whereas a spreadsheet's
        // type is refused. An archive whose mimetype part cannot be read is still tried as a text
        // document.
        if (mime.has_value() && mime.value().rfind("application/vnd.oasis.opendocument.text", 0) != 0)
            return data::fail(
                importFailure(ImportTrouble::NotTextDocument, name, mime.value().substr(0, 60)));
        kind = SourceKind::OpenDocument;
        read = readOdt(zip);
    } else {
        return data::fail(importFailure(ImportTrouble::ArchiveNotDocument, name));
    }
    if (!read.has_value())
        return unread(read.error());
    return fromLayout(layOut(read.value(), Place::Unit::Paragraph), kind);
}

// The measure by which readText compares formats; skipped entries do not count.
std::size_t usable(const ImportReport& r) {
    return r.questions.size();
}

} // namespace

ImportFailure importFailure(wording::ImportTrouble trouble, std::string_view subject,
                            std::string_view detail) {
    return ImportFailure{trouble, std::string(subject), std::string(detail)};
}

// Carries a typed cause, such as document damage or a refused format, and leaves the detail text
// empty.
ImportFailure importFailure(wording::ImportTrouble trouble, std::string_view subject,
                            ImportFailure::Cause cause) {
    return ImportFailure{trouble, std::string(subject), {}, std::move(cause)};
}

std::string kindName(SourceKind kind) {
    using wording::SourceKindName;
    switch (kind) {
    case SourceKind::Word:
        return wording::sourceKindText(SourceKindName::Word);
    case SourceKind::OpenDocument:
        return wording::sourceKindText(SourceKindName::OpenDocument);
    case SourceKind::NumberedText:
        return wording::sourceKindText(SourceKindName::NumberedText);
    case SourceKind::Gift:
        return wording::sourceKindText(SourceKindName::Gift);
    case SourceKind::Aiken:
        return wording::sourceKindText(SourceKindName::Aiken);
    case SourceKind::TestFolder:
        return wording::sourceKindText(SourceKindName::TestFolder);
    }
    // Reached only by a value outside the cases above.
    return {};
}

// A kind tested here is obeyed even when it yields no questions, so the caller gets a report
// listing the problems. Any other kind, or none, leads to the guess below.
data::Result<ImportReport, ImportFailure> readText(std::string_view text, const std::string& name,
                                                   std::optional<SourceKind> kind) {
    if (kind == SourceKind::Gift)
        return fromParse(files_cli::parseGift(text), SourceKind::Gift);
    if (kind == SourceKind::Aiken)
        return fromParse(files_cli::parseAiken(text), SourceKind::Aiken);
    ImportReport numbered =
        fromLayout(layOut(textParagraphs(text), Place::Unit::Line), SourceKind::NumberedText);
    if (kind == SourceKind::NumberedText)
        return numbered;
    // Told by what gives questions: GIFT, then Aiken, then the numbered layout, which takes the
    // place of the others only where it gives more.
    ImportReport gift = fromParse(files_cli::parseGift(text), SourceKind::Gift);
    ImportReport aiken = fromParse(files_cli::parseAiken(text), SourceKind::Aiken);
    // The strict comparisons settle ties in favour of the earlier format: with 0 GIFT, 5 Aiken and
    // 5 numbered questions Aiken stays, and a sixth numbered one would tip it.
    ImportReport* best = &gift;
    if (usable(aiken) > usable(*best))
        best = &aiken;
    if (usable(numbered) > usable(*best))
        best = &numbered;
    if (usable(*best) > 0)
        return std::move(*best);
    // Nothing usable: the format whose marks the text carries, so that its problems are listed.
    if (text.find('{') != std::string_view::npos && text.find('}') != std::string_view::npos)
        return gift;
    if (files_cli::looksLikeAiken(text))
        return aiken;
    return data::fail(importFailure(ImportTrouble::Unrecognised, name));
}

// Checks run from cheap to costly: folder, size, refused formats, archive, and at last decoding as
// text. The chosen kind and encoding have no effect on a file that goes to readDocument.
data::Result<ImportReport, ImportFailure> readSource(const fs::path& source, const ImportOptions& options) {
    std::error_code error;
    if (options.kind == SourceKind::TestFolder || fs::is_directory(source, error))
        return readTestFolder(source);
    const std::string name = data::utf8FromPath(source.filename());
    // Also catches a missing path, for which is_directory merely returned false. The size is asked
    // before reading so that a huge file is not loaded into memory.
    const std::uintmax_t size = fs::file_size(source, error);
    if (error)
        return data::fail(importFailure(ImportTrouble::NotOpened, data::utf8FromPath(source)));
    if (size > maxSourceBytes)
        return data::fail(importFailure(ImportTrouble::TooLarge, name, std::to_string(maxSourceBytes >> 20)));
    std::ifstream in(source, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in || in.bad())
        return data::fail(importFailure(ImportTrouble::NotRead, data::utf8FromPath(source)));
    std::string bytes = buffer.str();
    const std::string extension = lower(data::utf8FromPath(source.extension()));
    // Must come before decoding, or a PDF or old Word file would be handled as text.
    if (const auto refused = refusedFormat(extension, bytes))
        return data::fail(importFailure(ImportTrouble::RefusedFormat, name, *refused));
    // The content test lets a renamed document through; the extension test makes a broken .docx
    // fail as a document rather than be read as text.
    if (looksLikeZip(bytes) || extension == ".docx" || extension == ".odt")
        return readDocument(std::move(bytes), name);
    // Stays empty when no encoding was named, which leaves the choice to decodeInput.
    std::optional<files_cli::InputEncoding> forced;
    if (!options.encoding.empty()) {
        forced = files_cli::encodingByName(options.encoding);
        if (!forced)
            return data::fail(importFailure(ImportTrouble::UnknownEncoding, options.encoding));
    }
    const files_cli::Decoded decoded = files_cli::decodeInput(bytes, forced);
    if (!decoded.has_value())
        return data::fail(importFailure(ImportTrouble::NotDecoded, name, decoded.error()));
    // The caller's choice wins over the extension; ".gift" just fills the gap.
    std::optional<SourceKind> kind = options.kind;
    if (!kind && extension == ".gift")
        kind = SourceKind::Gift;
    return readText(decoded.value().text, name, kind);
}

// Returns the bare file name within the folder, not a path. Bytes marked "jpeg" are written
// unchanged, without being decoded.
data::Result<std::string, ImportFailure> writePicture(const fs::path& folder, const Picture& picture) {
    std::string bytes = picture.bytes;
    if (picture.format != "jpeg") {
        // The quiz program reads its pictures as JPEG: the others are converted, on white where
        // they were transparent.
        QImage image;
        if (!image.loadFromData(reinterpret_cast<const uchar*>(picture.bytes.data()),
                                int(picture.bytes.size())))
            return data::fail(importFailure(ImportTrouble::PictureDamaged, picture.origin));
        QImage flat(image.size(), QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the fill has to precede the drawing.
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        // Ends painting on the image before it is saved below.
        painter.end();
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        if (!flat.save(&buffer, "JPEG", 90))
            return data::fail(importFailure(ImportTrouble::PictureNotConverted, picture.origin));
        bytes.assign(out.constData(), std::size_t(out.size()));
    }
    // The first free k_ris.jpg from 0, written through a temporary file as "Копировать" writes it.
    const data::WorkingFolder working(folder);
    // The search for a free number starts here.
    int picNum = 0;
    const std::string name = working.firstFreePicture(picNum);
    const data::ReplaceResult written = working.replace(name, name + ".tmp", bytes);
    if (!data::targetWritten(written))
        return data::fail(importFailure(ImportTrouble::PictureNotWritten, {}, written.error()));
    return name;
}

} // namespace import
