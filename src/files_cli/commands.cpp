#include "files_cli/commands.h"

#include "data/atomic_file.h"
#include "data/cp1251.h"
#include "data/file_names.h"
#include "data/question_file.h"
#include "data/result.h"
#include "data/settings_file.h"
#include "data/working_folder.h"
#include "files_cli/check.h"
#include "files_cli/export_writer.h"
#include "files_cli/moodle_xml.h"
#include "import/aiken.h"
#include "import/convert.h"
#include "import/encoding.h"
#include "import/gift.h"
#include "import/import_source.h"
#include "import/text_util.h"
#include "print/paper_test.h"
#include "wording/cli_messages.h"
#include "wording/data_messages.h"
#include "wording/file_messages.h"
#include "wording/import_messages.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <span>
#include <sstream>
#include <variant>

namespace files_cli {

namespace {

namespace fs = std::filesystem;

using wording::UsageProblem;
using wording::UsageRule;

// A value of the command line, or what is wrong with it.
template <class T> using Usage = data::Result<T, UsageProblem>;

data::Failure<UsageProblem> usage(UsageRule rule, std::string subject = {}) {
    return data::fail(UsageProblem{rule, std::move(subject)});
}

// A target the export or the print may not write, shown as shown.
data::Failure<UsageProblem> refusedTarget(wording::TargetRefusal refusal, wording::TargetOf of,
                                          std::string shown) {
    UsageProblem problem{UsageRule::RefusedTarget, std::move(shown)};
    problem.target = refusal;
    problem.targetOf = of;
    return data::fail(std::move(problem));
}

// The arguments of a subcommand: positional ones and "--name value" / "--name=value" options.
struct Arguments {
    std::vector<std::string> positional;
    // Names keep their leading dashes, as in "--section". A name occurs at most once, because
    // parseArguments refuses an option given twice.
    std::vector<std::pair<std::string, std::string>> options;

