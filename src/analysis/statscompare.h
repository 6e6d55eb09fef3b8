#pragma once

#include "drivestats.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The statistics of two drives laid over each other in time (alignment.h): for each column
// of the first, the same statistics of the second drive's column of that identifier over
// the same stretch of the first drive's time, and their difference, second minus first.
// The second drive's row at `s` lies at `s + shift` of the first's time, so a stretch from
// S to T holds its rows from S - shift to T - shift.

struct TStatsComparison {
    TColumnStats first;
    std::optional<TColumnStats> second; // none when the second drive has no such column
    // Second minus first, field by field (rows, least, greatest, mean, deviation, time and
    // the time past each limit); NaN (or none) where either side has no figure.
    TColumnStats difference;
};

// The stretch of the second drive's own time that a stretch of the first's covers.
TStretch shiftedStretch(const TStretch &stretch, double shift);

// `b` minus `a`, as TStatsComparison::difference says; named as `a`.
TColumnStats statsDifference(const TColumnStats &a, const TColumnStats &b);

// One drive's side of a comparison: the drive, the time each of its rows stands for
// (rowTimes) and the rows its filter keeps (null: every row).
struct TStatsSide {
    const TDrive *drive = nullptr;
    const std::vector<double> *times = nullptr;
    const std::vector<quint8> *keep = nullptr;
};

// The statistics of `columns` (indices into the first drive) over `stretch` of the first
// drive's time, of both drives, the second moved by `shift`; the limits as driveStats
// takes them.
std::vector<TStatsComparison> compareDriveStats(const TStatsSide &first, const TStatsSide &second, double shift,
                                                const QList<int> &columns, const TStretch &stretch,
                                                const TColumnLimits *limits = nullptr);

// The comparison as CSV (or tab-separated, as a window copies it): statsCsv's header with
// a first field "drive", then three rows per column: the first drive's (its file name),
// the second's (its file name) and the difference ("B-A"). A column the second drive does
// not have gives it a row of rows 0 and empty figures, and a difference without figures.
QByteArray comparedStatsCsv(const std::vector<TStatsComparison> &stats, const QString &firstName,
                            const QString &secondName, bool limits = false, char separator = ',');
