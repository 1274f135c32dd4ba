// The glue between the test folder's files and the window: the controls mapped to the values of
// the settings and question files and back, the folder's failures shown, the folder scan, and the
// fields' code-page filter. The files themselves are read and written by the test-folder service
// (src/folder) over the formats of src/data.
#include "app/frm_files.h"

#include "app/cp_text.h"
#include "app/file_paths.h"
#include "app/nabor.h"
#include "app/palette.h"
#include "app/qt_text.h"
#include "data/cp1251.h"
#include "folder/test_folder.h"
#include "wording/data_messages.h"
#include "wording/file_messages.h"
#include "wording/folder_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>

using widgets::ModalResult;

namespace {

folder::TestFolder testFolderAt(const QString& path) {
    return folder::TestFolder(file_paths::toPath(path));
}

// A control's text as the files take it; nothing when it is refused.
std::optional<std::string> taken(const QString& text, FieldCheck check) {
    if (check == FieldCheck::OneLine)
        return cp_text::toFileLine(text);
    return cp_text::toCp(text);
}

// The grade levels of the settings. Only the levels written are refused; the others keep what
// the code page can hold of them.
data::Result<void, FieldRefusal> levelsFromControls(const TfrmControls& c, FieldCheck check,
                                                    data::Settings& s) {
    for (int i = 1; i <= data::maxLevels; ++i) {
        const std::size_t k = std::size_t(i);
        data::GradeLevel& g = s.levels[k];
        const auto name = taken(c.ocenca[k]->text(), check);
        const auto message = taken(c.komment[k]->text(), check);
        const auto picture = taken(c.risunok[k]->caption(), check);
        const bool written = check == FieldCheck::Refuse && s.levelCount &&
                             i <= std::clamp(*s.levelCount, data::minLevels, data::maxLevels);
        if (written && (!name || !message))
            return data::fail(FieldRefusal{FieldRefusal::Of::Grade, {}, i, {}});
        if (written && (!picture || !cp_text::isPictureName(c.risunok[k]->caption(), 0)))
            return data::fail(FieldRefusal{FieldRefusal::Of::Picture, {}, i, c.risunok[k]->caption()});
        g.name = name.value_or(std::string());
        g.message = message.value_or(std::string());
        g.percent = c.prozent[k]->value();
        g.picture = picture.value_or(std::string());
    }
    return {};
}

QString refusalText(const FieldRefusal& refusal) {
    switch (refusal.of) {
    case FieldRefusal::Of::Field:
        return qtText(wording::fieldRefusal(refusal.field));
    case FieldRefusal::Of::Grade:
        return qtText(wording::gradeRefusal(refusal.grade));
    case FieldRefusal::Of::Picture:
        break;
    }
    return cp_text::pictureNameRefusal(refusal.picture);
}

// What a failed write of the window says: the check's refusal as a message, the system's failure
// as an error.
template <class Problem>
void showWriteFailure(widgets::Dialogs& dialogs, const folder::WriteFailure<Problem>& why) {
    if (const Problem* p = std::get_if<Problem>(&why)) {
        if constexpr (std::is_same_v<Problem, data::SettingsProblem>)
            dialogs.message(qtText(wording::settingsProblemText(*p)));
        else
            dialogs.message(qtText(wording::questionProblemText(*p)));
        return;
    }
    dialogs.error(qtText(wording::writeErrorText(std::get<data::WriteError>(why))));
}

} // namespace

