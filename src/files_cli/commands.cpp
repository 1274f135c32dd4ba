#include "files_cli/commands.h"

#include "data/atomic_file.h"
#include "data/cp1251.h"
#include "data/file_names.h"
#include "data/question_file.h"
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
#include "wording/data_messages.h"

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

namespace files_cli {

namespace {

namespace fs = std::filesystem;

struct UsageError {
    std::string reason;
};

// The arguments of a subcommand: positional ones and "--name value" / "--name=value" options.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;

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
Arguments parseArguments(const std::vector<std::string>& args, const std::vector<std::string>& known) {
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
            throw UsageError{"неизвестный параметр «" +
                             std::string(unknown.front().size() == 1 ? "-" : "--") +
                             unknown.front().toStdString() + "»"};
        // The only other refusal: an option without its value; the parser names it in quotes.
        const QString text = parser.errorText();
        const qsizetype open = text.indexOf(QLatin1Char('\''));
        const qsizetype close = text.indexOf(QLatin1Char('\''), open + 1);
        const std::string name =
            open >= 0 && close > open ? text.mid(open + 1, close - open - 1).toStdString() : "";
        throw UsageError{"после «" + name + "» нужно значение"};
    }
    Arguments result;
    for (const QString& p : parser.positionalArguments())
        result.positional.push_back(p.toStdString());
    for (std::size_t k = 0; k < known.size(); ++k) {
        const QStringList values = parser.values(options[k]);
        if (values.size() > 1)
            throw UsageError{"параметр «" + known[k] + "» указан дважды"};
        if (!values.isEmpty())
            result.options.emplace_back(known[k], values.front().toStdString());
    }
    return result;
}

fs::path folderArgument(const Arguments& args, std::size_t index) {
    if (args.positional.size() > index + 1)
        throw UsageError{"лишний аргумент «" + args.positional[index + 1] + "»"};
    const fs::path folder =
        args.positional.size() > index ? data::pathFromUtf8(args.positional[index]) : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw UsageError{"папки «" + data::displayPath(folder) + "» нет"};
    return folder;
}

void wipe(std::string& secret) {
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

bool passGate(AccessGate& gate, std::ostream& err) {
    // Damage is never taken for "no password yet".
    if (const std::string damage = gate.damageMessage(); !damage.empty()) {
        err << damage << '\n';
        return false;
    }
    if (!gate.passwordSet()) {
        err << "Пароль доступа ещё не выбран. Запустите «Лумрада» один раз, задайте пароль и повторите "
               "команду.\n";
        return false;
    }
    std::optional<std::string> typed = gate.readPassword();
    if (!typed) {
        err << "Пароль не введён.\n";
        return false;
    }
    const bool right = gate.verify(*typed);
    wipe(*typed);
    if (!right) {
        err << "Неверный пароль!!!\n";
        return false;
    }
    return true;
}

bool readFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    bytes = buffer.str();
    return true;
}

// ----- check -----

int runCheck(const Arguments& args, std::ostream& out) {
    if (!args.options.empty())
        throw UsageError{"у команды check нет параметров"};
    const fs::path folder = folderArgument(args, 0);
    const std::vector<std::string> findings = checkFolder(data::WorkingFolder(folder));
    for (const std::string& f : findings)
        out << f << '\n';
    if (findings.empty()) {
        out << "Папка «" << data::displayPath(folder) << "»: замечаний нет.\n";
        return exitOk;
    }
    out << "Папка «" << data::displayPath(folder) << "»: замечаний: " << findings.size() << ".\n";
    return exitProblems;
}

// ----- import -----

// What an import is asked for, checked before the password is asked.
struct ImportRequest {
    fs::path input;
    fs::path folderPath;
    int section = 0;
    std::string format; // "gift", "aiken", "text", or empty: told by the input
    std::optional<InputEncoding> encoding;
};

// The section number of "--section": one or two digits, 1..10.
int sectionArgument(const Arguments& args) {
    const auto sectionText = args.option("--section");
    if (!sectionText)
        throw UsageError{"не указан раздел: --section N (1..10)"};
    int section = 0;
    if (sectionText->size() > 2 || sectionText->empty() ||
        !std::all_of(sectionText->begin(), sectionText->end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (section = std::stoi(*sectionText)) < 1 || section > static_cast<int>(data::sectionPrefixes.size()))
        throw UsageError{"раздел должен быть числом от 1 до 10, а не «" + *sectionText + "»"};
    return section;
}

ImportRequest importRequest(const Arguments& args) {
    if (args.positional.empty())
        throw UsageError{"не указан файл с вопросами"};
    ImportRequest request;
    request.input = data::pathFromUtf8(args.positional[0]);
    request.folderPath = folderArgument(args, 1);
    request.section = sectionArgument(args);
    if (const auto f = args.option("--format")) {
        if (*f != "gift" && *f != "aiken" && *f != "text")
            throw UsageError{"формат должен быть gift, aiken или text, а не «" + *f + "»"};
        request.format = *f;
    }
    if (const auto e = args.option("--encoding")) {
        request.encoding = encodingByName(*e);
        if (!request.encoding)
            throw UsageError{"кодировка должна быть utf-8, cp1251, utf-16, cp866 или koi8-r, а не «" + *e +
                             "»"};
    }
    std::error_code ec;
    if (!fs::is_regular_file(request.input, ec))
        throw UsageError{"файла «" + data::displayPath(request.input) + "» нет"};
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
        events.push_back({p.line, "пропущен: " + p.reason});
    for (const SourceQuestion& source : parsed.questions) {
        ImportConversion c = convertForImport(source);
        if (!c.question) {
            events.push_back({source.line, "пропущен: " + c.refusal});
            continue;
        }
        if (!source.convertedFrom.empty()) {
            ++plan.converted;
            events.push_back({source.line, "текст переведён из " + source.convertedFrom + " в обычный"});
        }
        for (const SourceProblem& note : source.notes)
            events.push_back({note.line, note.reason});
        if (c.negativeWeight) {
            ++plan.negative;
            events.push_back({source.line, "отрицательный вес стал 0 баллов"});
        }
        if (!c.notes.empty())
            ++plan.rounded;
        for (const std::string& note : c.notes)
            events.push_back({source.line, "округлено: " + note});
        for (const std::string& note : c.plainForms)
            events.push_back({source.line, "заменены знаки, которых нет в кодировке Windows-1251: " + note});
        plan.kept.push_back(std::move(*c.question));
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
        plan.events.push_back(
            {s.place.number, "пропущен: " + s.reason + (s.text.empty() ? "" : " («" + s.text + "»)")});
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
    const std::string_view prefix = data::sectionPrefixes[static_cast<std::size_t>(section - 1)];
    std::vector<std::string> names;
    for (int next = 1; names.size() < needed; ++next) {
        const std::string name = folder.firstFreeQuestionFile(prefix, next);
        if (next > data::maxFileNumber)
            break;
        names.push_back(name);
    }
    return names;
}

// The questions of the k-th file of an import.
std::span<const data::TZapis> chunkOf(const std::vector<data::TZapis>& kept, std::size_t k) {
    const std::size_t start = k * data::maxQuestions;
    return std::span<const data::TZapis>(kept.data() + start,
                                         std::min<std::size_t>(data::maxQuestions, kept.size() - start));
}

enum class ImportWritten {
    All,
    AllWithErrors, // an error was printed: a file left without its read-only mark
    None,          // a file could not be written, and those written before were removed
};

// After a failed write: the files of this import written so far go again, so that nothing is half
// imported. What cannot be removed is named with the questions it still holds.
void removeImported(const data::WorkingFolder& folder, const std::vector<std::string>& names,
                    std::size_t written, const std::vector<data::TZapis>& kept, std::ostream& err) {
    std::vector<std::string> left;
    for (std::size_t w = 0; w < written; ++w) {
        (void)folder.clearReadOnly(names[w]);
        if (const std::error_code ec = folder.remove(names[w]); ec && folder.exists(names[w])) {
            err << wording::describeError("Не удалось удалить файл", names[w], ec) << '\n';
            left.push_back("в " + names[w] + " осталось " + std::to_string(chunkOf(kept, w).size()) +
                           " вопросов из " + std::to_string(kept.size()));
        }
    }
    err << "Не записано вопросов: " << kept.size();
    if (left.empty()) {
        err << "; файлы, уже записанные этой командой, удалены.\n";
        return;
    }
    err << "; не удалось удалить уже записанное этой командой: ";
    for (std::size_t i = 0; i < left.size(); ++i)
        err << (i == 0 ? "" : ", ") << left[i];
    err << ". Удалите эти файлы сами, прежде чем повторить команду.\n";
}

// Writes every file of the import, or, when one cannot be written, removes those written before.
ImportWritten writeImport(const data::WorkingFolder& folder, const std::vector<std::string>& names,
                          const std::vector<data::TZapis>& kept, std::ostream& out, std::ostream& err) {
    bool failed = false;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto chunk = chunkOf(kept, k);
        const data::ReplaceResult result =
            folder.replace(names[k], data::questionTempName, data::questionFileBytes(chunk));
        if (!result.has_value()) {
            err << wording::writeErrorText(result.error()) << '\n';
            failed = true;
        }
        if (!data::targetWritten(result)) {
            removeImported(folder, names, k, kept, err);
            return ImportWritten::None;
        }
        out << "Записан файл «" << names[k] << "»: вопросов: " << chunk.size() << ".\n";
    }
    return failed ? ImportWritten::AllWithErrors : ImportWritten::All;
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
            out << "Вопрос " << i + 1 << ": рисунок не записан: " << name.error().message << '\n';
            continue;
        }
        plan.kept[i].hasPicture = 1;
        plan.kept[i].pictureName = name.value();
        written.push_back(name.value());
        out << "Записан рисунок «" << name.value() << "» (вопрос " << i + 1 << ", из «"
            << plan.pictures[i]->origin << "»).\n";
    }
    return written;
}

