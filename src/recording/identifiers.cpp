#include "identifiers.h"

#include "drive.h"

#include <QHash>
#include <QSet>

namespace {

bool isAsciiAlnum(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// Each run of characters other than ASCII letters and digits as one "_", none at the ends.
QString underscored(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool gap = false;
    for (const QChar c : text) {
        if (isAsciiAlnum(c)) {
            if (gap && !out.isEmpty())
                out += QLatin1Char('_');
            gap = false;
            out += c;
        } else {
            gap = true;
        }
    }
    return out;
}

} // namespace

QString columnIdentifier(const QString &caption)
{
    QString id = underscored(caption);
    if (id.isEmpty())
        return QStringLiteral("_");
    if (id.front().isDigit())
        id.prepend(QLatin1Char('_'));
    return id;
}

void assignIdentifiers(TDrive &drive)
{
    // Captions compared as their identifiers: "Lambda" and "lambda" would clash as names
    // the user types in any case.
    QHash<QString, int> byCaption;
    for (const TDriveColumn &c : drive.columns)
        ++byCaption[columnIdentifier(c.caption).toLower()];
    QSet<QString> taken;
    for (TDriveColumn &c : drive.columns) {
        QString id = columnIdentifier(c.caption);
        if (byCaption.value(id.toLower()) > 1 && !underscored(c.unit).isEmpty())
            id += QLatin1Char('_') + underscored(c.unit);
        // Anything still shared (same caption and unit, or a unit that makes another
        // column's caption) gets a number, so every column can be named.
        QString unique = id;
        for (int n = 2; taken.contains(unique.toLower()); ++n)
            unique = id + QLatin1Char('_') + QString::number(n);
        taken.insert(unique.toLower());
        c.identifier = unique;
    }
}