data::Result<data::Settings, FieldRefusal> settingsFromControls(const TfrmControls& c,
                                                                const WizardState& state, FieldCheck check) {
    auto field = [check](std::string_view name, const QString& text,
                         std::string& out) -> data::Result<void, FieldRefusal> {
        auto bytes = taken(text, check);
        if (!bytes)
            return data::fail(FieldRefusal{FieldRefusal::Of::Field, name, 0, {}});
        out = std::move(*bytes);
        return {};
    };
    data::Settings s;
    if (auto r = field(wording::titleField, c.Edit1->text(), s.title); !r.has_value())
        return data::fail(r.error());
    if (auto r = field(wording::passwordField, c.Edit2->text(), s.password); !r.has_value())
        return data::fail(r.error());
    s.iconNo = cp_text::toFileLine(state.iconNo);
    s.mainColor = cp_text::toFileLine(state.mainColor);
    s.barColor = cp_text::toFileLine(state.barColor);
    s.centerColor = cp_text::toFileLine(state.centerColor);
    s.fileCount = c.SpinEdit1->value();
    // The description memo refuses Enter, but pasted text can bring line breaks: they become blanks.
    if (auto r = field(wording::descriptionField, c.Memo6->text(), s.description); !r.has_value())
        return data::fail(r.error());
    if (!c.SpinEdit2->text().isEmpty())
        s.levelCount = c.SpinEdit2->value();
    if (auto r = levelsFromControls(c, check, s); !r.has_value())
        return data::fail(r.error());
    s.mode = c.RadioGroup2->itemIndex();
    s.count = c.SpinEdit4->value();
    const QStringList topics = c.Memo7->lines().mid(1);
    for (const QString& topic : topics) {
        std::string bytes;
        if (auto r = field(wording::topicsField, topic, bytes); !r.has_value())
            return data::fail(r.error());
        s.topics.push_back(std::move(bytes));
    }
    return s;
}

// ----- the general settings file -----

data::Result<void, folder::ReadFailure> Tfrm::readSettingsFile() {
    // Set before the file is opened: the exit sequence then knows a settings file may be there.
    state_.settingsFileFound = true;
    // The whole file is read into values first; a damaged file changes nothing in the window.
    const auto read = testFolderAt(workingFolder()).readSettings(RadioGroup2->itemIndex());
    if (!read.has_value() && !read.error().damage) {
        dialogs().warning(qtText(wording::settingsNotOpened(read.error().cause)));
        return data::fail(read.error());
    }
    state_.settingsLoaded = false;
    if (!read.has_value()) {
        dialogs().message(qtText(wording::readErrorText(*read.error().damage)));
        return data::fail(read.error());
    }
    putSettings(read.value());
    return {};
}

void Tfrm::putSettings(const data::SettingsFileResult& read, const std::vector<std::string>& extraTopics) {
    const data::Settings& s = read.settings;

    Edit1->setText(cp_text::fromCp(s.title));
    state_.iconNo = cp_text::fromCp(s.iconNo);
    drawIcon(state_.iconNo.toInt());
    state_.mainColor = cp_text::fromCp(s.mainColor);
    Shape1->setBrushColor(palette::fromStored(read.mainValue));
    state_.barColor = cp_text::fromCp(s.barColor);
    Shape2->setBrushColor(palette::fromStored(read.barValue));
    state_.centerColor = cp_text::fromCp(s.centerColor);
    Shape3->setBrushColor(palette::fromStored(read.centerValue));
    Edit2->setText(cp_text::fromCp(s.password));
    // The stored number of files is not used: the count found at start is.
    SpinEdit1->setValue(state_.filesFound);
    Memo6->setText(cp_text::fromCp(s.description));

    SpinEdit2->setValue(s.levelCount.value_or(data::minLevels));
    // The rows themselves come with the grade-level page, as many as there are levels.
    const int levels = SpinEdit2->value();
    for (int i = 1; i <= levels; ++i) {
        const auto n = std::size_t(i);
        const data::GradeLevel& g = s.levels[n];
        ocenca[n]->setText(cp_text::fromCp(g.name));
        komment[n]->setText(cp_text::fromCp(g.message));
        prozent[n]->setValue(g.percent);
        risunok[n]->setCaption(cp_text::fromCp(g.picture));
    }

    if (s.mode >= 0)
        RadioGroup2->setItemIndex(s.mode);
    SpinEdit4->setValue(s.count);
    if (RadioGroup2->itemIndex() == data::modeSections) {
        Memo7->setLine(0, qtText(wording::topicsHeading));
        for (const std::string& topic : s.topics)
            Memo7->addLine(cp_text::fromCp(topic));
    }
    for (const std::string& topic : extraTopics)
        Memo7->addLine(cp_text::fromCp(topic));
    state_.settingsLoaded = true;
}

