/*
 * Bins one column's values over a set of rows into bands and writes the result as CSV,
 * tab-separated text, JSON or a table for reading. buildHistogram uses the caller's edges or
 * spreads kHistogramBands bands evenly between the least and greatest value of the chosen rows,
 * then adds each row that has a value to the totals and, when it falls inside the edges, to its
 * band. A band's share is its time over the total time, so rows outside the edges lower every
 * share. The writers only read the finished histogram.
 */
#include "histogram.h"

#include "celltable.h"
#include "columnreader.h"
#include "textescape.h"
#include "textformats.h"

#include <QStringList>

#include <cmath>
#include <memory>

namespace {

QByteArray number(double v)
{
    QByteArray out;
    appendShortestNumber(out, v);
    return out;
}

// Fields in the order of the header: the band's lower edge, its upper edge, rows, seconds, share.
QList<QByteArray> bandFields(const THistogram &h, int i)
{
    return {number(h.edges[size_t(i)]), number(h.edges[size_t(i) + 1]), QByteArray::number(h.bands[size_t(i)].rows),
            number(h.bands[size_t(i)].seconds()), number(h.share(i))};
}

// JSON has no NaN or infinity; an open stretch end such as from = -infinity is written as null.
QByteArray jsonNumber(double v)
{
    return std::isfinite(v) ? number(v) : QByteArray("null");
}

} // namespace

double THistogram::share(int band) const
{
    // Missing when no time was counted or the band does not exist.
    if (micros <= 0 || band < 0 || band >= size())
        return kMissing;
    return double(bands[size_t(band)].micros) / double(micros);
}

THistogram buildHistogram(const TDrive &drive, int column, const TRowSet &rows, const std::vector<double> *edges)
{
    THistogram h;
    h.timeUnit = drive.timeUnit.isEmpty() ? QStringLiteral("s") : drive.timeUnit;
    // A column out of range gives a histogram with no edges and no bands.
    if (column < 0 || column >= int(drive.columns.size()))
        return h;
    const TDriveColumn &c = drive.columns[size_t(column)];
    h.identifier = c.identifier;
    h.unit = c.unit;
    // The rows a column shorter than the drive (none the reader makes) has.
    const qsizetype n = std::lower_bound(rows.rows.begin(), rows.rows.end(), c.size()) - rows.rows.begin();
    withColumnValues(c, [&](auto &value) {
        if (edges) {
            h.edges = *edges;
        } else {
            // Only rows with a value widen the range; missing values are NaN and skipped.
            double lo = INFINITY, hi = -INFINITY;
            for (qsizetype i = 0; i < n; ++i) {
                const double v = value(rows.rows[size_t(i)]);
                if (!std::isnan(v)) {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            }
            h.edges = evenEdgesOver(lo, hi, kHistogramBands);
        }
        // With fewer than two edges there is no band, and the totals stay at zero.
        if (h.edges.size() < 2)
            return;
        h.bands.assign(h.edges.size() - 1, THistogramBand{});
        for (qsizetype i = 0; i < n; ++i) {
            const double v = value(rows.rows[size_t(i)]);
            if (std::isnan(v))
                continue;
            const qint64 t = rows.micros[size_t(i)];
            ++h.rows;
            h.micros += t;
            // A row outside the edges still counts in rows and micros but in no band;
            // histogramText reports how many.
            const int band = edgeCell(h.edges, v);
            if (band >= 0) {
                ++h.bands[size_t(band)].rows;
                h.bands[size_t(band)].micros += t;
            }
        }
    });
    return h;
}

QByteArray histogramCsv(const THistogram &h)
{
    QByteArray out = "from,to,rows,seconds,share\n";
    for (int i = 0; i < h.size(); ++i)
        out += bandFields(h, i).join(',') + '\n';
    return out;
}

QByteArray histogramTabs(const THistogram &h)
{
    QByteArray out = "from\tto\trows\tseconds\tshare\n";
    for (int i = 0; i < h.size(); ++i)
        out += bandFields(h, i).join('\t') + '\n';
    return out;
}

QByteArray histogramJson(const THistogram &h, const TStatsScope &scope)
{
    QByteArray out = "{\n";
    out += "  \"file\": " + jsonString(scope.file) + ",\n";
    out += "  \"column\": " + jsonString(h.identifier) + ",\n";
    out += "  \"unit\": " + jsonString(h.unit) + ",\n";
    out += "  \"from\": " + jsonNumber(scope.stretch.from) + ",\n";
    out += "  \"to\": " + jsonNumber(scope.stretch.to) + ",\n";
    out += "  \"filter\": " + jsonString(scope.filter) + ",\n";
    out += "  \"timeUnit\": " + jsonString(h.timeUnit) + ",\n";
    out += "  \"rows\": " + QByteArray::number(h.rows) + ",\n";
    out += "  \"seconds\": " + jsonNumber(h.seconds()) + ",\n";
    out += "  \"bands\": [";
    for (int i = 0; i < h.size(); ++i) {
        out += i ? ",\n    " : "\n    ";
        const THistogramBand &b = h.bands[size_t(i)];
        out += "{\"from\": " + number(h.edges[size_t(i)]) + ", \"to\": " + number(h.edges[size_t(i) + 1])
            + ", \"rows\": " + QByteArray::number(b.rows) + ", \"seconds\": " + jsonNumber(b.seconds())
            + ", \"share\": " + jsonNumber(h.share(i)) + '}';
    }
    // Without bands the array closes on the same line as "[]".
    out += h.size() ? "\n  ]\n}\n" : "]\n}\n";
    return out;
}

QByteArray histogramText(const THistogram &h, const TStatsScope &scope)
{
    const QString unit = h.unit.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(escapedText(h.unit));
    // The time column is "seconds", or the unit with an s added, such as "sample" becoming
    // "samples".
    const QString time =
        h.timeUnit == QLatin1String("s") ? QStringLiteral("seconds") : escapedText(h.timeUnit) + QLatin1Char('s');
    QString title =
        QStringLiteral("%1: time of %2%3 in each band, the answered rows %4")
            .arg(escapedText(scope.file), escapedText(h.identifier), unit, stretchText(scope.stretch, h.timeUnit));
    if (!scope.filter.trimmed().isEmpty())
        title += QStringLiteral(" where %1 holds").arg(escapedText(scope.filter));
    title += QStringLiteral(": %1 rows, %2 %3 in all").arg(h.rows).arg(QString::fromLatin1(number(h.seconds())), time);
    QList<QStringList> rows{
        {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("rows"), time, QStringLiteral("share")}};
    // Sums the band rows so that rows outside the edges can be counted after the table.
    qint64 inBands = 0;
    for (int i = 0; i < h.size(); ++i) {
        const double share = h.share(i);
        inBands += h.bands[size_t(i)].rows;
        rows.push_back(
            {QString::fromLatin1(number(h.edges[size_t(i)])), QString::fromLatin1(number(h.edges[size_t(i) + 1])),
             QString::number(h.bands[size_t(i)].rows), QString::fromLatin1(number(h.bands[size_t(i)].seconds())),
             std::isnan(share) ? QStringLiteral("-") : QString::number(share * 100, 'f', 1) + QStringLiteral(" %")});
    }
    QString out = title + QLatin1Char('\n');
    for (const QString &line : columnLines(rows, 0))
        out += line + QLatin1Char('\n');
    // The difference is the rows that have a value but fell in no band.
    if (inBands < h.rows)
        out += QStringLiteral("%1 rows lie outside the edges\n").arg(h.rows - inBands);
    return out.toUtf8();
}
