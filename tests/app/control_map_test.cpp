// The map of docs/ARCHITECTURE.md, control → caption → handler → source file, made afresh from the
// real window and the sources and compared with the document, so that it cannot go stale.
//
// A handler belongs to a control by its name, <control><Event> as declared in nabor.h (BitBtn1Click,
// Edit2KeyPress; the rows' arrays by their name: ocencaKeyDown for ocenca1..ocenca10; the window's
// own as Form<Event>), and to the controls that the sources connect to it by name (SpeedButton2 to
// SpeedButton1Click). Its source file is the one in src/app that defines Tfrm::<handler>.
//
// On a difference the test prints the fresh table; with LUMRADA_UPDATE_CONTROL_MAP=1 in the
// environment it writes the fresh table into the document instead.
#include "app_fixture.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

const QString kBegin = QStringLiteral("<!-- control map: made by tests/app/control_map_test.cpp -->");
const QString kEnd = QStringLiteral("<!-- end of control map -->");

QString sourceDir() {
    return QStringLiteral(LUMRADA_SOURCE_DIR);
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The texts of the window's sources, by their path from the repository's root.
QMap<QString, QString> appSources() {
    QMap<QString, QString> sources;
    QDirIterator it(sourceDir() + QStringLiteral("/src/app"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        sources.insert(QStringLiteral("src/app/") + QFileInfo(path).fileName(), readText(path));
    }
    return sources;
}

// What a user reads on or for a control: its caption, else the name a screen reader speaks, else its
// hint. Line breaks become spaces, and bars are escaped for the table.
QString caption(const QWidget* w) {
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (const auto* g = qobject_cast<const QGroupBox*>(w))
        text = g->title();
    if (text.trimmed().isEmpty())
        text = w->accessibleName();
    if (text.trimmed().isEmpty())
        text = w->toolTip();
    return text.simplified().replace(QLatin1Char('|'), QStringLiteral("\\|"));
}

// The rows' controls (ocenca1..ocenca10) stand under their array's name.
QString groupOf(const QString& objectName) {
    static const QRegularExpression row(QStringLiteral("^([a-z]+)\\d+$"));
    const QRegularExpressionMatch m = row.match(objectName);
    return m.hasMatch() ? m.captured(1) : objectName;
}

// Names in the order a reader counts them: BitBtn2 before BitBtn10.
bool naturalLess(const QString& a, const QString& b) {
    static const QRegularExpression split(QStringLiteral("^(\\D*)(\\d*)$"));
    const auto ma = split.match(a), mb = split.match(b);
    if (ma.captured(1) != mb.captured(1))
        return ma.captured(1) < mb.captured(1);
    return ma.captured(2).toInt() < mb.captured(2).toInt();
}

struct Group {
    QStringList members; // object names, in natural order
    QStringList captions;
};

QString controlCell(const Group& g) {
    if (g.members.size() == 1)
        return QStringLiteral("`%1`").arg(g.members.front());
    return QStringLiteral("`%1` … `%2`").arg(g.members.front(), g.members.back());
}

QString captionCell(const Group& g) {
    if (g.captions.front() == g.captions.back())
        return g.captions.front();
    return g.captions.front() + QStringLiteral(" … ") + g.captions.back();
}

// The window and its named controls by group (the window under its own name "frm").
QMap<QString, Group> controlGroups(const Tfrm& window) {
    QMap<QString, Group> groups;
    groups[window.objectName()] = {{window.objectName()}, {window.windowTitle()}};
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")) &&
            w->window() == &window)
            groups[groupOf(w->objectName())].members << w->objectName();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (it.key() == window.objectName())
            continue;
        std::sort(it->members.begin(), it->members.end(), naturalLess);
        for (const QString& name : it->members)
            it->captions << caption(window.findChild<QWidget*>(name));
    }
    return groups;
}

// The handlers' names as nabor.h declares them.
QStringList declaredHandlers(const QString& header) {
    QStringList handlers;
    static const QRegularExpression declared(QStringLiteral("\\bvoid\\s+([A-Za-z]\\w*)\\s*\\("));
    for (auto m = declared.globalMatch(header); m.hasNext();)
        handlers << m.next().captured(1);
    return handlers;
}

