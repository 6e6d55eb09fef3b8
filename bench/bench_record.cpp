// What recording the live status costs:
//   row-write-ms   time of one row written through to a file on disk (write and
//                  fdatasync), mean and worst of 300 rows: it is spent in the 200 ms cycle;
//   day-read-s     time to read back a whole day's recording (5 rows a second, 432 000
//                  rows, every seventh cycle silent), with the file's size and the
//                  process's peak memory after the read.
// The files go to a temporary folder under the working directory, so the sync reaches the
// disk the user records to rather than a memory file system.

#include "../tests/shared/movingstatus.h"
#include "cyclerows.h"
#include "driveread.h"
#include "recordingwriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

int main()
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench-record-XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder under %s\n", qPrintable(QDir::currentPath()));
        return 1;
    }

    {
        TRecordingWriter writer;
        TCycleRows rows;
        if (!writer.start(dir.filePath(QStringLiteral("rows.csv")))) {
            std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
            return 1;
        }
        double total = 0, worst = 0;
        constexpr int kRows = 300;
        for (int cycle = 0; cycle < kRows; ++cycle) {
            const QByteArray record = movingStatusRecord(cycle);
            QElapsedTimer t;
            t.start();
            if (!writer.addRow(rows.cycleRow(!movingStatusSilent(cycle), record, writer.elapsedMs()))) {
                std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
                return 1;
            }
            const double ms = double(t.nsecsElapsed()) / 1e6;
            total += ms;
            worst = std::max(worst, ms);
        }
        std::printf("row-write-ms      mean %.3f  worst %.3f  (%d rows in %s)\n", total / kRows, worst, kRows,
                    qPrintable(dir.path()));
    }

    constexpr int kDayRows = kMovingDayRows;
    const QString dayPath = dir.filePath(QStringLiteral("day.csv"));
    if (!writeMovingDay(dayPath)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(dayPath));
        return 1;
    }
    const double megabytes = double(QFileInfo(dayPath).size()) / 1e6;

    QElapsedTimer t;
    t.start();
    const TDriveRead read = readDrive(dayPath);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (!read.ok() || read.drive->rowCount() != kDayRows) {
        std::fprintf(stderr, "the day did not read back: %s\n", qPrintable(read.error));
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("day-read-s        %.2f  (%d rows, %.0f MB, %.0f rows/s, peak memory %.0f MB)\n", seconds, kDayRows,
                megabytes, kDayRows / seconds, double(usage.ru_maxrss) / 1024.0);
    return 0;
}