    // Nothing means the option was not given. An option given with an empty value, as in
    // "--section=", comes back as an empty string, so callers have to refuse that case themselves.
    std::optional<std::string> option(std::string_view name) const {
        for (const auto& [n, v] : options) {
            if (n == name)
                return v;
        }
        return std::nullopt;
    }
};

// Options that take a value, by their long names ("--output" also answers to "-o"). The
// subcommand's name in args[0] is not parsed.
Usage<Arguments> parseArguments(const std::vector<std::string>& args, const std::vector<std::string>& known) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    std::vector<QCommandLineOption> options;
    for (const std::string& name : known) {
        QStringList names{QString::fromStdString(name.substr(2))};
        if (name == "--output")
            names.prepend(QStringLiteral("o"));
        options.emplace_back(names, QString(), QStringLiteral("value"));
        parser.addOption(options.back());
    }
    QStringList list{QStringLiteral("lumrada-files")};
    for (std::size_t i = 1; i < args.size(); ++i)
        list << QString::fromStdString(args[i]);
    if (!parser.parse(list)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return usage(UsageRule::UnknownOption,
                         (unknown.front().size() == 1 ? "-" : "--") + unknown.front().toStdString());
        // The only other refusal: an option without its value; the parser names it in quotes.
        const QString text = parser.errorText();
        const qsizetype open = text.indexOf(QLatin1Char('\''));
        const qsizetype close = text.indexOf(QLatin1Char('\''), open + 1);
        const std::string name =
            open >= 0 && close > open ? text.mid(open + 1, close - open - 1).toStdString() : "";
        return usage(UsageRule::OptionWithoutValue, name);
    }
    Arguments result;
    for (const QString& p : parser.positionalArguments())
        result.positional.push_back(p.toStdString());
    for (std::size_t k = 0; k < known.size(); ++k) {
        const QStringList values = parser.values(options[k]);
        if (values.size() > 1)
            return usage(UsageRule::OptionTwice, known[k]);
        if (!values.isEmpty())
            result.options.emplace_back(known[k], values.front().toStdString());
    }
    return result;
}

Usage<fs::path> folderArgument(const Arguments& args, std::size_t index) {
    if (args.positional.size() > index + 1)
        return usage(UsageRule::ExtraArgument, args.positional[index + 1]);
    const fs::path folder =
        args.positional.size() > index ? data::pathFromUtf8(args.positional[index]) : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return usage(UsageRule::NoFolder, data::displayPath(folder));
    return folder;
}

// The writes go through a volatile pointer because a compiler may drop plain writes to memory that
// is not read again. clear alone would only reset the length and leave the characters in place.
void wipe(std::string& secret) {
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

// Why the password was not taken, with the store's words for damage.
struct GateProblem {
    wording::GateRefusal refusal;
    std::string damage{};
};

data::Result<void, GateProblem> checkGate(AccessGate& gate) {
    using wording::GateRefusal;
    // Damage is never taken for "no password yet".
    if (std::string damage = gate.damageMessage(); !damage.empty())
        return data::fail(GateProblem{GateRefusal::Damaged, std::move(damage)});
    if (!gate.passwordSet())
        return data::fail(GateProblem{GateRefusal::NotChosen});
    std::optional<std::string> typed = gate.readPassword();
    if (!typed)
        return data::fail(GateProblem{GateRefusal::NotTyped});
    const bool right = gate.verify(*typed);
    wipe(*typed);
    if (!right)
        return data::fail(GateProblem{GateRefusal::Wrong});
    return {};
}

// The refusal of the gate said on err; the command ends with problems.
int gateRefused(const GateProblem& problem, std::ostream& err) {
    err << wording::gateRefusalText(problem.refusal, problem.damage) << '\n';
    return exitProblems;
}

// The whole input file; nothing when it cannot be opened or read (the message names the file only).
struct InputUnread {};

data::Result<std::string, InputUnread> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return data::fail(InputUnread{});
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return data::fail(InputUnread{});
    return buffer.str();
}

// ----- check -----

Usage<int> runCheck(const Arguments& args, std::ostream& out) {
    if (!args.options.empty())
        return usage(UsageRule::CheckTakesNoOptions);
    const auto folder = folderArgument(args, 0);
    if (!folder.has_value())
        return data::fail(folder.error());
    const std::vector<std::string> findings = checkFolder(data::WorkingFolder(folder.value()));
    for (const std::string& f : findings)
        out << f << '\n';
    out << wording::checkSummary(data::displayPath(folder.value()), findings.size()) << '\n';
    return findings.empty() ? exitOk : exitProblems;
}

// ----- import -----

// What an import is asked for, checked before the password is asked.
struct ImportRequest {
    fs::path input;
    fs::path folderPath;
    int section = 0;
    std::string format; // "gift", "aiken", "text", or empty: told by the input
    // Empty when --encoding was not given; decodeInput then gets no encoding to go by and tells it
    // from the bytes.
    std::optional<InputEncoding> encoding;
};

// The section number of "--section": one or two digits, 1..10.
Usage<int> sectionArgument(const Arguments& args) {
    const auto sectionText = args.option("--section");
    if (!sectionText)
        return usage(UsageRule::NoSection);
    int section = 0;
    if (sectionText->size() > 2 || sectionText->empty() ||
        !std::all_of(sectionText->begin(), sectionText->end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (section = std::stoi(*sectionText)) < 1 || section > static_cast<int>(data::sectionPrefixes.size()))
        return usage(UsageRule::BadSection, *sectionText);
    return section;
}

Usage<ImportRequest> importRequest(const Arguments& args) {
    if (args.positional.empty())
        return usage(UsageRule::NoQuestionFile);
    ImportRequest request;
    request.input = data::pathFromUtf8(args.positional[0]);
    const auto folder = folderArgument(args, 1);
    if (!folder.has_value())
        return data::fail(folder.error());
    request.folderPath = folder.value();
    const auto section = sectionArgument(args);
    if (!section.has_value())
        return data::fail(section.error());
    request.section = section.value();
    if (const auto f = args.option("--format")) {
        if (*f != "gift" && *f != "aiken" && *f != "text")
            return usage(UsageRule::BadImportFormat, *f);
        request.format = *f;
    }
    if (const auto e = args.option("--encoding")) {
        request.encoding = encodingByName(*e);
        if (!request.encoding)
            return usage(UsageRule::BadEncoding, *e);
    }
    std::error_code ec;
    if (!fs::is_regular_file(request.input, ec))
        return usage(UsageRule::NoSuchFile, data::displayPath(request.input));
    return request;
}

// The questions an import takes, and everything the report says about one place of the input.
struct ImportPlan {
    struct Event {
        int line;
        std::string text;
    };
    std::vector<Event> events;
    std::vector<data::TZapis> kept;
    std::vector<std::optional<import::Picture>> pictures{}; // beside kept, when the source has them
    int rounded = 0;
    int negative = 0;
    int converted = 0;
    std::size_t dropped = 0;
    std::size_t other = 0;   // parts of a document that are no question: headings, instructions
    bool fromReport = false; // a document or numbered text: its own summary
};

// Each question of the input converted or refused; the report's lines in the order of the input.
ImportPlan planImport(const SourceParse& parsed) {
    ImportPlan plan;
    auto& events = plan.events;
    for (const SourceProblem& p : parsed.problems)
        events.push_back({p.line, wording::skippedNote(p.reason)});
    for (const SourceQuestion& source : parsed.questions) {
        auto converted = convertForImport(source);
        if (!converted.has_value()) {
            events.push_back(
                {source.line, wording::skippedNote(wording::conversionRefusalText(converted.error()))});
            continue;
        }
        ImportConversion& c = converted.value();
        if (!source.convertedFrom.empty()) {
            ++plan.converted;
            events.push_back({source.line, wording::convertedNote(source.convertedFrom)});
        }
        for (const SourceProblem& note : source.notes)
            events.push_back({note.line, note.reason});
        if (c.negativeWeight) {
            ++plan.negative;
            events.push_back({source.line, wording::negativeWeightNote()});
        }
        if (!c.notes.empty())
            ++plan.rounded;
        for (const std::string& note : c.notes)
            events.push_back({source.line, wording::roundedNote(note)});
        for (const std::string& note : c.plainForms)
            events.push_back({source.line, wording::plainFormsNote(note)});
        plan.kept.push_back(std::move(c.question));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ImportPlan::Event& a, const ImportPlan::Event& b) { return a.line < b.line; });
    plan.dropped = parsed.problems.size() + parsed.questions.size() - plan.kept.size();
    return plan;
}

// The report of a document or numbered text as a plan: its skipped parts and notes by paragraph
// or line, its questions with their pictures.
ImportPlan planImport(const import::ImportReport& report) {
    ImportPlan plan;
    plan.fromReport = true;
    for (const import::Skipped& s : report.skipped)
        plan.events.push_back({s.place.number, wording::skippedPartNote(s.reason, s.text)});
    for (const import::ImportedQuestion& q : report.questions) {
        for (const std::string& note : q.notes)
            plan.events.push_back({q.place.number, note});
        plan.kept.push_back(q.question);
        plan.pictures.push_back(q.picture);
    }
    std::stable_sort(plan.events.begin(), plan.events.end(),
                     [](const ImportPlan::Event& a, const ImportPlan::Event& b) { return a.line < b.line; });
    plan.dropped = std::size_t(std::count_if(report.skipped.begin(), report.skipped.end(),
                                             [](const import::Skipped& s) { return s.question; }));
    plan.other = report.skipped.size() - plan.dropped;
    return plan;
}

// The free file names of the section that the questions need, a hundred questions a file; fewer
// when the section has not enough free numbers.
std::vector<std::string> freeNames(const data::WorkingFolder& folder, int section, std::size_t needed) {
    // Sections count from 1 and prefixes from 0, so section 3 takes the third prefix, "dio_".
    const std::string_view prefix = data::sectionPrefixes[static_cast<std::size_t>(section - 1)];
    std::vector<std::string> names;
    // firstFreeQuestionFile moves next to the number it found, and ++next steps past it. Without
    // that step the same name would come back each time, since no file is written yet. With 1 and
    // 3 taken and two names needed, the search gives 2, starts again at 3 and gives 4.
    for (int next = 1; names.size() < needed; ++next) {
        const std::string name = folder.firstFreeQuestionFile(prefix, next);
        // The search itself knows no upper limit, and a file numbered above 100 would not be
        // listed in the catalogue. The short list tells storeImport that the space does not
        // suffice.
        if (next > data::maxFileNumber)
            break;
        names.push_back(name);
    }
    return names;
}

// The questions of the k-th file of an import.
std::span<const data::TZapis> chunkOf(const std::vector<data::TZapis>& kept, std::size_t k) {
    // k must be below the number of files needed; for a larger k the unsigned subtraction below
    // would wrap around. At a hundred questions a file, 250 questions give chunks of 100, 100 and
    // 50. The span points into kept, which has to outlive it.
    const std::size_t start = k * data::maxQuestions;
    return std::span<const data::TZapis>(kept.data() + start,
                                         std::min<std::size_t>(data::maxQuestions, kept.size() - start));
}

// A file of the import that stayed after a failed write: why it could not be removed, and the
// questions it still holds.
struct Unremoved {
    std::string name;
    std::error_code error;
    std::size_t questions;
};

// A file of the import that could not be written, and the files written before it that stayed.
struct ImportUndone {
    data::WriteError error;
    std::vector<Unremoved> left;
};

// After a failed write: the files of this import written so far go again, so that nothing is half
// imported. What cannot be removed is given back with the questions it still holds.
std::vector<Unremoved> removeImported(const data::WorkingFolder& folder,
                                      const std::vector<std::string>& names, std::size_t written,
                                      const std::vector<data::TZapis>& kept) {
    std::vector<Unremoved> left;
    for (std::size_t w = 0; w < written; ++w) {
        (void)folder.clearReadOnly(names[w]);
        if (const std::error_code ec = folder.remove(names[w]); ec && folder.exists(names[w]))
            left.push_back({names[w], ec, chunkOf(kept, w).size()});
    }
    return left;
}

// Writes every file of the import, each said on out as it is written; a file written without its
// read-only mark is said on err and counted. When a file cannot be written, those written before
// are removed and the import fails: nothing is half imported.
data::Result<int, ImportUndone> writeImport(const data::WorkingFolder& folder,
                                            const std::vector<std::string>& names,
                                            const std::vector<data::TZapis>& kept, std::ostream& out,
                                            std::ostream& err) {
    int unmarked = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto chunk = chunkOf(kept, k);
        const data::ReplaceResult result =
            folder.replace(names[k], data::questionTempName, data::questionFileBytes(chunk));
        if (!data::targetWritten(result))
            return data::fail(ImportUndone{result.error(), removeImported(folder, names, k, kept)});
        if (!result.has_value()) {
            err << wording::writeErrorText(result.error()) << '\n';
            ++unmarked;
        }
        out << wording::importFileWritten(names[k], chunk.size()) << '\n';
    }
    return unmarked;
}

