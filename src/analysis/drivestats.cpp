// Statistics over a stretch: the time each row stands for, one summing walk through the rows
// on two threads for every column at once, and the figures as CSV, tabs, JSON and text. It is
// longer than 500 lines because the summing walk and its block helpers are one tuned piece
// that shares the pass's private types with the finish of each column.

#include "drivestats.h"

#include "columnreader.h"
#include "textescape.h"
#include "textformats.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// What one pass over the rows gathers. The sums are of each value less the column's first
// value (`shift`): about the data, so the variance keeps its digits where the values lie far
// from zero (a relative error of at most rows times the double's epsilon, 5e-11 for a day).
struct Sums {
    qint64 rows = 0;
    double min = kInf, max = -kInf;
    double sum = 0, squares = 0;
    qint64 micros = 0, above = 0, below = 0; // time, in millionths of a second

    void add(const Sums &o)
    {
        rows += o.rows;
        min = std::min(min, o.min);
        max = std::max(max, o.max);
        sum += o.sum;
        squares += o.squares;
        micros += o.micros;
        above += o.above;
        below += o.below;
    }
};

// One column on its way through the rows; a cache line of its own, as the two threads
// write the sums of neighbouring columns.
struct alignas(64) ColumnPass {
    const TDriveColumn *column = nullptr;
    TValueLimit limit;
    qsizetype rows = 0; // of the set, those the column has (all, for a column as long as the drive)
    std::unique_ptr<TFloatValues> floats;
    bool decimals = false; // a float column that holds more than whole numbers
    double shift = 0;
    Sums even, odd; // two sets of sums, for the rows in turn, so one row's additions overlap the other's
};

// The running sums of a block, plain locals while they grow (held in a column's Sums the
// buffers might be taken to overlap them, and every addition would go through memory).
struct BlockSums {
    double min, max;
    qint64 above, below;
    double sum[2], squares[2]; // two of each, for the rows in turn, so one row's additions overlap the other's
    qint64 missing = 0, missingTime = 0;

    template <bool Limits>
    [[gnu::always_inline]] void add(int turn, double v, qint64 t, double shift, double high, double low)
    {
        if (std::isnan(v)) {
            ++missing;
            missingTime += t;
            return;
        }
        min = v < min ? v : min;
        max = v > max ? v : max;
        const double d = v - shift;
        sum[turn] += d;
        squares[turn] += d * d;
        if constexpr (Limits) {
            above += v > high ? t : 0;
            below += v < low ? t : 0;
        }
    }
};

// Sums `count` values of a block (NaN: missing) with their times into the column's sums.
// The rows and their time are the block's (`blockTime`) less those of the missing values,
// which are few.
template <bool Limits, class Get>
void sumBlock(ColumnPass &c, Get values, const qint64 *times, qsizetype count, qint64 blockTime)
{
    const double high = c.limit.high.value_or(kInf), low = c.limit.low.value_or(-kInf);
    const double shift = c.shift;
    Sums &e = c.even, &o = c.odd;
    BlockSums b{e.min, e.max, e.above, e.below, {e.sum, o.sum}, {e.squares, o.squares}};
    qsizetype j = 0;
    for (; j + 1 < count; j += 2) {
        b.add<Limits>(0, values(j), times[j], shift, high, low);
        b.add<Limits>(1, values(j + 1), times[j + 1], shift, high, low);
    }
    if (j < count)
        b.add<Limits>(0, values(j), times[j], shift, high, low);
    e.rows += count - b.missing;
    e.micros += blockTime - b.missingTime;
    e.min = b.min, e.max = b.max, e.above = b.above, e.below = b.below;
    e.sum = b.sum[0], o.sum = b.sum[1], e.squares = b.squares[0], o.squares = b.squares[1];
}

qint64 timeOf(const qint64 *times, qsizetype count)
{
    qint64 sum = 0;
    for (qsizetype j = 0; j < count; ++j)
        sum += times[j];
    return sum;
}

