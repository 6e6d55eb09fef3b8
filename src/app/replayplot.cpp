#include "replayplot.h"

#include "driveread.h"
#include "grafmapping.h"
#include "livecolours.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

// A text from the file as a message shows it: a control character (which could move a
// terminal's cursor or start a line of its own) as "?".
QString printable(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('?');
    }
    return text;
}

void clearLine(TGrafModel &g, int line)
{
    for (TGrafData *series : {&g.XData[size_t(line)], &g.YData[size_t(line)]}) {
        series->Scale = 1.0;
        series->Reserved = 0;
        series->Count = 0;
        series->Data = nullptr;
    }
}

// An axis range whose ends and grid step are round numbers: the smallest step of 1, 2, 2.5
// or 5 times a power of ten that divides [lo, hi], widened to its multiples, into more than
// `few` and fewer than `many` steps, the counts within which the graph keeps a step as it
// is given (failing that, into `few` or `many`, which the graph halves or doubles to
// another round step). So the grid lines and their labels fall on round values.
struct TRoundRange {
    double start, end, step;
};
TRoundRange roundRange(double lo, double hi, int few, int many)
{
    // Reckoned so that nothing overflows however far apart the ends lie (-1.7e308 to
    // 1.7e308 is further than a double holds): such a span by its half, the count of steps
    // by the ends' quotients, and an end rounded out past the largest double is no
    // candidate.
    const double least = std::abs(hi) * 1e-9 + 1e-12;
    const double span = hi - lo;
    const double magnitude =
        std::isfinite(span) ? std::log10(std::max(span, least)) : std::log10(halfSpan(lo, hi)) + std::log10(2.0);
    if (!std::isfinite(magnitude))
        return {lo, hi, 0}; // ends that are no numbers: nothing to round
    const int top = int(std::floor(magnitude));
    for (const int slack : {0, 1}) {
        for (int e = top - 3; e <= top + 1; ++e) {
            for (const double m : {1.0, 2.0, 2.5, 5.0}) {
                const double step = m * std::pow(10.0, e);
                const double start = std::floor(lo / step) * step, end = std::ceil(hi / step) * step;
                if (!std::isfinite(start) || !std::isfinite(end) || !(step > 0))
                    continue;
                const double n = std::round(std::isfinite(end - start) ? (end - start) / step : end / step - start / step);
                if (n > few - slack && n < many + slack)
                    return {start, end, step};
            }
        }
    }
    return {lo, hi, 0}; // the graph finds a step of its own
}

void setAxis(TAxis &axis, const QString &label, const TRoundRange &range)
{
    axis.SetAxisLabel(label);
    axis.SetValue(TAxis::iStart, range.start);
    axis.SetValue(TAxis::iSlut, range.end);
    axis.SetValue(TAxis::iResolution, range.step);
    axis.SetValue(TAxis::iZero, range.start);
    axis.SetValue(TAxis::iDataOffset, 0);
    axis.SetDataType(TReal48);
}

// The value axis: the lines' values with a little room above and below, so no line runs
// along the frame, on round numbers; a single value (or values too close together to
// tell apart) gets a range around it.
TRoundRange valueRange(const TReplay &r, const QList<int> &columns)
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    const auto take = [&lo, &hi](double v) {
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    for (const int c : columns) {
        const TDriveColumn &column = r.drive->columns[size_t(c)];
        for (const float v : column.floats)
            take(v);
        for (const double v : column.doubles)
            take(v);
    }
    const TValueRange range = replayValueRange(lo, hi);
    return {range.start, range.end, range.step};
}

} // namespace

TValueRange replayValueRange(double lo, double hi)
{
    if (!(lo <= hi))
        lo = 0, hi = 1;
    // A fortieth of the span, by its half: values that lie further apart than a double
    // holds still get their room, and an end taken past the largest double stops there.
    constexpr double kLargest = std::numeric_limits<double>::max();
    // Values closer together than the axis can tell apart (0 beside 5e-324) count as one.
    const double span = hi - lo;
    const double room = std::isfinite(span) ? span / 40 : halfSpan(lo, hi) / 20;
    const double margin = span > std::abs(hi) * 1e-9 + 1e-12 ? room : std::max(1.0, std::abs(lo) / 10);
    // The room never takes the axis past zero when the values do not go there.
    const double start = lo > 0 ? std::max(0.0, lo - margin) : std::max(-kLargest, lo - margin);
    const double end = hi < 0 ? std::min(0.0, hi + margin) : std::min(kLargest, hi + margin);
    const TRoundRange range = roundRange(start, end, 8, 16);
    return {range.start, range.end, range.step};
}

