#pragma once

// A drive lives in the recording layer because it is what the one reader of a recording
// (driveread.h) gives: the status layer's recordings and the analysis's columns then meet
// in one type, and the analysis reads recordings without linking the status layer. The
// columns' identifiers come with it (identifiers.h): the one rule for finding the column a
// user names (on TDrive) reads them, and every program gets its drive from the
// reader named and ready. What is computed on a drive (expressions, channels, cell tables,
// pulls) stays in the analysis, on top of it.

#include <QList>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

// A drive's data as columns: a status recording read back, or a log of the comparison
// (box's or reference), with computed channels appended. Every value column holds either
// floats or doubles (a column whose numbers all fit in a float's six significant digits is
// kept as floats, which halves a day's memory). NaN is "missing" everywhere, and a row in
// which the box did not answer has every value missing.

inline constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// The most significant digits a number may be written with for its column to be kept as
// floats: a float tells every decimal of six significant digits from its neighbours, so the
// number comes back exactly (floatAsWritten).
inline constexpr int kFloatSignificantDigits = 6;
static_assert(kFloatSignificantDigits <= std::numeric_limits<float>::digits10);

// The number a float column's value stands for: the one the file wrote (80.2), as the
// nearest double, not the float's binary neighbour of it (80.19999694824219). A column is
// kept as floats only when every number in it has at most six significant digits, so the
// float rounded to six significant digits is that number; a comparison such as
// `Water_Temp >= 80.2` then holds for the row that says 80.2. Cheap enough for every value
// of a day (no text is made).
double floatAsWritten(float value);

struct TDriveColumn {
    QString name;          // as the file names it: "Water Temp [Gr C]"
    QString caption;       // without the unit: "Water Temp"
    QString unit;          // "Gr C"; empty when the name has none
    QString identifier;    // for expressions: "Water_Temp" (see identifiers.h)
    bool computed = false; // a channel computed from an expression, not read from the file
    // Exactly one of the two is filled, one value per row.
    std::vector<float> floats;
    std::vector<double> doubles;

    bool isFloat() const { return doubles.empty() && !floats.empty(); }
    // The column's names and unit without its values.
    TDriveColumn withoutValues() const { return {name, caption, unit, identifier, computed, {}, {}}; }
    // Whether any row holds a number (a lambda column of the quantity the box did not send
    // holds none).
    bool holdsNumber() const;
    qsizetype size() const { return qsizetype(doubles.empty() ? floats.size() : doubles.size()); }
    // The value in `row`; NaN when missing.
    double value(qsizetype row) const
    {
        return doubles.empty() ? floatAsWritten(floats[size_t(row)]) : doubles[size_t(row)];
    }
};

// A text the user put on a row (the recording's "Marker" column): kept apart from the
// numbers, only for the rows that have one.
struct TDriveMarker {
    qsizetype row = 0;
    QString text;
    bool operator==(const TDriveMarker &) const = default;
};

struct TDrive {
    QString source;              // the file's name, for titles and messages
    QString timeUnit;            // the unit of `seconds`: "s" for a recording, "sample" for a log
    std::vector<double> seconds; // the X of each row: seconds since the start, or the sample number
    std::vector<qint64> times;   // wall clock of each row, ms since 1970 UTC; empty for a log
    // The offset from UTC, in seconds, that the recording's clock was written in (its first
    // row's: "+02:00" is 7200); none for a log.
    std::optional<qint32> clockOffset;
    std::vector<quint8> answered; // 1 when the box answered in the row's cycle
    std::vector<TDriveColumn> columns;
    std::vector<TDriveMarker> markers; // rising by row
    // The file ended inside a row (a recording cut short); that row is left out.
    bool lastRowCut = false;

    qsizetype rowCount() const { return qsizetype(seconds.size()); }
    // The clock time at `seconds` 0, in seconds since 1970 in the offset the recording was
    // written in (so modulo a day it is the time of day the recording's Time column
    // shows); none without a clock.
    std::optional<double> clockAtZero() const;
    // The marker of `row`, or empty.
    QString markerOf(qsizetype row) const;
    // The columns' names, in their order.
    QStringList names() const;
    // The columns a user means by `name`, in any letter case and without blanks at the ends:
    // the one whose identifier it is, else the one with exactly that name, else every column
    // whose caption (the name without its unit) it is ("Lambda" gives both lambda columns).
    // Empty when none fits.
    QList<int> columnsNamed(const QString &name) const;
    // The one column a user means (columnsNamed); -1 when none fits or the name is a caption
    // several columns share, as picking one of them silently would show the wrong numbers.
    int find(const QString &nameOrIdentifier) const;
    QStringList identifiers() const;
};