// Gathers the floats of `n` rows and says whether every one is a whole number below 2^19 in
// size: such a number is its own decimal (it has at most six digits). Adding 2^23 and taking
// it off again leaves a float below 2^23 rounded to a whole number; the sum of what that
// changes is 0 only when it changes nothing, and a NaN makes it NaN.
bool gatherWholeNumbers(float *out, const float *floats, const qint32 *rows, qsizetype n)
{
    float off = 0, top = 0;
    for (qsizetype j = 0; j < n; ++j) {
        const float f = floats[rows[j]];
        out[j] = f;
        const float a = std::fabs(f);
        off += std::fabs(((a + 8388608.0f) - 8388608.0f) - a);
        top = a > top ? a : top;
    }
    return off == 0 && top < 524288.0f;
}

template <bool Limits>
void sumColumnBlock(ColumnPass &c, const qint32 *rows, const qint64 *times, qsizetype count, qint64 blockTime)
{
    if (!c.floats) {
        const double *doubles = c.column->doubles.data();
        sumBlock<Limits>(
            c, [doubles, rows](qsizetype j) { return doubles[rows[j]]; }, times, count, blockTime);
        return;
    }
    // A stretch of floats at a time: where all are whole numbers (a switch, a count, RPM)
    // each is its own decimal and is summed as it is; otherwise each is made into its
    // decimal first, into a buffer, for that may call out of the loop, which would push the
    // sums out of the registers. A column found to hold other numbers is not asked again.
    // The block's time is added once; each stretch takes off its missing values' time.
    constexpr qsizetype kBuffer = 1024;
    float raw[kBuffer];
    double values[kBuffer];
    const float *floats = c.column->floats.data();
    TFloatValues &value = *c.floats;
    for (qsizetype start = 0; start < count; start += kBuffer) {
        const qsizetype n = std::min(kBuffer, count - start);
        const qint64 *t = times + start;
        if (!c.decimals && gatherWholeNumbers(raw, floats, rows + start, n)) {
            sumBlock<Limits>(
                c, [&raw](qsizetype j) { return double(raw[j]); }, t, n, 0);
            continue;
        }
        c.decimals = true;
        for (qsizetype j = 0; j < n; ++j)
            values[j] = value(rows[start + j]);
        sumBlock<Limits>(
            c, [&values](qsizetype j) { return values[j]; }, t, n, 0);
    }
    c.even.micros += blockTime;
}

// The statistics of the columns `which` of `passes`, in one walk through the rows: a block
// of the rows and their times at a time, small enough to stay in the processor's cache
// while every column is summed over it, and large enough that each column is read as one
// stream, as the processor reads ahead best.
void sumColumns(std::vector<ColumnPass> &passes, const std::vector<size_t> &which, const TRowSet &set)
{
    constexpr qsizetype kBlock = 32768;
    const qsizetype n = set.size();
    for (qsizetype start = 0; start < n; start += kBlock) {
        const qint32 *rows = set.rows.data() + start;
        const qint64 *times = set.micros.data() + start;
        const qsizetype whole = std::min(kBlock, n - start);
        const qint64 wholeTime = timeOf(times, whole);
        for (const size_t i : which) {
            ColumnPass &c = passes[i];
            const qsizetype count = std::min(whole, c.rows - start);
            if (count <= 0)
                continue;
            const qint64 blockTime = count == whole ? wholeTime : timeOf(times, count);
            if (c.limit.isSet())
                sumColumnBlock<true>(c, rows, times, count, blockTime);
            else
                sumColumnBlock<false>(c, rows, times, count, blockTime);
        }
    }
}

// The mean and the deviation of values too large for the sums (beyond about 1e154, where a
// square or a difference passes the largest double): two more passes with every value
// scaled down by a power of two, which is exact, so nothing overflows.
template <class Values>
void scaledMeanAndDeviation(Values &value, const TRowSet &set, qsizetype n, const Sums &p, double &mean, double &std)
{
    const double largest = std::max(std::fabs(p.min), std::fabs(p.max));
    const int e = std::ilogb(largest);
    const double down = e > 100 ? std::ldexp(1.0, 100 - e) : 1.0;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double v = value(set.rows[size_t(i)]);
        if (!std::isnan(v))
            sum += v * down;
    }
    const double scaledMean = sum / double(p.rows);
    double squares = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double v = value(set.rows[size_t(i)]);
        if (!std::isnan(v)) {
            const double d = v * down - scaledMean;
            squares += d * d;
        }
    }
    mean = scaledMean / down;
    std = p.rows > 1 ? std::sqrt(squares / double(p.rows - 1)) / down : kMissing;
}