QList<int> replayColumns(const TDrive &drive, const QString &columns, QString *error)
{
    QList<int> chosen;
    const QStringList names = columns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool named = false;
    for (const QString &name : names) {
        if (name.trimmed().isEmpty())
            continue;
        named = true;
        QList<int> found = drive.columnsNamed(name);
        // A name that fits several columns ("Lambda") takes those that hold a number.
        if (found.size() > 1) {
            QList<int> withNumbers;
            for (const int c : std::as_const(found)) {
                if (drive.columns[size_t(c)].holdsNumber())
                    withNumbers << c;
            }
            if (!withNumbers.isEmpty())
                found = withNumbers;
        }
        if (found.isEmpty()) {
            if (error)
                *error = QCoreApplication::translate("TReplay", "ingen kolonne »%1«; optagelsens kolonner er: %2")
                             .arg(name.trimmed(), drive.names().join(QStringLiteral(", ")));
            return {};
        }
        for (const int c : found) {
            if (!chosen.contains(c))
                chosen << c;
        }
    }
    // The first look: the columns a tuner reads a drive by, where the drive has them.
    for (const char *name : kReplayFirstLook) {
        if (named)
            break;
        for (const int c : drive.columnsNamed(QString::fromLatin1(name))) {
            const TDriveColumn &column = drive.columns[size_t(c)];
            if (!column.computed && column.holdsNumber() && !chosen.contains(c)) {
                chosen << c;
                break; // one lambda column: the one that holds values
            }
        }
    }
    if (!named && chosen.isEmpty()) {
        for (int c = 0; c < int(drive.columns.size()) && chosen.size() < kReplayDefaultLines; ++c) {
            const TDriveColumn &column = drive.columns[size_t(c)];
            if (!column.computed && column.holdsNumber())
                chosen << c;
        }
    }
    if (chosen.size() > kReplayMaxLines) {
        if (error)
            *error =
                QCoreApplication::translate("TReplay", "%1 kolonner valgt; et plot viser højst %2").arg(chosen.size()).arg(kReplayMaxLines);
        return {};
    }
    return chosen;
}

TDriveLoad loadDriveWithChannels(const QString &path, const QList<TChannelDef> &channels)
{
    TDriveLoad load;
    const QString name = QFileInfo(path).fileName();
    TDriveRead read = readDrive(path);
    if (!read.ok()) {
        // A file that cannot be opened is named by the reader itself.
        load.error = printable(read.errorLine > 0 ? name + QStringLiteral(": ") + read.error : read.error);
        return load;
    }
    TExprFault fault;
    QString which;
    if (!addChannels(*read.drive, channels, &fault, &which)) {
        load.error = printable(QCoreApplication::translate("TReplay", "%1: kanal »%2«: %3").arg(name, which, fault.text()));
        load.columnsRefused = true;
        return load;
    }
    load.drive = std::move(read.drive);
    return load;
}

TReplayLoad loadReplay(const QString &path, const QString &columns, const QList<TChannelDef> &channels)
{
    TDriveLoad read = loadDriveWithChannels(path, channels);
    if (!read.drive) {
        TReplayLoad load;
        load.error = read.error;
        load.columnsRefused = read.columnsRefused;
        return load;
    }
    return makeReplay(std::move(read.drive), QFileInfo(path).fileName(), columns);
}

