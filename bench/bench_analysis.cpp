// What analysing a whole day's recording costs (5 rows a second, 432 000 rows of 48 value
// columns, every seventh cycle silent):
//   read-s        reading it into columns, in a fresh child process (with the child's
//                 processor time, and the machine's load: two busy cores show in the wall time);
//   peak-mb       that child's peak resident memory, against the file's size;
//   filter-ms     a filter over every row;
//   channel-ms    a computed channel over every row;
//   d-channel-ms  a channel using the rate of change of a column;
//   table-ms      an RPM x load cell table of a value, filtered and over every row;
//   stats-ms      the statistics of every column over every row (with each row's time and
//                 the rows chosen), over ten minutes of it, and filtered;
//   histogram-ms  the time at each level of one value (20 bands over its range, and bands
//                 given), the rows chosen before.
// Each time is the best of five runs. Usage: vindra-bench-analysis [DAY.csv] (a day is
// written to a temporary folder when no file is given); vindra-bench-analysis --write-day
// DAY.csv writes one for later runs.

#include "../tests/shared/movingstatus.h"
#include "celltable.h"
#include "driveread.h"
#include "drivestats.h"
#include "expressions.h"
#include "histogram.h"
#include "limitsbyname.h"
#include "statuslimits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The peak resident memory of this process so far, in bytes.
qint64 peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// The machine's load over the last minute: the reading's wall time counts on both cores
// being free.
QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "?";
    return file.readAll().split(' ').value(0);
}

// The processor time of this thread, or of the whole process: the statistics share their
// columns out to a second thread, whose time counts too.
double cpuMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The best wall time of five runs, and the best processor time of this thread (of the
// process with `threads`): on a machine busy with other work the second is the steadier
// figure.
struct Figure {
    double wallMs = 1e300;
    double cpuMs = 1e300;
};

Figure bestMs(const std::function<void()> &work, bool threads = false)
{
    const clockid_t clock = threads ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID;
    Figure best;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        const double cpu = cpuMs(clock);
        t.start();
        work();
        best.wallMs = std::min(best.wallMs, double(t.nsecsElapsed()) / 1e6);
        best.cpuMs = std::min(best.cpuMs, cpuMs(clock) - cpu);
    }
    return best;
}

