// How the link spends its time against the box emulator:
//   wait-cpu-share     processor time of a 5-second wait for a silent box, as a share of
//                      the wall time (the wait sleeps on the event loop, so next to none);
//   log-read-ratio     time of ReadLoggerData for 8192 bytes from a box that sends at the
//                      real line rate, against the line time of those bytes;
//   tables-read-ratio  the same for ReadTables (192 blocks of 32 bytes, one at a time).
// The emulator paces only its replies; requests cross the pseudo-terminal at once, so the
// line time counted is that of the reply bytes.

#include "../tests/shared/boxsimprocess.h"
#include "boxcom.h"
#include "boxrequests.h"
#include "boxsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr double kByteSeconds = 11.0 / BoxRequest::kBaudRate; // 8 data bits, 2 stop bits, a start bit

double processSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// A link and its session, opened on the emulator as COM3.
struct Link {
    TCom com;
    TBoxSession box{com};
};

std::unique_ptr<Link> openLink(const BoxSimProcess &sim)
{
    auto link = std::make_unique<Link>();
    link->com.takePortList({{"COM3:", sim.path()}});
    link->com.AccessCode = kTestAccessCode;
    const QString error = link->box.Open(kTestPortName);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "cannot open the emulator: %s\n", qPrintable(error));
        return nullptr;
    }
    return link;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    {
        BoxSimProcess sim({"--silent"});
        auto link = sim.started() ? openLink(sim) : nullptr;
        if (!link)
            return 1;
        QElapsedTimer wall;
        const double cpu0 = processSeconds();
        wall.start();
        link->com.SendCommand(BoxRequest::kExtended, BoxRequest::kLoggerDataLength, 5000);
        link->com.SendParams(BoxRequest::ReadLoggerData());
        link->com.WaitReply();
        const double cpu = processSeconds() - cpu0;
        const double seconds = wall.nsecsElapsed() / 1e9;
        std::printf("wait-cpu-share: %.2f %%   (%.3f s processor in %.3f s of waiting)\n", 100.0 * cpu / seconds, cpu, seconds);
    }

    QFile logFile(dir.filePath("log.bin"));
    if (!logFile.open(QIODevice::WriteOnly))
        return 1;
    QByteArray log(8192, '\0');
    for (int i = 0; i < log.size(); ++i)
        log[i] = char((i * 13 + 1) % 251);
    logFile.write(log);
    logFile.close();

    BoxSimProcess sim({"--log", logFile.fileName()});
    auto link = sim.started() ? openLink(sim) : nullptr;
    if (!link)
        return 1;

    QElapsedTimer wall;
    wall.start();
    const TBoxReply logReply = link->box.ReadLoggerData();
    const bool complete = link->box.Await(logReply);
    const double logSeconds = wall.nsecsElapsed() / 1e9;
    const double logLine = 8192 * kByteSeconds;
    std::printf("log-read-ratio: %.4f   (%.3f s for %d bytes%s; line time %.3f s)\n", logSeconds / logLine, logSeconds,
                logReply.received(), complete ? "" : ", INCOMPLETE", logLine);

    // The progress report comes as each block's request goes out, so the gaps between
    // reports are the block times; their spread shows whether a slow run is slow
    // throughout or held up now and then (by the scheduler, on a busy machine).
    QList<qint64> stamps;
    wall.restart();
    const QString error = link->box.ReadTables([&](int) { stamps << wall.nsecsElapsed(); });
    const double tableSeconds = wall.nsecsElapsed() / 1e9;
    const double tableLine = kTableBufferSize * kByteSeconds;
    std::printf("tables-read-ratio: %.4f   (%.3f s for 192 blocks%s; line time %.3f s)\n", tableSeconds / tableLine,
                tableSeconds, error.isEmpty() ? "" : ", FAILED", tableLine);
    QList<double> blocks;
    for (qsizetype i = 2; i + 1 < stamps.size(); ++i) // block i-1 ends as block i is sent
        blocks << (stamps[i] - stamps[i - 1]) / 1e6;
    std::sort(blocks.begin(), blocks.end());
    if (!blocks.isEmpty())
        std::printf("table-block-ms: median %.2f  p90 %.2f  max %.2f   (line time %.2f)\n", blocks[blocks.size() / 2],
                    blocks[blocks.size() * 9 / 10], blocks.last(), 32 * kByteSeconds * 1000);
    return complete && error.isEmpty() ? 0 : 1;
}
