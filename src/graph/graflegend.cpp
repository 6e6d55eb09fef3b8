/*
 * Places and draws two framed key boxes in graph pixels: the legend of named lines over a whole
 * plot, and lane mode's key inside the top band. Both size the box from the widest text and the
 * font's line height, try four corners inset from the area's edges, and score each corner with
 * segmentsCrossing, which counts the drawn segments that cross the box. The first corner with the
 * lowest score wins, so the order of the corners breaks ties. Drawing fills the box with the
 * background colour, frames it, then puts a stroke beside each entry's text.
 */
#include "graflegend.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

constexpr int kPad = 4;     // inside the frame
constexpr int kStroke = 16; // length of a line's sample stroke
constexpr int kInset = 6;   // from the plot area's edges, clear of its frame

// Whether the segment from a to b crosses the rectangle r (Cohen and Sutherland's outcodes).
bool crosses(QPointF a, QPointF b, const QRectF &r)
{
    // Outcode bits: 1 left, 2 right, 4 above, 8 below the rectangle; a code of 0 lies inside.
    const auto code = [&r](QPointF p) {
        return (p.x() < r.left() ? 1 : 0) | (p.x() > r.right() ? 2 : 0) | (p.y() < r.top() ? 4 : 0)
            | (p.y() > r.bottom() ? 8 : 0);
    };
    int ca = code(a), cb = code(b);
    // Each pass moves one end onto the edge of one of its set bits; a segment still undecided
    // after eight passes counts as not crossing.
    for (int guard = 0; guard < 8; ++guard) {
        if (!(ca | cb))
            return true;
        // A bit set at both ends puts the whole segment beyond one edge.
        if (ca & cb)
            return false;
        const int out = ca ? ca : cb;
        QPointF p;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        // dy is not zero here: two ends at the same y would share this bit, and the test above
        // would already have returned.
        if (out & 8)
            p = QPointF(a.x() + dx * (r.bottom() - a.y()) / dy, r.bottom());
        else if (out & 4)
            p = QPointF(a.x() + dx * (r.top() - a.y()) / dy, r.top());
        else if (out & 2)
            p = QPointF(r.right(), a.y() + dy * (r.right() - a.x()) / dx);
        else
            p = QPointF(r.left(), a.y() + dy * (r.left() - a.x()) / dx);
        if (out == ca) {
            a = p;
            ca = code(a);
        } else {
            b = p;
            cb = code(b);
        }
    }
    return false;
}

int segmentsCrossing(const TLinePaths &paths, const QRect &box, const QPoint &plotOrigin)
{
    const int k = paths.unitsPerPixel;
    // The box is made relative to the plot's origin and scaled into the paths' units: a box at
    // (110, 20) with origin (100, 10) and 4 units a pixel starts at (40, 40).
    const QRectF r(QPointF(box.topLeft() - plotOrigin) * k, QSizeF(box.size()) * k);
    int hits = 0;
    for (const TLinePath &line : paths.lines)
        for (const QPolygon &poly : line.polylines)
            for (qsizetype i = 1; i < poly.size(); ++i)
                hits += crosses(poly[i - 1], poly[i], r) ? 1 : 0;
    return hits;
}

// A line's sample in the legend: two pixels high, dashed as the line is.
void stroke(QPainter &p, QPoint at, const QColor &colour, Qt::PenStyle style)
{
    // A solid sample fills the rows y - 1 and y, as wide as kStroke; a dashed one uses a flat cap
    // so its dashes end where the stroke does.
    if (style == Qt::SolidLine) {
        p.fillRect(QRect(at.x(), at.y() - 1, kStroke, 2), colour);
        return;
    }
    p.save();
    p.setPen(QPen(colour, 2, style, Qt::FlatCap));
    p.drawLine(QPointF(at.x(), at.y()), QPointF(at.x() + kStroke, at.y()));
    p.restore();
}

} // namespace

