// Paint time of the graph at 800 x 600 into an image, for the plots the program draws and
// for much longer lines than it needs, and for a 3D surface. Each case is painted several
// times; the median is printed:
//   <case>: <milliseconds> ms (<points per second> points/s)

#include "grafrender.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

void setRange(TAxis &a, double start, double slut, double resolution)
{
    a.SetValue(TAxis::iStart, start);
    a.SetValue(TAxis::iSlut, slut);
    a.SetValue(TAxis::iResolution, resolution);
    a.SetValue(TAxis::iZero, start);
}

void look(TGrafModel &m)
{
    m.Color = Qt::white;
    m.GridColor = Qt::black;
    m.FontColor = Qt::black;
    m.Caption = QStringLiteral("Benchmark");
    const QColor lime(0, 255, 0);
    m.LineColors = {QColor(0, 0, 255), lime, QColor(255, 0, 0), lime, lime, lime, lime, lime};
}

double medianPaintMs(TGrafModel &m, int runs)
{
    QImage img(800, 600, QImage::Format_RGB32);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        QPainter p(&img);
        PaintGraf(p, m, img.size());
        p.end();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char *name, double ms, double points)
{
    std::printf("%s: %.2f ms (%.3g points/s)\n", name, ms, points / (ms / 1000.0));
    std::fflush(stdout);
}

// A random walk, as logged data looks.
std::vector<qint16> walk(qint64 n, int seed)
{
    std::vector<qint16> y(static_cast<size_t>(n));
    QRandomGenerator rng(static_cast<quint32>(seed));
    int v = 0;
    for (qint64 j = 0; j < n; ++j) {
        v = std::clamp(v + int(rng.bounded(41)) - 20, -30000, 30000);
        y[size_t(j)] = qint16(v);
    }
    return y;
}

void lines2D(const char *name, int lines, qint64 points, int runs)
{
    std::vector<qint32> x(static_cast<size_t>(points));
    for (qint64 j = 0; j < points; ++j)
        x[size_t(j)] = qint32(j);
    std::vector<std::vector<qint16>> ys;
    for (int i = 0; i < lines; ++i)
        ys.push_back(walk(points, i + 1));
    TGrafModel m;
    look(m);
    setRange(m.XAxis(), 0, double(points), 0);
    setRange(m.YAxis(), -32000, 32000, 8000);
    m.XAxis().SetDataType(TInteger);
    for (int i = 0; i < lines; ++i) {
        m.XData[i] = {1.0, 0, qint32(points), x.data()};
        m.YData[i] = {1.0, 0, qint32(points), ys[size_t(i)].data()};
    }
    for (int i = lines; i < 8; ++i)
        m.XData[i].Count = 0;
    report(name, medianPaintMs(m, runs), double(lines) * double(points));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    lines2D("2d-8x1792", 8, 1792, 51);
    lines2D("2d-1x100000", 1, 100000, 21);
    lines2D("2d-1x10000000", 1, 10000000, 7);

    constexpr int n = 256;
    std::vector<qint16> grid(n * n);
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k)
            grid[size_t(r * n + k)] = qint16(500 + 400 * std::sin(r / 20.0) * std::cos(k / 25.0));
    TGrafModel m;
    look(m);
    m.GrafType = Type3D;
    setRange(m.XAxis(), 0, n, 32);
    setRange(m.YAxis(), 0, n, 32);
    setRange(m.ZAxis(), 0, 1000, 100);
    m.XData[0].Count = n;
    m.YData[0].Count = n;
    m.ZData[0].Data = grid.data();
    report("3d-256x256", medianPaintMs(m, 11), double(n) * n);
    return 0;
}
