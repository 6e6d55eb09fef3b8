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

namespace {

// Which form of the picture the model asks for, and what stands above the plot area.
struct PictureForm {
    bool lanes = false;       // lane mode: a band per line
    bool scatter = false;     // the scatter layer with its colour bar
    bool captioned = false;   // a caption at the top right
    bool markerTexts = false; // a vertical marker with a text
};

PictureForm pictureFormOf(const TGrafModel &m, const TGrafLook &look)
{
    PictureForm form;
    // Lane mode needs a line with data; without one the plain plot is drawn.
    form.lanes = m.GrafType == Type2D && m.Lanes && !m.Scatter.Enabled && !laneLines(m).empty();
    form.scatter = m.GrafType == Type2D && m.Scatter.Enabled;
    form.captioned = look.Caption != QLatin1String(" ");
    form.markerTexts = m.GrafType == Type2D && !form.scatter
        && std::any_of(m.VMarkers.cbegin(), m.VMarkers.cend(), [](const TVMarker &v) { return !v.Text.isEmpty(); });
    return form;
}

// Above the plot area: a strip for the markers' texts, so that they never lie over a
// line; or, with a subtitle, room for the caption and the subtitle under it.
int topStripHeight(const TGrafModel &m, const QFontMetrics &fm, const PictureForm &form)
{
    int top = 0;
    // The subtitle's row is under the caption's also where no caption is drawn (on
    // screen), so the plot lies where it lies in a picture.
    if (!m.Subtitle.isEmpty() && m.GrafType == Type2D)
        top = 5 + 2 * fm.height() + 3;
    if (form.markerTexts)
        top = std::max(top, fm.height() + 4);
    return top;
}

// The strip left of the plot area: wide enough for the Y labels and the axis's name.
int leftMarginOf(const TGrafModel &m, const QFontMetrics &fm, const PictureForm &form, int plotHeight)
{
    const TAxis &ya = m.YAxis();
    if (form.lanes)
        return laneLeftMargin(m, fm, plotHeight);
    if (m.RoundTicks && m.GrafType == Type2D)
        return std::max(roundYLabelWidth(ya.Start(), ya.Slut(), plotHeight, fm) + 8, fm.horizontalAdvance(ya.AxisLabel()) + 5);
    return std::max({fm.horizontalAdvance(FormatYLabel(m, ya.Start())) + 5,
                     fm.horizontalAdvance(FormatYLabel(m, ya.Slut())) + 5, fm.horizontalAdvance(ya.AxisLabel()) + 5});
}

// Places the label strips, the plot area, the markers' text strip and the colour bar.
TGrafMapping layOut(const TGrafModel &m, const TGrafLook &look, const QSize &size, const QFontMetrics &fm,
                    const PictureForm &form, int top)
{
    const int w = size.width(), h = size.height();
    TGrafMapping map;
    map.GrafType = m.GrafType;
    map.BottomMargin = fm.height() + 5;
    const int plotHeight = std::max(0, h - map.BottomMargin - top);
    map.LeftMargin = leftMarginOf(m, fm, form, plotHeight);
    map.PlotBox = QRect(map.LeftMargin, top, std::max(0, w - map.LeftMargin), plotHeight);
    if (form.markerTexts) {
        // Left of the caption, which a picture writes at the top right.
        const int right =
            form.captioned ? w - fm.horizontalAdvance(look.Caption) - 5 - fm.horizontalAdvance(QLatin1Char(' ')) * 2 : w;
        map.MarkerTexts = QRect(map.LeftMargin, 0, std::max(0, right - map.LeftMargin), top);
    }
    // The scatter layer takes lane mode's place and keeps a strip at the right for its
    // colour bar, which runs from below the caption to the bottom of the plot area.
    if (form.scatter) {
        map.PlotBox.setWidth(std::max(0, map.PlotBox.width() - colourBarStrip(m, fm)));
        const int barTop = std::max(fm.height() + 10, top + 4);
        map.ColourBar = QRect(map.PlotBox.right() + 11, barTop, 14, std::max(0, map.PlotBox.bottom() - barTop - 4));
    }
    return map;
}

// Draws the 3D picture, the lanes with their lines, or the 2D frame; says whether the 2D
// lines are still to be drawn over it.
bool paintBody(QPainter &p, const TGrafModel &m, const TGrafLook &look, const QSize &size, const QFontMetrics &fm,
               TGrafMapping &map, const PictureForm &form, const TRenderOptions &options)
{
    if (m.GrafType == Type3D)
        paint3D(p, m, look, size, fm, map);
    else if (form.lanes && paintLanes2D(p, m, look, size, fm, map, options)) // the lanes draw their own lines
        paintVMarkers(p, m, map, fm);
    else if (!form.lanes)
        return paintFrame2D(p, m, look, size, fm, map);
    return false;
}

// Writes the caption at the top right and the subtitle under it; returns where they lie,
// which the legend keeps clear of.
QRect paintCaptions(QPainter &p, const TGrafModel &m, const TGrafLook &look, int width, const QFontMetrics &fm,
                    const PictureForm &form)
{
    p.setPen(look.FontColor);
    QRect caption;
    if (form.captioned) {
        caption = QRect(width - fm.horizontalAdvance(look.Caption) - 5, 5, fm.horizontalAdvance(look.Caption), fm.height());
        textOut(p, fm, caption.left(), caption.top(), look.Caption);
    }
    if (!m.Subtitle.isEmpty() && m.GrafType == Type2D) {
        const int sw = fm.horizontalAdvance(m.Subtitle);
        const QRect sub(std::max(0, width - sw - 5), 5 + fm.height(), sw, fm.height());
        textOut(p, fm, sub.left(), sub.top(), m.Subtitle);
        caption = caption.united(sub);
    }
    return caption;
}

// The 2D lines clipped to the plot area, the vertical markers over them, then the legend
// over the lines; returns where the legend lies.
QRect paintLinesAndLegend(QPainter &p, const TGrafModel &m, const TGrafLook &look, const TGrafMapping &map,
                          const QFontMetrics &fm, const QRect &caption, const TRenderOptions &options)
{
    const QRect plot = map.PlotBox;
    const TLinePaths paths = buildLines2D(m, map, options.decimate, options.vector ? kVectorUnitsPerPixel : 1);
    p.save();
    p.translate(plot.topLeft());
    p.setClipRect(QRect(0, 0, plot.width(), plot.height()));
    drawLines2D(p, paths, plot.size(), options.vector);
    p.restore();
    paintVMarkers(p, m, map, fm);
    return drawLegend(p, m, look, map, paths, fm, caption);
}

} // namespace

TGrafMapping PaintGraf(QPainter &p, const TGrafModel &m, const QSize &size, const TRenderOptions &options)
{
    const TGrafLook look = lookOf(m, options);
    const int w = size.width(), h = size.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(m.Font);
    const QFontMetrics fm(m.Font, p.device());

    const PictureForm form = pictureFormOf(m, look);
    const int top = topStripHeight(m, fm, form);
    TGrafMapping map = layOut(m, look, size, fm, form, top);
    if (top > 0)
        p.fillRect(QRect(0, 0, w, top), look.Color);

    const bool lines = paintBody(p, m, look, size, fm, map, form, options);
    if (form.scatter) // the colour bar's strip
        p.fillRect(QRect(map.PlotBox.right() + 1, 0, w - map.PlotBox.right() - 1, h - map.BottomMargin), look.Color);

    // Caption, then the lines over everything, then the legend over the lines.
    const QRect caption = paintCaptions(p, m, look, w, fm, form);
    if (lines && form.scatter)
        map.Legend = paintScatter(p, m, look, map, fm, caption);
    else if (lines)
        map.Legend = paintLinesAndLegend(p, m, look, map, fm, caption, options);
    p.restore();
    return map;
}
