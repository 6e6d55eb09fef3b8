// Records a moving status (tests/shared/movingstatus.h) with the real writer, as the
// program would, so that the tests can kill it hard, run it as another user or on a full
// disk. After each row it prints "row N" once the row is written through; on a failure it
// prints the writer's text on standard error and exits 1, after checking that the failed
// recording takes no further row. With --threaded it records as the monitor does, through
// the writer with a thread of its own, and --mark-at places a user's marker whose note is
// never given, as when the program dies while the note is typed.

#include "../shared/movingstatus.h"
#include "cyclerows.h"
#include "recordingwriter.h"
#include "threadedrecordingwriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

int failed(TRecordingWriter &writer, TCycleRows &rows)
{
    std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
    if (writer.isRecording() || writer.addRow(rows.cycleRow(true, movingStatusRecord(0), writer.elapsedMs()))) {
        std::fprintf(stderr, "the recording went on after its failure\n");
        return 2;
    }
    return 1;
}

int recordThreaded(const QCommandLineParser &parser)
{
    TThreadedRecordingWriter writer;
    TCycleRows rows;
    if (!writer.start(parser.value("out"))) {
        std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
        return 1;
    }
    const int cycles = parser.value("cycles").toInt();
    const int interval = parser.value("interval").toInt();
    const int markAt = parser.value("mark-at").toInt();
    for (int cycle = 0; cycles == 0 || cycle < cycles; ++cycle) {
        if (cycle == markAt && writer.placeMarker() != 1)
            return 2;
        writer.addRow(rows.cycleRow(!movingStatusSilent(cycle), movingStatusRecord(cycle), writer.elapsedMs()));
        // Reported once the writer's thread has it through.
        while (writer.rowCount() < cycle + 1 && !writer.failed())
            QThread::msleep(1);
        if (writer.failed()) {
            std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
            return 1;
        }
        std::printf("row %d\n", cycle + 1);
        std::fflush(stdout);
        if (interval > 0)
            QThread::msleep(ulong(interval));
    }
    return writer.stop() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({
        {"out", "Recording file.", "path"},
        {"format", "csv or jsonl.", "format", "csv"},
        {"cycles", "Cycles to record; 0 records until killed.", "n", "0"},
        {"interval", "Pause after each cycle in ms.", "ms", "0"},
        {"file-size-limit", "Largest file the process may write, in bytes.", "bytes"},
        {"threaded", "Record through the monitor's writer, on a thread of its own."},
        {"mark-at", "With --threaded: place a marker on this cycle's row, its note never given.", "cycle", "-1"},
    });
    parser.process(app);

    if (parser.isSet("file-size-limit")) {
        // Past the limit write() fails with EFBIG; without this the signal would end us.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = parser.value("file-size-limit").toULongLong();
        const rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
    }

    if (parser.isSet("threaded"))
        return recordThreaded(parser);

    TRecordingWriter writer(parser.value("format") == "jsonl" ? TRecordingFormat::JsonLines : TRecordingFormat::Csv);
    TCycleRows rows;
    if (!writer.start(parser.value("out")))
        return failed(writer, rows);
    const int cycles = parser.value("cycles").toInt();
    const int interval = parser.value("interval").toInt();
    for (int cycle = 0; cycles == 0 || cycle < cycles; ++cycle) {
        if (!writer.addRow(rows.cycleRow(!movingStatusSilent(cycle), movingStatusRecord(cycle), writer.elapsedMs())))
            return failed(writer, rows);
        std::printf("row %d\n", cycle + 1);
        std::fflush(stdout);
        if (interval > 0)
            QThread::msleep(ulong(interval));
    }
    if (!writer.stop())
        return failed(writer, rows);
    return 0;
}
