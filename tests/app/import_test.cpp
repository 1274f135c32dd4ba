// Questions brought into the file in work: another test's question files read with their pictures,
// the dialog that shows what was recognised, and the window that appends the chosen questions after
// the stored ones and shows the first of them.
#include "app/import_dialog.h"
#include "app_fixture.h"
#include "data/journal.h"
#include "data/question_file.h"
#include "data/settings_file.h"
#include "import/test_folder.h"
#include "widgets/accessibility.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <numeric>

namespace {

data::TZapis question(const std::string& text, std::vector<std::pair<std::string, int>> answers,
                      const std::string& picture = {}) {
    data::TZapis q;
    q.questionText = text;
    q.answerCount = std::uint8_t(answers.size());
    int right = 0;
    for (std::size_t j = 0; j < answers.size(); ++j) {
        q.answers[j + 1] = answers[j].first;
        q.points[j + 1] = std::uint8_t(answers[j].second);
        right += answers[j].second > 0 ? 1 : 0;
    }
    q.severalRight = right == 1 ? 0 : 1;
    q.hasPicture = picture.empty() ? 0 : 1;
    q.pictureName = picture;
    return q;
}

std::string jpegBytes() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return out.toStdString();
}

class ImportTest : public AppTest {
protected:
    // Another test beside the working folder: bio_1.txt with two questions (the second with a
    // picture that is there), cio_1.txt with one whose picture is missing, and a damaged dio_1.txt.
    QString otherTest() {
        const QString other = root.path() + QStringLiteral("/other");
        QDir().mkpath(other);
        writeTo(
            other + QStringLiteral("/bio_1.txt"),
            data::questionFileBytes(std::vector{question("Sun?", {{"star", 10}, {"planet", 0}}),
                                                question("Moon?", {{"rock", 1}, {"gas", 0}}, "2_ris.jpg")}));
        writeTo(other + QStringLiteral("/2_ris.jpg"), jpegBytes());
        writeTo(other + QStringLiteral("/cio_1.txt"),
                data::questionFileBytes(std::vector{question("Mars?", {{"red", 10}}, "9_ris.jpg")}));
        writeTo(other + QStringLiteral("/dio_1.txt"), "damaged\r\n");
        return other;
    }
    static void writeTo(const QString& name, const std::string& bytes) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    // Import from the sources into the window; the dialog's questions 1..n checked as `keep` says.
    void importInto(Tfrm& f, const QStringList& sources, const std::vector<bool>& keep = {}) {
        view(f).chooseImportSource() = [sources] { return std::optional(sources); };
        view(f).runImportDialog() = [this, keep](ImportDialog& d) {
            for (std::size_t i = 0; i < keep.size(); ++i)
                d.setChecked(int(i), keep[i]);
            shownCount = d.countLabel()->text();
            return std::optional(d.chosen());
        };
        press(ui(f).ImportBtn);
    }
    QString shownCount;
};

TEST_F(ImportTest, AnotherTestsFolderGivesItsQuestionsInCatalogueOrderWithTheirPictures) {
    const QString other = otherTest();
    const auto read = import::readTestFolder(file_paths::toPath(other));
    ASSERT_TRUE(read.has_value());
    const import::ImportReport& r = read.value();
    ASSERT_EQ(r.questions.size(), 3u);
    EXPECT_EQ(r.questions[0].question.questionText, "Sun?");
    EXPECT_EQ(r.questions[2].question.questionText, "Mars?");
    EXPECT_EQ(r.questions[1].place.file, "bio_1.txt");
    EXPECT_EQ(r.questions[1].place.number, 2);
    // The picture comes along to be written under a new name; the question names none yet.
    ASSERT_TRUE(r.questions[1].picture.has_value());
    EXPECT_EQ(r.questions[1].picture->bytes, jpegBytes());
    EXPECT_EQ(r.questions[1].picture->format, "jpeg");
    EXPECT_EQ(r.questions[1].question.hasPicture, 0);
    EXPECT_TRUE(r.questions[1].question.pictureName.empty());
    // A missing picture is said, and the question comes without it; a damaged file is skipped.
    EXPECT_FALSE(r.questions[2].picture.has_value());
    ASSERT_EQ(r.questions[2].notes.size(), 1u);
    EXPECT_NE(r.questions[2].notes[0].find("9_ris.jpg"), std::string::npos);
    ASSERT_EQ(r.skipped.size(), 1u);
    EXPECT_EQ(r.skipped[0].place.file, "dio_1.txt");

    // One question file alone; a file that is none, and a folder without a test, are refused.
    const auto one = import::readTestFolder(file_paths::toPath(other + QStringLiteral("/cio_1.txt")));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one.value().questions.size(), 1u);
    EXPECT_FALSE(
        import::readTestFolder(file_paths::toPath(other + QStringLiteral("/2_ris.jpg"))).has_value());
    EXPECT_FALSE(import::readTestFolder(file_paths::toPath(folder())).has_value());
}

