#include "grafticks.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

bool isNumber(double v)
{
    return std::isfinite(v);
}

// Past this magnitude a label in plain decimals would be wider than any graph (a double
// reaches 309 digits): such a value is written in exponent notation instead.
constexpr double kPlainLimit = 1e15;

QString exponentText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

double gridStep(double resolution, double start, double slut, double many, double few)
{
    // Ends further apart than a double holds: the step of the halved axis, doubled, which
    // is no larger than the range over `few` and so finite.
    if (std::isfinite(start) && std::isfinite(slut) && std::isinf(slut - start))
        return 2 * gridStep(resolution / 2, start / 2, slut / 2, many, few);
    const double range = std::fabs(slut - start);
    if (!isNumber(range) || range == 0)
        return 0;
    double s = resolution;
    if (s == 0 || !isNumber(s) || s < 0)
        s = range / 10; // a negative or missing step gets the automatic one
    for (int n = 0; n < 2100 && range / many >= s; ++n)
        s *= 2;
    for (int n = 0; n < 2100 && range / few <= s; ++n)
        s /= 2;
    return (s > 0 && isNumber(s)) ? s : 0;
}

QString xTickText(double step, double value, double high)
{
    if (std::fabs(value) >= kPlainLimit || std::fabs(step) >= kPlainLimit)
        return exponentText(value);
    if (std::trunc(step) == step)
        return QString::number(std::nearbyint(value) + 0.0, 'f', 0); // + 0.0: never "-0"
    return QString::number(value, 'f', high > 10 ? 1 : 2);
}

QString FormatYLabel(const TAxis &ya, double value)
{
    const auto magnitude = [](double a) {
        if (a == 0)
            return -10000000.0;
        const double l = std::trunc(std::log10(std::fabs(a)));
        return isNumber(l) ? l : 39.0;
    };
    int d = int(std::clamp(std::max(magnitude(ya.Slut()), magnitude(ya.Start())), -10000000.0, 39.0)) + 1;
    d = std::max(d, 1);
    if (d > 15 || std::fabs(value) >= kPlainLimit) {
        // Right-aligned as the plain labels are, to the widest such text ("-1.23457e+308").
        return exponentText(value).rightJustified(13, QLatin1Char(' '));
    }
    if (ya.Start() < 0)
        ++d;
    int decimals = std::max(4 - d, 0);
    if (std::trunc(ya.Resolution()) == ya.Resolution() || !isNumber(ya.Resolution()))
        decimals = 0;
    return QString::number(value, 'f', decimals).rightJustified(d, QLatin1Char(' '));
}

TRoundTicks roundTicksX(const TAxis &xa, const TTimeAxis &time, int pixels, const QFontMetrics &fm)
{
    const double lo = std::min(xa.Start(), xa.Slut()), hi = std::max(xa.Start(), xa.Slut());
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    // At first a tick every 50 pixels at most; fewer while the widest label and a blank
    // either side do not fit between two.
    int most = std::max(1, pixels / 50);
    TRoundTicks ticks;
    for (int tries = 0; tries < 8; ++tries) {
        ticks = timeTicks(lo, hi, most, time);
        if (ticks.step <= 0 || ticks.values.empty())
            return ticks;
        int widest = 0;
        for (const double v : ticks.values)
            widest = std::max(widest, fm.horizontalAdvance(roundLabel(v, ticks.step, time)));
        const double room = pixels * ticks.step / (hi - lo);
        if (!(room < widest + 3 * blank) || most == 1)
            return ticks;
        most = std::max(1, std::min(most - 1, int(pixels / double(widest + 3 * blank))));
    }
    return ticks;
}

TRoundTicks roundTicksY(double start, double slut, int pixels, const QFontMetrics &fm)
{
    // A lane's short band gets its labels a text height and a half apart; a whole plot's
    // axis, with room to spare, two and a half, so that its grid is no dense mesh.
    const double apart = pixels > 250 ? std::max(36.0, 2.5 * fm.height()) : std::max(22.0, 1.6 * fm.height());
    return roundTicks(start, slut, std::max(1, int(pixels / apart)));
}

QString roundLabel(double value, double step, const TTimeAxis &time)
{
    return time.on() ? timeTickText(value, step, time) : roundTickText(value, step);
}

int roundYLabelWidth(double start, double slut, int pixels, const QFontMetrics &fm)
{
    int widest = 0;
    const TRoundTicks ticks = roundTicksY(start, slut, pixels, fm);
    for (const double v : ticks.values)
        widest = std::max(widest, fm.horizontalAdvance(roundLabel(v, ticks.step)));
    return widest;
}

void textOut(QPainter &p, const QFontMetrics &fm, int x, int y, const QString &text)
{
    p.drawText(x, y + fm.ascent(), text);
}

