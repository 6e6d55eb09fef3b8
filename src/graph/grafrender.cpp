#include "grafrender.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// Grid and tick loops never run longer than this, whatever the axes say: a step that
// vanishes against a huge value would otherwise never reach the end of the range.
constexpr int kMaxGridLines = 10000;

bool isNumber(double v)
{
    return std::isfinite(v);
}

int truncPixel(double v)
{
    constexpr double kLimit = 1 << 24;
    if (std::isnan(v))
        return 0;
    return int(std::clamp(std::trunc(v), -kLimit, kLimit));
}

// Text at a point, the point being the text's top-left corner.
void textOut(QPainter &p, const QFontMetrics &fm, int x, int y, const QString &text)
{
    p.drawText(x, y + fm.ascent(), text);
}

// ---- 2D lines -------------------------------------------------------------------------

// Reads elements of one type from a host array and turns them into axis units.
template <typename T>
struct Series {
    using Raw = T;
    static constexpr bool kIntegral = std::is_integral_v<T>;
    const uchar *base;
    double offset, scale;
    T rawValue(qint64 j) const
    {
        T v;
        std::memcpy(&v, base + j * qint64(sizeof(T)), sizeof(T));
        return v;
    }
    double raw(qint64 j) const { return double(rawValue(j)); }
    double at(qint64 j) const { return (raw(j) - offset) * scale; }
};

struct UnknownType {}; // reads as 0
template <>
struct Series<UnknownType> {
    using Raw = int;
    static constexpr bool kIntegral = true;
    const uchar *base;
    double offset, scale;
    int rawValue(qint64) const { return 0; }
    double raw(qint64) const { return 0.0; }
    double at(qint64) const { return (0.0 - offset) * scale; }
};

// Evenly spaced X: point k lies at Start + k * step.
struct EvenX {
    using Raw = double;
    static constexpr bool kIntegral = false;
    double start, step;
    double scale = 1.0;
    double rawValue(qint64 j) const { return start + double(j) * step; }
    double raw(qint64 j) const { return rawValue(j); }
    double at(qint64 j) const { return raw(j); }
};

// The pixel mapping of the plot area, with the right-edge clamp of drawn-to points.
struct PixelMap {
    double xFactor, yFactor;
    int xOrigin, yOrigin, rightEdge;
    int px(double x) const { return roundPixel(xFactor * x) + xOrigin; }
    int py(double y) const { return yOrigin - roundPixel(yFactor * y); }
};

// Collects a line's points as polylines. A point that is not a number breaks the line:
// the next point starts a new polyline, as the first point of a line does.
class PathBuilder
{
public:
    explicit PathBuilder(bool merge) : m_merge(merge) {}

    void add(double x, double y, const PixelMap &map)
    {
        if (!isNumber(x) || !isNumber(y)) {
            flush();
            return;
        }
        int px = map.px(x);
        const int py = map.py(y);
        if (m_current.isEmpty()) {
            m_current.append(QPoint(px, py)); // the pen moves here; no clamp
            return;
        }
        px = std::min(px, map.rightEdge);
        if (!m_merge) {
            m_current.append(QPoint(px, py));
            return;
        }
        // Consecutive points in one pixel column only draw a vertical stroke: keep the
        // first, the lowest, the highest and the last of them, in the order they came.
        if (m_run > 0 && px == m_runX) {
            if (py < m_runMin) {
                m_runMin = py;
                m_runMinIndex = m_runCount;
            }
            if (py > m_runMax) {
                m_runMax = py;
                m_runMaxIndex = m_runCount;
            }
            m_runLast = py;
            ++m_runCount;
            return;
        }
        closeRun();
        m_run = 1;
        m_runX = px;
        m_runFirst = m_runMin = m_runMax = m_runLast = py;
        m_runMinIndex = m_runMaxIndex = 0;
        m_runCount = 1;
    }

    // Points already in pixels (the per-column path of a rising line).
    void addPixel(int px, int py) { m_current.append(QPoint(px, py)); }

    void flush()
    {
        closeRun();
        if (m_current.size() >= 2)
            m_polylines.append(m_current);
        m_current.clear();
    }

