/*
 * Draws the report's pictures offscreen and returns them as images. Lines, lanes and scatters are
 * built as a TGrafModel and passed to render, which draws them with the graph core's print look.
 * Cell grids and histogram bars are painted directly: frame whitens the image, writes the caption
 * and hands back the rectangle left for drawing. setRoundRange and roundStep widen axis ranges to
 * round ends, and barsPicture uses roundStep for its top value.
 */
#include "reportpictures.h"

#include "grafexport.h"
#include "graflanes.h"
#include "graflook.h"
#include "grafmodel.h"
#include "grafscatter.h"
#include "livecolours.h"
#include "textformats.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A step of 1, 2 or 5 times a power of ten that parts [lo, hi] into about `parts` steps.
double roundStep(double span, int parts)
{
    // A zero, negative, NaN or infinite span gives a step of 1, so log10 below only ever sees a
    // positive value.
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / parts;
    // power is the largest power of ten not above the raw step. Example: span 3700 in 8 parts
    // gives raw 462.5 and power 100; 100 and 200 are too small, so 500 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power)
            return m * power;
    // A raw step above five times the power rounds up to the next power of ten: raw 704.75 gives
    // 1000.
    return 10 * power;
}

// The axis from `lo` to `hi` widened to round ends, its grid step round too.
void setRoundRange(TAxis &axis, double lo, double hi)
{
    // NaN, infinite or reversed bounds fall back to 0..1; linesPicture passes +inf and -inf here
    // when it has no points.
    if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    // A single value gets one unit on each side, so the span stays positive.
    if (lo == hi) {
        lo -= 1;
        hi += 1;
    }
    const double step = roundStep(hi - lo, 8);
    // Example: lo 812, hi 6450 gives span 5638 and step 1000, so start 0 and end 7000.
    const double start = std::floor(lo / step) * step, end = std::ceil(hi / step) * step;
    axis.SetValue(TAxis::iStart, start);
    // Keeps the axis at least one step long even if floor and ceil meet.
    axis.SetValue(TAxis::iSlut, end > start ? end : start + step);
    axis.SetValue(TAxis::iResolution, step);
    axis.SetValue(TAxis::iZero, start);
}

QImage render(const TGrafModel &model, const QString &caption, QSize size)
{
    QImage image = renderPicture(model, size, TRenderOptions::printLook(caption));
    // Every picture of the report is opaque and of one pixel format, so its PNG is too.
    return image.convertToFormat(QImage::Format_RGB32);
}

QString label(const TDriveColumn &column)
{
    return nameWithUnit(column.identifier, column.unit);
}

QString numberText(double v, int decimals)
{
    // A non-finite value gives an empty text, so a grid cell or bar label stays blank.
    if (!std::isfinite(v))
        return QString();
    const QString text = QString::number(v, 'f', decimals);
    return text.toDouble() == 0 && text.startsWith(QLatin1Char('-')) ? text.mid(1) : text; // no "-0.0"
}

QString edgeText(double v)
{
    // Six significant digits with trailing zeros dropped: 2500 prints "2500" and 0.25 prints
    // "0.25".
    return QString::number(v, 'g', 6);
}

// The picture's frame: white, the caption at the top; the rectangle left for the drawing.
QRect frame(QPainter &p, QSize size, const QString &caption)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    QFont font = p.font();
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    const int line = QFontMetrics(font).height();
    p.drawText(QRect(0, 8, size.width(), line), Qt::AlignHCenter, caption);
    font.setBold(false);
    font.setPixelSize(13);
    p.setFont(font);
    // The rectangle leaves 80 px on the left for Y labels, 24 on the right and 56 at the bottom
    // for edge texts and the X name, and begins below the caption. Callers inherit the 13 px
    // regular font.
    return QRect(QPoint(80, 16 + line), QPoint(size.width() - 24, size.height() - 56));
}

} // namespace

QImage linesPicture(const QString &caption, const QString &xLabel, const QString &yLabel,
                    const std::vector<TPullLine> &lines, QSize size)
{
    TGrafModel g;
    g.RoundTicks = true;
    g.XAxis().SetAxisLabel(xLabel);
    g.YAxis().SetAxisLabel(yLabel);
    // Both axes read doubles starting at offset 0 of each line's arrays.
    for (TAxis *axis : {&g.XAxis(), &g.YAxis()}) {
        axis->SetDataType(TReal48);
        axis->SetValue(TAxis::iDataOffset, 0);
    }
    const auto &colours = liveValueColours();
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    // Walks every line slot of the model, not just the lines given: spare slots get zero points, a
    // null pointer and no name, and lines beyond the slot count are not drawn.
    for (size_t i = 0; i < g.XData.size(); ++i) {
        const TPullLine *line = i < lines.size() ? &lines[i] : nullptr;
        const qint32 n = line ? qint32(line->xs.size()) : 0;
        // The model points into the lines' own vectors, which stay alive until render returns
        // below.
        g.XData[i] = {1.0, 0, n, n ? line->xs.data() : nullptr};
        g.YData[i] = {1.0, 0, n, n ? line->ys.data() : nullptr};
        g.LineNames[i] = line ? line->name : QString();
        // Colours repeat by slot index once the palette runs out.
        g.LineColors[i] = colours[i % colours.size()];
        for (qint32 k = 0; k < n; ++k) {
            x0 = std::min(x0, line->xs[size_t(k)]);
            x1 = std::max(x1, line->xs[size_t(k)]);
            y0 = std::min(y0, line->ys[size_t(k)]);
            y1 = std::max(y1, line->ys[size_t(k)]);
        }
    }
    setRoundRange(g.XAxis(), x0, x1);
    setRoundRange(g.YAxis(), y0, y1);
    return render(g, caption, size);
}

