#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <array>
#include <utility>

namespace widgets {

QString fontFamily(const QString& family) {
    static QHash<QString, QString> chosen;
    const auto found = chosen.constFind(family);
    if (found != chosen.constEnd())
        return *found;

    // The classic names and their stand-ins are resolved together, by one listing of the installed
    // families: building that list costs millions of instructions each time it is asked for, and the
    // windows ask for these names one after another at start.
    static const std::array<std::pair<QLatin1String, QLatin1String>, 3> kStandIns{{
        {QLatin1String("Times New Roman"), QLatin1String("Liberation Serif")},
        {QLatin1String("MS Sans Serif"), QLatin1String("Liberation Sans")},
        {QLatin1String("Arial"), QLatin1String("Liberation Sans")},
    }};
    bool classic = false;
    for (const auto& standIn : kStandIns)
        classic = classic || family == standIn.first;
    if (!classic) {
        chosen.insert(family, family);
        return family;
    }
    // The exact names of the installed families: an alias that fontconfig resolves does not count.
    const QStringList installed = QFontDatabase::families();
    for (const auto& [name, standIn] : kStandIns) {
        const QString own(name);
        const bool useStandIn =
            !installed.contains(own, Qt::CaseInsensitive) && installed.contains(standIn, Qt::CaseInsensitive);
        chosen.insert(own, useStandIn ? QString(standIn) : own);
    }
    return chosen.value(family);
}

} // namespace widgets
