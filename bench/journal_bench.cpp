// What the recovery journal costs Next. A question stored by Next in the real window on Qt's
// offscreen platform, as the window keeps its journal (what Next stores is written before the press
// ends; the flush to disk follows from the event loop within a second, outside the press), against
// the same Next in a window that keeps no journal (another window holds the folder), which is what
// Next cost before it wrote anything; the worst case, with the journal also forced to disk after
// every question; and the size of the journal of 100 questions beside the question file of the same
// questions.
#include "app/nabor.h"
#include "data/journal.h"
#include "data/journal_lock.h"
#include "data/question_file.h"
#include "widgets/dialogs.h"
#include "window_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <span>

namespace {

class AnsweringDialogs : public widgets::Dialogs {
public:
    void message(const QString&) override {}
    void warning(const QString& text) override { lastWarning = text; }
    void error(const QString&) override {}
    widgets::ModalResult confirm(const QString&) override { return widgets::ModalResult::No; }
    widgets::ModalResult question(const QString&) override { return widgets::ModalResult::No; }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
    std::optional<QString> choosePicture(const QString&) override { return std::nullopt; }
    QString lastWarning;
};

// The main window on the question page of question 1, creation mode, in a fresh working folder
// and a fresh state folder (on the disk of LUMRADA_BENCH_DIR or the current folder).
struct Window {
    QTemporaryDir root;
    bool keepsJournal;
    data::JournalLock otherWindow;
    AnsweringDialogs dialogs;
    std::unique_ptr<Tfrm> frm;

    // keepsJournal false: another window holds the folder, so this one keeps no journal.
    explicit Window(bool keepsJournal = true)
        : root(benchBase() + QStringLiteral("/lumrada-journal-XXXXXX")), keepsJournal(keepsJournal) {
        QDir(root.path()).mkpath(QStringLiteral("work"));
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", (root.path() + QStringLiteral("/state")).toLocal8Bit());
        start();
    }
    // A new window on question 1, as at a new start after a run that ended cleanly (no journal of
    // unsaved work left to offer).
    void start() {
        frm.reset();
        otherWindow.release();
        QDir(root.path() + QStringLiteral("/state")).removeRecursively();
        if (!keepsJournal) {
            QDir(root.path()).mkpath(QStringLiteral("state/lumrada"));
            std::error_code ec;
            otherWindow.tryTake(journalPath().toStdString() + ".lock", ec);
        }
        TfrmEnvironment env;
        env.dialogs = &dialogs;
        env.workingFolder = root.path() + QStringLiteral("/work");
        frm = std::make_unique<Tfrm>(env);
        frm->show();
        QCoreApplication::processEvents();
        ui(*frm).RadioGroup1->setItemIndex(0);
        ui(*frm).BitBtn1->click(); // the appearance page
        ui(*frm).BitBtn1->click(); // the grade-level page
        ui(*frm).BitBtn1->click(); // the question page of question 1
        // The window without a journal has said so; that is all it says.
        if (!keepsJournal && dialogs.lastWarning.contains(QStringLiteral("уже открыта")))
            dialogs.lastWarning.clear();
    }
    ~Window() {
        frm.reset();
        QCoreApplication::processEvents();
    }
    static QString benchBase() {
        const char* base = std::getenv("LUMRADA_BENCH_DIR");
        return QDir(QString::fromLocal8Bit(base != nullptr ? base : ".")).absolutePath();
    }
    QString journalPath() const {
        const QString folder = QDir(root.path() + QStringLiteral("/work")).canonicalPath();
        return root.path() + QStringLiteral("/state/lumrada/") +
               QString::fromStdString(data::journalFileName(folder.toStdString()));
    }

    // A question of a school test as teachers type them: a sentence and four short answers; "Ввод"
    // and Next store it.
    void storeQuestion(int k) {
        ui(*frm).Memo3->setPlainText(QStringLiteral("Вопрос %1: какой из органоидов клетки отвечает за "
                                                    "хранение и передачу наследственной информации?")
                                         .arg(k));
        ui(*frm).SpinEdit3->setValue(4);
        ui(*frm).BitBtn9->click();
        for (std::size_t j = 1; j <= 4; ++j) {
            ui(*frm).otvety[j]->setText(
                QStringLiteral("Ответ %1 на вопрос %2, несколько слов").arg(j).arg(k));
            ui(*frm).bally[j]->setValue(j == 1 ? 1 : 0);
        }
        ui(*frm).BitBtn1->click();
    }
    // Back to an empty question 1 once the file is full (untimed): a new window.
    void emptyFile() { start(); }
};

enum class Journal { None, AsKept, ForcedEachTime };

void storeQuestions(benchmark::State& state, Journal journal) {
    Window w(journal != Journal::None);
    const bool force = journal == Journal::ForcedEachTime;
    int k = 0;
    for (auto _ : state) {
        if (k == data::maxQuestions) {
            state.PauseTiming();
            w.emptyFile();
            if (force)
                view(*w.frm).journalFlush();
            k = 0;
            state.ResumeTiming();
        }
        w.storeQuestion(++k);
        if (force)
            view(*w.frm).journalFlush();
    }
    if (!w.dialogs.lastWarning.isEmpty())
        state.SkipWithError(w.dialogs.lastWarning.toStdString().c_str());
    else if (journal != Journal::None && !QFileInfo(w.journalPath()).exists())
        state.SkipWithError("no journal was written");
}

// One question stored by Next in a window that keeps no journal: the floor.
void BM_storeQuestionUnjournaled(benchmark::State& state) {
    storeQuestions(state, Journal::None);
}

// One question stored by Next, the journal written as the press ends (its flush to disk comes from
// the event loop within a second, which never runs here).
void BM_storeQuestion(benchmark::State& state) {
    storeQuestions(state, Journal::AsKept);
}

// The same, and the journal forced to disk after each question as well.
void BM_storeQuestionJournaled(benchmark::State& state) {
    storeQuestions(state, Journal::ForcedEachTime);
}

// The journal of 100 questions, each written on its own, beside the question file of the same
// questions and the time of the whole.
void BM_journalOf100Questions(benchmark::State& state) {
    double journalBytes = 0;
    double fileBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Window w;
        view(*w.frm).journalFlush();
        state.ResumeTiming();
        for (int k = 1; k <= data::maxQuestions; ++k) {
            w.storeQuestion(k);
            view(*w.frm).journalFlush();
        }
        state.PauseTiming();
        journalBytes = double(QFileInfo(w.journalPath()).size());
        fileBytes =
            double(data::questionFileBytes(view(*w.frm).state().questions.stored(data::maxQuestions)).size());
        state.ResumeTiming();
    }
    state.counters["journal_bytes"] = journalBytes;
    state.counters["question_file_bytes"] = fileBytes;
}

} // namespace

BENCHMARK(BM_storeQuestionUnjournaled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_storeQuestion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_storeQuestionJournaled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_journalOf100Questions)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
