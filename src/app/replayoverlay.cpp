#include "replayoverlay.h"

#include "drivestats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The least and greatest finite value of a column, widening `lo` and `hi`.
void widenBy(const TDriveColumn &column, double &lo, double &hi)
{
    const auto take = [&lo, &hi](double v) {
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    for (const float v : column.floats)
        take(v);
    for (const double v : column.doubles)
        take(v);
}

void pointLine(TGrafData &data, const void *values, qsizetype count)
{
    data.Scale = 1.0;
    data.Reserved = 0;
    data.Count = qint32(std::min<qsizetype>(count, std::numeric_limits<qint32>::max()));
    data.Data = values;
}

} // namespace

std::unique_ptr<TReplayOverlay> makeOverlay(const TReplay &first, std::unique_ptr<TDrive> second, const QString &name,
                                            const TAlignment &alignment, TAlignResult *result, const TPullSettings &settings)
{
    TAlignResult aligned = alignDrives(*first.drive, *second, alignment, settings);
    if (result)
        *result = aligned;
    if (!aligned.ok())
        return nullptr;
    auto overlay = std::make_unique<TReplayOverlay>();
    overlay->step = rowStep(*second);
    overlay->drive = std::move(second);
    overlay->name = name;
    overlay->alignment = alignment;
    overlay->alignedShift = *aligned.shift;
    return overlay;
}

void moveOverlay(TReplayOverlay &overlay, int rows, bool seconds)
{
    // A drive whose time stands still moves by a tenth of a second a row.
    const double by = seconds ? 1.0 : (overlay.step > 0 ? overlay.step : 0.1);
    overlay.movedMicros += qint64(rows) * microsOf(by);
}

QString overlayLabel(const TReplayOverlay &overlay)
{
    return overlay.name + QLatin1Char(' ') + shiftText(overlay.shift());
}

namespace {

// The first drive's lines that get the second's beside them (by their index), and the
// second drive's column for each.
struct LinePairs {
    QList<int> hosts, columnsB;
};

// Which of the first drive's lines get the second's beside them: in their order, those
// the second drive has, while line slots are left. Notes the counts and the columns the
// second drive lacks in the overlay.
LinePairs pairLines(const TReplay &first, TReplayOverlay &o)
{
    const TDrive &a = *first.drive;
    const TDrive &b = *o.drive;
    const int n = int(first.columns.size());
    o.lanes = n;
    o.overlaid = 0;
    o.absent.clear();
    LinePairs pairs;
    for (int i = 0; i < n; ++i) {
        const TDriveColumn &column = a.columns[size_t(first.columns[i])];
        const int k = b.find(column.identifier);
        if (k < 0) {
            o.absent << column.identifier;
            continue;
        }
        if (n + pairs.hosts.size() >= kReplayMaxLines)
            continue;
        pairs.hosts << i;
        pairs.columnsB << k;
    }
    o.overlaid = int(pairs.hosts.size());
    o.lines = o.overlaid;
    return pairs;
}

// One element type for all lines: floats only when both drives' lines are all floats.
// Returns whether floats stay.
bool chooseElementType(const TReplay &first, TReplayOverlay &o, TGrafModel &g, const LinePairs &pairs)
{
    const TDrive &a = *first.drive;
    const TDrive &b = *o.drive;
    const int n = int(first.columns.size());
    bool allFloats = g.YAxis().DataType() == TSingle;
    for (const int k : pairs.columnsB)
        allFloats = allFloats && b.columns[size_t(k)].isFloat();
    o.values.assign(size_t(pairs.hosts.size()), {});
    o.firstWidened.assign(size_t(n), {});
    if (!allFloats && g.YAxis().DataType() == TSingle) {
        // The first drive's lines were drawn from its floats: widened now.
        for (int i = 0; i < n; ++i) {
            const TDriveColumn &column = a.columns[size_t(first.columns[i])];
            o.firstWidened[size_t(i)].assign(column.floats.cbegin(), column.floats.cend());
            g.YData[size_t(i)].Data = o.firstWidened[size_t(i)].data();
        }
    }
    g.YAxis().SetDataType(allFloats ? TSingle : TReal48);
    return allFloats;
}

// The least and greatest finite value over both drives' columns of a pair.
struct ValueSpan {
    double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
};

// Sets the second drive's line `j` of the pairs beside its host: the shifted time as X, its
// values as the graph's element type, the host's colour dashed, in the host's lane. Returns
// the span of both lines' values.
ValueSpan setSecondLine(const TReplay &first, TReplayOverlay &o, TGrafModel &g, const LinePairs &pairs, qsizetype j, bool allFloats)
{
    const TDrive &b = *o.drive;
    const int line = int(first.columns.size()) + int(j);
    const int host = pairs.hosts[j];
    const TDriveColumn &column = b.columns[size_t(pairs.columnsB[j])];
    pointLine(g.XData[size_t(line)], o.seconds.data(), b.rowCount());
    const void *values = nullptr;
    if (allFloats) {
        values = column.floats.data();
    } else if (column.isFloat()) {
        o.values[size_t(j)].assign(column.floats.cbegin(), column.floats.cend());
        values = o.values[size_t(j)].data();
    } else {
        values = column.doubles.data();
    }
    pointLine(g.YData[size_t(line)], values, std::min(column.size(), b.rowCount()));
    g.LineColors[size_t(line)] = g.LineColors[size_t(host)];
    g.LineStyles[size_t(line)] = Qt::DashLine;
    TLane &lane = g.Lane[size_t(line)];
    lane = TLane();
    lane.Host = host;
    lane.AutoFit = false;
    ValueSpan span;
    widenBy(first.drive->columns[size_t(first.columns[host])], span.lo, span.hi);
    widenBy(column, span.lo, span.hi);
    return span;
}

// The shared Y axis over both drives' values: the pairs' spans and every line of the first.
void fitSharedY(const TReplay &first, TGrafModel &g, ValueSpan shared)
{
    for (const int c : first.columns)
        widenBy(first.drive->columns[size_t(c)], shared.lo, shared.hi);
    const TValueRange range = replayValueRange(shared.lo, shared.hi);
    TAxis &y = g.YAxis();
    y.SetValue(TAxis::iStart, range.start);
    y.SetValue(TAxis::iSlut, range.end);
    y.SetValue(TAxis::iResolution, range.step);
    y.SetValue(TAxis::iZero, range.start);
}

// The time axis over both drives.
void widenTimeAxis(const TReplayOverlay &o, TGrafModel &g)
{
    if (o.seconds.empty())
        return;
    TAxis &x = g.XAxis();
    const double start = std::min(x.Start(), o.seconds.front());
    const double slut = std::max(x.Slut(), o.seconds.back());
    if (std::isfinite(start) && std::isfinite(slut) && start < slut) {
        x.SetValue(TAxis::iStart, start);
        x.SetValue(TAxis::iSlut, slut);
        x.SetValue(TAxis::iZero, start);
    }
}

} // namespace

