#pragma once

#include "drivestats.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Time at level: how long a column's value stood in each band of its range, over a set of
// rows (drivestats.h: answered, in a stretch, kept by a filter, each with the time it
// stands for). A value on an edge belongs to the band that starts there, the last edge
// closes the range, as in a cell table; a value outside the edges is in no band, but its
// time counts in the whole that the bands' shares are of.

inline constexpr int kHistogramBands = 20;

struct THistogramBand {
    qint64 rows = 0;
    qint64 micros = 0; // millionths of a second

    double seconds() const { return secondsOf(micros); }
};

struct THistogram {
    QString identifier, unit;
    QString timeUnit = QStringLiteral("s");
    std::vector<double> edges; // rising; one more than bands
    std::vector<THistogramBand> bands;
    qint64 rows = 0;   // every row with a value, outside the edges too
    qint64 micros = 0; // their time

    double seconds() const { return secondsOf(micros); }
    int size() const { return int(bands.size()); }
    // The band's time as a share of the whole (0 to 1); NaN when the whole is no time.
    double share(int band) const;
};

// The histogram of `column` over `rows`. Edges (at least two, rising, finite) as given;
// without them kHistogramBands equal bands over the range of the values of those rows (one
// band when they are all one value, 0 to 1 when there is none). A column out of range gives
// the empty histogram of no bands.
THistogram buildHistogram(const TDrive &drive, int column, const TRowSet &rows, const std::vector<double> *edges = nullptr);

// The formats. CSV: "from,to,rows,seconds,share" and a row per band, numbers as the
// recordings write them, the share empty when the whole is no time. JSON: the column, the
// scope, the whole and the same bands (null where CSV is empty). Text: a table for a
// person with the share in per cent. Tabs: the CSV's fields tab-separated, for a
// spreadsheet.
QByteArray histogramCsv(const THistogram &histogram);
QByteArray histogramTabs(const THistogram &histogram);
QByteArray histogramJson(const THistogram &histogram, const TStatsScope &scope);
QByteArray histogramText(const THistogram &histogram, const TStatsScope &scope);
