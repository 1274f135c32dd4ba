// The appearance page, the grade-level editor, the question editor and the picture preview, driven
// as a user would: buttons pressed, keys typed, dialogs answered from a script.
#include "app/cp_text.h"
#include "app_fixture.h"
#include "data/codir.h"
#include "data/file_system.h"
#include "data/question_file.h"
#include "faulty_file_system.h"
#include "wording/data_messages.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

using widgets::ModalResult;
using widgets::shown;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string cp1251(const QString& s) {
    return cp_text::toCp(s).value();
}

// Icon t of the list drawn on a white bitmap of the given size, as the icon field should show it.
QImage iconOnWhite(const Tfrm& f, int t, QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    ui(f).ImageList1.draw(p, 0, 0, t);
    return img;
}

} // namespace

class EditorsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QDir(root.path()).mkpath(QStringLiteral("elsewhere"));
    }

    // A picture file of the given size and format in a folder other than the working folder.
    QString picture(const QString& name, QSize size, const char* format, QColor colour = Qt::darkCyan) const {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        const QString p = root.path() + QStringLiteral("/elsewhere/") + name;
        EXPECT_TRUE(img.save(p, format)) << p.toStdString();
        return p;
    }

    // The pages, reached through Next as a user reaches them (creation mode).
    void toAppearancePage(Tfrm& f) {
        if (ui(f).Pan3->isVisible()) {
            ui(f).RadioGroup1->item(0)->click();
            press(ui(f).BitBtn1);
        }
        ASSERT_TRUE(ui(f).Pan4->isVisible());
    }
    void toGradePage(Tfrm& f) {
        if (!ui(f).Pan4->isVisible())
            toAppearancePage(f);
        press(ui(f).BitBtn1);
        ASSERT_TRUE(ui(f).Pan6->isVisible());
    }
    // From the answer page Next stores the question and opens the next question page.
    void toQuestionPage(Tfrm& f) {
        if (!ui(f).Pan8->isVisible() && !ui(f).Pan6->isVisible())
            toGradePage(f);
        // Each question page of the last planned file asks first; OK plans one file more.
        if (ui(f).SpinEdit1->value() == view(f).state().fileNo)
            dialogs.expectConfirm(ModalResult::Ok,
                                  QStringLiteral("Все файлы, которые Вы планировали, созданы. Если "
                                                 "будете создавать еще, нажмите ОК. "));
        press(ui(f).BitBtn1);
        ASSERT_TRUE(ui(f).Pan7->isVisible());
    }

    // Questions 1..counts.size() entered as a user enters them (creation mode): "Вопрос k" with
    // counts[k - 1] answers "ответ k.j", the first one right; question 2 has the picture
    // "2_ris.jpg" of the working folder. The question page of the next question stays on screen.
    void enterQuestions(Tfrm& f, const std::vector<int>& counts) {
        if (!ui(f).Pan7->isVisible())
            toQuestionPage(f);
        QImage img(QSize(8, 8), QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        ASSERT_TRUE(img.save(path(QStringLiteral("2_ris.jpg")), "JPG"));
        for (int k = 1; k <= int(counts.size()); ++k) {
            ASSERT_EQ(view(f).state().entryNo, k) << "the question page of question " << k;
            ui(f).Memo3->setText(QStringLiteral("Вопрос %1").arg(k));
            ui(f).SpinEdit3->setValue(counts[std::size_t(k - 1)]);
            press(ui(f).BitBtn9);
            for (int j = 1; j <= counts[std::size_t(k - 1)]; ++j) {
                ui(f).otvety[std::size_t(j)]->setText(QStringLiteral("ответ %1.%2").arg(k).arg(j));
                ui(f).bally[std::size_t(j)]->setValue(j == 1 ? 1 : 0);
            }
            if (k == 2) {
                dialogs.expectPicture(path(QStringLiteral("2_ris.jpg")));
                press(ui(f).BitBtn10);
            }
            press(ui(f).BitBtn1);
            ASSERT_TRUE(ui(f).Pan7->isVisible());
        }
    }
    // n questions entered, with 1..3 answers each.
    void storeQuestions(Tfrm& f, int n) {
        std::vector<int> counts;
        for (int k = 1; k <= n; ++k)
            counts.push_back(1 + (k - 1) % 3);
        enterQuestions(f, counts);
    }

    // Stored question k on the answer page, reached by Back from the question page after the
    // stored ones (or from a later stored question) and Next from an earlier one.
    void showStored(Tfrm& f, int k) {
        while (view(f).state().shownNo > k)
            press(ui(f).BitBtn7);
        while (view(f).state().shownNo < k)
            press(ui(f).BitBtn1);
        ASSERT_EQ(view(f).state().shownNo, k);
        ASSERT_TRUE(ui(f).Pan8->isVisible());
        ASSERT_TRUE(ui(f).BitBtn27->isEnabled());
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    static void otvetyText(Tfrm& f, int j, const QString& text) {
        ui(f).otvety[std::size_t(j)]->setText(text);
    }
};

// ----- appearance page -----

TEST_F(EditorsTest, ColourButtonsStoreTheChosenColourAndRestoreTheDefaultOnCancel) {
    Tfrm& f = start();
    toAppearancePage(f);
    // Nothing chosen: the defaults with "$", white samples.
    EXPECT_EQ(view(f).state().mainColor, QStringLiteral("$00FFFF2B"));
    EXPECT_EQ(view(f).state().barColor, QStringLiteral("$00DCB9FF"));
    EXPECT_EQ(view(f).state().centerColor, QStringLiteral("$00BBFFFF"));
    for (widgets::Shape* s : {ui(f).Shape1, ui(f).Shape2, ui(f).Shape3})
        EXPECT_EQ(s->brushColor(), QColor(Qt::white));

    struct Case {
        widgets::BitBtn* button;
        widgets::Shape* sample;
        const QString* colour;
        QColor chosen;
        QString written;
        QString byDefault;
    };
    const Case cases[] = {
        {ui(f).BitBtn3, ui(f).Shape1, &view(f).state().mainColor, QColor(255, 0, 0),
         QStringLiteral("000000FF"), QStringLiteral("$00FFFF2B")},
        {ui(f).BitBtn4, ui(f).Shape2, &view(f).state().barColor, QColor(0x12, 0xAB, 0x5C),
         QStringLiteral("005CAB12"), QStringLiteral("$00DCB9FF")},
        {ui(f).BitBtn5, ui(f).Shape3, &view(f).state().centerColor, QColor(0, 0, 1),
         QStringLiteral("00010000"), QStringLiteral("$00BBFFFF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        dialogs.expectColor(c.chosen);
        press(c.button);
        EXPECT_EQ(*c.colour, c.written);
        EXPECT_EQ(c.sample->brushColor(), c.chosen);
        // The dialog opens again with the colour chosen last; a cancel restores the default string
        // and leaves the sample as it is.
        dialogs.expectColor(std::nullopt);
        press(c.button);
        EXPECT_EQ(dialogs.lastInitialColor(), c.chosen);
        EXPECT_EQ(*c.colour, c.byDefault);
        EXPECT_EQ(c.sample->brushColor(), c.chosen);
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(EditorsTest, IconChooserDrawsTheIconAndBringsBackTheTopicsInSectionsMode) {
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Tfrm& f = start();
        toAppearancePage(f);
        ui(f).RadioGroup2->item(mode)->click();
        EXPECT_EQ(shown(ui(f).Memo7), mode == 2);
        press(ui(f).BitBtn6);
        EXPECT_TRUE(ui(f).Pan9->isVisible());
        EXPECT_FALSE(shown(ui(f).Memo7));
        press(ui(f).BitBtn6); // again while open: nothing changes
        EXPECT_TRUE(ui(f).Pan9->isVisible());

        press(ui(f).iconButtons[4]);
        EXPECT_EQ(view(f).state().iconNo, QStringLiteral("4"));
        EXPECT_FALSE(shown(ui(f).Pan9));
        EXPECT_EQ(shown(ui(f).Memo7), mode == 2);
        EXPECT_EQ(ui(f).Image3->picture(), iconOnWhite(f, 4, ui(f).Image3->size()));
    }
}

TEST_F(EditorsTest, ASecondIconReplacesTheFirstCompletely) {
    Tfrm& f = start();
    toAppearancePage(f);
    for (const auto& [first, second] : {std::pair{0, 5}, std::pair{6, 1}, std::pair{7, 9}}) {
        SCOPED_TRACE(QStringLiteral("%1 then %2").arg(first).arg(second).toStdString());
        press(ui(f).BitBtn6);
        press(ui(f).iconButtons[std::size_t(first)]);
        const QSize before = ui(f).Image3->picture().size();
        press(ui(f).BitBtn6);
        press(ui(f).iconButtons[std::size_t(second)]);
        EXPECT_EQ(view(f).state().iconNo, QString::number(second));
        // Icons 0..2 cut the bitmap to the list's size; the others draw onto the bitmap there is.
        const QSize size = second <= 2 ? ui(f).ImageList1.at(second).size() : before;
        EXPECT_EQ(ui(f).Image3->picture(), iconOnWhite(f, second, size));
    }
}

TEST_F(EditorsTest, PasswordFieldLetsThroughDigitsAndLatinAndCyrillicLetters) {
    Tfrm& f = start();
    toAppearancePage(f);
    EXPECT_EQ(ui(f).Edit2->echoMode(), QLineEdit::Password);
    const std::pair<QString, QString> typed[] = {
        {QStringLiteral("ab1Щ"), QStringLiteral("ab1Щ")},
        {QStringLiteral("a b!-"), QStringLiteral("ab")},
        {QStringLiteral("ёЁжЖ"), QStringLiteral("жЖ")},
        {QStringLiteral("Zz09АЯая"), QStringLiteral("Zz09АЯая")},
        {QStringLiteral("x.,;:_*\"'№é€"), QStringLiteral("x")},
        {QStringLiteral("q"), QStringLiteral("q")},
        {QStringLiteral("0123456789abcdefghij"), QStringLiteral("0123456789abcdefghij")},
    };
    for (const auto& [keys, kept] : typed) {
        SCOPED_TRACE(keys.toStdString());
        ui(f).Edit2->clear();
        type(ui(f).Edit2, keys);
        EXPECT_EQ(ui(f).Edit2->text(), kept);
    }
    // Enter is dropped; Backspace works.
    ui(f).Edit2->setText(QStringLiteral("abc"));
    ui(f).Edit2->end(false);
    QTest::keyClick(ui(f).Edit2, Qt::Key_Return);
    QTest::keyClick(ui(f).Edit2, Qt::Key_Backspace);
    EXPECT_EQ(ui(f).Edit2->text(), QStringLiteral("ab"));

    // The edges of the ranges, character by character (Backspace 8 and 16 pass).
    const std::pair<char16_t, bool> edges[] = {
        {8, true},      {16, true},      {13, false},     {32, false},     {u'/', false},   {u':', false},
        {u'@', false},  {u'[', false},   {u'`', false},   {u'{', false},   {0x040F, false}, {0x0410, true},
        {0x044F, true}, {0x0450, false}, {0x0401, false}, {0x0451, false}, {0xC0, false},   {0xFF, false}};
    for (const auto& [code, passes] : edges) {
        QChar c(code);
        f.Edit2KeyPress(c);
        EXPECT_EQ(c.unicode(), passes ? code : 0) << int(code);
    }
}

TEST_F(EditorsTest, TitleHintShowsTheTitle) {
    Tfrm& f = start();
    toAppearancePage(f);
    auto moveMouse = [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), ui(f).Edit1->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ui(f).Edit1, &move);
    };
    moveMouse();
    EXPECT_EQ(ui(f).Edit1->toolTip(), QStringLiteral("Ввести название программы"));
    const QString title = QStringLiteral("Проверочный тест по биологии для учеников девятого класса");
    type(ui(f).Edit1, title);
    moveMouse();
    EXPECT_EQ(ui(f).Edit1->toolTip(), title);
    ui(f).Edit1->clear();
    moveMouse();
    EXPECT_EQ(ui(f).Edit1->toolTip(), QStringLiteral("Ввести название программы"));
}

TEST_F(EditorsTest, EnterAddsNothingToTheDescriptionAndQuestionMemos) {
    Tfrm& f = start();
    toAppearancePage(f);
    ui(f).Pan7->show();
    ui(f).Pan8->show();
    for (widgets::Memo* m : {ui(f).Memo6, ui(f).Memo3, ui(f).Memo5}) {
        SCOPED_TRACE(m->objectName().toStdString());
        m->clear();
        type(m, QStringLiteral("Вопрос"));
        QTest::keyClick(m, Qt::Key_Return);
        QTest::keyClick(m, Qt::Key_Enter);
        QTest::keyClick(m, Qt::Key_Return, Qt::ShiftModifier);
        type(m, QStringLiteral(" дальше"));
        EXPECT_EQ(m->text(), QStringLiteral("Вопрос дальше"));
    }
}

// ----- grade-level editor -----

TEST_F(EditorsTest, LevelsAreAddedAndRemovedWithinTwoToTen) {
    Tfrm& f = start();
    toGradePage(f);
    auto present = [&] {
        int n = 0;
        for (std::size_t i = 1; i <= 10; ++i)
            n += shown(ui(f).ocenca[i]) ? 1 : 0;
        return n;
    };
    // Two levels: none can go.
    dialogs.expectMessage(QStringLiteral("Меньше нельзя! Должна быть хотя бы 1 оценка!"));
    press(ui(f).BitBtn26);
    EXPECT_EQ(present(), 2);
    EXPECT_EQ(ui(f).SpinEdit2->value(), 2);

    // A new level is empty with percentage 1 and takes its place in the tab order.
    press(ui(f).BitBtn25);
    EXPECT_EQ(ui(f).SpinEdit2->value(), 3);
    EXPECT_EQ(present(), 3);
    for (QWidget* w : std::initializer_list<QWidget*>{ui(f).ocenca[3], ui(f).komment[3], ui(f).prozent[3],
                                                      ui(f).knopki[3], ui(f).risunok[3]})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(ui(f).prozent[3]->text(), QStringLiteral("1"));
    EXPECT_EQ(widgets::tabPosition(ui(f).ocenca[3]), widgets::tabPosition(ui(f).prozent[2]) + 1);
    EXPECT_EQ(widgets::tabPosition(ui(f).komment[3]), widgets::tabPosition(ui(f).ocenca[3]) + 1);
    EXPECT_EQ(widgets::tabPosition(ui(f).prozent[3]), widgets::tabPosition(ui(f).komment[3]) + 1);

    // Up to ten, then the message.
    for (int n = 4; n <= 10; ++n)
        press(ui(f).BitBtn25);
    EXPECT_EQ(present(), 10);
    EXPECT_EQ(ui(f).SpinEdit2->value(), 10);
    dialogs.expectMessage(QStringLiteral("Больше нельзя! Итак слишком много!"));
    press(ui(f).BitBtn25);
    EXPECT_EQ(present(), 10);
    EXPECT_EQ(ui(f).SpinEdit2->value(), 10);

    // From ten down to five; level 5 filled in, removed (its contents stay in the controls) and added
    // again cleared.
    for (int n = 10; n > 5; --n)
        press(ui(f).BitBtn26);
    EXPECT_EQ(present(), 5);
    ui(f).ocenca[5]->setText(QStringLiteral("отлично"));
    ui(f).komment[5]->setText(QStringLiteral("Молодец!"));
    ui(f).prozent[5]->setValue(90);
    ui(f).risunok[5]->setCaption(QStringLiteral("a.jpg"));
    press(ui(f).BitBtn26);
    EXPECT_EQ(ui(f).SpinEdit2->value(), 4);
    EXPECT_FALSE(shown(ui(f).ocenca[5]));
    EXPECT_FALSE(shown(ui(f).risunok[5]));
    EXPECT_EQ(ui(f).ocenca[5]->text(), QStringLiteral("отлично"));
    press(ui(f).BitBtn25);
    EXPECT_EQ(ui(f).SpinEdit2->value(), 5);
    EXPECT_TRUE(ui(f).ocenca[5]->text().isEmpty());
    EXPECT_TRUE(ui(f).komment[5]->text().isEmpty());
    EXPECT_TRUE(ui(f).risunok[5]->caption().isEmpty());
    EXPECT_EQ(ui(f).prozent[5]->value(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

// Back to the appearance page, fewer levels asked for: the grade-level page shows just those, as
// the settings file keeps just those; a level added then is the one after them.
TEST_F(EditorsTest, FewerLevelsAskedForAfterBackLeaveNoRowsThatWouldNotBeWritten) {
    Tfrm& f = start();
    toGradePage(f);
    press(ui(f).BitBtn25);
    press(ui(f).BitBtn25);
    ui(f).ocenca[3]->setText(QStringLiteral("хорошо"));
    ASSERT_EQ(ui(f).SpinEdit2->value(), 4);
    // On to question 1 and back twice: the grade-level page, then the appearance page.
    toQuestionPage(f);
    press(ui(f).BitBtn7);
    ASSERT_TRUE(ui(f).Pan6->isVisible());
    press(ui(f).BitBtn7);
    ASSERT_TRUE(ui(f).Pan4->isVisible());
    ui(f).SpinEdit2->setValue(2);
    press(ui(f).BitBtn1);
    ASSERT_TRUE(ui(f).Pan6->isVisible());
    for (std::size_t i = 1; i <= 10; ++i)
        EXPECT_EQ(shown(ui(f).ocenca[i]), i <= 2) << i;
    press(ui(f).BitBtn25);
    EXPECT_EQ(ui(f).SpinEdit2->value(), 3);
    EXPECT_TRUE(ui(f).ocenca[3]->isVisible());
    EXPECT_TRUE(ui(f).ocenca[3]->text().isEmpty());
    EXPECT_FALSE(shown(ui(f).ocenca[4]));
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(EditorsTest, EnterWalksNameMessagePercentageNextName) {
    Tfrm& f = start();
    toGradePage(f);
    press(ui(f).BitBtn25); // level 3, added by the button
    ui(f).ocenca[1]->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(focused(), ui(f).ocenca[1]);
    type(ui(f).ocenca[1], QStringLiteral("отлично"));
    const std::vector<QWidget*> walk = {ui(f).komment[1], ui(f).prozent[1], ui(f).ocenca[2],
                                        ui(f).komment[2], ui(f).prozent[2], ui(f).ocenca[3],
                                        ui(f).komment[3], ui(f).prozent[3]};
    for (QWidget* next : walk) {
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(focused(), next) << next->objectName().toStdString() << " expected, got "
                                   << (focused() ? focused()->objectName().toStdString() : "nothing");
    }
    // Enter moved on without changing what was typed.
    EXPECT_EQ(ui(f).ocenca[1]->text(), QStringLiteral("отлично"));
}

TEST_F(EditorsTest, PictureOfALevelIsPreviewedAndCopiedUnderTheFirstFreeName) {
    Tfrm& f = start();
    toGradePage(f);
    ui(f).Label17->setCaption(QStringLiteral("question.jpg"));
    const QString a = picture(QStringLiteral("a.jpg"), {300, 200}, "JPG");
    dialogs.expectPicture(a);
    press(ui(f).knopki[2]);
    EXPECT_EQ(view(f).state().gradeRow, 2);
    EXPECT_EQ(ui(f).risunok[2]->caption(), QStringLiteral("a.jpg"));
    EXPECT_TRUE(ui(f).Image5->isVisible());
    EXPECT_FALSE(ui(f).Image1->isVisible());
    EXPECT_TRUE(ui(f).BitBtn8->isEnabled());

    press(ui(f).BitBtn8);
    EXPECT_EQ(fileBytes(path(QStringLiteral("0_ris.jpg"))), fileBytes(a));
    EXPECT_EQ(view(f).state().picNum, 0);
    EXPECT_EQ(ui(f).risunok[2]->caption(), QStringLiteral("0_ris.jpg"));
    EXPECT_EQ(ui(f).Label17->caption(), QStringLiteral("question.jpg"));
    EXPECT_FALSE(ui(f).BitBtn8->isEnabled());

    // 0_ris.jpg exists now: the next copy is 1_ris.jpg and the first copy stays as it was.
    const QString b = picture(QStringLiteral("b.jpg"), {120, 90}, "JPG", Qt::yellow);
    dialogs.expectPicture(b);
    press(ui(f).knopki[1]);
    press(ui(f).BitBtn8);
    EXPECT_EQ(ui(f).risunok[1]->caption(), QStringLiteral("1_ris.jpg"));
    EXPECT_EQ(ui(f).risunok[2]->caption(), QStringLiteral("0_ris.jpg"));
    EXPECT_EQ(fileBytes(path(QStringLiteral("1_ris.jpg"))), fileBytes(b));
    EXPECT_EQ(fileBytes(path(QStringLiteral("0_ris.jpg"))), fileBytes(a));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files),
              (QStringList{QStringLiteral("0_ris.jpg"), QStringLiteral("1_ris.jpg")}));
}

TEST_F(EditorsTest, ACopyKeepsTheEncodingThePictureWasLoadedIn) {
    struct Case {
        const char* format;
        QByteArray magic;
    };
    for (const Case& c : {Case{"BMP", "BM"}, Case{"PNG", "\x89PNG"}, Case{"JPG", "\xFF\xD8"}}) {
        SCOPED_TRACE(c.format);
        Tfrm& f = start();
        toGradePage(f);
        removeFile(path(QStringLiteral("0_ris.jpg")));
        const QString p =
            picture(QStringLiteral("pic.") + QString::fromLatin1(c.format).toLower(), {64, 48}, c.format);
        dialogs.expectPicture(p);
        press(ui(f).knopki[1]);
        press(ui(f).BitBtn8);
        const QByteArray copied = fileBytes(path(QStringLiteral("0_ris.jpg")));
        EXPECT_EQ(copied, fileBytes(p));
        EXPECT_TRUE(copied.startsWith(c.magic));
    }
}

TEST_F(EditorsTest, ACancelledPictureDialogTakesTheNameLastPicked) {
    Tfrm& f = start();
    toGradePage(f);
    press(ui(f).BitBtn25);
    // First use, cancelled: the level has no picture, and there is nothing to copy.
    ui(f).risunok[3]->setCaption(QStringLiteral("old.jpg"));
    dialogs.expectPicture(std::nullopt);
    press(ui(f).knopki[3]);
    EXPECT_TRUE(ui(f).risunok[3]->caption().isEmpty());
    EXPECT_EQ(view(f).state().gradeRow, 3);
    EXPECT_TRUE(ui(f).BitBtn8->isEnabled());
    EXPECT_FALSE(ui(f).Image5->isVisible());
    ui(f).risunok[3]->setCaption(QStringLiteral("kept.jpg"));
    dialogs.expectMessage(QStringLiteral("Сначала выберите рисунок!"));
    press(ui(f).BitBtn8);
    EXPECT_EQ(ui(f).risunok[3]->caption(), QStringLiteral("kept.jpg"));
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());

    // After a pick for level 2, a cancel for level 3 takes the level 2 file's name.
    dialogs.expectPicture(picture(QStringLiteral("a.jpg"), {40, 80}, "JPG"));
    press(ui(f).knopki[2]);
    EXPECT_TRUE(ui(f).Image6->isVisible());
    dialogs.expectPicture(std::nullopt);
    press(ui(f).knopki[3]);
    EXPECT_EQ(ui(f).risunok[3]->caption(), QStringLiteral("a.jpg"));
    EXPECT_EQ(ui(f).risunok[2]->caption(), QStringLiteral("a.jpg"));
    EXPECT_TRUE(ui(f).Image6->isVisible());

    // The question's picture button shares the dialog and its last name.
    toQuestionPage(f);
    press(ui(f).BitBtn9);
    dialogs.expectPicture(std::nullopt);
    press(ui(f).BitBtn10);
    EXPECT_EQ(ui(f).Label17->caption(), QStringLiteral("a.jpg"));
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(EditorsTest, APictureThatCannotBeLoadedOrCopiedLeavesTheLabelAsItWas) {
    Tfrm& f = start();
    toGradePage(f);
    const QString good = picture(QStringLiteral("good.png"), {50, 50}, "PNG");
    dialogs.expectPicture(good);
    press(ui(f).knopki[1]);
    QFile broken(root.path() + QStringLiteral("/elsewhere/broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is no picture");
    broken.close();

    dialogs.expectPicture(broken.fileName()).expectError();
    press(ui(f).knopki[2]);
    EXPECT_TRUE(ui(f).risunok[2]->caption().isEmpty());
    EXPECT_EQ(view(f).state().gradeRow, 2);
    EXPECT_TRUE(ui(f).BitBtn8->isEnabled());
    EXPECT_TRUE(dialogs.shown().last().contains(QStringLiteral("broken.jpg")));

    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(EditorsTest, AFailedCopyLeavesNoPictureAndTheLabelAsItWas) {
    using Op = data::FaultyFileSystem::Op;
    Tfrm& f = start();
    toGradePage(f);
    data::RealFileSystem real;
    data::FaultyFileSystem faulty(real);
    data::ScopedFileSystem scoped(faulty);
    // The calls of a copy that succeeds.
    dialogs.expectPicture(picture(QStringLiteral("good.png"), {50, 50}, "PNG"));
    press(ui(f).knopki[2]);
    faulty.failCall(0);
    press(ui(f).BitBtn8);
    const std::vector<Op> ops = faulty.log();
    ASSERT_GE(ops.size(), 4u);
    ASSERT_TRUE(removeFile(path(QStringLiteral("0_ris.jpg"))));

    const QString reason = QStringLiteral("ошибка ввода-вывода");
    for (std::size_t n = 1; n <= ops.size(); ++n) {
        SCOPED_TRACE(n);
        ui(f).risunok[2]->setCaption(QStringLiteral("good.png"));
        ui(f).BitBtn8->setEnabled(true);
        faulty.failCall(int(n));
        // Only the folder's flush and the read-only mark come after the rename: the copy is then in
        // place all the same.
        const bool copied = ops[n - 1] == Op::SetReadOnly || ops[n - 1] == Op::FlushFolder;
        dialogs.expectError();
        press(ui(f).BitBtn8);
        EXPECT_TRUE(faulty.failed());
        EXPECT_TRUE(dialogs.shown().last().contains(reason)) << dialogs.shown().last().toStdString();
        if (copied) {
            EXPECT_EQ(ui(f).risunok[2]->caption(), QStringLiteral("0_ris.jpg"));
            EXPECT_TRUE(removeFile(path(QStringLiteral("0_ris.jpg"))));
        } else {
            EXPECT_EQ(ui(f).risunok[2]->caption(), QStringLiteral("good.png"));
            EXPECT_TRUE(ui(f).BitBtn8->isEnabled());
        }
        EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty())
            << QDir(folder()).entryList().join(' ').toStdString();
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

// ----- question editor -----

TEST_F(EditorsTest, InputTurnsTheQuestionIntoFreshAnswerRows) {
    Tfrm& f = start();
    toQuestionPage(f);
    type(ui(f).Memo3, QStringLiteral("Сколько ног у паука?"));
    ui(f).SpinEdit3->setValue(3);
    press(ui(f).BitBtn9);
    EXPECT_TRUE(ui(f).Pan8->isVisible());
    EXPECT_FALSE(ui(f).Pan7->isVisible());
    EXPECT_EQ(ui(f).Memo5->text(), QStringLiteral("Сколько ног у паука?"));
    EXPECT_EQ(ui(f).Memo3->text(), QStringLiteral("Сколько ног у паука?"));
    EXPECT_EQ(ui(f).Memo4->text().size(), 466);
    EXPECT_TRUE(
        ui(f).Memo4->text().startsWith(QStringLiteral("Введите альтернативные ответы и баллы за них.")));
    for (std::size_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(shown(ui(f).otvety[i]), i <= 3) << i;
        EXPECT_EQ(shown(ui(f).bally[i]), i <= 3) << i;
        if (i <= 3) {
            EXPECT_TRUE(ui(f).otvety[i]->text().isEmpty());
            EXPECT_EQ(ui(f).bally[i]->text(), QStringLiteral("0"));
            EXPECT_EQ(widgets::tabPosition(ui(f).otvety[i]), 2 * int(i - 1));
            EXPECT_EQ(widgets::tabPosition(ui(f).bally[i]), 2 * int(i) - 1);
        }
    }
    EXPECT_EQ(focused(), ui(f).otvety[1]);
    EXPECT_FALSE(ui(f).BitBtn7->isEnabled());
    EXPECT_FALSE(ui(f).BitBtn11->isEnabled());
    EXPECT_TRUE(ui(f).BitBtn1->isEnabled());
    EXPECT_TRUE(ui(f).BitBtn14->isEnabled());
    EXPECT_TRUE(ui(f).BitBtn10->isVisible());
    EXPECT_FALSE(ui(f).BitBtn12->isEnabled());
    EXPECT_FALSE(ui(f).BitBtn13->isEnabled());

    // Enter walks answer, points, next answer.
    for (QWidget* next :
         std::initializer_list<QWidget*>{ui(f).bally[1], ui(f).otvety[2], ui(f).bally[2], ui(f).otvety[3]}) {
        QTest::keyClick(focused(), Qt::Key_Return);
        EXPECT_EQ(focused(), next) << next->objectName().toStdString();
    }

    // The next question gets fresh rows, and a count typed past the range reads as eight rows.
    ui(f).otvety[1]->setText(QStringLiteral("восемь"));
    ui(f).bally[1]->setValue(1);
    toQuestionPage(f);
    ui(f).SpinEdit3->setText(QStringLiteral("12"));
    press(ui(f).BitBtn9);
    for (std::size_t i = 1; i <= 8; ++i) {
        EXPECT_TRUE(shown(ui(f).otvety[i])) << i;
        EXPECT_TRUE(ui(f).otvety[i]->text().isEmpty());
        EXPECT_EQ(ui(f).bally[i]->value(), 0);
    }
}

TEST_F(EditorsTest, OneAnswerMoreOrLessChangesTheRecordAtOnce) {
    Tfrm& f = start();
    enterQuestions(f, {1, 2, 3, 8});
    // Question 3 has three answers: a fourth row, empty, counted at once.
    showStored(f, 3);
    ui(f).BitBtn14->setEnabled(false);
    press(ui(f).BitBtn12);
    EXPECT_TRUE(ui(f).BitBtn14->isEnabled());
    EXPECT_EQ(view(f).state().questions.at(3).answerCount, 4);
    EXPECT_EQ(ui(f).SpinEdit3->value(), 4);
    EXPECT_TRUE(shown(ui(f).otvety[4]));
    EXPECT_TRUE(ui(f).otvety[4]->text().isEmpty());
    EXPECT_EQ(ui(f).bally[4]->value(), 0);
    EXPECT_EQ(widgets::tabPosition(ui(f).otvety[4]), widgets::tabPosition(ui(f).otvety[3]) + 2);
    EXPECT_EQ(widgets::tabPosition(ui(f).bally[4]), widgets::tabPosition(ui(f).bally[3]) + 2);
    // And removed again: the row goes, the record counts three.
    press(ui(f).BitBtn13);
    EXPECT_EQ(view(f).state().questions.at(3).answerCount, 3);
    EXPECT_FALSE(shown(ui(f).otvety[4]));
    EXPECT_TRUE(shown(ui(f).otvety[3]));

    // Eight answers: no more.
    showStored(f, 4);
    ui(f).BitBtn14->setEnabled(false);
    dialogs.expectMessage(QStringLiteral("Больше нельзя! Итак слишком много альтернативных ответов!"));
    press(ui(f).BitBtn12);
    EXPECT_EQ(view(f).state().questions.at(4).answerCount, 8);
    EXPECT_TRUE(ui(f).BitBtn14->isEnabled());

    // One answer: no less.
    showStored(f, 1);
    ui(f).BitBtn14->setEnabled(false);
    dialogs.expectMessage(QStringLiteral("Меньше нельзя! Должен быть хотя бы 1 ответ!"));
    press(ui(f).BitBtn13);
    EXPECT_EQ(view(f).state().questions.at(1).answerCount, 1);
    EXPECT_TRUE(shown(ui(f).otvety[1]));
    EXPECT_TRUE(ui(f).BitBtn14->isEnabled());
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(EditorsTest, SaveChangesCopiesTheAnswerPageIntoTheRecord) {
    struct Case {
        std::vector<int> points;
        std::uint8_t severalRight;
    };
    const Case cases[] = {{{0, 1, 0}, 0}, {{1, 1, 0}, 1}, {{0, 0, 0}, 1},
                          {{7}, 0},       {{0}, 1},       {{0, 10, 0, 0}, 0}};
    for (const Case& c : cases) {
        Tfrm& f = start();
        enterQuestions(f, {1, int(c.points.size()), 3});
        showStored(f, 2);
        ui(f).Memo5->setText(QStringLiteral("Первая строка\nвторая строка"));
        for (std::size_t j = 1; j <= c.points.size(); ++j) {
            ui(f).otvety[j]->setText(QStringLiteral("Ответ №%1").arg(j));
            ui(f).bally[j]->setValue(c.points[j - 1]);
        }
        ui(f).Label17->setCaption(
            QStringLiteral("очень_длинное_имя_рисунка_1234")); // 30 characters, the most
        press(ui(f).BitBtn14);
        const data::TZapis& z = view(f).state().questions.at(2);
        EXPECT_EQ(z.severalRight, c.severalRight) << c.points.size();
        EXPECT_EQ(z.answerCount, c.points.size());
        EXPECT_EQ(z.questionText, cp1251(QStringLiteral("Первая строка вторая строка")));
        for (std::size_t j = 1; j <= c.points.size(); ++j) {
            EXPECT_EQ(z.answers[j], cp1251(QStringLiteral("Ответ №%1").arg(j)));
            EXPECT_EQ(z.points[j], c.points[j - 1]);
        }
        EXPECT_EQ(z.hasPicture, 1);
        EXPECT_EQ(z.pictureName, cp1251(QStringLiteral("очень_длинное_имя_рисунка_1234")));
        // The neighbours are untouched, nothing is shown, the page stays.
        EXPECT_EQ(view(f).state().questions.at(1).questionText, cp1251(QStringLiteral("Вопрос 1")));
        EXPECT_EQ(view(f).state().questions.at(3).questionText, cp1251(QStringLiteral("Вопрос 3")));
        EXPECT_TRUE(ui(f).Pan8->isVisible());
    }
    // Without a picture name the record has no picture.
    Tfrm& f = start();
    storeQuestions(f, 3);
    showStored(f, 2);
    ui(f).Label17->setCaption(QString());
    press(ui(f).BitBtn14);
    EXPECT_EQ(view(f).state().questions.at(2).hasPicture, 0);
    EXPECT_TRUE(view(f).state().questions.at(2).pictureName.empty());
}

TEST_F(EditorsTest, AHundredAndFirstQuestionIsNeitherSavedNorStored) {
    Tfrm& f = start();
    storeQuestions(f, 100);
    // The question page of question 101, as the walk opens it after 100 stored questions: Back to
    // question 100 and Next again, so that "Сохранить изменения" is on screen.
    press(ui(f).BitBtn7);
    press(ui(f).BitBtn1);
    ASSERT_TRUE(ui(f).Pan7->isVisible());
    ASSERT_EQ(view(f).state().shownNo, 101);
    type(ui(f).Memo3, QStringLiteral("Сто первый"));
    press(ui(f).BitBtn9);
    otvetyText(f, 1, QStringLiteral("ответ"));
    // Saved into the slot of question 101, which no file ever takes.
    press(ui(f).BitBtn14);
    dialogs.expectMessage(
        QStringLiteral("Больше нельзя! В текстовом файле не может быть больше 100 вопросов!"));
    press(ui(f).BitBtn1);
    EXPECT_EQ(view(f).state().entryNo, 101);
    EXPECT_EQ(view(f).state().questions.at(100).questionText, cp1251(QStringLiteral("Вопрос 100")));
}

TEST_F(EditorsTest, SaveChangesRefusesAPictureNameTheFileCannotHold) {
    Tfrm& f = start();
    storeQuestions(f, 3);
    showStored(f, 2);
    const data::TZapis before = view(f).state().questions.at(2);
    ui(f).Memo5->setText(QStringLiteral("изменённый вопрос"));
    ui(f).Label17->setCaption(QStringLiteral("café☕.jpg"));
    dialogs.expectMessage(cp_text::pictureNameRefusal(QStringLiteral("café☕.jpg")));
    press(ui(f).BitBtn14);
    EXPECT_EQ(view(f).state().questions.at(2).questionText, before.questionText);
    EXPECT_EQ(view(f).state().questions.at(2).pictureName, before.pictureName);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(EditorsTest, RemovingAQuestionMovesTheLaterOnesUp) {
    Tfrm& f = start();
    // Question 2 keeps a third answer above its count: entered with three, one taken away.
    enterQuestions(f, {1, 3, 3, 1}); // entryNo 5; slot 5 is the question being entered
    showStored(f, 2);
    press(ui(f).BitBtn13);
    press(ui(f).BitBtn14);
    ASSERT_EQ(view(f).state().questions.at(2).answerCount, 2);
    ASSERT_EQ(view(f).state().questions.at(2).answers[3], cp1251(QStringLiteral("ответ 2.3")));
    // Refused: nothing changes. (A pending advance of an earlier removal, which the handler drops
    // first, is never pending while the button can be pressed: after the removal of the last
    // question the button stays disabled until Back or Next has dropped it.)
    dialogs.expectQuestion(ModalResult::No,
                           QStringLiteral("Вы действительно хотите удалить этот вопрос целиком?"));
    press(ui(f).BitBtn27);
    EXPECT_EQ(view(f).state().removedPending, 0);
    EXPECT_EQ(view(f).state().entryNo, 5);
    EXPECT_EQ(view(f).state().questions.at(2).questionText, cp1251(QStringLiteral("Вопрос 2")));
    EXPECT_TRUE(ui(f).BitBtn27->isEnabled());

    const data::TZapis q3 = view(f).state().questions.at(3);
    const data::TZapis q4 = view(f).state().questions.at(4);
    const data::TZapis q5 = view(f).state().questions.at(5);
    dialogs.expectQuestion(ModalResult::Yes);
    press(ui(f).BitBtn27);
    EXPECT_EQ(view(f).state().entryNo, 4);
    EXPECT_EQ(view(f).state().shownNo, 2);
    EXPECT_EQ(view(f).state().removedPending, 0);
    EXPECT_EQ(view(f).state().removedStepPending, 1);
    EXPECT_EQ(view(f).state().questions.at(2).questionText, q3.questionText);
    EXPECT_EQ(view(f).state().questions.at(2).answerCount, q3.answerCount);
    EXPECT_EQ(view(f).state().questions.at(2).answers[1], q3.answers[1]);
    EXPECT_EQ(view(f).state().questions.at(2).answers[3], q3.answers[3]);
    EXPECT_EQ(view(f).state().questions.at(2).pictureName, q3.pictureName);
    EXPECT_EQ(view(f).state().questions.at(2).hasPicture, q3.hasPicture);
    EXPECT_EQ(view(f).state().questions.at(3).questionText, q4.questionText);
    EXPECT_EQ(view(f).state().questions.at(4).questionText, q5.questionText);
    EXPECT_EQ(view(f).state().questions.at(5).questionText,
              q5.questionText); // no longer in use, left as it was
    // Question 3 has three answers, question 4 one: the third answer of slot 3 stays as it was.
    EXPECT_EQ(view(f).state().questions.at(3).answers[3], q3.answers[3]);
    // The page is emptied and the pictures are the decorative ones again.
    EXPECT_TRUE(ui(f).Memo5->text().isEmpty());
    EXPECT_TRUE(ui(f).Label17->caption().isEmpty());
    for (std::size_t j = 1; j <= 2; ++j) {
        EXPECT_TRUE(shown(ui(f).otvety[j]));
        EXPECT_TRUE(ui(f).otvety[j]->text().isEmpty());
        EXPECT_EQ(ui(f).bally[j]->value(), 0);
    }
    EXPECT_TRUE(ui(f).Image1->isVisible());
    EXPECT_TRUE(ui(f).Image2->isVisible());
    EXPECT_FALSE(ui(f).Image5->isVisible());
    EXPECT_FALSE(ui(f).Image6->isVisible());
    // The question now in this slot has not been seen: it cannot be removed before it is displayed.
    EXPECT_FALSE(ui(f).BitBtn27->isEnabled());
}

TEST_F(EditorsTest, RemovingTheLastStoredQuestionLeavesTheOthers) {
    Tfrm& f = start();
    storeQuestions(f, 4);
    const auto before = view(f).state().questions;
    showStored(f, 4);
    dialogs.expectQuestion(ModalResult::Yes);
    press(ui(f).BitBtn27);
    EXPECT_EQ(view(f).state().entryNo, 4);
    EXPECT_EQ(view(f).state().removedPending, 1);
    EXPECT_EQ(view(f).state().removedStepPending, 1);
    for (std::size_t k = 1; k <= 5; ++k)
        EXPECT_EQ(view(f).state().questions.at(k).questionText, before.at(k).questionText) << k;
    EXPECT_FALSE(ui(f).BitBtn27->isEnabled());
}

TEST_F(EditorsTest, AFileKeepsAtLeastTwoQuestions) {
    for (const auto& [stored, allowed] : {std::pair{2, false}, std::pair{3, true}}) {
        SCOPED_TRACE(stored);
        Tfrm& f = start();
        storeQuestions(f, stored);
        showStored(f, 1);
        dialogs.expectQuestion(ModalResult::Yes);
        if (!allowed)
            dialogs.expectMessage(QStringLiteral(
                "Для текстового файла слишком мало вопросов! Вопрос лучше переписывать, а не удалять!"));
        press(ui(f).BitBtn27);
        EXPECT_EQ(view(f).state().entryNo, allowed ? stored : stored + 1);
        EXPECT_EQ(view(f).state().removedStepPending, allowed ? 1 : 0);
        EXPECT_EQ(ui(f).Memo5->text().isEmpty(), allowed);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(EditorsTest, QuestionPictureIsChosenAndCopiedForTheQuestion) {
    Tfrm& f = start();
    toQuestionPage(f);
    press(ui(f).BitBtn9);
    // Cancelled on first use: no picture, but the copy button is enabled.
    dialogs.expectPicture(std::nullopt);
    press(ui(f).BitBtn10);
    EXPECT_TRUE(ui(f).Label17->caption().isEmpty());
    EXPECT_TRUE(ui(f).BitBtn8->isEnabled());

    const QString tall = picture(QStringLiteral("tall.bmp"), {60, 300}, "BMP");
    ui(f).risunok[1]->setCaption(QStringLiteral("grade.jpg"));
    ui(f).BitBtn8->show();
    dialogs.expectPicture(tall);
    press(ui(f).BitBtn10);
    EXPECT_EQ(ui(f).Label17->caption(), QStringLiteral("tall.bmp"));
    EXPECT_TRUE(ui(f).Image6->isVisible());
    EXPECT_FALSE(ui(f).Image2->isVisible());
    press(ui(f).BitBtn8);
    EXPECT_EQ(ui(f).Label17->caption(), QStringLiteral("0_ris.jpg"));
    EXPECT_EQ(ui(f).risunok[1]->caption(), QStringLiteral("grade.jpg"));
    EXPECT_EQ(fileBytes(path(QStringLiteral("0_ris.jpg"))), fileBytes(tall));
}

// One rule for a picture name, for a grade level and a question alike: a name the files cannot hold
// is refused when the picture is chosen, with a message pointing to "Копировать", which then gives
// the picture a name they can hold.
TEST_F(EditorsTest, PictureNamesTheFilesCannotHoldAreRefusedWhenChosen) {
    const QString thirtyOne = QString(27, QLatin1Char('n')) + QStringLiteral(".jpg");
    const struct {
        QString name;
        bool level;    // accepted for a grade level
        bool question; // accepted for a question
    } cases[] = {
        {QStringLiteral("снимок 12:30.jpg"), false, false}, // a stream colon on Windows
        {QStringLiteral("a\\b.jpg"), false, false},         // a separator on Windows
        {QStringLiteral("tab\t.jpg"), false, false},        // a control character
        {QStringLiteral("café☕.jpg"), false, false},        // not in the code page
        {thirtyOne, true, false},                           // longer than a question keeps
        {QStringLiteral("клетка 1.jpg"), true, true},
    };
    // Windows holds no file named with a backslash or a tab, so its dialog never returns one: those
    // names are chosen on the systems that hold them (the rule itself refuses them everywhere).
    const auto systemHolds = [](const QString& name) {
#ifdef _WIN32
        return !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('\t'));
#else
        Q_UNUSED(name);
        return true;
#endif
    };
    Tfrm& f = start();
    toGradePage(f);
    for (const auto& c : cases) {
        if (!systemHolds(c.name))
            continue;
        SCOPED_TRACE(c.name.toStdString());
        const QString file = picture(c.name, {40, 30}, "JPEG");
        ui(f).risunok[1]->setCaption(QStringLiteral("before.jpg"));
        dialogs.expectPicture(file);
        if (!c.level)
            dialogs.expectMessage(cp_text::pictureNameRefusal(c.name));
        press(ui(f).knopki[1]);
        EXPECT_EQ(ui(f).risunok[1]->caption(), c.level ? c.name : QStringLiteral("before.jpg"));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // "Копировать" gives the last refused one a name of its own.
    dialogs.expectPicture(picture(QStringLiteral("снимок 12:30.jpg"), {40, 30}, "JPEG"))
        .expectMessage(cp_text::pictureNameRefusal(QStringLiteral("снимок 12:30.jpg")));
    press(ui(f).knopki[1]);
    press(ui(f).BitBtn8);
    EXPECT_EQ(ui(f).risunok[1]->caption(), QStringLiteral("0_ris.jpg"));

    toQuestionPage(f);
    press(ui(f).BitBtn9);
    for (const auto& c : cases) {
        if (!systemHolds(c.name))
            continue;
        SCOPED_TRACE(c.name.toStdString());
        ui(f).Label17->setCaption(QString());
        dialogs.expectPicture(root.path() + QStringLiteral("/elsewhere/") + c.name);
        if (!c.question)
            dialogs.expectMessage(cp_text::pictureNameRefusal(c.name));
        press(ui(f).BitBtn10);
        EXPECT_EQ(ui(f).Label17->caption(), c.question ? c.name : QString());
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // A name put there otherwise is refused when the question is stored, and on writing.
    ui(f).Label17->setCaption(thirtyOne);
    dialogs.expectMessage(cp_text::pictureNameRefusal(thirtyOne));
    press(ui(f).BitBtn1);
    EXPECT_EQ(view(f).state().entryNo, 1);
    data::TZapis q;
    q.questionText = "Q";
    q.answerCount = 1;
    q.answers[1] = "a";
    q.points[1] = 1;
    q.hasPicture = 1;
    q.pictureName = "12:30.jpg";
    const auto checked = data::validateQuestions(std::vector{q});
    ASSERT_FALSE(checked.has_value());
    EXPECT_NE(wording::questionProblemText(checked.error()).find("Копировать"), std::string::npos);
}

// ----- picture preview -----

TEST_F(EditorsTest, PreviewShrinksThePictureIntoThePlaceOfADecorativePicture) {
    struct Case {
        QSize picture;
        bool wide;
        QSize shown;
    };
    // On a 1024 x 768 screen a wide preview fits 228 x 152, a tall one 152 x 228 (the places of the
    // decorative pictures).
    const Case cases[] = {
        {{100, 50}, true, {100, 50}},    {{800, 400}, true, {228, 114}},  {{400, 400}, true, {152, 152}},
        {{228, 50}, true, {228, 50}},    {{456, 101}, true, {228, 50}},   {{456, 103}, true, {228, 52}},
        {{300, 600}, false, {114, 228}}, {{120, 150}, false, {120, 150}}, {{50, 100}, false, {50, 100}},
        {{200, 250}, false, {152, 190}}, {{1368, 20}, true, {228, 3}},
    };
    Tfrm& f = start({1024, 768});
    ASSERT_EQ(QSize(view(f).state().landscapeMaxW, view(f).state().landscapeMaxH), QSize(228, 152));
    ASSERT_EQ(QSize(view(f).state().portraitMaxW, view(f).state().portraitMaxH), QSize(152, 228));
    const QPoint landscapeCorner = ui(f).Image1->pos();
    const QPoint portraitCorner = ui(f).Image2->pos();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.picture.width()).arg(c.picture.height()).toStdString());
        QImage img(c.picture, QImage::Format_RGB32);
        img.fill(Qt::red);
        ui(f).Image4->setPicture(img);
        view(f).showPicture();
        widgets::Image* preview = c.wide ? ui(f).Image5 : ui(f).Image6;
        EXPECT_EQ(preview->size(), c.shown);
        EXPECT_EQ(preview->picture(), img);
        EXPECT_EQ(preview->pos(), c.wide ? landscapeCorner : portraitCorner);
        EXPECT_EQ(ui(f).Image5->isVisible(), c.wide);
        EXPECT_EQ(ui(f).Image1->isVisible(), !c.wide);
        EXPECT_EQ(ui(f).Image6->isVisible(), !c.wide);
        EXPECT_EQ(ui(f).Image2->isVisible(), c.wide);
    }
}

// ----- the whole run -----

// Types each text into the field that has the focus, then Enter, as a user walks a row.
void typeWalk(const QStringList& fields) {
    for (const QString& text : fields) {
        testing_support::typeText(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

TEST_F(EditorsTest, EverythingSetOnTheAppearanceAndGradePagesReachesTheSettingsFileAndComesBack) {
    Tfrm& f = start();
    ui(f).RadioGroup1->item(0)->click();
    press(ui(f).BitBtn1);
    ASSERT_TRUE(ui(f).Pan4->isVisible());

    // The appearance page.
    dialogs.expectColor(QColor(255, 0, 0));
    press(ui(f).BitBtn3);
    dialogs.expectColor(QColor(0x10, 0x20, 0x30));
    press(ui(f).BitBtn4);
    dialogs.expectColor(QColor(1, 2, 3)).expectColor(std::nullopt);
    press(ui(f).BitBtn5);
    press(ui(f).BitBtn5);
    type(ui(f).Edit1, QStringLiteral("Биология, 9 класс"));
    press(ui(f).BitBtn6);
    press(ui(f).iconButtons[4]);
    type(ui(f).Edit2, QStringLiteral("Пароль 1!"));
    ui(f).SpinEdit1->stepBy(1);
    ui(f).Memo6->clear();
    type(ui(f).Memo6, QStringLiteral("Ответьте на вопросы.\nУдачи!"));
    ui(f).RadioGroup2->item(2)->click();
    ASSERT_TRUE(ui(f).Memo7->isVisible());
    ui(f).Memo7->moveCursor(QTextCursor::End);
    type(ui(f).Memo7, QStringLiteral("\nКлетка\nРастения"));
    ui(f).SpinEdit4->setFocus();
    ui(f).SpinEdit4->selectAll();
    testing_support::typeText(QApplication::focusWidget(), QStringLiteral("2"));
    press(ui(f).BitBtn1);

    // The grade-level page: three levels walked with Enter, two pictures.
    ASSERT_TRUE(ui(f).Pan6->isVisible());
    press(ui(f).BitBtn25);
    ui(f).ocenca[1]->setFocus();
    typeWalk({QStringLiteral("отлично"), QStringLiteral("Молодец!"), QStringLiteral("90"),
              QStringLiteral("хорошо"), QString(), QStringLiteral("70"), QStringLiteral("удовлетворительно"),
              QStringLiteral("Можно лучше"), QStringLiteral("50")});
    dialogs.expectPicture(picture(QStringLiteral("a.jpg"), {300, 200}, "JPG"));
    press(ui(f).knopki[2]);
    press(ui(f).BitBtn8);
    dialogs.expectPicture(picture(QStringLiteral("b.bmp"), {40, 90}, "BMP"));
    press(ui(f).knopki[3]);

    // Exit writes the settings.
    dialogs.expectConfirm(ModalResult::Ok)
        .expectMessage(QStringLiteral(
            "Успешно создан файл с именем: bio_0.txt ,который содержит общие установки теста."));
    f.close();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.pending(), 0);

    const QStringList expected = {
        QStringLiteral("Биология, 9 класс"),
        QStringLiteral("4"),
        QStringLiteral("000000FF"),
        QStringLiteral("00302010"),
        QStringLiteral("$00BBFFFF"),
        QStringLiteral("Пароль1"),
        QStringLiteral("2"),
        QStringLiteral("Ответьте на вопросы.Удачи!"),
        QStringLiteral("."),
        QStringLiteral("3"),
        QStringLiteral("отлично"),
        QStringLiteral("Молодец!"),
        QStringLiteral("90"),
        QStringLiteral("*"),
        QStringLiteral("хорошо"),
        QStringLiteral("*"),
        QStringLiteral("70"),
        QStringLiteral("0_ris.jpg"),
        QStringLiteral("удовлетворительно"),
        QStringLiteral("Можно лучше"),
        QStringLiteral("50"),
        QStringLiteral("b.bmp"),
        QStringLiteral("."),
        QStringLiteral("rasdel"),
        QStringLiteral("2"),
        QStringLiteral("Клетка"),
        QStringLiteral("Растения"),
        QStringLiteral("."),
    };
    QByteArray file = fileBytes(path(QStringLiteral("bio_0.txt")));
    ASSERT_TRUE(file.endsWith("\r\n"));
    EXPECT_EQ(decodedFile(path(QStringLiteral("bio_0.txt"))), expected);

    // Read back in editing mode, everything is where it was set.
    Tfrm& g = start();
    ui(g).RadioGroup1->item(1)->click();
    press(ui(g).BitBtn1);
    ASSERT_TRUE(ui(g).Pan4->isVisible());
    EXPECT_EQ(ui(g).Edit1->text(), QStringLiteral("Биология, 9 класс"));
    EXPECT_EQ(view(g).state().iconNo, QStringLiteral("4"));
    EXPECT_EQ(ui(g).Image3->picture(), iconOnWhite(g, 4, ui(g).Image3->size()));
    EXPECT_EQ(view(g).state().mainColor, QStringLiteral("000000FF"));
    EXPECT_EQ(view(g).state().barColor, QStringLiteral("00302010"));
    EXPECT_EQ(view(g).state().centerColor, QStringLiteral("$00BBFFFF"));
    EXPECT_EQ(ui(g).Shape1->brushColor(), QColor(255, 0, 0));
    EXPECT_EQ(ui(g).Shape2->brushColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(ui(g).Shape3->brushColor(), QColor(0xFF, 0xFF, 0xBB));
    EXPECT_EQ(ui(g).Edit2->text(), QStringLiteral("Пароль1"));
    EXPECT_EQ(ui(g).Memo6->text(), QStringLiteral("Ответьте на вопросы.Удачи!"));
    EXPECT_EQ(ui(g).SpinEdit2->value(), 3);
    const std::array<std::array<QString, 4>, 3> levels = {{
        {QStringLiteral("отлично"), QStringLiteral("Молодец!"), QStringLiteral("90"), QString()},
        {QStringLiteral("хорошо"), QString(), QStringLiteral("70"), QStringLiteral("0_ris.jpg")},
        {QStringLiteral("удовлетворительно"), QStringLiteral("Можно лучше"), QStringLiteral("50"),
         QStringLiteral("b.bmp")},
    }};
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(ui(g).ocenca[i]->text(), levels[i - 1][0]);
        EXPECT_EQ(ui(g).komment[i]->text(), levels[i - 1][1]);
        EXPECT_EQ(ui(g).prozent[i]->text(), levels[i - 1][2]);
        EXPECT_EQ(ui(g).risunok[i]->caption(), levels[i - 1][3]);
    }
    EXPECT_EQ(ui(g).RadioGroup2->itemIndex(), 2);
    EXPECT_EQ(ui(g).SpinEdit4->value(), 2);
    EXPECT_EQ(ui(g).Memo7->lines().mid(ui(g).Memo7->lineCount() - 2),
              (QStringList{QStringLiteral("Клетка"), QStringLiteral("Растения")}));
    // The copied picture is the picked one, byte for byte.
    EXPECT_EQ(fileBytes(path(QStringLiteral("0_ris.jpg"))),
              fileBytes(root.path() + QStringLiteral("/elsewhere/a.jpg")));
    EXPECT_EQ(dialogs.pending(), 0);
}

// ----- pictures of the pages, for looking at (only when LUMRADA_SCREENSHOTS names a folder) -----

TEST_F(EditorsTest, PagesAsPictures) {
    const QString out = qEnvironmentVariable("LUMRADA_SCREENSHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set LUMRADA_SCREENSHOTS to a folder to get the pictures";
    QDir().mkpath(out);
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600), QSize(640, 480)}) {
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        Tfrm& f = start(screen);
        toAppearancePage(f);
        type(ui(f).Edit1, QStringLiteral("Биология, 9 класс"));
        type(ui(f).Edit2, QStringLiteral("тест1"));
        dialogs.expectColor(QColor(200, 40, 40));
        press(ui(f).BitBtn3);
        press(ui(f).BitBtn6);
        EXPECT_TRUE(
            f.grab().save(out + QStringLiteral("/appearance-icons-") + size + QStringLiteral(".png")));
        press(ui(f).iconButtons[4]);
        ui(f).RadioGroup2->item(2)->click();
        ui(f).Memo7->addLine(QStringLiteral("Клетка"));
        ui(f).Memo7->addLine(QStringLiteral("Растения"));
        ui(f).SpinEdit4->setValue(2);
        EXPECT_TRUE(
            f.grab().save(out + QStringLiteral("/appearance-topics-") + size + QStringLiteral(".png")));

        toGradePage(f);
        for (int n = 3; n <= 10; ++n)
            press(ui(f).BitBtn25);
        for (std::size_t i = 1; i <= 10; ++i) {
            ui(f).ocenca[i]->setText(QStringLiteral("оценка %1").arg(11 - i));
            ui(f).komment[i]->setText(QStringLiteral("Сообщение для уровня %1").arg(i));
            ui(f).prozent[i]->setValue(100 - 10 * int(i - 1));
        }
        dialogs.expectPicture(picture(QStringLiteral("wide.jpg"), {400, 250}, "JPG", QColor(40, 120, 200)));
        press(ui(f).knopki[1]);
        EXPECT_TRUE(f.grab().save(out + QStringLiteral("/grades-ten-") + size + QStringLiteral(".png")));

        // The question page, and the answer page with a wide and with a tall picture.
        toQuestionPage(f);
        type(ui(f).Memo3, QStringLiteral("Какой органоид клетки отвечает за фотосинтез?"));
        ui(f).SpinEdit3->setValue(4);
        EXPECT_TRUE(f.grab().save(out + QStringLiteral("/question-") + size + QStringLiteral(".png")));
        press(ui(f).BitBtn9);
        const QStringList answers = {QStringLiteral("митохондрия"), QStringLiteral("хлоропласт"),
                                     QStringLiteral("рибосома"), QStringLiteral("ядро")};
        for (std::size_t j = 1; j <= 4; ++j)
            ui(f).otvety[j]->setText(answers[int(j - 1)]);
        ui(f).bally[2]->setValue(1);
        dialogs.expectPicture(picture(QStringLiteral("wide2.jpg"), {640, 360}, "JPG", QColor(60, 160, 60)));
        press(ui(f).BitBtn10);
        EXPECT_TRUE(f.grab().save(out + QStringLiteral("/answers-wide-") + size + QStringLiteral(".png")));
        dialogs.expectPicture(picture(QStringLiteral("tall.png"), {300, 700}, "PNG", QColor(160, 60, 60)));
        press(ui(f).BitBtn10);
        EXPECT_TRUE(f.grab().save(out + QStringLiteral("/answers-tall-") + size + QStringLiteral(".png")));
        dialogs.clearQueue();
    }
}