data::Result<void, SettingsNotWritten> Tfrm::writeSettingsFile() {
    state_.settingsInvalid = false;
    const folder::TestFolder folder = testFolderAt(workingFolder());
    const auto settings = settingsFromControls(*this, state_, FieldCheck::Refuse);
    if (!settings.has_value()) {
        dialogs().message(refusalText(settings.error()));
        state_.settingsInvalid = true;
        // Nothing half-written stays behind.
        folder.discardSettings();
        return data::fail(SettingsNotWritten(settings.error()));
    }
    // Written and forced to disk under the temporary name; the exit sequence moves it into place.
    const folder::SettingsWrite written = folder.writeSettings(settings.value());
    if (written.has_value())
        return {};
    showWriteFailure(dialogs(), written.error());
    state_.settingsInvalid = true;
    return data::fail(std::visit([](const auto& why) { return SettingsNotWritten(why); }, written.error()));
}

data::ReplaceResult Tfrm::replaceSettingsFile() {
    data::ReplaceResult moved = testFolderAt(workingFolder()).replaceSettings();
    if (!moved.has_value())
        dialogs().error(qtText(wording::writeErrorText(moved.error())));
    return moved;
}

// ----- question files -----

data::Result<void, folder::ReadFailure> Tfrm::readQuestionFile() {
    state_.fileLoaded = false;
    const int row = ListBox1->itemIndex();
    const std::string bare = row >= 0 && row < ListBox1->count()
                                 ? cp_text::toCp(ListBox1->item(row)->text()).value_or(std::string())
                                 : std::string();
    // No file chosen, or a name that is not a file of this folder: nothing to read or to say.
    if (!data::isBareFileName(bare))
        return data::fail(folder::ReadFailure{bare, std::make_error_code(std::errc::invalid_argument), {}});
    // The whole file is read first; a damaged one leaves the questions and the counters as they were.
    const auto read = testFolderAt(workingFolder()).readQuestions(bare);
    if (!read.has_value()) {
        if (read.error().damage)
            dialogs().message(qtText(wording::readErrorText(*read.error().damage)));
        else
            dialogs().error(qtText(wording::readFailedText(data::cp1251ToUtf8(bare), read.error().cause)));
        return data::fail(read.error());
    }
    putQuestions(read.value());
    return {};
}

void Tfrm::putQuestions(const std::vector<data::TZapis>& questions) {
    // Answers and points above each question's count keep what they held.
    state_.fileRead(state_.questions.assign(questions));
}

folder::QuestionsWrite Tfrm::writeQuestionFile(const QString& fileName) {
    state_.questionsInvalid = false;
    const QFileInfo info(fileName);
    const std::string bare = cp_text::toCp(info.fileName()).value_or(std::string());
    const int count = std::clamp(state_.entryNo - 1, 0, data::maxQuestions);
    const std::span<const data::TZapis> questions = state_.questions.stored(count);
    folder::QuestionsWrite written = testFolderAt(info.absolutePath()).writeQuestions(bare, questions);
    if (!written.has_value())
        showWriteFailure(dialogs(), written.error());
    if (!folder::written(written))
        state_.questionsInvalid = true;
    return written;
}

QString Tfrm::firstFreeQuestionFile() {
    const QString folder = workingFolder();
    const folder::FreeName free =
        testFolderAt(folder).firstFreeQuestionFile(cp_text::toFileLine(state_.prefix), state_.nextFileNum);
    state_.nextFileNum = free.number;
    return folder + cp_text::fromCp(free.name);
}

data::ReplaceResult Tfrm::replaceEditedQuestionFile(const QString& editedFile) {
    const QFileInfo info(editedFile);
    const std::string bare = cp_text::toCp(info.fileName()).value_or(std::string());
    data::ReplaceResult moved = testFolderAt(info.absolutePath()).replaceEdited(bare);
    if (!moved.has_value())
        dialogs().error(qtText(wording::writeErrorText(moved.error())));
    return moved;
}

void Tfrm::reportUnwritableFolder() {
    const auto writable = testFolderAt(workingFolder()).checkWritable();
    if (writable.has_value())
        return;
    dialogs().warning(qtText(wording::unwritableFolder(
        QDir::toNativeSeparators(workingFolder()).toStdString(), writable.error())));
}

// ----- files left by a write that did not end -----

void Tfrm::offerLeftovers() {
    offerLeftover(data::questionTempName);
    offerLeftover(data::settingsTempName);
}