TEST_F(ImportTest, DialogShowsAnswersAndWhatWasLeftAsideAndTakesWhatFits) {
    import::ImportReport report;
    for (int i = 1; i <= 3; ++i)
        report.questions.push_back({import::Place{import::Place::Unit::Paragraph, i * 4},
                                    question("Q" + std::to_string(i), {{"right", 10}, {"wrong", 0}})});
    report.questions[1].notes.push_back("«²» → «^2»");
    report.questions[2].picture = import::Picture{jpegBytes(), "jpeg", "word/media/image1.jpeg"};
    report.skipped.push_back({import::Place{import::Place::Unit::Paragraph, 1}, "заголовок", "Контрольная"});
    ImportDialog d(report, 2);
    ASSERT_EQ(d.questionCount(), 3);
    const QString first = d.shownText(0);
    EXPECT_TRUE(first.contains(QStringLiteral("✔ right (баллов: 10)"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("○ wrong"))) << first.toStdString();
    const QString lines = d.reportText()->toPlainText();
    EXPECT_TRUE(lines.contains(QStringLiteral("абзац 1: заголовок — «Контрольная»"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Вопрос 2 (абзац 8): «²» → «^2»"))) << lines.toStdString();
    // Three checked, two fit: the first two are taken and the label says what becomes of the third.
    EXPECT_EQ(d.chosen(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(d.countLabel()->text().contains(QStringLiteral("остальные 1")))
        << d.countLabel()->text().toStdString();
    d.setChecked(0, false);
    EXPECT_EQ(d.chosen(), (std::vector<int>{1, 2}));
    for (int i = 0; i < 3; ++i)
        d.setChecked(i, false);
    EXPECT_FALSE(d.okButton()->isEnabled());
    // A screen reader hears the question as the box's name and its answers as its description.
    EXPECT_EQ(d.box(1)->accessibleName(), QStringLiteral("2. Q2"));
    EXPECT_EQ(d.box(1)->accessibleDescription(),
              QStringLiteral("верный ответ: right, баллов: 10; ответ: wrong"));
}

TEST_F(ImportTest, ChosenQuestionsFollowTheStoredOnesAndTheFileFinishesWithThem) {
    keepJournals = true;
    const QString other = otherTest();
    Tfrm& f = start();
    toFirstQuestionPage(f);
    addQuestion(f, QStringLiteral("Typed?"), {{QStringLiteral("yes"), 1}, {QStringLiteral("no"), 0}});
    ASSERT_TRUE(ui(f).ImportBtn->isVisible());
    view(f).writeImportedPicture() = [](const std::filesystem::path& to, const import::Picture& p) {
        QFile out(file_paths::fromPath(to / "0_ris.jpg"));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(p.bytes.data(), qint64(p.bytes.size()));
        return data::Result<std::string, import::ImportFailure>(std::string("0_ris.jpg"));
    };
    type(ui(f).Memo3, QStringLiteral("Begun"));
    importInto(f, {other + QStringLiteral("/bio_0.txt")}, {true, true, false});
    EXPECT_TRUE(shownCount.contains(QStringLiteral("Отмечено вопросов: 2. В файл поместится ещё 99")))
        << shownCount.toStdString();

    // Stored after the typed question; the first of them is on the answer page.
    EXPECT_EQ(view(f).state().entryNo, 4);
    EXPECT_EQ(view(f).state().shownNo, 2);
    EXPECT_TRUE(ui(f).Pan8->isVisible());
    EXPECT_EQ(ui(f).Memo5->text(), QStringLiteral("Sun?"));
    EXPECT_EQ(view(f).state().questions.at(3).pictureName, "0_ris.jpg");
    EXPECT_EQ(ui(f).Label17->caption(), QString());

    // The journal holds them at once.
    const QString journal =
        root.path() + QStringLiteral("/state/lumrada/") +
        QString::fromStdString(data::journalFileName(QDir(folder()).canonicalPath().toStdString()));
    const auto records = data::parseJournal(readFile(journal)).records;
    const auto replayed = data::replayJournal(records).contents.questions;
    ASSERT_GE(replayed.size(), 3u);
    EXPECT_EQ(replayed[2].questionText, "Moon?");

    // Back and Next walk them as stored questions; Next past the last opens the question page.
    press(ui(f).BitBtn1);
    EXPECT_EQ(ui(f).Memo5->text(), QStringLiteral("Moon?"));
    EXPECT_EQ(ui(f).Label17->caption(), QStringLiteral("0_ris.jpg"));
    press(ui(f).BitBtn7);
    EXPECT_EQ(ui(f).Memo5->text(), QStringLiteral("Sun?"));
    press(ui(f).BitBtn1);
    press(ui(f).BitBtn1);
    ASSERT_TRUE(ui(f).Pan7->isVisible());
    EXPECT_EQ(ui(f).Memo3->text(), QStringLiteral("Begun")) << "the question begun before the import is kept";
    ui(f).Memo3->clear();
    dialogs.expectConfirm(widgets::ModalResult::Ok).expectMessage().expectConfirm(widgets::ModalResult::Ok);
    press(ui(f).BitBtn11);
    const QStringList lines = decodedFile(path(QStringLiteral("bio_1.txt")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Typed?")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Sun?")));
    EXPECT_TRUE(lines.filter(QStringLiteral("0_ris.jpg")).size() == 1)
        << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("Mars?")));
}

TEST_F(ImportTest, APictureThatCannotBeWrittenIsSaidAndTheQuestionComesWithoutIt) {
    const QString other = otherTest();
    Tfrm& f = start();
    toFirstQuestionPage(f);
    const import::ImportFailure full{wording::ImportTrouble::PictureNotWritten,
                                     {},
                                     {},
                                     data::WriteError{data::WriteStep::Create, "0_ris.jpg",
                                                      std::make_error_code(std::errc::no_space_on_device)}};
    view(f).writeImportedPicture() = [full](const std::filesystem::path&, const import::Picture&) {
        return data::Result<std::string, import::ImportFailure>(data::fail(full));
    };
    dialogs.expectMessage();
    importInto(f, {other + QStringLiteral("/bio_1.txt")});
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shown().back().contains(QStringLiteral("вопрос 2 (bio_1.txt, вопрос 2): ") +
                                                QString::fromStdString(wording::importFailureText(full))))
        << dialogs.shown().back().toStdString();
    EXPECT_EQ(view(f).state().entryNo, 3);
    EXPECT_EQ(view(f).state().questions.at(2).hasPicture, 0);
    EXPECT_TRUE(view(f).state().questions.at(2).pictureName.empty());
}

TEST_F(ImportTest, ImportIsRefusedOffTheQuestionPageAndWhenTheSourceFails) {
    const QString other = otherTest();
    Tfrm& f = start();
    toFirstQuestionPage(f);
    view(f).runImportDialog() = [](ImportDialog&) -> std::optional<std::vector<int>> {
        ADD_FAILURE() << "no dialog for a source that could not be read";
        return std::nullopt;
    };
    dialogs.expectMessage();
    view(f).importQuestions({other + QStringLiteral("/2_ris.jpg")});
    EXPECT_EQ(view(f).state().entryNo, 1);
    ui(f).SpinEdit3->setValue(1);
    press(ui(f).BitBtn9); // the answer page: no import there
    dialogs.expectMessage();
    view(f).importQuestions({other});
    EXPECT_EQ(view(f).state().entryNo, 1);
}

// The button is reached by Tab right after "Ввод" and opens the chooser from the keyboard; in the
// dialog the first question's box has the focus, Space takes it out and Down goes to the next; a file dropped
// onto the window is imported as a chosen one is.
TEST_F(ImportTest, KeyboardAndDropReachTheImport) {
    widgets::installAccessibility();
    const QString other = otherTest();
    Tfrm& f = start({640, 480});
    toFirstQuestionPage(f);
    ui(f).BitBtn9->setFocus();
    QTest::keyClick(ui(f).BitBtn9, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui(f).ImportBtn);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(ui(f).ImportBtn);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Импорт вопросов…"));
    int chooserRuns = 0;
    view(f).chooseImportSource() = [&chooserRuns] {
        ++chooserRuns;
        return std::optional<QStringList>();
    };
    QTest::keyClick(ui(f).ImportBtn, Qt::Key_Space);
    EXPECT_EQ(chooserRuns, 1);

    view(f).writeImportedPicture() = [](const std::filesystem::path&, const import::Picture&) {
        return data::Result<std::string, import::ImportFailure>(std::string("5_ris.jpg"));
    };
    QSize dialogSize;
    view(f).runImportDialog() = [&dialogSize](ImportDialog& d) {
        dialogSize = d.size();
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(QApplication::focusWidget(), d.box(0));
        QTest::keyClick(d.box(0), Qt::Key_Space);
        EXPECT_EQ(d.checked(), (std::vector<int>{1, 2}));
        QTest::keyClick(d.box(0), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), d.box(1));
        return std::optional(d.chosen());
    };
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(other + QStringLiteral("/cio_1.txt")),
                  QUrl::fromLocalFile(other + QStringLiteral("/bio_1.txt"))});
    // A drop goes where the drag entered, as the drag manager delivers it.
    const QPoint at(f.width() / 2, f.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &drop);
    QCoreApplication::processEvents();
    // The dialog fits the window of a small screen.
    EXPECT_LE(dialogSize.width(), f.width());
    EXPECT_LE(dialogSize.height(), f.height());
    // cio_1.txt's question was taken out; bio_1.txt's two came in, the first of them shown.
    EXPECT_EQ(view(f).state().entryNo, 3);
    EXPECT_EQ(ui(f).Memo5->text(), QStringLiteral("Sun?"));
}

