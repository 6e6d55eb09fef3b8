#include "grafrender.h"

#include "grafframe.h"
#include "grafhorizon.h"
#include "graflegend.h"
#include "graflines.h"
#include "grafmarkers.h"
#include "grafscatterpaint.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TGrafMapping PaintGraf(QPainter &p, const TGrafModel &m, const QSize &size, const TRenderOptions &options)
{
    const TGrafLook look = lookOf(m, options);
    const int w = size.width(), h = size.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(m.Font);
    const QFontMetrics fm(m.Font, p.device());
    const TAxis &ya = m.YAxis();

    TGrafMapping map;
    map.GrafType = m.GrafType;
    map.BottomMargin = fm.height() + 5;
    // Lane mode needs a line with data; without one the plain plot is drawn.
    const bool lanes = m.GrafType == Type2D && m.Lanes && !m.Scatter.Enabled && !laneLines(m).empty();
    const bool scatter = m.GrafType == Type2D && m.Scatter.Enabled;
    const bool captioned = look.Caption != QLatin1String(" ");
    // Above the plot area: a strip for the markers' texts, so that they never lie over a
    // line; or, with a subtitle, room for the caption and the subtitle under it.
    int top = 0;
    const bool markerTexts = m.GrafType == Type2D && !scatter
        && std::any_of(m.VMarkers.cbegin(), m.VMarkers.cend(), [](const TVMarker &v) { return !v.Text.isEmpty(); });
    // The subtitle's row is under the caption's also where no caption is drawn (on
    // screen), so the plot lies where it lies in a picture.
    if (!m.Subtitle.isEmpty() && m.GrafType == Type2D)
        top = 5 + 2 * fm.height() + 3;
    if (markerTexts)
        top = std::max(top, fm.height() + 4);
    const int plotHeight = std::max(0, h - map.BottomMargin - top);
    if (lanes) {
        map.LeftMargin = laneLeftMargin(m, fm, plotHeight);
    } else if (m.RoundTicks && m.GrafType == Type2D) {
        map.LeftMargin =
            std::max(roundYLabelWidth(ya.Start(), ya.Slut(), plotHeight, fm) + 8, fm.horizontalAdvance(ya.AxisLabel()) + 5);
    } else {
        map.LeftMargin =
            std::max({fm.horizontalAdvance(FormatYLabel(m, ya.Start())) + 5,
                      fm.horizontalAdvance(FormatYLabel(m, ya.Slut())) + 5, fm.horizontalAdvance(ya.AxisLabel()) + 5});
    }
    map.PlotBox = QRect(map.LeftMargin, top, std::max(0, w - map.LeftMargin), plotHeight);
    if (markerTexts) {
        // Left of the caption, which a picture writes at the top right.
        const int right =
            captioned ? w - fm.horizontalAdvance(look.Caption) - 5 - fm.horizontalAdvance(QLatin1Char(' ')) * 2 : w;
        map.MarkerTexts = QRect(map.LeftMargin, 0, std::max(0, right - map.LeftMargin), top);
    }
    if (top > 0)
        p.fillRect(QRect(0, 0, w, top), look.Color);
    // The scatter layer takes lane mode's place and keeps a strip at the right for its
    // colour bar, which runs from below the caption to the bottom of the plot area.
    if (scatter) {
        map.PlotBox.setWidth(std::max(0, map.PlotBox.width() - colourBarStrip(m, fm)));
        const int barTop = std::max(fm.height() + 10, top + 4);
        map.ColourBar = QRect(map.PlotBox.right() + 11, barTop, 14, std::max(0, map.PlotBox.bottom() - barTop - 4));
    }

    bool lines = false;
    if (m.GrafType == Type3D)
        paint3D(p, m, look, size, fm, map);
    else if (lanes && paintLanes2D(p, m, look, size, fm, map, options)) // the lanes draw their own lines
        paintVMarkers(p, m, map, fm);
    else if (!lanes)
        lines = paintFrame2D(p, m, look, size, fm, map);
    if (scatter) // the colour bar's strip
        p.fillRect(QRect(map.PlotBox.right() + 1, 0, w - map.PlotBox.right() - 1, h - map.BottomMargin), look.Color);

    // Caption, then the lines over everything, then the legend over the lines.
    p.setPen(look.FontColor);
    QRect caption;
    if (captioned) {
        caption = QRect(w - fm.horizontalAdvance(look.Caption) - 5, 5, fm.horizontalAdvance(look.Caption), fm.height());
        textOut(p, fm, caption.left(), caption.top(), look.Caption);
    }
    if (!m.Subtitle.isEmpty() && m.GrafType == Type2D) {
        const int sw = fm.horizontalAdvance(m.Subtitle);
        const QRect sub(std::max(0, w - sw - 5), 5 + fm.height(), sw, fm.height());
        textOut(p, fm, sub.left(), sub.top(), m.Subtitle);
        caption = caption.united(sub);
    }
    if (lines && scatter) {
        map.Legend = paintScatter(p, m, look, map, fm, caption);
    } else if (lines) {
        const QRect plot = map.PlotBox;
        const TLinePaths paths = buildLines2D(m, map, options.decimate, options.vector ? kVectorUnitsPerPixel : 1);
        p.save();
        p.translate(plot.topLeft());
        p.setClipRect(QRect(0, 0, plot.width(), plot.height()));
        drawLines2D(p, paths, plot.size(), options.vector);
        p.restore();
        paintVMarkers(p, m, map, fm);
        map.Legend = drawLegend(p, m, look, map, paths, fm, caption);
    }
    p.restore();
    return map;
}
