// Lane mode: every line with data in a band of its own, with its own Y axis, over one
// shared X axis. Each band is drawn by the same frame, grid and line code as a whole 2D
// plot, through a mapping of its own.

#include "graflanes.h"

#include "grafframe.h"
#include "graflegend.h"
#include "graflines.h"
#include "grafmodel.h"
#include "grafticks.h"
#include "textformats.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A step of 1, 2 or 5 times a power of ten near `rough`.
double niceStep(double rough)
{
    if (!(rough > 0) || !std::isfinite(rough))
        return 0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double f = rough / power;
    return power * (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10);
}

// The Y axis a lane's band is drawn with: its unit as label, its range, and a grid step
// that suits the band's height (a line every 40 pixels or so).
TAxis laneAxis(const TLane &lane, int bandHeight)
{
    TAxis a;
    a.SetAxisLabel(lane.Unit);
    a.SetValue(TAxis::iStart, lane.Start);
    a.SetValue(TAxis::iSlut, lane.Slut);
    const double lines = std::max(2.0, bandHeight / 40.0);
    a.SetValue(TAxis::iResolution, niceStep(std::fabs(lane.Slut - lane.Start) / lines));
    return a;
}

TTickOptions laneTicks(const TGrafModel &m, int bandHeight, bool xLabels)
{
    TTickOptions o;
    o.round = m.RoundTicks;
    o.xTime = m.XTime;
    o.xLabels = xLabels;
    o.yFew = std::max(1.0, bandHeight / 60.0);
    o.yMany = std::max(3.0, bandHeight / 20.0);
    o.yOnMultiples = true;
    return o;
}

bool hasData(const TGrafModel &m, int i)
{
    const TSeries xs = m.XSeries(i), ys = m.YSeries(i);
    return m.XData[size_t(i)].Count > 2 && ys.Data && std::min(xs.Count, ys.Count) > 0;
}

} // namespace

int laneHostOf(const TGrafModel &m, int line)
{
    const int host = m.Lane[size_t(line)].Host;
    // Only a line with a band of its own takes guests: no chains, no line its own host.
    if (host < 0 || host >= 8 || host == line || m.Lane[size_t(host)].Host >= 0 || !hasData(m, host))
        return line;
    return host;
}

std::vector<int> laneLines(const TGrafModel &m)
{
    std::vector<int> lines;
    for (int i = 0; i < 8; ++i) {
        if (hasData(m, i) && laneHostOf(m, i) == i)
            lines.push_back(i);
    }
    return lines;
}