QImage lanesPicture(const QString &caption, const TDrive &drive, const std::vector<int> &columns, QSize size)
{
    TGrafModel g;
    g.RoundTicks = true;
    g.Lanes = true;
    g.XAxis().SetAxisLabel(drive.timeUnit);
    g.XAxis().SetDataType(TReal48);
    g.YAxis().SetDataType(TReal48);
    const auto &colours = liveValueColours();
    const qint32 n = qint32(drive.rowCount());
    // Every lane as doubles, so that one axis type reads them all.
    std::vector<std::vector<double>> values;
    // Columns beyond the model's slot count are left out; each entry must be a valid index into
    // drive.columns.
    for (size_t i = 0; i < g.XData.size() && i < columns.size(); ++i) {
        const TDriveColumn &column = drive.columns[size_t(columns[i])];
        // Each lane is copied into a double vector that lives until render returns, because YData
        // points into it.
        std::vector<double> &v = values.emplace_back(size_t(n));
        for (qint32 r = 0; r < n; ++r)
            v[size_t(r)] = column.value(r);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const TDriveColumn &column = drive.columns[size_t(columns[i])];
        // Every lane shares the drive's seconds as its X data.
        g.XData[i] = {1.0, 0, n, n ? drive.seconds.data() : nullptr};
        g.YData[i] = {1.0, 0, n, n ? values[i].data() : nullptr};
        g.LineNames[i] = label(column);
        g.LineColors[i] = colours[i % colours.size()];
        g.Lane[i].Unit = column.unit;
    }
    // X runs from the first to the last time sample; an empty drive gets 0..1.
    setRoundRange(g.XAxis(), drive.seconds.empty() ? 0 : drive.seconds.front(),
                  drive.seconds.empty() ? 1 : drive.seconds.back());
    fitLaneRanges(g);
    return render(g, caption, size);
}

QImage scatterPicture(const QString &caption, const TScatterData &points, QSize size)
{
    TGrafModel g;
    g.RoundTicks = true;
    g.XAxis().SetAxisLabel(points.x.label());
    g.YAxis().SetAxisLabel(points.y.label());
    const qint64 n = points.size();
    // The set reads the points' own arrays in place, so they are read, not copied, during render.
    g.Scatter.Sets = {TScatterSet{{points.xs.data(), n, TReal48, 0, 1},
                                  {points.ys.data(), n, TReal48, 0, 1},
                                  {points.zs.data(), n, TReal48, 0, 1},
                                  {},
                                  points.name,
                                  MarkSquare}};
    g.Scatter.ZLabel = points.z.label();
    g.Scatter.Enabled = true;
    fitScatterRanges(g);
    g.Subtitle = points.filter;
    return render(g, caption, size);
}

