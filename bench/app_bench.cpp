// The window's own file work, whole, on Qt's offscreen platform: the real main window in a fresh
// working folder, its dialogs answered at once. Each figure is set beside the data layer doing the
// same file work alone, so the ratio is what the window adds.
#include "app/file_paths.h"
#include "app/nabor.h"
#include "bare_pages.h"
#include "data/codir.h"
#include "data/question_file.h"
#include "data/settings_file.h"
#include "data/text_lines.h"
#include "data/working_folder.h"
#include "sample_questions.h"
#include "widgets/dialogs.h"
#include "window_view.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegion>
#include <QSpinBox>
#include <QStringList>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Confirms and says yes to everything; remembers the last text and any error shown.
class AnsweringDialogs : public widgets::Dialogs {
public:
    QString lastMessage;
    QString lastError;

    QStringList messages; // every plain message since the last clear of lastMessage
    void message(const QString& text) override {
        if (lastMessage.isEmpty())
            messages.clear();
        lastMessage = text;
        messages.append(text);
    }
    bool shownMessage(const QString& start) const {
        for (const QString& m : messages)
            if (m.startsWith(start))
                return true;
        return false;
    }
    void warning(const QString& text) override { lastMessage = text; }
    void error(const QString& text) override { lastError = text; }
    widgets::ModalResult confirm(const QString&) override { return widgets::ModalResult::Ok; }
    widgets::ModalResult question(const QString&) override { return widgets::ModalResult::Yes; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
    std::optional<QString> choosePicture(const QString&) override { return std::nullopt; }
};

// The main window, shown, in a fresh working folder (on the disk of LUMRADA_BENCH_DIR or the
// current folder, like the other file benchmarks).
struct Window {
    QTemporaryDir root;
    AnsweringDialogs dialogs;
    std::unique_ptr<Tfrm> frm;

