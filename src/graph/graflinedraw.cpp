// Drawing a graph's lines once their paths are built: pixel strokes on a raster, whole
// polylines cut to the plot area in a vector picture.

#include "graflines.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <vector>

namespace {

// Whether a polyline draws no segment: one point, or all its points on one pixel.
bool isDot(const QPolygon &poly)
{
    return std::all_of(poly.cbegin(), poly.cend(), [&poly](const QPoint &q) { return q == poly.first(); });
}

// A line two pixels wide, drawn as one-pixel segments at every offset of a 2 x 2 square:
// the raster engine draws thin lines far faster than it strokes wide ones. Each segment is
// drawn on its own, so a pixel's colour never depends on the segments around it, and a
// column's vertical strokes cover the same pixels however many points they are made of.
void drawRaster(QPainter &p, const TLinePath &line)
{
    if (line.style != Qt::SolidLine) {
        // A dashed line two pixels wide, stroked along each polyline so its pattern runs on.
        p.save();
        QPen pen(line.colour, 2, line.style, Qt::FlatCap, Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (const QPolygon &poly : line.polylines)
            p.drawPolyline(poly);
        p.restore();
        return;
    }
    std::vector<QLine> segments;
    std::vector<QPoint> dots;
    for (const QPolygon &poly : line.polylines) {
        if (isDot(poly)) {
            dots.push_back(poly.first());
            continue;
        }
        for (qsizetype k = 1; k < poly.size(); ++k) {
            if (poly[k] != poly[k - 1])
                segments.emplace_back(poly[k - 1], poly[k]);
        }
    }
    // A dot covers the square a line's point covers: the pixel and those left of and
    // above it.
    for (const QPoint &d : dots)
        p.fillRect(QRectF(d.x() - 1, d.y() - 1, 2, 2), line.colour);
    if (segments.empty())
        return;
    // A cosmetic line is one device pixel wide: on a high-density screen the square
    // takes as many device pixels as two of the graph's pixels cover.
    const qreal dpr = p.device() ? std::max<qreal>(1, p.device()->devicePixelRatioF()) : 1;
    const int across = std::max(2, int(std::lround(2 * dpr)));
    if (across == 2 && p.transform().type() <= QTransform::TxTranslate) {
        // A vertical segment (what a long line's columns are made of) drawn at the four
        // offsets covers the two columns left of and at it, from the row above its top to
        // its bottom: one filled rectangle, the same pixels at a quarter of the strokes.
        // Filled in one call (a rectangle without a pen covers exactly its pixels).
        std::vector<QLine> slanted;
        std::vector<QRect> strokes;
        slanted.reserve(segments.size());
        for (const QLine &l : segments) {
            if (l.x1() == l.x2())
                strokes.emplace_back(l.x1() - 1, std::min(l.y1(), l.y2()) - 1, 2, std::abs(l.y2() - l.y1()) + 2);
            else
                slanted.push_back(l);
        }
        if (!strokes.empty()) {
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(line.colour);
            p.drawRects(strokes.data(), int(strokes.size()));
            p.restore();
        }
        segments.swap(slanted);
        if (segments.empty())
            return;
    }
    QPen pen(line.colour, 0);
    pen.setCosmetic(true);
    p.setPen(pen);
    for (int i = 0; i < across; ++i) {
        for (int k = 0; k < across; ++k) {
            p.save();
            p.translate(QPointF(i / dpr - 1, k / dpr - 1));
            p.drawLines(segments.data(), int(segments.size()));
            p.restore();
        }
    }
}

// Cuts a segment to a rectangle (Liang and Barsky); false when nothing of it lies inside.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF a0 = a;
    a = a0 + t0 * QPointF(dx, dy);
    b = a0 + t1 * QPointF(dx, dy);
    return true;
}

// A line two pixels wide as polylines, cut to the plot area by hand: a vector file keeps
// only what lies inside (not every format honours a clip).
void drawVector(QPainter &p, const TLinePath &line, const QSize &plotSize, int unitsPerPixel)
{
    const QRectF area(0, 0, double(plotSize.width()) * unitsPerPixel, double(plotSize.height()) * unitsPerPixel);
    p.save();
    p.scale(1.0 / unitsPerPixel, 1.0 / unitsPerPixel);
    p.setPen(QPen(line.colour, 2.0 * unitsPerPixel, line.style,
                  line.style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (const QPolygon &poly : line.polylines) {
        if (isDot(poly)) {
            if (area.contains(poly.first()))
                p.drawPoint(poly.first());
            continue;
        }
        QPolygonF piece;
        for (qsizetype k = 1; k < poly.size(); ++k) {
            QPointF a = poly[k - 1], b = poly[k];
            if (!clipSegment(a, b, area)) {
                if (piece.size() >= 2)
                    p.drawPolyline(piece);
                piece.clear();
                continue;
            }
            if (piece.isEmpty() || piece.last() != a) {
                if (piece.size() >= 2)
                    p.drawPolyline(piece);
                piece = QPolygonF{a};
            }
            if (b != piece.last())
                piece.append(b);
        }
        if (piece.size() >= 2)
            p.drawPolyline(piece);
    }
    p.restore();
}

} // namespace

void drawLines2D(QPainter &p, const TLinePaths &paths, const QSize &plotSize, bool vector)
{
    for (const TLinePath &line : paths.lines) {
        if (vector)
            drawVector(p, line, plotSize, paths.unitsPerPixel);
        else
            drawRaster(p, line);
    }
}