// The failed write, what stayed of the import and that nothing else of it is in the folder.
void sayUndone(const ImportUndone& undone, std::size_t questions, std::ostream& err) {
    err << wording::writeErrorText(undone.error) << '\n';
    std::vector<wording::LeftImported> left;
    for (const Unremoved& u : undone.left) {
        err << wording::removeFailedText(u.name, u.error) << '\n';
        left.push_back({u.name, u.questions});
    }
    err << wording::importUndone(questions, left) << '\n';
}

// The pictures of the questions, each as the next free "k_ris.jpg"; the names written go into
// the questions. A picture that cannot be written leaves its question without it, said.
std::vector<std::string> writePictures(const data::WorkingFolder& folder, ImportPlan& plan,
                                       std::ostream& out) {
    std::vector<std::string> written;
    for (std::size_t i = 0; i < plan.pictures.size(); ++i) {
        if (!plan.pictures[i])
            continue;
        const auto name = import::writePicture(folder.folder(), *plan.pictures[i]);
        if (!name.has_value()) {
            out << wording::importPictureNotWritten(i + 1, wording::importFailureText(name.error())) << '\n';
            continue;
        }
        plan.kept[i].hasPicture = 1;
        plan.kept[i].pictureName = name.value();
        written.push_back(name.value());
        out << wording::importPictureWritten(name.value(), i + 1, plan.pictures[i]->origin) << '\n';
    }
    return written;
}

