#pragma once

#include "statusvalues.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

// The band each status value should stay in: a low and a high limit, either of which may be
// missing. The monitor shows a value outside its band on red, the live chart draws the band
// of a charted value, and a recording marks the moment a value leaves it. The table is kept
// as JSON in the configuration folder:
//
//   {"limits": {"Water Temp [Gr C]": {"high": 100}, "KL87 Voltage [Volt]": {"low": 10, "high": 18}}}
//
// keyed by the values' column names; a value that is not named has no limits.

struct TStatusLimit {
    std::optional<double> low, high;

    bool isSet() const { return low || high; }
    // Below the low limit or above the high one; a value that is no number is never outside.
    bool outside(double v) const { return (low && v < *low) || (high && v > *high); }
    bool operator==(const TStatusLimit &) const = default;
};

// One per column of statusColumns().
using TStatusLimits = std::array<TStatusLimit, kStatusColumnCount>;

// The limits the main window applies to the logger's values where a status value means the
// same: the water temperature no higher than 100 degrees, terminal 87 from 10 to 18 volts.
TStatusLimits defaultStatusLimits();

QByteArray statusLimitsJson(const TStatusLimits &limits);

struct TStatusLimitsRead {
    TStatusLimits limits;
    // Empty when the table was read whole; else what was wrong. An entry that is wrong (a
    // limit that is no number, a low limit above the high one) is left out, the rest kept.
    QString error;
};
TStatusLimitsRead parseStatusLimits(QByteArrayView json);
// Reads the table at `path`; without a file there, the defaults and no error. A file that
// cannot be read (a symbolic link that leads nowhere or in a loop among them) gives the
// defaults and says why.
TStatusLimitsRead loadStatusLimits(const QString &path);
// Saves the table as every file is saved (writeFileAtomically), making its folder; empty
// on success, else why it failed.
QString saveStatusLimits(const TStatusLimits &limits, const QString &path);

// The column `name` (as statusColumns() names it), or -1.
int statusColumnNamed(const QString &name);