void Tfrm::offerLeftover(std::string_view name) {
    const folder::TestFolder folder = testFolderAt(workingFolder());
    const std::optional<folder::Leftover> leftover = folder.leftover(name);
    if (!leftover)
        return;
    const wording::LeftoverOf of =
        leftover->settings ? wording::LeftoverOf::Settings : wording::LeftoverOf::Questions;
    auto removeIt = [&] {
        const auto removed = folder.remove(*leftover);
        if (!removed.has_value())
            dialogs().error(qtText(wording::removeFailedText(leftover->name, removed.error())));
        return removed.has_value();
    };
    if (leftover->kind == folder::LeftoverKind::Empty) {
        if (removeIt())
            dialogs().message(qtText(wording::emptyLeftoverRemoved(leftover->name, of)));
        return;
    }
    if (leftover->kind == folder::LeftoverKind::Readable) {
        if (dialogs().question(qtText(wording::keepLeftoverQuestion(
                leftover->name, leftover->target, of, leftover->targetExists))) == ModalResult::Yes) {
            const data::ReplaceResult moved = folder.keep(*leftover);
            if (!moved.has_value())
                dialogs().error(qtText(wording::writeErrorText(moved.error())));
            if (data::targetWritten(moved) && !leftover->settings) {
                ListBox1->clear();
                scanFolder();
            }
            return;
        }
    }
    if (dialogs().question(qtText(wording::removeLeftoverQuestion(
            leftover->name, of, leftover->kind == folder::LeftoverKind::Damaged))) == ModalResult::Yes)
        removeIt();
}

// ----- the folder scan at start -----

void Tfrm::scanFolder() {
    const std::vector<std::string> found = testFolderAt(workingFolder()).scan();
    QStringList names;
    names.reserve(qsizetype(found.size()));
    for (const std::string& name : found)
        names.append(cp_text::fromCp(name));
    ListBox1->addItems(names);
    SpinEdit1->setValue(int(found.size()));
    state_.filesFound = int(found.size());
}
// ----- the fields that feed the files accept only what the code page can hold -----

void Tfrm::installCodePageFilters() {
    // No field holds more than a stored line may: the readers take a longer line for damage.
    const widgets::TextConverter plain = [](const QString& text) {
        cp_text::Incoming in = cp_text::incoming(text);
        return widgets::IncomingText{std::move(in.text), std::move(in.notice)};
    };
    const widgets::TextConverter secret = [](const QString& text) {
        cp_text::Incoming in = cp_text::incomingSecret(text);
        return widgets::IncomingText{std::move(in.text), std::move(in.notice)};
    };
    const int longest = int(data::maxLineLength);
    std::vector<widgets::Edit*> edits = {Edit1, Edit2};
    for (std::size_t i = 1; i <= 10; ++i)
        edits.insert(edits.end(), {ocenca[i], komment[i], otvety[i]});
    for (widgets::Edit* e : edits) {
        e->setTextConverter(e == Edit2 ? secret : plain);
        e->setMaxLength(longest);
        connect(e, &widgets::Edit::textConverted, this,
                [e](const QString& notice) { widgets::showNotice(e, notice); });
    }
    for (widgets::Memo* m : {Memo3, Memo5, Memo6, Memo7}) {
        m->setTextConverter(plain);
        m->setMaxLength(longest);
        connect(m, &widgets::Memo::textConverted, this,
                [m](const QString& notice) { widgets::showNotice(m, notice); });
    }
}

void storeAnswerPage(const TfrmControls& c, int count, data::TZapis& q) {
    const int n = std::clamp(count, 0, data::maxAnswers);
    q.questionText = cp_text::toFileLine(c.Memo5->text());
    q.answerCount = std::uint8_t(n);
    int zeros = 0;
    for (int j = 1; j <= n; ++j) {
        const auto i = std::size_t(j);
        q.answers[i] = cp_text::toFileLine(c.otvety[i]->text());
        q.points[i] = std::uint8_t(std::clamp(c.bally[i]->value(), 0, 10));
        if (q.points[i] == 0)
            ++zeros;
    }
    // Exactly one answer with points: one right answer; otherwise several (or none).
    q.severalRight = n == zeros + 1 ? 0 : 1;
    // A question has a picture when its label names one; the name was checked before.
    q.hasPicture = c.Label17->caption().isEmpty() ? 0 : 1;
    q.pictureName = cp_text::toFileLine(c.Label17->caption()).substr(0, data::maxPictureName);
}
