#include "replayplot.h"

#include "grafmapping.h"
#include "livecolours.h"
#include "recordingformat.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace {

// A recording shorter than this is drawn in seconds, a longer one in minutes.
constexpr double kSecondsAxisLimit = 300;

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

bool holdsNumber(const std::vector<double> &column)
{
    for (const double v : column) {
        if (std::isfinite(v))
            return true;
    }
    return false;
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
TRoundRange valueRange(const TReplay &r)
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const int c : r.columns) {
        for (const double v : r.recording.values[size_t(c)]) {
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    }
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
    return roundRange(start, end, 8, 16);
}

} // namespace

QList<int> replayColumns(const StatusRecording &rec, const QString &columns, QString *error)
{
    QList<int> chosen;
    const QStringList names = columns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool named = false;
    for (const QString &name : names) {
        if (name.trimmed().isEmpty())
            continue;
        named = true;
        QList<int> found = rec.columnsNamed(name);
        // A name that fits several columns ("Lambda") takes those that hold a number.
        if (found.size() > 1) {
            QList<int> withNumbers;
            for (const int c : std::as_const(found)) {
                if (holdsNumber(rec.values[size_t(c)]))
                    withNumbers << c;
            }
            if (!withNumbers.isEmpty())
                found = withNumbers;
        }
        if (found.isEmpty()) {
            if (error)
                *error = QStringLiteral("no column \"%1\"; the recording's columns are: %2")
                             .arg(name.trimmed(), rec.names.join(QStringLiteral(", ")));
            return {};
        }
        for (const int c : found) {
            if (!chosen.contains(c))
                chosen << c;
        }
    }
    if (!named) {
        for (int c = 0; c < rec.names.size() && chosen.size() < kReplayDefaultLines; ++c) {
            if (holdsNumber(rec.values[size_t(c)]))
                chosen << c;
        }
    }
    if (chosen.size() > kReplayMaxLines) {
        if (error)
            *error = QStringLiteral("%1 columns chosen; a plot shows at most %2").arg(chosen.size()).arg(kReplayMaxLines);
        return {};
    }
    return chosen;
}

TReplayLoad loadReplay(const QString &path, const QString &columns)
{
    TReplayLoad load;
    const QString name = QFileInfo(path).fileName();
    StatusRecordingRead read = readStatusRecording(path);
    if (!read.ok()) {
        // A file that cannot be opened is named by the reader itself.
        load.error = printable(read.errorLine > 0 ? name + QStringLiteral(": ") + read.error : read.error);
        return load;
    }
    auto replay = std::make_unique<TReplay>();
    replay->recording = std::move(read.recording);
    replay->title = name;
    const StatusRecording &rec = replay->recording;

    QString why;
    replay->columns = replayColumns(rec, columns, &why);
    if (!why.isEmpty()) {
        load.error = printable(name + QStringLiteral(": ") + why);
        load.columnsRefused = true;
        return load;
    }
    // The graph draws a line of three points or more.
    if (rec.rowCount() < 3) {
        load.error = QStringLiteral("%1: the recording has %2 %3; a plot needs at least 3")
                         .arg(name)
                         .arg(rec.rowCount())
                         .arg(rec.rowCount() == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
        return load;
    }
    bool anyNumber = false;
    for (const int c : std::as_const(replay->columns))
        anyNumber = anyNumber || holdsNumber(rec.values[size_t(c)]);
    if (!anyNumber) {
        load.error = columns.trimmed().isEmpty()
            ? QStringLiteral("%1: the box did not answer in any cycle of the recording").arg(name)
            : QStringLiteral("%1: the columns chosen hold no value in any row").arg(name);
        return load;
    }
    load.replay = std::move(replay);
    return load;
}

const std::array<QColor, kReplayMaxLines> &replayLineColors()
{
    // A recording's values in the colours the live chart draws them.
    static_assert(kReplayMaxLines == kLiveChartLines);
    return liveValueColours();
}

void ReplayPlot(const TReplay &r, const TPlotTarget &t)
{
    TGrafModel &g = *t.graf;
    const StatusRecording &rec = r.recording;
    if (t.setTitle)
        t.setTitle(r.title);
    // Every axis change paints at once: no line may point at an array of another element
    // type while the axes change.
    for (int i = 0; i < kReplayMaxLines; ++i)
        clearLine(g, i);

    const double duration = rec.seconds.empty() ? 0 : rec.seconds.back();
    const bool minutes = duration > kSecondsAxisLimit;
    const double xScale = minutes ? 1.0 / 60.0 : 1.0;
    const double xEnd = duration * xScale;
    setAxis(g.XAxis(), minutes ? QStringLiteral("Min") : QStringLiteral("s"), roundRange(0, xEnd > 0 ? xEnd : 1, 10, 25));

    // One unit for all: the axis carries it and the lines their bare names; otherwise each
    // line's name keeps its unit and the axis has none.
    QString unit = r.columns.isEmpty() ? QString() : splitColumnName(rec.names[r.columns.first()]).unit;
    for (const int c : r.columns) {
        if (splitColumnName(rec.names[c]).unit != unit)
            unit.clear();
    }
    setAxis(g.YAxis(), unit, valueRange(r));

    const auto &colors = replayLineColors();
    for (int i = 0; i < kReplayMaxLines; ++i) {
        if (i >= r.columns.size()) {
            g.LineNames[size_t(i)].clear();
            continue;
        }
        const int c = r.columns[i];
        TGrafData &x = g.XData[size_t(i)];
        x.Scale = xScale;
        x.Reserved = 0;
        x.Count = qint32(std::min<qsizetype>(rec.rowCount(), std::numeric_limits<qint32>::max()));
        x.Data = rec.seconds.data();
        TGrafData &y = g.YData[size_t(i)];
        y.Scale = 1.0;
        y.Reserved = 0;
        y.Count = x.Count;
        y.Data = rec.values[size_t(c)].data();
        g.LineColors[size_t(i)] = colors[size_t(i)];
        g.LineNames[size_t(i)] = unit.isEmpty() ? rec.names[c] : splitColumnName(rec.names[c]).name;
    }
    if (t.show)
        t.show();
}
