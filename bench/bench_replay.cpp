// What replaying a recording costs, for a whole day's recording (5 rows a second, 432 000
// rows, every seventh cycle silent, so every line has a gap every 1.4 s):
//   load-s      reading it and choosing the columns, as "Open recording…" does;
//   paint-ms    one paint of the plot at 800 x 600 with the first four columns and with
//               eight, the whole day in view and zoomed to ten minutes of it (the mean of
//               five paints each; a drag or a wheel notch costs one such paint).

#include "../tests/common/movingstatus.h"
#include "grafrender.h"
#include "recordingformat.h"
#include "replayplot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double paintMs(const TGrafModel &model)
{
    QImage image(800, 600, QImage::Format_RGB32);
    constexpr int kPaints = 5;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kPaints; ++i) {
        QPainter p(&image);
        PaintGraf(p, model, image.size(), TRenderOptions());
    }
    return double(t.nsecsElapsed()) / 1e6 / kPaints;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the labels
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("day.csv"));
    constexpr int kDayRows = kMovingDayRows;
    if (!writeMovingDay(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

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
        TGrafModel model;
        TPlotTarget target;
        target.graf = &model;
        ReplayPlot(*load.replay, target);
        const int lines = int(load.replay->columns.size());
        std::printf("load-s       %.2f  (%d rows, %d columns)\n", seconds, kDayRows, lines);
        std::printf("paint-ms     %.1f  (%d lines, the whole day)\n", paintMs(model), lines);
        model.XAxis().SetValue(TAxis::iStart, 600);
        model.XAxis().SetValue(TAxis::iSlut, 610);
        std::printf("paint-ms     %.1f  (%d lines, ten minutes of it)\n", paintMs(model), lines);
    }
    return 0;
}