// A text another reader gives with a line break, or longer than a stored line may be, becomes what
// the file and the window's fields hold: one line, cut at the longest a line may be.
TEST_F(ImportTest, ImportedTextsBecomeStoredLines) {
    Tfrm& f = start();
    toFirstQuestionPage(f);
    import::ImportReport report;
    report.questions.push_back(
        {import::Place{import::Place::Unit::Line, 3},
         question(std::string(data::maxLineLength + 50, 'q'), {{"two\r\nlines", 10}, {"b", 0}})});
    view(f).runImportDialog() = [](ImportDialog& d) { return std::optional(d.chosen()); };
    view(f).reviewImport(report);
    ASSERT_EQ(view(f).state().entryNo, 2);
    EXPECT_EQ(view(f).state().questions.at(1).questionText.size(), data::maxLineLength);
    EXPECT_EQ(view(f).state().questions.at(1).answers[1], "two lines");
    EXPECT_EQ(ui(f).otvety[1]->text(), QStringLiteral("two lines"));
}

// A file holds at most a hundred questions: whatever the dialog gives back, nothing is stored past
// the hundredth.
TEST_F(ImportTest, NothingIsStoredPastTheHundredthQuestion) {
    Tfrm& f = start();
    toFirstQuestionPage(f);
    import::ImportReport report;
    for (int k = 1; k <= 101; ++k)
        report.questions.push_back({import::Place{import::Place::Unit::Line, k},
                                    question("Q" + std::to_string(k), {{"a", 10}, {"b", 0}})});
    // A hundred and one indices where a hundred fit, as a dialog that miscounted would give them.
    view(f).runImportDialog() = [](ImportDialog&) {
        std::vector<int> all(101);
        std::iota(all.begin(), all.end(), 0);
        return std::optional(all);
    };
    view(f).reviewImport(report);
    EXPECT_EQ(view(f).state().entryNo, 101);
    EXPECT_EQ(view(f).state().questions.at(100).questionText, "Q100");
}

