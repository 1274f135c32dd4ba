// What a print reads from the test folder, and where it may write.
#include "data/cp1251.h"
#include "data/file_names.h"
#include "data/question_file.h"
#include "print/paper_test.h"
#include "wording/data_messages.h"
#include "wording/file_messages.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace print {

namespace fs = std::filesystem;

using wording::PrintTrouble;

namespace {

// rfind with position 0 tests whether the name starts with the prefix. Sections count from 1, and
// the first prefix that fits wins; 0 means the name belongs to none, which is also how a request
// says that it wants no particular section.
int sectionOf(const std::string& name) {
    for (std::size_t k = 0; k < data::sectionPrefixes.size(); ++k) {
        if (name.rfind(data::sectionPrefixes[k], 0) == 0)
            return static_cast<int>(k) + 1;
    }
    return 0;
}

// A file of the folder that could not be read, or that read as damaged.
PrintFailure unreadFile(std::string name, std::error_code error) {
    PrintFailure failure{PrintTrouble::FileUnread, std::move(name)};
    failure.cause = error;
    return failure;
}

// Takes no file name: the subject stays empty and the whole ReadError travels as the cause.
PrintFailure damagedFile(const data::ReadError& error) {
    PrintFailure failure{PrintTrouble::FileDamaged};
    failure.cause = error;
    return failure;
}

// The name is in CP1251, as the folder gives it, and stays so in the PoolFile; it is turned into
// UTF-8 just for the failure message.
data::Result<PoolFile, PrintFailure> readPoolFile(const data::WorkingFolder& folder,
                                                  const std::string& name) {
    std::string bytes;
    if (const auto ec = folder.read(name, bytes))
        return data::fail(unreadFile(data::cp1251ToUtf8(name), ec));
    data::QuestionFileResult read = data::parseQuestionFile(bytes, name);
    if (!read.has_value())
        return data::fail(damagedFile(read.error()));
    return PoolFile{name, sectionOf(name), std::move(read).value()};
}

// The files the request names, in the order of the catalogue.
data::Result<std::vector<std::string>, PrintFailure> chosenFiles(const std::vector<std::string>& catalogue,
                                                                 const PaperTestRequest& request) {
    std::vector<std::string> chosen;
    // A section takes precedence: when one is asked for, request.files is not looked at.
    if (request.section > 0) {
        for (const std::string& name : catalogue) {
            if (sectionOf(name) == request.section)
                chosen.push_back(name);
        }
        if (chosen.empty())
            return data::fail(printFailure(PrintTrouble::EmptySection, std::to_string(request.section)));
        return chosen;
    }
    // Named files keep the order of the request, and a repeated name counts once: b, a, b gives b,
    // a. A name must match the catalogue byte for byte, so a request cannot make the print read
    // another file of the folder.
    for (const std::string& name : request.files) {
        if (std::find(catalogue.begin(), catalogue.end(), name) == catalogue.end())
            return data::fail(printFailure(PrintTrouble::NotQuestionFile, data::cp1251ToUtf8(name)));
        if (std::find(chosen.begin(), chosen.end(), name) == chosen.end())
            chosen.push_back(name);
    }
    // No section and no names means the whole folder. An empty catalogue gives an empty list here,
    // which gatherPaperTest reports as NoQuestionFiles.
    if (request.files.empty())
        chosen = catalogue;
    return chosen;
}

} // namespace

// The views are copied into strings, so the failure may outlive the texts it was made from; the
// cause is left for the caller to set.
PrintFailure printFailure(wording::PrintTrouble trouble, std::string_view subject, std::string_view detail) {
    return PrintFailure{trouble, std::string(subject), std::string(detail)};
}