// All or nothing: the free numbers and the checks of every file come before the first write.
int storeImport(const ImportRequest& request, ImportPlan plan, const std::string& formatName,
                std::ostream& out, std::ostream& err) {
    const data::WorkingFolder folder(request.folderPath);
    if (folder.exists(data::questionTempName)) {
        err << wording::questionTempLeft(data::questionTempName) << '\n';
        return exitProblems;
    }
    std::vector<data::TZapis>& kept = plan.kept;
    const std::size_t needed = (kept.size() + data::maxQuestions - 1) / data::maxQuestions;
    const std::vector<std::string> names = freeNames(folder, request.section, needed);
    if (names.size() < needed) {
        err << wording::noFreeFileNumbers(request.section, data::maxFileNumber, names.size(), needed,
                                          kept.size() - names.size() * data::maxQuestions)
            << '\n';
        return exitProblems;
    }
    for (std::size_t k = 0; k < needed; ++k) {
        if (const auto checked = data::validateQuestions(chunkOf(kept, k)); !checked.has_value()) {
            err << wording::importFileRefused(names[k], wording::questionProblemText(checked.error()))
                << '\n';
            return exitProblems;
        }
        // The tool and the quiz program read no question file above this size.
        if (data::questionFileBytes(chunkOf(kept, k)).size() > data::maxReadBytes) {
            err << wording::importFileTooLarge(names[k], data::maxReadBytes >> 20) << '\n';
            return exitProblems;
        }
    }
    const std::vector<std::string> pictures = writePictures(folder, plan, out);
    const auto written = writeImport(folder, names, kept, out, err);
    if (!written.has_value()) {
        sayUndone(written.error(), kept.size(), err);
        for (const std::string& name : pictures) {
            (void)folder.clearReadOnly(name);
            (void)folder.remove(name);
        }
        return exitProblems;
    }
    if (!plan.fromReport)
        out << wording::importSummary(formatName, kept.size(), plan.rounded, plan.negative, plan.converted,
                                      plan.dropped)
            << '\n';
    else
        out << wording::reportImportSummary(formatName, kept.size(), pictures.size(), plan.dropped,
                                            plan.other)
            << '\n';
    return plan.dropped == 0 && written.value() == 0 ? exitOk : exitProblems;
}

// A report of the import library (documents, numbered text): its lines, then the files.
int storeReport(const ImportRequest& request, const import::ImportReport& report,
                const std::string& inputName, const std::string& formatName, std::ostream& out,
                std::ostream& err) {
    ImportPlan plan = planImport(report);
    const bool paragraphs =
        report.kind == import::SourceKind::Word || report.kind == import::SourceKind::OpenDocument;
    for (const ImportPlan::Event& e : plan.events)
        out << wording::reportLine(inputName, paragraphs, e.line, e.text) << '\n';
    if (plan.kept.empty()) {
        out << wording::noQuestionTaken(inputName, formatName) << '\n';
        return exitProblems;
    }
    return storeImport(request, std::move(plan), formatName, out, err);
}

bool isDocument(const fs::path& input, std::string_view bytes) {
    std::string extension = data::utf8FromPath(input.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* e : {".docx", ".odt", ".doc", ".dot", ".rtf", ".pdf"})
        if (extension == e)
            return true;
    return bytes.substr(0, 4) == std::string_view("PK\3\4", 4) || bytes.substr(0, 4) == "\xD0\xCF\x11\xE0" ||
           bytes.substr(0, 5) == "{\\rtf" || bytes.substr(0, 5) == "%PDF-";
}