TReplayLoad makeReplay(std::unique_ptr<TDrive> drive, const QString &title, const QString &columns)
{
    TReplayLoad load;
    const QString &name = title;
    auto replay = std::make_unique<TReplay>();
    replay->drive = std::move(drive);
    replay->title = title;
    const TDrive &d = *replay->drive;

    QString why;
    replay->columns = replayColumns(d, columns, &why);
    if (!why.isEmpty()) {
        load.error = printable(name + QStringLiteral(": ") + why);
        load.columnsRefused = true;
        return load;
    }
    // The graph draws a line of three points or more.
    if (d.rowCount() < 3) {
        load.error = (d.rowCount() == 1
                          ? QCoreApplication::translate("TReplay", "%1: optagelsen har %2 række; et plot kræver mindst 3")
                          : QCoreApplication::translate("TReplay", "%1: optagelsen har %2 rækker; et plot kræver mindst 3"))
                         .arg(name)
                         .arg(d.rowCount());
        return load;
    }
    bool anyNumber = false;
    for (const int c : std::as_const(replay->columns))
        anyNumber = anyNumber || d.columns[size_t(c)].holdsNumber();
    if (!anyNumber) {
        load.error = columns.trimmed().isEmpty()
            ? QCoreApplication::translate("TReplay", "%1: boksen svarede ikke i nogen cyklus af optagelsen").arg(name)
            : QCoreApplication::translate("TReplay", "%1: de valgte kolonner har ingen værdi i nogen række").arg(name);
        return load;
    }
    // One element type for every line: floats as they are when all are floats, else
    // doubles, the float columns among them widened.
    bool allFloats = true, anyFloats = false;
    for (const int c : std::as_const(replay->columns)) {
        allFloats = allFloats && d.columns[size_t(c)].isFloat();
        anyFloats = anyFloats || d.columns[size_t(c)].isFloat();
    }
    replay->widened.resize(size_t(replay->columns.size()));
    if (anyFloats && !allFloats) {
        for (qsizetype i = 0; i < replay->columns.size(); ++i) {
            const TDriveColumn &column = d.columns[size_t(replay->columns[i])];
            if (column.isFloat())
                replay->widened[size_t(i)].assign(column.floats.cbegin(), column.floats.cend());
        }
    }
    load.replay = std::move(replay);
    return load;
}

void roundAxisRange(TAxis &axis, int few, int many)
{
    const TRoundRange range = roundRange(axis.Start(), axis.Slut(), few, many);
    axis.SetValue(TAxis::iStart, range.start);
    axis.SetValue(TAxis::iSlut, range.end);
    axis.SetValue(TAxis::iResolution, range.step);
    axis.SetValue(TAxis::iZero, range.start);
}

const std::array<QColor, kReplayMaxLines> &replayLineColors()
{
    // A recording's values in the colours the live chart draws them.
    static_assert(kReplayMaxLines == kLiveChartLines);
    return liveValueColours();
}

TTimeAxis replayTimeAxis(const TDrive &d, TTimeAxis::Mode mode)
{
    if (d.timeUnit != QLatin1String("s") || mode == TTimeAxis::Off)
        return {};
    const std::optional<double> clock = d.clockAtZero();
    if (mode == TTimeAxis::Clock && clock)
        return {TTimeAxis::Clock, *clock};
    return {TTimeAxis::Elapsed, 0};
}

QString timeAxisLabel(const TDrive &d, TTimeAxis::Mode mode)
{
    const TTimeAxis time = replayTimeAxis(d, mode);
    if (time.mode == TTimeAxis::Off)
        return d.timeUnit;
    if (time.mode == TTimeAxis::Elapsed)
        return QCoreApplication::translate("TReplay", "Tid");
    const int offset = d.clockOffset.value_or(0);
    const int minutes = std::abs(offset) / 60;
    return QCoreApplication::translate("TReplay", "Klokken (UTC%1)")
        .arg(QStringLiteral("%1%2:%3")
                 .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutes % 60, 2, 10, QLatin1Char('0')));
}

