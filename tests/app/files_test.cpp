// The window and the data files: the settings file, question files, the folder scan, the exit
// sequence's replace, and the fields that accept only what the code page holds.
#include "app/cp_text.h"
#include "app_fixture.h"
#include "data/codir.h"
#include "data/cp1251.h"
#include "data/file_system.h"
#include "data/question_file.h"
#include "data/text_lines.h"
#include "faulty_file_system.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <filesystem>
#include <functional>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using widgets::ModalResult;

namespace {

namespace fs = std::filesystem;

void writeScrambled(const QString& path, const QStringList& plain) {
    std::vector<std::string> lines;
    for (const QString& l : plain)
        lines.push_back(*cp_text::toCp(l));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string bytes = data::scrambledFile(lines);
    f.write(bytes.data(), qint64(bytes.size()));
}

bool readOnly(const QString& path) {
    const auto p = fs::status(path.toStdString()).permissions();
    return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

const QStringList kSettingsRasdel = {
    "Тест",    "4",      "$00FFFF2B", "000000FF", "$00BBFFFF", "*",  "9", "Описание", ".",     "3", "Отлично",
    "Молодец", "90",     "0_ris.jpg", "Хорошо",   "*",         "70", "*", "Плохо",    "Учите", "0", "*",
    ".",       "rasdel", "2",         "Клетка",   "Ткани",     ".",
};

const QString kNoFile = QStringLiteral("Файл не найден");

data::TZapis question(const char* text, std::initializer_list<std::pair<const char*, int>> answers) {
    data::TZapis r;
    r.questionText = *cp_text::toCp(QString::fromUtf8(text));
    int j = 0;
    for (const auto& [a, p] : answers) {
        ++j;
        r.answers[std::size_t(j)] = *cp_text::toCp(QString::fromUtf8(a));
        r.points[std::size_t(j)] = std::uint8_t(p);
    }
    r.answerCount = std::uint8_t(j);
    return r;
}

class FilesTest : public AppTest {
protected:
    // The grade-level page reached as a user reaches it (creation mode; a settings file of the
    // folder is read on the way), icon 5 chosen on the appearance page: from here on the exit
    // writes the settings.
    void toGradePage(Tfrm& f) {
        press(ui(f).RadioGroup1->item(0));
        press(ui(f).BitBtn1);
        ASSERT_TRUE(ui(f).Pan4->isVisible());
        press(ui(f).BitBtn6);
        press(ui(f).iconButtons[5]);
        press(ui(f).BitBtn1);
        ASSERT_TRUE(ui(f).Pan6->isVisible());
        ASSERT_TRUE(view(f).state().gradesReached());
    }
    // Fills the appearance and grade pages with valid settings of two levels.
    void fillSettings(Tfrm& f) {
        ui(f).Edit1->setText(QStringLiteral("Биология"));
        ui(f).Edit2->setText(QStringLiteral("пароль"));
        ui(f).Memo6->setText(QStringLiteral("Кратко"));
        ui(f).SpinEdit2->setValue(2);
        ui(f).ocenca[1]->setText(QStringLiteral("Зачтено"));
        ui(f).prozent[1]->setValue(50);
        ui(f).risunok[1]->setCaption(QStringLiteral("0_ris.jpg"));
        ui(f).ocenca[2]->setText(QStringLiteral("Незачтено"));
        ui(f).komment[2]->setText(QStringLiteral("Учите"));
        ui(f).prozent[2]->setValue(1);
    }
};

TEST_F(FilesTest, ScanAtStartListsSectionsInOrder) {
    for (const char* name : {"bio_3.txt", "cio_1.txt", "bio_101.txt", "bio_1.txt", "bio_10.txt", "bio_0.txt"})
        QFile(path(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    Tfrm& f = start();
    QStringList items;
    for (int i = 0; i < ui(f).ListBox1->count(); ++i)
        items << ui(f).ListBox1->item(i)->text();
    EXPECT_EQ(items, QStringList({"bio_1.txt", "bio_3.txt", "bio_10.txt", "cio_1.txt"}));
    EXPECT_EQ(view(f).state().filesFound, 4);
    EXPECT_EQ(ui(f).SpinEdit1->value(), 4);
}

TEST_F(FilesTest, ScanOfManyFilesClampsTheSpinEdit) {
    for (int n = 1; n <= 25; ++n)
        QFile(path(QStringLiteral("dio_%1.txt").arg(n))).open(QIODevice::WriteOnly);
    Tfrm& f = start();
    EXPECT_EQ(view(f).state().filesFound, 25);
    EXPECT_EQ(ui(f).SpinEdit1->value(), 20);
}

// The names and texts of the files come to the window through one table: every byte of the code
// page, the unassigned 0x98 and NUL included, is the character the data layer's converter gives.
TEST(CpTextTest, EveryByteOfTheCodePageBecomesTheCharacterTheDataLayerGives) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(cp_text::fromCp(all), QString::fromStdString(data::cp1251ToUtf8(all)));
    EXPECT_EQ(cp_text::fromCp("\xC0\xFF\xA8\xB9\x88\x98 bio_1.txt"),
              QStringLiteral("АяЁ№€ bio_1.txt"));
    EXPECT_TRUE(cp_text::fromCp("").isEmpty());
}

TEST_F(FilesTest, ExitWritesTheSettingsFileReadOnly) {
    Tfrm& f = start();
    toGradePage(f);
    fillSettings(f);
    // A no-break space is a character the files hold (0xA0): it is kept, not made a blank.
    ui(f).Memo6->setPlainText(QStringLiteral("Строка\u00A01\nстрока 2"));
    dialogs.expectConfirm(ModalResult::Ok)
        .expectMessage(QStringLiteral(
            "Успешно создан файл с именем: bio_0.txt ,который содержит общие установки теста."));
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(AppTest::decodedFile(path("bio_0.txt")),
              QStringList({"Биология",  "5",         "$00FFFF2B", "$00DCB9FF",
                           "$00BBFFFF", "пароль",    "1",         "Строка\u00A01 строка 2",
                           ".",         "2",         "Зачтено",   "*",
                           "50",        "0_ris.jpg", "Незачтено", "Учите",
                           "1",         "*",         ".",         "jes",
                           "0",         "."}));
    EXPECT_TRUE(readOnly(path("bio_0.txt")));
    EXPECT_FALSE(QFile::exists(path("bio_00.txt")));
}

TEST_F(FilesTest, RefusedSettingsKeepTheWindowOpenAndTheOldFile) {
    writeScrambled(path("bio_0.txt"), kSettingsRasdel);
    const std::string before = AppTest::readFile(path("bio_0.txt"));
    Tfrm& f = start();
    toGradePage(f);
    fillSettings(f);
    const struct {
        std::function<void(Tfrm&)> change;
        QString message;
    } cases[] = {
        {[](Tfrm& t) { ui(t).SpinEdit2->setText(QString()); },
         "Не написано количество уровней! Вернитесь на нужное место и заполните!"},
        {[](Tfrm& t) { ui(t).ocenca[2]->setText(QString()); },
         "Заполнение поля ОЦЕНКА обязательно! Вернитесь на нужное место и заполните!"},
        {[](Tfrm& t) {
             ui(t).RadioGroup2->setItemIndex(1);
             ui(t).SpinEdit4->setValue(0);
         },
         "Укажите количество вопросов, которое программа будет выбирать из файла!"},
        {[](Tfrm& t) {
             ui(t).RadioGroup2->setItemIndex(2);
             ui(t).SpinEdit4->setValue(2);
             ui(t).Memo7->setLines({"Разделы:", "A", "B", "C"});
         },
         "У Вас не совпадает количество разделов и количество названий разделов (обязательно должно "
         "совпадать)! "
         "Может Вы забыли дать название разделу? Вернитесь и найдите ошибку!"},
        {[](Tfrm& t) {
             ui(t).RadioGroup2->setItemIndex(2);
             ui(t).SpinEdit4->setValue(2);
             ui(t).Memo7->setLines({"Разделы:", "", "A", "B"});
         },
         "В списке тем разделов строка № 1 пустая! Уберите пустую строку или напишите тему. Вернитесь и "
         "найдите "
         "ошибку!"},
    };
    for (const auto& c : cases) {
        fillSettings(f);
        ui(f).RadioGroup2->setItemIndex(0);
        c.change(f);
        dialogs.expectConfirm(ModalResult::Ok).expectMessage(c.message);
        f.close();
        EXPECT_TRUE(f.isVisible()) << c.message.toStdString();
        EXPECT_EQ(view(f).state().settingsInvalid, 0);
        EXPECT_FALSE(QFile::exists(path("bio_00.txt")));
        EXPECT_EQ(AppTest::readFile(path("bio_0.txt")), before);
    }
    // Corrected, the next exit writes.
    fillSettings(f);
    ui(f).RadioGroup2->setItemIndex(0);
    // The choice of the instructions page, changed behind the wizard's back, does not change what
    // was done: the file was created.
    ui(f).RadioGroup1->setItemIndex(1);
    dialogs.expectConfirm(ModalResult::Ok)
        .expectMessage(QStringLiteral(
            "Успешно создан файл с именем: bio_0.txt ,который содержит общие установки теста."));
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(AppTest::decodedFile(path("bio_0.txt")).value(0), QStringLiteral("Биология"));
}

TEST_F(FilesTest, LevelCountOutsideItsRangeIsClamped) {
    Tfrm& f = start();
    toGradePage(f);
    fillSettings(f);
    ui(f).SpinEdit2->setText(QStringLiteral("1"));
    dialogs.expectConfirm(ModalResult::Ok).expectMessage();
    f.close();
    EXPECT_EQ(AppTest::decodedFile(path("bio_0.txt")).value(9), QStringLiteral("2"));
}

// Every call of the exit's write path fails in turn: the window stays open, the user is told the
// system's reason, there is no success message, and the old settings file is as it was.
TEST_F(FilesTest, ExitSurvivesEveryFailingFileCall) {
    writeScrambled(path("bio_0.txt"), kSettingsRasdel);
    QFile::setPermissions(path("bio_0.txt"), QFileDevice::ReadOwner);
    const std::string before = AppTest::readFile(path("bio_0.txt"));
    Tfrm& f = start();
    toGradePage(f);
    fillSettings(f);
    ui(f).RadioGroup1->setItemIndex(1);
    data::RealFileSystem real;
    data::FaultyFileSystem faulty(real);
    data::ScopedFileSystem scoped(faulty);
    for (int n = 1; n <= 6; ++n) { // create, write, flush, close, clear the mark, rename
        faulty.failCall(n, std::make_error_code(std::errc::no_space_on_device));
        // After the failure the exit offers to leave without saving; No keeps the window open.
        dialogs.expectConfirm(ModalResult::Ok).expectError().expectQuestion(ModalResult::No);
        f.close();
        ASSERT_TRUE(faulty.failed()) << n;
        EXPECT_TRUE(f.isVisible()) << n;
        EXPECT_TRUE(
            dialogs.shown().at(dialogs.shown().size() - 2).contains(QStringLiteral("на диске нет места")));
        EXPECT_EQ(AppTest::readFile(path("bio_0.txt")), before) << n;
        EXPECT_TRUE(readOnly(path("bio_0.txt"))) << n;
        EXPECT_FALSE(QFile::exists(path("bio_00.txt"))) << n;
    }
    // The folder's flush failing after the rename: the file is in place but not confirmed on disk,
    // which is said, and no success; the window closes.
    faulty.failCall(7);
    dialogs.expectConfirm(ModalResult::Ok).expectError();
    f.close();
    EXPECT_EQ(faulty.log().at(6), data::FaultyFileSystem::Op::FlushFolder);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.shown().last().contains(QStringLiteral("не удалось подтвердить")));
    for (const QString& said : dialogs.shown())
        EXPECT_FALSE(said.contains(QStringLiteral("Успешно"))) << said.toStdString();
    EXPECT_EQ(AppTest::decodedFile(path("bio_0.txt")).value(0), QStringLiteral("Биология"));
    EXPECT_TRUE(readOnly(path("bio_0.txt")));
    // The read-only mark alone failing: the file is in place, the user is told, the window closes.
    frm.reset();
    Tfrm& g = start();
    toGradePage(g);
    fillSettings(g);
    ui(g).RadioGroup1->setItemIndex(1);
    faulty.failCall(8);
    dialogs.expectConfirm(ModalResult::Ok).expectError().expectMessage();
    g.close();
    EXPECT_EQ(faulty.log().at(7), data::FaultyFileSystem::Op::SetReadOnly);
    EXPECT_FALSE(g.isVisible());
}

// A folder that cannot be written is said at start, and the exit is never a trap: after the
// failure has been shown, Yes leaves without saving and No keeps the window for another try.
TEST_F(FilesTest, UnwritableFolderIsSaidAtStartAndNeverTrapsTheExit) {
    writeScrambled(path("bio_0.txt"), kSettingsRasdel);
    const std::string before = AppTest::readFile(path("bio_0.txt"));
    data::RealFileSystem real;
    data::FaultyFileSystem faulty(real);
    data::ScopedFileSystem scoped(faulty);
    // The start's probe fails (as in a read-only folder): said at once. The scan of the folder
    // comes first, then the probe's create.
    faulty.failCall(2, std::make_error_code(std::errc::read_only_file_system));
    dialogs.expectWarning();
    Tfrm& f = start();
    ASSERT_TRUE(faulty.failed());
    EXPECT_EQ(faulty.log().at(1), data::FaultyFileSystem::Op::Create);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].contains(QStringLiteral("нельзя записывать")));
    toGradePage(f);
    fillSettings(f);
    ui(f).RadioGroup1->setItemIndex(1);
    // Every write fails, as in a full disk: No keeps the window, a later exit tries again, Yes leaves.
    for (const ModalResult answer : {ModalResult::No, ModalResult::No, ModalResult::Yes}) {
        faulty.failCall(1, std::make_error_code(std::errc::no_space_on_device));
        dialogs.expectConfirm(ModalResult::Ok).expectError().expectQuestion(answer);
        f.close();
        EXPECT_TRUE(faulty.failed());
        EXPECT_EQ(f.isVisible(), answer == ModalResult::No);
        EXPECT_EQ(dialogs.pending(), 0);
    }
    EXPECT_EQ(AppTest::readFile(path("bio_0.txt")), before);
    EXPECT_FALSE(QFile::exists(path("bio_00.txt")));
}