// Editing a file: the question page after its last question takes imported questions too, and the
// file is written back in its place with them.
TEST_F(ImportTest, AnEditedFileTakesImportedQuestionsAfterItsOwn) {
    const QString other = otherTest();
    data::Settings settings;
    settings.title = "Test";
    settings.iconNo = "5";
    settings.mainColor = "$00FFFF2B";
    settings.barColor = "$00DCB9FF";
    settings.centerColor = "$00BBFFFF";
    settings.password = "abcd";
    settings.fileCount = 1;
    settings.description = "-";
    settings.levelCount = 2;
    settings.levels[1] = {"5", {}, 50, {}};
    settings.levels[2] = {"2", {}, 1, {}};
    writeTo(path(QStringLiteral("bio_0.txt")), data::settingsFileBytes(settings));
    writeTo(
        path(QStringLiteral("bio_1.txt")),
        data::questionFileBytes(std::vector{question("Own 1?", {{"a", 1}}), question("Own 2?", {{"b", 1}})}));
    Tfrm& f = start();
    press(ui(f).RadioGroup1->item(1));
    press(ui(f).BitBtn1);
    ui(f).ListBox1->setItemIndex(0);
    for (int i = 0; i < 4; ++i) // the grade levels, question 1, question 2, the question page
        press(ui(f).BitBtn1);
    ASSERT_TRUE(ui(f).Pan7->isVisible());
    importInto(f, {other + QStringLiteral("/cio_1.txt")});
    EXPECT_EQ(
        f.windowTitle(),
        QStringLiteral("Редактирование текстового файла:   bio_1.txt   Номер редактируемого вопроса -  3"));
    EXPECT_EQ(ui(f).Memo5->text(), QStringLiteral("Mars?"));
    press(ui(f).BitBtn1);
    ASSERT_TRUE(ui(f).Pan7->isVisible());
    dialogs.expectConfirm(widgets::ModalResult::Ok).expectMessage();
    press(ui(f).BitBtn11);
    const QStringList lines = decodedFile(path(QStringLiteral("bio_1.txt")));
    EXPECT_EQ(lines.filter(QStringLiteral("^")).size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.indexOf(QStringLiteral("Mars?")), lines.lastIndexOf(QStringLiteral("^")) + 1);
}

} // namespace