    // A line two pixels wide, drawn as one-pixel segments at every offset of a 2 x 2
    // square: the raster engine draws thin lines far faster than it strokes wide ones.
    // Each segment is drawn on its own, so a pixel's colour never depends on the segments
    // around it, and a column's vertical strokes cover the same pixels however many
    // points they are made of.
    void draw(QPainter &p, const QColor &colour)
    {
        flush();
        std::vector<QLine> segments;
        for (const QPolygon &poly : m_polylines) {
            for (qsizetype k = 1; k < poly.size(); ++k) {
                if (poly[k] != poly[k - 1])
                    segments.emplace_back(poly[k - 1], poly[k]);
            }
        }
        m_polylines.clear();
        if (segments.empty())
            return;
        QPen pen(colour, 0);
        pen.setCosmetic(true);
        p.setPen(pen);
        // A cosmetic line is one device pixel wide: on a high-density screen the square
        // takes as many device pixels as two of the graph's pixels cover.
        const qreal dpr = p.device() ? std::max<qreal>(1, p.device()->devicePixelRatioF()) : 1;
        const int across = std::max(2, int(std::lround(2 * dpr)));
        for (int i = 0; i < across; ++i) {
            for (int k = 0; k < across; ++k) {
                p.save();
                p.translate(QPointF(i / dpr - 1, k / dpr - 1));
                p.drawLines(segments.data(), int(segments.size()));
                p.restore();
            }
        }
    }

private:
    void closeRun()
    {
        if (m_run == 0)
            return;
        m_current.append(QPoint(m_runX, m_runFirst));
        if (m_runCount > 1) {
            const bool minFirst = m_runMinIndex < m_runMaxIndex;
            const int a = minFirst ? m_runMin : m_runMax, b = minFirst ? m_runMax : m_runMin;
            const int ai = minFirst ? m_runMinIndex : m_runMaxIndex, bi = minFirst ? m_runMaxIndex : m_runMinIndex;
            if (ai > 0)
                m_current.append(QPoint(m_runX, a));
            if (bi > 0 && bi < m_runCount - 1)
                m_current.append(QPoint(m_runX, b));
            m_current.append(QPoint(m_runX, m_runLast));
        }
        m_run = 0;
    }

    bool m_merge;
    QPolygon m_current;
    QList<QPolygon> m_polylines;
    int m_run = 0, m_runX = 0, m_runFirst = 0, m_runMin = 0, m_runMax = 0, m_runLast = 0;
    int m_runMinIndex = 0, m_runMaxIndex = 0, m_runCount = 0;
};

// Every point in order (merging only consecutive points of one pixel column).
template <typename SX, typename SY>
void buildEveryPoint(const SX &xs, const SY &ys, qint64 n, const PixelMap &map, PathBuilder &path)
{
    for (qint64 j = 0; j < n; ++j)
        path.add(xs.at(j), ys.at(j), map);
}

// A line whose X rises: per pixel column the first, lowest, highest and last point,
// found by binary search on X and a tight scan of the column's Y values. The points
// wholly left of the plot area are collapsed to the last of them, which still decides
// where the line enters.
template <typename SX, typename SY>
void buildPerColumn(const SX &xs, const SY &ys, qint64 n, const PixelMap &map, PathBuilder &path)
{
    const auto column = [&](qint64 j) { return std::min(map.px(xs.at(j)), map.rightEdge); };
    path.addPixel(map.px(xs.at(0)), map.py(ys.at(0)));
    constexpr int kHidden = -4; // a line two pixels wide at this column or left of it shows nothing
    qint64 j = 1;
    // Skip to the last hidden point.
    {
        qint64 lo = 1, hi = n; // first index whose column > kHidden
        while (lo < hi) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (column(mid) <= kHidden)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo > 1) {
            path.addPixel(column(lo - 1), map.py(ys.at(lo - 1)));
            j = lo;
        }
    }
    while (j < n) {
        const int c = column(j);
        qint64 lo = j + 1, hi = n; // end of this column's run
        while (lo < hi) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (column(mid) <= c)
                lo = mid + 1;
            else
                hi = mid;
        }
        const qint64 end = lo;
        // Extremes of the raw values; the mapping is monotonic, so they are the pixel
        // extremes whichever way the axis points. The values first, in a loop the
        // compiler can vectorise, then where each first occurs.
        using R = typename SY::Raw;
        R rmin = ys.rawValue(j), rmax = rmin;
        for (qint64 k = j + 1; k < end; ++k) {
            const R r = ys.rawValue(k);
            rmin = r < rmin ? r : rmin;
            rmax = r > rmax ? r : rmax;
        }
        qint64 imin = j, imax = j;
        while (ys.rawValue(imin) != rmin)
            ++imin;
        while (ys.rawValue(imax) != rmax)
            ++imax;
        path.addPixel(c, map.py(ys.at(j)));
        const qint64 first = std::min(imin, imax), second = std::max(imin, imax);
        if (first > j)
            path.addPixel(c, map.py(ys.at(first)));
        if (second > j && second != first && second < end - 1)
            path.addPixel(c, map.py(ys.at(second)));
        if (end - 1 > j)
            path.addPixel(c, map.py(ys.at(end - 1)));
        j = end;
    }
}

