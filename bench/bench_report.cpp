// What a drive report costs as a whole process: `vindra-cli report` of a 20-minute drive and
// of a day (five rows a second, every status column), to HTML and to PDF, each the best and
// the median of five runs, from start to exit.
//
// The drives are made here as the recorder writes them: the car cruises, and every 90 s
// pulls at full load from 2500 to 6500 RPM for six seconds while its speed rises; the
// knock sensors count now and then at high RPM, the water temperature passes 100 degrees
// once an hour, the box stays silent one cycle in 200, and a marker is set every ten
// minutes.
//
// Usage: vindra-bench-report [--write-drive FILE MINUTES]   (the second form only writes a drive)

#include "recordingformat.h"
#include "statusvalues.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

int columnOf(const char *caption)
{
    const auto &columns = statusColumns();
    for (int i = 0; i < kStatusColumnCount; ++i) {
        const QString &name = columns[size_t(i)].name;
        if (name == QLatin1String(caption) || name.startsWith(QLatin1String(caption) + QLatin1String(" [")))
            return i;
    }
    std::fprintf(stderr, "no status column %s\n", caption);
    std::exit(2);
}

bool writeDrive(const QString &path, int minutes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const int rpm = columnOf("RPM"), load = columnOf("Load"), water = columnOf("Water Temp"), air = columnOf("Air Temp"),
              kl87 = columnOf("KL87 Voltage"), lambda = columnOf("Lambda"), ignition = columnOf("Ignition Time"),
              knock1 = columnOf("Knock Sensor 1"), knock2 = columnOf("Knock Sensor 2"), speed = columnOf("Road Speed"),
              wot = columnOf("Wide open Trottle"), pot = columnOf("Potmeter");
    const QDateTime start(QDate(2026, 6, 13), QTime(9, 30), Qt::OffsetFromUTC, 7200);
    const int rows = minutes * 60 * 5;
    double k1 = 0, k2 = 0;
    file.write(csvHeader());
    QByteArray chunk;
    for (int i = 0; i < rows; ++i) {
        const double t = i * 0.2;
        TRecordingRow row;
        row.time = start.addMSecs(qint64(i) * 200);
        row.elapsedMs = qint64(i) * 200;
        row.answered = i % 200 != 117;
        const double inCycle = std::fmod(t, 90.0);
        const bool pulling = inCycle >= 40 && inCycle < 46;
        const double f = pulling ? (inCycle - 40) / 6 : 0;
        TStatusValues v = statusValues(QByteArray(kStatusRecordSize, '\0'));
        v[size_t(rpm)] = pulling ? 2500 + 4000 * f : 2200 + 300 * std::sin(t / 7);
        v[size_t(load)] = pulling ? 95 + 3 * std::sin(t) : 35 + 10 * std::sin(t / 5);
        v[size_t(water)] = 88 + 4 * std::sin(t / 600) + (std::fmod(t, 3600) > 1800 && std::fmod(t, 3600) < 1830 ? 14 : 0);
        v[size_t(air)] = 24 + 2 * std::sin(t / 900);
        v[size_t(kl87)] = 13.8 + 0.2 * std::sin(t / 3);
        v[size_t(lambda)] = pulling ? 0.86 + 0.02 * f : 1.0 + 0.03 * std::sin(t / 2);
        v[size_t(ignition)] = pulling ? 18 + 10 * f : 30 + 4 * std::sin(t / 4);
        if (pulling && f > 0.7 && i % 9 == 0)
            k1 += 1;
        if (pulling && f > 0.85 && i % 13 == 0)
            k2 += 1;
        v[size_t(knock1)] = k1;
        v[size_t(knock2)] = k2;
        v[size_t(speed)] = pulling ? 60 + 60 * f : 60 + 5 * std::sin(t / 11);
        v[size_t(wot)] = pulling ? 1 : 0;
        v[size_t(pot)] = pulling ? 4.8 : 1.2;
        row.values = v;
        if (i % 3000 == 1500)
            row.marker = QStringLiteral("Omgang %1").arg(i / 3000 + 1);
        chunk += csvRow(row);
        if (chunk.size() > (1 << 20)) {
            if (file.write(chunk) != chunk.size())
                return false;
            chunk.clear();
        }
    }
    return file.write(chunk) == chunk.size() && file.flush();
}

struct Figures {
    double best = 0, median = 0;
    bool ok = true;
};

Figures timeReport(const QString &drive, const QString &out)
{
    std::vector<double> ms;
    Figures f;
    for (int run = 0; run < 5; ++run) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        p.start(QStringLiteral(VINDRA_CLI),
                {QStringLiteral("report"), drive, QStringLiteral("--mass"), QStringLiteral("1250"),
                 QStringLiteral("--out"), out});
        p.waitForFinished(120000);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            f.ok = false;
    }
    std::sort(ms.begin(), ms.end());
    f.best = ms.front();
    f.median = ms[ms.size() / 2];
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--write-drive"))
        return writeDrive(args[2], args[3].toInt()) ? 0 : 1;
    QTemporaryDir dir;
    const struct {
        const char *name;
        int minutes;
    } drives[] = {{"20-minute drive", 20}, {"day", 24 * 60}};
    for (const auto &d : drives) {
        const QString path = dir.filePath(QStringLiteral("drive-%1.csv").arg(d.minutes));
        if (!writeDrive(path, d.minutes)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s: %d rows, %.1f MB\n", d.name, d.minutes * 300, double(QFileInfo(path).size()) / 1e6);
        for (const char *format : {"html", "pdf"}) {
            const QString out = dir.filePath(QStringLiteral("report-%1.%2").arg(d.minutes).arg(QLatin1String(format)));
            const Figures f = timeReport(path, out);
            std::printf("  report %-4s best %7.1f ms, median %7.1f ms, %.2f MB%s\n", format, f.best, f.median,
                        double(QFileInfo(out).size()) / 1e6, f.ok ? "" : "  (a run FAILED)");
        }
    }
    return 0;
}
