#pragma once

#include <QString>

#include <optional>
#include <vector>

struct TDrive;
struct TExprFault;

// The points of a scatter plot taken from a drive: X against Y, coloured by Z, for the rows
// that pass a filter. A row whose X, Y or Z is missing (or in which the box did not answer)
// is left out, as is a row the filter drops; nothing is counted as zero. Each point keeps
// the time of its row, for the plot's readout and its CSV.

// What a scatter shows: the identifiers of X, Y and the colour value Z, and a filter
// (empty: every row).
struct TScatterRequest {
    QString x, y, z, filter;
    bool operator==(const TScatterRequest &) const = default;
};

// One axis of a scatter as the user and the legend name it.
struct TScatterAxis {
    QString caption; // "Water Temp", or the expression when it is not a column
    QString unit;    // "Gr C"; empty when it has none

    // "Water Temp [Gr C]", or the caption alone without a unit.
    QString label() const;
};

struct TScatterData {
    QString name; // the set's name in the legend: the drive's source
    TScatterAxis x, y, z;
    QString timeUnit;                  // the unit of `t`: the drive's time unit ("s", "sample")
    std::vector<double> xs, ys, zs, t; // one entry a point, all of the same length
    std::vector<qint64> rows;          // the drive's row of each point
    // The clock time at `t` 0 (see TDrive::clockAtZero), for reading `t` as a time of day.
    std::optional<double> clockAtZero;
    QString filter; // the condition the rows passed, as given; empty for every row

    qsizetype size() const { return qsizetype(xs.size()); }
};

// The scatter of `drive`: `x`, `y` and `z` each a column (by identifier, whole name or
// caption, in any letter case, a caption two columns share meaning the one that holds
// numbers; a computed channel appended to the drive is a column like any other) or an
// expression over the identifiers; `filter` a condition, empty for every
// row. Nothing, with `fault` set, when one of them cannot be evaluated: `fault->name` is
// then the unknown name, `fault->position` where in its text the fault lies, and `which`
// (when given) says which of "X", "Y", "Z" or "filter" it was.
std::optional<TScatterData> makeScatter(const TDrive &drive, const QString &x, const QString &y, const QString &z,
                                        const QString &filter, TExprFault *fault = nullptr, QString *which = nullptr);

// The scatter a recording opens with: RPM against Load, coloured by the lambda column that
// holds numbers (the box fills one of its two lambda columns). Empty texts for what the
// drive does not have.
struct TScatterChoice {
    QString x, y, z;
};
TScatterChoice defaultScatterChoice(const TDrive &drive);
