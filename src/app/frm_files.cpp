// The glue between the data files and the window: the settings file, the question files, the
// folder scan, and the fields' code-page filter. The formats themselves live in src/data.
#include "app/cp_text.h"
#include "app/file_paths.h"
#include "app/nabor.h"
#include "app/palette.h"
#include "data/cp1251.h"
#include "data/question_file.h"
#include "data/settings_file.h"
#include "data/text_lines.h"
#include "data/working_folder.h"
#include "wording/data_messages.h"
#include "wording/file_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <span>

using widgets::ModalResult;

namespace {

using file_paths::folderAt;

QString fromUtf8(const std::string& s) {
    return QString::fromStdString(s);
}

// The field's text in the code page, or the refusal naming the field.
bool fieldText(const QString& text, const QString& field, std::string& out, QString& refusal) {
    const auto bytes = cp_text::toCp(text);
    if (!bytes) {
        refusal =
            QStringLiteral("В поле \"%1\" есть знаки, которые нельзя записать в файл теста. Уберите их!")
                .arg(field);
        return false;
    }
    out = *bytes;
    return true;
}

} // namespace

// ----- the general settings file -----

void Tfrm::readSettingsFile() {
    // Set before the file is opened: the exit sequence then knows a settings file may be there.
    state_.settingsFileFound = true;
    const data::WorkingFolder folder = folderAt(workingFolder());
    std::string bytes;
    if (const std::error_code ec = folder.read(data::settingsFileName, bytes)) {
        // A folder, a device or a huge file in its place is named as such; the system's errors keep
        // their short texts.
        if (ec.category() == data::fileErrorCategory())
            dialogs().warning(
                fromUtf8(wording::describeError("Не удалось прочитать файл", data::settingsFileName, ec)));
        else
            dialogs().warning(fromUtf8(wording::ioErrorText(data::ioErrorCode(ec))));
        return;
    }
    state_.settingsLoaded = false;

    // The whole file is read into values first; a damaged file changes nothing in the window.
    const auto read = data::parseSettingsFile(bytes, data::settingsFileName, RadioGroup2->itemIndex());
    if (!read.has_value()) {
        dialogs().message(fromUtf8(wording::readErrorText(read.error())));
        return;
    }
    putSettings(read.value());
}

void Tfrm::putSettings(const data::SettingsFileResult& read) {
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
    const int levels = SpinEdit2->value();
    {
        // The rows are numbered first, the window's tab chain follows them once.
        widgets::TabChainBatch numbering(this);
        for (int i = 1; i <= levels; ++i) {
            const data::GradeLevel& g = s.levels[std::size_t(i)];
            for (QWidget* w : std::initializer_list<QWidget*>{ocenca[std::size_t(i)], komment[std::size_t(i)],
                                                              prozent[std::size_t(i)], knopki[std::size_t(i)],
                                                              risunok[std::size_t(i)]})
                w->show();
            widgets::setTabPosition(ocenca[std::size_t(i)], 3 * (i - 1));
            widgets::setTabPosition(komment[std::size_t(i)], 3 * (i - 1) + 1);
            widgets::setTabPosition(prozent[std::size_t(i)], 3 * (i - 1) + 2);
            ocenca[std::size_t(i)]->setText(cp_text::fromCp(g.name));
            komment[std::size_t(i)]->setText(cp_text::fromCp(g.message));
            prozent[std::size_t(i)]->setValue(g.percent);
            risunok[std::size_t(i)]->setCaption(cp_text::fromCp(g.picture));
        }
    }

    if (s.mode >= 0)
        RadioGroup2->setItemIndex(s.mode);
    SpinEdit4->setValue(s.count);
    if (RadioGroup2->itemIndex() == data::modeSections) {
        Memo7->setLine(0, QStringLiteral("Разделы:"));
        for (const std::string& topic : s.topics)
            Memo7->addLine(cp_text::fromCp(topic));
    }
    state_.settingsLoaded = true;
}

