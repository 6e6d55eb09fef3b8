// What replaying a recording costs, for a whole day's recording (5 rows a second, 432 000
// rows, every seventh cycle silent, so every line has a gap every 1.4 s):
//   load-s      reading it and choosing the columns, as "Open recording…" does (the
//               columns as floats where the numbers fit, borrowed by the graph as they are);
//   paint-ms    one paint of the plot at 900 x 600 with the first four columns and with
//               eight, in lanes (the default) and on one shared axis, the whole day in view
//               and zoomed to ten minutes of it (the mean of five paints each; a drag or a
//               wheel notch costs one such paint);
//   scatter-ms  the points of a scatter of the whole day (RPM against Load coloured by
//               the lambda the box filled), as the plot window and vindra-plotview take
//               them from the drive;
//   process     vindra-plotview day.csv --columns RPM,Load --export day.png as a script
//               runs it: the wall time of the whole process and its peak resident memory
//               (the child's, from wait4), against the file's size (three runs).
// Targets: load 0.35 s at most, a paint 16 ms at most, the process's peak at most 1.5
// times the file's size.
//   vindra-bench-replay [--keep DIR]   DIR: where day.csv is written and left (to measure
//                                      another program on the same day); default a
//                                      temporary folder.

#include "../tests/shared/movingstatus.h"
#include "grafrender.h"
#include "replayplot.h"
#include "scatterdata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double paintMs(const TGrafModel &model)
{
    QImage image(900, 600, QImage::Format_RGB32);
    constexpr int kPaints = 5;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kPaints; ++i) {
        QPainter p(&image);
        PaintGraf(p, model, image.size(), TRenderOptions());
    }
    return double(t.nsecsElapsed()) / 1e6 / kPaints;
}

struct ProcessFigures {
    int status = -1;
    double seconds = 0;
    double peakMB = 0;
};

// Runs `args` (the program first) to its end, with the offscreen platform left for the
// program to choose; its wall time and peak resident memory.
ProcessFigures runMeasured(const QStringList &args)
{
    std::vector<QByteArray> bytes;
    for (const QString &a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    ProcessFigures f;
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("QT_QPA_PLATFORM");
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return f;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return f;
    f.seconds = double(t.nsecsElapsed()) / 1e9;
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    f.peakMB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the labels
    const QStringList args = QGuiApplication::arguments();
    QTemporaryDir temporary;
    const qsizetype keep = args.indexOf(QStringLiteral("--keep"));
    const QString folder = keep > 0 && keep + 1 < args.size() ? args[keep + 1] : temporary.path();
    const QString path = QDir(folder).filePath(QStringLiteral("day.csv"));
    constexpr int kDayRows = kMovingDayRows;
    if (!writeMovingDay(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    // The day written out to the disk before anything is timed: its write-back would
    // otherwise run beside the reading.
    ::sync();
    const double fileMB = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    std::printf("file-MB      %.1f  (%d rows)\n", fileMB, kDayRows);

    for (const QString &columns :
         {QString(), QStringLiteral("Water Temp,Air Temp,AirMass Volt,Potmeter,RPM,Load,KL87 Voltage,Dwell")}) {
        QElapsedTimer t;
        t.start();
        const TReplayLoad load = loadReplay(path, columns);
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        if (!load.replay) {
            std::fprintf(stderr, "%s\n", qPrintable(load.error));
            return 1;
        }
        const int lines = int(load.replay->columns.size());
        std::printf("load-s       %.3f  (%d columns chosen; target 0.35)\n", seconds, lines);
        for (const TReplayLayout layout : {TReplayLayout::Lanes, TReplayLayout::SharedAxis}) {
            const char *name = layout == TReplayLayout::Lanes ? "lanes" : "shared axis";
            TGrafModel model;
            TPlotTarget target;
            target.graf = &model;
            plotReplay(*load.replay, target, layout);
            std::printf("paint-ms     %.1f  (%d lines, %s, the whole day; target 16)\n", paintMs(model), lines, name);
            model.XAxis().SetValue(TAxis::iStart, 600);
            model.XAxis().SetValue(TAxis::iSlut, 610);
            std::printf("paint-ms     %.1f  (%d lines, %s, ten minutes of it)\n", paintMs(model), lines, name);
        }
    }

    {
        const TReplayLoad load = loadReplay(path);
        const TDrive &drive = *load.replay->drive;
        const TScatterChoice choice = defaultScatterChoice(drive);
        QElapsedTimer t;
        t.start();
        const std::optional<TScatterData> points = makeScatter(drive, choice.x, choice.y, choice.z, QString());
        const double ms = double(t.nsecsElapsed()) / 1e6;
        std::printf("scatter-ms   %.1f  (%lld points of %s, %s, %s)\n", ms, points ? qlonglong(points->size()) : -1LL,
                    qPrintable(choice.x), qPrintable(choice.y), qPrintable(choice.z));
    }

    const QString picture = QDir(folder).filePath(QStringLiteral("day.png"));
    const QStringList command{QStringLiteral(VINDRA_PLOTVIEW), path,
                              QStringLiteral("--columns"),     QStringLiteral("RPM,Load"),
                              QStringLiteral("--export"),      picture};
    for (int run = 1; run <= 3; ++run) {
        const ProcessFigures f = runMeasured(command);
        if (f.status != 0) {
            std::fprintf(stderr, "vindra-plotview ended with %d\n", f.status);
            return 1;
        }
        std::printf("process      %.3f s, peak %.0f MB = %.2f x the file  (plotview --columns RPM,Load --export "
                    "day.png, run %d; target 1.5 x)\n",
                    f.seconds, f.peakMB, f.peakMB / fileMB, run);
    }
    return 0;
}