// An import whose request was checked and whose password was taken.
int importFile(ImportRequest request, std::ostream& out, std::ostream& err) {
    const fs::path& input = request.input;
    const auto read = readFile(input);
    if (!read.has_value()) {
        err << wording::inputNotRead(data::displayPath(input)) << '\n';
        return exitProblems;
    }
    const std::string& bytes = read.value();
    const std::string inputName = data::utf8FromPath(input.filename());
    if (isDocument(input, bytes)) {
        const auto report = import::readSource(input);
        if (!report.has_value()) {
            err << wording::importFailureText(report.error()) << '\n';
            return exitProblems;
        }
        return storeReport(request, report.value(), inputName, import::kindName(report.value().kind), out,
                           err);
    }
    const Decoded decodedBytes = decodeInput(bytes, request.encoding);
    if (!decodedBytes.has_value()) {
        err << wording::inputNotDecoded(inputName, wording::decodeErrorText(decodedBytes.error())) << '\n';
        return exitProblems;
    }
    const DecodedInput& decoded = decodedBytes.value();
    const std::string& text = decoded.text;
    std::string& format = request.format;
    if (format.empty() && input.extension() == ".gift")
        format = "gift";
    if (format.empty() || format == "text") {
        const auto report = import::readText(
            text, inputName,
            format == "text" ? std::optional(import::SourceKind::NumberedText) : std::nullopt);
        if (!report.has_value()) {
            err << wording::importFailureText(report.error()) << '\n';
            return exitProblems;
        }
        if (report.value().kind == import::SourceKind::NumberedText)
            return storeReport(request, report.value(), inputName,
                               import::kindName(import::SourceKind::NumberedText) + ", " + decoded.encoding,
                               out, err);
        format = report.value().kind == import::SourceKind::Gift ? "gift" : "aiken";
    }
    const ImportPlan plan = planImport(format == "gift" ? parseGift(text) : parseAiken(text));
    for (const ImportPlan::Event& e : plan.events)
        out << wording::reportLine(inputName, false, e.line, e.text) << '\n';
    const std::string formatName = std::string(format == "gift" ? "GIFT" : "Aiken") + ", " + decoded.encoding;
    if (plan.kept.empty()) {
        out << wording::noQuestionTaken(inputName, formatName) << '\n';
        return exitProblems;
    }
    return storeImport(request, plan, formatName, out, err);
}

Usage<int> runImport(const Arguments& args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    auto request = importRequest(args);
    if (!request.has_value())
        return data::fail(request.error());
    if (const auto passed = checkGate(gate); !passed.has_value())
        return gateRefused(passed.error(), err);
    return importFile(std::move(request).value(), out, err);
}

// ----- export -----