// The child: reads the file once and prints its seconds and peak memory.
int readOnce(const QString &path)
{
    QElapsedTimer t;
    t.start();
    const TDriveRead read = readDrive(path);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (!read.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(read.error));
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("%.3f %lld %.3f\n", seconds, static_cast<long long>(peakResident()), cpu);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--read-once"))
        return readOnce(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("--write-day"))
        return writeMovingDay(args[2]) ? 0 : 1;

    QTemporaryDir dir;
    QString path = args.value(1);
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("day.csv"));
        if (!writeMovingDay(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const double fileMb = double(QFileInfo(path).size()) / 1e6;

    // Reading, three times in fresh processes; the best time, the largest peak.
    double readS = 1e300;
    double peakMb = 0;
    double cpuS = 1e300;
    for (int i = 0; i < 3; ++i) {
        QProcess child;
        child.start(app.applicationFilePath(), {QStringLiteral("--read-once"), path});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "reading failed: %s\n", child.readAllStandardError().constData());
            return 1;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        readS = std::min(readS, figures.value(0).toDouble());
        peakMb = std::max(peakMb, figures.value(1).toDouble() / 1e6);
        cpuS = std::min(cpuS, figures.value(2).toDouble());
    }

    const TDriveRead read = readDrive(path);
    if (!read.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(read.error));
        return 1;
    }
    const TDrive &drive = *read.drive;
    std::vector<quint8> keep;
    std::vector<double> values;
    const QString filter = QStringLiteral("Water_Temp >= 20 && Potmeter > 4");
    const Figure filterMs = bestMs([&] { filterRows(drive, filter, keep); });
    const Figure channelMs =
        bestMs([&] { evaluateExpression(drive, QStringLiteral("Injector_Time * RPM / 1200"), values); });
    const Figure dChannelMs = bestMs([&] { evaluateExpression(drive, QStringLiteral("d_RPM / 60"), values); });

    TCellChoice choice;
    choice.x = drive.find(QStringLiteral("RPM"));
    choice.y = drive.find(QStringLiteral("Load"));
    choice.value = drive.find(QStringLiteral("Ignition_Time"));
    choice.xEdges = defaultRpmEdges();
    choice.yEdges = defaultLoadEdges();
    filterRows(drive, filter, keep);
    const Figure tableMs = bestMs([&] { buildCellTable(drive, choice, &keep); });
    const Figure wholeTableMs = bestMs([&] { buildCellTable(drive, choice, nullptr); });

    // Statistics: everything from the drive as read to the figures of every column, limits
    // included (the defaults: two columns have them).
    const TColumnLimits limits = columnLimitsByName(defaultStatusLimits());
    const QList<int> every = allColumns(drive);
    const auto allStats = [&](const TStretch &stretch, const std::vector<quint8> *rowsKept) {
        const std::vector<double> times = rowTimes(drive);
        const TRowSet rows = selectRows(drive, times, stretch, rowsKept);
        return driveStats(drive, every, rows, &limits);
    };
    const Figure statsMs = bestMs([&] { allStats({}, nullptr); }, true);
    const TStretch tenMinutes{3600, 4200};
    const Figure stretchMs = bestMs([&] { allStats(tenMinutes, nullptr); }, true);
    const Figure filteredStatsMs = bestMs([&] { allStats({}, &keep); }, true);
    const std::vector<double> times = rowTimes(drive);
    const Figure timesMs = bestMs([&] { rowTimes(drive); });
    const TRowSet everyRow = selectRows(drive, times);
    const int water = drive.find(QStringLiteral("Water_Temp"));
    const Figure histogramMs = bestMs([&] { buildHistogram(drive, water, everyRow); });
    const std::vector<double> edges{-40, 0, 20, 40, 60, 70, 80, 90, 95, 100, 105, 110, 120, 150};
    const Figure edgesMs = bestMs([&] { buildHistogram(drive, water, everyRow, &edges); });

    std::printf("day: %lld rows x %d columns, %.1f MB\n", static_cast<long long>(drive.rowCount()),
                int(drive.columns.size()), fileMb);
    std::printf("read-s        %.3f (processor time of the whole child %.3f s; load average now %s)\n", readS, cpuS,
                loadAverage().constData());
    std::printf("peak-mb       %.1f (%.2f x the file)\n", peakMb, peakMb / fileMb);
    std::printf("                wall   processor\n");
    std::printf("filter-ms     %6.1f  %6.1f\n", filterMs.wallMs, filterMs.cpuMs);
    std::printf("channel-ms    %6.1f  %6.1f\n", channelMs.wallMs, channelMs.cpuMs);
    std::printf("d-channel-ms  %6.1f  %6.1f\n", dChannelMs.wallMs, dChannelMs.cpuMs);
    std::printf("table-ms      %6.1f  %6.1f  over every row\n", wholeTableMs.wallMs, wholeTableMs.cpuMs);
    std::printf("              %6.1f  %6.1f  filtered (%lld rows pass)\n", tableMs.wallMs, tableMs.cpuMs,
                static_cast<long long>(std::count(keep.begin(), keep.end(), quint8(1))));
    std::printf("stats-ms      %6.1f  %6.1f  every column, every row (%lld columns; the rows' times alone %.1f);\n"
                "                              processor time of both threads\n",
                statsMs.wallMs, statsMs.cpuMs, static_cast<long long>(every.size()), timesMs.wallMs);
    std::printf("              %6.1f  %6.1f  ten minutes of it\n", stretchMs.wallMs, stretchMs.cpuMs);
    std::printf("              %6.1f  %6.1f  filtered\n", filteredStatsMs.wallMs, filteredStatsMs.cpuMs);
    std::printf("histogram-ms  %6.1f  %6.1f  20 bands over the range, every row\n", histogramMs.wallMs, histogramMs.cpuMs);
    std::printf("              %6.1f  %6.1f  %d bands given\n", edgesMs.wallMs, edgesMs.cpuMs, int(edges.size()) - 1);
    return 0;
}
