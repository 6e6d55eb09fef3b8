#include "grafhorizon.h"

#include "grafticks.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

bool isNumber(double v)
{
    return std::isfinite(v);
}

// Collects the vertical strokes of the surface and draws them in one go. A stroke from A
// to B colours the rows from A up to, but not including, B.
class Horizon
{
public:
    // The horizon starts at the bottom row in every column of twice the graph's width.
    Horizon(int width, int height, std::vector<QRect> &strokes)
        : m_zvars(size_t(std::max(0, 2 * width)), quint16(height & 0xFFFF))
        , m_strokes(strokes)
    {
    }
    int columns() const { return int(m_zvars.size()); }

    void moveTo(int x, int y)
    {
        m_penX = x;
        m_penY = y;
    }

    void drawTo(int nx, int ny)
    {
        const int dx = m_penX - nx, dy = m_penY - ny;
        const int columns = int(m_zvars.size());
        if (dx == 0) {
            segment(m_penX, m_penY, ny);
        } else {
            const double slope = double(dy) / double(dx); // rows per column to the right
            const int stepDir = dx < 0 ? 1 : -1;
            int col = m_penX + stepDir;
            double y = m_penY;
            int prev = m_penY;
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
        m_penX = nx;
        m_penY = ny;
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
        if (x < 0 || x >= int(m_zvars.size()))
            return; // outside the horizon: nothing to hide or show there
        const int h = m_zvars[size_t(x)];
        const int bb = b == a ? b + 1 : b;
        if (h > a && h > b) {
            stroke(x, a, bb);
            m_zvars[size_t(x)] = quint16(std::clamp(std::min(a, b), 0, 0xFFFF));
        } else if (h < a && h < b) {
            return;
        } else if (b > a) {
            stroke(x, h, a);
            m_zvars[size_t(x)] = quint16(std::clamp(a, 0, 0xFFFF));
        } else {
            stroke(x, h, bb);
            m_zvars[size_t(x)] = quint16(std::clamp(b, 0, 0xFFFF));
        }
    }

    std::vector<quint16> m_zvars; // per pixel column the highest row drawn so far
    std::vector<QRect> &m_strokes;
    int m_penX = 0, m_penY = 0;
};

} // namespace

namespace {

// The 3D mapping of the axes onto a picture of w x h; false for a range of no width, which
// gives no view.
bool mapping3D(const TGrafModel &m, int w, int h, TGrafMapping &map)
{
    const TAxis &xa = m.XAxis(), &ya = m.YAxis(), &za = m.ZAxis();
    const double a = m.ViewAngle;
    const double d = w / (std::sin(a) + 1);
    map.ViewZoom = m.ViewZoom;
    map.XSlope = m.XSlope;
    map.XFactor = d / (xa.Slut() - xa.Start());
    map.YFactor = (h / 1.2) / (za.Slut() - za.Start());
    const double f = 1.0 / 6.0 + (za.Slut() - za.Zero()) / ((za.Slut() - za.Start()) * 1.2);
    map.DepthX = std::sin(a) * f * d / (ya.Slut() - ya.Start());
    map.DepthY = std::cos(a) * f * d / (ya.Slut() - ya.Start());
    map.XOrigin = -truncPixel(xa.Start() * map.XFactor - std::sin(a) * d);
    map.YOrigin = truncPixel(za.Start() * map.YFactor + h) - map.BottomMargin / 2;
    return isNumber(map.XFactor) && isNumber(map.YFactor) && isNumber(map.DepthX) && isNumber(map.DepthY)
        && isNumber(map.ViewZoom);
}

// The three axes with their labels and the grids on the floor of the view.
void paint3DAxes(QPainter &p, const TGrafModel &m, const TGrafLook &look, const QFontMetrics &fm, const TGrafMapping &map)
{
    const TAxis &xa = m.XAxis(), &ya = m.YAxis(), &za = m.ZAxis();
    const auto pt = [&](double x, double z, double y) { return QPoint(map.ScreenX3D(x, z, y), map.ScreenY3D(x, z, y)); };
    p.setPen(QPen(look.GridColor, 1));
    p.setBrush(look.Color);

    const QPoint zTop = pt(xa.Zero(), za.Slut(), ya.Zero());
    p.drawLine(pt(xa.Zero(), za.Start(), ya.Zero()), zTop);
    p.setPen(look.FontColor);
    textOut(p, fm, zTop.x() - fm.horizontalAdvance(za.AxisLabel()) / 2, zTop.y() - 4, za.AxisLabel());
    p.setPen(QPen(look.GridColor, 1));

    const QPoint xEnd = pt(xa.Slut(), za.Zero(), ya.Zero());
    p.drawLine(pt(xa.Zero(), za.Zero(), ya.Zero()), xEnd);
    p.setPen(look.FontColor);
    textOut(p, fm, xEnd.x() - fm.horizontalAdvance(xa.AxisLabel()), xEnd.y() + 17, xa.AxisLabel());
    p.setPen(QPen(look.GridColor, 1));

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
    p.setPen(look.FontColor);
    textOut(p, fm, yEnd.x(), yEnd.y() + 12, ya.AxisLabel());
    p.setPen(QPen(look.GridColor, 1));

    gridLines(ya.Start(), ya.Slut(), ya.Resolution(),
              [&](double v) { p.drawLine(pt(xa.Zero(), za.Zero(), v), pt(xa.Slut(), za.Zero(), v)); });
}

// The surface, front row first, hidden where an earlier row already rose above it.
void traceSurface(const TGrafModel &m, const TGrafMapping &map, Horizon &horizon)
{
    const auto pt = [&](double x, double z, double y) { return QPoint(map.ScreenX3D(x, z, y), map.ScreenY3D(x, z, y)); };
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
}

} // namespace

void paint3D(QPainter &p, const TGrafModel &m, const TGrafLook &look, const QSize &size, const QFontMetrics &fm,
             TGrafMapping &map)
{
    const int w = size.width(), h = size.height();
    p.fillRect(QRect(0, 0, w, h), look.Color);
    std::vector<QRect> strokes;
    std::optional<Horizon> horizon;
    try {
        horizon.emplace(w, h, strokes);
    } catch (const std::bad_alloc &) {
        if (m.Message)
            m.Message(QCoreApplication::translate("TGraf", "Not Enough memory for Zvars"));
        return;
    }
    map.HorizonColumns = horizon->columns();
    // A range of no width gives no view: draw nothing rather than nonsense.
    if (!mapping3D(m, w, h, map))
        return;
    paint3DAxes(p, m, look, fm, map);
    traceSurface(m, map, *horizon);
    for (const QRect &s : strokes)
        p.fillRect(s, QColor(0, 0, 255));
}