namespace {

// The lines' X is the recording's seconds as they are.
constexpr double kXScale = 1.0;

// Every axis change paints at once: no line may point at an array of another element type
// while the axes change. So the lines let go first, and the scatter and the lanes' key go.
void letGoOfLines(TGrafModel &g, bool lanes)
{
    for (int i = 0; i < kReplayMaxLines; ++i)
        clearLine(g, i);
    g.Scatter.Enabled = false;
    g.Scatter.Sets.clear();
    g.Lanes = lanes;
    g.LaneKey.clear();
    g.LineStyles.fill(Qt::SolidLine);
}

// Seconds from the first row to the last, read as time: round ticks and labels in the
// clock's time or the time elapsed; the recording's markers at their rows' times, in every
// lane.
void setTimeAxis(TGrafModel &g, const TDrive &d, TTimeAxis::Mode timeMode)
{
    const double first = d.seconds.empty() ? 0 : std::min(0.0, d.seconds.front());
    const double last = d.seconds.empty() ? 1 : d.seconds.back();
    g.RoundTicks = true;
    g.XTime = replayTimeAxis(d, timeMode);
    g.VMarkers.clear();
    for (const TDriveMarker &marker : d.markers) {
        if (marker.row >= 0 && marker.row < d.rowCount())
            g.VMarkers.push_back({d.seconds[size_t(marker.row)] * kXScale, marker.text});
    }
    setAxis(g.XAxis(), timeAxisLabel(d, timeMode), TRoundRange{first, last > first ? last : first + 1, 0});
}

// The unit every column shown has; empty when they differ.
QString sharedUnit(const TReplay &r)
{
    const TDrive &d = *r.drive;
    QString unit = r.columns.isEmpty() ? QString() : d.columns[size_t(r.columns.first())].unit;
    for (const int c : r.columns) {
        if (d.columns[size_t(c)].unit != unit)
            unit.clear();
    }
    return unit;
}

bool allColumnsFloat(const TReplay &r)
{
    bool allFloats = !r.columns.isEmpty();
    for (qsizetype i = 0; i < r.columns.size(); ++i)
        allFloats = allFloats && r.drive->columns[size_t(r.columns[i])].isFloat();
    return allFloats;
}

// Points line `i` at the recording's seconds and its column's values (the floats, the
// widened floats or the doubles, as the graph's element type asks).
void pointReplayLine(TGrafModel &g, const TReplay &r, int i, bool allFloats)
{
    const TDrive &d = *r.drive;
    const TDriveColumn &column = d.columns[size_t(r.columns[i])];
    TGrafData &x = g.XData[size_t(i)];
    x.Scale = kXScale;
    x.Reserved = 0;
    x.Count = qint32(std::min<qsizetype>(d.rowCount(), std::numeric_limits<qint32>::max()));
    x.Data = d.seconds.data();
    TGrafData &y = g.YData[size_t(i)];
    y.Scale = 1.0;
    y.Reserved = 0;
    y.Count = qint32(std::min<qsizetype>(column.size(), x.Count));
    if (allFloats)
        y.Data = column.floats.data();
    else if (column.isFloat())
        y.Data = size_t(i) < r.widened.size() && !r.widened[size_t(i)].empty() ? r.widened[size_t(i)].data() : nullptr;
    else
        y.Data = column.doubles.data();
}

// Line `i`'s colour, name and, in lanes, its lane; a slot past the columns is emptied.
void setReplayLine(TGrafModel &g, const TReplay &r, int i, bool allFloats, bool lanes, const QString &unit)
{
    TLane &lane = g.Lane[size_t(i)];
    lane = TLane();
    if (i >= r.columns.size()) {
        g.LineNames[size_t(i)].clear();
        return;
    }
    const TDriveColumn &column = r.drive->columns[size_t(r.columns[i])];
    pointReplayLine(g, r, i, allFloats);
    g.LineColors[size_t(i)] = replayLineColors()[size_t(i)];
    // A lane's title is its line's whole name, unit and all, as is the line's name in
    // the data saved as CSV.
    if (lanes) {
        // Each lane's range is fitted to its own column as the shared axis is to all:
        // a little room, round ends, and sound for values at the ends of the doubles.
        const TRoundRange range = valueRange(r, {r.columns[i]});
        lane.Unit = column.unit;
        lane.Start = range.start;
        lane.Slut = range.end;
        lane.AutoFit = false;
    }
    g.LineNames[size_t(i)] = lanes || unit.isEmpty() ? column.name : column.caption;
}

} // namespace

void plotReplay(const TReplay &r, const TPlotTarget &t, TReplayLayout layout, TTimeAxis::Mode timeMode)
{
    TGrafModel &g = *t.graf;
    const TDrive &d = *r.drive;
    if (t.setTitle)
        t.setTitle(r.title);
    const bool lanes = layout == TReplayLayout::Lanes;
    letGoOfLines(g, lanes);
    setTimeAxis(g, d, timeMode);

    // On one axis: one unit for all goes on the axis and the lines have their bare names;
    // otherwise each line's name keeps its unit and the axis has none. In lanes each lane's
    // axis carries its line's unit.
    const QString unit = sharedUnit(r);
    const bool allFloats = allColumnsFloat(r);
    setAxis(g.YAxis(), lanes ? QString() : unit, valueRange(r, r.columns));
    g.YAxis().SetDataType(allFloats ? TSingle : TReal48);

    for (int i = 0; i < kReplayMaxLines; ++i)
        setReplayLine(g, r, i, allFloats, lanes, unit);
    if (t.show)
        t.show();
}