TColumnStats finish(ColumnPass &c, const TRowSet &set)
{
    TColumnStats s;
    s.identifier = c.column->identifier;
    s.unit = c.column->unit;
    Sums &p = c.even;
    p.add(c.odd);
    s.rows = p.rows;
    s.seconds = secondsOf(p.micros);
    if (c.limit.high)
        s.above = secondsOf(p.above);
    if (c.limit.low)
        s.below = secondsOf(p.below);
    if (p.rows == 0)
        return s;
    s.min = p.min;
    s.max = p.max;
    if (std::isfinite(p.sum) && std::isfinite(p.squares)) {
        const double count = double(p.rows);
        s.mean = c.shift + p.sum / count;
        if (p.rows > 1)
            s.std = std::sqrt(std::max(0.0, (p.squares - p.sum * p.sum / count) / (count - 1)));
    } else {
        withColumnValues(*c.column, [&](auto &value) { scaledMeanAndDeviation(value, set, c.rows, p, s.mean, s.std); });
    }
    // Rounding may take the mean a hair past the values (all of them one number, say): it
    // never lies outside them.
    s.mean = std::clamp(s.mean, s.min, s.max);
    return s;
}

QByteArray number(double v)
{
    QByteArray out;
    appendShortestNumber(out, v);
    return out;
}

// The fields of a column as CSV and the copy give them: empty where missing.
QList<QByteArray> fields(const TColumnStats &s, bool limits)
{
    QList<QByteArray> out{s.identifier.toUtf8(), s.unit.toUtf8(),  QByteArray::number(s.rows),
                          number(s.min),         number(s.max),    number(s.mean),
                          number(s.std),         number(s.seconds)};
    if (limits) {
        out << (s.above ? number(*s.above) : QByteArray());
        out << (s.below ? number(*s.below) : QByteArray());
    }
    return out;
}

QByteArray header(bool limits, char separator)
{
    QByteArray out = "identifier,unit,rows,min,max,mean,std,seconds";
    if (limits)
        out += ",seconds_above_high,seconds_below_low";
    return out.replace(',', separator);
}

QByteArray jsonNumber(double v)
{
    return std::isfinite(v) ? number(v) : QByteArray("null");
}

} // namespace

std::vector<double> rowTimes(const TDrive &drive)
{
    const qsizetype n = drive.rowCount();
    std::vector<double> out(size_t(n), 0.0);
    if (n == 0)
        return out;
    for (qsizetype r = 0; r + 1 < n; ++r) {
        const double d = drive.seconds[size_t(r) + 1] - drive.seconds[size_t(r)];
        out[size_t(r)] = d > 0 && std::isfinite(d) ? d : 0.0;
    }
    if (n > 1) {
        // The last row has no next one: it stands for the drive's usual interval.
        std::vector<double> intervals(out.begin(), out.end() - 1);
        const size_t m = intervals.size();
        auto middle = intervals.begin() + qsizetype(m / 2);
        std::nth_element(intervals.begin(), middle, intervals.end());
        double median = *middle;
        if (m % 2 == 0)
            median = (median + *std::max_element(intervals.begin(), middle)) / 2;
        out.back() = median;
    }
    return out;
}

TRowSet selectRows(const TDrive &drive, const std::vector<double> &times, const TStretch &stretch,
                   const std::vector<quint8> *keep)
{
    TRowSet set;
    const qsizetype n = std::min(drive.rowCount(), qsizetype(times.size()));
    set.rows.reserve(size_t(n));
    set.micros.reserve(size_t(n));
    const bool whole = stretch.whole();
    constexpr qint64 kMostMicros = qint64(1) << 62;
    qint64 total = 0;
    for (qsizetype r = 0; r < n; ++r) {
        if (!drive.answered.empty() && !drive.answered[size_t(r)])
            continue;
        if (keep && (size_t(r) >= keep->size() || !(*keep)[size_t(r)]))
            continue;
        if (!whole && !stretch.holds(drive.seconds[size_t(r)]))
            continue;
        const qint64 t = std::min(microsOf(times[size_t(r)]), kMostMicros - total);
        total += t;
        set.rows.push_back(qint32(r));
        set.micros.push_back(t);
    }
    return set;
}

