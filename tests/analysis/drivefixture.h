#pragma once

// A small drive made by hand for the analysis tests: named columns of doubles, the rows'
// seconds and whether the box answered, with the identifiers as a recording's reader gives
// them.

#include "drive.h"
#include "identifiers.h"
#include "textformats.h"

#include <QList>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

inline constexpr double NA = kMissing;

// `names` as a recording names its columns ("Water Temp [Gr C]"); one row per list:
// seconds, answered (1/0), then a value per column.
inline std::unique_ptr<TDrive> makeDrive(const QStringList &names, std::initializer_list<std::vector<double>> rows)
{
    auto d = std::make_unique<TDrive>();
    d->timeUnit = QStringLiteral("s");
    for (const QString &name : names) {
        TDriveColumn c;
        c.name = name;
        const TColumnNameParts parts = splitColumnName(name);
        c.caption = parts.name;
        c.unit = parts.unit;
        d->columns.push_back(c);
    }
    for (const std::vector<double> &row : rows) {
        d->seconds.push_back(row[0]);
        d->answered.push_back(row[1] != 0 ? 1 : 0);
        for (size_t c = 0; c < d->columns.size(); ++c)
            d->columns[c].doubles.push_back(row[2 + c]);
    }
    assignIdentifiers(*d);
    return d;
}