// Whether X never falls and every value is a number: then the per-column path applies.
// Integer elements are compared as they are stored (the offset and a positive scale keep
// their order) and are always numbers.
template <typename SX, typename SY>
bool risesWithNumbers(const SX &xs, const SY &ys, qint64 n)
{
    if constexpr (SX::kIntegral) {
        if (!(xs.scale > 0))
            return false;
        auto prev = xs.rawValue(0);
        for (qint64 j = 1; j < n; ++j) {
            const auto x = xs.rawValue(j);
            if (x < prev)
                return false;
            prev = x;
        }
    } else {
        double prev = xs.at(0);
        if (!isNumber(prev))
            return false;
        for (qint64 j = 1; j < n; ++j) {
            const double x = xs.at(j);
            if (!(x >= prev))
                return false;
            prev = x;
        }
    }
    if constexpr (!SY::kIntegral) {
        for (qint64 j = 0; j < n; ++j) {
            if (!isNumber(ys.raw(j)))
                return false;
        }
    }
    return true;
}

template <typename SX, typename SY>
void buildLine(const SX &xs, const SY &ys, qint64 n, const PixelMap &map, bool decimate, PathBuilder &path)
{
    const bool manyPerColumn = n > 2 * qint64(std::max(map.rightEdge, 1));
    if (decimate && manyPerColumn && map.xFactor > 0 && ys.scale != 0 && risesWithNumbers(xs, ys, n))
        buildPerColumn(xs, ys, n, map, path);
    else
        buildEveryPoint(xs, ys, n, map, path);
}

template <typename SX>
void dispatchY(const SX &xs, quint8 yType, const uchar *yBase, double yOffset, double yScale, qint64 n, const PixelMap &map,
               bool decimate, PathBuilder &path)
{
    switch (yType) {
    case TByte: buildLine(xs, Series<quint8>{yBase, yOffset, yScale}, n, map, decimate, path); break;
    case TWord: buildLine(xs, Series<quint16>{yBase, yOffset, yScale}, n, map, decimate, path); break;
    case TSmallInt: buildLine(xs, Series<qint16>{yBase, yOffset, yScale}, n, map, decimate, path); break;
    case TInteger: buildLine(xs, Series<qint32>{yBase, yOffset, yScale}, n, map, decimate, path); break;
    case TReal48: buildLine(xs, Series<double>{yBase, yOffset, yScale}, n, map, decimate, path); break;
    default: buildLine(xs, Series<UnknownType>{yBase, yOffset, yScale}, n, map, decimate, path); break;
    }
}