void Tfrm::writeSettingsFile() {
    state_.settingsInvalid = false;
    settingsWriteFailed_ = false;
    auto refuse = [this](const QString& text) {
        dialogs().message(text);
        state_.settingsInvalid = true;
        // Nothing half-written stays behind.
        const data::WorkingFolder folder = folderAt(workingFolder());
        if (folder.exists(data::settingsTempName))
            folder.remove(data::settingsTempName);
    };

    data::Settings s;
    QString refusal;
    if (!fieldText(Edit1->text(), QStringLiteral("Название программы"), s.title, refusal) ||
        !fieldText(Edit2->text(), QStringLiteral("Пароль для входа в программу"), s.password, refusal)) {
        refuse(refusal);
        return;
    }
    s.iconNo = cp_text::toFileLine(state_.iconNo);
    s.mainColor = cp_text::toFileLine(state_.mainColor);
    s.barColor = cp_text::toFileLine(state_.barColor);
    s.centerColor = cp_text::toFileLine(state_.centerColor);
    s.fileCount = SpinEdit1->value();
    // The description memo refuses Enter, but pasted text can bring line breaks: they become blanks.
    if (!fieldText(Memo6->text(), QStringLiteral("Описание теста"), s.description, refusal)) {
        refuse(refusal);
        return;
    }
    if (!SpinEdit2->text().isEmpty())
        s.levelCount = SpinEdit2->value();
    for (int i = 1; i <= data::maxLevels; ++i) {
        data::GradeLevel& g = s.levels[std::size_t(i)];
        const auto name = cp_text::toCp(ocenca[std::size_t(i)]->text());
        const auto message = cp_text::toCp(komment[std::size_t(i)]->text());
        const auto picture = cp_text::toCp(risunok[std::size_t(i)]->caption());
        const bool written = s.levelCount && i <= std::clamp(*s.levelCount, data::minLevels, data::maxLevels);
        if (written && (!name || !message)) {
            refuse(
                QStringLiteral("В оценке № %1 есть знаки, которые нельзя записать в файл теста. Уберите их!")
                    .arg(i));
            return;
        }
        if (written && (!picture || !cp_text::isPictureName(risunok[std::size_t(i)]->caption(), 0))) {
            refuse(cp_text::pictureNameRefusal(risunok[std::size_t(i)]->caption()));
            return;
        }
        g.name = name.value_or(std::string());
        g.message = message.value_or(std::string());
        g.percent = prozent[std::size_t(i)]->value();
        g.picture = picture.value_or(std::string());
    }
    s.mode = RadioGroup2->itemIndex();
    s.count = SpinEdit4->value();
    const QStringList topics = Memo7->lines().mid(1);
    for (const QString& topic : topics) {
        std::string bytes;
        if (!fieldText(topic, QStringLiteral("Темы разделов"), bytes, refusal)) {
            refuse(refusal);
            return;
        }
        s.topics.push_back(std::move(bytes));
    }

    if (const auto checked = data::validateSettings(s); !checked.has_value()) {
        refuse(fromUtf8(wording::settingsProblemText(checked.error())));
        return;
    }
    // Written and forced to disk under the temporary name; the exit sequence moves it into place.
    const data::ReplaceResult written =
        folderAt(workingFolder()).writeTemporary(data::settingsTempName, data::settingsFileBytes(s));
    if (!written.has_value()) {
        dialogs().error(fromUtf8(wording::writeErrorText(written.error())));
        state_.settingsInvalid = true;
        settingsWriteFailed_ = true;
    }
}

data::ReplaceResult Tfrm::replaceSettingsFile() {
    data::ReplaceResult moved =
        folderAt(workingFolder()).moveOver(data::settingsTempName, data::settingsFileName);
    if (!moved.has_value())
        dialogs().error(fromUtf8(wording::writeErrorText(moved.error())));
    return moved;
}

// ----- question files -----

void Tfrm::readQuestionFile() {
    state_.fileLoaded = false;
    const int row = ListBox1->itemIndex();
    if (row < 0 || row >= ListBox1->count())
        return;
    const std::string bare = cp_text::toCp(ListBox1->item(row)->text()).value_or(std::string());
    if (!data::isBareFileName(bare))
        return;
    std::string bytes;
    if (const std::error_code ec = folderAt(workingFolder()).read(bare, bytes)) {
        dialogs().error(
            fromUtf8(wording::describeError("Не удалось прочитать файл", data::cp1251ToUtf8(bare), ec)));
        return;
    }
    // The whole file is read first; a damaged one leaves the questions and the counters as they were.
    const data::QuestionFileResult read = data::parseQuestionFile(bytes, bare);
    if (!read.has_value()) {
        dialogs().message(fromUtf8(wording::readErrorText(read.error())));
        return;
    }
    putQuestions(read.value());
}

void Tfrm::putQuestions(const std::vector<data::TZapis>& questions) {
    // Answers and points above each question's count keep what they held.
    state_.fileRead(state_.questions.assign(questions));
}

void Tfrm::writeQuestionFile(const QString& fileName) {
    state_.questionsInvalid = false;
    questionsWriteFailed_ = false;
    questionsConfirmed_ = true;
    const QFileInfo info(fileName);
    const data::WorkingFolder folder = folderAt(info.absolutePath());
    const std::string bare = cp_text::toCp(info.fileName()).value_or(std::string());
    const int count = std::clamp(state_.entryNo - 1, 0, data::maxQuestions);
    const std::span<const data::TZapis> questions = state_.questions.stored(count);

    if (const auto checked = data::validateQuestions(questions); !checked.has_value()) {
        dialogs().message(fromUtf8(wording::questionProblemText(checked.error())));
        state_.questionsInvalid = true;
        // Only the temporary file can be there to remove; a new file's name is still free.
        if (bare == data::questionTempName && folder.exists(bare))
            folder.remove(bare);
        return;
    }
    const std::string bytes = data::questionFileBytes(questions);
    // The temporary file of an edit is written as it is; a new file goes through it and is renamed
    // into place, so that no half-written question file ever carries a name the quiz program reads.
    const data::ReplaceResult written = bare == data::questionTempName
                                            ? folder.writeTemporary(bare, bytes)
                                            : folder.replace(bare, data::questionTempName, bytes);
    if (!written.has_value())
        dialogs().error(fromUtf8(wording::writeErrorText(written.error())));
    questionsConfirmed_ = data::targetConfirmed(written);
    if (!data::targetWritten(written)) {
        state_.questionsInvalid = true;
        questionsWriteFailed_ = true;
    }
}