QRect laneKeyPlace(const TGrafModel &m, const QRect &band, const TLinePaths &paths, const QFontMetrics &fm)
{
    if (m.LaneKey.empty())
        return {};
    int textWidth = 0;
    for (const TGrafModel::TKeyEntry &e : m.LaneKey)
        textWidth = std::max(textWidth, fm.horizontalAdvance(e.Text));
    // With text 50 pixels wide the box is 4 + 16 + 4 + 50 + 4 = 78 wide; two entries of a 15-pixel
    // font make it 4 + 30 + 4 = 38 high.
    const QSize size(kPad + kStroke + kPad + textWidth + kPad, kPad + int(m.LaneKey.size()) * fm.height() + kPad);
    if (band.width() < size.width() + 2 * kInset || band.height() < size.height() + 2 * kInset)
        return {};
    // The + 1 puts the box's right edge kInset pixels inside the band's right edge, as the left
    // corner sits kInset inside its left edge.
    const int left = band.left() + kInset, right = band.right() - kInset - size.width() + 1;
    const int top = band.top() + kInset, bottom = band.bottom() - kInset - size.height() + 1;
    // The right corners first: the lane's title stands at its top left.
    const QPoint corners[] = {{right, top}, {right, bottom}, {left, bottom}, {left, top}};
    QRect best;
    qint64 bestScore = std::numeric_limits<qint64>::max();
    for (const QPoint &corner : corners) {
        const QRect box(corner, size);
        const qint64 score = segmentsCrossing(paths, box, band.topLeft());
        // Strictly less: on equal scores the earlier corner stays, here the top right.
        if (score < bestScore) {
            bestScore = score;
            best = box;
        }
    }
    return best;
}

void drawLaneKey(QPainter &p, const TGrafModel &m, const TGrafLook &look, const QRect &box, const QFontMetrics &fm)
{
    p.save();
    p.fillRect(box, look.Color);
    p.setPen(QPen(look.GridColor, 1));
    p.setBrush(Qt::NoBrush);
    // Shrunk by one so the one-pixel frame lies inside the box that was filled.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    int y = box.top() + kPad;
    for (const TGrafModel::TKeyEntry &e : m.LaneKey) {
        // The stroke sits at the middle of the entry's text row; the text's baseline is the row's
        // top plus the ascent.
        stroke(p, QPoint(box.left() + kPad, y + fm.height() / 2), look.FontColor, e.Style);
        p.setPen(look.FontColor);
        p.drawText(box.left() + kPad + kStroke + kPad, y + fm.ascent(), e.Text);
        y += fm.height();
    }
    p.restore();
}

QRect drawLegend(QPainter &p, const TGrafModel &m, const TGrafLook &look, const TGrafMapping &map,
                 const TLinePaths &paths, const QFontMetrics &fm, const QRect &avoid)
{
    struct Entry {
        QColor colour;
        QString name;
        Qt::PenStyle style;
    };
    QList<Entry> entries;
    // Only lines that were built get an entry, and of those only the ones with a name.
    for (const TLinePath &line : paths.lines) {
        const QString &name = m.LineNames[size_t(line.line)];
        if (!name.isEmpty())
            entries.append({line.colour, name, line.style});
    }
    if (entries.isEmpty())
        return {};
    int textWidth = 0;
    for (const Entry &e : entries)
        textWidth = std::max(textWidth, fm.horizontalAdvance(e.name));
    const QSize size(kPad + kStroke + kPad + textWidth + kPad, kPad + int(entries.size()) * fm.height() + kPad);
    const QRect plot = map.PlotBox;
    if (plot.width() < size.width() + 2 * kInset || plot.height() < size.height() + 2 * kInset)
        return {}; // no room without covering the plot
    const int left = plot.left() + kInset, right = plot.right() - kInset - size.width() + 1;
    const int top = plot.top() + kInset, bottom = plot.bottom() - kInset - size.height() + 1;
    // Here the top left comes first, so it wins when corners score alike.
    const QPoint corners[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    QRect best;
    qint64 bestScore = std::numeric_limits<qint64>::max();
    for (const QPoint &corner : corners) {
        const QRect box(corner, size);
        // The caption weighs more than any number of crossings.
        const qint64 score = segmentsCrossing(paths, box, plot.topLeft()) + (box.intersects(avoid) ? (qint64(1) << 40) : 0);
        if (score < bestScore) {
            bestScore = score;
            best = box;
        }
    }

    p.save();
    p.fillRect(best, look.Color);
    p.setPen(QPen(look.GridColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(best.adjusted(0, 0, -1, -1));
    int y = best.top() + kPad;
    for (const Entry &e : entries) {
        stroke(p, QPoint(best.left() + kPad, y + fm.height() / 2), e.colour, e.style);
        p.setPen(look.FontColor);
        p.drawText(best.left() + kPad + kStroke + kPad, y + fm.ascent(), e.name);
        y += fm.height();
    }
    p.restore();
    return best;
}