TValueLimit columnLimit(const TDriveColumn &column, const TColumnLimits *limits)
{
    if (!limits || column.computed)
        return {};
    return limits->value(column.name);
}

// The statistics of `columns` of the drive, each with its limit (`limitOf`, one per column).
static std::vector<TColumnStats> computeStats(const TDrive &drive, const QList<int> &columns, const TRowSet &rows,
                                              const std::vector<TValueLimit> &limitOf)
{
    std::vector<ColumnPass> passes;
    std::vector<TColumnStats> out(size_t(columns.size()));
    std::vector<size_t> at; // the place in `out` of each pass
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        if (c < 0 || c >= int(drive.columns.size()))
            continue;
        ColumnPass pass;
        pass.column = &drive.columns[size_t(c)];
        pass.limit = limitOf[size_t(i)];
        // A column shorter than the drive (none the reader makes) is read no further than it goes.
        pass.rows = std::lower_bound(rows.rows.begin(), rows.rows.end(), pass.column->size()) - rows.rows.begin();
        if (pass.column->isFloat())
            pass.floats = std::make_unique<TFloatValues>(pass.column->floats.data());
        withColumnValues(*pass.column, [&](auto &value) {
            for (qsizetype r = 0; r < pass.rows; ++r) {
                const double v = value(rows.rows[size_t(r)]);
                if (!std::isnan(v)) {
                    pass.shift = v;
                    break;
                }
            }
        });
        passes.push_back(std::move(pass));
        at.push_back(size_t(i));
    }
    // A second core takes every other column when there is enough to do; a small set is
    // done before a thread would have started.
    const bool share = std::thread::hardware_concurrency() > 1 && passes.size() > 1
        && double(rows.size()) * double(passes.size()) > 1e6;
    std::vector<size_t> mine, theirs;
    for (size_t i = 0; i < passes.size(); ++i)
        (share && i % 2 ? theirs : mine).push_back(i);
    if (share) {
        std::thread second([&] { sumColumns(passes, theirs, rows); });
        sumColumns(passes, mine, rows);
        second.join();
    } else {
        sumColumns(passes, mine, rows);
    }
    for (size_t i = 0; i < passes.size(); ++i)
        out[at[i]] = finish(passes[i], rows);
    return out;
}

TColumnStats columnStats(const TDrive &drive, int column, const TRowSet &rows, const TValueLimit &limit)
{
    if (column < 0 || column >= int(drive.columns.size()))
        return {};
    return computeStats(drive, {column}, rows, {limit}).front();
}

std::vector<TColumnStats> driveStats(const TDrive &drive, const QList<int> &columns, const TRowSet &rows,
                                     const TColumnLimits *limits)
{
    std::vector<TValueLimit> limitOf;
    for (const int c : columns)
        limitOf.push_back(c >= 0 && c < int(drive.columns.size()) ? columnLimit(drive.columns[size_t(c)], limits)
                                                                  : TValueLimit{});
    return computeStats(drive, columns, rows, limitOf);
}

QList<int> allColumns(const TDrive &drive)
{
    QList<int> out;
    for (int c = 0; c < int(drive.columns.size()); ++c)
        out << c;
    return out;
}

QString stretchText(const TStretch &stretch, const QString &timeUnit)
{
    const bool from = std::isfinite(stretch.from), to = std::isfinite(stretch.to);
    const auto at = [&timeUnit](double v) { return QString::fromLatin1(number(v)) + QLatin1Char(' ') + timeUnit; };
    if (from && to)
        return QStringLiteral("from %1 to %2").arg(at(stretch.from), at(stretch.to));
    if (from)
        return QStringLiteral("from %1").arg(at(stretch.from));
    if (to)
        return QStringLiteral("to %1").arg(at(stretch.to));
    return QStringLiteral("of the whole recording");
}

