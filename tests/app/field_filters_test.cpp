// Every field whose text reaches a data file holds only what the code page of the files can hold,
// and no more than a stored line may carry, whether the text is typed or put in by the program.
#include "app_fixture.h"
#include "data/text_lines.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolTip>
#include <functional>
#include <vector>

namespace {

class FieldFiltersTest : public AppTest {};

QString textOf(QWidget* w) {
    if (auto* e = qobject_cast<widgets::Edit*>(w))
        return e->text();
    return static_cast<widgets::Memo*>(w)->text();
}

void setTextOf(QWidget* w, const QString& text) {
    if (auto* e = qobject_cast<widgets::Edit*>(w))
        e->setText(text);
    else
        static_cast<widgets::Memo*>(w)->setText(text);
}

TEST_F(FieldFiltersTest, EveryFieldOfTheFilesTakesWhatTheCodePageHolds) {
    Tfrm& f = start();
    std::vector<QWidget*> fields = {ui(f).Edit1, ui(f).Edit2, ui(f).Memo3,
                                    ui(f).Memo5, ui(f).Memo6, ui(f).Memo7};
    for (std::size_t i = 1; i <= 10; ++i)
        fields.insert(fields.end(), {ui(f).ocenca[i], ui(f).komment[i], ui(f).otvety[i]});
    const int longest = int(data::maxLineLength);
    for (QWidget* w : fields) {
        SCOPED_TRACE(w->objectName().toStdString());
        setTextOf(w, QString());
        w->setFocus();
        // "ü", "ß" and "中" have no place in Windows-1251; "Ж" has.
        testing_support::typeText(w, QStringLiteral("Grüße中Жx"));
        EXPECT_EQ(textOf(w), QStringLiteral("GreЖx"));
        setTextOf(w, QStringLiteral("x\u4E2Dy"));
        EXPECT_EQ(textOf(w), QStringLiteral("xy"));
        setTextOf(w, QString(longest + 5, QLatin1Char('q')));
        EXPECT_EQ(textOf(w).size(), longest);
    }
}

// Characters the files cannot hold but that have a plain form are written in it, whichever way
// they come in; what has none is left out; a paste (and every other change) says so.
TEST_F(FieldFiltersTest, PlainFormsReplaceWhatTheCodePageLacksAndTheFieldSaysSo) {
    Tfrm& f = start();
    const auto paste = [](QWidget* w, const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    };
    const struct {
        const char* path;
        std::function<void(QWidget*, const QString&)> put;
    } paths[] = {
        {"keys", [](QWidget* w, const QString& t) { testing_support::typeText(w, t); }},
        {"paste", paste},
        {"accessibility",
         [](QWidget* w, const QString& t) {
             QAccessible::queryAccessibleInterface(w)->setText(QAccessible::Value, t);
         }},
    };
    const struct {
        QString in, out;
        const char* notice; // what the notice names
    } cases[] = {
        {QStringLiteral("H\u2082SO\u2084"), QStringLiteral("H2SO4"), "«₂» → «2», «₄» → «4»"},
        {QStringLiteral("x\u00B2 \u2212 4 \u2264 0"), QStringLiteral("x^2 - 4 <= 0"),
         "«²» → «^2», «−» → «-», «≤» → «<="},
        {QStringLiteral("x\u00B9\u2070 \u03B1"), QStringLiteral("x^10 "), "пропущены: «α»"},
    };
    for (QWidget* w : std::vector<QWidget*>{ui(f).Memo3, ui(f).otvety[1], ui(f).Edit1}) {
        for (const auto& p : paths) {
            for (const auto& c : cases) {
                SCOPED_TRACE(w->objectName().toStdString() + ", " + p.path + ": " + c.in.toStdString());
                setTextOf(w, QString());
                w->setFocus();
                QSignalSpy notices(w, SIGNAL(textConverted(QString)));
                p.put(w, c.in);
                EXPECT_EQ(textOf(w), c.out);
                ASSERT_FALSE(notices.isEmpty()) << "the change is never silent";
                QString said; // typed one by one, each key has its own notice
                for (const QList<QVariant>& n : notices)
                    said += n.at(0).toString();
                const QString expected = QString::fromUtf8(c.notice);
                if (std::string_view(p.path) == "keys") {
                    for (const QString& part : expected.split(QStringLiteral(", ")))
                        EXPECT_TRUE(said.contains(part)) << said.toStdString();
                } else {
                    EXPECT_TRUE(said.contains(expected)) << said.toStdString();
                }
                EXPECT_EQ(QToolTip::text(), notices.last().at(0).toString());
            }
        }
    }
    // The password is never rewritten, and its notice names no character of it.
    setTextOf(ui(f).Edit2, QString());
    QSignalSpy secret(ui(f).Edit2, SIGNAL(textConverted(QString)));
    paste(ui(f).Edit2, QStringLiteral("p\u2264\u03B1"));
    EXPECT_EQ(ui(f).Edit2->text(), QStringLiteral("p"));
    ASSERT_FALSE(secret.isEmpty());
    EXPECT_FALSE(secret.last().at(0).toString().contains(QChar(0x2264)));
}

} // namespace
