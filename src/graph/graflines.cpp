// Building a graph's lines as paths in plot-area units, straight from the host's arrays,
// decimated per pixel column where a line has far more points than columns.
//
// Longer than the house's 500 lines on purpose: the walk over a series, its decimation per
// column and the per-element-type reads are one hot loop, kept together so the compiler
// sees it whole and a reader sees every case of it in one place.

#include "graflines.h"

#include <QPolygon>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

bool isNumber(double v)
{
    return std::isfinite(v);
}

// Reads elements of one type from a host array and turns them into axis units.
template <typename T> struct Series {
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
    double at(qint64 j) const { return valueOf(rawValue(j)); }
    double valueOf(T r) const { return (double(r) - offset) * scale; }
};

struct UnknownType { }; // reads as 0
template <> struct Series<UnknownType> {
    using Raw = int;
    static constexpr bool kIntegral = true;
    const uchar *base;
    double offset, scale;
    int rawValue(qint64) const { return 0; }
    double raw(qint64) const { return 0.0; }
    double at(qint64) const { return (0.0 - offset) * scale; }
    double valueOf(int) const { return (0.0 - offset) * scale; }
};

// Evenly spaced X: point k lies at Start + k * step.
struct EvenX {
    using Raw = double;
    static constexpr bool kIntegral = false;
    double start, step;
    double scale = 1.0, offset = 0.0;
    double rawValue(qint64 j) const { return start + double(j) * step; }
    double raw(qint64 j) const { return rawValue(j); }
    double at(qint64 j) const { return raw(j); }
};

// The pixel mapping of the plot area. Points outside the area are drawn where they lie and
// cut off by the painter's clip, so a line leaves the area where its data does.
struct PixelMap {
    double xFactor, yFactor;
    int xOrigin, yOrigin, width;
    int px(double x) const { return roundPixel(xFactor * x) + xOrigin; }
    int py(double y) const { return yOrigin - roundPixel(yFactor * y); }
};

// Collects a line's points as polylines. A point that is not a number breaks the line:
// the next point starts a new polyline, as the first point of a line does. A polyline may
// hold a single point, or points that all fall on one pixel.
class PathBuilder
{
public:
    explicit PathBuilder(bool merge)
        : m_merge(merge)
    {
    }