void drawLines2D(QPainter &p, const TGrafModel &m, const PixelMap &map, bool decimate)
{
    const TAxis &xa = m.XAxis(), &ya = m.YAxis();
    for (int i = 0; i < 8; ++i) {
        const TGrafData &xd = m.XData[i], &yd = m.YData[i];
        if (xd.Count <= 2 || !yd.Data)
            continue;
        const double xScale = xd.Scale == 0 ? 1.0 : xd.Scale;
        const double yScale = yd.Scale == 0 ? 1.0 : yd.Scale;
        const auto *yBase = static_cast<const uchar *>(yd.Data);
        // Never read past what either series says it holds.
        const qint64 n = std::min<qint64>(xd.Count, yd.Count);
        if (n <= 0)
            continue;
        PathBuilder path(decimate);
        if (xd.Data) {
            const auto *xBase = static_cast<const uchar *>(xd.Data);
            const double off = xa.DataOffset();
            switch (xa.DataType()) {
            case TByte: dispatchY(Series<quint8>{xBase, off, xScale}, ya.DataType(), yBase, ya.DataOffset(), yScale, n, map, decimate, path); break;
            case TWord: dispatchY(Series<quint16>{xBase, off, xScale}, ya.DataType(), yBase, ya.DataOffset(), yScale, n, map, decimate, path); break;
            case TSmallInt: dispatchY(Series<qint16>{xBase, off, xScale}, ya.DataType(), yBase, ya.DataOffset(), yScale, n, map, decimate, path); break;
            case TInteger: dispatchY(Series<qint32>{xBase, off, xScale}, ya.DataType(), yBase, ya.DataOffset(), yScale, n, map, decimate, path); break;
            case TReal48: dispatchY(Series<double>{xBase, off, xScale}, ya.DataType(), yBase, ya.DataOffset(), yScale, n, map, decimate, path); break;
            default: dispatchY(Series<UnknownType>{xBase, off, xScale}, ya.DataType(), yBase, ya.DataOffset(), yScale, n, map, decimate, path); break;
            }
        } else {
            // Evenly spaced over the X range; the Y values are read like any other series.
            const EvenX xs{xa.Start(), (xa.Slut() - xa.Start()) / double(n - 1)};
            dispatchY(xs, ya.DataType(), yBase, ya.DataOffset(), yScale, n, map, decimate, path);
        }
        path.draw(p, m.LineColors[i]);
    }
}

// ---- 3D -------------------------------------------------------------------------------

// Collects the vertical strokes of the surface and draws them in one go. A stroke from A
// to B colours the rows from A up to, but not including, B.
class Horizon
{
public:
    Horizon(TGrafModel &m, std::vector<QRect> &strokes) : m_m(m), m_strokes(strokes) {}

    void moveTo(int x, int y)
    {
        m_m.PenX = x;
        m_m.PenY = y;
    }

    void drawTo(int nx, int ny)
    {
        const int dx = m_m.PenX - nx, dy = m_m.PenY - ny;
        const int columns = int(m_m.Zvars.size());
        if (dx == 0) {
            segment(m_m.PenX, m_m.PenY, ny);
        } else {
            const double slope = double(dy) / double(dx); // rows per column to the right
            const int stepDir = dx < 0 ? 1 : -1;
            int col = m_m.PenX + stepDir;
            double y = m_m.PenY;
            int prev = m_m.PenY;
            // Columns outside the horizon change nothing: jump to the one just before it.
            const int edge = stepDir > 0 ? -1 : columns;
            if ((edge - col) * stepDir > 0) {
                const int skip = (edge - col) * stepDir;
                y += stepDir * slope * skip;
                prev = roundPixel(y);
                col += stepDir * skip;
            }
            for (; stepDir > 0 ? col <= nx : col >= nx; col += stepDir) {
                if ((stepDir > 0 && col >= columns) || (stepDir < 0 && col < 0))
                    break;
                y += stepDir * slope;
                const int cur = roundPixel(y);
                segment(col, prev, cur);
                prev = cur;
            }
        }
        m_m.PenX = nx;
        m_m.PenY = ny;
    }

private:
    void stroke(int x, int from, int to)
    {
        if (from < to)
            m_strokes.emplace_back(x, from, 1, to - from);
        else if (from > to)
            m_strokes.emplace_back(x, to + 1, 1, from - to);
    }

    void segment(int x, int a, int b)
    {
        if (x < 0 || x >= int(m_m.Zvars.size()))
            return; // outside the horizon: nothing to hide or show there
        const int h = m_m.Zvars[size_t(x)];
        const int bb = b == a ? b + 1 : b;
        if (h > a && h > b) {
            stroke(x, a, bb);
            m_m.Zvars[size_t(x)] = quint16(std::clamp(std::min(a, b), 0, 0xFFFF));
        } else if (h < a && h < b) {
            return;
        } else if (b > a) {
            stroke(x, h, a);
            m_m.Zvars[size_t(x)] = quint16(std::clamp(a, 0, 0xFFFF));
        } else {
            stroke(x, h, bb);
            m_m.Zvars[size_t(x)] = quint16(std::clamp(b, 0, 0xFFFF));
        }
    }