void plotReplayOverlay(const TReplay &first, TReplayOverlay &o, const TPlotTarget &target, TReplayLayout layout,
                       TTimeAxis::Mode time)
{
    TGrafModel &g = *target.graf;
    TPlotTarget quiet = target;
    quiet.show = nullptr; // shown once, with the second drive's lines
    plotReplay(first, quiet, layout, time);
    const bool lanes = layout == TReplayLayout::Lanes;

    const LinePairs pairs = pairLines(first, o);
    const bool allFloats = chooseElementType(first, o, g, pairs);
    const TDrive &b = *o.drive;
    o.seconds.resize(b.seconds.size());
    const double shift = o.shift();
    for (size_t r = 0; r < b.seconds.size(); ++r)
        o.seconds[r] = b.seconds[r] + shift;

    ValueSpan shared;
    for (qsizetype j = 0; j < pairs.hosts.size(); ++j) {
        const ValueSpan span = setSecondLine(first, o, g, pairs, j, allFloats);
        if (lanes) { // the lane's range over both drives' values
            const TValueRange range = replayValueRange(span.lo, span.hi);
            TLane &host = g.Lane[size_t(pairs.hosts[j])];
            host.Start = range.start;
            host.Slut = range.end;
        }
        shared.lo = std::min(shared.lo, span.lo);
        shared.hi = std::max(shared.hi, span.hi);
    }
    if (!pairs.hosts.isEmpty()) {
        if (!lanes)
            fitSharedY(first, g, shared);
        widenTimeAxis(o, g);
    }
    updateOverlayShift(first, o, g);
    if (target.show)
        target.show();
}

void updateOverlayShift(const TReplay &first, TReplayOverlay &o, TGrafModel &g)
{
    const double shift = o.shift();
    const TDrive &b = *o.drive;
    for (size_t r = 0; r < b.seconds.size() && r < o.seconds.size(); ++r)
        o.seconds[r] = b.seconds[r] + shift;
    const int n = int(first.columns.size());
    const QString label = overlayLabel(o);
    for (int j = 0; j < o.lines; ++j) {
        const int line = n + j;
        const int host = g.Lane[size_t(line)].Host;
        if (host >= 0 && host < kReplayMaxLines)
            g.LineNames[size_t(line)] = label + QStringLiteral(": ") + g.LineNames[size_t(host)];
    }
    g.LaneKey.clear();
    if (o.lines > 0) {
        g.LaneKey.push_back({Qt::SolidLine, first.title});
        g.LaneKey.push_back({Qt::DashLine, label});
    }
}