    void add(double x, double y, const PixelMap &map)
    {
        if (!isNumber(x) || !isNumber(y)) {
            flush();
            return;
        }
        const int px = map.px(x);
        const int py = map.py(y);
        if (m_current.isEmpty()) {
            m_current.append(QPoint(px, py)); // the pen moves here
            return;
        }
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

    // Whether a polyline is open: the next point joins it.
    bool isOpen() const { return !m_current.isEmpty() || m_run > 0; }

    // A polyline of its own that lies in one column from row `top` to row `bottom` (a
    // stretch between two gaps), beside whatever polyline is open.
    void addStroke(int px, int top, int bottom)
    {
        if (top == bottom)
            m_polylines.append(QPolygon{QPoint(px, top)});
        else
            m_polylines.append(QPolygon{QPoint(px, top), QPoint(px, bottom)});
    }

    // A polyline of one point (a sample between two gaps) is kept: it is drawn as a dot.
    void flush()
    {
        closeRun();
        if (!m_current.isEmpty() && !(m_merge && mergedIntoLast()))
            m_polylines.append(m_current);
        m_current.clear();
    }

    // The polylines collected so far; the builder is empty afterwards.
    QList<QPolygon> take()
    {
        flush();
        return std::exchange(m_polylines, {});
    }

private:
    // The rows a polyline covers when it lies wholly in one pixel column.
    static bool inOneColumn(const QPolygon &poly, int &x, int &top, int &bottom)
    {
        x = poly.first().x();
        top = bottom = poly.first().y();
        for (const QPoint &q : poly) {
            if (q.x() != x)
                return false;
            top = std::min(top, q.y());
            bottom = std::max(bottom, q.y());
        }
        return true;
    }

    // A line with many gaps in few columns (a long recording with a silent cycle now and
    // then) is a run of short strokes in each column. A stroke that lies in the column of
    // the stroke before it and overlaps or touches its rows covers no pixel the two would
    // not cover together, so the two become one: the picture stays the same, and the
    // number of strokes follows the columns, not the gaps.
    bool mergedIntoLast()
    {
        if (m_polylines.isEmpty())
            return false;
        int x1, top1, bottom1, x2, top2, bottom2;
        QPolygon &last = m_polylines.last();
        if (!inOneColumn(m_current, x2, top2, bottom2) || !inOneColumn(last, x1, top1, bottom1) || x1 != x2
            || top2 > bottom1 + 1 || bottom2 < top1 - 1)
            return false;
        last = QPolygon{QPoint(x1, std::min(top1, top2)), QPoint(x1, std::max(bottom1, bottom2))};
        return true;
    }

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
// where the line enters; the line ends at the first point wholly right of it, where it
// leaves.
template <typename SX, typename SY>
void buildPerColumn(const SX &xs, const SY &ys, qint64 n, const PixelMap &map, PathBuilder &path)
{
    const auto column = [&](qint64 j) { return map.px(xs.at(j)); };
    path.addPixel(map.px(xs.at(0)), map.py(ys.at(0)));
    // A line two pixels wide (one to the left of its point) shows nothing at these columns
    // or beyond them, even on a screen of several device pixels a pixel.
    constexpr int kHidden = -4;
    const int hiddenRight = map.width + 1;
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
        if (c >= hiddenRight) {
            path.addPixel(c, map.py(ys.at(j)));
            break;
        }
        qint64 lo = j + 1, hi = n; // end of this column's run
        while (lo < hi) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (column(mid) <= c)
                lo = mid + 1;
            else
                hi = mid;
        }
        const qint64 end = lo;
        // Extremes of the raw values, in a loop the compiler can vectorise; the mapping is
        // monotonic, so they are the pixel extremes whichever way the axis points. The
        // strokes inside one column cover the rows from the lowest to the highest point
        // whatever order the points came in, so no index is needed.
        using R = typename SY::Raw;
        R rmin = ys.rawValue(j), rmax = rmin;
        for (qint64 k = j + 1; k < end; ++k) {
            const R r = ys.rawValue(k);
            rmin = r < rmin ? r : rmin;
            rmax = r > rmax ? r : rmax;
        }
        path.addPixel(c, map.py(ys.at(j)));
        if (end - 1 > j) {
            path.addPixel(c, map.py(ys.valueOf(rmin)));
            path.addPixel(c, map.py(ys.valueOf(rmax)));
            path.addPixel(c, map.py(ys.at(end - 1)));
        }
        j = end;
    }
}

