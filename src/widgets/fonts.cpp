#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QHash>

namespace widgets {

QString fontFamily(const QString& family) {
    static QHash<QString, QString> chosen;
    const auto found = chosen.constFind(family);
    if (found != chosen.constEnd())
        return *found;

    QString standIn;
    if (family == QLatin1String("Times New Roman"))
        standIn = QStringLiteral("Liberation Serif");
    else if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial"))
        standIn = QStringLiteral("Liberation Sans");
    QString result = family;
    if (!standIn.isEmpty()) {
        // The exact names of the installed families: an alias that fontconfig resolves does not count.
        const QStringList installed = QFontDatabase::families();
        if (!installed.contains(family, Qt::CaseInsensitive) &&
            installed.contains(standIn, Qt::CaseInsensitive))
            result = standIn;
    }
    chosen.insert(family, result);
    return result;
}

} // namespace widgets
