// "Печать теста…" in the window: on screen with the catalogue only, the PDF written for the file
// chosen, the viewer asked to open it, and a target the test folder holds refused.
#include "app_fixture.h"
#include "data/question_file.h"
#include "data/settings_file.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

void writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

data::TZapis question(const std::string& text) {
    data::TZapis q;
    q.questionText = text;
    q.answerCount = 2;
    q.answers[1] = "yes";
    q.answers[2] = "no";
    q.points[1] = 1;
    return q;
}

class PrintWindowTest : public AppTest {
protected:
    // Editing mode on the catalogue page, with a test of two files.
    Tfrm& toCatalogue() {
        data::Settings s;
        s.title = "Test";
        s.mainColor = s.barColor = s.centerColor = "$00FFFF2B";
        s.levelCount = 2;
        s.levels[1] = {"5", {}, 50, {}};
        s.levels[2] = {"2", {}, 1, {}};
        writeBytes(path(QStringLiteral("bio_0.txt")), data::settingsFileBytes(s));
        writeBytes(path(QStringLiteral("bio_1.txt")),
                   data::questionFileBytes(std::vector{question("first file")}));
        writeBytes(path(QStringLiteral("cio_1.txt")),
                   data::questionFileBytes(std::vector{question("second file")}));
        Tfrm& f = start();
        EXPECT_FALSE(ui(f).BitBtnPrint->isVisible());
        press(ui(f).RadioGroup1->item(1));
        press(ui(f).BitBtn1);
        return f;
    }
};

TEST_F(PrintWindowTest, PrintsTheChosenFileAndOpensThePdf) {
    Tfrm& f = toCatalogue();
    ASSERT_TRUE(ui(f).BitBtnPrint->isVisible());
    EXPECT_EQ(ui(f).BitBtnPrint->accessibleName(), QStringLiteral("Печать теста"));
    ui(f).ListBox1->setFocus();
    QTest::keyClick(ui(f).ListBox1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui(f).BitBtnPrint);
    ui(f).ListBox1->setItemIndex(1);
    std::optional<PrintOffer> offered;
    const QString target = root.path() + QStringLiteral("/варианты.pdf");
    view(f).askPrint() = [&](const PrintOffer& offer) {
        offered = offer;
        PrintChoice c;
        c.request.files = {"cio_1.txt"};
        c.request.variants = 2;
        c.target = target;
        return std::optional(c);
    };
    QStringList opened;
    view(f).openPrinted() = [&](const QString& pdf) { opened << pdf; };
    press(ui(f).BitBtnPrint);
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->chosenFile, QStringLiteral("cio_1.txt"));
    EXPECT_EQ(offered->section, 2);
    EXPECT_EQ(opened, QStringList{target});
    EXPECT_TRUE(readFile(target).starts_with("%PDF-"));

    // A PDF that is there already is replaced only after OK.
    dialogs.expectConfirm(widgets::ModalResult::Cancel,
                          QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(target));
    const std::string first = readFile(target);
    press(ui(f).BitBtnPrint);
    EXPECT_EQ(opened.size(), 1);
    dialogs.expectConfirm(widgets::ModalResult::Ok);
    press(ui(f).BitBtnPrint);
    EXPECT_EQ(opened.size(), 2);

    // Into the test folder only under a new name, never over one of its files.
    const std::string before = readFile(path(QStringLiteral("bio_1.txt")));
    view(f).askPrint() = [&](const PrintOffer&) {
        PrintChoice c;
        c.target = path(QStringLiteral("bio_1.txt"));
        return std::optional(c);
    };
    dialogs.expectWarning();
    press(ui(f).BitBtnPrint);
    EXPECT_TRUE(dialogs.shown().last().contains(QStringLiteral("файл в папке теста")))
        << dialogs.shown().last().toStdString();
    EXPECT_EQ(readFile(path(QStringLiteral("bio_1.txt"))), before);
    EXPECT_EQ(opened.size(), 2);

    // Cancelled: nothing written, nothing opened.
    view(f).askPrint() = [](const PrintOffer&) { return std::optional<PrintChoice>(); };
    press(ui(f).BitBtnPrint);
    EXPECT_EQ(opened.size(), 2);

    // The grade-level page has no catalogue, and no print button.
    press(ui(f).BitBtn1);
    EXPECT_FALSE(ui(f).BitBtnPrint->isVisible());
}

// The dialog itself: what it offers, and the choice it gives back from what was set in it.
TEST_F(PrintWindowTest, TheDialogGivesBackWhatWasChosen) {
    Tfrm& f = toCatalogue();
    PrintOffer offer{QStringLiteral("cio_1.txt"), 2, root.path() + QStringLiteral("/t.pdf"), 41};
    QTimer::singleShot(0, [&] {
        auto* dialog = f.findChild<QDialog*>(QStringLiteral("PrintDialog"));
        ASSERT_NE(dialog, nullptr);
        auto spins = dialog->findChildren<QSpinBox*>();
        ASSERT_EQ(spins.size(), 2);
        EXPECT_EQ(spins[1]->value(), 41);
        spins[0]->setValue(4);
        auto combos = dialog->findChildren<QComboBox*>();
        ASSERT_EQ(combos.size(), 2);
        EXPECT_EQ(combos[0]->count(), 3);
        EXPECT_EQ(combos[0]->itemText(1), QStringLiteral("раздел 2, все его файлы"));
        combos[1]->setCurrentIndex(1);
        // Every field and button is named for screen readers (a spin box's own line edit is part of it).
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            const bool field = qobject_cast<QAbstractButton*>(w) || qobject_cast<QSpinBox*>(w) ||
                               (qobject_cast<QLineEdit*>(w) && !qobject_cast<QSpinBox*>(w->parentWidget()));
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            const bool named = a != nullptr && !a->text(QAccessible::Name).isEmpty();
            EXPECT_TRUE(named || !field || !w->isVisible()) << w->metaObject()->className();
        }
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Напечатать"))
                b->click();
    });
    const auto choice = askPrintChoice(&f, offer);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->request.files, std::vector<std::string>{"cio_1.txt"});
    EXPECT_EQ(choice->request.section, 0);
    EXPECT_EQ(choice->request.variants, 4);
    EXPECT_EQ(choice->request.seed, 41u);
    EXPECT_EQ(choice->request.paper, print::Paper::Letter);
    EXPECT_FALSE(choice->request.shuffleFirst);
    EXPECT_EQ(choice->target, offer.target);
}

} // namespace