// Whether X never falls and is always a number. Integer elements are compared as they are
// stored (the offset and a positive scale keep their order) and are always numbers.
template <typename SX> bool xRises(const SX &xs, qint64 n)
{
    if (n <= 0)
        return true;
    if constexpr (SX::kIntegral) {
        if (!(xs.scale > 0))
            return false;
        // In blocks without a branch inside, which the compiler turns into vector code:
        // this runs over every point of every long line on each paint.
        constexpr qint64 kBlock = 4096;
        for (qint64 j0 = 1; j0 < n; j0 += kBlock) {
            const qint64 end = std::min(n, j0 + kBlock);
            int falls = 0;
            for (qint64 j = j0; j < end; ++j)
                falls |= int(xs.rawValue(j) < xs.rawValue(j - 1));
            if (falls)
                return false;
        }
    } else if (xs.scale > 0 && isNumber(xs.offset) && isNumber(xs.at(0))) {
        // The raw values keep their order; a NaN fails the comparison and so falls. In
        // blocks, as above.
        constexpr qint64 kBlock = 4096;
        for (qint64 j0 = 1; j0 < n; j0 += kBlock) {
            const qint64 end = std::min(n, j0 + kBlock);
            int falls = 0;
            for (qint64 j = j0; j < end; ++j)
                falls |= int(!(xs.rawValue(j) >= xs.rawValue(j - 1)));
            if (falls)
                return false;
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
    return true;
}

// Whether every Y value is a number: then, with a rising X, the per-column path applies.
template <typename SY> bool yAllNumbers(const SY &ys, qint64 n)
{
    if constexpr (!SY::kIntegral) {
        for (qint64 j = 0; j < n; ++j) {
            if (!isNumber(ys.raw(j)))
                return false;
        }
    }
    return true;
}

// A line whose X rises but whose Y has gaps: every point of the part that can show, from
// the last point wholly left of the plot area to the first wholly right of it (the path
// merges the points and strokes that share a column).
template <typename SX, typename SY>
void buildVisiblePoints(const SX &xs, const SY &ys, qint64 n, const PixelMap &map, PathBuilder &path)
{
    const auto column = [&](qint64 j) { return map.px(xs.at(j)); };
    constexpr int kHidden = -4; // as in buildPerColumn
    const int hiddenRight = map.width + 1;
    const auto firstPast = [&](int limit) { // first index whose column > limit
        qint64 lo = 0, hi = n;
        while (lo < hi) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (column(mid) <= limit)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    const qint64 from = std::max<qint64>(firstPast(kHidden) - 1, 0);
    const qint64 to = std::min(firstPast(hiddenRight - 1) + 1, n);
    for (qint64 j = from; j < to; ++j)
        path.add(xs.at(j), ys.at(j), map);
}

// A line whose X rises and whose Y has gaps, per pixel column. Inside a column, a stretch
// between two gaps is a vertical stroke from its lowest to its highest point: such strokes
// are joined where they overlap or touch (the same pixels) and go to the path as they are.
// A stretch that joins the line in the column before or after goes to the path by its
// first, lowest, highest and last points only, which is what the path keeps of it anyway.
// The gaps are found, and the extremes picked, on the host's raw values. The points wholly
// left and right of the plot area count as in buildVisiblePoints.
template <typename SX, typename SY>
void buildPerColumnWithGaps(const SX &xs, const SY &ys, qint64 n, const PixelMap &map, PathBuilder &path)
{
    const auto column = [&](qint64 j) { return map.px(xs.at(j)); };
    constexpr int kHidden = -4; // as in buildPerColumn
    const int hiddenRight = map.width + 1;
    const auto firstPast = [&](int limit, qint64 lo, qint64 hi) { // first index in lo..hi whose column > limit
        while (lo < hi) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (column(mid) <= limit)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    const qint64 from = std::max<qint64>(firstPast(kHidden, 0, n) - 1, 0);
    const qint64 to = std::min(firstPast(hiddenRight - 1, 0, n) + 1, n);
    using R = typename SY::Raw;
    const auto finite = [](R r) { // in the element's own type: no conversion a sample
        if constexpr (std::is_floating_point_v<R>)
            return std::isfinite(r);
        else
            return true;
    };
    std::vector<std::pair<int, int>> strokes; // rows of the free-standing stretches of a column
    qint64 j = from;
    while (j < to) {
        const int c = column(j);
        const qint64 end = firstPast(c, j + 1, to); // this column's samples: j .. end - 1
        strokes.clear();
        qint64 k = j;
        while (k < end) {
            R r = ys.rawValue(k);
            if (!finite(r)) {
                path.flush(); // a gap breaks the line
                ++k;
                continue;
            }
            const qint64 first = k;
            R low = r, high = r;
            // Values only, without a branch on them: the points of most stretches are not
            // wanted, only their extremes.
            for (++k; k < end; ++k) {
                r = ys.rawValue(k);
                if (!finite(r))
                    break;
                low = r < low ? r : low;
                high = r > high ? r : high;
            }
            const bool joinsBefore = first == j && path.isOpen();
            const bool joinsAfter = k == end && end < to && finite(ys.rawValue(end));
            if (joinsBefore || joinsAfter) {
                // The first of equal extremes, as the path keeps them.
                qint64 lowest = first, highest = first;
                while (ys.rawValue(lowest) != low)
                    ++lowest;
                while (ys.rawValue(highest) != high)
                    ++highest;
                const qint64 picks[4] = {first, std::min(lowest, highest), std::max(lowest, highest), k - 1};
                qint64 last = -1;
                for (const qint64 i : picks) {
                    if (i != last)
                        path.add(xs.at(i), ys.at(i), map);
                    last = i;
                }
            } else {
                const int a = map.py(ys.valueOf(low)), b = map.py(ys.valueOf(high));
                const std::pair<int, int> stroke(std::min(a, b), std::max(a, b));
                // A line's stretches mostly overlap the one before: joined at once, the
                // list stays short; the sort below joins the rest.
                if (!strokes.empty() && stroke.first <= strokes.back().second + 1 && stroke.second + 1 >= strokes.back().first)
                    strokes.back() = {std::min(stroke.first, strokes.back().first),
                                      std::max(stroke.second, strokes.back().second)};
                else
                    strokes.push_back(stroke);
            }
        }
        if (!strokes.empty()) {
            std::sort(strokes.begin(), strokes.end());
            std::pair<int, int> joined = strokes.front();
            for (size_t i = 1; i < strokes.size(); ++i) {
                if (strokes[i].first <= joined.second + 1) {
                    joined.second = std::max(joined.second, strokes[i].second);
                } else {
                    path.addStroke(c, joined.first, joined.second);
                    joined = strokes[i];
                }
            }
            path.addStroke(c, joined.first, joined.second);
        }
        j = end;
    }
}

template <typename SX, typename SY>
void buildLine(const SX &xs, const SY &ys, qint64 n, const PixelMap &map, bool decimate, PathBuilder &path)
{
    const bool manyPerColumn = n > 2 * qint64(std::max(map.width - 1, 1));
    if (!(decimate && manyPerColumn && map.xFactor > 0 && ys.scale != 0) || !xRises(xs, n))
        buildEveryPoint(xs, ys, n, map, path);
    else if (yAllNumbers(ys, n))
        buildPerColumn(xs, ys, n, map, path);
    else
        buildPerColumnWithGaps(xs, ys, n, map, path);
}

// The typed readers of a series: its element type picks one, once per line, so the loops
// over the points read straight from the host's array.
template <typename SX>
void dispatchY(const SX &xs, const TSeries &y, qint64 n, const PixelMap &map, bool decimate, PathBuilder &path)
{
    const auto *base = static_cast<const uchar *>(y.Data);
    switch (y.Type) {
    case TByte: buildLine(xs, Series<quint8>{base, y.Offset, y.Scale}, n, map, decimate, path); break;
    case TWord: buildLine(xs, Series<quint16>{base, y.Offset, y.Scale}, n, map, decimate, path); break;
    case TSmallInt: buildLine(xs, Series<qint16>{base, y.Offset, y.Scale}, n, map, decimate, path); break;
    case TInteger: buildLine(xs, Series<qint32>{base, y.Offset, y.Scale}, n, map, decimate, path); break;
    case TReal48: buildLine(xs, Series<double>{base, y.Offset, y.Scale}, n, map, decimate, path); break;
    case TSingle: buildLine(xs, Series<float>{base, y.Offset, y.Scale}, n, map, decimate, path); break;
    default: buildLine(xs, Series<UnknownType>{base, y.Offset, y.Scale}, n, map, decimate, path); break;
    }
}

void dispatchX(const TSeries &x, const TSeries &y, qint64 n, const PixelMap &map, bool decimate, PathBuilder &path)
{
    const auto *base = static_cast<const uchar *>(x.Data);
    switch (x.Type) {
    case TByte: dispatchY(Series<quint8>{base, x.Offset, x.Scale}, y, n, map, decimate, path); break;
    case TWord: dispatchY(Series<quint16>{base, x.Offset, x.Scale}, y, n, map, decimate, path); break;
    case TSmallInt: dispatchY(Series<qint16>{base, x.Offset, x.Scale}, y, n, map, decimate, path); break;
    case TInteger: dispatchY(Series<qint32>{base, x.Offset, x.Scale}, y, n, map, decimate, path); break;
    case TReal48: dispatchY(Series<double>{base, x.Offset, x.Scale}, y, n, map, decimate, path); break;
    case TSingle: dispatchY(Series<float>{base, x.Offset, x.Scale}, y, n, map, decimate, path); break;
    default: dispatchY(Series<UnknownType>{base, x.Offset, x.Scale}, y, n, map, decimate, path); break;
    }
}

} // namespace

bool seriesRises(const TSeries &x, qint64 count)
{
    const auto *base = static_cast<const uchar *>(x.Data);
    const qint64 n = std::min(count, x.Count);
    if (!base)
        return false;
    switch (x.Type) {
    case TByte: return xRises(Series<quint8>{base, x.Offset, x.Scale}, n);
    case TWord: return xRises(Series<quint16>{base, x.Offset, x.Scale}, n);
    case TSmallInt: return xRises(Series<qint16>{base, x.Offset, x.Scale}, n);
    case TInteger: return xRises(Series<qint32>{base, x.Offset, x.Scale}, n);
    case TReal48: return xRises(Series<double>{base, x.Offset, x.Scale}, n);
    case TSingle: return xRises(Series<float>{base, x.Offset, x.Scale}, n);
    default: return true; // every element reads 0
    }
}

namespace {

// One line's path by the mapping given; none for a line without data.
std::optional<TLinePath> buildOne(const TGrafModel &m, int i, const TGrafMapping &mapping, bool decimate, int k)
{
    const PixelMap map{mapping.XFactor * k, mapping.YFactor * k, mapping.XOrigin * k, mapping.YOrigin * k,
                       mapping.PlotBox.width() * k};
    const TAxis &xa = m.XAxis();
    const TSeries xs = m.XSeries(i), ys = m.YSeries(i);
    if (m.XData[size_t(i)].Count <= 2 || !ys.Data)
        return std::nullopt;
    // Never read past what either series says it holds.
    const qint64 n = std::min(xs.Count, ys.Count);
    if (n <= 0)
        return std::nullopt;
    PathBuilder path(decimate);
    if (xs.Data) {
        dispatchX(xs, ys, n, map, decimate, path);
    } else {
        // Evenly spaced over the X range; the Y values are read like any other series.
        const EvenX even{xa.Start(), (xa.Slut() - xa.Start()) / double(n - 1)};
        dispatchY(even, ys, n, map, decimate, path);
    }
    return TLinePath{i, m.LineColors[size_t(i)], path.take(), m.LineStyles[size_t(i)]};
}

// Below this many points in all, a second thread costs more than it saves.
constexpr qint64 kParallelPoints = 200000;

} // namespace

std::vector<std::optional<TLinePath>> buildLinePaths(const TGrafModel &m, const std::vector<TLineJob> &jobs,
                                                     bool decimate, int unitsPerPixel)
{
    const int k = std::max(1, unitsPerPixel);
    std::vector<std::optional<TLinePath>> paths(jobs.size());
    qint64 points = 0;
    for (const TLineJob &job : jobs)
        points += std::max<qint64>(0, std::min(m.XSeries(job.line).Count, m.YSeries(job.line).Count));
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t j; (j = next++) < jobs.size();)
            paths[j] = buildOne(m, jobs[j].line, jobs[j].mapping, decimate, k);
    };
    // Each line reads only its own series and writes only its own path: long lines are
    // built on two threads, this one and a helper.
    if (jobs.size() > 1 && points >= kParallelPoints && std::thread::hardware_concurrency() > 1) {
        std::thread helper(work);
        work();
        helper.join();
    } else {
        work();
    }
    return paths;
}

TLinePaths buildLines2D(const TGrafModel &m, const TGrafMapping &mapping, bool decimate, int unitsPerPixel, int onlyLine)
{
    std::vector<TLineJob> jobs;
    for (int i = 0; i < 8; ++i)
        if (onlyLine < 0 || i == onlyLine)
            jobs.push_back({i, mapping});
    TLinePaths paths;
    paths.unitsPerPixel = std::max(1, unitsPerPixel);
    for (std::optional<TLinePath> &path : buildLinePaths(m, jobs, decimate, unitsPerPixel))
        if (path)
            paths.lines.push_back(std::move(*path));
    return paths;
}
