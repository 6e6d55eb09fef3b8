#include "grafframe.h"

#include "grafticks.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

bool paintFrame2D(QPainter &p, const TGrafModel &m, const TGrafLook &look, const QSize &size, const QFontMetrics &fm,
                  TGrafMapping &map)
{
    const int w = size.width(), h = size.height();
    const TAxis &xa = m.XAxis(), &ya = m.YAxis();
    const QRect plot = map.PlotBox;

    // Label strips.
    p.fillRect(QRect(0, h - map.BottomMargin, w, map.BottomMargin), look.Color);
    p.fillRect(QRect(0, 0, map.LeftMargin, h), look.Color);
    p.setPen(look.FontColor);
    textOut(p, fm, w - fm.horizontalAdvance(xa.AxisLabel()) - 5, h - fm.height(), xa.AxisLabel());
    textOut(p, fm, 5, 0, ya.AxisLabel());

    // The plot area: frame and background.
    const QPen gridPen(look.GridColor, 2);
    p.fillRect(plot, look.Color);
    p.setPen(gridPen);
    p.setBrush(Qt::NoBrush);
    if (plot.width() > 2 && plot.height() > 2)
        p.drawRect(plot.adjusted(1, 1, -1, -1));

    // The mapping of both axes comes first, so every grid line uses this paint's.
    map.XFactor = axisFactor(plot.width(), xa.Start(), xa.Slut());
    map.XOrigin = -truncPixel(xa.Start() * map.XFactor);
    map.YFactor = axisFactor(plot.height(), ya.Start(), ya.Slut());
    map.YOrigin = truncPixel(ya.Start() * map.YFactor + plot.height());
    // An axis with an end that is no number draws nothing in the frame: its scale would be
    // zero or none.
    const bool usable = std::isfinite(map.XFactor) && std::isfinite(map.YFactor) && map.XFactor != 0 && map.YFactor != 0
        && plot.width() > 0 && plot.height() > 0;
    if (!usable)
        return false;

    const TGridTicks ticks = gridTicks2D(m, map, size, fm);
    p.save();
    p.translate(plot.topLeft());
    p.setClipRect(QRect(0, 0, plot.width(), plot.height()));
    p.setPen(gridPen);
    const int top = map.ToPixelY(ya.Slut()), bottom = map.ToPixelY(ya.Start());
    for (const int px : ticks.xLines)
        p.drawLine(px, bottom, px, top);
    const int left = map.ToPixelX(xa.Start()), right = map.ToPixelX(xa.Slut());
    for (const int py : ticks.yLines)
        p.drawLine(left, py, right, py);
    p.restore();
    p.setPen(look.FontColor);
    for (const TTickLabel &l : ticks.labels)
        textOut(p, fm, l.at.x(), l.at.y(), l.text);
    return true;
}
