// The recovery journal: what the window would store anyway is also appended, within a second, to a
// journal of the working folder in the user's state folder; at the next start in that folder the work
// is offered back. The journal never lies in the working folder, and restoring writes nothing there:
// only the usual finishing and exit write the test's files.
#include "app/frm_journal.h"

#include "app/cp_text.h"
#include "app/file_paths.h"
#include "app/frm_files.h"
#include "app/nabor.h"
#include "app/qt_text.h"
#include "data/file_names.h"
#include "data/file_system.h"
#include "data/working_folder.h"
#include "folder/journal_work.h"
#include "wording/journal_messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <ctime>

namespace {

constexpr int kBatchMs = 1000;
// A journal longer than this is written again holding only what is now (a few kilobytes).
constexpr std::size_t kRewriteBytes = 1 << 20;

using file_paths::toPath;

// The size and modification time of a file; size -1 when it is not there.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t time = 0;
};

FileStamp stampOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toSecsSinceEpoch()};
}

} // namespace

QString TfrmJournal::stateFolder() {
    // An absolute XDG_STATE_HOME counts everywhere (tests set one of their own, on Windows too).
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    if (!xdg.isEmpty() && !QDir::isRelativePath(xdg))
        return xdg + QStringLiteral("/lumrada");
#ifdef _WIN32
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#else
    return QDir::homePath() + QStringLiteral("/.local/state/lumrada");
#endif
}

// ----- what the journal holds: the window's values, as the files would take them -----

namespace {

data::JournalPage pageOf(const WizardState& state) {
    switch (state.page) {
    case WizardPage::Question:
        return data::JournalPage::Entering;
    case WizardPage::Answer:
        return state.shownNo >= 1 && state.shownNo < state.entryNo ? data::JournalPage::Stored
                                                                   : data::JournalPage::Entering;
    case WizardPage::Grades:
        return data::JournalPage::Grades;
    case WizardPage::Appearance:
        return data::JournalPage::Appearance;
    case WizardPage::Instructions:
        break;
    }
    return data::JournalPage::Instructions;
}

// The text of a field as the journal keeps it: exact where the code page holds it (the fields refuse
// anything else as it is typed), as one stored line otherwise.
std::string draftText(const QString& text) {
    const auto bytes = cp_text::toCp(text);
    return bytes ? *bytes : cp_text::toFileLine(text);
}

// The question on screen as typed, on the page given. The question being entered keeps its text in
// Memo3 until Next stores it (the answer page's Memo5 shows a copy); a stored one is edited in Memo5.
data::JournalDraft draftOf(const TfrmControls& f, const WizardState& state, data::JournalPage page) {
    data::JournalDraft d;
    const bool answers = state.page == WizardPage::Answer;
    if (page == data::JournalPage::Entering && state.page == WizardPage::Question) {
        d.page = data::DraftPage::Question;
        d.question.questionText = draftText(f.Memo3->text());
        d.question.answerCount = std::uint8_t(std::clamp(f.SpinEdit3->value(), 0, data::maxAnswers));
        return d;
    }
    if ((page != data::JournalPage::Entering && page != data::JournalPage::Stored) || !answers)
        return d;
    d.page = data::DraftPage::Answers;
    data::TZapis& q = d.question;
    q.questionText = draftText(page == data::JournalPage::Entering ? f.Memo3->text() : f.Memo5->text());
    for (std::size_t i = 1; i <= data::maxAnswers && widgets::shown(f.otvety[i]); ++i) {
        q.answerCount = std::uint8_t(i);
        q.answers[i] = draftText(f.otvety[i]->text());
        q.points[i] = std::uint8_t(std::clamp(f.bally[i]->value(), 0, 255));
    }
    q.pictureName = draftText(f.Label17->caption());
    q.hasPicture = q.pictureName.empty() ? 0 : 1;
    return d;
}

// The answers of a draft into the rows on screen, and its picture's name.
void putDraftAnswers(TfrmControls& f, const data::TZapis& q) {
    for (std::size_t i = 1; i <= q.answerCount && widgets::shown(f.otvety[i]); ++i) {
        f.otvety[i]->setText(cp_text::fromCp(q.answers[i]));
        f.bally[i]->setValue(q.points[i]);
    }
    f.Label17->setCaption(cp_text::fromCp(q.pictureName));
}

// The offer of the work found, with a warning when the file in work has changed on disk since it
// was read.
QString offerText(const data::JournalContents& found, const QString& workingFolder, const QDateTime& when) {
    const data::JournalState& st = *found.state;
    FileStamp now;
    if (st.mode == 1 && !st.editedFile.empty())
        now = stampOf(workingFolder + qtText(st.editedFile));
    const folder::OfferedWork work = folder::offeredWork(found, now.size, now.time);
    std::vector<std::string> what;
    if (work.namesFile)
        what.push_back(work.editing ? wording::offeredEditedFile(work.editedFile, work.questions)
                                    : wording::offeredNewFile(work.fileNo, work.questions));
    if (work.settings)
        what.emplace_back(wording::offeredSettings);
    const std::optional<std::string_view> changed =
        work.changedOnDisk ? std::optional<std::string_view>(work.editedFile) : std::nullopt;
    return qtText(wording::journalOffer(when.toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString(), what,
                                        changed));
}

} // namespace

