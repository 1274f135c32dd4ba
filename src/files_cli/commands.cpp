#include "files_cli/commands.h"

#include "data/cp1251.h"
#include "data/question_file.h"
#include "data/settings_file.h"
#include "data/working_folder.h"
#include "files_cli/aiken.h"
#include "files_cli/check.h"
#include "files_cli/convert.h"
#include "files_cli/gift.h"
#include "files_cli/moodle_xml.h"
#include "files_cli/text_util.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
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

// Options that take a value; names given with their aliases.
Arguments parseArguments(const std::vector<std::string>& args, const std::vector<std::string>& known) {
    Arguments result;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-') {
            result.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            for (++i; i < args.size(); ++i)
                result.positional.push_back(args[i]);
            break;
        }
        std::string name = a;
        std::optional<std::string> value;
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        if (name == "-o")
            name = "--output";
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw UsageError{"неизвестный параметр «" + a + "»"};
        if (!value) {
            if (i + 1 >= args.size())
                throw UsageError{"после «" + a + "» нужно значение"};
            value = args[++i];
        }
        if (result.option(name))
            throw UsageError{"параметр «" + name + "» указан дважды"};
        result.options.emplace_back(name, *value);
    }
    return result;
}

fs::path folderArgument(const Arguments& args, std::size_t index) {
    if (args.positional.size() > index + 1)
        throw UsageError{"лишний аргумент «" + args.positional[index + 1] + "»"};
    const fs::path folder = args.positional.size() > index ? fs::path(args.positional[index]) : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw UsageError{"папки «" + folder.string() + "» нет"};
    return folder;
}

void wipe(std::string& secret) {
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        p[i] = 0;
    secret.clear();
}

bool passGate(AccessGate& gate, std::ostream& err) {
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
        out << "Папка «" << folder.string() << "»: замечаний нет.\n";
        return exitOk;
    }
    out << "Папка «" << folder.string() << "»: замечаний: " << findings.size() << ".\n";
    return exitProblems;
}

// ----- import -----