// The table cell of the file that defines each member function; a handler defined in the header hands
// the work to another member, and the file of that one is given.
QMap<QString, QString> definingFiles(const QMap<QString, QString>& sources, const QString& header) {
    QMap<QString, QString> definedIn;
    static const QRegularExpression defined(QStringLiteral("^[\\w:<>,&* ]*\\bTfrm::(\\w+)\\s*\\("),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression inlineDefined(
        QStringLiteral("\\bvoid\\s+(\\w+)\\s*\\([^)]*\\)\\s*\\{\\s*(\\w+)\\("));
    for (auto it = sources.begin(); it != sources.end(); ++it)
        for (auto m = defined.globalMatch(*it); m.hasNext();)
            definedIn.insert(m.next().captured(1), QStringLiteral("`%1`").arg(it.key()));
    for (auto m = inlineDefined.globalMatch(header); m.hasNext();) {
        const auto d = m.next();
        definedIn.insert(d.captured(1),
                         QStringLiteral("`%1` (through `%2`)")
                             .arg(definedIn.value(d.captured(2)).remove(QLatin1Char('`')), d.captured(2)));
    }
    return definedIn;
}

// The handlers of each group: by name (the group's name, then the event's, which begins with a
// capital), and those named after one control that the sources connect to another, directly or
// through a local name for one of the rows.
QMap<QString, QSet<QString>> handlersByGroup(const QMap<QString, Group>& groups, const QStringList& handlers,
                                             const QMap<QString, QString>& sources,
                                             const QString& windowName) {
    QMap<QString, QSet<QString>> handled;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        const QString prefix = it.key() == windowName ? QStringLiteral("Form") : it.key();
        for (const QString& h : handlers)
            if (h.size() > prefix.size() && h.startsWith(prefix) && h.at(prefix.size()).isUpper())
                handled[it.key()].insert(h);
    }
    QSet<QString> controlHandlers;
    for (const QSet<QString>& named : handled)
        controlHandlers.unite(named);
    static const QRegularExpression alias(QStringLiteral("\\b(\\w+)\\s*=\\s*(\\w+)\\[\\s*\\w+\\s*\\]\\s*;"));
    static const QRegularExpression connected(
        QStringLiteral("\\bconnect\\(\\s*(\\w+)\\s*,[^;]*?&Tfrm::(\\w+)"));
    static const QRegularExpression filtered(
        QStringLiteral("\\b(\\w+)->set\\w+\\(\\s*\\w+\\(\\s*&Tfrm::(\\w+)"));
    for (const QString& text : sources) {
        QMap<QString, QString> aliases;
        for (auto m = alias.globalMatch(text); m.hasNext();) {
            const auto a = m.next();
            aliases.insert(a.captured(1), a.captured(2));
        }
        for (const QRegularExpression* re : {&connected, &filtered})
            for (auto m = re->globalMatch(text); m.hasNext();) {
                const auto c = m.next();
                const QString control = aliases.value(c.captured(1), c.captured(1));
                if (groups.contains(control) && controlHandlers.contains(c.captured(2)))
                    handled[control].insert(c.captured(2));
            }
    }
    return handled;
}

// The fresh table, one row per control (or row array) and handler: the window first, then the
// controls in natural order.
QString freshTable(const Tfrm& window) {
    const QMap<QString, QString> sources = appSources();
    const QString header = sources.value(QStringLiteral("src/app/nabor.h"));
    const QMap<QString, Group> groups = controlGroups(window);
    const QMap<QString, QString> definedIn = definingFiles(sources, header);
    const QMap<QString, QSet<QString>> handled =
        handlersByGroup(groups, declaredHandlers(header), sources, window.objectName());

    QStringList keys = handled.keys();
    std::sort(keys.begin(), keys.end(), [&](const QString& a, const QString& b) {
        if ((a == window.objectName()) != (b == window.objectName()))
            return a == window.objectName();
        return naturalLess(groups[a].members.front(), groups[b].members.front());
    });
    QStringList lines{QStringLiteral("| Control | Caption | Handler | Source file |"),
                      QStringLiteral("|---|---|---|---|")};
    for (const QString& key : keys) {
        QStringList names = handled[key].values();
        std::sort(names.begin(), names.end(), naturalLess);
        for (const QString& h : names)
            lines << QStringLiteral("| %1 | %2 | `%3` | %4 |")
                         .arg(controlCell(groups[key]), captionCell(groups[key]), h,
                              definedIn.value(h, QStringLiteral("(not defined)")));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

class ControlMap : public AppTest {};

TEST_F(ControlMap, DocumentMatchesTheWindowAndItsSources) {
#ifdef _WIN32
    GTEST_SKIP() << "the map is the same on every platform; the Linux tests check it";
#endif
    TfrmEnvironment env;
    env.dialogs = &dialogs;
    env.workingFolder = folder();
    const Tfrm window(env);
    const QString table = freshTable(window);

    // The table has the rows a reader looks for first.
    EXPECT_TRUE(table.contains(QStringLiteral("| `BitBtn1` | Дальше | `BitBtn1Click` |")))
        << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("| `SpeedButton2` | О программе | `SpeedButton1Click` |")))
        << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("| `knopki1` … `knopki10` | Выбрать | `knopkiClick` |")))
        << table.toStdString();
    EXPECT_FALSE(table.contains(QStringLiteral("(not defined)"))) << table.toStdString();

    const QString docPath = sourceDir() + QStringLiteral("/docs/ARCHITECTURE.md");
    const QString doc = readText(docPath);
    const qsizetype begin = doc.indexOf(kBegin);
    const qsizetype end = doc.indexOf(kEnd);
    ASSERT_TRUE(begin >= 0 && end > begin) << docPath.toStdString() << " lacks the lines "
                                           << kBegin.toStdString() << " and " << kEnd.toStdString();
    const qsizetype tableStart = begin + kBegin.size() + 1;
    const QString documented = doc.mid(tableStart, end - tableStart);
    if (documented == table)
        return;
    if (qEnvironmentVariableIntValue("LUMRADA_UPDATE_CONTROL_MAP") == 1) {
        QFile out(docPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((doc.left(tableStart) + table + doc.mid(end)).toUtf8());
        return;
    }
    ADD_FAILURE() << "The control map of " << docPath.toStdString()
                  << " differs from the window and its sources. The fresh map (write it into the document "
                     "with LUMRADA_UPDATE_CONTROL_MAP=1 ctest -R ControlMap, or by hand):\n"
                  << table.toStdString();
}
