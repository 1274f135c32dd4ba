// The window's own file work, whole, on Qt's offscreen platform: the real main window in a fresh
// working folder, its dialogs answered at once. Each figure is set beside the data layer doing the
// same file work alone, so the ratio is what the window adds.
#include "app/file_paths.h"
#include "app/nabor.h"
#include "data/question_file.h"
#include "data/settings_file.h"
#include "data/working_folder.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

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

    Window() : root(benchBase() + QStringLiteral("/lumrada-app-XXXXXX")) {
        QDir(root.path()).mkpath(QStringLiteral("work"));
        QDir(root.path()).mkpath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", (root.path() + QStringLiteral("/state")).toLocal8Bit());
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

// Fills the window's questions 1..n as the editor leaves them: eight answers, long texts.
void fillQuestions(Tfrm& frm, int n) {
    for (int i = 1; i <= n; ++i) {
        data::TZapis& r = frm.zapisi[std::size_t(i)];
        r.questionText = std::string(1000, '\xE0');
        r.answerCount = data::maxAnswers;
        for (int j = 1; j <= data::maxAnswers; ++j) {
            r.answers[std::size_t(j)] = std::string(200, char(0xE0 + j));
            r.points[std::size_t(j)] = j == 1 ? 5 : 0;
        }
    }
    frm.entryNo = n + 1;
}

// The settings page filled in as after the grade-level page of a run creating new files.
void fillSettings(Tfrm& frm) {
    frm.RadioGroup1->setItemIndex(0);
    frm.Edit1->setText(QStringLiteral("Биология, 9 класс"));
    frm.Edit2->setText(QStringLiteral("Секрет12"));
    const int levels = frm.SpinEdit2->value();
    for (int i = 1; i <= levels; ++i) {
        frm.ocenca[std::size_t(i)]->setText(QStringLiteral("Оценка %1").arg(i));
        frm.komment[std::size_t(i)]->setText(QStringLiteral("Комментарий к оценке %1").arg(i));
        frm.prozent[std::size_t(i)]->setValue(100 - 10 * i);
    }
    frm.BitBtn1->setTag(3);
}

// The exit sequence: Exit pressed, the question confirmed, the settings validated, written to
// "bio_00.txt", flushed, moved over "bio_0.txt" and marked read-only, then the closing message.
void BM_exitSequence(benchmark::State& state) {
    Window w;
    Tfrm& frm = *w.frm;
    fillSettings(frm);
    for (auto _ : state) {
        w.dialogs.lastMessage.clear();
        frm.BitBtn2->click();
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
    frm.BitBtn2->click();
    const data::WorkingFolder folder = file_paths::folderAt(w.folder());
    std::string bytes;
    folder.read(data::settingsFileName, bytes);
    const data::SettingsFileResult read = data::parseSettingsFile(bytes, data::settingsFileName, 0);
    if (read.error) {
        state.SkipWithError("the window wrote no readable settings file");
        return;
    }
    for (auto _ : state) {
        if (data::validateSettings(read.settings) ||
            !folder.writeTemporary(data::settingsTempName, data::settingsFileBytes(read.settings)).ok() ||
            !folder.moveOver(data::settingsTempName, data::settingsFileName).ok()) {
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
    frm.workFileName = w.folder() + QStringLiteral("/bio_1.txt");
    const QString temp = w.folder() + QStringLiteral("/bio_000.txt");
    for (auto _ : state) {
        frm.writeQuestionFile(temp);
        if (frm.questionsInvalid != 0 || !frm.replaceEditedQuestionFile()) {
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
    fillQuestions(frm, n);
    const std::span<const data::TZapis> questions(frm.zapisi.data() + 1, std::size_t(n));
    const data::WorkingFolder folder = file_paths::folderAt(w.folder());
    for (auto _ : state) {
        if (data::validateQuestions(questions) ||
            !folder.writeTemporary(data::questionTempName, data::questionFileBytes(questions)).ok() ||
            !folder.moveOver(data::questionTempName, "bio_1.txt").ok()) {
            state.SkipWithError("write failed");
            break;
        }
    }
}

// "Закончить редактирование" pressed, from the press to the closing message: the question
// confirmed, the questions validated, written to "bio_000.txt", flushed, moved over the edited
// file and marked read-only.
void BM_finishButtonEditing(benchmark::State& state) {
    Window w;
    Tfrm& frm = *w.frm;
    const int n = int(state.range(0));
    frm.RadioGroup1->setItemIndex(1);
    fillQuestions(frm, n);
    frm.workFileName = w.folder() + QStringLiteral("/bio_1.txt");
    for (auto _ : state) {
        w.dialogs.lastMessage.clear();
        frm.BitBtn11->click();
        if (!w.dialogs.lastMessage.startsWith(QStringLiteral("Успешно отредактирован")) ||
            !w.dialogs.lastError.isEmpty()) {
            state.SkipWithError(
                ("no closing message: " + (w.dialogs.lastMessage + w.dialogs.lastError).toStdString())
                    .c_str());
            break;
        }
        state.PauseTiming();
        frm.BitBtn11->setEnabled(true);
        state.ResumeTiming();
    }
}

// "Закончить создание файла" pressed while more files are planned, from the press to the
// wizard standing on question 1 of the next file: a new file written (temporary file, flush,
// rename, read-only), its message, and the two wizard steps to the next file.
void BM_finishButtonCreating(benchmark::State& state) {
    Window w;
    Tfrm& frm = *w.frm;
    const int n = int(state.range(0));
    frm.RadioGroup1->setItemIndex(0);
    frm.SpinEdit1->setValue(frm.SpinEdit1->maxValue());
    for (auto _ : state) {
        state.PauseTiming();
        fillQuestions(frm, n);
        frm.fileNo = 1; // never the last file planned
        frm.BitBtn11->setEnabled(true);
        w.dialogs.lastMessage.clear();
        state.ResumeTiming();
        frm.BitBtn11->click();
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
    fillQuestions(frm, n);
    const std::span<const data::TZapis> questions(frm.zapisi.data() + 1, std::size_t(n));
    const data::WorkingFolder folder = file_paths::folderAt(w.folder());
    int next = 1;
    for (auto _ : state) {
        const std::string name = data::questionFileName("bio_", next++);
        if (data::validateQuestions(questions) ||
            !folder.replace(name, data::questionTempName, data::questionFileBytes(questions)).ok()) {
            state.SkipWithError("write failed");
            break;
        }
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
