// After every dialog, however it was closed, the window that opened it is active again and the
// control that opened it has the focus back: a keyboard user is never left in a silent window.
#include "widgets/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QCompleter>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// Runs act on the dialog once it is the active modal window (checked every few milliseconds).
void whenModal(const std::function<void(QWidget*)>& act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

void pressKey(QWidget* w, Qt::Key k) {
    QTest::keyClick(w, k);
}

// Types the start of a file's name into the picture dialog's file name field, goes down to the file
// in the completer's list and presses Enter there (where the platform fills the list in time; else
// the whole name and Enter); the dialog must take the file.
void pickThroughTheCompleter(QWidget* dialog, const QString& file) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name != nullptr) {
        name->setFocus();
        QTest::keyClicks(name, file.left(3));
        const auto listShown = [name] {
            return name->completer() != nullptr && name->completer()->popup()->isVisible();
        };
        if (QTest::qWaitFor(listShown)) {
            QTest::keyClick(name->completer()->popup(), Qt::Key_Down);
            QTest::keyClick(name->completer()->popup(), Qt::Key_Return);
        } else {
            QTest::keyClicks(name, file.mid(3));
            QTest::keyClick(name, Qt::Key_Return);
        }
        // Where the first Enter only completed the name, the second takes the file.
        if (dialog->isVisible())
            QTest::keyClick(name, Qt::Key_Return);
    }
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog did not take " << file.toStdString();
        static_cast<QDialog*>(dialog)->reject();
    }
}

} // namespace

TEST(DialogFocus, TheOpenerHasTheFocusBackHoweverTheDialogClosed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFile picture(dir.filePath(QStringLiteral("kletka.png")));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* how;
        std::function<void(QtDialogs&)> run;
    } cases[] = {
        {"message, Enter",
         [](QtDialogs& d) {
             whenModal([](QWidget* box) { pressKey(box, Qt::Key_Return); });
             d.message(QStringLiteral("Вы не сделали выбор!"));
         }},
        {"confirmation, Escape",
         [](QtDialogs& d) {
             whenModal([](QWidget* box) { pressKey(box, Qt::Key_Escape); });
             EXPECT_EQ(d.confirm(QStringLiteral("Выйти?")), ModalResult::Cancel);
         }},
        {"question, closed by the window",
         [](QtDialogs& d) {
             whenModal([](QWidget* box) { box->close(); });
             d.question(QStringLiteral("Убрать вопрос?"));
         }},
        {"colour, Escape",
         [](QtDialogs& d) {
             whenModal([](QWidget* box) { pressKey(box, Qt::Key_Escape); });
             EXPECT_FALSE(d.chooseColor(Qt::red).has_value());
         }},
        {"picture, Enter in the completer's list",
         [&dir](QtDialogs& d) {
             whenModal([&dir](QWidget* box) { pickThroughTheCompleter(box, QStringLiteral("kletka.png")); });
             EXPECT_EQ(d.choosePicture(dir.filePath(QStringLiteral("list.png"))),
                       dir.filePath(QStringLiteral("kletka.png")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QWidget window;
        QLineEdit before(&window);
        QPushButton opener(QStringLiteral("Выбрать"), &window);
        opener.move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        opener.setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &opener);
        QtDialogs dialogs(&window);
        c.run(dialogs);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &window);
        EXPECT_EQ(QApplication::focusWidget(), &opener);
    }
}