// Works in a fixed order: the request's ranges, the settings, the choice of files, their
// questions, then the draw. The first failure ends it, so a single unreadable or damaged file
// stops the print instead of being left out of it.
data::Result<PaperTest, PrintFailure> gatherPaperTest(const data::WorkingFolder& folder,
                                                      const PaperTestRequest& request) {
    if (request.variants < 1 || request.variants > maxVariants)
        return data::fail(printFailure(PrintTrouble::VariantsOutOfRange, std::to_string(maxVariants)));
    if (request.section < 0 || request.section > static_cast<int>(data::sectionPrefixes.size()))
        return data::fail(printFailure(PrintTrouble::SectionOutOfRange, {}));
    PaperTest test;
    test.seed = request.seed;
    test.title = wording::defaultTitle();
    // Stays at its defaults when there is no settings file, or when the print is of a section or
    // of named files.
    DrawRule rule;
    // A missing settings file is no failure: the default title stands and no grade scale is
    // printed. One that is there but cannot be read or parsed stops the print.
    if (folder.exists(data::settingsFileName)) {
        std::string bytes;
        if (const auto ec = folder.read(data::settingsFileName, bytes))
            return data::fail(unreadFile(std::string(data::settingsFileName), ec));
        const auto read = data::parseSettingsFile(bytes, data::settingsFileName, data::modeAll);
        if (!read.has_value())
            return data::fail(damagedFile(read.error()));
        const data::Settings& s = read.value().settings;
        if (!s.title.empty())
            test.title = data::cp1251ToUtf8(s.title);
        // Levels are stored from index 1, and test.levels holds them from 0. A missing count is
        // taken as 0, and the bound by maxLevels keeps a larger count from running past the
        // levels: a count of 3 copies levels 1, 2 and 3.
        for (int i = 1; i <= s.levelCount.value_or(0) && i <= data::maxLevels; ++i)
            test.levels.push_back(s.levels[static_cast<std::size_t>(i)]);
        // Only a print of the whole folder draws as the quiz program does.
        if (request.section == 0 && request.files.empty() && s.mode >= data::modeAll)
            rule = {s.mode, s.count};
    }
    const auto chosen = chosenFiles(folder.scanQuestionFiles(), request);
    if (!chosen.has_value())
        return data::fail(chosen.error());
    if (chosen.value().empty())
        return data::fail(printFailure(PrintTrouble::NoQuestionFiles, {}));
    for (const std::string& name : chosen.value()) {
        auto file = readPoolFile(folder, name);
        if (!file.has_value())
            return data::fail(file.error());
        // Files without questions are dropped here, before the draw, because the variants refer to
        // files by their index in test.pool, not in the chosen list.
        if (!file.value().questions.empty())
            test.pool.push_back(std::move(file).value());
    }
    if (test.pool.empty())
        return data::fail(printFailure(PrintTrouble::NoQuestions, {}));
    // The same seed is kept in test.seed, from which the keys page prints it beside the answers it
    // belongs to.
    test.variants = makeVariants(test.pool, rule, request.variants, request.seed, request.shuffleFirst);
    return test;
}

// An empty result means the target may be written; a refusal is passed on as the cause of
// TargetRefused.
data::Result<void, PrintFailure> checkTarget(const fs::path& target, const fs::path& testFolder) {
    if (const auto refusal = data::refusedOutput(target, testFolder)) {
        PrintFailure failure = printFailure(PrintTrouble::TargetRefused, data::utf8FromPath(target));
        failure.cause = *refusal;
        return data::fail(std::move(failure));
    }
    return {};
}

data::Result<PrintSummary, PrintFailure>
printPaperTest(const data::WorkingFolder& folder, const PaperTestRequest& request, const fs::path& target) {
    // The target is judged before any question is read or any output is opened, so a refused path
    // costs no work and is left untouched.
    if (const auto allowed = checkTarget(target, folder.folder()); !allowed.has_value())
        return data::fail(allowed.error());
    auto test = gatherPaperTest(folder, request);
    if (!test.has_value())
        return data::fail(test.error());
    // The temporary file takes the target's place only when the whole PDF is in it.
    QSaveFile file(QString::fromStdString(data::utf8FromPath(target)));
    if (!file.open(QIODevice::WriteOnly))
        return data::fail(printFailure(PrintTrouble::NotCreated, data::utf8FromPath(target),
                                       file.errorString().toStdString()));
    auto written = writePaperTest(test.value(), folder, request.paper, file);
    if (!written.has_value()) {
        // Part of the PDF may already be in the temporary file; cancelling drops it, and a file
        // that was at the target before stays as it was.
        file.cancelWriting();
        return written;
    }
    // Errors of the last writes or of the renaming show here, so the summary is returned after a
    // successful commit and not before.
    if (!file.commit())
        return data::fail(printFailure(PrintTrouble::NotWritten, data::utf8FromPath(target),
                                       file.errorString().toStdString()));
    return written;
}

namespace {

// Qt's own notes (a runtime folder not set, a font fallback) are no message for the teacher.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped. A fatal one is printed first, since Qt ends
    // the process once the handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

// Must run before the application object is built, because its constructor picks the platform
// plugin.
void prepareGuiPlatform() {
#ifndef _WIN32
    // A platform already chosen in the environment is kept; an empty value counts as not set.
    // Offscreen lets fonts and images work without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qInstallMessageHandler(quietQt);
}

// Fonts and painting need an application object. One that exists already is left as it is,
// together with its platform and message handler.
void ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr)
        return;
    prepareGuiPlatform();
    // Static, because QGuiApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "lumrada-files";
    static char* argv[] = {name, nullptr};
    // Never destroyed: it lives as long as the process that had none.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    static_cast<void>(app);
}

} // namespace print