    template <typename Prepare = void (*)(const QString&)>
    explicit Window(Prepare prepare = [](const QString&) {})
        : root(benchBase() + QStringLiteral("/lumrada-app-XXXXXX")) {
        QDir(root.path()).mkpath(QStringLiteral("work"));
        QDir(root.path()).mkpath(QStringLiteral("config"));
        prepare(folder());
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", (root.path() + QStringLiteral("/state")).toLocal8Bit());
        restart();
    }
    // A new window in the same folder, as at a new start after a run that ended cleanly (no
    // journal of unsaved work left to offer).
    void restart() {
        frm.reset();
        QDir(root.path() + QStringLiteral("/state")).removeRecursively();
        TfrmEnvironment env;
        env.dialogs = &dialogs;
        env.screen = {1024, 768};
        env.workingFolder = folder();
        frm = std::make_unique<Tfrm>(env);
        frm->show();
        QCoreApplication::processEvents();
    }
    ~Window() {
        frm.reset();
        // The files are read-only; the owner may write again so that the folder can go.
        for (const QString& name : QDir(folder()).entryList(QDir::Files))
            QFile(folder() + QLatin1Char('/') + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QCoreApplication::processEvents();
    }
    QString folder() const { return root.path() + QStringLiteral("/work"); }
    static QString benchBase() {
        const char* base = std::getenv("LUMRADA_BENCH_DIR");
        return QDir(QString::fromLocal8Bit(base != nullptr ? base : ".")).absolutePath();
    }
};

// Puts n questions into the window as a file read whole leaves them (eight answers, long
// texts), and returns them.
std::vector<data::TZapis> fillQuestions(Tfrm& frm, int n) {
    std::vector<data::TZapis> questions(static_cast<std::size_t>(n));
    for (data::TZapis& r : questions) {
        r.questionText = std::string(1000, '\xE0');
        r.answerCount = data::maxAnswers;
        for (int j = 1; j <= data::maxAnswers; ++j) {
            r.answers[std::size_t(j)] = std::string(200, char(0xE0 + j));
            r.points[std::size_t(j)] = j == 1 ? 5 : 0;
        }
    }
    view(frm).putQuestions(questions);
    return questions;
}

// The settings page filled in as after the grade-level page of a run creating new files.
void fillSettings(Tfrm& frm) {
    ui(frm).RadioGroup1->setItemIndex(0);
    ui(frm).BitBtn1->click(); // the appearance page
    ui(frm).Edit1->setText(QStringLiteral("Биология, 9 класс"));
    ui(frm).Edit2->setText(QStringLiteral("Секрет12"));
    ui(frm).BitBtn1->click(); // the grade-level page
    const int levels = ui(frm).SpinEdit2->value();
    for (int i = 1; i <= levels; ++i) {
        ui(frm).ocenca[std::size_t(i)]->setText(QStringLiteral("Оценка %1").arg(i));
        ui(frm).komment[std::size_t(i)]->setText(QStringLiteral("Комментарий к оценке %1").arg(i));
        ui(frm).prozent[std::size_t(i)]->setValue(100 - 10 * i);
    }
}

// The exit sequence: Exit pressed, the question confirmed, the settings validated, written to
// "bio_00.txt", flushed, moved over "bio_0.txt" and marked read-only, then the closing message.
void BM_exitSequence(benchmark::State& state) {
    Window w;
    Tfrm& frm = *w.frm;
    fillSettings(frm);
    for (auto _ : state) {
        w.dialogs.lastMessage.clear();
        ui(frm).BitBtn2->click();
        if (!w.dialogs.lastMessage.startsWith(QStringLiteral("Успешно создан файл")) ||
            !w.dialogs.lastError.isEmpty()) {
            state.SkipWithError(("the exit sequence did not end with its message: " +
                                 (w.dialogs.lastMessage + w.dialogs.lastError).toStdString())
                                    .c_str());
            break;
        }
        state.PauseTiming();
        frm.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The baseline: the same settings file written by the data layer alone (validate, write the
// temporary file, flush, move over the old one).
void BM_exitSequenceDataOnly(benchmark::State& state) {
    Window w;
    Tfrm& frm = *w.frm;
    fillSettings(frm);
    ui(frm).BitBtn2->click();
    const data::WorkingFolder folder = file_paths::folderAt(w.folder());
    std::string bytes;
    folder.read(data::settingsFileName, bytes);
    const auto parsed = data::parseSettingsFile(bytes, data::settingsFileName, 0);
    if (!parsed.has_value()) {
        state.SkipWithError("the window wrote no readable settings file");
        return;
    }
    for (auto _ : state) {
        if (!data::validateSettings(parsed.value().settings).has_value() ||
            !folder.writeTemporary(data::settingsTempName, data::settingsFileBytes(parsed.value().settings))
                 .has_value() ||
            !folder.moveOver(data::settingsTempName, data::settingsFileName).has_value()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}

// Finishing an edited question file through the window's glue: the questions validated and
// written to "bio_000.txt", flushed, then moved over the edited file, read-only.
void BM_finishEditedFile(benchmark::State& state) {
    Window w;
    Tfrm& frm = *w.frm;
    const int n = int(state.range(0));
    fillQuestions(frm, n);
    const QString edited = w.folder() + QStringLiteral("/bio_1.txt");
    const QString temp = w.folder() + QStringLiteral("/bio_000.txt");
    for (auto _ : state) {
        view(frm).writeQuestionFile(temp);
        if (view(frm).state().questionsInvalid ||
            !data::targetWritten(view(frm).replaceEditedQuestionFile(edited))) {
            state.SkipWithError("the file was not written");
            break;
        }
    }
}

// The baseline: the data layer alone on the same questions.
void BM_finishEditedFileDataOnly(benchmark::State& state) {
    Window w;
    Tfrm& frm = *w.frm;
    const int n = int(state.range(0));
    const std::vector<data::TZapis> filled = fillQuestions(frm, n);
    const std::span<const data::TZapis> questions(filled);
    const data::WorkingFolder folder = file_paths::folderAt(w.folder());
    for (auto _ : state) {
        if (!data::validateQuestions(questions).has_value() ||
            !folder.writeTemporary(data::questionTempName, data::questionFileBytes(questions)).has_value() ||
            !folder.moveOver(data::questionTempName, "bio_1.txt").has_value()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}

// The editing run's helpers, defined with the page benchmarks below.
void editingFolder(const QString& folder, int questions, int others);
void toCatalogue(Tfrm& frm);
bool chooseFirstFile(Tfrm& frm);
void toFirstQuestion(Tfrm& frm);

// "Закончить редактирование" pressed, from the press to the closing message: the question
// confirmed, the questions validated, written to "bio_000.txt", flushed, moved over the edited
// file and marked read-only.
void BM_finishButtonEditing(benchmark::State& state) {
    const int n = int(state.range(0));
    Window w([n](const QString& f) { editingFolder(f, n, 0); });
    Tfrm& frm = *w.frm;
    // The file is opened for editing as the teacher opens it: chosen in the catalogue, read, its
    // question 1 on screen.
    toCatalogue(frm);
    if (!chooseFirstFile(frm)) {
        state.SkipWithError("no catalogue");
        return;
    }
    toFirstQuestion(frm);
    ui(frm).BitBtn11->setEnabled(true);
    for (auto _ : state) {
        w.dialogs.lastMessage.clear();
        ui(frm).BitBtn11->click();
        if (!w.dialogs.lastMessage.startsWith(QStringLiteral("Успешно отредактирован")) ||
            !w.dialogs.lastError.isEmpty()) {
            state.SkipWithError(
                ("no closing message: " + (w.dialogs.lastMessage + w.dialogs.lastError).toStdString())
                    .c_str());
            break;
        }
        state.PauseTiming();
        ui(frm).BitBtn11->setEnabled(true);
        state.ResumeTiming();
    }
}

// "Закончить создание файла" pressed while more files are planned, from the press to the
// wizard standing on question 1 of the next file: a new file written (temporary file, flush,
// rename, read-only), its message, and the two wizard steps to the next file.
void BM_finishButtonCreating(benchmark::State& state) {
    Window w;
    const int n = int(state.range(0));
    const auto plan = [&w] {
        ui(*w.frm).RadioGroup1->setItemIndex(0);
        ui(*w.frm).SpinEdit1->setValue(ui(*w.frm).SpinEdit1->maxValue());
    };
    plan();
    for (auto _ : state) {
        state.PauseTiming();
        // Never the last file planned: a new window before the plan runs out.
        if (view(*w.frm).state().fileNo >= ui(*w.frm).SpinEdit1->maxValue() - 1) {
            w.restart();
            plan();
        }
        Tfrm& frm = *w.frm;
        fillQuestions(frm, n);
        ui(frm).BitBtn11->setEnabled(true);
        w.dialogs.lastMessage.clear();
        state.ResumeTiming();
        ui(frm).BitBtn11->click();
        if (!w.dialogs.shownMessage(QStringLiteral("Успешно создан текстовый файл")) ||
            !w.dialogs.lastError.isEmpty()) {
            state.SkipWithError(
                ("no closing message: " + (w.dialogs.lastMessage + w.dialogs.lastError).toStdString())
                    .c_str());
            break;
        }
    }
}

// The baseline of the creating case: the data layer writing a new file of the same questions.
void BM_createFileDataOnly(benchmark::State& state) {
    Window w;
    Tfrm& frm = *w.frm;
    const int n = int(state.range(0));
    const std::vector<data::TZapis> filled = fillQuestions(frm, n);
    const std::span<const data::TZapis> questions(filled);
    const data::WorkingFolder folder = file_paths::folderAt(w.folder());
    int next = 1;
    for (auto _ : state) {
        const std::string name = data::questionFileName("bio_", next++);
        if (!data::validateQuestions(questions).has_value() ||
            !folder.replace(name, data::questionTempName, data::questionFileBytes(questions)).has_value()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}

// ----- pages of an editing run, each beside a bare Qt program showing the same -----

void writeBytes(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// A settings file of two grade levels, as the quiz program has it.
std::string settingsBytes() {
    data::Settings s;
    s.title = "\xC1\xE8\xEE\xEB\xEE\xE3\xE8\xFF"; // "Биология"
    s.iconNo = "5";
    s.mainColor = "$00FFFF2B";
    s.barColor = "$00DCB9FF";
    s.centerColor = "$00BBFFFF";
    s.password = "parol12";
    s.fileCount = 1;
    s.description = "\xCA\xF0\xE0\xF2\xEA\xEE"; // "Кратко"
    s.levelCount = 2;
    s.levels[1] = {"\xC7\xE0\xF7\xF2\xE5\xED\xEE", {}, 50, {}};
    s.levels[2] = {"\xCD\xE5\xF2", "\xD3\xF7\xE8\xF2\xE5", 1, {}};
    return data::settingsFileBytes(s);
}

// A working folder for an editing run: the settings file, "bio_1.txt" of `questions` long
// questions, and `others` more question files of one question (sections in order).
void editingFolder(const QString& folder, int questions, int others) {
    writeBytes(folder + QStringLiteral("/bio_0.txt"), settingsBytes());
    writeBytes(folder + QStringLiteral("/bio_1.txt"),
               data::questionFileBytes(bench::longQuestions(questions)));
    const std::string small = data::questionFileBytes(bench::longQuestions(1));
    for (int i = 1; i <= others; ++i) {
        const std::string name = data::questionFileName(
            data::sectionPrefixes[std::size_t(i / data::maxFileNumber)], i % data::maxFileNumber + 1);
        writeBytes(folder + QLatin1Char('/') + QString::fromLatin1(name.c_str()), small);
    }
}

// The editing mode chosen and Next pressed: the catalogue page.
void toCatalogue(Tfrm& frm) {
    ui(frm).RadioGroup1->item(1)->click();
    ui(frm).BitBtn1->click();
}

// On the catalogue page, "bio_1.txt" chosen.
bool chooseFirstFile(Tfrm& frm) {
    const auto items = ui(frm).ListBox1->findItems(QStringLiteral("bio_1.txt"), Qt::MatchExactly);
    if (items.size() != 1)
        return false;
    ui(frm).ListBox1->setCurrentItem(items.front());
    return true;
}

// From the catalogue page with the file chosen: Next reads it (the grade-level page), Next again
// shows its question 1.
void toFirstQuestion(Tfrm& frm) {
    ui(frm).BitBtn1->click();
    ui(frm).BitBtn1->click();
}

// The instructions the answer page shows while stored questions are stepped through.
const QString kInstructions = QStringLiteral(
    "Введите альтернативные ответы и баллы за них. Если ответ неправильный - это должно быть 0 баллов, "
    "за правильный, желательно,- 1, но на Ваше усмотрение - до 10. Ответ не должен начинаться со знака "
    "препинания. Вы можете также выбрать рисунок, сопровождающий вопрос. После правильного оформления "
    "вопроса нажмите кнопку ДАЛЬШЕ.  Когда закончите, можете все проверить с помощью кнопок НАЗАД и "
    "ДАЛЬШЕ. Если Вы сделали какие-либо изменения, нажмите СОХРАНИТЬ ИЗМЕНЕНИЯ. Закончив проверку, "
    "нажмите ЗАКОНЧИТЬ СОЗДАНИЕ ФАЙЛА.");

constexpr int kStoredQuestions = 100;

// Opens the folder's "bio_1.txt" for editing in a new window: its question 1 on screen.
bool openFirstFile(Window& w) {
    w.restart();
    toCatalogue(*w.frm);
    if (!chooseFirstFile(*w.frm))
        return false;
    toFirstQuestion(*w.frm);
    return view(*w.frm).state().shownNo == 1 && view(*w.frm).state().entryNo == kStoredQuestions + 1;
}

// "Дальше" between stored questions of a 100-question file, each of eight long answers: from the
// press to the next question painted. Past question 99 the walk starts again at question 1 of the
// file opened anew while the clock is stopped, so it never reaches the question being entered.
void BM_nextStored(benchmark::State& state) {
    Window w([](const QString& f) { editingFolder(f, kStoredQuestions, 0); });
    if (!openFirstFile(w)) {
        state.SkipWithError("the file was not opened at its question 1");
        return;
    }
    for (auto _ : state) {
        if (view(*w.frm).state().shownNo >= kStoredQuestions - 1) {
            state.PauseTiming();
            if (!openFirstFile(w)) {
                state.SkipWithError("the file was not opened again");
                break;
            }
            state.ResumeTiming();
        }
        ui(*w.frm).BitBtn1->click();
        w.frm->repaint();
    }
    if (ui(*w.frm).Memo5->text().size() != 1000 || !ui(*w.frm).otvety[8]->isVisible())
        state.SkipWithError("the question was not shown");
}

// "Назад" likewise, from the press to the previous question painted; at question 2 the walk
// starts again from the end of the file.
void BM_backStored(benchmark::State& state) {
    Window w([](const QString& f) { editingFolder(f, kStoredQuestions, 0); });
    Tfrm& frm = *w.frm;
    toCatalogue(frm);
    if (!chooseFirstFile(frm)) {
        state.SkipWithError("no catalogue");
        return;
    }
    toFirstQuestion(frm);
    ui(frm).BitBtn1->click(); // question 2: Back is now a step between stored questions
    for (auto _ : state) {
        if (view(frm).state().shownNo <= 2) {
            // Back at the end of the file, walked to with Next while the clock is stopped.
            state.PauseTiming();
            while (view(frm).state().shownNo < kStoredQuestions)
                ui(frm).BitBtn1->click();
            state.ResumeTiming();
        }
        ui(frm).BitBtn7->click();
        frm.repaint();
    }
    if (ui(frm).Memo5->text().size() != 1000 || !ui(frm).otvety[8]->isVisible())
        state.SkipWithError("the question was not shown");
}

// The floor of both: the bare answer page putting question k of the same records on screen.
void BM_bareStepper(benchmark::State& state) {
    const std::vector<data::TZapis> qs = bench::longQuestions(kStoredQuestions);
    bench::BareStepper page;
    page.show();
    QCoreApplication::processEvents();
    int k = 1;
    for (auto _ : state) {
        k = k % (kStoredQuestions - 1) + 1;
        page.showQuestion(qs, k, kInstructions);
        page.repaint();
    }
}

// The catalogue page with 1,000 question files in the folder: the folder scanned, the list
// filled, the editing mode chosen and Next pressed, the page painted. Each pass starts from a new
// window (made while the clock is stopped).
void BM_cataloguePage(benchmark::State& state) {
    const int files = int(state.range(0));
    Window w([files](const QString& f) { editingFolder(f, 1, files - 1); });
    for (auto _ : state) {
        state.PauseTiming();
        w.restart();
        ui(*w.frm).ListBox1->clear();
        state.ResumeTiming();
        Tfrm& frm = *w.frm;
        view(frm).scanFolder();
        toCatalogue(frm);
        frm.repaint();
        if (ui(frm).ListBox1->count() != files || !ui(frm).ListBox1->isVisible()) {
            state.SkipWithError("the catalogue was not shown");
            break;
        }
    }
}

// The names of the regular files of a folder in one raw readdir pass.
std::vector<std::string> readdirNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr)
        return names;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_type == DT_REG)
            names.emplace_back(e->d_name);
    }
    ::closedir(d);
    return names;
}

// The floors' folder pass: one raw readdir, the question files kept (not the settings file) and
// sorted.
std::vector<std::string> questionNames(const std::string& folder) {
    std::vector<std::string> names = readdirNames(folder);
    std::erase_if(names, [](const std::string& n) { return n.size() < 5 || n[4] == '0'; });
    std::sort(names.begin(), names.end());
    return names;
}

// The floors' file read: the bytes through read(2), every line unscrambled; false if the read fell
// short.
bool readUnscrambled(const std::string& file) {
    std::string bytes;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    bytes.resize(std::size_t(st.st_size));
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    std::vector<std::string> lines = data::splitLines(bytes);
    for (std::string& line : lines)
        data::decodeLine(line);
    benchmark::DoNotOptimize(lines.data());
    return n == st.st_size;
}

// The floor: one raw readdir pass over the same folder, the question files kept and sorted, and
// the list filled into a bare QListWidget on a shown window, painted.
void BM_bareList(benchmark::State& state) {
    const int files = int(state.range(0));
    Window w([files](const QString& f) { editingFolder(f, 1, files - 1); });
    const std::string folder = w.folder().toStdString();
    w.frm.reset();
    bench::BareList page;
    page.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const std::vector<std::string> names = questionNames(folder);
        page.fill(names);
        page.repaint();
        if (names.size() != std::size_t(files)) {
            state.SkipWithError("wrong count");
            break;
        }
    }
}

// The question page of a file of 100 long questions (432 KB): from the catalogue page with the
// file chosen, Next (the file read and checked, the grade-level page) and Next (question 1 on
// screen), painted.
void BM_questionPage(benchmark::State& state) {
    Window w([](const QString& f) { editingFolder(f, kStoredQuestions, 0); });
    state.counters["file_bytes"] = double(QFileInfo(w.folder() + QStringLiteral("/bio_1.txt")).size());
    for (auto _ : state) {
        state.PauseTiming();
        w.restart();
        toCatalogue(*w.frm);
        const bool chosen = chooseFirstFile(*w.frm);
        state.ResumeTiming();
        Tfrm& frm = *w.frm;
        toFirstQuestion(frm);
        frm.repaint();
        if (!chosen || view(frm).state().shownNo != 1 || ui(frm).Memo5->text().size() != 1000) {
            state.SkipWithError("question 1 was not shown");
            break;
        }
    }
}

// The floor: the same bytes read with read(2) and every line unscrambled, then the bare answer
// page putting question 1 on screen, painted.
void BM_bareQuestionPage(benchmark::State& state) {
    Window w([](const QString& f) { editingFolder(f, kStoredQuestions, 0); });
    const std::string file = (w.folder() + QStringLiteral("/bio_1.txt")).toStdString();
    w.frm.reset();
    const std::vector<data::TZapis> qs = bench::longQuestions(kStoredQuestions);
    bench::BareStepper page;
    page.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const bool read = readUnscrambled(file);
        page.showQuestion(qs, 1, kInstructions);
        page.repaint();
        if (!read) {
            state.SkipWithError("read failed");
            break;
        }
    }
}

// ----- the same pages to the paint the event loop makes: what the teacher waits for -----
//
// The rows above end with repaint() of the whole window. A real page change paints only what
// changed: the changes mark regions dirty, and the event loop paints them when it takes the posted
// update request. The rows below end that way on both sides (the posted update requests and the
// timers handled until none is left), on windows that were shown and painted once before the clock
// starts, as the teacher sees the previous page before pressing Next.

// What the event loop does before it waits again: every posted event and due timer handled, and
// what they post in turn (an item view lays out its items on a zero timer, then asks for its
// paint), until nothing is left to do.
void settle() {
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 50 && d->processEvents(QEventLoop::AllEvents); ++i) {
    }
}

// The style's picture cache as in a program just started: what the window and the floor draw was
// drawn by no earlier pass. Each side then fills it as a real run does, with the previous page
// painted before the clock starts.
void coldStyleCache() {
    QPixmapCache::clear();
}

// Counts the paint events one widget gets.
class PaintCount : public QObject {
public:
    int paints = 0;
    void watch(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Every paint event of a window's widgets and the region they cover, in window pixels: watched
// only outside the clock, to tell what each side paints and that nothing is left pending.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;
    int paints = 0;
    QRegion painted;
    long long area() const {
        long long a = 0;
        for (const QRect& r : painted)
            a += (long long)r.width() * r.height();
        return a;
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->window() == window_) {
                ++paints;
                const QRegion r =
                    static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(window_, QPoint()));
                painted += r;
                if (std::getenv("LUMRADA_BENCH_PAINTS") != nullptr) {
                    long long a = 0;
                    for (const QRect& q : r)
                        a += (long long)q.width() * q.height();
                    const QRect b = r.boundingRect();
                    fprintf(stderr, "paint %s %s %lld px [%d,%d %dx%d] rects %d\n",
                            w->metaObject()->className(),
                            qPrintable(w->objectName().isEmpty() && w->parentWidget() != nullptr
                                           ? w->parentWidget()->objectName() + QStringLiteral("/")
                                           : w->objectName()),
                            a, b.x(), b.y(), b.width(), b.height(), int(r.rectCount()));
                }
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

// The update requests still pending on a window, painted now: none if the measured pass painted
// everything it changed.
int pendingPaints(QWidget* window) {
    PaintWatch after(window);
    settle();
    return after.paints;
}

void paintedCounters(benchmark::State& state, const PaintWatch& watch, const QWidget* window) {
    state.counters["paints"] = watch.paints;
    state.counters["painted_px"] = double(watch.area());
    state.counters["window_px"] = double(window->width()) * window->height();
}

// With LUMRADA_BENCH_SHOTS=DIR, the window as the watched pass left it, saved as DIR/NAME.png: to
// look at what each side shows.
void saveShot(QWidget* window, const char* name) {
    if (const char* dir = std::getenv("LUMRADA_BENCH_SHOTS"))
        window->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) +
                            QStringLiteral(".png"));
}

// The passes of a painted row. prepare(count) makes the pass's window while the clock is stopped,
// shown and painted on the page before, with count watching the controls the pass must paint, and
// returns it (nullptr: it could not be made); shown() is the measured part, true if what it did came
// out right. One pass is watched whole first: what this side paints (the counters; a shot of the
// window on request). Every pass must find nothing left to paint before it and leave nothing after
// it, and the watched controls must get at least minPaints paint events.
template <typename Prepare, typename Shown>
void paintedPasses(benchmark::State& state, const char* shot, int minPaints, Prepare prepare, Shown shown) {
    {
        PaintCount count;
        QWidget* window = prepare(count);
        if (window == nullptr || pendingPaints(window) != 0) {
            state.SkipWithError("the window was not made, or not painted before the pass");
            return;
        }
        PaintWatch watch(window);
        const bool right = shown();
        paintedCounters(state, watch, window);
        saveShot(window, shot);
        if (!right || count.paints < minPaints) {
            state.SkipWithError("the pass went wrong, or did not paint what it shows");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        PaintCount count;
        QWidget* window = prepare(count);
        if (window == nullptr) {
            state.SkipWithError("the window was not made");
            break;
        }
        state.ResumeTiming();
        const bool right = shown();
        state.PauseTiming();
        const int left = pendingPaints(window);
        state.ResumeTiming();
        if (!right || count.paints < minPaints || left != 0) {
            state.SkipWithError("the pass went wrong, did not paint what it shows, or left a paint pending");
            break;
        }
    }
}

// The measured part of each pass below, named for profiles (callgrind --toggle-collect=).
[[gnu::noinline]] void catalogueShown(Tfrm& frm) {
    view(frm).scanFolder();
    toCatalogue(frm);
    settle();
}
[[gnu::noinline]] void firstQuestionShown(Tfrm& frm) {
    toFirstQuestion(frm);
    settle();
}
[[gnu::noinline]] std::size_t bareListShown(bench::BareList& page, const std::string& folder) {
    const std::vector<std::string> names = questionNames(folder);
    page.fill(names);
    settle();
    return names.size();
}
[[gnu::noinline]] bool bareQuestionShown(bench::BareStepper& page, const std::string& file,
                                         const std::vector<data::TZapis>& qs) {
    const bool read = readUnscrambled(file);
    page.showQuestion(qs, 1, kInstructions);
    settle();
    return read;
}

// The catalogue page as above (scan, list, editing chosen, Next), on a window shown on its first
// page and painted, to the pending paint done by the event loop.
void BM_cataloguePagePainted(benchmark::State& state) {
    const int files = int(state.range(0));
    Window w([files](const QString& f) { editingFolder(f, 1, files - 1); });
    const auto prepare = [&w](PaintCount& count) -> QWidget* {
        coldStyleCache();
        w.restart();
        ui(*w.frm).ListBox1->clear();
        settle();
        count.watch(ui(*w.frm).ListBox1->viewport());
        return w.frm.get();
    };
    paintedPasses(state, "catalogue_page", 1, prepare, [&w, files] {
        Tfrm& frm = *w.frm;
        catalogueShown(frm);
        return ui(frm).ListBox1->count() == files && ui(frm).ListBox1->isVisible();
    });
}

// The window's own size, the list's place and its font on the catalogue page.
struct CatalogueGeometry {
    QSize window;
    QRect list;
    QFont font;
};
CatalogueGeometry catalogueGeometry(Window& w) {
    w.restart();
    toCatalogue(*w.frm);
    settle();
    const QWidget* list = ui(*w.frm).ListBox1;
    return {w.frm->size(), QRect(list->mapTo(w.frm.get(), QPoint()), list->size()), list->font()};
}

// The floor: one raw readdir pass, the names kept and sorted, filled into a bare QListWidget of
// the same size and font at the same place on a window of the same size, shown and painted (empty list)
// before; to the pending paint done by the event loop.
void BM_bareListPainted(benchmark::State& state) {
    const int files = int(state.range(0));
    Window w([files](const QString& f) { editingFolder(f, 1, files - 1); });
    const std::string folder = w.folder().toStdString();
    const CatalogueGeometry g = catalogueGeometry(w);
    w.frm.reset();
    // A new window for each pass, as the page gets: no control has laid out or painted a text yet.
    std::unique_ptr<bench::BareList> page;
    const auto prepare = [&](PaintCount& count) -> QWidget* {
        coldStyleCache();
        page = std::make_unique<bench::BareList>(g.window, g.list, g.font);
        page->show();
        settle();
        count.watch(page->list()->viewport());
        return page.get();
    };
    paintedPasses(state, "bare_list", 1, prepare,
                  [&] { return bareListShown(*page, folder) == std::size_t(files); });
}

// ----- the second floor of the catalogue row: a bare page change -----

// The plain Qt kind a control of the window is drawn as.
bench::BareControl::Kind bareKind(const QWidget* w) {
    using K = bench::BareControl::Kind;
    if (qobject_cast<const QListWidget*>(w) != nullptr)
        return K::List;
    if (qobject_cast<const QPlainTextEdit*>(w) != nullptr)
        return K::PlainText;
    if (qobject_cast<const QAbstractSpinBox*>(w) != nullptr)
        return K::SpinBox;
    if (qobject_cast<const QLineEdit*>(w) != nullptr)
        return K::LineEdit;
    if (qobject_cast<const QRadioButton*>(w) != nullptr)
        return K::Radio;
    if (qobject_cast<const QToolButton*>(w) != nullptr)
        return K::ToolButton;
    if (qobject_cast<const QPushButton*>(w) != nullptr)
        return K::Button;
    if (qobject_cast<const QGroupBox*>(w) != nullptr)
        return K::Group;
    if (qobject_cast<const QLabel*>(w) != nullptr)
        return K::Label;
    if (qobject_cast<const QFrame*>(w) != nullptr)
        return K::Frame;
    return K::Plain;
}

QString shownText(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->toPlainText();
    return {};
}

// The window's controls, walked as plain Qt widgets: containers (panels, groups, plain widgets)
// into their children, every other control as one whole.
void collectControls(QWidget* parent, int parentIndex, std::vector<QWidget*>& real,
                     std::vector<int>& parents) {
    using K = bench::BareControl::Kind;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w == nullptr || w->isWindow())
            continue;
        real.push_back(w);
        parents.push_back(parentIndex);
        const K k = bareKind(w);
        if (k == K::Frame || k == K::Group || k == K::Plain)
            collectControls(w, int(real.size()) - 1, real, parents);
    }
}

// What the floor of the catalogue page shows: the real window's controls on the page before the
// catalogue and on the catalogue page (kind, place, size, own font and palette, text), those shown
// on neither left out.
struct PageChangeFloor {
    QSize window;
    QFont font;
    QPalette palette;
    std::vector<bench::BareControl> controls;
};
PageChangeFloor pageChangeFloor(Window& w) {
    w.restart();
    ui(*w.frm).ListBox1->clear();
    settle();
    Tfrm& f = *w.frm;
    std::vector<QWidget*> real;
    std::vector<int> parents;
    collectControls(&f, -1, real, parents);
    std::vector<bench::BareControl> all(real.size());
    std::vector<bool> seen(real.size());
    for (std::size_t i = 0; i < real.size(); ++i) {
        all[i].before = real[i]->geometry();
        all[i].shownBefore = !real[i]->isHidden();
        all[i].textBefore = shownText(real[i]);
        all[i].enabledBefore = real[i]->isEnabled();
        seen[i] = real[i]->isVisibleTo(&f);
    }
    view(f).scanFolder();
    toCatalogue(f);
    settle();
    for (std::size_t i = 0; i < real.size(); ++i) {
        QWidget* r = real[i];
        bench::BareControl& c = all[i];
        c.kind = bareKind(r);
        c.after = r->geometry();
        c.shownAfter = !r->isHidden();
        c.textAfter = shownText(r);
        c.enabledAfter = r->isEnabled();
        if (const auto* e = qobject_cast<const QLineEdit*>(r))
            c.echo = e->echoMode();
        seen[i] = seen[i] || r->isVisibleTo(&f);
        if (r->testAttribute(Qt::WA_SetFont))
            c.font = r->font();
        if (r->testAttribute(Qt::WA_SetPalette))
            c.palette = r->palette();
        c.autoFill = r->autoFillBackground();
        if (const auto* b = qobject_cast<const QAbstractButton*>(r)) {
            c.icon = b->icon();
            c.iconSize = b->iconSize();
            c.checked = b->isChecked();
        }
        if (const auto* fr = qobject_cast<const QFrame*>(r)) {
            c.frameStyle = fr->frameStyle();
            c.lineWidth = fr->lineWidth();
            c.midLineWidth = fr->midLineWidth();
        }
        if (const auto* l = qobject_cast<const QLabel*>(r)) {
            c.alignment = l->alignment();
            c.wordWrap = l->wordWrap();
        }
        if (const auto* l = qobject_cast<const QListWidget*>(r))
            c.uniformItems = l->uniformItemSizes();
        if (const auto* shape = qobject_cast<const widgets::Shape*>(r)) {
            // A filled rectangle with a black line round it.
            QPalette p = r->palette();
            p.setColor(QPalette::Window, shape->brushColor());
            p.setColor(QPalette::WindowText, Qt::black);
            c.palette = p;
            c.autoFill = true;
            c.kind = bench::BareControl::Kind::Frame;
            c.frameStyle = QFrame::Box | QFrame::Plain;
            c.lineWidth = 1;
        }
        if (const auto* image = qobject_cast<const widgets::Image*>(r)) {
            c.kind = bench::BareControl::Kind::Label;
            c.picture = QPixmap::fromImage(image->picture());
            c.stretched = !image->picture().isNull() && image->picture().size() != r->size();
            c.alignment = Qt::AlignLeft | Qt::AlignTop;
        }
    }
    // Only the controls shown on one of the pages, their parents re-indexed.
    PageChangeFloor floor{f.size(), f.font(), f.palette(), {}};
    std::vector<int> index(real.size(), -1);
    const bool dump = std::getenv("LUMRADA_BENCH_CONTROLS") != nullptr;
    for (std::size_t i = 0; i < real.size(); ++i) {
        if (!seen[i] || (parents[i] >= 0 && index[std::size_t(parents[i])] < 0))
            continue;
        index[i] = int(floor.controls.size());
        all[i].parent = parents[i] < 0 ? -1 : index[std::size_t(parents[i])];
        floor.controls.push_back(all[i]);
        if (dump) {
            const bench::BareControl& c = all[i];
            fprintf(stderr,
                    "control %s %s kind %d parent %d [%d,%d %dx%d] before %d after %d font %s palette %s "
                    "text \"%s\"\n",
                    real[i]->metaObject()->className(), qPrintable(real[i]->objectName()), int(c.kind),
                    c.parent, c.after.x(), c.after.y(), c.after.width(), c.after.height(), int(c.shownBefore),
                    int(c.shownAfter), c.font ? qPrintable(c.font->toString()) : "-", c.palette ? "own" : "-",
                    qPrintable(c.textAfter.left(40)));
        }
    }
    if (dump)
        fprintf(stderr, "style %s, window font %s, %zu controls\n", qPrintable(f.style()->name()),
                qPrintable(f.font().toString()), floor.controls.size());
    w.frm.reset();
    return floor;
}

// The measured part of the floor's pass: one raw readdir pass, the names kept and sorted, the page
// changed, the list filled, the event loop run until nothing is left.
[[gnu::noinline]] std::size_t barePageChanged(bench::BarePageChange& page, const std::string& folder) {
    const std::vector<std::string> names = questionNames(folder);
    page.change(names);
    settle();
    return names.size();
}

// The second floor of the catalogue page: a bare window of the window's size that changes the page
// as Next to the catalogue does, the same kinds of controls as plain Qt widgets at the same places
// in the same fonts, texts and colours, a new window each pass shown and painted on the page before.
void BM_barePageChangePainted(benchmark::State& state) {
    const int files = int(state.range(0));
    Window w([files](const QString& f) { editingFolder(f, 1, files - 1); });
    const std::string folder = w.folder().toStdString();
    const PageChangeFloor floor = pageChangeFloor(w);
    std::unique_ptr<bench::BarePageChange> page;
    const auto prepare = [&](PaintCount& count) -> QWidget* {
        coldStyleCache();
        page.reset();
        page =
            std::make_unique<bench::BarePageChange>(floor.window, floor.font, floor.palette, floor.controls);
        page->show();
        settle();
        if (page->list() == nullptr)
            return nullptr;
        count.watch(page->list()->viewport());
        return page.get();
    };
    paintedPasses(state, "bare_page_change", 1, prepare, [&] {
        return barePageChanged(*page, folder) == std::size_t(files) && page->list()->count() == files;
    });
    if (page != nullptr)
        state.counters["controls"] = double(page->controlCount());
}

// The question page as above (Next, Next from the catalogue with the file chosen), on a window
// shown on the catalogue page and painted, to the pending paint done by the event loop.
void BM_questionPagePainted(benchmark::State& state) {
    Window w([](const QString& f) { editingFolder(f, kStoredQuestions, 0); });
    const auto prepare = [&w](PaintCount& count) -> QWidget* {
        coldStyleCache();
        w.restart();
        toCatalogue(*w.frm);
        const bool chosen = chooseFirstFile(*w.frm);
        settle();
        count.watch(ui(*w.frm).Memo5->viewport());
        count.watch(ui(*w.frm).otvety[8]);
        return chosen ? w.frm.get() : nullptr;
    };
    paintedPasses(state, "question_page", 2, prepare, [&w] {
        Tfrm& frm = *w.frm;
        firstQuestionShown(frm);
        return view(frm).state().shownNo == 1 && ui(frm).Memo5->text().size() == 1000;
    });
}

// The places of the answer page's controls in the window, question 1 of the file on screen.
bench::StepperGeometry stepperGeometry(Window& w) {
    openFirstFile(w);
    settle();
    Tfrm& f = *w.frm;
    const auto at = [&f](const QWidget* c) { return QRect(c->mapTo(&f, QPoint()), c->size()); };
    bench::StepperGeometry g;
    g.window = f.size();
    g.instructions = at(ui(f).Memo4);
    g.question = at(ui(f).Memo5);
    for (std::size_t j = 0; j < g.answers.size(); ++j) {
        g.answers[j] = at(ui(f).otvety[j + 1]);
        g.points[j] = at(ui(f).bally[j + 1]);
    }
    g.picture = at(ui(f).Label17);
    g.back = at(ui(f).BitBtn7);
    g.next = at(ui(f).BitBtn1);
    g.textFont = ui(f).otvety[1]->font();
    g.buttonFont = ui(f).BitBtn1->font();
    return g;
}

// The floor: the same bytes read and unscrambled, then the bare answer page, its controls where
// the window has them and in its fonts, shown empty and painted before, putting question 1 on screen; to the
// pending paint done by the event loop.
void BM_bareQuestionPagePainted(benchmark::State& state) {
    Window w([](const QString& f) { editingFolder(f, kStoredQuestions, 0); });
    const std::string file = (w.folder() + QStringLiteral("/bio_1.txt")).toStdString();
    const bench::StepperGeometry g = stepperGeometry(w);
    w.frm.reset();
    const std::vector<data::TZapis> qs = bench::longQuestions(kStoredQuestions);
    // A new page for each pass, shown empty and painted, as the window gets one.
    std::unique_ptr<bench::BareStepper> page;
    const auto prepare = [&](PaintCount& count) -> QWidget* {
        coldStyleCache();
        page = std::make_unique<bench::BareStepper>(g);
        page->clear();
        page->show();
        settle();
        count.watch(page->questionView());
        count.watch(page->lastAnswer());
        return page.get();
    };
    paintedPasses(state, "bare_question_page", 2, prepare,
                  [&] { return bareQuestionShown(*page, file, qs); });
}

// The floor of "Закончить редактирование": the same bytes through the same protocol in plain
// system calls: a new temporary file, write, fsync, close, rename over the file, fsync of the
// folder, the write bits taken off.
void BM_plainFinish(benchmark::State& state) {
    Window w;
    Tfrm& frm = *w.frm;
    const int n = int(state.range(0));
    const std::string bytes = data::questionFileBytes(std::span<const data::TZapis>(fillQuestions(frm, n)));
    const std::string folder = w.folder().toStdString();
    const std::string temp = folder + "/bio_000.txt";
    const std::string target = folder + "/bio_1.txt";
    w.frm.reset();
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        const bool ok =
            fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("write failed");
            break;
        }
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
        ::chmod(target.c_str(), 0444);
    }
}

BENCHMARK(BM_exitSequence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_exitSequenceDataOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_finishEditedFile)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_finishEditedFileDataOnly)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_finishButtonEditing)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
// Each iteration adds a file to the folder: a fixed count keeps the folder small.
BENCHMARK(BM_finishButtonCreating)->Arg(10)->Arg(100)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_createFileDataOnly)->Arg(10)->Arg(100)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plainFinish)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_nextStored)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_backStored)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_bareStepper)->Unit(benchmark::kMicrosecond);
// A new window for each pass: a fixed count keeps the run short.
BENCHMARK(BM_cataloguePage)->Arg(100)->Arg(1000)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_bareList)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_questionPage)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_bareQuestionPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_cataloguePagePainted)->Arg(100)->Arg(1000)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_bareListPainted)->Arg(100)->Arg(1000)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_barePageChangePainted)->Arg(100)->Arg(1000)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_questionPagePainted)->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_bareQuestionPagePainted)->Iterations(30)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
