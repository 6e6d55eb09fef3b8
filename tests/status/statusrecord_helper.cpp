// Records a moving status (tests/common/movingstatus.h) with the real recorder, as the
// program would, so that the tests can kill it hard, run it as another user or on a full
// disk. After each row it prints "row N" once the row is written through; on a failure it
// prints the recorder's text on standard error and exits 1, after checking that the failed
// recording takes no further row.

#include "../common/movingstatus.h"
#include "statusrecorder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

int failed(StatusRecorder &recorder)
{
    std::fprintf(stderr, "%s\n", qPrintable(recorder.errorString()));
    if (recorder.isRecording() || recorder.addCycle(true, movingStatusRecord(0))) {
        std::fprintf(stderr, "the recording went on after its failure\n");
        return 2;
    }
    return 1;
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
    });
    parser.process(app);

    if (parser.isSet("file-size-limit")) {
        // Past the limit write() fails with EFBIG; without this the signal would end us.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = parser.value("file-size-limit").toULongLong();
        const rlimit rl{limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
    }

    StatusRecorder recorder(parser.value("format") == "jsonl" ? RecordingFormat::JsonLines : RecordingFormat::Csv);
    if (!recorder.start(parser.value("out")))
        return failed(recorder);
    const int cycles = parser.value("cycles").toInt();
    const int interval = parser.value("interval").toInt();
    for (int cycle = 0; cycles == 0 || cycle < cycles; ++cycle) {
        if (!recorder.addCycle(!movingStatusSilent(cycle), movingStatusRecord(cycle)))
            return failed(recorder);
        std::printf("row %d\n", cycle + 1);
        std::fflush(stdout);
        if (interval > 0)
            QThread::msleep(ulong(interval));
    }
    if (!recorder.stop())
        return failed(recorder);
    return 0;
}
