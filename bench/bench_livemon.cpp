// Whether the live chart and a recording hold up the status monitor's 200 ms cycle: the
// program's monitor, as the program wires it, polls the box emulator at the real line rate,
// first alone, then with eight values charted, then with a recording running as well. For
// each it prints
//   cycle-late-ms   how much later than 200 ms after the end of a cycle the next one began
//                   (what a chart paint in the pause, or anything else, cost the timer);
//   cycle-work-ms   how long a cycle itself took (the labels, the request, the row handed
//                   to the recording's writing thread, and the chart taking its sample);
//   period-ms       from the start of one cycle to the start of the next;
// each as mean, median, 99th percentile and worst; then the chart's paints in the last
// phase, what one paint of the chart with its eight lines costs, and the rows recorded.
// The recording goes to a temporary folder under the working directory, so its sync
// reaches the disk a user records to. Offscreen unless a display is given.
//   vindra-bench-livemon [CYCLES]     (150 a phase unless told)

#include "../tests/shared/emulatedprogram.h"
#include "graf.h"
#include "grafrender.h"
#include "program.h"
#include "statustext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// Cycle starts (the timer's event as it is delivered) and ends (the monitor's cycle signal).
class CycleClock : public QObject
{
public:
    CycleClock(TStat &stat)
    {
        m_clock.start();
        stat.Timer1->installEventFilter(this);
        connect(&stat, &TStat::cycleEnded, this, [this] { ends.push_back(now()); });
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            starts.push_back(now());
        return QObject::eventFilter(watched, event);
    }
    double now() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    void clear()
    {
        starts.clear();
        ends.clear();
    }

    std::vector<double> starts, ends;

private:
    QElapsedTimer m_clock;
};

void printFigures(const char *name, const char *phase, std::vector<double> v)
{
    if (v.empty()) {
        std::printf("%-14s %-22s no cycles\n", name, phase);
        return;
    }
    std::sort(v.begin(), v.end());
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    std::printf("%-14s %-22s mean %6.2f  median %6.2f  p99 %6.2f  worst %6.2f  (%zu cycles)\n", name, phase, mean,
                at(0.5), at(0.99), v.back(), v.size());
}

// Runs `cycles` cycles of the monitor and prints what they took.
void measure(CycleClock &clock, int cycles, const char *phase)
{
    clock.clear();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (int(clock.ends.size()) >= cycles + 1)
            loop.quit();
    });
    check.start(20);
    loop.exec();
    // Cycle k starts at starts[k] and ends at ends[k]; the first is left out, as it may
    // have begun before the clock was cleared.
    if (!phase)
        return;
    std::vector<double> late, work, period;
    const size_t n = std::min(clock.starts.size(), clock.ends.size());
    for (size_t k = 1; k < n; ++k) {
        late.push_back(clock.starts[k] - (clock.ends[k - 1] + 200));
        work.push_back(clock.ends[k] - clock.starts[k]);
        period.push_back(clock.starts[k] - clock.starts[k - 1]);
    }
    printFigures("cycle-late-ms", phase, late);
    printFigures("cycle-work-ms", phase, work);
    printFigures("period-ms", phase, period);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 150;

    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench-livemon-XXXXXX")));
    if (!config.isValid() || !dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder under %s\n", qPrintable(QDir::currentPath()));
        return 1;
    }

    // The emulator's moving engine, sent at the real line rate.
    EmulatedProgram emulated({});
    if (!emulated.sim.started()) {
        std::fprintf(stderr, "the box emulator did not start: %s\n", qPrintable(emulated.sim.errorOutput()));
        return 1;
    }
    TProgram &program = emulated.program;
    ScriptedDialogs &dialogs = emulated.dialogs;
    if (const QString error = program.Box.Open(emulated.cfg.ComPortName()); !error.isEmpty()) {
        std::fprintf(stderr, "cannot open the emulator: %s\n", qPrintable(error));
        return 1;
    }
    TStat &stat = program.Stat;
    CycleClock clock(stat);
    stat.show();

    measure(clock, 10, nullptr); // the window shown and its fonts loaded
    measure(clock, cycles, "monitor alone");

    // Eight single-line values on the chart, and a recording.
    for (const char *caption :
         {"Water Temp", "RPM", "Load", "Lambda", "Potmeter", "Ignition Time", "Injector Time", "KL87 Voltage"}) {
        const auto &rows = statusRows();
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const TStatusRow &r) { return qstrcmp(r.caption, caption) == 0; });
        stat.RowClick(int(row - rows.begin()));
    }
    if (program.LiveChart.data().linesUsed() != 8) {
        std::fprintf(stderr, "the chart did not take eight values\n");
        return 1;
    }
    measure(clock, cycles, "8 charted");

    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    dialogs.answer(path);
    stat.RecordClick();
    if (!stat.isRecording()) {
        std::fprintf(stderr, "the recording did not start: %s\n", qPrintable(dialogs.messages.join(' ')));
        return 1;
    }
    TGraf *graf = program.LiveChart.GrafView();
    const int paintsBefore = graf->paintCount();
    measure(clock, cycles, "8 charted, recording");
    const int paints = graf->paintCount() - paintsBefore;
    const qint64 rows = stat.recording().rowCount();
    stat.RecordClick();

    // One paint of the chart as it stands, a minute of eight lines, done where the cycle
    // cannot see it: what the event loop spends on the chart in each pause.
    QImage picture(graf->size(), QImage::Format_RGB32);
    constexpr int kPaints = 100;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kPaints; ++i) {
        QPainter painter(&picture);
        PaintGraf(painter, graf->model(), graf->size());
    }
    std::printf("chart          %d paints in %d cycles, %.2f ms a paint at %dx%d with %lld samples a line; "
                "%lld rows recorded\n",
                paints, cycles, double(t.nsecsElapsed()) / 1e6 / kPaints, graf->width(), graf->height(),
                static_cast<long long>(program.LiveChart.data().sampleCount()), static_cast<long long>(rows));
    stat.hide();
    return 0;
}