// All or nothing: the free numbers and the checks of every file come before the first write.
int storeImport(const ImportRequest& request, ImportPlan plan, const std::string& formatName,
                std::ostream& out, std::ostream& err) {
    const data::WorkingFolder folder(request.folderPath);
    if (folder.exists(data::questionTempName)) {
        err << "В папке остался временный файл «" << data::questionTempName
            << "» незаконченной правки; проверьте его и удалите, затем повторите команду. Ничего не "
               "записано.\n";
        return exitProblems;
    }
    std::vector<data::TZapis>& kept = plan.kept;
    const std::size_t needed = (kept.size() + data::maxQuestions - 1) / data::maxQuestions;
    const std::vector<std::string> names = freeNames(folder, request.section, needed);
    if (names.size() < needed) {
        err << "В разделе " << request.section << " свободных номеров файла от 1 до " << data::maxFileNumber
            << ": " << names.size() << ", а нужно " << needed
            << "; не поместились бы вопросов: " << kept.size() - names.size() * data::maxQuestions
            << ". Ничего не записано.\n";
        return exitProblems;
    }
    for (std::size_t k = 0; k < needed; ++k) {
        if (const auto checked = data::validateQuestions(chunkOf(kept, k)); !checked.has_value()) {
            err << names[k] << ": " << wording::questionProblemText(checked.error())
                << ". Ничего не записано.\n";
            return exitProblems;
        }
        // The tool and the quiz program read no question file above this size.
        if (data::questionFileBytes(chunkOf(kept, k)).size() > data::maxReadBytes) {
            err << names[k] << ": файл вопросов вышел бы больше " << (data::maxReadBytes >> 20)
                << " МБ, а такой файл программа не читает; сократите тексты вопросов или разделите их. "
                   "Ничего "
                   "не записано.\n";
            return exitProblems;
        }
    }
    const std::vector<std::string> pictures = writePictures(folder, plan, out);
    const ImportWritten written = writeImport(folder, names, kept, out, err);
    if (written == ImportWritten::None) {
        for (const std::string& name : pictures) {
            (void)folder.clearReadOnly(name);
            (void)folder.remove(name);
        }
        return exitProblems;
    }
    if (!plan.fromReport)
        out << "Итог (" << formatName << "): взято вопросов: " << kept.size()
            << ", из них с округлением баллов: " << plan.rounded
            << ", с отрицательным весом: " << plan.negative
            << ", переведено в обычный текст: " << plan.converted << "; пропущено: " << plan.dropped << ".\n";
    else
        out << "Итог (" << formatName << "): взято вопросов: " << kept.size()
            << ", с рисунками: " << pictures.size() << "; пропущено вопросов: " << plan.dropped
            << ", других абзацев и строк: " << plan.other << ".\n";
    return plan.dropped == 0 && written == ImportWritten::All ? exitOk : exitProblems;
}