namespace {

// Round ticks on X: a line and a label at every round value inside the range, a label
// where it stays inside the graph and clear of the axis label and the one before.
void addRoundXTicks(TGridTicks &ticks, const TAxis &xa, const TGrafMapping &map, const QSize &size,
                    const QFontMetrics &fm, const TTickOptions &options)
{
    const int w = size.width(), h = size.height();
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    std::optional<std::pair<int, int>> lastLabel; // left and right end of the last one written
    const TRoundTicks rx = roundTicksX(xa, options.xTime, map.PlotBox.width(), fm);
    for (const double v : rx.values) {
        const int px = map.ToPixelX(v);
        ticks.xLines.append(px);
        const QString text = roundLabel(v, rx.step, options.xTime);
        const int gx = px + map.LeftMargin, tw = fm.horizontalAdvance(text);
        const int left = gx - tw / 2, right = left + tw;
        const bool clearOfLast = !lastLabel || left >= lastLabel->second + blank;
        if (options.xLabels && left >= 0 && w - 5 > gx + tw / 2.0 + fm.horizontalAdvance(xa.AxisLabel()) + blank && clearOfLast) {
            ticks.labels.append({QPoint(left, h - fm.height()), text});
            lastLabel = std::make_pair(left, right);
        }
    }
}

// Vertical lines a grid step apart, from one step above the low end up to the first at or
// past the high end, each with its label where it keeps clear of the axis label at the
// bottom right and, by the width of a blank, of the label before it.
void addStepXTicks(TGridTicks &ticks, const TAxis &xa, const TGrafMapping &map, const QSize &size,
                   const QFontMetrics &fm, const TTickOptions &options)
{
    const int w = size.width(), h = size.height();
    const double sx = gridStep(xa.Resolution(), xa.Start(), xa.Slut(), 25, 10);
    if (!(sx > 0))
        return;
    const double lo = std::min(xa.Start(), xa.Slut()), hi = std::max(xa.Start(), xa.Slut());
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    std::optional<std::pair<int, int>> lastLabel; // left and right end of the last one written
    double v = lo;
    for (int n = 0; n < kMaxGridLines; ++n) {
        const double next = v + sx;
        if (!(next > v) || !std::isfinite(next))
            break;
        v = next;
        const int px = map.ToPixelX(v);
        ticks.xLines.append(px);
        const QString text = xTickText(sx, v, hi);
        const int gx = px + map.LeftMargin, tw = fm.horizontalAdvance(text);
        const int left = gx - tw / 2, right = left + tw;
        const bool clearOfLast = !lastLabel || right + blank <= lastLabel->first || left >= lastLabel->second + blank;
        if (options.xLabels && w - 5 > gx + tw / 2.0 + fm.horizontalAdvance(xa.AxisLabel()) && clearOfLast) {
            ticks.labels.append({QPoint(left, h - fm.height()), text});
            lastLabel = std::make_pair(left, right);
        }
        if (v >= hi)
            break;
    }
}

// Round ticks on Y, their labels right-aligned at the margin, each where it keeps clear of
// the one below and of the top (where a lane's title stands).
void addRoundYTicks(TGridTicks &ticks, const TAxis &ya, const TGrafMapping &map, const QFontMetrics &fm)
{
    const TRoundTicks ry = roundTicksY(ya.Start(), ya.Slut(), map.PlotBox.height(), fm);
    int last = std::numeric_limits<int>::max();
    const int th = fm.height();
    for (const double v : ry.values) {
        const int py = map.ToPixelY(v);
        ticks.yLines.append(py);
        const QString text = roundLabel(v, ry.step);
        if (py < last - th && py > 1.5 * th && py <= map.PlotBox.height() + th / 2) {
            const int x = std::max(0, map.LeftMargin - 4 - fm.horizontalAdvance(text));
            ticks.labels.append({QPoint(x, map.PlotBox.top() + py - th / 2), text});
            last = py;
        }
    }
}

// Horizontal lines a grid step apart; a label only where it keeps clear of the one below.
void addStepYTicks(TGridTicks &ticks, const TAxis &ya, const TGrafMapping &map, const QFontMetrics &fm,
                   const TTickOptions &options)
{
    const double sy = gridStep(ya.Resolution(), ya.Start(), ya.Slut(), options.yMany, options.yFew);
    if (!(sy > 0))
        return;
    double v = ya.Start();
    if (options.yOnMultiples) {
        // The last multiple of the step at or below Start, so the next one is the first
        // line (none sits on the frame at Start).
        const double below = std::floor(v / sy) * sy;
        if (std::isfinite(below) && below <= v && v - below < sy * 1.000001)
            v = below;
    }
    int last = map.ToPixelY(ya.Start());
    for (int n = 0; n < kMaxGridLines; ++n) {
        const double next = v + sy;
        if (!(next > v) || !std::isfinite(next))
            break;
        v = next;
        const int py = map.ToPixelY(v);
        ticks.yLines.append(py);
        const QString text = FormatYLabel(ya, v);
        const int th = fm.height();
        if (py < last - th && py > 1.5 * th) {
            ticks.labels.append({QPoint(0, map.PlotBox.top() + py - th / 2), text});
            last = py;
        }
        if (v >= ya.Slut())
            break;
    }
}

} // namespace

TGridTicks gridTicks2D(const TAxis &xa, const TAxis &ya, const TGrafMapping &map, const QSize &size,
                       const QFontMetrics &fm, const TTickOptions &options)
{
    TGridTicks ticks;
    if (options.round) {
        addRoundXTicks(ticks, xa, map, size, fm, options);
        addRoundYTicks(ticks, ya, map, fm);
    } else {
        addStepXTicks(ticks, xa, map, size, fm, options);
        addStepYTicks(ticks, ya, map, fm, options);
    }
    return ticks;
}