// After a question file could not be written, "Выход" names the questions not written and asks
// whether to leave without them: No keeps the window, Yes goes on with the exit. Once the file is
// written the exit asks only its usual question.
TEST_F(FilesTest, ExitAfterAFailedQuestionFileAsksBeforeLeavingTheQuestions) {
    Tfrm& f = start();
    toGradePage(f);
    fillSettings(f);
    if (ui(f).SpinEdit1->value() == view(f).state().fileNo)
        dialogs.expectConfirm(ModalResult::Ok);
    press(ui(f).BitBtn1);
    ASSERT_TRUE(ui(f).Pan7->isVisible());
    addQuestion(f, QStringLiteral("Первый"), {{QStringLiteral("да"), 1}, {QStringLiteral("нет"), 0}});
    addQuestion(f, QStringLiteral("Второй"), {{QStringLiteral("да"), 1}, {QStringLiteral("нет"), 0}});
    data::RealFileSystem real;
    data::FaultyFileSystem faulty(real);
    data::ScopedFileSystem scoped(faulty);
    faulty.failCall(2, std::make_error_code(std::errc::no_space_on_device)); // the write
    dialogs.expectConfirm(ModalResult::Ok).expectError();
    press(ui(f).BitBtn11);
    ASSERT_TRUE(faulty.failed());
    EXPECT_EQ(faulty.log().at(1), data::FaultyFileSystem::Op::Write);
    EXPECT_FALSE(QFile::exists(path("bio_1.txt")));
    faulty.failCall(0);

    dialogs.expectConfirm(ModalResult::Ok).expectQuestion(ModalResult::No);
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(
        dialogs.shown().last().contains(QStringLiteral("Вопросы № 1–2 не удалось записать в файл bio_1.txt")))
        << dialogs.shown().last().toStdString();
    EXPECT_FALSE(QFile::exists(path("bio_0.txt")));

    // Written after all: the questions are safe, and the exit is the usual one.
    dialogs.expectConfirm(ModalResult::Ok).expectMessage().expectConfirm(ModalResult::Cancel);
    press(ui(f).BitBtn11);
    EXPECT_EQ(AppTest::decodedFile(path("bio_1.txt")).value(1), QStringLiteral("Первый"));
    dialogs.expectConfirm(ModalResult::Ok).expectMessage();
    f.close();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(f.isVisible());
    frm.reset();

    // Yes leaves them, and the exit goes on: the settings are written as ever.
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    Tfrm& g = start();
    toGradePage(g);
    fillSettings(g);
    if (ui(g).SpinEdit1->value() == view(g).state().fileNo)
        dialogs.expectConfirm(ModalResult::Ok);
    press(ui(g).BitBtn1);
    addQuestion(g, QStringLiteral("Один"), {{QStringLiteral("да"), 1}, {QStringLiteral("нет"), 0}});
    faulty.failCall(1, std::make_error_code(std::errc::read_only_file_system)); // the create
    dialogs.expectConfirm(ModalResult::Ok).expectError();
    press(ui(g).BitBtn11);
    faulty.failCall(0);
    dialogs.expectConfirm(ModalResult::Ok).expectQuestion(ModalResult::Yes).expectMessage();
    g.close();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.shown()
                    .at(dialogs.shown().size() - 2)
                    .contains(QStringLiteral("Вопрос № 1 не удалось записать")));
    EXPECT_FALSE(g.isVisible());
    EXPECT_TRUE(QFile::exists(path("bio_0.txt")));
    EXPECT_FALSE(QFile::exists(path("bio_1.txt")));
}