// A name as one level of a category path: "/" doubled, line breaks made blanks.
std::string categoryName(std::string_view name) {
    std::string out;
    // The slash is doubled because a single one separates the levels of the path that
    // sectionCategory builds: "A/B" stays one level as "A//B". Trimming comes first, so blanks at
    // the edges do not become part of the name.
    for (char c : trim(name)) {
        if (c == '/')
            out += "//";
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// Export text to standard output.
class StreamSink : public OutputSink {
public:
    // The sink only refers to the stream, which must outlive it. Flushing is left to finishExport.
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void write(std::string_view bytes) override { out_.write(bytes.data(), std::streamsize(bytes.size())); }

private:
    std::ostream& out_;
};

// Export text to a file as every write of the tool goes (data::AtomicFile): into a new temporary
// file beside the target (never through an entry that is already there), forced to disk, then
// renamed over the target in one step and the folder forced to disk. Until commit succeeds, the
// target is as it was. The writers hand over small pieces (the XML writer one per element and
// attribute): they are gathered into large writes.
class FileSink : public OutputSink {
public:
    explicit FileSink(fs::path target) : target_(std::move(target)) {
        const fs::path folder = target_.parent_path();
        const std::string base = "." + data::utf8FromPath(target_.filename()) + ".tmp";
        // Another name only while the one tried is taken (a leftover of an interrupted export).
        for (int n = 0; n < 100; ++n) {
            file_.emplace(folder / data::pathFromUtf8(n == 0 ? base : base + std::to_string(n)));
            const data::AtomicResult opened = file_->open();
            if (opened.has_value()) {
                error_.reset();
                break;
            }
            error_ = opened.error();
            file_.reset();
            if (error_->cause != std::errc::file_exists)
                break;
        }
        pending_.reserve(pendingLimit);
    }
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void write(std::string_view bytes) override {
        if (!file_ || error_)
            return;
        if (pending_.size() + bytes.size() > pendingLimit)
            writePending();
        if (bytes.size() >= pendingLimit)
            writeOut(bytes);
        else if (!error_)
            pending_.append(bytes);
    }

    // The target written and confirmed on disk, or why not.
    data::AtomicResult commit() {
        if (!error_ && file_) {
            writePending();
            if (!error_) {
                const data::AtomicResult committed = file_->commit(target_);
                if (!committed.has_value())
                    error_ = committed.error();
            }
        }
        if (!error_)
            return {};
        file_.reset(); // a temporary file not carried through goes
        return data::fail(*error_);
    }

private:
    static constexpr std::size_t pendingLimit = 64 * 1024;

    void writeOut(std::string_view bytes) {
        if (error_)
            return;
        if (const data::AtomicResult written = file_->write(bytes); !written.has_value())
            error_ = written.error();
    }
    void writePending() {
        if (!pending_.empty())
            writeOut(pending_);
        pending_.clear();
    }

    fs::path target_;
    std::optional<data::AtomicFile> file_;
    std::optional<data::AtomicError> error_;
    std::string pending_; // written, not yet handed to the file system
};

// The bytes of a question's picture in the folder, by the name the question file holds; an error
// when there is no such picture or it cannot be read.
data::Result<std::string, std::error_code> readPicture(const data::WorkingFolder& folder,
                                                       const std::string& storedName) {
    if (!folder.exists(storedName))
        return data::fail(std::make_error_code(std::errc::no_such_file_or_directory));
    std::string bytes;
    if (const std::error_code ec = folder.read(storedName, bytes))
        return data::fail(ec);
    return bytes;
}

// What an export is asked for, checked before the password is asked.
struct ExportRequest {
    fs::path folderPath;
    bool gift = true;
    // Empty for standard output. The text is kept as typed, because finishExport shows it in the
    // summary.
    std::optional<std::string> output;
};

Usage<ExportRequest> exportRequest(const Arguments& args) {
    ExportRequest request;
    const auto folder = folderArgument(args, 0);
    if (!folder.has_value())
        return data::fail(folder.error());
    request.folderPath = folder.value();
    const auto to = args.option("--to");
    if (!to)
        return usage(UsageRule::NoExportFormat);
    if (*to != "gift" && *to != "moodle-xml")
        return usage(UsageRule::BadExportFormat, *to);
    request.gift = *to == "gift";
    request.output = args.option("--output");
    if (request.output) {
        const fs::path target = data::pathFromUtf8(*request.output);
        if (const auto refusal = data::refusedOutput(target, request.folderPath))
            return refusedTarget(*refusal, wording::TargetOf::Export, data::displayPath(target));
    }
    return request;
}

// The counts of an export, for its summary and its exit code.
struct ExportTally {
    int exported = 0;
    // For the summary only. The exit code depends on problems alone, so rounding by itself still
    // ends with exitOk.
    int roundedQuestions = 0;
    int skipped = 0;
    int filesUsed = 0;
    int problems = 0;
};

// A file of the folder that could not be read (the system's error) or that read as damaged.
using FileUnread = std::variant<std::error_code, data::ReadError>;

// The settings of the folder, nothing when it has none, or why they could not be read.
data::Result<std::optional<data::Settings>, FileUnread> exportSettings(const data::WorkingFolder& folder) {
    if (!folder.exists(data::settingsFileName))
        return std::optional<data::Settings>();
    std::string bytes;
    if (const auto ec = folder.read(data::settingsFileName, bytes))
        return data::fail(FileUnread(ec));
    const auto read = data::parseSettingsFile(bytes, data::settingsFileName, data::modeAll);
    if (!read.has_value())
        return data::fail(FileUnread(read.error()));
    return std::optional<data::Settings>(read.value().settings);
}

// The settings of the folder when it has them and they read; a failure is said and counted, and
// the export goes on without the section topics.
std::optional<data::Settings> settingsForExport(const data::WorkingFolder& folder, std::ostream& err,
                                                ExportTally& tally) {
    const auto read = exportSettings(folder);
    if (read.has_value())
        return read.value();
    if (const auto* ec = std::get_if<std::error_code>(&read.error()))
        err << wording::readFailedText(data::settingsFileName, *ec) << '\n';
    else
        err << wording::exportTopicsNotTaken(wording::readErrorText(std::get<data::ReadError>(read.error())))
            << '\n';
    ++tally.problems;
    return std::nullopt;
}

// The questions of a question file of the folder, or why it could not be read. Its bytes are let
// go before the questions are used.
data::Result<std::vector<data::TZapis>, FileUnread> exportedFile(const data::WorkingFolder& folder,
                                                                 const std::string& name) {
    std::string bytes;
    if (const auto ec = folder.read(name, bytes))
        return data::fail(FileUnread(ec));
    data::QuestionFileResult read = data::parseQuestionFile(bytes, name);
    bytes.clear();
    bytes.shrink_to_fit();
    if (!read.has_value())
        return data::fail(FileUnread(read.error()));
    return std::move(read).value();
}

// The category of section k (1..10): under the test's title when it has one, named by the section's
// topic in the sections mode (which is then its info too), else "Раздел k".
ExportCategory sectionCategory(const std::optional<data::Settings>& settings, std::size_t k) {
    std::string parent;
    if (settings && !trim(settings->title).empty())
        parent = categoryName(data::cp1251ToUtf8(settings->title)) + "/";
    ExportCategory category;
    std::string section = wording::sectionCategoryName(k);
    if (settings && settings->mode == data::modeSections && k <= settings->topics.size() &&
        !trim(settings->topics[k - 1]).empty()) {
        section = data::cp1251ToUtf8(settings->topics[k - 1]);
        category.info = std::string(trim(section));
    }
    category.path = parent + categoryName(section);
    return category;
}

// The export of one question of a file, with its notes and refusals.
struct ExportQuestionJob {
    // Holds references only, so the folder, writer, stream and tally must outlive the job; in
    // runExport they all do.
    const data::WorkingFolder& folder;
    bool gift;
    ExportWriter& writer;
    std::ostream& err;
    ExportTally& tally;

    void run(const data::TZapis& stored, const std::string& label) {
        auto converted = convertForExport(stored, label);
        if (!converted.has_value()) {
            err << wording::exportSkipped(label, wording::conversionRefusalText(converted.error())) << '\n';
            ++tally.skipped;
            ++tally.problems;
            return;
        }
        ExportConversion& c = converted.value();
        if (!c.notes.empty())
            ++tally.roundedQuestions;
        for (const std::string& note : c.notes)
            err << wording::exportRounded(label, note) << '\n';
        if (c.sharesOff)
            ++tally.problems;
        ExportQuestion& q = c.question;
        if (!q.pictureName.empty()) {
            if (gift) {
                err << wording::exportPictureNotInGift(label, q.pictureName) << '\n';
            } else if (auto picture = readPicture(folder, stored.pictureName); picture.has_value()) {
                q.pictureBytes = std::move(picture).value();
            } else {
                err << wording::exportPictureMissing(label, q.pictureName) << '\n';
                q.pictureBytes.clear();
                ++tally.problems;
            }
        }
        writer.question(q);
        ++tally.exported;
    }

    // One question file: read, then its questions one at a time.
    void runFile(const std::string& name) {
        const auto read = exportedFile(folder, name);
        if (!read.has_value()) {
            if (const auto* ec = std::get_if<std::error_code>(&read.error()))
                err << wording::readFailedText(name, *ec) << '\n';
            else
                err << wording::exportFileNotExported(
                           wording::readErrorText(std::get<data::ReadError>(read.error())))
                    << '\n';
            ++tally.problems;
            return;
        }
        ++tally.filesUsed;
        for (std::size_t i = 0; i < read.value().size(); ++i)
            run(read.value()[i], wording::exportLabel(name, i + 1));
    }
};

// The target written and renamed into place, or standard output flushed; then the summary.
int finishExport(const ExportRequest& request, std::optional<FileSink>& file, const ExportTally& tally,
                 std::ostream& out, std::ostream& err) {
    std::string where; // standard output
    if (file) {
        where = data::displayPath(data::pathFromUtf8(*request.output));
        if (const data::AtomicResult committed = file->commit(); !committed.has_value()) {
            err << wording::atomicErrorText(committed.error(), where) << '\n';
            return exitProblems;
        }
    } else {
        out.flush();
    }
    err << wording::exportSummary(where, request.gift, tally.exported, tally.filesUsed,
                                  tally.roundedQuestions, tally.skipped)
        << '\n';
    return tally.problems == 0 ? exitOk : exitProblems;
}

Usage<int> runExport(const Arguments& args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    const auto checked = exportRequest(args);
    if (!checked.has_value())
        return data::fail(checked.error());
    const ExportRequest& request = checked.value();
    const data::WorkingFolder folder(request.folderPath);
    if (const auto passed = checkGate(gate); !passed.has_value())
        return gateRefused(passed.error(), err);

    const std::vector<std::string> files = folder.scanQuestionFiles();
    if (files.empty()) {
        err << wording::exportNoQuestionFiles(data::displayPath(request.folderPath)) << '\n';
        return exitProblems;
    }
    ExportTally tally;
    const std::optional<data::Settings> settings = settingsForExport(folder, err, tally);

    std::optional<FileSink> file;
    std::optional<StreamSink> stream;
    OutputSink* sink = nullptr;
    if (request.output)
        sink = &file.emplace(data::pathFromUtf8(*request.output));
    else
        sink = &stream.emplace(out);
    const std::unique_ptr<ExportWriter> writer = request.gift ? giftWriter(*sink) : moodleXmlWriter(*sink);

    // Section by section, one question file at a time, one question at a time: nothing of the folder
    // is held longer. A section's category goes out before its first file is read.
    ExportQuestionJob job{folder, request.gift, *writer, err, tally};
    for (std::size_t k = 1; k <= data::sectionPrefixes.size(); ++k) {
        const std::string_view prefix = data::sectionPrefixes[k - 1];
        bool begun = false;
        for (const std::string& name : files) {
            if (name.rfind(prefix, 0) != 0)
                continue;
            if (!begun)
                writer->category(sectionCategory(settings, k));
            begun = true;
            job.runFile(name);
        }
    }
    writer->finish();
    return finishExport(request, file, tally, out, err);
}

// ----- print -----

// A whole number from an option, within its range.
Usage<int> numberOption(const Arguments& args, std::string_view name, int low, int high, int fallback) {
    const auto value = args.option(name);
    if (!value)
        return fallback;
    int n = 0;
    const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), n);
    if (ec != std::errc() || end != value->data() + value->size() || n < low || n > high)
        return data::fail(UsageProblem{UsageRule::BadNumber, std::string(name), *value, low, high});
    return n;
}