QImage gridPicture(const QString &caption, const TGridPicture &grid, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const QRect area = frame(p, size, caption);
    // N edges make N-1 cells; fewer than two edges on either axis leaves only the frame and
    // caption.
    const int nx = int(grid.xEdges.size()) - 1, ny = int(grid.yEdges.size()) - 1;
    if (nx < 1 || ny < 1)
        return image;
    // lo and hi cover finite values only; with none they stay infinite.
    double lo = INFINITY, hi = -INFINITY;
    for (const std::optional<double> &v : grid.values)
        if (v && std::isfinite(*v)) {
            lo = std::min(lo, *v);
            hi = std::max(hi, *v);
        }
    const double reach = std::max(std::abs(lo), std::abs(hi));
    const auto colour = [&](double v) -> QColor {
        if (grid.diverging) {
            // t is the value's share of the largest magnitude. Example: reach 4 and v -1 give t
            // -0.25 and fade 191, a pale blue (191,191,255); 0 gives white, ±reach full blue or
            // red.
            const double t = reach > 0 ? std::clamp(v / reach, -1.0, 1.0) : 0;
            const int fade = int(std::lround(255 * (1 - std::abs(t))));
            return t < 0 ? QColor(fade, fade, 255) : QColor(255, fade, fade);
        }
        // Non-diverging grids take the scatter colour scale over lo..hi.
        return QColor::fromRgb(scatterColour(v, lo, hi));
    };
    const double cw = double(area.width()) / nx, ch = double(area.height()) / ny;
    QFont small = p.font();
    // The label size follows the cell, limited to 7..13 px. Example: cw 100, ch 50 gives min(23.8,
    // 25), so 23, clamped to 13.
    small.setPixelSize(std::clamp(int(std::min(cw / 4.2, ch / 2)), 7, 13));
    for (int yi = 0; yi < ny; ++yi)
        for (int xi = 0; xi < nx; ++xi) {
            // Row yi is counted up from the area's bottom, so the lowest Y sits lowest.
            const QRectF cell(area.left() + xi * cw, area.bottom() - (yi + 1) * ch, cw, ch);
            // values must hold nx * ny entries in row-major order from the bottom row.
            const std::optional<double> v = grid.values[size_t(yi * nx + xi)];
            if (!v || !std::isfinite(*v)) {
                // A cell with no value or a non-finite value is light grey, with no text.
                p.fillRect(cell, QColor(240, 240, 240));
                continue;
            }
            const QColor c = colour(*v);
            p.fillRect(cell, c);
            p.setFont(small);
            // Dark cells (lightness below 110 of 255) get white text.
            p.setPen(c.lightness() < 110 ? Qt::white : Qt::black);
            p.drawText(cell, Qt::AlignCenter, numberText(*v, grid.decimals));
        }
    p.setPen(QColor(160, 160, 160));
    for (int xi = 0; xi <= nx; ++xi)
        p.drawLine(QPointF(area.left() + xi * cw, area.top()), QPointF(area.left() + xi * cw, area.bottom()));
    for (int yi = 0; yi <= ny; ++yi)
        p.drawLine(QPointF(area.left(), area.bottom() - yi * ch), QPointF(area.right(), area.bottom() - yi * ch));
    p.setPen(Qt::black);
    QFont axisFont = p.font();
    axisFont.setPixelSize(12);
    p.setFont(axisFont);
    // The edges: every one where there is room, else every second.
    const int xEvery = cw < 40 ? 2 : 1;
    // With every second edge labelled and nx odd, the last edge has no label.
    for (int xi = 0; xi <= nx; xi += xEvery)
        p.drawText(QRectF(area.left() + xi * cw - 30, area.bottom() + 4, 60, 16), Qt::AlignHCenter,
                   edgeText(grid.xEdges[size_t(xi)]));
    for (int yi = 0; yi <= ny; ++yi)
        p.drawText(QRectF(0, area.bottom() - yi * ch - 8, area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   edgeText(grid.yEdges[size_t(yi)]));
    p.drawText(QRectF(area.left(), area.bottom() + 22, area.width(), 18), Qt::AlignHCenter, grid.xName);
    p.save();
    // The origin moves 14 px in from the left at the area's vertical centre, and the -90 degree
    // turn makes the Y name read from bottom to top.
    p.translate(14, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-area.height() / 2.0, -9, area.height(), 18), Qt::AlignHCenter, grid.yName);
    p.restore();
    return image;
}

QImage barsPicture(const QString &caption, const THistogram &histogram, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const QRect area = frame(p, size, caption);
    const int n = histogram.size();
    if (n < 1)
        return image;
    double most = 0;
    for (int b = 0; b < n; ++b)
        if (std::isfinite(histogram.share(b)))
            most = std::max(most, histogram.share(b));
    // The top is the largest share rounded up to a multiple of its step for 5 parts. Example: most
    // 0.23 gives step 0.05 and ceil(4.6) = 5, so top 0.25 and gridlines labelled 0 % to 25 % in
    // steps of 5.
    const double top = most > 0 ? roundStep(most, 5) * std::ceil(most / roundStep(most, 5)) : 1;
    const double w = double(area.width()) / n;
    p.setPen(Qt::black);
    for (int k = 0; k <= 5; ++k) {
        const double y = area.bottom() - area.height() * k / 5.0;
        p.setPen(QColor(200, 200, 200));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - 8, area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   numberText(100 * top * k / 5, 1) + QStringLiteral(" %"));
    }
    for (int b = 0; b < n; ++b) {
        const double s = histogram.share(b);
        // A non-finite share draws a bar of zero height.
        const double h = std::isfinite(s) ? area.height() * s / top : 0;
        // Each bar leaves a 1 px gap on each side but is at least 1 px wide.
        p.fillRect(QRectF(area.left() + b * w + 1, area.bottom() - h, std::max(1.0, w - 2), h), QColor(40, 90, 170));
    }
    // Edge labels stay at least 60 px apart: bars 25 px wide label every third edge. edges must
    // hold n+1 entries.
    const int every = std::max(1, int(std::ceil(60 / w)));
    for (int b = 0; b <= n; b += every)
        p.drawText(QRectF(area.left() + b * w - 30, area.bottom() + 4, 60, 16), Qt::AlignHCenter,
                   edgeText(histogram.edges[size_t(b)]));
    p.drawText(QRectF(area.left(), area.bottom() + 22, area.width(), 18), Qt::AlignHCenter,
               nameWithUnit(histogram.identifier, histogram.unit));
    return image;
}
