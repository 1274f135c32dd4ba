// Where every named control of the window stands, to the pixel, at the screen sizes where the layout
// rules change: compared with the placements kept in tests/fixtures/geometry. After a change that
// moves controls on purpose, run the test with LUMRADA_WRITE_GEOMETRY=1 to write the files anew, and
// look at the difference before committing it.
#include "app_fixture.h"

#include <QFile>
#include <QStringList>
#include <string>

namespace {

// One line a control: its parent's name, its name, and its geometry within the parent.
QStringList placements(const QWidget& window) {
    QStringList lines;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // The controls added since (marked "addedControl") are checked by the layout test instead.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            w->window() != &window || w->property("addedControl").toBool())
            continue;
        const QRect g = w->geometry();
        lines << QStringLiteral("%1/%2 %3 %4 %5 %6")
                     .arg(w->parentWidget()->objectName(), w->objectName())
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height());
    }
    lines.sort();
    return lines;
}

class GeometryTest : public AppTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(GeometryTest, EveryNamedControlStandsWhereItStood) {
#ifdef _WIN32
    GTEST_SKIP() << "the placements were taken with the fonts of the Linux build";
#endif
    const QSize screen = GetParam();
    Tfrm& f = start(screen);
    const QStringList now = placements(f);
    const QString file =
        QStringLiteral(LUMRADA_FIXTURES "/geometry/%1x%2.txt").arg(screen.width()).arg(screen.height());
    if (qEnvironmentVariableIsSet("LUMRADA_WRITE_GEOMETRY")) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((now.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    const QStringList kept = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Line by line, so that a failure names the control that moved.
    for (qsizetype i = 0; i < std::max(kept.size(), now.size()); ++i) {
        const QString k = i < kept.size() ? kept[i] : QString();
        const QString n = i < now.size() ? now[i] : QString();
        ASSERT_EQ(n.toStdString(), k.toStdString()) << "line " << i + 1 << " of " << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GeometryTest,
                         ::testing::Values(QSize(1024, 768), QSize(800, 600), QSize(801, 600),
                                           QSize(640, 480)));

} // namespace
