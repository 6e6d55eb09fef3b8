#include "grafmarkers.h"

#include "grafticks.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

void paintVMarkers(QPainter &p, const TGrafModel &m, const TGrafMapping &map, const QFontMetrics &fm)
{
    if (m.VMarkers.empty() || m.GrafType != Type2D || m.Scatter.Enabled)
        return;
    if (!std::isfinite(map.XFactor) || map.XFactor == 0 || map.PlotBox.width() <= 0)
        return;
    // The bands the markers cross: every lane, or the whole plot area.
    QList<QRect> bands;
    for (const TLaneMapping &lane : map.Lanes)
        bands << lane.Band;
    if (bands.isEmpty())
        bands << map.PlotBox;
    const TAxis &xa = m.XAxis();
    const double lo = std::min(xa.Start(), xa.Slut()), hi = std::max(xa.Start(), xa.Slut());
    // The texts of markers close together go one under the other, a few rows deep; a
    // text with no room left is not drawn (its line still is).
    const int rowsOfText = std::clamp(bands.first().height() / std::max(1, fm.height()) / 2, 1, 4);
    std::vector<int> rowEnds(size_t(rowsOfText), std::numeric_limits<int>::min());
    struct Placed {
        int x;
        int row; // -1: no text
        const QString *text;
    };
    std::vector<Placed> placed;
    for (const TVMarker &marker : m.VMarkers) {
        if (!(marker.X >= lo && marker.X <= hi))
            continue;
        // A marker at the axis's end (a recording's last row) stays inside the frame.
        const int x = std::clamp(map.PlotBox.left() + map.ToPixelX(marker.X), map.PlotBox.left() + 2,
                                 std::max(map.PlotBox.left() + 2, map.PlotBox.right() - 2));
        int row = -1;
        if (!marker.Text.isEmpty()) {
            for (int r = 0; r < rowsOfText && row < 0; ++r) {
                if (rowEnds[size_t(r)] < x) {
                    row = r;
                    rowEnds[size_t(r)] = x + 3 + fm.horizontalAdvance(marker.Text) + 4;
                }
            }
        }
        placed.push_back({x, row, &marker.Text});
    }
    p.save();
    QPen pen(m.MarkerColor, 1);
    pen.setCosmetic(true);
    for (const QRect &band : bands) {
        if (band.height() <= 2)
            continue;
        p.setClipRect(band);
        p.setPen(pen);
        for (const Placed &at : placed)
            p.drawLine(at.x, band.top() + 1, at.x, band.bottom() - 1);
        // The texts right of their lines near the band's top, cut at the band's edge.
        p.setPen(m.MarkerColor);
        for (const Placed &at : placed) {
            if (at.row >= 0)
                textOut(p, fm, at.x + 3, band.top() + 2 + at.row * fm.height(), *at.text);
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
