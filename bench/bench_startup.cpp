// Start-up of the program to its first paint, against two bare Qt windows made in bench/:
// an empty QWidget, and one that draws a line of text. All are offscreen and measured from
// outside: Qt loads a small probe plugin into each, which reports the end of the first
// paint and the peak resident memory so far, and ends the process. The three are started
// in turn, after one warm-up run each, so all meet the same machine load and the same file
// cache. Prints each one's median, fastest and slowest time, its median processor time
// (user and system, which a busy machine adds less to than to the time) and its peak
// memory, then the ratios of the median times:
//   vindra-bench-startup [RUNS [PROGRAM...]]
// 15 runs each by default; PROGRAM measures another build of vindra in its place, and
// several are measured in turn with the rest, which compares builds under the same load.
// The ratio that the goal is set against is the one to the window with text: any real
// window draws text, and the first text drawn loads the fonts; the empty window leaves that
// cost out of its time, so a ratio to it counts the fonts against the program.
// The program runs with an empty configuration folder of its own, so no configuration of
// the user's is read or written.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    double ms = 0;
    double peakMiB = 0;
    double cpuMs = 0; // processor time to the first paint: the part of `ms` that load does not add
};

struct Series {
    QString name;
    QString program;
    std::vector<Run> runs;
};

// One start to the first paint; false when the probe never reported.
bool startOnce(const QString &program, const QProcessEnvironment &env, Run &run)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    while (clock.elapsed() < 20000) {
        const qsizetype at = output.indexOf("first-paint: ");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            run.ms = double(clock.nsecsElapsed()) / 1e6;
            const QList<QByteArray> figures = output.mid(at + 13, output.indexOf('\n', at) - at - 13).trimmed().split(' ');
            run.peakMiB = figures.value(0).toDouble() / 1024.0;
            run.cpuMs = figures.value(1).toDouble();
            p.waitForFinished(5000);
            return true;
        }
        if (!p.waitForReadyRead(int(std::max<qint64>(1, 20000 - clock.elapsed()))))
            break;
        output += p.readAll();
    }
    p.kill();
    p.waitForFinished(5000);
    std::fprintf(stderr, "vindra-bench-startup: %s never reported a first paint; its output:\n%s\n",
                 qPrintable(program), output.constData());
    return false;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "vindra-bench-startup: no temporary folder\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vindrafirstpaint"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VINDRA_PROBE_DIR));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());

    // The two yardsticks, then the program, or each build of it named on the command line.
    std::vector<Series> all{{QStringLiteral("empty window"), QStringLiteral(VINDRA_BARE_WINDOW), {}},
                            {QStringLiteral("window w/ text"), QStringLiteral(VINDRA_TEXT_WINDOW), {}}};
    if (argc > 2) {
        for (int i = 2; i < argc; ++i)
            all.push_back({QString::fromLocal8Bit(argv[i]), QString::fromLocal8Bit(argv[i]), {}});
    } else {
        all.push_back({QStringLiteral("vindra"), QStringLiteral(VINDRA_PROGRAM), {}});
    }
    for (int i = -1; i < runs; ++i) {
        for (Series &s : all) {
            Run run;
            if (!startOnce(s.program, env, run))
                return 1;
            if (i >= 0) // the first run of each only warms the file cache
                s.runs.push_back(run);
        }
    }

    std::printf("start-up to the first paint, offscreen, %d runs each, taken in turn:\n", runs);
    std::vector<double> medians, cpuMedians, peaks;
    for (const Series &s : all) {
        std::vector<double> ms, cpu;
        double peak = 0;
        for (const Run &r : s.runs) {
            ms.push_back(r.ms);
            cpu.push_back(r.cpuMs);
            peak = std::max(peak, r.peakMiB);
        }
        medians.push_back(median(ms));
        cpuMedians.push_back(median(cpu));
        peaks.push_back(peak);
        std::printf(
            "  %-15s median %6.1f ms  (fastest %6.1f, slowest %6.1f)  processor %6.1f ms  peak memory %5.1f MiB\n",
            qPrintable(s.name), medians.back(), *std::min_element(ms.begin(), ms.end()),
            *std::max_element(ms.begin(), ms.end()), cpuMedians.back(), peak);
    }
    for (size_t k = 2; k < all.size(); ++k) {
        if (all.size() > 3)
            std::printf("%s:\n", qPrintable(all[k].name));
        std::printf("vindra / empty window:   %.2f\n", medians[k] / medians[0]);
        std::printf("vindra / window w/ text: %.2f  <- the figure that counts (goal: at most 1.5)\n", medians[k] / medians[1]);
        std::printf("processor time, vindra / window w/ text: %.2f\n", cpuMedians[k] / cpuMedians[1]);
        std::printf("vindra's peak memory:    %.1f MiB (goal: under 40)\n", peaks[k]);
    }
    return 0;
}