QByteArray statsCsv(const std::vector<TColumnStats> &stats, bool limits)
{
    QByteArray out = header(limits, ',') + '\n';
    for (const TColumnStats &s : stats) {
        QList<QByteArray> f = fields(s, limits);
        // Names and units come from the file: quoted where they hold a comma or a quote.
        f[0] = csvField(s.identifier);
        f[1] = csvField(s.unit);
        out += f.join(',') + '\n';
    }
    return out;
}

QByteArray statsTabs(const std::vector<TColumnStats> &stats, bool limits)
{
    QByteArray out = header(limits, '\t') + '\n';
    for (const TColumnStats &s : stats) {
        QList<QByteArray> f = fields(s, limits);
        // A tab or a line break in a unit would split the row.
        for (QByteArray &field : f)
            field.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
        out += f.join('\t') + '\n';
    }
    return out;
}

QByteArray statsJson(const std::vector<TColumnStats> &stats, const TStatsScope &scope)
{
    QByteArray out = "{\n";
    out += "  \"file\": " + jsonString(scope.file) + ",\n";
    out += "  \"from\": " + jsonNumber(scope.stretch.from) + ",\n";
    out += "  \"to\": " + jsonNumber(scope.stretch.to) + ",\n";
    out += "  \"filter\": " + jsonString(scope.filter) + ",\n";
    out += "  \"timeUnit\": " + jsonString(scope.timeUnit) + ",\n";
    out += "  \"columns\": [";
    for (size_t i = 0; i < stats.size(); ++i) {
        const TColumnStats &s = stats[i];
        out += i ? ",\n    " : "\n    ";
        out += "{\"identifier\": " + jsonString(s.identifier) + ", \"unit\": " + jsonString(s.unit)
            + ", \"rows\": " + QByteArray::number(s.rows) + ", \"min\": " + jsonNumber(s.min)
            + ", \"max\": " + jsonNumber(s.max) + ", \"mean\": " + jsonNumber(s.mean)
            + ", \"std\": " + jsonNumber(s.std) + ", \"seconds\": " + jsonNumber(s.seconds) + '}';
    }
    out += stats.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

QByteArray statsText(const std::vector<TColumnStats> &stats, const TStatsScope &scope)
{
    // The file's name, the filter and the units may hold anything: shown on a terminal,
    // their control characters are escaped.
    QString title =
        QStringLiteral("%1: the answered rows %2").arg(escapedText(scope.file), stretchText(scope.stretch, scope.timeUnit));
    if (!scope.filter.trimmed().isEmpty())
        title += QStringLiteral(" where %1 holds").arg(escapedText(scope.filter));
    title += scope.timeUnit == QLatin1String("s") ? QStringLiteral("; time in seconds")
                                                  : QStringLiteral("; time in %1s").arg(escapedText(scope.timeUnit));
    QList<QStringList> rows{{QStringLiteral("identifier"), QStringLiteral("unit"), QStringLiteral("rows"),
                             QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("mean"),
                             QStringLiteral("std"), QStringLiteral("time")}};
    bool notFinite = false;
    const auto shown = [&notFinite](double v, bool missing) {
        if (missing)
            return QStringLiteral("-");
        if (!std::isfinite(v)) {
            notFinite = true;
            return std::isnan(v) ? QStringLiteral("nan") : v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
        }
        return QString::fromLatin1(number(v));
    };
    for (const TColumnStats &s : stats) {
        const bool none = s.rows == 0;
        rows.push_back({escapedText(s.identifier), s.unit.isEmpty() ? QStringLiteral("-") : escapedText(s.unit),
                        QString::number(s.rows), shown(s.min, none), shown(s.max, none), shown(s.mean, none),
                        shown(s.std, s.rows < 2), shown(s.seconds, false)});
    }
    QString out = title + QLatin1Char('\n');
    for (const QString &line : columnLines(rows, 2))
        out += line + QLatin1Char('\n');
    if (notFinite)
        out += QStringLiteral("inf: the deviation is no finite number (beyond about \u00b11.8e308)\n");
    return out.toUtf8();
}
