// What the keyboard and the screen reader reach on each page of the wizard: Tab and Shift+Tab walk
// only controls that are on screen, and only those are shown to the accessibility tree.
#include "app_fixture.h"
#include "data/question_file.h"
#include "data/settings_file.h"
#include "widgets/accessibility.h"

#include <QAccessible>
#include <QFile>
#include <functional>

namespace {

std::string bytes(const QString& s) {
    return *cp_text::toCp(s);
}

void writeFile(const QString& path, const std::string& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content.data(), qint64(content.size()));
}

// Whether a shown widget stacked above w (a later child of the parent of w or of one of its own
// parents) covers the point p of the window.
bool covered(QWidget* window, QWidget* w, QPoint p) {
    for (QWidget* c = w; c != window && c->parentWidget() != nullptr; c = c->parentWidget()) {
        QWidget* parent = c->parentWidget();
        const QObjectList& stack = parent->children();
        for (qsizetype i = stack.indexOf(c) + 1; i < stack.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(stack[i]);
            if (above != nullptr && !above->isWindow() && above->isVisible() &&
                !above->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                above->geometry().contains(parent->mapFrom(window, p)))
                return true;
        }
    }
    return false;
}

// A control is on screen when it is shown and one of the points at its centre and near its corners
// is not covered (no page lies over all of it).
bool onScreen(QWidget* window, QWidget* w) {
    if (!w->isVisible() || w->window() != window)
        return false;
    const QRect r = w->rect().adjusted(1, 1, -1, -1);
    for (const QPoint p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        if (!covered(window, w, w->mapTo(window, p)))
            return true;
    return false;
}

QWidget* focused() {
    return QApplication::focusWidget();
}

void key(Qt::Key k) {
    QWidget* w = focused();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k);
    QCoreApplication::processEvents();
}

// The controls Tab (or Shift+Tab) reaches from the focused one, once round, the focused one last.
QList<QWidget*> ring(Qt::Key k) {
    QList<QWidget*> seen;
    QWidget* first = focused();
    if (first == nullptr)
        return seen;
    for (int guard = 0; guard < 300; ++guard) {
        key(k);
        seen << focused();
        if (focused() == first || focused() == nullptr)
            break;
    }
    return seen;
}

std::string names(const QList<QWidget*>& list) {
    QStringList out;
    for (QWidget* w : list)
        out << (w == nullptr ? QStringLiteral("(none)") : w->objectName());
    return out.join(QLatin1Char(' ')).toStdString();
}

// Every object of the accessibility tree under iface that does not say it is invisible, leaves only
// (a panel's own centre may lie under its children).
void shownLeaves(QAccessibleInterface* iface, QList<QWidget*>& out) {
    const int n = iface->childCount();
    for (int i = 0; i < n; ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child == nullptr || child->state().invisible)
            continue;
        if (child->childCount() > 0)
            shownLeaves(child, out);
        else if (child->object() != nullptr && child->object()->isWidgetType())
            out << static_cast<QWidget*>(child->object());
    }
}

} // namespace

class TabChainTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        widgets::installAccessibility();
    }

    // Tab and Shift+Tab go round the same controls, in opposite orders, every one of them on screen,
    // and what the accessibility tree shows is on screen too.
    void checkPage(const char* page) {
        SCOPED_TRACE(page);
        Tfrm& f = *frm;
        ASSERT_NE(focused(), nullptr);
        const QList<QWidget*> forward = ring(Qt::Key_Tab);
        ASSERT_FALSE(forward.isEmpty());
        ASSERT_NE(forward.back(), nullptr) << "the focus was lost: " << names(forward);
        for (QWidget* w : forward)
            EXPECT_TRUE(onScreen(&f, w)) << w->objectName().toStdString() << " in " << names(forward);
        QList<QWidget*> backward = ring(Qt::Key_Backtab);
        ASSERT_FALSE(backward.isEmpty());
        // Backwards from the same control: the same ring, reversed.
        backward.pop_back();
        std::reverse(backward.begin(), backward.end());
        backward << forward.back();
        EXPECT_EQ(names(backward), names(forward));

        // From the page's first control, the bottom bar comes last, with one stop for the About box.
        widgets::focusFirstControl(&f);
        QCoreApplication::processEvents();
        const QList<QWidget*> fromStart = ring(Qt::Key_Tab);
        ASSERT_GE(fromStart.size(), 5);
        const QList<QWidget*> bar{ui(f).BitBtn1, ui(f).BitBtn7, ui(f).BitBtn2, ui(f).SpeedButton1};
        QList<QWidget*> tail;
        for (QWidget* w : fromStart.mid(0, fromStart.size() - 1))
            if (ui(f).Pan1->isAncestorOf(w))
                tail << w;
        QList<QWidget*> expectedTail;
        for (QWidget* w : bar)
            if (w->isEnabled())
                expectedTail << w;
        EXPECT_EQ(names(tail), names(expectedTail));
        EXPECT_EQ(names(fromStart.mid(fromStart.size() - 1 - tail.size(), tail.size())), names(tail))
            << names(fromStart);
        EXPECT_FALSE(ui(f).Pan1->isAncestorOf(fromStart.back())) << "the ring starts in the bar";

        QList<QWidget*> leaves;
        shownLeaves(QAccessible::queryAccessibleInterface(&f), leaves);
        for (QWidget* w : leaves) {
            if (w->objectName().startsWith(QStringLiteral("lumrada")))
                continue; // the announcer's one-pixel label
            EXPECT_TRUE(onScreen(&f, w)) << "accessible but not on screen: " << w->objectName().toStdString();
        }
    }

    static void enterQuestion(Tfrm& f, const QString& text, const QString& answer) {
        ASSERT_TRUE(ui(f).Pan7->isVisible());
        ui(f).Memo3->setText(text);
        press(ui(f).BitBtn9);
        ui(f).otvety[1]->setText(answer);
        ui(f).bally[1]->setValue(1);
        press(ui(f).BitBtn1);
    }

    // A settings file of two grade levels and a question file of two questions.
    void writeTestFolder() {
        data::Settings s;
        s.title = bytes(QStringLiteral("Биология"));
        s.iconNo = "5";
        s.mainColor = "$00FFFF2B";
        s.barColor = "$00DCB9FF";
        s.centerColor = "$00BBFFFF";
        s.password = bytes(QStringLiteral("пароль"));
        s.fileCount = 1;
        s.description = bytes(QStringLiteral("Кратко"));
        s.levelCount = 2;
        s.levels[1] = {bytes(QStringLiteral("Зачтено")), {}, 50, {}};
        s.levels[2] = {bytes(QStringLiteral("Незачтено")), {}, 1, {}};
        ASSERT_TRUE(data::validateSettings(s).has_value());
        writeFile(path(QStringLiteral("bio_0.txt")), data::settingsFileBytes(s));
        std::vector<data::TZapis> questions(2);
        for (std::size_t k = 0; k < questions.size(); ++k) {
            data::TZapis& r = questions[k];
            r.questionText = bytes(QStringLiteral("Вопрос %1").arg(k + 1));
            r.answerCount = 2;
            r.answers[1] = bytes(QStringLiteral("Ядро"));
            r.points[1] = 1;
            r.answers[2] = bytes(QStringLiteral("Лист"));
            r.points[2] = 0;
        }
        writeFile(path(QStringLiteral("bio_1.txt")), data::questionFileBytes(questions));
    }
};

TEST_F(TabChainTest, CreationPagesReachOnlyWhatIsOnScreen) {
    Tfrm& f = start();
    ui(f).RadioGroup1->item(0)->setFocus();
    checkPage("instructions");
    press(ui(f).RadioGroup1->item(0));
    press(ui(f).BitBtn1);
    checkPage("appearance");
    press(ui(f).BitBtn6);
    checkPage("appearance, icon strip open");
    press(ui(f).iconButtons[3]);
    press(ui(f).BitBtn1);
    checkPage("grade levels");
    dialogs.expectConfirm(widgets::ModalResult::Ok);
    press(ui(f).BitBtn1);
    checkPage("question 1");
    ui(f).Memo3->setText(QStringLiteral("Вопрос"));
    press(ui(f).BitBtn9);
    checkPage("answers of question 1");
    ui(f).otvety[1]->setText(QStringLiteral("Ответ"));
    ui(f).bally[1]->setValue(1);
    press(ui(f).BitBtn1);
    enterQuestion(f, QStringLiteral("Второй"), QStringLiteral("Да"));
    checkPage("question 3");
    press(ui(f).BitBtn7);
    checkPage("stored question 2");
    press(ui(f).BitBtn7);
    checkPage("stored question 1");
    press(ui(f).BitBtn7);
    checkPage("grade levels again");
}

TEST_F(TabChainTest, EditingPagesReachOnlyWhatIsOnScreen) {
    writeTestFolder();
    Tfrm& f = start();
    press(ui(f).RadioGroup1->item(1));
    press(ui(f).BitBtn1);
    checkPage("appearance with the catalogue");
    QTest::mouseClick(ui(f).ListBox1->viewport(), Qt::LeftButton, {},
                      ui(f).ListBox1->visualItemRect(ui(f).ListBox1->item(0)).center());
    QCoreApplication::processEvents();
    press(ui(f).BitBtn1);
    checkPage("grade levels");
    press(ui(f).BitBtn1);
    checkPage("stored question 1");
    press(ui(f).BitBtn1);
    checkPage("stored question 2");
    press(ui(f).BitBtn1);
    checkPage("question 3");
    ui(f).Memo3->setText(QStringLiteral("Третий"));
    press(ui(f).BitBtn9);
    checkPage("answers of question 3");
}
