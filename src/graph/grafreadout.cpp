#include "grafreadout.h"

#include "graflines.h"
#include "grafroundticks.h"
#include "grafscatterpaint.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Decimals that tell apart values one pixel apart: none for a pixel of 1 or more units.
int decimalsFor(double unitsPerPixel)
{
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel))
        return 0;
    return std::clamp(int(std::ceil(-std::log10(unitsPerPixel))), 0, 6);
}

// Decimals that show at least three significant digits of `v`: lines of very different
// ranges may share one value axis, and a small value (0.82 V beside an RPM) must not read
// as its nearest whole number.
int significantDecimals(double v)
{
    if (v == 0 || !std::isfinite(v))
        return 0;
    return std::clamp(2 - int(std::floor(std::log10(std::abs(v)))), 0, 6);
}

// A value with as many decimals as tell a pixel apart, less the zeros at the end.
QString withUnit(double v, int decimals, const QString &unit)
{
    QString text = QString::number(v, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

bool drawn(const TGrafModel &m, int i)
{
    return m.XData[size_t(i)].Count > 2 && m.YData[size_t(i)].Data
        && std::min(m.XData[size_t(i)].Count, m.YData[size_t(i)].Count) > 0;
}

constexpr int kPad = 4, kSwatch = 8, kGap = 10;

// In lane mode, the band of a line (its own, or the one it is a guest in); none outside
// lane mode.
const TLaneMapping *laneOf(const TGrafMapping &map, int line)
{
    for (const TLaneMapping &lane : map.Lanes)
        if (lane.line == line || lane.guests.contains(line))
            return &lane;
    return nullptr;
}

// A box of texts beside `anchor` (graph pixels), on the side with room, inside the plot.
QRect textBox(QPainter &p, const TGrafLook &look, const QRect &plot, QPoint anchor, const QStringList &texts,
              const QFontMetrics &fm)
{
    int textWidth = 0;
    for (const QString &t : texts)
        textWidth = std::max(textWidth, fm.horizontalAdvance(t));
    const QSize size(kPad + textWidth + kPad, kPad + int(texts.size()) * fm.height() + kPad);
    int left = anchor.x() + kGap;
    if (left + size.width() > plot.right() && anchor.x() - kGap - size.width() >= plot.left())
        left = anchor.x() - kGap - size.width();
    const int top = std::clamp(anchor.y() - size.height() / 2, plot.top() + 2,
                               std::max(plot.top() + 2, plot.bottom() - size.height() - 1));
    const QRect box(QPoint(left, top), size);
    p.fillRect(box, look.Color);
    p.setPen(QPen(look.GridColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(look.FontColor);
    int y = box.top() + kPad;
    for (const QString &t : texts) {
        p.drawText(box.left() + kPad, y + fm.ascent(), t);
        y += fm.height();
    }
    return box;
}

// The scatter's readout: a ring round the nearest mark and its values beside it.
QList<QRect> drawScatterReadout(QPainter &p, const TGrafModel &m, const TGrafLook &look, const TGrafMapping &map,
                                const TReadout &r, const QFontMetrics &fm)
{
    const QRect plot = map.PlotBox;
    const QPoint at = plot.topLeft() + r.scatter->pixel;
    p.save();
    p.setFont(m.Font);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(look.FontColor, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(at) + QPointF(0.5, 0.5), 5.5, 5.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect box = textBox(p, look, plot, at, readoutTexts(m, map, r), fm);
    p.restore();
    return {QRect(at - QPoint(7, 7), QSize(15, 15)), box};
}

} // namespace

void TReadoutIndex::invalidate()
{
    m_lines = {};
    m_marks.clear();
    m_marksFor.reset();
}

TReadout TReadoutIndex::lookupScatter(const TGrafModel &m, const TGrafMapping &map, QPointF at)
{
    const auto sameMapping = [](const TGrafMapping &a, const TGrafMapping &b) {
        return a.PlotBox == b.PlotBox && a.XFactor == b.XFactor && a.YFactor == b.YFactor && a.XOrigin == b.XOrigin
            && a.YOrigin == b.YOrigin;
    };
    if (!m_marksFor || !sameMapping(*m_marksFor, map)) {
        // The pixels as a picture of the graph's own pixels draws them; a later set lies
        // over an earlier one, so it is met first.
        m_marks.clear();
        const TScatterGrid grid(map, 1);
        for (int set = int(m.Scatter.Sets.size()) - 1; set >= 0; --set) {
            for (const TScatterCell &c : binScatterSet(m.Scatter.Sets[size_t(set)], grid))
                m_marks.push_back({c.index % grid.width, c.index / grid.width, set, c.first, c.count,
                                   c.zCount ? c.zSum / c.zCount : NAN});
        }
        m_marksFor = map;
    }
    TReadout r;
    r.x = map.FromPixelX(at.x());
    const Mark *best = nullptr;
    double bestDistance = INFINITY;
    for (const Mark &k : m_marks) {
        const double d = std::hypot(k.px - at.x(), k.py - at.y());
        if (d < bestDistance) {
            bestDistance = d;
            best = &k;
        }
    }
    if (!best)
        return r;
    const TScatterSet &set = m.Scatter.Sets[size_t(best->set)];
    TScatterHit hit;
    hit.set = best->set;
    hit.index = best->first;
    hit.x = set.X.value(best->first).value_or(NAN);
    hit.y = set.Y.value(best->first).value_or(NAN);
    hit.z = set.Z.Data ? set.Z.value(best->first).value_or(NAN) : NAN;
    if (set.T.Data)
        hit.t = set.T.value(best->first);
    hit.count = best->count;
    hit.meanZ = best->meanZ;
    hit.pixel = QPoint(best->px, best->py);
    r.scatter = hit;
    return r;
}

std::optional<qint64> TReadoutIndex::nearest(const TGrafModel &m, const TGrafMapping &map, int i, double x)
{
    const TSeries xs = m.XSeries(i), ys = m.YSeries(i);
    const qint64 n = std::min(xs.Count, ys.Count);
    if (n <= 0)
        return std::nullopt;
    const TAxis &xa = m.XAxis();
    if (!xs.Data) {
        // Evenly spaced over the X range.
        const double step = (xa.Slut() - xa.Start()) / double(n - 1);
        const double k = step != 0 ? std::round((x - xa.Start()) / step) : 0;
        return qint64(std::clamp(std::isfinite(k) ? k : 0.0, 0.0, double(n - 1)));
    }
    const auto at = [&xs](qint64 j) { return xs.value(j).value_or(0.0); };
    Line &line = m_lines[size_t(i)];
    if (!line.known) {
        line.known = true;
        line.rises = seriesRises(xs, n);
    }
    if (line.rises) {
        // The first sample at or past x, and the one before it.
        qint64 lo = 0, hi = n;
        while (lo < hi) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (at(mid) < x)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == n)
            return n - 1;
        if (lo > 0 && x - at(lo - 1) <= at(lo) - x)
            return lo - 1;
        return lo;
    }
    // X goes back and forth: per pixel column the sample whose X lies nearest to the
    // column's centre, found once for this mapping; a column without samples takes the
    // nearest column that has one.
    const int width = std::max(1, map.PlotBox.width());
    if (line.byColumn.empty() || line.indexedFor.XFactor != map.XFactor || line.indexedFor.XOrigin != map.XOrigin
        || line.indexedFor.PlotBox != map.PlotBox) {
        line.byColumn.assign(size_t(width), -1);
        std::vector<double> distance(size_t(width), std::numeric_limits<double>::infinity());
        for (qint64 j = 0; j < n; ++j) {
            const double v = at(j);
            if (!std::isfinite(v))
                continue;
            const double px = map.XFactor * v + map.XOrigin;
            const int c = int(std::clamp(std::floor(px), 0.0, double(width - 1)));
            const double d = std::abs(px - (c + 0.5));
            if (d < distance[size_t(c)]) {
                distance[size_t(c)] = d;
                line.byColumn[size_t(c)] = j;
            }
        }
        line.indexedFor = map;
    }
    const int c0 = int(std::clamp(std::floor(map.XFactor * x + map.XOrigin), 0.0, double(width - 1)));
    for (int d = 0; d < width; ++d) {
        for (const int c : {c0 - d, c0 + d}) {
            if (c >= 0 && c < width && line.byColumn[size_t(c)] >= 0)
                return line.byColumn[size_t(c)];
        }
    }
    return std::nullopt;
}

TReadout TReadoutIndex::lookup(const TGrafModel &m, const TGrafMapping &map, double x)
{
    TReadout r;
    r.x = x;
    // In lane mode band by band, each band's own line before its guests.
    std::vector<int> order;
    for (const TLaneMapping &lane : map.Lanes) {
        order.push_back(lane.line);
        order.insert(order.end(), lane.guests.cbegin(), lane.guests.cend());
    }
    if (map.Lanes.isEmpty())
        order = {0, 1, 2, 3, 4, 5, 6, 7};
    for (const int i : order) {
        if (!drawn(m, i))
            continue;
        const std::optional<qint64> j = nearest(m, map, i, x);
        if (!j)
            continue;
        const TSeries xs = m.XSeries(i), ys = m.YSeries(i);
        const TAxis &xa = m.XAxis();
        const qint64 n = std::min(xs.Count, ys.Count);
        const double px =
            xs.Data ? xs.value(*j).value_or(NAN) : xa.Start() + double(*j) * ((xa.Slut() - xa.Start()) / double(n - 1));
        const double py = ys.value(*j).value_or(NAN);
        if (std::isfinite(px) && std::isfinite(py))
            r.points.append({i, px, py});
    }
    return r;
}

QStringList readoutTexts(const TGrafModel &m, const TGrafMapping &map, const TReadout &r)
{
    if (r.scatter) {
        // Name and value of each of X, Y, Z and the time; then what a merged mark shows.
        const TScatterHit &h = *r.scatter;
        const TScatter &s = m.Scatter;
        const auto named = [](const QString &label, const QString &fallback, double v, int decimals) {
            return (label.isEmpty() ? fallback : label) + QStringLiteral(": ") + withUnit(v, decimals, QString());
        };
        QStringList texts;
        const QString &setName = s.Sets[size_t(h.set)].Name;
        if (!setName.isEmpty())
            texts << setName;
        texts << named(m.XAxis().AxisLabel(), QStringLiteral("X"), h.x,
                       std::max(decimalsFor(1 / std::abs(map.XFactor)), significantDecimals(h.x)))
              << named(m.YAxis().AxisLabel(), QStringLiteral("Y"), h.y,
                       std::max(decimalsFor(1 / std::abs(map.YFactor)), significantDecimals(h.y)))
              << (std::isfinite(h.z) ? named(s.ZLabel, QStringLiteral("Z"), h.z, std::max(2, significantDecimals(h.z)))
                                     : (s.ZLabel.isEmpty() ? QStringLiteral("Z") : s.ZLabel) + QStringLiteral(": -"));
        if (h.t && m.XTime.on()) // a recording's time as its time axis reads it, to a tenth
            texts << QCoreApplication::translate("TGrafReadout", "Tid: %1").arg(timeTickText(*h.t, 0.1, m.XTime));
        else if (h.t)
            texts << named(s.TLabel, QCoreApplication::translate("TGrafReadout", "Tid"), *h.t, 3);
        if (h.count > 1)
            texts << QCoreApplication::translate("TGrafReadout", "%1 punkter her, middel Z %2")
                         .arg(QString::number(h.count),
                              std::isfinite(h.meanZ) ? withUnit(h.meanZ, std::max(2, significantDecimals(h.meanZ)), QString())
                                                     : QStringLiteral("-"));
        return texts;
    }
    const QString xUnit = m.XAxis().AxisLabel();
    const double xPixel = 1 / std::abs(map.XFactor);
    const int xd = decimalsFor(xPixel);
    // A time axis gives the time as its ticks do, to the second or to what a pixel tells
    // apart below one.
    const auto xText = [&](double x) {
        return m.XTime.on() ? timeTickText(x, std::min(1.0, roundStepAtLeast(xPixel)), m.XTime) : withUnit(x, xd, xUnit);
    };
    QStringList texts{xText(r.x)};
    for (const TReadoutPoint &p : r.points) {
        // Each lane has its unit and scale; without lanes all lines share the Y axis's.
        const TLaneMapping *lane = laneOf(map, p.line);
        const QString yUnit = lane ? m.Lane[size_t(lane->line)].Unit : m.YAxis().AxisLabel();
        const int yd = decimalsFor(1 / std::abs(lane ? lane->YFactor : map.YFactor));
        const QString &name = m.LineNames[size_t(p.line)];
        const QString line = name.isEmpty() ? QCoreApplication::translate("TGraf", "Kurve %1").arg(p.line + 1) : name;
        const QString value = withUnit(p.y, std::max(yd, significantDecimals(p.y)), yUnit);
        // A line's point away from the pointer says where it is.
        texts << (std::abs(p.x - r.x) > xPixel
                      ? QCoreApplication::translate("TGrafReadout", "%1  %2 ved %3").arg(line, value, xText(p.x))
                      : QStringLiteral("%1  %2").arg(line, value));
    }
    return texts;
}

QList<QRect> drawReadout(QPainter &p, const TGrafModel &m, const TGrafLook &look, const TGrafMapping &map,
                         const TReadout &r, const QFontMetrics &fm, int mouseY)
{
    const QRect plot = map.PlotBox;
    if (r.scatter)
        return drawScatterReadout(p, m, look, map, r, fm);
    const int cx = plot.left() + map.ToPixelX(r.x);
    if (plot.isEmpty() || cx < plot.left() || cx > plot.right())
        return {};
    QList<QRect> drawnOn;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(m.Font);
    // The line.
    QColor lineColour = look.FontColor;
    lineColour.setAlpha(150);
    const QRect line(cx, plot.top(), 1, plot.height());
    p.fillRect(line, lineColour);
    drawnOn << line;
    // A dot on each line's sample.
    for (const TReadoutPoint &pt : r.points) {
        const TLaneMapping *lane = laneOf(map, pt.line);
        const QPoint at = lane ? QPoint(plot.left() + map.ToPixelX(pt.x), lane->Band.top() + lane->ToPixelY(pt.y))
                               : QPoint(plot.left() + map.ToPixelX(pt.x), plot.top() + map.ToPixelY(pt.y));
        if (!(lane ? lane->Band : plot).contains(at))
            continue;
        p.setPen(QPen(look.FontColor, 1));
        p.setBrush(m.LineColors[size_t(pt.line)]);
        p.drawEllipse(QPointF(at), 3.5, 3.5);
        drawnOn << QRect(at - QPoint(5, 5), QSize(11, 11));
    }
    // The box beside the line, on the side with room, near the mouse.
    const QStringList texts = readoutTexts(m, map, r);
    int textWidth = 0;
    for (const QString &t : texts)
        textWidth = std::max(textWidth, fm.horizontalAdvance(t));
    const QSize size(kPad + kSwatch + kPad + textWidth + kPad, kPad + int(texts.size()) * fm.height() + kPad);
    int left = cx + kGap;
    if (left + size.width() > plot.right() && cx - kGap - size.width() >= plot.left())
        left = cx - kGap - size.width();
    const int top = std::clamp(mouseY - size.height() / 2, plot.top() + 2,
                               std::max(plot.top() + 2, plot.bottom() - size.height() - 1));
    const QRect box(QPoint(left, top), size);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(box, look.Color);
    p.setPen(QPen(look.GridColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    int y = box.top() + kPad;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        if (k > 0)
            p.fillRect(QRect(box.left() + kPad, y + (fm.height() - kSwatch) / 2, kSwatch, kSwatch),
                       m.LineColors[size_t(r.points[k - 1].line)]);
        p.setPen(look.FontColor);
        p.drawText(box.left() + kPad + kSwatch + kPad, y + fm.ascent(), texts[k]);
        y += fm.height();
    }
    drawnOn << box;
    p.restore();
    return drawnOn;
}
