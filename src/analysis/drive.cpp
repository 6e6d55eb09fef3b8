#include "drive.h"

int TDrive::find(const QString &nameOrIdentifier) const
{
    const QString wanted = nameOrIdentifier.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].identifier.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    // By caption only when one column has it: "Lambda" names two columns, and picking one
    // of them silently would show the wrong numbers.
    int found = -1;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].caption.compare(wanted, Qt::CaseInsensitive) == 0) {
            if (found >= 0)
                return -1;
            found = int(i);
        }
    }
    return found;
}

QStringList TDrive::identifiers() const
{
    QStringList out;
    out.reserve(qsizetype(columns.size()));
    for (const TDriveColumn &c : columns)
        out << c.identifier;
    return out;
}
