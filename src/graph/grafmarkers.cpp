#include "grafmarkers.h"

#include "graflanes.h"
#include "grafticks.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far apart two colours look: the "redmean" distance, a cheap weighting of the RGB
// differences by how the eye sees them (0 the same, about 765 black from white).
double colourDistance(const QColor &a, const QColor &b)
{
    const double r = (a.red() + b.red()) / 2.0;
    const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return std::sqrt((2 + r / 256) * dr * dr + 4 * dg * dg + (2 + (255 - r) / 256) * db * db);
}

// Nearer than this a marker could be taken for a line.
constexpr double kDistinct = 150;

QString groupText(const QString &first, int count)
{
    return count > 1 ? QStringLiteral("%1 +%2").arg(first).arg(count - 1) : first;
}

} // namespace

QColor markerColourOf(const TGrafModel &m)
{
    std::vector<QColor> taken{m.GridColor, m.Color};
    for (const int i : laneLines(m))
        taken.push_back(m.LineColors[size_t(i)]);
    const auto nearest = [&taken](const QColor &c) {
        double d = INFINITY;
        for (const QColor &t : taken)
            d = std::min(d, colourDistance(c, t));
        return d;
    };
    if (nearest(m.MarkerColor) >= kDistinct)
        return m.MarkerColor;
    // Candidates apart from the usual line colours (blue, red, green, magenta, orange,
    // teal, brown, grey) and from white and black.
    static const QColor candidates[] = {QColor(255, 140, 0), QColor(230, 0, 120), QColor(110, 60, 220),
                                        QColor(0, 200, 210), QColor(160, 170, 0), QColor(255, 90, 90)};
    QColor best = m.MarkerColor;
    double bestDistance = nearest(best);
    for (const QColor &c : candidates) {
        const double d = nearest(c);
        if (d >= kDistinct)
            return c;
        if (d > bestDistance)
            best = c, bestDistance = d;
    }
    return best;
}

std::vector<TMarkerGroup> markerGroups(const TGrafModel &m, const TGrafMapping &map, const QFontMetrics &fm)
{
    std::vector<TMarkerGroup> groups;
    if (m.VMarkers.empty() || m.GrafType != Type2D || m.Scatter.Enabled)
        return groups;
    if (!std::isfinite(map.XFactor) || map.XFactor == 0 || map.PlotBox.width() <= 0)
        return groups;
    const TAxis &xa = m.XAxis();
    const double lo = std::min(xa.Start(), xa.Slut()), hi = std::max(xa.Start(), xa.Slut());
    // The visible markers by their pixel column; a marker at the axis's end (a recording's
    // last row) stays inside the frame.
    std::vector<std::pair<int, int>> visible; // x, index
    for (size_t k = 0; k < m.VMarkers.size(); ++k) {
        const double v = m.VMarkers[k].X;
        if (!(v >= lo && v <= hi))
            continue;
        const int x = std::clamp(map.PlotBox.left() + map.ToPixelX(v), map.PlotBox.left() + 2,
                                 std::max(map.PlotBox.left() + 2, map.PlotBox.right() - 2));
        visible.emplace_back(x, int(k));
    }
    std::stable_sort(visible.begin(), visible.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    const QRect strip = map.MarkerTexts;
    // A group reaches as far as its text would with the widest count it could have, so
    // that no text runs into the next; measured once a text (a day's markers repeat a few).
    const QString widestCount = QStringLiteral(" +") + QString(QString::number(visible.size()).size(), QLatin1Char('8'));
    QHash<QString, int> reachOf;
    size_t k = 0;
    while (k < visible.size()) {
        TMarkerGroup g;
        g.x = visible[k].first;
        g.first = visible[k].second;
        g.count = 1;
        const QString &first = m.VMarkers[size_t(g.first)].Text;
        auto known = reachOf.constFind(first);
        if (known == reachOf.cend())
            known = reachOf.insert(first, 3 + fm.horizontalAdvance(first + widestCount) + 2 * blank);
        const int reach = g.x + *known;
        // The group takes every marker that would come before its text's end and a gap.
        size_t next = k + 1;
        while (next < visible.size() && visible[next].first < reach) {
            ++g.count;
            ++next;
        }
        g.text = groupText(first, g.count);
        if (!g.text.isEmpty() && !strip.isEmpty()) {
            const int left = g.x + 3, room = strip.right() + 1 - left;
            const QString shown = fm.elidedText(g.text, Qt::ElideRight, std::max(0, room));
            if (!shown.isEmpty() && room > 0) {
                g.text = shown;
                g.textRect = QRect(left, strip.top() + (strip.height() - fm.height()) / 2, fm.horizontalAdvance(shown),
                                   fm.height());
            }
        }
        groups.push_back(std::move(g));
        k = next;
    }
    return groups;
}

void paintVMarkers(QPainter &p, const TGrafModel &m, const TGrafMapping &map, const QFontMetrics &fm)
{
    const std::vector<TMarkerGroup> groups = markerGroups(m, map, fm);
    if (groups.empty())
        return;
    // The bands the markers cross: every lane, or the whole plot area.
    QList<QRect> bands;
    for (const TLaneMapping &lane : map.Lanes)
        bands << lane.Band;
    if (bands.isEmpty())
        bands << map.PlotBox;
    const QColor colour = markerColourOf(m);
    p.save();
    QPen pen(colour, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    for (const QRect &band : bands) {
        if (band.height() <= 2)
            continue;
        p.setClipRect(band);
        for (const TMarkerGroup &g : groups)
            p.drawLine(g.x, band.top() + 1, g.x, band.bottom() - 1);
    }
    // In the strip: each line's top end, and its text beside it.
    const QRect strip = map.MarkerTexts;
    if (!strip.isEmpty()) {
        p.setClipRect(strip);
        for (const TMarkerGroup &g : groups) {
            p.drawLine(g.x, strip.top() + 2, g.x, strip.bottom());
            if (!g.textRect.isEmpty())
                textOut(p, fm, g.textRect.left(), g.textRect.top(), g.text);
        }
    }
    p.restore();
}

std::optional<double> adjacentMarkerX(const TGrafModel &m, bool forward)
{
    const TAxis &xa = m.XAxis();
    const double centre = xa.Start() + halfSpan(xa.Start(), xa.Slut());
    const double slack = std::abs(xa.Slut() - xa.Start()) * 1e-6;
    std::optional<double> best;
    for (const TVMarker &marker : m.VMarkers) {
        const double x = marker.X;
        if (!std::isfinite(x))
            continue;
        if (forward && x > centre + slack && (!best || x < *best))
            best = x;
        if (!forward && x < centre - slack && (!best || x > *best))
            best = x;
    }
    return best;
}