// ----- start: the offer, then a journal of this run -----

void Tfrm::journalStart() {
    journal_ = std::make_unique<TfrmJournal>();
    TfrmJournal& j = *journal_;
    j.timer.setSingleShot(true);
    j.timer.setInterval(kBatchMs);
    connect(&j.timer, &QTimer::timeout, this, &Tfrm::journalFlush);

    const QString canonical = QDir(workingFolder()).canonicalPath();
    j.key = (canonical.isEmpty() ? QDir(workingFolder()).absolutePath() : canonical).toStdString();
    j.folder = TfrmJournal::stateFolder();
    j.path = j.folder + QLatin1Char('/') + qtText(data::journalFileName(j.key));

    data::FileSystem& fs = data::activeFileSystem();
    // Without the folder there is no journal to offer; it is made with the first one.
    if (!QDir(j.folder).exists() || !journalReady().has_value()) {
        connectJournal();
        return;
    }

    // Journals declined more than 30 days ago go.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> names;
    if (!fs.listFiles(toPath(j.folder), names))
        for (const std::string& name : folder::expiredAsideJournals(names, now))
            fs.remove(toPath(j.folder) / data::pathFromCp1251(name));

    // The work that a journal of this folder holds.
    const std::filesystem::path path = toPath(j.path);
    std::string bytes;
    if (fs.exists(path) && !fs.readAll(path, bytes)) {
        const folder::FoundWork work = folder::examineJournal(bytes, j.key);
        const data::JournalContents& found = work.contents;
        const QDateTime when = QFileInfo(j.path).lastModified();
        // Kept aside under its date, so that one wrong click destroys nothing.
        const std::filesystem::path aside =
            toPath(j.folder) /
            data::journalAsideName(data::journalFileName(j.key), std::time_t(when.toSecsSinceEpoch()));
        if (work.action == folder::FoundJournal::Remove) {
            // Nothing was chosen yet: there is nothing to offer.
            fs.remove(path);
        } else if (work.action == folder::FoundJournal::SetAside) {
            // Unreadable from its first line on, or another folder's journal under the same hash:
            // not offered here, and not lost either.
            fs.rename(path, aside);
        } else {
            const QString text = offerText(found, workingFolder(), when);
            if (dialogs().question(text) == widgets::ModalResult::Yes) {
                // Nothing is journaled until the work is back whole (a box the steps show would let
                // the timer write half of it over the journal being restored).
                journal_->restoring = true;
                if (const auto restored = restoreFromJournal(found); !restored.has_value()) {
                    // What could not be put back stays in the journal kept aside.
                    fs.rename(path, aside);
                    dialogs().message(qtText(wording::journalFileGone(restored.error().fileName)));
                }
                // The restored work becomes this run's journal, which replaces the old one whole.
                journal_->restoring = false;
                journalFlush();
            } else {
                fs.rename(path, aside);
            }
        }
    }

    connectJournal();
}

