// Paint time of a whole day's recording at 900 x 600 into an image: 432 000 rows as
// floats, 8 columns with a gap (NaN) every 7th row, drawn against one shared axis and in
// lanes (also as a replay draws it, on clock time with a marker every ten seconds); and a
// scatter of all 432 000 rows coloured by a third column. Each case is painted
// several times; the median and the slowest are printed, and the median of the processor
// time the paint took (which other work on a busy machine does not lengthen):
//   <case>: <median> ms median, <max> ms max, <cpu> ms processor time (<all> ms on all threads)
// then the scatter readout's first lookup (which bins the points once) and a later one.
// With --save DIR the pictures are written there as PNG, to look at.

#include "graflines.h"
#include "grafreadout.h"
#include "grafrender.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kRows = 432000; // a day at five rows a second
constexpr int kRuns = 15;

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double threadMs()
{
    return cpuMs(CLOCK_THREAD_CPUTIME_ID);
}
double processMs()
{
    return cpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

struct Day {
    std::vector<float> time, rpm, load, lambda;
    std::vector<std::vector<float>> lines;
    Day()
    {
        QRandomGenerator rng(20);
        time.resize(kRows);
        rpm.resize(kRows);
        load.resize(kRows);
        lambda.resize(kRows);
        double r = 900, l = 20;
        for (int j = 0; j < kRows; ++j) {
            time[j] = float(j * 0.2);
            r = std::clamp(r + rng.bounded(201) - 100.0, 800.0, 7000.0);
            l = std::clamp(l + rng.bounded(5.0) - 2.5 + (r - 3500) / 20000, 0.0, 100.0);
            rpm[j] = float(r);
            load[j] = float(l);
            lambda[j] = float(0.75 + 0.3 * (1 - l / 100) + rng.bounded(0.05));
        }
        for (int i = 0; i < 8; ++i) {
            std::vector<float> v(kRows);
            double y = 50;
            for (int j = 0; j < kRows; ++j) {
                y = std::clamp(y + rng.bounded(3.0) - 1.5, 0.0, 100.0);
                v[j] = j % 7 == 3 ? NAN : float(y * (i + 1));
            }
            lines.push_back(std::move(v));
        }
    }
};

void look(TGrafModel &m)
{
    m.Color = Qt::white;
    m.GridColor = Qt::black;
    m.FontColor = Qt::black;
    m.Caption = QStringLiteral("Day");
    m.LineColors = {Qt::blue, Qt::red, Qt::darkGreen, Qt::magenta, Qt::darkCyan, Qt::darkYellow, Qt::black, Qt::gray};
}

void linesModel(TGrafModel &m, const Day &d, bool lanes)
{
    look(m);
    m.XAxis().SetDataType(TSingle);
    m.YAxis().SetDataType(TSingle);
    m.XAxis().SetValue(TAxis::iStart, 0);
    m.XAxis().SetValue(TAxis::iSlut, kRows * 0.2);
    m.XAxis().SetValue(TAxis::iResolution, 0);
    m.YAxis().SetValue(TAxis::iStart, 0);
    m.YAxis().SetValue(TAxis::iSlut, 800);
    m.YAxis().SetValue(TAxis::iResolution, 0);
    for (int i = 0; i < 8; ++i) {
        m.XData[i] = {1.0, 0, kRows, d.time.data()};
        m.YData[i] = {1.0, 0, kRows, d.lines[size_t(i)].data()};
        m.LineNames[i] = QStringLiteral("Column %1").arg(i + 1);
    }
    m.Lanes = lanes;
    if (lanes)
        fitLaneRanges(m);
}

void scatterModel(TGrafModel &m, const Day &d)
{
    look(m);
    m.XAxis().SetAxisLabel(QStringLiteral("RPM"));
    m.YAxis().SetAxisLabel(QStringLiteral("Load [%]"));
    const auto series = [](const std::vector<float> &v) { return TSeries{v.data(), qint64(v.size()), TSingle, 0, 1}; };
    m.Scatter.Enabled = true;
    m.Scatter.Sets = {TScatterSet{series(d.rpm), series(d.load), series(d.lambda), series(d.time), QString(), MarkSquare}};
    m.Scatter.ZLabel = QStringLiteral("Lambda");
    m.Scatter.TLabel = QStringLiteral("Time [s]");
    fitScatterRanges(m);
}

void paintCase(const char *name, const TGrafModel &m, const QString &saveDir)
{
    QImage img(900, 600, QImage::Format_RGB32);
    std::vector<double> times, cpu, all;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        const double c0 = threadMs(), a0 = processMs();
        QPainter p(&img);
        PaintGraf(p, m, img.size());
        p.end();
        cpu.push_back(threadMs() - c0);
        all.push_back(processMs() - a0);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(all.begin(), all.end());
    std::printf("%s: %.2f ms median, %.2f ms max, %.2f ms processor time (%.2f ms on all threads)\n", name,
                times[times.size() / 2], times.back(), cpu[cpu.size() / 2], all[all.size() / 2]);
    if (!saveDir.isEmpty())
        img.save(QDir(saveDir).filePath(QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('_')) + ".png"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype save = args.indexOf(QStringLiteral("--save"));
    const QString saveDir = save > 0 && save + 1 < args.size() ? args[save + 1] : QString();
    const Day day;
    std::printf("%d rows, floats, 900 x 600\n", kRows);
    {
        TGrafModel m;
        linesModel(m, day, false);
        paintCase("8 lines with gaps, shared axis", m, saveDir);
        // The part of it that reads the series and builds the lines' paths.
        QImage img(900, 600, QImage::Format_RGB32);
        QPainter p(&img);
        const TGrafMapping map = PaintGraf(p, m, img.size());
        std::vector<double> cpu;
        size_t segments = 0;
        for (int i = 0; i < kRuns; ++i) {
            const double c0 = threadMs();
            const TLinePaths paths = buildLines2D(m, map, true);
            cpu.push_back(threadMs() - c0);
            segments = 0;
            for (const TLinePath &l : paths.lines)
                for (const QPolygon &poly : l.polylines)
                    segments += size_t(poly.size());
        }
        std::sort(cpu.begin(), cpu.end());
        std::printf("  of which building the paths: %.2f ms processor time (%zu points)\n", cpu[cpu.size() / 2], segments);
    }
    {
        TGrafModel m;
        linesModel(m, day, true);
        paintCase("8 lines with gaps, lanes", m, saveDir);
    }
    {
        // As a replay draws a day: round ticks on clock time, and a marker every ten
        // seconds (8 640), which are drawn as groups with a count.
        TGrafModel m;
        linesModel(m, day, true);
        m.RoundTicks = true;
        m.XTime = {TTimeAxis::Clock, 1714521600 + 6 * 3600};
        for (int k = 0; k < kRows / 50; ++k)
            m.VMarkers.push_back({k * 10.0, k % 2 ? QStringLiteral("Knock 2") : QStringLiteral("Knock 1")});
        paintCase("8 lines with gaps, lanes, clock time, 8640 markers", m, saveDir);
    }
    {
        TGrafModel m;
        scatterModel(m, day);
        paintCase("scatter", m, saveDir);
        QImage img(900, 600, QImage::Format_RGB32);
        QPainter p(&img);
        const TGrafMapping map = PaintGraf(p, m, img.size());
        p.end();
        TReadoutIndex index;
        QElapsedTimer t;
        t.start();
        index.lookupScatter(m, map, map.PlotBox.center() - map.PlotBox.topLeft());
        const double first = t.nsecsElapsed() / 1e6;
        t.restart();
        index.lookupScatter(m, map, QPointF(10, 10));
        std::printf("scatter readout: %.2f ms first lookup, %.2f ms later\n", first, t.nsecsElapsed() / 1e6);
    }
    return 0;
}