QString Tfrm::firstFreeQuestionFile() {
    const QString folder = workingFolder();
    return folder + cp_text::fromCp(folderAt(folder).firstFreeQuestionFile(cp_text::toFileLine(state_.prefix),
                                                                           state_.nextFileNum));
}

data::ReplaceResult Tfrm::replaceEditedQuestionFile(const QString& editedFile) {
    const QFileInfo info(editedFile);
    const std::string bare = cp_text::toCp(info.fileName()).value_or(std::string());
    if (!data::isBareFileName(bare))
        return data::fail(data::WriteError{data::WriteStep::Rename, bare,
                                           std::make_error_code(std::errc::invalid_argument), false});
    data::ReplaceResult moved = folderAt(info.absolutePath()).moveOver(data::questionTempName, bare);
    if (!moved.has_value())
        dialogs().error(fromUtf8(wording::writeErrorText(moved.error())));
    return moved;
}

void Tfrm::reportUnwritableFolder() {
    const std::error_code ec = folderAt(workingFolder()).checkWritable();
    if (!ec)
        return;
    dialogs().warning(
        QStringLiteral("В рабочую папку %1 нельзя записывать (%2). Созданные и изменённые файлы "
                       "теста не удастся сохранить: закройте программу и запустите её в папке, "
                       "доступной для записи, или исправьте права этой папки.")
            .arg(QDir::toNativeSeparators(workingFolder()), fromUtf8(wording::systemReason(ec))));
}

namespace {

// What a file left under a temporary name holds.
enum class LeftoverKind { Empty, Readable, Damaged };

LeftoverKind leftoverKind(const data::WorkingFolder& folder, const std::string& name, bool settings) {
    std::string bytes;
    if (folder.read(name, bytes))
        return LeftoverKind::Damaged;
    if (settings) {
        if (bytes.empty())
            return LeftoverKind::Empty;
        return data::parseSettingsFile(bytes, name, -1).has_value() ? LeftoverKind::Readable
                                                                    : LeftoverKind::Damaged;
    }
    const data::QuestionFileResult read = data::parseQuestionFile(bytes, name);
    if (!read.has_value())
        return LeftoverKind::Damaged;
    // A file without a single question holds nothing of the edit.
    return read.value().empty() ? LeftoverKind::Empty : LeftoverKind::Readable;
}

} // namespace

void Tfrm::offerLeftovers() {
    offerLeftover(std::string(data::questionTempName));
    offerLeftover(std::string(data::settingsTempName));
}

void Tfrm::offerLeftover(const std::string& leftover) {
    const data::WorkingFolder folder = folderAt(workingFolder());
    if (!folder.exists(leftover))
        return;
    const bool settings = leftover == data::settingsTempName;
    const wording::LeftoverOf of = settings ? wording::LeftoverOf::Settings : wording::LeftoverOf::Questions;
    const LeftoverKind kind = leftoverKind(folder, leftover, settings);
    auto removeIt = [&] {
        folder.clearReadOnly(leftover);
        const std::error_code removed = folder.remove(leftover);
        if (removed)
            dialogs().error(fromUtf8(wording::describeError("Не удалось удалить файл", leftover, removed)));
        return !removed;
    };
    if (kind == LeftoverKind::Empty) {
        if (removeIt())
            dialogs().message(fromUtf8(wording::emptyLeftoverRemoved(leftover, of)));
        return;
    }
    if (kind == LeftoverKind::Readable) {
        // The temporary name of an edit starts with the first section's prefix.
        int number = 1;
        const std::string target = settings ? std::string(data::settingsFileName)
                                            : folder.firstFreeQuestionFile(data::sectionPrefixes[0], number);
        if (dialogs().question(fromUtf8(wording::keepLeftoverQuestion(
                leftover, target, of, folder.exists(target)))) == ModalResult::Yes) {
            const data::ReplaceResult moved = folder.moveOver(leftover, target);
            if (!moved.has_value())
                dialogs().error(fromUtf8(wording::writeErrorText(moved.error())));
            if (data::targetWritten(moved) && !settings) {
                ListBox1->clear();
                scanFolder();
            }
            return;
        }
    }
    if (dialogs().question(fromUtf8(wording::removeLeftoverQuestion(
            leftover, of, kind == LeftoverKind::Damaged))) == ModalResult::Yes)
        removeIt();
}

// ----- the folder scan at start -----

void Tfrm::scanFolder() {
    const std::vector<std::string> found = folderAt(workingFolder()).scanQuestionFiles();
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
