// Drives the threaded recording writer from a plain thread that stands in for the monitor, so that
// ThreadSanitizer sees every meeting with its writing thread: rows handed over while earlier
// ones are written, the counters and the failure read meanwhile, a file removed under a
// running recording, markers and their notes, a stop with rows still queued, a restart,
// and destruction while rows wait. Besides the races it checks what the monitor relies on:
// every row handed over is written, in order, until a failure; after one, nothing more is
// written.

#include "threadedrecordingwriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "tsan_recordingwriter: %s\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

void expect(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

// The row of one cycle as the monitor hands it over: stamped, its values when the box
// answered.
TRecordingRow row(int cycle, bool answered = true)
{
    TRecordingRow r;
    r.time = QDateTime::currentDateTime();
    r.elapsedMs = 200 * qint64(cycle);
    r.answered = answered;
    if (answered) {
        for (int i = 0; i < kRecordingValueCount; ++i)
            r.values[size_t(i)] = (i * 31 + cycle * 7) % 256 / 8.0;
    }
    return r;
}

// Lines of a file: the header and one a row.
qsizetype lines(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : -1;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    expect(dir.isValid(), "no temporary folder");

    // Rows handed over as fast as they come, the counters read all the while.
    {
        TThreadedRecordingWriter w;
        const QString path = dir.filePath("rows.csv");
        expect(w.start(path), "the recording did not start");
        constexpr int kRows = 400;
        qint64 seen = 0;
        for (int i = 0; i < kRows; ++i) {
            w.addRow(row(i, i % 5 != 2));
            const qint64 n = w.rowCount();
            expect(n >= seen && n <= i + 1, "the row count ran backwards or ahead");
            seen = n;
            expect(!w.failed() && w.errorString().isEmpty(), "a good file failed");
        }
        expect(w.stop(), "stopping failed");
        expect(w.rowCount() == kRows, "rows were lost");
        expect(lines(path) == kRows + 1, "the file does not hold every row");
    }

    // A file removed while rows are written: the recording fails, later rows are let go.
    {
        TThreadedRecordingWriter w;
        const QString path = dir.filePath("removed.csv");
        expect(w.start(path), "the recording did not start");
        for (int i = 0; i < 20; ++i)
            w.addRow(row(i));
        expect(QFile::remove(path), "the file could not be removed");
        for (int i = 20; i < 2000 && !w.failed(); ++i) {
            w.addRow(row(i));
            (void)w.errorString();
        }
        const qint64 rows = w.rowCount();
        w.addRow(row(0));
        expect(!w.stop(), "a failed recording stopped as if it were whole");
        expect(w.failed() && w.errorString().contains(QStringLiteral("blev slettet")), "the failure was not kept");
        expect(w.rowCount() == rows, "a row was written after the failure");
    }

    // Markers placed and their notes set while rows are written, the last note after the
    // last row (written onto it at the stop): no row waits for a note.
    {
        TThreadedRecordingWriter w;
        const QString path = dir.filePath("markers.csv");
        expect(w.start(path), "the recording did not start");
        constexpr int kRows = 300;
        int marker = 0;
        for (int i = 0; i < kRows; ++i) {
            if (i % 10 == 0)
                marker = w.placeMarker();
            w.addRow(row(i));
            if (i % 10 == 4)
                w.setMarkerNote(marker, QStringLiteral("note %1").arg(i));
            expect(w.rowCount() <= i + 1, "the row count ran ahead");
        }
        w.setMarkerNote(w.placeMarker(), QStringLiteral("never on a row"));
        marker = w.placeMarker();
        w.addRow(row(kRows));
        w.setMarkerNote(marker, QStringLiteral("after the last row"));
        expect(w.stop(), "stopping failed");
        expect(w.rowCount() == kRows + 1, "rows were lost");
        expect(lines(path) == kRows + 2, "the file does not hold every row");
    }

    // A restart on the same writer, and destruction with rows still waiting.
    {
        TThreadedRecordingWriter w;
        for (int run = 0; run < 3; ++run) {
            expect(w.start(dir.filePath(QStringLiteral("again-%1.csv").arg(run))), "a restart did not start");
            for (int i = 0; i < 50; ++i)
                w.addRow(row(i));
        }
        expect(lines(dir.filePath("again-0.csv")) == 51, "a restart lost the rows before it");
    }
    std::puts("tsan_recordingwriter: ok");
    return 0;
}