// What a print is asked for, checked before the password is asked. The first positional argument
// is the folder when it is one; the others name question files of the folder.
struct PrintRequest {
    fs::path folderPath;
    print::PaperTestRequest paper;
    fs::path output;
};

Usage<PrintRequest> printRequest(const Arguments& args, bool allShuffled) {
    PrintRequest request;
    std::size_t first = 0;
    std::error_code ec;
    if (!args.positional.empty() && fs::is_directory(data::pathFromUtf8(args.positional[0]), ec))
        first = 1;
    request.folderPath = first == 1 ? data::pathFromUtf8(args.positional[0]) : fs::path(".");
    for (std::size_t i = first; i < args.positional.size(); ++i) {
        const auto name = data::cp1251FromPath(data::pathFromUtf8(args.positional[i]).filename());
        if (!name)
            return usage(UsageRule::NotQuestionFileName, args.positional[i]);
        request.paper.files.push_back(*name);
    }
    const auto section = numberOption(args, "--section", 1, 10, 0);
    if (!section.has_value())
        return data::fail(section.error());
    request.paper.section = section.value();
    if (request.paper.section > 0 && !request.paper.files.empty())
        return usage(UsageRule::SectionAndFiles);
    const auto variants = numberOption(args, "--variants", 1, print::maxVariants, 1);
    if (!variants.has_value())
        return data::fail(variants.error());
    request.paper.variants = variants.value();
    if (const auto seed = args.option("--seed")) {
        const auto [end, e] = std::from_chars(seed->data(), seed->data() + seed->size(), request.paper.seed);
        if (e != std::errc() || end != seed->data() + seed->size())
            return usage(UsageRule::BadSeed, *seed);
    } else {
        request.paper.seed = std::random_device{}() % 1000000;
    }
    const std::string paper = args.option("--paper").value_or("a4");
    if (paper != "a4" && paper != "letter")
        return usage(UsageRule::BadPaper, paper);
    request.paper.paper = paper == "letter" ? print::Paper::Letter : print::Paper::A4;
    request.paper.shuffleFirst = allShuffled;
    const auto output = args.option("--output");
    if (!output)
        return usage(UsageRule::NoPdf);
    request.output = data::pathFromUtf8(*output);
    if (const auto refusal = data::refusedOutput(request.output, request.folderPath))
        return refusedTarget(*refusal, wording::TargetOf::Print, data::utf8FromPath(request.output));
    return request;
}