void Tfrm::connectJournal() {
    // Every field the tool stores from is followed within a second of its change (typed, pasted or
    // set by a handler): the whole window's fields, so that a field added later is followed too.
    for (widgets::Edit* e : findChildren<widgets::Edit*>())
        connect(e, &widgets::Edit::textChanged, this, &Tfrm::journalChanged);
    for (widgets::Memo* m : findChildren<widgets::Memo*>())
        connect(m, &widgets::Memo::textChanged, this, &Tfrm::journalChanged);
    for (widgets::SpinEdit* n : findChildren<widgets::SpinEdit*>())
        connect(n, &widgets::SpinEdit::textChanged, this, &Tfrm::journalChanged);
    // So is every handler that changes a value without a field: colours, icons, pictures, rows,
    // sections, the page.
    for (widgets::BitBtn* b :
         {BitBtn7, BitBtn3, BitBtn4, BitBtn5, BitBtn8, BitBtn10, BitBtn25, BitBtn26, BitBtn28})
        connect(b, &widgets::BitBtn::clicked, this, &Tfrm::journalChanged);
    for (widgets::BitBtn* b : iconButtons)
        connect(b, &widgets::BitBtn::clicked, this, &Tfrm::journalChanged);
    for (std::size_t i = 1; i <= data::maxLevels; ++i)
        connect(knopki[i], &widgets::BitBtn::clicked, this, &Tfrm::journalChanged);
    connect(ListBox1, &widgets::ListBox::clicked, this, &Tfrm::journalChanged);
    connect(RadioGroup1, &widgets::RadioGroup::clicked, this, &Tfrm::journalChanged);
    connect(RadioGroup2, &widgets::RadioGroup::clicked, this, &Tfrm::journalChanged);
    // What stores a question or changes one stored is in the journal as the press ends (these
    // connections come after the handlers'), on disk within a second.
    for (widgets::BitBtn* b : {BitBtn1, BitBtn9, BitBtn12, BitBtn13, BitBtn14, BitBtn27})
        connect(b, &widgets::BitBtn::clicked, this, &Tfrm::journalStored);
    connect(BitBtn11, &widgets::BitBtn::clicked, this, [this] {
        // A finished edit was written by the tool itself: its new size and time are the ones to know.
        journal_->stampAgain = true;
        journalStored();
    });
}