// A "bio_000.txt" left behind at start: said, and kept as the first free question file of the
// first section (read-only, in the catalogue), or removed after a second question; a damaged one
// can only be removed or left.
TEST_F(FilesTest, LeftoverEditIsKeptOrRemovedAtStart) {
    const std::vector<data::TZapis> qs = {question("Вопрос", {{"Ответ", 1}})};
    const std::string edit = data::questionFileBytes(qs);
    const struct {
        const char* what;
        std::string bytes;
        std::vector<ModalResult> answers;
        const char* kept; // the name it is kept under, or nothing
        bool removed;
    } cases[] = {
        {"kept", edit, {ModalResult::Yes}, "bio_2.txt", false},
        {"removed", edit, {ModalResult::No, ModalResult::Yes}, nullptr, true},
        {"left", edit, {ModalResult::No, ModalResult::No}, nullptr, false},
        {"damaged, removed", edit.substr(0, edit.size() - 30), {ModalResult::Yes}, nullptr, true},
        // A damaged one is never offered for keeping: Yes to the only question removes it.
        {"damaged, left", edit.substr(0, edit.size() - 30), {ModalResult::No}, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        writeScrambled(path("bio_1.txt"), {"^", "Q", " *", "a", ".1"});
        QFile f(path("bio_000.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes.data(), qint64(c.bytes.size()));
        f.close();
        for (const ModalResult a : c.answers)
            dialogs.expectQuestion(a);
        const qsizetype first = dialogs.shown().size();
        Tfrm& w = start();
        EXPECT_EQ(dialogs.pending(), 0);
        ASSERT_GT(dialogs.shown().size(), first);
        const QString said = dialogs.shown()[first];
        EXPECT_TRUE(said.contains(QStringLiteral("bio_000.txt")));
        EXPECT_EQ(QFile::exists(path("bio_000.txt")), !c.kept && !c.removed);
        EXPECT_EQ(QFile::exists(path("bio_2.txt")), c.kept != nullptr);
        EXPECT_EQ(said.contains(QStringLiteral("Прочитать его как файл с вопросами нельзя")),
                  std::string(c.what).starts_with("damaged"))
            << said.toStdString();
        if (c.kept) {
            const QString kept = QString::fromLatin1(c.kept);
            EXPECT_TRUE(said.contains(kept));
            EXPECT_EQ(AppTest::readFile(path(kept)), edit);
            EXPECT_TRUE(readOnly(path(kept)));
            EXPECT_EQ(ui(w).ListBox1->count(), 2);
            EXPECT_EQ(view(w).state().filesFound, 2);
        }
        frm.reset();
        dialogs.clearQueue();
    }
}

// A leftover with nothing in it is no file to keep: it is removed, and that is said. A "bio_00.txt"
// left by an exit that did not end is offered as "bio_0.txt" the same way as an edit's leftover,
// never silently replaced by the next exit.
TEST_F(FilesTest, EmptyLeftoversAreRemovedAndASettingsLeftoverIsOffered) {
    writeScrambled(path("bio_0.txt"), kSettingsRasdel);
    const std::string before = AppTest::readFile(path("bio_0.txt"));
    std::string newer;
    {
        // The settings of another run, as its exit wrote them under the temporary name.
        const data::SettingsFileResult read =
            data::parseSettingsFile(before, data::settingsFileName, -1).value();
        data::Settings s = read.settings;
        s.title = "Newer";
        s.password = "p";
        newer = data::settingsFileBytes(s);
    }
    // An edit's leftover cut short where its write stopped: it holds no file of questions to keep.
    data::TZapis q;
    q.questionText = "Cut";
    q.answerCount = 1;
    q.answers[1] = "a";
    q.points[1] = 1;
    const std::string questions = data::questionFileBytes(std::vector<data::TZapis>{q, q});
    const struct {
        const char* what;
        const char* leftover;
        std::string bytes;
        std::vector<ModalResult> answers; // none: a message only
        const char* said;                 // in the first dialog
        bool leftoverStays;
        std::string settingsAfter;
    } cases[] = {
        {"empty edit", "bio_000.txt", "", {}, "В нём нет ни одного вопроса", false, before},
        {"empty settings", "bio_00.txt", "", {}, "Он пуст", false, before},
        {"settings kept",
         "bio_00.txt",
         newer,
         {ModalResult::Yes},
         "Сохранить его как bio_0.txt?",
         false,
         newer},
        {"settings removed",
         "bio_00.txt",
         newer,
         {ModalResult::No, ModalResult::Yes},
         "Прежний файл bio_0.txt",
         false,
         before},
        {"edit damaged, removed",
         "bio_000.txt",
         questions.substr(0, questions.size() / 2 + 1),
         {ModalResult::Yes},
         "Прочитать его как файл с вопросами нельзя",
         false,
         before},
        {"settings damaged, left",
         "bio_00.txt",
         newer.substr(0, newer.size() / 2),
         {ModalResult::No},
         "Прочитать его как файл общих установок нельзя",
         true,
         before},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::setPermissions(path("bio_0.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            QFile out(path("bio_0.txt"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(before.data(), qint64(before.size()));
        }
        const QString leftover = QString::fromLatin1(c.leftover);
        {
            QFile out(path(leftover));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(c.bytes.data(), qint64(c.bytes.size()));
        }
        if (c.answers.empty())
            dialogs.expectMessage();
        for (const ModalResult a : c.answers)
            dialogs.expectQuestion(a);
        const qsizetype first = dialogs.shown().size();
        start();
        EXPECT_EQ(dialogs.pending(), 0);
        ASSERT_GT(dialogs.shown().size(), first);
        const QString said = dialogs.shown()[first];
        EXPECT_TRUE(said.contains(leftover));
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        EXPECT_EQ(QFile::exists(path(leftover)), c.leftoverStays);
        EXPECT_EQ(AppTest::readFile(path("bio_0.txt")), c.settingsAfter);
        // No leftover here becomes a question file.
        EXPECT_FALSE(QFile::exists(path("bio_1.txt")));
        frm.reset();
        dialogs.clearQueue();
        QFile::setPermissions(path(leftover), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(path(leftover));
    }
}

TEST_F(FilesTest, ReadSettingsFillsTheControls) {
    writeScrambled(path("bio_0.txt"), kSettingsRasdel);
    QFile(path("bio_1.txt")).open(QIODevice::WriteOnly);
    Tfrm& f = start();
    EXPECT_TRUE(view(f).readSettingsFile().has_value());
    EXPECT_EQ(view(f).state().settingsLoaded, 1);
    EXPECT_EQ(view(f).state().settingsFileFound, 1);
    EXPECT_EQ(ui(f).Edit1->text(), QStringLiteral("Тест"));
    EXPECT_EQ(view(f).state().iconNo, QStringLiteral("4"));
    EXPECT_EQ(view(f).state().barColor, QStringLiteral("000000FF"));
    EXPECT_EQ(ui(f).Shape2->brushColor(), QColor(255, 0, 0));
    EXPECT_EQ(ui(f).Edit2->text(), QString());
    EXPECT_EQ(ui(f).SpinEdit1->value(), 1); // the files found, not the stored 9
    EXPECT_EQ(ui(f).Memo6->text(), QStringLiteral("Описание"));
    EXPECT_EQ(ui(f).SpinEdit2->value(), 3);
    EXPECT_EQ(ui(f).ocenca[3]->text(), QStringLiteral("Плохо"));
    EXPECT_EQ(ui(f).komment[2]->text(), QString());
    EXPECT_EQ(ui(f).prozent[3]->value(), 1);
    EXPECT_EQ(ui(f).risunok[1]->caption(), QStringLiteral("0_ris.jpg"));
    // The rows themselves come with the grade-level page (FinishTest.EditingWritesTheFileBackInItsPlace).
    EXPECT_TRUE(ui(f).ocenca[1]->isHidden());
    EXPECT_EQ(ui(f).RadioGroup2->itemIndex(), 2);
    EXPECT_EQ(ui(f).SpinEdit4->value(), 2);
    EXPECT_EQ(ui(f).Memo7->lines(), QStringList({"Разделы:", "Клетка", "Ткани"}));
}

TEST_F(FilesTest, MissingOrDamagedSettingsChangeNothing) {
    Tfrm& f = start();
    dialogs.expectWarning(kNoFile);
    EXPECT_TRUE(view(f).readSettingsFile().error().cause); // not opened
    EXPECT_EQ(view(f).state().settingsLoaded, 0);
    EXPECT_EQ(view(f).state().settingsFileFound, 1);

    QStringList damaged = kSettingsRasdel;
    damaged[16] = QStringLiteral("семьдесят"); // the percentage of level 2
    writeScrambled(path("bio_0.txt"), damaged);
    dialogs.expectMessage();
    EXPECT_TRUE(view(f).readSettingsFile().error().damage);
    EXPECT_TRUE(dialogs.shown().last().contains(QStringLiteral("bio_0.txt")));
    EXPECT_TRUE(dialogs.shown().last().contains(QStringLiteral("строка 17")));
    EXPECT_EQ(view(f).state().settingsLoaded, 0);
    EXPECT_EQ(ui(f).Edit1->text(), QString());
    EXPECT_EQ(ui(f).ocenca[1]->text(), QString());
    EXPECT_TRUE(ui(f).ocenca[1]->isHidden());
    EXPECT_EQ(ui(f).SpinEdit2->value(), 2);
    EXPECT_EQ(ui(f).RadioGroup2->itemIndex(), 0);
    EXPECT_EQ(ui(f).Memo7->lineCount(), 1);
}

// A folder, a FIFO or a link to a device in the place of the settings file is named at once; nothing
// waits for a writer or reads on without end.
TEST_F(FilesTest, SettingsThatAreNoPlainFileAreNamed) {
    Tfrm& f = start();
    const QString settings = path("bio_0.txt");
    std::vector<std::function<void()>> plant = {[&] { ASSERT_TRUE(QDir().mkdir(settings)); }};
#ifndef _WIN32
    plant.push_back([&] { ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0); });
    plant.push_back([&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), settings)); });
#endif
    for (const auto& make : plant) {
        QDir().rmdir(settings);
        QFile::remove(settings);
        make();
        dialogs.expectWarning(QStringLiteral(
            "Не удалось прочитать файл «bio_0.txt»: это не обычный файл (папка, устройство или канал)"));
        EXPECT_FALSE(view(f).readSettingsFile().has_value());
        EXPECT_EQ(view(f).state().settingsLoaded, 0);
        EXPECT_EQ(ui(f).Edit1->text(), QString());
    }
}

TEST_F(FilesTest, NewQuestionFileIsWrittenUnderTheFirstFreeNameReadOnly) {
    for (const char* name : {"bio_1.txt", "bio_2.txt", "bio_4.txt"})
        QFile(path(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    Tfrm& f = start();
    toFirstQuestionPage(f);
    addQuestion(f, QStringLiteral("Два плюс два?"), {{QStringLiteral("3"), 0}, {QStringLiteral("4"), 1}});
    addQuestion(f, QStringLiteral("Второй"), {{QStringLiteral("да"), 2}});
    ASSERT_EQ(view(f).state().entryNo, 3);
    const QString target = view(f).firstFreeQuestionFile();
    EXPECT_EQ(target, path("bio_3.txt"));
    EXPECT_EQ(view(f).state().nextFileNum, 3);
    EXPECT_TRUE(view(f).writeQuestionFile(target).has_value());
    EXPECT_EQ(view(f).state().questionsInvalid, 0);
    EXPECT_EQ(AppTest::decodedFile(target), QStringList({"^", "Два плюс два?", " *", "3", ",0", "4", ".1",
                                                         "^", "Второй", " *", "да", ".2"}));
    EXPECT_TRUE(readOnly(target));
    EXPECT_FALSE(QFile::exists(path("bio_000.txt")));
    EXPECT_EQ(view(f).firstFreeQuestionFile(), path("bio_5.txt"));

    // A refused file leaves no file of its name: question 2 changed on its answer page and saved.
    press(ui(f).BitBtn7);
    ASSERT_EQ(view(f).state().shownNo, 2);
    ui(f).otvety[1]->setText(QStringLiteral(",да"));
    press(ui(f).BitBtn14);
    dialogs.expectMessage(
        QStringLiteral("В вопросе № 2  ответ № 1  начинается со знака препинания. Уберите его!"));
    EXPECT_TRUE(folder::refused(view(f).writeQuestionFile(path("bio_5.txt"))));
    EXPECT_EQ(view(f).state().questionsInvalid, 1);
    EXPECT_FALSE(QFile::exists(path("bio_5.txt")));
}

TEST_F(FilesTest, EditedQuestionFileIsReadAndReplaced) {
    writeScrambled(path("cio_2.txt"), {"^", "Вопрос", "#\\7_ris.jpg", "а", ",1", "б", ".1"});
    QFile::setPermissions(path("cio_2.txt"), QFileDevice::ReadOwner);
    Tfrm& f = start();
    // A question of five answers stored in slot 1 before the file is read.
    toFirstQuestionPage(f);
    addQuestion(f, QStringLiteral("Пять ответов"),
                {{QStringLiteral("a"), 1},
                 {QStringLiteral("b"), 0},
                 {QStringLiteral("c"), 0},
                 {QStringLiteral("d"), 0},
                 {QStringLiteral("leftover"), 0}});
    ui(f).ListBox1->setItemIndex(0);
    EXPECT_TRUE(view(f).readQuestionFile().has_value());
    EXPECT_EQ(view(f).state().fileLoaded, 1);
    EXPECT_EQ(view(f).state().entryNo, 2);
    EXPECT_EQ(view(f).state().shownNo, 0);
    EXPECT_EQ(view(f).state().cameBack, 0);
    const data::TZapis& r = view(f).state().questions.at(1);
    EXPECT_EQ(cp_text::fromCp(r.questionText), QStringLiteral("Вопрос"));
    EXPECT_EQ(r.severalRight, 1);
    EXPECT_EQ(r.hasPicture, 1);
    EXPECT_EQ(r.pictureName, "7_ris.jpg");
    EXPECT_EQ(r.answerCount, 2);
    EXPECT_EQ(r.points[2], 1);
    EXPECT_EQ(r.answers[5], "leftover");

    // Question 1 shown by the forward step (its picture is not in the folder), changed and saved.
    dialogs.expectMessage(QStringLiteral(
        "Рисунок 7_ris.jpg не удалось загрузить из папки с программой. Вопрос показан без рисунка."));
    press(ui(f).BitBtn9);
    press(ui(f).BitBtn1);
    ASSERT_EQ(view(f).state().shownNo, 1);
    ui(f).Memo5->setText(QStringLiteral("Изменённый\nвопрос"));
    press(ui(f).BitBtn14);
    ASSERT_TRUE(view(f).writeQuestionFile(path("bio_000.txt")).has_value());
    ASSERT_EQ(view(f).state().questionsInvalid, 0);
    EXPECT_TRUE(view(f).replaceEditedQuestionFile(path("cio_2.txt")).has_value());
    EXPECT_EQ(AppTest::decodedFile(path("cio_2.txt")).value(1), QStringLiteral("Изменённый вопрос"));
    EXPECT_TRUE(readOnly(path("cio_2.txt")));
    EXPECT_FALSE(QFile::exists(path("bio_000.txt")));
}

TEST_F(FilesTest, FailedReplaceOfAnEditedFileKeepsIt) {
    writeScrambled(path("bio_1.txt"), {"^", "Q", " *", "a", ".1"});
    const std::string before = AppTest::readFile(path("bio_1.txt"));
    Tfrm& f = start();
    toFirstQuestionPage(f);
    addQuestion(f, QStringLiteral("Новый"), {{QStringLiteral("b"), 1}});
    ASSERT_TRUE(view(f).writeQuestionFile(path("bio_000.txt")).has_value());
    data::RealFileSystem real;
    data::FaultyFileSystem faulty(real);
    data::ScopedFileSystem scoped(faulty);
    faulty.failCall(2, std::make_error_code(std::errc::permission_denied)); // clear the mark, then rename
    dialogs.expectError();
    EXPECT_FALSE(data::targetWritten(view(f).replaceEditedQuestionFile(path("bio_1.txt"))));
    EXPECT_EQ(faulty.log().at(1), data::FaultyFileSystem::Op::Rename);
    EXPECT_EQ(AppTest::readFile(path("bio_1.txt")), before);
}

TEST_F(FilesTest, DamagedQuestionFileChangesNothing) {
    writeScrambled(path("bio_1.txt"), {"^", "Q", " \\../../etc/passwd", "a", ".1"});
    writeScrambled(path("bio_2.txt"), {"^", "Q", " *", "a", ",1"});
    Tfrm& f = start();
    toFirstQuestionPage(f);
    addQuestion(f, QStringLiteral("Старый"), {{QStringLiteral("x"), 1}});
    for (int row : {0, 1}) {
        ui(f).ListBox1->setItemIndex(row);
        dialogs.expectMessage();
        EXPECT_TRUE(view(f).readQuestionFile().error().damage);
        EXPECT_TRUE(dialogs.shown().last().contains(ui(f).ListBox1->item(row)->text()));
        EXPECT_EQ(view(f).state().fileLoaded, 0);
        EXPECT_EQ(view(f).state().entryNo, 2);
        EXPECT_EQ(cp_text::fromCp(view(f).state().questions.at(1).questionText), QStringLiteral("Старый"));
    }
}

TEST_F(FilesTest, FieldsDropWhatTheCodePageCannotHold) {
    Tfrm& f = start();
    ui(f).Pan4->show();
    testing_support::typeText(ui(f).Edit1, QStringLiteral("Grüße, Вася №1"));
    EXPECT_EQ(ui(f).Edit1->text(), QStringLiteral("Gre, Вася №1"));
    QApplication::clipboard()->setText(QStringLiteral("日本 текст €"));
    ui(f).Memo6->clear();
    ui(f).Memo6->paste();
    EXPECT_EQ(ui(f).Memo6->text(), QStringLiteral(" текст €"));
    EXPECT_TRUE(cp_text::fits(ui(f).Memo6->text()));
}

} // namespace

namespace {

// Text that got past the fields (set by code) is refused when the settings are written, naming the
// field; a picture name the code page cannot hold points to "Копировать".
TEST_F(FilesTest, TextTheCodePageCannotHoldIsRefusedOnWriting) {
    Tfrm& f = start();
    toGradePage(f);
    fillSettings(f);
    // Text put into a field directly is filtered too: what the code page cannot hold never gets in.
    ui(f).Memo6->setPlainText(QStringLiteral("Grüße"));
    EXPECT_EQ(ui(f).Memo6->text(), QStringLiteral("Gre"));
    ui(f).risunok[2]->setCaption(QStringLiteral("café.jpg"));
    dialogs.expectConfirm(ModalResult::Ok)
        .expectMessage(cp_text::pictureNameRefusal(QStringLiteral("café.jpg")));
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(dialogs.shown().last().contains(QStringLiteral("\"Копировать\"")));
    EXPECT_FALSE(QFile::exists(path("bio_0.txt")));
    EXPECT_FALSE(QFile::exists(path("bio_00.txt")));
}

} // namespace

namespace {

// Every call of writing a new question file and of replacing an edited one fails in turn: the user
// is told, the finish is treated as failed, and no file is lost or left half-written.
TEST_F(FilesTest, QuestionFilesSurviveEveryFailingFileCall) {
    writeScrambled(path("bio_1.txt"), {"^", "Старый", " *", "a", ".1"});
    QFile::setPermissions(path("bio_1.txt"), QFileDevice::ReadOwner);
    const std::string before = AppTest::readFile(path("bio_1.txt"));
    Tfrm& f = start();
    toFirstQuestionPage(f);
    addQuestion(f, QStringLiteral("Новый"), {{QStringLiteral("b"), 1}});
    data::RealFileSystem real;
    data::FaultyFileSystem faulty(real);
    data::ScopedFileSystem scoped(faulty);
    const auto error = std::make_error_code(std::errc::no_space_on_device);

    // A new file: create, write, flush, close the temporary file, rename it; then the read-only mark.
    for (int n = 1; n <= 5; ++n) {
        faulty.failCall(n, error);
        dialogs.expectError();
        EXPECT_TRUE(folder::failedInSystem(view(f).writeQuestionFile(path("bio_2.txt")))) << n;
        ASSERT_TRUE(faulty.failed()) << n;
        EXPECT_EQ(view(f).state().questionsInvalid, 1) << n;
        EXPECT_FALSE(QFile::exists(path("bio_2.txt"))) << n;
        EXPECT_FALSE(QFile::exists(path("bio_000.txt"))) << n;
    }
    // After the rename the file is in place: the folder's flush, then the read-only mark.
    for (const auto op : {data::FaultyFileSystem::Op::FlushFolder, data::FaultyFileSystem::Op::SetReadOnly}) {
        QFile::setPermissions(path("bio_2.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(path("bio_2.txt"));
        const int n = op == data::FaultyFileSystem::Op::FlushFolder ? 6 : 7;
        faulty.failCall(n, error);
        dialogs.expectError();
        const folder::QuestionsWrite written = view(f).writeQuestionFile(path("bio_2.txt"));
        EXPECT_TRUE(folder::written(written));
        // A file in place that the folder did not confirm on disk is no success.
        EXPECT_EQ(folder::confirmed(written), op == data::FaultyFileSystem::Op::SetReadOnly);
        EXPECT_EQ(faulty.log().at(std::size_t(n - 1)), op);
        EXPECT_EQ(view(f).state().questionsInvalid, 0);
        EXPECT_EQ(AppTest::decodedFile(path("bio_2.txt")).value(1), QStringLiteral("Новый"));
    }

    // An edit: the temporary file, then clearing the edited file's mark and the rename over it.
    for (int n = 1; n <= 6; ++n) {
        faulty.failCall(n, error);
        dialogs.expectError();
        const bool temporaryWritten = folder::written(view(f).writeQuestionFile(path("bio_000.txt")));
        EXPECT_EQ(temporaryWritten, view(f).state().questionsInvalid == 0) << n;
        if (view(f).state().questionsInvalid == 0) {
            EXPECT_FALSE(data::targetWritten(view(f).replaceEditedQuestionFile(path("bio_1.txt")))) << n;
        }
        ASSERT_TRUE(faulty.failed()) << n;
        EXPECT_EQ(AppTest::readFile(path("bio_1.txt")), before) << n;
        EXPECT_TRUE(readOnly(path("bio_1.txt"))) << n;
        EXPECT_FALSE(QFile::exists(path("bio_000.txt"))) << n;
    }
    faulty.failCall(0);
    ASSERT_TRUE(view(f).writeQuestionFile(path("bio_000.txt")).has_value());
    EXPECT_TRUE(view(f).replaceEditedQuestionFile(path("bio_1.txt")).has_value());
    EXPECT_EQ(AppTest::decodedFile(path("bio_1.txt")).value(1), QStringLiteral("Новый"));
    EXPECT_TRUE(readOnly(path("bio_1.txt")));
}

} // namespace