void fitLaneRanges(TGrafModel &m)
{
    for (const int i : laneLines(m)) {
        TLane &lane = m.Lane[size_t(i)];
        if (!lane.AutoFit)
            continue;
        const TSeries xs = m.XSeries(i), ys = m.YSeries(i);
        const qint64 n = std::min(xs.Count, ys.Count);
        double lo = INFINITY, hi = -INFINITY;
        for (qint64 j = 0; j < n; ++j) {
            const double v = ys.value(j).value_or(NAN);
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        if (!(lo <= hi))
            continue;
        if (hi == lo) {
            lane.Start = lo - 1;
            lane.Slut = hi + 1;
            continue;
        }
        // A little room above and below, then out to a round step, so the line spans most
        // of its band and the grid's labels are round numbers.
        const double margin = (hi - lo) * 0.02;
        const double step = niceStep((hi - lo + 2 * margin) / 10);
        lane.Start = std::floor((lo - margin) / step) * step;
        lane.Slut = std::ceil((hi + margin) / step) * step;
        if (!std::isfinite(lane.Start) || !std::isfinite(lane.Slut) || !(lane.Start < lane.Slut)) {
            lane.Start = lo;
            lane.Slut = hi;
        }
    }
}

QString laneTitle(const TGrafModel &m, int line)
{
    const QString &name = m.LineNames[size_t(line)];
    const QString title = name.isEmpty() ? QCoreApplication::translate("TGraf", "Kurve %1").arg(line + 1) : name;
    const QString &unit = m.Lane[size_t(line)].Unit;
    return title.contains(unit) ? title : nameWithUnit(title, unit);
}

int laneLeftMargin(const TGrafModel &m, const QFontMetrics &fm, int plotHeight)
{
    int width = 0;
    // The bands' heights do not depend on the strip's width; their grid steps (and so the
    // decimals of their labels) do depend on the heights.
    for (const TLaneMapping &band : layLanes(m, QRect(0, 0, 1, std::max(0, plotHeight)))) {
        const int i = band.line;
        const TLane &lane = m.Lane[size_t(i)];
        if (m.RoundTicks) {
            // Round labels end 4 pixels short of the band.
            width = std::max({width, roundYLabelWidth(lane.Start, lane.Slut, band.Band.height(), fm) + 3,
                              fm.horizontalAdvance(laneTitle(m, i))});
            continue;
        }
        const TAxis a = laneAxis(lane, band.Band.height());
        width = std::max({width, fm.horizontalAdvance(FormatYLabel(a, lane.Start)),
                          fm.horizontalAdvance(FormatYLabel(a, lane.Slut)), fm.horizontalAdvance(laneTitle(m, i))});
    }
    return width + 5;
}

QList<TLaneMapping> layLanes(const TGrafModel &m, const QRect &plot)
{
    const std::vector<int> lines = laneLines(m);
    QList<TLaneMapping> lanes;
    const int n = int(lines.size());
    if (n == 0)
        return lanes;
    const int height = std::max(0, plot.height() - (n - 1) * kLaneGap);
    int top = plot.top();
    for (int k = 0; k < n; ++k) {
        // The bands share the height; the last takes what rounding leaves over.
        const int h = k == n - 1 ? std::max(0, plot.bottom() + 1 - top) : height / n;
        TLaneMapping lane;
        lane.line = lines[size_t(k)];
        lane.Band = QRect(plot.left(), top, plot.width(), h);
        const TLane &def = m.Lane[size_t(lane.line)];
        lane.Start = def.Start;
        lane.Slut = def.Slut;
        lane.YFactor = axisFactor(h, def.Start, def.Slut);
        lane.YOrigin = truncPixel(def.Start * lane.YFactor + h);
        for (int g = 0; g < 8; ++g) {
            if (g != lane.line && hasData(m, g) && laneHostOf(m, g) == lane.line)
                lane.guests.append(g);
        }
        lanes.append(lane);
        top += h + kLaneGap;
    }
    return lanes;
}

TGrafMapping laneMapping(const TGrafMapping &whole, const TLaneMapping &lane)
{
    TGrafMapping map = whole;
    map.PlotBox = lane.Band;
    map.YFactor = lane.YFactor;
    map.YOrigin = lane.YOrigin;
    map.Lanes.clear();
    return map;
}

namespace {

// The lanes' lines, built together (side by side where they are long): per band its own
// line, then its guests (a second drive's line beside the first's).
struct LanePaths {
    std::vector<std::optional<TLinePath>> paths;
    std::vector<qsizetype> firstJob; // per band, its first path
    int unitsPerPixel = 1;
};

LanePaths buildLanePaths(const TGrafModel &m, const TGrafMapping &map, const TRenderOptions &options)
{
    LanePaths built;
    built.unitsPerPixel = options.vector ? kVectorUnitsPerPixel : 1;
    std::vector<TLineJob> jobs;
    for (const TLaneMapping &lane : map.Lanes) {
        built.firstJob.push_back(qsizetype(jobs.size()));
        const TGrafMapping lm = laneMapping(map, lane);
        jobs.push_back({lane.line, lm});
        for (const int g : lane.guests)
            jobs.push_back({g, lm});
    }
    built.paths = buildLinePaths(m, jobs, options.decimate, built.unitsPerPixel);
    return built;
}

// Where the lanes' key goes: into the top band, where its lines cross it least. Empty
// without a key.
QRect placeLaneKey(const TGrafModel &m, const TGrafMapping &map, const LanePaths &built, const QFontMetrics &fm)
{
    if (m.LaneKey.empty() || map.Lanes.isEmpty())
        return {};
    TLinePaths top;
    top.unitsPerPixel = built.unitsPerPixel;
    for (qsizetype j = 0; j <= map.Lanes.front().guests.size(); ++j)
        if (built.paths[size_t(j)])
            top.lines.push_back(*built.paths[size_t(j)]);
    return laneKeyPlace(m, map.Lanes.front().Band, top, fm);
}

// A band's grid and its lines, clipped to the band, as a whole plot draws them; the band's
// paths are moved out of `built`.
void paintBandInside(QPainter &p, const TAxis &xa, const TAxis &ya, const TGrafMapping &lm, const TGridTicks &ticks,
                     const QPen &gridPen, LanePaths &built, qsizetype first, qsizetype count, bool vector)
{
    const QRect band = lm.PlotBox;
    p.save();
    p.translate(band.topLeft());
    p.setClipRect(QRect(0, 0, band.width(), band.height()));
    p.setPen(gridPen);
    const int top = lm.ToPixelY(ya.Slut()), bottom = lm.ToPixelY(ya.Start());
    for (const int px : ticks.xLines)
        p.drawLine(px, bottom, px, top);
    const int left = lm.ToPixelX(xa.Start()), right = lm.ToPixelX(xa.Slut());
    for (const int py : ticks.yLines)
        p.drawLine(left, py, right, py);
    TLinePaths own;
    own.unitsPerPixel = built.unitsPerPixel;
    for (qsizetype j = first; j < first + count; ++j) {
        if (built.paths[size_t(j)])
            own.lines.push_back(std::move(*built.paths[size_t(j)]));
    }
    if (!own.lines.empty())
        drawLines2D(p, own, band.size(), vector);
    p.restore();
}

// One band: its frame and title, then, where its range is usable, its grid, its lines and
// its tick labels.
void paintLaneBand(QPainter &p, const TGrafModel &m, const TGrafLook &look, const QSize &size, const QFontMetrics &fm,
                   const TGrafMapping &map, qsizetype k, LanePaths &built, bool vector)
{
    const TLaneMapping &lane = map.Lanes[k];
    const QRect band = lane.Band;
    if (band.height() <= 0)
        return;
    const QPen gridPen(look.GridColor, 2);
    p.setPen(gridPen);
    p.setBrush(Qt::NoBrush);
    if (band.width() > 2 && band.height() > 2)
        p.drawRect(band.adjusted(1, 1, -1, -1));
    p.setPen(look.FontColor);
    textOut(p, fm, 5, band.top(), laneTitle(m, lane.line));
    const TGrafMapping lm = laneMapping(map, lane);
    if (!std::isfinite(lm.YFactor) || lm.YFactor == 0)
        return; // a lane without a usable range shows its frame and title only
    const TAxis &xa = m.XAxis();
    const TAxis ya = laneAxis(m.Lane[size_t(lane.line)], band.height());
    const bool last = k == map.Lanes.size() - 1;
    const TGridTicks ticks = gridTicks2D(xa, ya, lm, size, fm, laneTicks(m, band.height(), last));
    paintBandInside(p, xa, ya, lm, ticks, gridPen, built, built.firstJob[size_t(k)], lane.guests.size() + 1, vector);
    p.setPen(look.FontColor);
    for (const TTickLabel &l : ticks.labels)
        textOut(p, fm, l.at.x(), l.at.y(), l.text);
}

} // namespace

bool paintLanes2D(QPainter &p, const TGrafModel &m, const TGrafLook &look, const QSize &size, const QFontMetrics &fm,
                  TGrafMapping &map, const TRenderOptions &options)
{
    const int w = size.width(), h = size.height();
    const TAxis &xa = m.XAxis();
    const QRect plot = map.PlotBox;

    // The label strips and the gaps between bands take the background colour.
    p.fillRect(QRect(0, 0, w, h), look.Color);
    p.setPen(look.FontColor);
    textOut(p, fm, w - fm.horizontalAdvance(xa.AxisLabel()) - 5, h - fm.height(), xa.AxisLabel());

    map.XFactor = axisFactor(plot.width(), xa.Start(), xa.Slut());
    map.XOrigin = -truncPixel(xa.Start() * map.XFactor);
    map.YFactor = axisFactor(plot.height(), m.YAxis().Start(), m.YAxis().Slut());
    map.YOrigin = truncPixel(m.YAxis().Start() * map.YFactor + plot.height());
    map.Lanes = layLanes(m, plot);
    if (!std::isfinite(map.XFactor) || map.XFactor == 0 || plot.width() <= 0 || plot.height() <= 0)
        return false;

    // Every lane's line first, then band by band.
    LanePaths built = buildLanePaths(m, map, options);
    const QRect key = placeLaneKey(m, map, built, fm);
    for (qsizetype k = 0; k < map.Lanes.size(); ++k)
        paintLaneBand(p, m, look, size, fm, map, k, built, options.vector);
    if (!key.isEmpty()) {
        drawLaneKey(p, m, look, key, fm);
        map.Legend = key;
    }
    return true;
}
