// A read-only spin edit keeps its value whichever way the user steps it; an editable one steps and
// clamps at its ends.
#include "widgets/controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// The point in the middle of the spin edit's up or down arrow.
QPoint arrowCentre(SpinEdit& s, QStyle::SubControl arrow) {
    QStyleOptionSpinBox option;
    option.initFrom(&s);
    // The style works out the arrow's place from this option alone, so it needs the widget's
    // current rectangle. That rectangle is in the widget's own coordinates, which is also what
    // QTest::mouseClick expects for the returned point.
    option.rect = s.rect();
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.buttonSymbols = s.buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return s.style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, &s).center();
}

TEST(SpinEditArrows, EveryWayOfSteppingChangesReadOnlyValueNot) {
    struct Way {
        const char* name;
        std::function<void(SpinEdit&)> step;
        // Starting at 3, two steps down land exactly on the minimum of 1, while a hundred steps up
        // would give 103 and are clamped to 20.
        int editableResult; // from 3 in 1..20
    };
    const Way ways[] = {
        {"one step up", [](SpinEdit& s) { s.stepBy(1); }, 4},
        {"two steps down", [](SpinEdit& s) { s.stepBy(-2); }, 1},
        {"far beyond the top", [](SpinEdit& s) { s.stepBy(100); }, 20},
        {"key Up", [](SpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up); }, 4},
        {"key Down", [](SpinEdit& s) { QTest::keyClick(&s, Qt::Key_Down); }, 2},
        {"up arrow clicked",
         [](SpinEdit& s) { QTest::mouseClick(&s, Qt::LeftButton, {}, arrowCentre(s, QStyle::SC_SpinBoxUp)); },
         4},
        {"down arrow clicked",
         [](SpinEdit& s) {
             QTest::mouseClick(&s, Qt::LeftButton, {}, arrowCentre(s, QStyle::SC_SpinBoxDown));
         },
         2},
    };
    for (const Way& way : ways) {
        for (const bool readOnly : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (readOnly ? ", read-only" : ", editable"));
            // A new host and spin edit for each combination make every step start from 3, so no
            // result depends on the case before it.
            QWidget host;
            host.resize(200, 60);
            SpinEdit s(&host, QStringLiteral("s"), 1, 20, 3);
            // The size must be set before the step runs, because the click cases compute the
            // arrow's centre from the rectangle at that moment.
            s.setGeometry(10, 10, 120, 30);
            s.setReadOnly(readOnly);
            host.show();
            QApplication::setActiveWindow(&host);
            s.setFocus();
            QCoreApplication::processEvents();
            way.step(s);
            QCoreApplication::processEvents();
            // Read-only expects 3 for direct stepBy calls too, not just for keys and clicks.
            EXPECT_EQ(s.value(), readOnly ? 3 : way.editableResult);
        }
    }
}

} // namespace
