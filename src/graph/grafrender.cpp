#include "grafrender.h"

#include "grafframe.h"
#include "grafhorizon.h"
#include "graflines.h"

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
    map.LeftMargin = std::max({fm.horizontalAdvance(FormatYLabel(m, ya.Start())) + 5,
                               fm.horizontalAdvance(FormatYLabel(m, ya.Slut())) + 5, fm.horizontalAdvance(ya.AxisLabel()) + 5});
    map.PlotBox = QRect(map.LeftMargin, 0, std::max(0, w - map.LeftMargin), std::max(0, h - map.BottomMargin));

    bool lines = false;
    if (m.GrafType == Type3D)
        paint3D(p, m, look, size, fm, map);
    else
        lines = paintFrame2D(p, m, look, size, fm, map);

    // Caption, then the lines over everything.
    p.setPen(look.FontColor);
    if (look.Caption != QLatin1String(" "))
        textOut(p, fm, w - fm.horizontalAdvance(look.Caption) - 5, 5, look.Caption);
    if (lines) {
        const QRect plot = map.PlotBox;
        p.save();
        p.translate(plot.topLeft());
        p.setClipRect(QRect(0, 0, plot.width(), plot.height()));
        drawLines2D(p, m, map, options.decimate);
        p.restore();
    }
    p.restore();
    return map;
}
