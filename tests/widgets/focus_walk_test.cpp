// Enter walks on to the next control that can take the focus: one that is disabled, hidden or never
// focused is passed over, as Tab passes it over.
#include "widgets/controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

TEST(FocusWalk, EnterPassesOverWhatCannotTakeTheFocus) {
    const struct {
        const char* why;
        std::function<void(QWidget&)> spoil;
    } cases[] = {
        {"disabled", [](QWidget& w) { w.setEnabled(false); }},
        {"hidden", [](QWidget& w) { w.hide(); }},
        {"never focused", [](QWidget& w) { w.setFocusPolicy(Qt::NoFocus); }},
        {"focused by a click only", [](QWidget& w) { w.setFocusPolicy(Qt::ClickFocus); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QWidget window;
        Panel panel(&window, QStringLiteral("panel"));
        Edit a(&panel, QStringLiteral("a"));
        Edit b(&panel, QStringLiteral("b"));
        SpinEdit s(&panel, QStringLiteral("s"), 0, 10, 0);
        Edit d(&panel, QStringLiteral("d"));
        window.show();
        QApplication::setActiveWindow(&window);
        c.spoil(b);
        c.spoil(s);
        a.setFocus();
        QCoreApplication::processEvents();
        focusNextControl(&a);
        EXPECT_TRUE(d.hasFocus()) << "the focus is on "
                                  << (QApplication::focusWidget()
                                          ? QApplication::focusWidget()->objectName().toStdString()
                                          : std::string("nothing"));
    }
}

} // namespace
