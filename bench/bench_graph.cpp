// Paint time of the graph at 800 x 600 into an image, for the plots the program draws and
// for much longer lines than it needs, and for a 3D surface. Each case is painted several
// times; the median is printed:
//   <case>: <milliseconds> ms (<points per second> points/s)
// Then the interaction on the line of 10 000 000 points, on the real widget (offscreen
// unless QT_QPA_PLATFORM says otherwise): one step of a mouse drag and one wheel notch,
// each with the paint it causes, one lookup of the value readout (and the first one, which
// learns the series), one mouse move with the readout shown; and saving the line as SVG and
// as PDF. Each interaction step should stay under 16 ms (a frame at 60 Hz).

#include "graf.h"
#include "grafexport.h"
#include "grafreadout.h"
#include "grafrender.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWheelEvent>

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

// A model of `lines` random walks of `points` points each, X rising, over the whole range.
void setUpLines(TGrafModel &m, int lines, qint64 points, std::vector<qint32> &x, std::vector<std::vector<qint16>> &ys)
{
    x.resize(static_cast<size_t>(points));
    for (qint64 j = 0; j < points; ++j)
        x[size_t(j)] = qint32(j);
    ys.clear();
    for (int i = 0; i < lines; ++i)
        ys.push_back(walk(points, i + 1));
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
}

void lines2D(const char *name, int lines, qint64 points, int runs)
{
    std::vector<qint32> x;
    std::vector<std::vector<qint16>> ys;
    TGrafModel m;
    setUpLines(m, lines, points, x, ys);
    report(name, medianPaintMs(m, runs), double(lines) * double(points));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void step(const char *name, double ms)
{
    std::printf("%s: %.2f ms (goal: under 16 ms)\n", name, ms);
    std::fflush(stdout);
}

void send(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The interaction on one line of `points` points, on the widget.
void interaction(qint64 points)
{
    std::vector<qint32> x;
    std::vector<std::vector<qint16>> ys;
    TGraf graf;
    graf.resize(800, 600);
    setUpLines(graf.model(), 1, points, x, ys);
    graf.model().LineNames[0] = QStringLiteral("Boks");
    graf.show();
    QCoreApplication::processEvents();
    graf.repaint();
    const QRect plot = graf.mapping().PlotBox;
    const QPoint centre = plot.center();

    // A drag: each mouse move pans the view and paints it.
    std::vector<double> times;
    send(&graf, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 21; ++i) {
        QElapsedTimer t;
        t.start();
        send(&graf, QEvent::MouseMove, centre + QPoint(8 * i * (i % 2 ? 1 : -1), 0), Qt::NoButton, Qt::LeftButton);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    send(&graf, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    step("pan-step-1x10000000", median(times));

    // Wheel notches, in and out in turn about the centre.
    times.clear();
    for (int i = 0; i < 21; ++i) {
        QWheelEvent wheel(centre, graf.mapToGlobal(centre), QPoint(), QPoint(0, i % 2 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(&graf, &wheel);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    step("wheel-zoom-step-1x10000000", median(times));

    // The readout: the first lookup learns whether the line's X rises; the others search.
    TReadoutIndex index;
    QRandomGenerator rng(3);
    const double x0 = graf.model().XAxis().Start(), x1 = graf.model().XAxis().Slut();
    QElapsedTimer first;
    first.start();
    index.lookup(graf.model(), graf.mapping(), (x0 + x1) / 2);
    const double firstMs = first.nsecsElapsed() / 1e6;
    times.clear();
    for (int i = 0; i < 1001; ++i) {
        const double at = x0 + (x1 - x0) * rng.generateDouble();
        QElapsedTimer t;
        t.start();
        const TReadout r = index.lookup(graf.model(), graf.mapping(), at);
        times.push_back(t.nsecsElapsed() / 1e6);
        if (r.points.isEmpty())
            std::printf("readout: no point found at %g\n", at);
    }
    std::printf("readout-lookup-1x10000000: %.4f ms (the first, learning the series: %.1f ms) (goal: under 16 ms)\n",
                median(times), firstMs);

    // Hovering: a mouse move with the readout, and the paint of the plot area it causes.
    times.clear();
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        send(&graf, QEvent::MouseMove, centre + QPoint(5 * i - 50, 0), Qt::NoButton, Qt::NoButton);
        QCoreApplication::processEvents();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    step("readout-hover-step-1x10000000", median(times));

    // Saving the whole line as vector pictures.
    QTemporaryDir dir;
    graf.model().XAxis().SetValue(TAxis::iStart, 0);
    graf.model().XAxis().SetValue(TAxis::iSlut, double(points));
    for (const char *file : {"line.svg", "line.pdf"}) {
        const QString path = dir.filePath(QString::fromLatin1(file));
        QElapsedTimer t;
        t.start();
        const QString error = savePicture(graf.model(), graf.size(), TRenderOptions::printLook(QStringLiteral("Bench")), path);
        const double ms = t.nsecsElapsed() / 1e6;
        if (!error.isEmpty())
            std::printf("%s: %s\n", file, qPrintable(error));
        std::printf("%s-export-1x10000000: %.1f ms (%lld bytes)\n", file + 5, ms, qint64(QFileInfo(path).size()));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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

    interaction(10000000);
    return 0;
}