Usage<int> runPrint(std::vector<std::string> args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    const auto flag = std::find(args.begin(), args.end(), "--all-shuffled");
    const bool allShuffled = flag != args.end();
    if (allShuffled)
        args.erase(flag);
    const auto parsed = parseArguments(args, {"--section", "--variants", "--seed", "--paper", "--output"});
    if (!parsed.has_value())
        return data::fail(parsed.error());
    const auto checked = printRequest(parsed.value(), allShuffled);
    if (!checked.has_value())
        return data::fail(checked.error());
    const PrintRequest& request = checked.value();
    if (const auto passed = checkGate(gate); !passed.has_value())
        return gateRefused(passed.error(), err);
    print::ensureGuiApplication();
    const data::WorkingFolder folder(request.folderPath);
    const auto printed = print::printPaperTest(folder, request.paper, request.output);
    if (!printed.has_value()) {
        err << wording::printFailureText(printed.error()) << '\n';
        return exitProblems;
    }
    for (const std::string& note : printed.value().notes)
        err << note << '\n';
    out << wording::printSummary(data::utf8FromPath(request.output), printed.value().questions,
                                 printed.value().pages, request.paper.seed)
        << '\n';
    return printed.value().notes.empty() ? exitOk : exitProblems;
}

} // namespace

std::string helpText() {
    return wording::helpText();
}

namespace {

// The subcommand named by args[0]; its exit code, or what is wrong with the command line.
Usage<int> runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      AccessGate& gate) {
    if (args.empty())
        return usage(UsageRule::NoCommand);
    const std::string& command = args[0];
    if (command == "print")
        return runPrint(args, out, err, gate);
    const std::vector<std::string> known =
        command == "import"   ? std::vector<std::string>{"--section", "--format", "--encoding"}
        : command == "export" ? std::vector<std::string>{"--to", "--output"}
                              : std::vector<std::string>{};
    if (command != "check" && command != "import" && command != "export")
        return usage(UsageRule::UnknownCommand, command);
    const auto parsed = parseArguments(args, known);
    if (!parsed.has_value())
        return data::fail(parsed.error());
    if (command == "check")
        return runCheck(parsed.value(), out);
    if (command == "import")
        return runImport(parsed.value(), out, err, gate);
    return runExport(parsed.value(), out, err, gate);
}

} // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    const auto isHelp = [](const std::string& a) { return a == "--help" || a == "-h"; };
    if (!args.empty() && (args[0] == "help" || std::any_of(args.begin(), args.end(), isHelp))) {
        out << helpText();
        return exitOk;
    }
    const Usage<int> ran = runCommand(args, out, err, gate);
    if (!ran.has_value()) {
        err << wording::usageText(ran.error());
        return exitUsage;
    }
    return ran.value();
}

} // namespace files_cli