    TGrafModel &m_m;
    std::vector<QRect> &m_strokes;
};

void paint3D(QPainter &p, TGrafModel &m, const QSize &size, const QFontMetrics &fm)
{
    const int w = size.width(), h = size.height();
    p.fillRect(QRect(0, 0, w, h), m.Color);
    try {
        m.Zvars.assign(size_t(std::max(0, 2 * w)), quint16(h & 0xFFFF));
    } catch (const std::bad_alloc &) {
        m.Zvars.clear();
        if (m.Message)
            m.Message(QStringLiteral("Not Enough memory for Zvars"));
        return;
    }
    const TAxis &xa = m.XAxis(), &ya = m.YAxis(), &za = m.ZAxis();
    const double a = m.ViewAngle;
    const double d = w / (std::sin(a) + 1);
    m.XFactor = d / (xa.Slut() - xa.Start());
    m.YFactor = (h / 1.2) / (za.Slut() - za.Start());
    const double f = 1.0 / 6.0 + (za.Slut() - za.Zero()) / ((za.Slut() - za.Start()) * 1.2);
    m.DepthX = std::sin(a) * f * d / (ya.Slut() - ya.Start());
    m.DepthY = std::cos(a) * f * d / (ya.Slut() - ya.Start());
    m.XOrigin = -truncPixel(xa.Start() * m.XFactor - std::sin(a) * d);
    m.YOrigin = truncPixel(za.Start() * m.YFactor + h) - m.BottomMargin / 2;
    // A range of no width gives no view: draw nothing rather than nonsense.
    if (!isNumber(m.XFactor) || !isNumber(m.YFactor) || !isNumber(m.DepthX) || !isNumber(m.DepthY) || !isNumber(m.ViewZoom))
        return;

    const auto pt = [&](double x, double z, double y) { return QPoint(m.ScreenX3D(x, z, y), m.ScreenY3D(x, z, y)); };
    p.setPen(QPen(m.GridColor, 1));
    p.setBrush(m.Color);

    const QPoint zTop = pt(xa.Zero(), za.Slut(), ya.Zero());
    p.drawLine(pt(xa.Zero(), za.Start(), ya.Zero()), zTop);
    p.setPen(m.FontColor);
    textOut(p, fm, zTop.x() - fm.horizontalAdvance(za.AxisLabel()) / 2, zTop.y() - 4, za.AxisLabel());
    p.setPen(QPen(m.GridColor, 1));

    const QPoint xEnd = pt(xa.Slut(), za.Zero(), ya.Zero());
    p.drawLine(pt(xa.Zero(), za.Zero(), ya.Zero()), xEnd);
    p.setPen(m.FontColor);
    textOut(p, fm, xEnd.x() - fm.horizontalAdvance(xa.AxisLabel()), xEnd.y() + 17, xa.AxisLabel());
    p.setPen(QPen(m.GridColor, 1));

    // The 3D grids step by the stored resolution; one that cannot advance draws one line.
    const auto gridLines = [&](double start, double end, double step, auto drawOne) {
        double v = start;
        for (int n = 0; n < kMaxGridLines; ++n) {
            drawOne(v);
            const double next = v + step;
            if (!(step > 0) || !(next > v) || !(next < end))
                break;
            v = next;
        }
    };
    gridLines(xa.Start(), xa.Slut(), xa.Resolution(),
              [&](double v) { p.drawLine(pt(v, za.Zero(), ya.Start()), pt(v, za.Zero(), ya.Slut())); });

    const QPoint yEnd = pt(xa.Zero(), za.Zero(), ya.Slut());
    p.drawLine(pt(xa.Zero(), za.Zero(), ya.Zero()), yEnd);
    p.setPen(m.FontColor);
    textOut(p, fm, yEnd.x(), yEnd.y() + 12, ya.AxisLabel());
    p.setPen(QPen(m.GridColor, 1));

    gridLines(ya.Start(), ya.Slut(), ya.Resolution(),
              [&](double v) { p.drawLine(pt(xa.Zero(), za.Zero(), v), pt(xa.Slut(), za.Zero(), v)); });

    // The surface, front row first, hidden where an earlier row already rose above it.
    std::vector<QRect> strokes;
    Horizon horizon(m, strokes);
    const QPoint origin = pt(0, 0, 0);
    horizon.moveTo(origin.x(), origin.y());
    const int rows = m.ViewRows(), cols = m.ViewColumns();
    const auto node = [&](int r, int k) { return pt(k, m.GridValue(r, k), r); };
    for (int r = 0; r < rows; ++r) {
        QPoint q = node(r, 0);
        horizon.moveTo(q.x(), q.y());
        for (int k = 0; k < cols; ++k) {
            if (r > 0) {
                q = node(r - 1, k);
                horizon.moveTo(q.x(), q.y());
                q = node(r, k);
                horizon.drawTo(q.x(), q.y());
            }
            if (k < cols - 1) {
                q = node(r, k + 1);
                horizon.drawTo(q.x(), q.y());
            }
        }
    }
    for (const QRect &s : strokes)
        p.fillRect(s, QColor(0, 0, 255));
}

} // namespace