namespace {

QString refusalText(const TfrmJournal& j, const JournalRefusal& refusal) {
    switch (refusal.why) {
    case JournalRefusal::Why::FolderNotMade:
        return qtText(wording::journalFolderNotMade(j.folder.toStdString()));
    case JournalRefusal::Why::HeldElsewhere:
        return qtText(wording::journalHeldElsewhere);
    case JournalRefusal::Why::LockFailed:
        break;
    }
    return qtText(
        wording::journalLockFailed((j.path + QStringLiteral(".lock")).toStdString(), refusal.error));
}

// The journal's folder, made the user's own, and the lock of this window on this working folder.
data::Result<void, JournalRefusal> takeJournal(TfrmJournal& j) {
    // The folder is the user's own: nobody else may look into it.
    bool made = QDir().mkpath(j.folder);
#ifndef _WIN32
    // (On Windows the folder under the user's profile is the user's own already.)
    made = made && QFile::setPermissions(j.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
    if (!made)
        return data::fail(JournalRefusal{JournalRefusal::Why::FolderNotMade, {}});
    // Another window of the tool works in this folder and keeps its journal: this one keeps none,
    // and offers nothing of the other's work. The system releases the lock of a window whose
    // process died, so a crashed run never blocks the offer of its work.
    std::error_code ec;
    switch (j.lock.tryTake(toPath(j.path + QStringLiteral(".lock")), ec)) {
    case data::JournalLock::Outcome::Taken:
        break;
    case data::JournalLock::Outcome::HeldElsewhere:
        return data::fail(JournalRefusal{JournalRefusal::Why::HeldElsewhere, {}});
    case data::JournalLock::Outcome::Failed:
        return data::fail(JournalRefusal{JournalRefusal::Why::LockFailed, ec});
    }
    return {};
}

} // namespace

data::Result<void, JournalRefusal> Tfrm::journalReady() {
    TfrmJournal& j = *journal_;
    if (j.lock.held())
        return {};
    auto taken = takeJournal(j);
    if (taken.has_value())
        return taken;
    // This run keeps no journal (nothing journals once it is off, so this is said once), and a
    // window going away says nothing.
    j.off = true;
    if (!j.closing)
        dialogs().warning(refusalText(j, taken.error()));
    return taken;
}

// «Да»: the wizard is led to where the work was, through the readers' own second halves and the
// steps themselves, so that the window is as if the work had been typed again.
data::Result<void, UnrestoredQuestions> Tfrm::restoreFromJournal(const data::JournalContents& c) {
    const data::JournalState st = c.state.value_or(data::JournalState{});
    // The edited file as it was when it was read, not as it is now.
    journal_->editedName = st.editedFile;
    journal_->editedSize = st.editedSize;
    journal_->editedTime = st.editedTime;
    if (c.settings) {
        const folder::RestoredSettings restored =
            folder::restoredSettings(*c.settings, RadioGroup2->itemIndex());
        putSettings(restored.read, restored.extraTopics);
    }
    SpinEdit1->setValue(st.fileCount);
    state_.fileNo = st.fileNo;
    state_.prefix = qtText(st.prefix);
    state_.nextFileNum = st.nextFileNum;
    state_.picNum = st.picNum;
    RadioGroup1->setItemIndex(st.mode);
    if (st.page == data::JournalPage::Instructions || st.mode < 0)
        return {};
    const bool editing = st.mode == 1;
    int row = -1;
    if (editing)
        for (int i = 0; i < ListBox1->count(); ++i)
            if (ListBox1->itemText(i).toStdString() == st.editedFile)
                row = i;
    if (row >= 0)
        ListBox1->setItemIndex(row);

    state_.step = WizardStep::LeaveInstructions;
    BitBtn1Click(); // on to the appearance page
    if (state_.step != WizardStep::LeaveAppearance)
        return data::fail(UnrestoredQuestions{st.editedFile});
    // While editing, questions belong to the file chosen in the catalogue.
    if (editing && row < 0) {
        if (st.editedFile.empty())
            return {};
        return data::fail(UnrestoredQuestions{st.editedFile});
    }
    if (!c.questions.empty() || st.page >= data::JournalPage::Grades) {
        putQuestions(c.questions);
        if (!editing) {
            // A file in creation was not read: its counters are those after Back from question 1,
            // so that Next from the grade-level page shows question 1 again.
            state_.fileLoaded = false;
            state_.shownNo = 1;
            state_.cameBack = state_.entryNo > 1;
        }
    }
    if (st.page == data::JournalPage::Appearance)
        return {};
    BitBtn1Click(); // on to the grade-level page
    if (st.page == data::JournalPage::Grades ||
        !(state_.step == WizardStep::OpenQuestionPage || state_.step == WizardStep::LeaveQuestion))
        return {};
    state_.cameBack = false;
    if (st.page == data::JournalPage::Stored && st.shown >= 1 && st.shown < state_.entryNo) {
        // The forward step moves on from the question before the one to show.
        state_.shownNo = st.shown - 1;
        state_.step = WizardStep::LeaveQuestion;
    } else {
        state_.shownNo = state_.entryNo;
        state_.step = WizardStep::OpenQuestionPage;
    }
    BitBtn1Click();
    restoreDraft(c.draft, st.page);
    return {};
}

// The question as it was typed, back on the page the wizard has been led to: on the question page
// of the question being entered (and through "Ввод" to its answer page), or over the stored question
// shown.
void Tfrm::restoreDraft(const data::JournalDraft& d, data::JournalPage page) {
    const data::TZapis& q = d.question;
    if (page == data::JournalPage::Entering && d.page != data::DraftPage::None &&
        state_.page == WizardPage::Question) {
        Memo3->setText(cp_text::fromCp(q.questionText));
        SpinEdit3->setValue(q.answerCount);
        if (d.page == data::DraftPage::Answers) {
            BitBtn9Click();
            putDraftAnswers(*this, q);
        }
    } else if (page == data::JournalPage::Stored && d.page == data::DraftPage::Answers &&
               state_.page == WizardPage::Answer) {
        Memo5->setText(cp_text::fromCp(q.questionText));
        putDraftAnswers(*this, q);
    }
}

void Tfrm::journalChanged() {
    if (!journal_ || journal_->off || journal_->finished || journal_->restoring)
        return;
    // Not restarted by later changes: typing goes on, and the journal still follows within a second.
    if (!journal_->timer.isActive())
        journal_->timer.start();
}

void Tfrm::journalStored() {
    if (!journal_ || journal_->off || journal_->finished || journal_->restoring)
        return;
    journalWrite(false);
    // The disk gets it with the next batch, at most a second from now.
    if (journal_->writer && journal_->writer->unsynced() && !journal_->timer.isActive())
        journal_->timer.start();
}

void Tfrm::journalFlush() {
    if (!journal_ || journal_->off || journal_->finished || journal_->restoring)
        return;
    journal_->timer.stop();
    journalWrite(true);
}

void Tfrm::journalFileWritten() {
    if (!journal_ || journal_->off || journal_->finished || journal_->restoring)
        return;
    journal_->timer.stop();
    // A finished edit was written by the tool itself: its new size and time are the ones to know.
    journal_->stampAgain = true;
    journalWrite(true, true);
}

void Tfrm::journalWrite(bool toDisk, bool withoutQuestions) {
    TfrmJournal& j = *journal_;
    // The questions are compared where they are: a file of a hundred is not copied at every press.
    data::JournalContents now = journalContents();
    const int stored = withoutQuestions ? 0 : std::clamp(state_.entryNo - 1, 0, data::maxQuestions);
    const auto questions = state_.questions.stored(stored);
    if (!j.writer && !folder::worthKeeping(now))
        return; // nothing chosen yet: no journal is needed

    if (!journalReady().has_value())
        return;
    std::error_code ec;
    if (!j.writer)
        j.writer = std::make_unique<data::JournalWriter>(toPath(j.path));
    if (!j.writer->isOpen() || j.writer->size() > kRewriteBytes) {
        // The first write, or a journal grown long with changes: begun afresh with what is now.
        ec = j.writer->start(data::journalChanges({}, now, questions));
    } else {
        ec = j.writer->appendUnsynced(data::journalChanges(j.written, now, questions));
        if (!ec && toDisk)
            ec = j.writer->sync();
    }
    if (ec) {
        // The work goes on without the journal; the user hears of it once (nothing journals once it
        // is off), and not from a window that is going away.
        j.off = true;
        j.timer.stop();
        if (!j.closing)
            dialogs().warning(qtText(wording::journalWriteFailed(j.path.toStdString(), ec)));
        return;
    }
    data::keepQuestions(j.written.questions, questions);
    now.questions = std::move(j.written.questions);
    j.written = std::move(now);
}

data::JournalContents Tfrm::journalContents() {
    TfrmJournal& j = *journal_;
    data::JournalContents now;
    now.folder = j.key;
    // Each field as one stored line: the journal cannot refuse what the window holds.
    now.settings = settingsFromControls(*this, state_, FieldCheck::OneLine).value();
    data::JournalState st;
    // On the instructions page the choice is not fixed yet: the journal keeps it as it stands.
    st.mode = state_.page == WizardPage::Instructions ? RadioGroup1->itemIndex() : state_.editing() ? 1 : 0;
    st.page = pageOf(state_);
    st.shown = st.page == data::JournalPage::Stored ? state_.shownNo : 0;
    st.fileNo = state_.fileNo;
    st.prefix = state_.prefix.toStdString();
    st.nextFileNum = state_.nextFileNum;
    st.picNum = state_.picNum;
    st.fileCount = SpinEdit1->value();
    if (st.mode == 1 && state_.fileLoaded && ListBox1->itemIndex() >= 0) {
        st.editedFile = ListBox1->itemText(ListBox1->itemIndex()).toStdString();
        if (st.editedFile != j.editedName || j.stampAgain) {
            j.editedName = st.editedFile;
            const FileStamp stamp = stampOf(workingFolder() + qtText(st.editedFile));
            j.editedSize = stamp.size;
            j.editedTime = stamp.time;
            j.stampAgain = false;
        }
        st.editedSize = j.editedSize;
        st.editedTime = j.editedTime;
    }
    now.draft = draftOf(*this, state_, st.page);
    now.state = st;
    return now;
}

void Tfrm::journalClose() {
    if (!journal_)
        return;
    journal_->closing = true;
    journalFlush();
    if (journal_->writer)
        journal_->writer->close();
}

void Tfrm::journalFinish() {
    if (!journal_ || journal_->finished)
        return;
    TfrmJournal& j = *journal_;
    j.timer.stop();
    j.finished = true;
    // Only the keeper of the folder's journal removes it: a window refused because another one
    // holds the folder leaves that window's journal (or a crashed one's) as it is.
    if (!j.lock.held())
        return;
    if (j.writer) {
        j.writer->discard();
    } else {
        data::FileSystem& fs = data::activeFileSystem();
        if (fs.exists(toPath(j.path)))
            fs.remove(toPath(j.path));
    }
    j.lock.release();
}
