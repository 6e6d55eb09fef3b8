// What the program's windows cost the processor while nobody touches them:
//   plot-idle      the plot window standing open with a plot command's lines, and with a
//                  recording's replay (an hour of it, four lines), after it has settled:
//                  processor time (user + system) over a few seconds and the graph's paints
//                  in that time. An idle window should paint nothing and cost next to nothing.
//   monitor        the status monitor polling the box emulator at the real line rate, as the
//                  program wires it, alone and with eight values charted: processor time a
//                  cycle, and what is left of it between the cycles (the total less the
//                  cycles' own work), each also as a share of one core.
// Offscreen unless a display is given.
//   vindra-bench-idle [SECONDS]     (4 a measurement unless told)

#include "../tests/shared/emulatedprogram.h"
#include "../tests/shared/movingstatus.h"
#include "../tests/shared/paintcounter.h"
#include "graf.h"
#include "plotviews.h"
#include "program.h"
#include "recordingformat.h"
#include "recordingwriter.h"
#include "replayplot.h"
#include "winplot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

namespace {

// Processor time of this process so far, user and system, in milliseconds.
double cpuMs()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(r.ru_utime) + ms(r.ru_stime);
}

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The processor time this program takes while its event loop runs `seconds` on its own,
// and the wall time that took, both in milliseconds.
struct Span {
    double cpu, elapsed;
};
Span idleSpan(int seconds)
{
    QElapsedTimer wall;
    wall.start();
    const double before = cpuMs();
    runEventLoop(seconds * 1000);
    return {cpuMs() - before, double(wall.nsecsElapsed()) / 1e6};
}

void measurePlotWindow(TWinPlotForm &window, const char *what, int seconds)
{
    window.resize(900, 600);
    window.show();
    runEventLoop(500); // shown, laid out and painted
    PaintCounter graphPaints(window.GrafView());
    PaintCounter windowPaints(&window);
    const auto [cpu, elapsed] = idleSpan(seconds);
    std::printf("plot-idle   %-26s %7.1f ms processor time in %.1f s (%5.2f %% of a core); "
                "%d paints of the graph, %d of the window\n",
                what, cpu, elapsed / 1e3, 100 * cpu / elapsed, graphPaints.paints, windowPaints.paints);
}

// Cycle ends and the wall time of each cycle's own work, from the timer's event to the
// monitor's cycle signal.
class CycleWork : public QObject
{
public:
    explicit CycleWork(TStat &stat)
    {
        m_clock.start();
        stat.Timer1->installEventFilter(this);
        connect(&stat, &TStat::cycleEnded, this, [this] {
            if (m_started >= 0)
                workMs += double(m_clock.nsecsElapsed() - m_started) / 1e6;
            m_started = -1;
            ++cycles;
        });
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            m_started = m_clock.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }
    void clear()
    {
        cycles = 0;
        workMs = 0;
    }
    int cycles = 0;
    double workMs = 0;

private:
    QElapsedTimer m_clock;
    qint64 m_started = -1;
};

void measureMonitor(CycleWork &work, const char *what, int seconds)
{
    runEventLoop(1000); // whatever the last change started has settled
    work.clear();
    const auto [cpu, elapsed] = idleSpan(seconds);
    const double between = std::max(0.0, cpu - work.workMs);
    std::printf("monitor     %-26s %6.2f ms processor time a cycle (%5.2f %% of a core), of it %6.2f ms between "
                "cycles (%5.2f %% of a core); %d cycles in %.1f s\n",
                what, cpu / std::max(1, work.cycles), 100 * cpu / elapsed, between / std::max(1, work.cycles),
                100 * between / elapsed, work.cycles, elapsed / 1e3);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 4;
    QTemporaryDir dir;
    QTemporaryDir config;
    if (!dir.isValid() || !config.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());

    {
        // A plot command's lines: the RPM of a full log, box and reference.
        auto data = std::make_unique<TMainData>();
        data->RefImage.bytes[TRefImage::kLogIntervalOffset] = 20;
        for (TLogData *set : {&data->BoxData, &data->RefData}) {
            set->SampleCount = kMaxSamples;
            for (int k = 0; k < set->SampleCount; ++k) {
                set->Ch[chSampleNo][k] = qint16(k);
                set->Ch[chRpm][k] = qint16(40 + (k * 7) % 60);
            }
        }
        TWinPlotForm window;
        plotRpm(*data, window.target([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }));
        measurePlotWindow(window, "RPM plot", seconds);
    }
    {
        // An hour of a moving recording, its first four columns.
        const QString path = dir.filePath(QStringLiteral("hour.csv"));
        TRecordingWriter writer;
        if (!writer.start(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        const QDateTime start = QDateTime::currentDateTime();
        for (int cycle = 0; cycle < 3600 * 5; ++cycle)
            writer.addRow(movingRecordingRow(cycle, start.addMSecs(qint64(cycle) * 200), qint64(cycle) * 200));
        writer.stop();
        TWinPlotForm window;
        ScriptedDialogs dialogs;
        window.setDialogs([&dialogs]() -> TDialogs & { return dialogs; });
        if (!window.openRecording(path)) {
            std::fprintf(stderr, "%s\n", qPrintable(dialogs.messages.join('\n')));
            return 1;
        }
        measurePlotWindow(window, "replay, 4 lines of an hour", seconds);
    }

    // The status monitor against the emulator's moving engine at the real line rate.
    EmulatedProgram emulated({});
    if (!emulated.sim.started()) {
        std::fprintf(stderr, "the box emulator did not start: %s\n", qPrintable(emulated.sim.errorOutput()));
        return 1;
    }
    TProgram &program = emulated.program;
    if (const QString error = program.Box.Open(emulated.cfg.ComPortName()); !error.isEmpty()) {
        std::fprintf(stderr, "cannot open the emulator: %s\n", qPrintable(error));
        return 1;
    }
    TStat &stat = program.Stat;
    CycleWork work(stat);
    stat.show();
    measureMonitor(work, "alone", seconds);
    for (const char *caption :
         {"Water Temp", "RPM", "Load", "Lambda", "Potmeter", "Ignition Time", "Injector Time", "KL87 Voltage"})
        stat.RowClick(statusRowOf(caption));
    if (program.LiveChart.data().linesUsed() != 8) {
        std::fprintf(stderr, "the chart did not take eight values\n");
        return 1;
    }
    measureMonitor(work, "8 values charted", seconds);
    stat.hide();
    return 0;
}