double gridStep(double resolution, double start, double slut, double many, double few)
{
    const double range = std::fabs(slut - start);
    if (!isNumber(range) || range == 0)
        return 0;
    double s = resolution;
    if (s == 0 || !isNumber(s) || s < 0)
        s = range / 10; // a negative or missing step gets the automatic one
    for (int n = 0; n < 2100 && range / many >= s; ++n)
        s *= 2;
    for (int n = 0; n < 2100 && range / few <= s; ++n)
        s /= 2;
    return (s > 0 && isNumber(s)) ? s : 0;
}

QString xTickText(double step, double value, double high)
{
    if (std::trunc(step) == step)
        return QString::number(std::nearbyint(value) + 0.0, 'f', 0); // + 0.0: never "-0"
    return QString::number(value, 'f', high > 10 ? 1 : 2);
}

QString FormatYLabel(const TGrafModel &m, double value)
{
    const TAxis &ya = m.YAxis();
    const auto magnitude = [](double a) {
        if (a == 0)
            return -10000000.0;
        const double l = std::trunc(std::log10(std::fabs(a)));
        return isNumber(l) ? l : 39.0;
    };
    int d = int(std::clamp(std::max(magnitude(ya.Slut()), magnitude(ya.Start())), -10000000.0, 39.0)) + 1;
    d = std::max(d, 1);
    if (ya.Start() < 0)
        ++d;
    int decimals = std::max(4 - d, 0);
    if (std::trunc(ya.Resolution()) == ya.Resolution() || !isNumber(ya.Resolution()))
        decimals = 0;
    return QString::number(value, 'f', decimals).rightJustified(d, QLatin1Char(' '));
}

QRect plotBoxRect(const TGrafModel &m, const QSize &size)
{
    return QRect(m.LeftMargin, 0, std::max(0, size.width() - m.LeftMargin), std::max(0, size.height() - m.BottomMargin));
}

