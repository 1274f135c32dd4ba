// Questions brought in from what the teacher already has: "Импорт вопросов…" on the question page,
// or a file dropped onto the window, reads the source, shows what was recognised, and appends the
// chosen questions to the file in work as stored questions, with their pictures copied.
#include "app/cp_text.h"
#include "app/file_paths.h"
#include "app/import_dialog.h"
#include "app/nabor.h"
#include "app/qt_text.h"
#include "app/wizard_pages.h"
#include "data/file_names.h"
#include "data/text_lines.h"
#include "import/test_folder.h"
#include "wording/editor_messages.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// One chosen file or folder read whole: another test's folder or question file with the tool's own
// reader, anything else as a document or text.
data::Result<import::ImportReport, import::ImportFailure> readOne(const QString& name) {
    const std::filesystem::path path = file_paths::toPath(name);
    if (QFileInfo(name).isDir())
        return import::readTestFolder(path);
    // The settings file stands for its whole test: every question file of its folder.
    if (QFileInfo(name).fileName().compare(QStringLiteral("bio_0.txt"), Qt::CaseInsensitive) == 0)
        return import::readTestFolder(path.parent_path());
    if (import::isQuestionFile(path))
        return import::readTestFolder(path);
    return import::readSource(path);
}

// A text of an imported question as one stored line that the window's fields can hold whole.
std::string storedLine(std::string_view text) {
    std::string line = data::singleLine(text);
    if (line.size() > data::maxLineLength)
        line.resize(data::maxLineLength);
    return line;
}

} // namespace

std::optional<QStringList> Tfrm::defaultImportChooser() {
    QFileDialog dialog(this, qtText(wording::importChooserTitle()));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({qtText(wording::importFilterDocuments()), qtText(wording::importFilterOtherTest()),
                           qtText(wording::importFilterAll())});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles();
}

void Tfrm::ImportBtnClick() {
    const std::optional<QStringList> chosen =
        chooseImportSource ? chooseImportSource() : defaultImportChooser();
    if (chosen)
        importQuestions(*chosen);
}

bool Tfrm::importPossible() const {
    // Questions come in where a new one would be entered: on the question page.
    return gateOpen_ && isVisible() && state_.page == WizardPage::Question && state_.entering() &&
           state_.step == WizardStep::LeaveQuestion;
}

void Tfrm::importQuestions(const QStringList& names) {
    if (!importPossible()) {
        dialogs().message(qtText(wording::importOnlyOnQuestionPage()));
        return;
    }
    const int room = data::QuestionBook::kLimit - (state_.entryNo - 1);
    if (room <= 0) {
        dialogs().message(qtText(wording::importFileFull()));
        return;
    }
    import::ImportReport all;
    for (const QString& name : names) {
        auto read = readOne(name);
        if (!read.has_value()) {
            dialogs().message(QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(name),
                                                           qtText(wording::importFailureText(read.error()))));
            return;
        }
        import::ImportReport& one = read.value();
        all.kind = one.kind;
        std::move(one.questions.begin(), one.questions.end(), std::back_inserter(all.questions));
        std::move(one.skipped.begin(), one.skipped.end(), std::back_inserter(all.skipped));
    }
    reviewImport(all);
}

void Tfrm::reviewImport(const import::ImportReport& all) {
    const int room = data::QuestionBook::kLimit - (state_.entryNo - 1);
    if (!importPossible() || room <= 0)
        return;
    if (all.questions.empty()) {
        QString text = qtText(wording::importNothingFound());
        const QStringList lines = ImportDialog::reportLines(all);
        for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 5); ++i)
            text += QLatin1Char('\n') + lines[i];
        dialogs().message(text);
        return;
    }
    ImportDialog dialog(all, room, this);
    const std::optional<std::vector<int>> taken =
        runImportDialog
            ? runImportDialog(dialog)
            : (dialog.exec() == QDialog::Accepted ? std::optional(dialog.chosen()) : std::nullopt);
    if (taken && !taken->empty())
        appendImported(all, *taken);
}

void Tfrm::appendImported(const import::ImportReport& report, const std::vector<int>& taken) {
    const std::filesystem::path folder = file_paths::toPath(workingFolder());
    QStringList lostPictures;
    const int first = state_.entryNo;
    int slot = first;
    for (const int index : taken) {
        if (slot > data::QuestionBook::kLimit)
            break;
        if (index < 0 || std::size_t(index) >= report.questions.size())
            continue;
        const import::ImportedQuestion& q = report.questions[std::size_t(index)];
        data::TZapis record = q.question;
        record.questionText = storedLine(record.questionText);
        for (int j = 1; j <= std::min<int>(record.answerCount, data::maxAnswers); ++j)
            record.answers[std::size_t(j)] = storedLine(record.answers[std::size_t(j)]);
        record.hasPicture = 0;
        record.pictureName.clear();
        if (q.picture) {
            const auto written = writeImportedPicture ? writeImportedPicture(folder, *q.picture)
                                                      : import::writePicture(folder, *q.picture);
            if (written.has_value() &&
                cp_text::isPictureName(cp_text::fromCp(written.value()), cp_text::kQuestionPictureName)) {
                record.hasPicture = 1;
                record.pictureName = written.value();
            } else {
                const QString reason = written.has_value()
                                           ? qtText(wording::importPictureNameUnfit())
                                           : qtText(wording::importFailureText(written.error()));
                lostPictures << qtText(wording::importLostPicture(
                    slot, ImportDialog::placeText(q.place).toStdString(), reason.toStdString()));
            }
        }
        state_.questions.store(slot++, record);
    }
    state_.questionsAppended(slot - first);
    // The journal holds them at once: a crash right after the import loses none.
    journalChanged();
    journalFlush();
    // The first of them on the answer page, as Back shows a stored question; a question typed on
    // the page waits there for the walk's return.
    typedBeforeImport_ = Memo3->text();
    backwardStep();
    if (!lostPictures.isEmpty())
        dialogs().message(qtText(wording::importPicturesLost()) + lostPictures.join(QLatin1Char('\n')));
}

void Tfrm::dragEnterEvent(QDragEnterEvent* e) {
    if (gateOpen_ && e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void Tfrm::dropEvent(QDropEvent* e) {
    QStringList names;
    for (const QUrl& url : e->mimeData()->urls()) {
        if (url.isLocalFile())
            names << url.toLocalFile();
    }
    if (names.isEmpty() || !gateOpen_)
        return;
    e->acceptProposedAction();
    importQuestions(names);
}