int runImport(const Arguments& args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    if (args.positional.empty())
        throw UsageError{"не указан файл с вопросами"};
    const fs::path input = args.positional[0];
    const fs::path folderPath = folderArgument(args, 1);
    const auto sectionText = args.option("--section");
    if (!sectionText)
        throw UsageError{"не указан раздел: --section N (1..10)"};
    int section = 0;
    if (sectionText->size() > 2 || sectionText->empty() ||
        !std::all_of(sectionText->begin(), sectionText->end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (section = std::stoi(*sectionText)) < 1 || section > 10)
        throw UsageError{"раздел должен быть числом от 1 до 10, а не «" + *sectionText + "»"};
    std::string format;
    if (const auto f = args.option("--format")) {
        if (*f != "gift" && *f != "aiken")
            throw UsageError{"формат должен быть gift или aiken, а не «" + *f + "»"};
        format = *f;
    }
    std::error_code ec;
    if (!fs::is_regular_file(input, ec))
        throw UsageError{"файла «" + input.string() + "» нет"};

    if (!passGate(gate, err))
        return exitProblems;

    std::string text;
    if (!readFile(input, text)) {
        err << "Не удалось прочитать файл «" << input.string() << "».\n";
        return exitProblems;
    }
    if (format.empty())
        format = input.extension() == ".gift" || !looksLikeAiken(text) ? "gift" : "aiken";
    const SourceParse parsed = format == "gift" ? parseGift(text) : parseAiken(text);

    // Everything the report says about one place of the input, in the order of the input.
    struct Event {
        int line;
        std::string text;
    };
    std::vector<Event> events;
    std::vector<data::TZapis> kept;
    int rounded = 0;
    for (const SourceProblem& p : parsed.problems)
        events.push_back({p.line, "пропущен: " + p.reason});
    for (const SourceQuestion& source : parsed.questions) {
        ImportConversion c = convertForImport(source);
        if (!c.question) {
            events.push_back({source.line, "пропущен: " + c.refusal});
            continue;
        }
        if (!c.notes.empty())
            ++rounded;
        for (const std::string& note : c.notes)
            events.push_back({source.line, "округлено: " + note});
        kept.push_back(std::move(*c.question));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.line < b.line; });
    const std::string inputName = input.filename().string();
    for (const Event& e : events)
        out << inputName << ':' << e.line << ": " << e.text << '\n';
    const std::size_t dropped = parsed.problems.size() + parsed.questions.size() - kept.size();
    const std::string formatName = format == "gift" ? "GIFT" : "Aiken";

    if (kept.empty()) {
        out << "В файле «" << inputName << "» (" << formatName
            << ") нет ни одного вопроса, который можно взять; ничего не записано.\n";
        return exitProblems;
    }
    const data::WorkingFolder folder(folderPath);
    if (folder.exists(data::questionTempName)) {
        err << "В папке остался временный файл «" << data::questionTempName
            << "» незаконченной правки; проверьте его и удалите, затем повторите команду. Ничего не "
               "записано.\n";
        return exitProblems;
    }

    const std::string_view prefix = data::sectionPrefixes[static_cast<std::size_t>(section - 1)];
    int next = 1;
    std::size_t written = 0;
    bool failed = false; // an error was printed (a file left without its read-only mark)
    for (std::size_t start = 0; start < kept.size(); start += data::maxQuestions) {
        const std::size_t count = std::min<std::size_t>(data::maxQuestions, kept.size() - start);
        const std::span<const data::TZapis> chunk(kept.data() + start, count);
        const std::string name = folder.firstFreeQuestionFile(prefix, next);
        if (next > data::maxFileNumber) {
            err << "В разделе " << section << " нет свободного номера файла от 1 до " << data::maxFileNumber
                << "; не записано вопросов: " << kept.size() - written << ".\n";
            return exitProblems;
        }
        if (const auto refusal = data::validateQuestions(chunk)) {
            err << name << ": " << *refusal << '\n';
            return exitProblems;
        }
        const data::ReplaceResult result =
            folder.replace(name, data::questionTempName, data::questionFileBytes(chunk));
        if (!result.error.empty()) {
            err << result.error << '\n';
            failed = true;
        }
        if (!result.written) {
            err << "Не записано вопросов: " << kept.size() - written << ".\n";
            return exitProblems;
        }
        out << "Записан файл «" << name << "»: вопросов: " << count << ".\n";
        written += count;
        ++next;
    }
    out << "Итог (" << formatName << "): взято вопросов: " << kept.size()
        << ", из них с округлением баллов: " << rounded << "; пропущено: " << dropped << ".\n";
    return dropped == 0 && !failed ? exitOk : exitProblems;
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

int runExport(const Arguments& args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    const fs::path folderPath = folderArgument(args, 0);
    const auto to = args.option("--to");
    if (!to)
        throw UsageError{"не указан формат: --to gift или --to moodle-xml"};
    if (*to != "gift" && *to != "moodle-xml")
        throw UsageError{"формат должен быть gift или moodle-xml, а не «" + *to + "»"};
    const bool gift = *to == "gift";
    const auto output = args.option("--output");
    const data::WorkingFolder folder(folderPath);
    if (output) {
        // The data files of the folder are never overwritten by an export.
        const fs::path target(*output);
        std::error_code ec;
        const fs::path targetFolder = fs::weakly_canonical(fs::absolute(target, ec).parent_path(), ec);
        const fs::path dataFolder = fs::weakly_canonical(fs::absolute(folderPath, ec), ec);
        const std::string name = target.filename().string();
        bool dataName = name == data::settingsFileName || name == data::settingsTempName ||
                        name == data::questionTempName;
        for (const auto prefix : data::sectionPrefixes)
            dataName = dataName || (name.rfind(prefix, 0) == 0 && target.extension() == ".txt");
        if (dataName && targetFolder == dataFolder)
            throw UsageError{"«" + *output + "» — файл данных теста; выберите другое имя для выгрузки"};
    }

    if (!passGate(gate, err))
        return exitProblems;

    const std::vector<std::string> files = folder.scanQuestionFiles();
    if (files.empty()) {
        err << "В папке «" << folderPath.string() << "» нет файлов с вопросами; ничего не выгружено.\n";
        return exitProblems;
    }
    int problems = 0;
    std::optional<data::Settings> settings;
    if (folder.exists(data::settingsFileName)) {
        std::string bytes;
        if (const auto ec = folder.read(data::settingsFileName, bytes)) {
            err << data::describeError("Не удалось прочитать файл", data::settingsFileName, ec) << '\n';
            ++problems;
        } else {
            const auto read = data::parseSettingsFile(bytes, data::settingsFileName, data::modeAll);
            if (read.error) {
                err << read.error->message() << "; темы разделов не взяты.\n";
                ++problems;
            } else {
                settings = read.settings;
            }
        }
    }
    std::string parent;
    if (settings && !trim(settings->title).empty())
        parent = categoryName(data::cp1251ToUtf8(settings->title)) + "/";

    std::vector<ExportCategory> categories;
    int exported = 0, roundedQuestions = 0, skipped = 0, filesUsed = 0;
    for (std::size_t k = 1; k <= data::sectionPrefixes.size(); ++k) {
        const std::string_view prefix = data::sectionPrefixes[k - 1];
        ExportCategory category;
        std::string section = "Раздел " + std::to_string(k);
        if (settings && settings->mode == data::modeSections && k <= settings->topics.size() &&
            !trim(settings->topics[k - 1]).empty())
            section = data::cp1251ToUtf8(settings->topics[k - 1]);
        category.path = parent + categoryName(section);
        bool any = false;
        for (const std::string& name : files) {
            if (name.rfind(prefix, 0) != 0)
                continue;
            any = true;
            std::string bytes;
            if (const auto ec = folder.read(name, bytes)) {
                err << data::describeError("Не удалось прочитать файл", name, ec) << '\n';
                ++problems;
                continue;
            }
            const data::QuestionFileResult read = data::parseQuestionFile(bytes, name);
            if (read.error) {
                err << read.error->message() << "; файл не выгружен.\n";
                ++problems;
                continue;
            }
            ++filesUsed;
            for (std::size_t i = 0; i < read.questions.size(); ++i) {
                const std::string label = name + ", вопрос " + std::to_string(i + 1);
                ExportConversion c = convertForExport(read.questions[i], label);
                if (!c.question) {
                    err << label << ": пропущен: " << c.refusal << '\n';
                    ++skipped;
                    ++problems;
                    continue;
                }
                if (!c.notes.empty())
                    ++roundedQuestions;
                for (const std::string& note : c.notes)
                    err << label << ": округлено: " << note << '\n';
                ExportQuestion& q = *c.question;
                if (!q.pictureName.empty()) {
                    const std::string bare = read.questions[i].pictureName;
                    if (gift) {
                        err << label << ": рисунок «" << q.pictureName << "» в GIFT не переносится\n";
                    } else if (!folder.exists(bare) || folder.read(bare, q.pictureBytes)) {
                        err << label << ": нет рисунка «" << q.pictureName << "»; вопрос выгружен без него\n";
                        q.pictureBytes.clear();
                        ++problems;
                    }
                }
                category.questions.push_back(std::move(q));
                ++exported;
            }
        }
        if (any)
            categories.push_back(std::move(category));
    }

    const std::string text = gift ? writeGift(categories) : writeMoodleXml(categories);
    std::string where = "стандартный вывод";
    if (output) {
        std::ofstream file(fs::path(*output), std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.close();
        if (!file) {
            err << "Не удалось записать файл «" << *output << "».\n";
            return exitProblems;
        }
        where = "«" + *output + "»";
    } else {
        out << text;
        out.flush();
    }
    err << "Выгружено в " << where << " (" << (gift ? "GIFT" : "Moodle XML") << "): вопросов: " << exported
        << " из файлов: " << filesUsed << "; с округлением долей: " << roundedQuestions
        << "; пропущено вопросов: " << skipped << ".\n";
    return problems == 0 ? exitOk : exitProblems;
}

} // namespace

std::string helpText() {
    return R"(lumrada-files — папка теста «Лумрада»: проверка и обмен вопросами с форматами GIFT, Aiken и Moodle XML.

Использование:
  lumrada-files check [ПАПКА]
      Читает папку так, как её прочитает программа «Вирма», и сообщает, не показывая ни вопросов,
      ни ответов: есть ли «bio_0.txt» и читается ли он целиком; ошибки каждого файла с вопросами
      (пустой вопрос или ответ, ответ с «,» или «.» в начале, нет баллов); рисунки вопросов и
      уровней оценок, которых нет в папке; уровни, проценты которых не убывают; в режиме «no» —
      число вопросов больше, чем в каком-либо файле; в режиме «rasdel» — разделов больше, чем
      разделов с файлами, и темы без файлов; файлы без пометки «только для чтения»; оставшиеся
      временные файлы «bio_00.txt» и «bio_000.txt». По строке на замечание, затем итог.

  lumrada-files import ФАЙЛ.gift|ФАЙЛ.txt --section N [ПАПКА] [--format gift|aiken]
      Берёт вопросы с выбором ответа из файла GIFT или Aiken (UTF-8) и записывает их следующими
      свободными файлами раздела N (1..10), по 100 вопросов в файле, только для чтения. Вес w %
      становится round(w / 10) баллами из 10 (отрицательный — 0); в вопросе не больше 8 ответов.
      Вопрос другого типа, с лишними ответами или без правильного ответа пропускается с номером
      строки. Формат: «.gift» — GIFT; иначе Aiken, если в файле есть строка «ANSWER:», а если
      нет — GIFT; --format задаёт его явно.

  lumrada-files export [ПАПКА] --to gift|moodle-xml [-o ФАЙЛ]
      Выгружает все файлы с вопросами папки в GIFT или Moodle XML (UTF-8), по категории на раздел
      (с темами из «bio_0.txt», если они есть). Баллы становятся долями от суммы баллов вопроса,
      округлёнными до допустимых долей; каждое округление сообщается. Без -o — в стандартный вывод.

  lumrada-files --help
      Эта справка.

ПАПКА по умолчанию — текущая. Команды import и export спрашивают пароль доступа «Лумрада»:
с терминала (без отображения) или первой строкой стандартного ввода, если это не терминал.

Коды завершения: 0 — всё в порядке; 1 — найдены замечания или ошибки, либо пароль не принят;
2 — неверный вызов.
)";
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, AccessGate& gate) {
    const auto isHelp = [](const std::string& a) { return a == "--help" || a == "-h"; };
    try {
        if (args.empty())
            throw UsageError{"не указана команда: check, import или export"};
        if (args[0] == "help" || std::any_of(args.begin(), args.end(), isHelp)) {
            out << helpText();
            return exitOk;
        }
        const std::string& command = args[0];
        if (command == "check")
            return runCheck(parseArguments(args, {}), out);
        if (command == "import")
            return runImport(parseArguments(args, {"--section", "--format"}), out, err, gate);
        if (command == "export")
            return runExport(parseArguments(args, {"--to", "--output"}), out, err, gate);
        throw UsageError{"неизвестная команда «" + command + "»"};
    } catch (const UsageError& e) {
        err << "lumrada-files: " << e.reason << "\nПодробнее: lumrada-files --help\n";
        return exitUsage;
    }
}

} // namespace files_cli
