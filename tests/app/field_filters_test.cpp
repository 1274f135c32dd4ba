// Every field whose text reaches a data file takes only what the code page of the files can hold,
// and no more than a stored line may carry, whether the text is typed or put in by the program.
#include "app_fixture.h"
#include "data/text_lines.h"

#include <QLineEdit>
#include <QPlainTextEdit>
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
    std::vector<QWidget*> fields = {f.Edit1, f.Edit2, f.Memo3, f.Memo5, f.Memo6, f.Memo7};
    for (std::size_t i = 1; i <= 10; ++i)
        fields.insert(fields.end(), {f.ocenca[i], f.komment[i], f.otvety[i]});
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

} // namespace
