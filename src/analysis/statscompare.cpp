/*
 * Lays one drive's column statistics beside a second drive's over the same stretch of the first
 * drive's time, and writes the comparison as CSV or tab-separated text. compareDriveStats selects
 * each side's rows, moving the stretch into the second drive's time. It sums both sides through
 * driveStats, pairs columns by identifier and fills each difference with statsDifference.
 * comparedStatsCsv then walks those comparisons, taking each row's fields from statsCsv or
 * statsTabs so that the layout matches a single drive's.
 */
#include "statscompare.h"

#include "textformats.h"

#include <cmath>

// Subtracts because the second drive's row at s stands at s + shift of the first's time: with
// shift 2, the first's stretch from 10 to 20 covers the second's rows from 8 to 18.
TStretch shiftedStretch(const TStretch &stretch, double shift)
{
    // An open end stays open (infinity less a shift is infinity).
    return TStretch{stretch.from - shift, stretch.to - shift};
}

TColumnStats statsDifference(const TColumnStats &a, const TColumnStats &b)
{
    TColumnStats d;
    d.identifier = a.identifier;
    d.unit = a.unit;
    d.rows = b.rows - a.rows;
    // NaN on either side stays NaN.
    d.min = b.min - a.min;
    d.max = b.max - a.max;
    d.mean = b.mean - a.mean;
    d.std = b.std - a.std;
    d.seconds = b.seconds - a.seconds;
    if (a.above && b.above)
        d.above = *b.above - *a.above;
    if (a.below && b.below)
        d.below = *b.below - *a.below;
    return d;
}

std::vector<TStatsComparison> compareDriveStats(const TStatsSide &first, const TStatsSide &second, double shift,
                                                const QList<int> &columns, const TStretch &stretch, const TColumnLimits *limits)
{
    std::vector<TStatsComparison> out;
    if (!first.drive || !first.times || !second.drive || !second.times)
        return out;
    const TDrive &a = *first.drive, &b = *second.drive;
    const TRowSet rowsA = selectRows(a, *first.times, stretch, first.keep);
    const TRowSet rowsB =
        selectRows(b, *second.times, stretch.whole() ? stretch : shiftedStretch(stretch, shift), second.keep);
    // The second drive's column of each identifier, all summed in one walk.
    QList<int> inB;
    // inB keeps one entry per requested column, -1 where the second drive lacks it, so the pairing
    // loop knows which to fill; wanted holds only the found columns, in the same order, for the
    // one driveStats call.
    QList<int> wanted;
    for (const int c : columns) {
        const int k = b.find(a.columns[size_t(c)].identifier);
        inB << k;
        if (k >= 0)
            wanted << k;
    }
    const std::vector<TColumnStats> statsA = driveStats(a, columns, rowsA, limits);
    const std::vector<TColumnStats> statsB = driveStats(b, wanted, rowsB, limits);
    // next advances only when inB[i] >= 0, so statsB[next] is always the column paired with i: inB
    // = {3, -1, 5} uses statsB[0] for i 0 and statsB[1] for i 2.
    size_t next = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        TStatsComparison c;
        c.first = statsA[size_t(i)];
        if (inB[i] >= 0) {
            c.second = statsB[next++];
            c.difference = statsDifference(c.first, *c.second);
        } else {
            c.difference.identifier = c.first.identifier;
            c.difference.unit = c.first.unit;
            c.difference.rows = 0;
        }
        out.push_back(std::move(c));
    }
    return out;
}

namespace {

// A row of statsCsv (or statsTabs) for one column: what follows its header line.
QByteArray statsRow(const TColumnStats &s, bool limits, char separator)
{
    // Formatting a one-element list gives the header and the row; everything up to and including
    // the first newline is cut so the header is not repeated per row (with no newline, indexOf
    // gives -1 and all is kept).
    const QByteArray all = separator == '\t' ? statsTabs({s}, limits) : statsCsv({s}, limits);
    return all.mid(all.indexOf('\n') + 1);
}

QByteArray driveField(const QString &name, char separator)
{
    if (separator != '\t')
        return csvField(name);
    QByteArray f = name.toUtf8();
    return f.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
}

} // namespace

QByteArray comparedStatsCsv(const std::vector<TStatsComparison> &stats, const QString &firstName,
                            const QString &secondName, bool limits, char separator)
{
    const QByteArray header = separator == '\t' ? statsTabs({}, limits) : statsCsv({}, limits);
    QByteArray out = QByteArray("drive") + separator + header;
    const QByteArray a = driveField(firstName, separator) + separator;
    const QByteArray b = driveField(secondName, separator) + separator;
    const QByteArray d = QByteArray("B-A") + separator;
    for (const TStatsComparison &c : stats) {
        out += a + statsRow(c.first, limits, separator);
        if (c.second) {
            out += b + statsRow(*c.second, limits, separator);
            out += d + statsRow(c.difference, limits, separator);
            continue;
        }
        // No such column in the second drive: no rows, no figures, no difference.
        TColumnStats none;
        none.identifier = c.first.identifier;
        none.unit = c.first.unit;
        out += b + statsRow(none, limits, separator);
        // Unlike the second drive's row, the difference row also marks its time as kMissing, so it
        // shows no time figure.
        TColumnStats empty = none;
        empty.seconds = kMissing;
        out += d + statsRow(empty, limits, separator);
    }
    return out;
}
