#pragma once

#include "drive.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QHash>
#include <algorithm>
#include <cmath>

#include <limits>
#include <optional>
#include <vector>

// Statistics of a drive's columns over a stretch of its time: how many rows, the least and
// the greatest value, the mean and the standard deviation, and how long the value stood,
// above its high limit and below its low one.
//
// The time a row stands for: from its own elapsed seconds to the next row's, whether the
// box answered in the next row or not; the last row of the drive stands for the median of
// the intervals between its consecutive rows. A row in which the box did not answer stands
// for nothing and counts nowhere. A stretch from S to T holds the rows whose elapsed seconds
// are at least S and below T; a row's time is not cut at T. A log's "seconds" are its sample
// numbers, so there each sample stands for one.

struct TStretch {
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();

    bool whole() const { return std::isinf(from) && from < 0 && std::isinf(to) && to > 0; }
    bool holds(double seconds) const { return seconds >= from && seconds < to; }
    bool operator==(const TStretch &) const = default;
};

// The time each row of the drive stands for (0 for none where time stands still or, in a
// drive of one row, for that row).
std::vector<double> rowTimes(const TDrive &drive);

// Time is summed in whole millionths of a second: 15429 rows of 0.2 s then make 3085.8 s,
// not what adding up 0.2's binary neighbours makes of it (3085.7999999999997). A
// recording's elapsed seconds have three decimals.
inline qint64 microsOf(double seconds)
{
    return seconds > 0 ? std::llround(std::min(seconds, 1e12) * 1e6) : 0;
}
inline double secondsOf(qint64 micros)
{
    return double(micros) / 1e6;
}

// The rows a statistic is taken over: answered, inside the stretch and kept by the filter
// (`keep` as filterRows gives it; null keeps every row), rising, each with its time. The
// times of all rows together stay below 2^62 millionths, so no sum of them overflows (a
// file whose elapsed seconds leap by thousands of years has its leaps cut short).
struct TRowSet {
    std::vector<qint32> rows;
    std::vector<qint64> micros;

    qsizetype size() const { return qsizetype(rows.size()); }
};
TRowSet selectRows(const TDrive &drive, const std::vector<double> &times, const TStretch &stretch = {},
                   const std::vector<quint8> *keep = nullptr);

// One column's statistics over a set of rows; only rows where the column holds a value
// count. `min` to `std` are NaN without rows (and `std` with one row: the sample deviation
// divides by rows - 1); `std` is infinite for values so far apart that it passes the
// largest double. `above` and `below` are the time the value stood above the high limit and
// below the low one; nothing for a column without that limit.
struct TColumnStats {
    QString identifier;
    QString unit;
    qint64 rows = 0;
    double min = kMissing, max = kMissing, mean = kMissing, std = kMissing;
    double seconds = 0;
    std::optional<double> above, below;
};

// The band a column's values should stay in, either end of which may be missing: the status
// monitor's limits, which its file keys by the recording's column names.
struct TValueLimit {
    std::optional<double> low, high;

    bool isSet() const { return low || high; }
    // Below the low limit or above the high one; a value that is no number is never outside.
    bool outside(double v) const { return (low && v < *low) || (high && v > *high); }
};
using TColumnLimits = QHash<QString, TValueLimit>;

// The limit of a drive's column by its name; none for a computed channel, a column the
// limits do not name, or without `limits`.
TValueLimit columnLimit(const TDriveColumn &column, const TColumnLimits *limits);

TColumnStats columnStats(const TDrive &drive, int column, const TRowSet &rows, const TValueLimit &limit = {});
// Every column of `columns` (indices into the drive), in that order; the columns are shared
// out among the processor's cores when there is enough to do.
std::vector<TColumnStats> driveStats(const TDrive &drive, const QList<int> &columns, const TRowSet &rows,
                                     const TColumnLimits *limits = nullptr);
// The value columns and channels of the drive, every one.
QList<int> allColumns(const TDrive &drive);

// What the statistics were taken over, for the formats' titles.
struct TStatsScope {
    QString file;
    TStretch stretch;
    QString filter;
    QString timeUnit = QStringLiteral("s");
};

// The formats. CSV: the header "identifier,unit,rows,min,max,mean,std,seconds" and a row per
// column; with `limits` two more fields, seconds_above_high and seconds_below_low. A value
// that is missing (no rows, no limit) or not finite is an empty field, numbers as the
// recordings write them. JSON: the scope and the same fields per column, null where CSV is
// empty. Text: a table for a person, "-" where CSV is empty. Tabs: the CSV's fields
// tab-separated, for a spreadsheet, as a window copies them.
QByteArray statsCsv(const std::vector<TColumnStats> &stats, bool limits = false);
QByteArray statsTabs(const std::vector<TColumnStats> &stats, bool limits = false);
QByteArray statsJson(const std::vector<TColumnStats> &stats, const TStatsScope &scope);
QByteArray statsText(const std::vector<TColumnStats> &stats, const TStatsScope &scope);

// "from 12 s to 30 s", "from 12 s", "to 30 s", or "of the whole recording": a stretch in
// words, after "the rows".
QString stretchText(const TStretch &stretch, const QString &timeUnit = QStringLiteral("s"));