// A report of the import library (documents, numbered text): its lines, then the files.
int storeReport(const ImportRequest& request, const import::ImportReport& report,
                const std::string& inputName, const std::string& formatName, std::ostream& out,
                std::ostream& err) {
    ImportPlan plan = planImport(report);
    const bool paragraphs =
        report.kind == import::SourceKind::Word || report.kind == import::SourceKind::OpenDocument;
    for (const ImportPlan::Event& e : plan.events)
        out << inputName << (paragraphs ? ", абзац " : ":") << e.line << ": " << e.text << '\n';
    if (plan.kept.empty()) {
        out << "В файле «" << inputName << "» (" << formatName
            << ") нет ни одного вопроса, который можно взять; ничего не записано.\n";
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

int runImport(const Arguments& args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    ImportRequest request = importRequest(args);
    if (!passGate(gate, err))
        return exitProblems;

    const fs::path& input = request.input;
    std::string bytes;
    if (!readFile(input, bytes)) {
        err << "Не удалось прочитать файл «" << data::displayPath(input) << "».\n";
        return exitProblems;
    }
    const std::string inputName = data::utf8FromPath(input.filename());
    if (isDocument(input, bytes)) {
        const auto report = import::readSource(input);
        if (!report.has_value()) {
            err << report.error().message << '\n';
            return exitProblems;
        }
        return storeReport(request, report.value(), inputName, import::kindName(report.value().kind), out,
                           err);
    }
    const DecodedInput decoded = decodeInput(bytes, request.encoding);
    if (!decoded.error.empty()) {
        err << "Файл «" << inputName << "» не прочитан: " << decoded.error << ". Ничего не записано.\n";
        return exitProblems;
    }
    const std::string& text = decoded.text;
    std::string& format = request.format;
    if (format.empty() && input.extension() == ".gift")
        format = "gift";
    if (format.empty() || format == "text") {
        const auto report = import::readText(
            text, inputName,
            format == "text" ? std::optional(import::SourceKind::NumberedText) : std::nullopt);
        if (!report.has_value()) {
            err << report.error().message << '\n';
            return exitProblems;
        }
        if (report.value().kind == import::SourceKind::NumberedText)
            return storeReport(request, report.value(), inputName,
                               "нумерованные вопросы, " + decoded.encoding, out, err);
        format = report.value().kind == import::SourceKind::Gift ? "gift" : "aiken";
    }
    const ImportPlan plan = planImport(format == "gift" ? parseGift(text) : parseAiken(text));
    for (const ImportPlan::Event& e : plan.events)
        out << inputName << ':' << e.line << ": " << e.text << '\n';
    const std::string formatName = std::string(format == "gift" ? "GIFT" : "Aiken") + ", " + decoded.encoding;
    if (plan.kept.empty()) {
        out << "В файле «" << inputName << "» (" << formatName
            << ") нет ни одного вопроса, который можно взять; ничего не записано.\n";
        return exitProblems;
    }
    return storeImport(request, plan, formatName, out, err);
}

// ----- export -----

// A name as one level of a category path: "/" doubled, line breaks made blanks.
std::string categoryName(std::string_view name) {
    std::string out;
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

    // The reason, when the target could not be written or not confirmed on disk; empty when it was.
    std::string commit() {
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
        return wording::atomicErrorText(*error_, data::displayPath(target_));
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

// The bytes of a question's picture in the folder, by the name the question file holds; false when
// there is no such picture or it cannot be read.
bool readPicture(const data::WorkingFolder& folder, const std::string& storedName, std::string& bytes) {
    return folder.exists(storedName) && !folder.read(storedName, bytes);
}

// Why the export may not write to the target, or nothing. The data files and pictures of the test
// are never overwritten by an export, nor anything through a link.
std::optional<std::string> refusedTarget(const fs::path& target, const fs::path& folderPath) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(target, ec);
    if (fs::is_symlink(link))
        return "«" + data::displayPath(target) +
               "» — ссылка; выгрузка не пишется через ссылки, выберите другое имя";
    if (fs::is_directory(link))
        return "«" + data::displayPath(target) + "» — папка; укажите имя файла";
    const fs::path targetFolder = fs::weakly_canonical(fs::absolute(target, ec).parent_path(), ec);
    const fs::path dataFolder = fs::weakly_canonical(fs::absolute(folderPath, ec), ec);
    if (targetFolder != dataFolder)
        return std::nullopt;
    if (fs::exists(link))
        return "«" + data::displayPath(target) + "» — файл в папке теста; выберите для выгрузки новое имя";
    const std::string name = data::utf8FromPath(target.filename());
    bool dataName =
        name == data::settingsFileName || name == data::settingsTempName || name == data::questionTempName;
    for (const auto prefix : data::sectionPrefixes)
        dataName = dataName || (name.rfind(prefix, 0) == 0 && target.extension() == ".txt");
    if (dataName)
        return "«" + data::displayPath(target) + "» — файл данных теста; выберите другое имя для выгрузки";
    return std::nullopt;
}

// What an export is asked for, checked before the password is asked.
struct ExportRequest {
    fs::path folderPath;
    bool gift = true;
    std::optional<std::string> output;
};

ExportRequest exportRequest(const Arguments& args) {
    ExportRequest request;
    request.folderPath = folderArgument(args, 0);
    const auto to = args.option("--to");
    if (!to)
        throw UsageError{"не указан формат: --to gift или --to moodle-xml"};
    if (*to != "gift" && *to != "moodle-xml")
        throw UsageError{"формат должен быть gift или moodle-xml, а не «" + *to + "»"};
    request.gift = *to == "gift";
    request.output = args.option("--output");
    if (request.output) {
        if (const auto refusal = refusedTarget(data::pathFromUtf8(*request.output), request.folderPath))
            throw UsageError{*refusal};
    }
    return request;
}

// The counts of an export, for its summary and its exit code.
struct ExportTally {
    int exported = 0;
    int roundedQuestions = 0;
    int skipped = 0;
    int filesUsed = 0;
    int problems = 0;
};

// The settings of the folder when it has them and they read; a failure is reported and counted,
// and the export goes on without the section topics.
std::optional<data::Settings> exportSettings(const data::WorkingFolder& folder, std::ostream& err,
                                             ExportTally& tally) {
    if (!folder.exists(data::settingsFileName))
        return std::nullopt;
    std::string bytes;
    if (const auto ec = folder.read(data::settingsFileName, bytes)) {
        err << wording::describeError("Не удалось прочитать файл", data::settingsFileName, ec) << '\n';
        ++tally.problems;
        return std::nullopt;
    }
    const auto read = data::parseSettingsFile(bytes, data::settingsFileName, data::modeAll);
    if (!read.has_value()) {
        err << wording::readErrorText(read.error()) << "; темы разделов не взяты.\n";
        ++tally.problems;
        return std::nullopt;
    }
    return read.value().settings;
}

// The category of section k (1..10): under the test's title when it has one, named by the section's
// topic in the sections mode (which is then its info too), else "Раздел k".
ExportCategory sectionCategory(const std::optional<data::Settings>& settings, std::size_t k) {
    std::string parent;
    if (settings && !trim(settings->title).empty())
        parent = categoryName(data::cp1251ToUtf8(settings->title)) + "/";
    ExportCategory category;
    std::string section = "Раздел " + std::to_string(k);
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
    const data::WorkingFolder& folder;
    bool gift;
    ExportWriter& writer;
    std::ostream& err;
    ExportTally& tally;

    void run(const data::TZapis& stored, const std::string& label) {
        ExportConversion c = convertForExport(stored, label);
        if (!c.question) {
            err << label << ": пропущен: " << c.refusal << '\n';
            ++tally.skipped;
            ++tally.problems;
            return;
        }
        if (!c.notes.empty())
            ++tally.roundedQuestions;
        for (const std::string& note : c.notes)
            err << label << ": округлено: " << note << '\n';
        if (c.sharesOff)
            ++tally.problems;
        ExportQuestion& q = *c.question;
        if (!q.pictureName.empty()) {
            if (gift) {
                err << label << ": рисунок «" << q.pictureName << "» в GIFT не переносится\n";
            } else if (!readPicture(folder, stored.pictureName, q.pictureBytes)) {
                err << label << ": нет рисунка «" << q.pictureName << "»; вопрос выгружен без него\n";
                q.pictureBytes.clear();
                ++tally.problems;
            }
        }
        writer.question(q);
        ++tally.exported;
    }

    // One question file: read, its bytes let go, then its questions one at a time.
    void runFile(const std::string& name) {
        std::string bytes;
        if (const auto ec = folder.read(name, bytes)) {
            err << wording::describeError("Не удалось прочитать файл", name, ec) << '\n';
            ++tally.problems;
            return;
        }
        const data::QuestionFileResult read = data::parseQuestionFile(bytes, name);
        bytes.clear();
        bytes.shrink_to_fit();
        if (!read.has_value()) {
            err << wording::readErrorText(read.error()) << "; файл не выгружен.\n";
            ++tally.problems;
            return;
        }
        ++tally.filesUsed;
        for (std::size_t i = 0; i < read.value().size(); ++i)
            run(read.value()[i], name + ", вопрос " + std::to_string(i + 1));
    }
};

// The target written and renamed into place, or standard output flushed; then the summary.
int finishExport(const ExportRequest& request, std::optional<FileSink>& file, const ExportTally& tally,
                 std::ostream& out, std::ostream& err) {
    std::string where = "стандартный вывод";
    if (file) {
        if (const std::string failure = file->commit(); !failure.empty()) {
            err << failure << '\n';
            return exitProblems;
        }
        where = "«" + data::displayPath(data::pathFromUtf8(*request.output)) + "»";
    } else {
        out.flush();
    }
    err << "Выгружено в " << where << " (" << (request.gift ? "GIFT" : "Moodle XML")
        << "): вопросов: " << tally.exported << " из файлов: " << tally.filesUsed
        << "; с округлением долей: " << tally.roundedQuestions << "; пропущено вопросов: " << tally.skipped
        << ".\n";
    return tally.problems == 0 ? exitOk : exitProblems;
}

int runExport(const Arguments& args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    const ExportRequest request = exportRequest(args);
    const data::WorkingFolder folder(request.folderPath);
    if (!passGate(gate, err))
        return exitProblems;

    const std::vector<std::string> files = folder.scanQuestionFiles();
    if (files.empty()) {
        err << "В папке «" << data::displayPath(request.folderPath)
            << "» нет файлов с вопросами; ничего не выгружено.\n";
        return exitProblems;
    }
    ExportTally tally;
    const std::optional<data::Settings> settings = exportSettings(folder, err, tally);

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
int numberOption(const Arguments& args, std::string_view name, int low, int high, int fallback) {
    const auto value = args.option(name);
    if (!value)
        return fallback;
    int n = 0;
    const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), n);
    if (ec != std::errc() || end != value->data() + value->size() || n < low || n > high)
        throw UsageError{"«" + std::string(name) + "» — число от " + std::to_string(low) + " до " +
                         std::to_string(high) + ", а не «" + *value + "»"};
    return n;
}

// What a print is asked for, checked before the password is asked. The first positional argument
// is the folder when it is one; the others name question files of the folder.
struct PrintRequest {
    fs::path folderPath;
    print::PaperTestRequest paper;
    fs::path output;
};

PrintRequest printRequest(const Arguments& args, bool allShuffled) {
    PrintRequest request;
    std::size_t first = 0;
    std::error_code ec;
    if (!args.positional.empty() && fs::is_directory(data::pathFromUtf8(args.positional[0]), ec))
        first = 1;
    request.folderPath = first == 1 ? data::pathFromUtf8(args.positional[0]) : fs::path(".");
    for (std::size_t i = first; i < args.positional.size(); ++i) {
        const auto name = data::cp1251FromPath(data::pathFromUtf8(args.positional[i]).filename());
        if (!name)
            throw UsageError{"«" + args.positional[i] + "» — не файл с вопросами"};
        request.paper.files.push_back(*name);
    }
    request.paper.section = numberOption(args, "--section", 1, 10, 0);
    if (request.paper.section > 0 && !request.paper.files.empty())
        throw UsageError{"укажите либо раздел (--section), либо файлы, но не то и другое"};
    request.paper.variants = numberOption(args, "--variants", 1, print::maxVariants, 1);
    if (const auto seed = args.option("--seed")) {
        const auto [end, e] = std::from_chars(seed->data(), seed->data() + seed->size(), request.paper.seed);
        if (e != std::errc() || end != seed->data() + seed->size())
            throw UsageError{"«--seed» — целое число от 0, а не «" + *seed + "»"};
    } else {
        request.paper.seed = std::random_device{}() % 1000000;
    }
    const std::string paper = args.option("--paper").value_or("a4");
    if (paper != "a4" && paper != "letter")
        throw UsageError{"бумага должна быть a4 или letter, а не «" + paper + "»"};
    request.paper.paper = paper == "letter" ? print::Paper::Letter : print::Paper::A4;
    request.paper.shuffleFirst = allShuffled;
    const auto output = args.option("--output");
    if (!output)
        throw UsageError{"не указан файл PDF: -o ФАЙЛ.pdf"};
    request.output = data::pathFromUtf8(*output);
    if (const auto refusal = print::refusedTarget(request.output, request.folderPath))
        throw UsageError{*refusal};
    return request;
}

int runPrint(std::vector<std::string> args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    const auto flag = std::find(args.begin(), args.end(), "--all-shuffled");
    const bool allShuffled = flag != args.end();
    if (allShuffled)
        args.erase(flag);
    const PrintRequest request = printRequest(
        parseArguments(args, {"--section", "--variants", "--seed", "--paper", "--output"}), allShuffled);
    if (!passGate(gate, err))
        return exitProblems;
    print::ensureGuiApplication();
    const data::WorkingFolder folder(request.folderPath);
    const auto printed = print::printPaperTest(folder, request.paper, request.output);
    if (!printed.has_value()) {
        err << printed.error().text << '\n';
        return exitProblems;
    }
    for (const std::string& note : printed.value().notes)
        err << note << '\n';
    out << "Напечатано в «" << data::utf8FromPath(request.output)
        << "»: вариантов: " << printed.value().questions.size() << "; вопросов в вариантах:";
    for (int n : printed.value().questions)
        out << ' ' << n;
    out << "; страниц: " << printed.value().pages << "; число перемешивания: " << request.paper.seed << ".\n";
    return printed.value().notes.empty() ? exitOk : exitProblems;
}

} // namespace

std::string helpText() {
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

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    const auto isHelp = [](const std::string& a) { return a == "--help" || a == "-h"; };
    try {
        if (args.empty())
            throw UsageError{"не указана команда: check, import, export или print"};
        if (args[0] == "help" || std::any_of(args.begin(), args.end(), isHelp)) {
            out << helpText();
            return exitOk;
        }
        const std::string& command = args[0];
        if (command == "check")
            return runCheck(parseArguments(args, {}), out);
        if (command == "import")
            return runImport(parseArguments(args, {"--section", "--format", "--encoding"}), out, err, gate);
        if (command == "export")
            return runExport(parseArguments(args, {"--to", "--output"}), out, err, gate);
        if (command == "print")
            return runPrint(args, out, err, gate);
        throw UsageError{"неизвестная команда «" + command + "»"};
    } catch (const UsageError& e) {
        err << "lumrada-files: " << e.reason << "\nПодробнее: lumrada-files --help\n";
        return exitUsage;
    }
}

} // namespace files_cli