void PaintGraf(QPainter &p, TGrafModel &m, const QSize &size, const TRenderOptions &options)
{
    const int w = size.width(), h = size.height();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(m.Font);
    const QFontMetrics fm(m.Font, p.device());
    const TAxis &xa = m.XAxis(), &ya = m.YAxis();

    m.BottomMargin = fm.height() + 5;
    m.LeftMargin = std::max({fm.horizontalAdvance(FormatYLabel(m, ya.Start())) + 5,
                             fm.horizontalAdvance(FormatYLabel(m, ya.Slut())) + 5, fm.horizontalAdvance(ya.AxisLabel()) + 5});
    const QRect plot = plotBoxRect(m, size);

    if (m.GrafType == Type3D) {
        paint3D(p, m, size, fm);
    } else {
        // Label strips.
        p.fillRect(QRect(0, h - m.BottomMargin, w, m.BottomMargin), m.Color);
        p.fillRect(QRect(0, 0, m.LeftMargin, h), m.Color);
        p.setPen(m.FontColor);
        textOut(p, fm, w - fm.horizontalAdvance(xa.AxisLabel()) - 5, h - fm.height(), xa.AxisLabel());
        textOut(p, fm, 5, 0, ya.AxisLabel());

        // The plot area: frame and background.
        const QPen gridPen(m.GridColor, 2);
        p.fillRect(plot, m.Color);
        p.setPen(gridPen);
        p.setBrush(Qt::NoBrush);
        if (plot.width() > 2 && plot.height() > 2)
            p.drawRect(plot.adjusted(1, 1, -1, -1));

        // The mapping of both axes comes first, so every grid line uses this paint's.
        m.XFactor = plot.width() / (xa.Slut() - xa.Start());
        m.XOrigin = -truncPixel(xa.Start() * m.XFactor);
        m.YFactor = plot.height() / (ya.Slut() - ya.Start());
        m.YOrigin = truncPixel(ya.Start() * m.YFactor + plot.height());
        const bool usable = isNumber(m.XFactor) && isNumber(m.YFactor) && plot.width() > 0 && plot.height() > 0;

        if (usable) {
            p.save();
            p.translate(plot.topLeft());
            p.setClipRect(QRect(0, 0, plot.width(), plot.height()));
            p.setPen(gridPen);
            // Vertical grid lines with their tick labels.
            const double sx = gridStep(xa.Resolution(), xa.Start(), xa.Slut(), 25, 10);
            const double lo = std::min(xa.Start(), xa.Slut()), hi = std::max(xa.Start(), xa.Slut());
            struct Label {
                int x, y;
                QString text;
            };
            QList<Label> labels;
            if (sx > 0) {
                double v = lo;
                for (int n = 0; n < kMaxGridLines; ++n) {
                    const double next = v + sx;
                    if (!(next > v))
                        break;
                    v = next;
                    const int px = m.ToPixelX(v);
                    p.drawLine(px, m.ToPixelY(ya.Start()), px, m.ToPixelY(ya.Slut()));
                    const QString text = xTickText(sx, v, hi);
                    const int gx = px + m.LeftMargin, tw = fm.horizontalAdvance(text);
                    if (w - 5 > gx + tw / 2.0 + fm.horizontalAdvance(xa.AxisLabel()))
                        labels.append({gx - tw / 2, h - fm.height(), text});
                    if (v >= hi)
                        break;
                }
            }
            // Horizontal grid lines; a label only where it keeps clear of the one below.
            const double sy = gridStep(ya.Resolution(), ya.Start(), ya.Slut(), 16, 8);
            if (sy > 0) {
                double v = ya.Start();
                int last = m.ToPixelY(ya.Start());
                for (int n = 0; n < kMaxGridLines; ++n) {
                    const double next = v + sy;
                    if (!(next > v))
                        break;
                    v = next;
                    const int py = m.ToPixelY(v);
                    p.drawLine(m.ToPixelX(xa.Start()), py, m.ToPixelX(xa.Slut()), py);
                    const QString text = FormatYLabel(m, v);
                    const int th = fm.height();
                    if (py < last - th && py > 1.5 * th) {
                        labels.append({0, py - th / 2, text});
                        last = py;
                    }
                    if (v >= ya.Slut())
                        break;
                }
            }
            p.restore();
            p.setPen(m.FontColor);
            for (const Label &l : labels)
                textOut(p, fm, l.x, l.y, l.text);
        }

        // Caption, then the lines over everything.
        p.setPen(m.FontColor);
        if (m.Caption != QLatin1String(" "))
            textOut(p, fm, w - fm.horizontalAdvance(m.Caption) - 5, 5, m.Caption);

        if (usable) {
            p.save();
            p.translate(plot.topLeft());
            p.setClipRect(QRect(0, 0, plot.width(), plot.height()));
            const PixelMap map{m.XFactor, m.YFactor, m.XOrigin, m.YOrigin, plot.width() - 1};
            drawLines2D(p, m, map, options.decimate);
            p.restore();
        }
        p.restore();
        return;
    }

    p.setPen(m.FontColor);
    if (m.Caption != QLatin1String(" "))
        textOut(p, fm, w - fm.horizontalAdvance(m.Caption) - 5, 5, m.Caption);
    p.restore();
}
