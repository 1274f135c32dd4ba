// A memo holds at most its maximum length, however much text comes in at once: typed, pasted,
// committed by an input method or set by the program.
#include "typing.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

TEST(LengthLimit, AMemoTakesExactlyWhatFitsOfALongerText) {
    const struct {
        const char* path;
        std::function<void(Memo&, const QString&)> put;
    } paths[] = {
        {"keys", [](Memo& m, const QString& t) { testing_support::typeText(&m, t); }},
        {"paste",
         [](Memo& m, const QString& t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(&m, Qt::Key_V, Qt::ControlModifier);
         }},
        {"input method",
         [](Memo& m, const QString& t) {
             QInputMethodEvent e;
             e.setCommitString(t);
             QCoreApplication::sendEvent(&m, &e);
         }},
        {"set by the program", [](Memo& m, const QString& t) { m.setText(m.text() + t); }},
    };
    for (const auto& p : paths) {
        for (const bool filtered : {false, true}) {
            SCOPED_TRACE(std::string(p.path) + (filtered ? ", with a character filter" : ""));
            QWidget host;
            Memo m(&host, QStringLiteral("m"));
            if (filtered)
                m.setCharAcceptor([](QChar ch) { return ch != QChar(0x20AC); });
            m.setMaxLength(8);
            host.show();
            m.setFocus();
            QTextCursor end = m.textCursor();
            p.put(m, QStringLiteral("abc"));
            end.movePosition(QTextCursor::End);
            m.setTextCursor(end);
            // Five places are left: of "defghijk" only "defgh" goes in; then nothing more.
            p.put(m, QStringLiteral("defghijk"));
            EXPECT_EQ(m.text(), QStringLiteral("abcdefgh"));
            end.movePosition(QTextCursor::End);
            m.setTextCursor(end);
            p.put(m, QStringLiteral("z"));
            EXPECT_EQ(m.text(), QStringLiteral("abcdefgh"));
        }
    }
}

} // namespace
