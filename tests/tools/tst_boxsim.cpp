// vindra-boxsim run as the end-to-end tests run it: a real process, and the test on the
// program's side of a real pseudo-terminal.

#include "../shared/boxsimprocess.h"
#include "fullloadcurve.h"
#include "logdata.h"
#include "logstats.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

const QByteArray kCode = kTestAccessCode;
const QByteArray kIdentity = QByteArray("XRN V2.1 09/04/03") + '\0';

QByteArray statusReq(const QByteArray &code = kCode)
{
    return code + QByteArray::fromHex("170800000000");
}
QByteArray infoReq(const QByteArray &code = kCode)
{
    return code + QByteArray::fromHex("32");
}
QByteArray logReq()
{
    return kCode + QByteArray::fromHex("170A00000000");
}
QByteArray eraseReq()
{
    return kCode + QByteArray::fromHex("170900000000");
}
QByteArray checkSumsReq()
{
    return kCode + QByteArray::fromHex("170D00000000");
}
QByteArray blockReq(quint16 address, quint16 length)
{
    QByteArray r = kCode + QByteArray::fromHex("170C");
    r += char(address >> 8);
    r += char(address & 0xFF);
    r += QByteArray::fromHex("0002");
    r += char(length >> 8);
    r += char(length & 0xFF);
    return r;
}

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray b(size, '\0');
    for (char &c : b)
        c = char(rng.bounded(256));
    return b;
}

// What came over the line until it fell silent.
struct Received {
    QByteArray bytes;
    bool gone = false;       // the emulator hung up: the port reads EIO or end of file
    qint64 firstByteMs = -1; // from the start of the read
    qint64 lastByteMs = -1;
};

// One emulator process and our side of its port.
class Sim
{
public:
    ~Sim()
    {
        closePort();
        stop();
    }

    // The emulator with the tests' access code, or with its own default (`testCode` false).
    bool start(const QStringList &args, bool testCode = true)
    {
        proc.start(QStringLiteral(VINDRA_BOXSIM), testCode ? withTestAccessCode(args) : args);
        const QString p = nextLine();
        return !p.isEmpty() && openPort(p);
    }

    // The next path the emulator prints (after a reconnect).
    QString nextLine(int timeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!proc.canReadLine() && t.elapsed() < timeoutMs)
            proc.waitForReadyRead(100);
        if (!proc.canReadLine()) {
            qWarning() << "no port path from vindra-boxsim:" << proc.readAllStandardError();
            return {};
        }
        return QString::fromUtf8(proc.readLine()).trimmed();
    }

    bool openPort(const QString &p)
    {
        closePort();
        path = p;
        fd = ::open(QFile::encodeName(p).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return false;
        termios t{};
        tcgetattr(fd, &t);
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
        return true;
    }

    void closePort()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int stop()
    {
        if (proc.state() == QProcess::NotRunning)
            return proc.exitCode();
        proc.terminate();
        if (!proc.waitForFinished(5000)) {
            proc.kill();
            proc.waitForFinished();
            return -1;
        }
        return proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    }

    void send(const QByteArray &bytes) { QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size()); }

    // Reads until the line has been silent for idleMs, the port goes away, or `max` bytes
    // are in.
    Received read(int idleMs, int max = INT_MAX)
    {
        Received r;
        QElapsedTimer t, idle;
        t.start();
        idle.start();
        while (r.bytes.size() < max && idle.elapsed() < idleMs) {
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, int(idleMs - idle.elapsed()));
            if (n <= 0)
                continue;
            char buf[4096];
            const ssize_t got = ::read(fd, buf, sizeof buf);
            if (got > 0) {
                if (r.firstByteMs < 0)
                    r.firstByteMs = t.elapsed();
                r.lastByteMs = t.elapsed();
                r.bytes.append(buf, int(got));
                idle.restart();
            } else if (got == 0 || errno == EIO || (p.revents & (POLLHUP | POLLERR))) {
                r.gone = true;
                break;
            }
        }
        return r;
    }

    QProcess proc;
    QString path;
    int fd = -1;
};

int status16(const QByteArray &s, int offset)
{
    return (uchar(s[offset]) << 8) | uchar(s[offset + 1]);
}

} // namespace

class TestBoxSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void requestFraming_data();
    void requestFraming();
    void defaultAccessCode();
    void fixedReplies_data();
    void fixedReplies();
    void memoryBlock_data();
    void memoryBlock();
    void statusMoves();
    void defaultLogGivesFullLoadCurve();
    void eraseEmptiesLog();
    void rxLogHoldsEveryByte();
    void pacedAtLineRate();
    void faults_data();
    void faults();
    void lateOnlyForSelectedBlock();
    void hangupAndReconnect();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir dir;
    QByteArray tables;
};

QString TestBoxSim::write(const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return f.fileName();
}

void TestBoxSim::initTestCase()
{
    QVERIFY(dir.isValid());
    tables = randomBytes(6144, 7);
    QVERIFY(!write("tables.bin", tables).isEmpty());
}

// The program writes the code and command in one write and the parameters in another (or
// byte by byte); the emulator must find requests in any split, skip what is not one, and
// answer only its own access code.
void TestBoxSim::requestFraming_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<int>("replyBytes");

    const QByteArray status = statusReq();
    QByteArrayList bytewise;
    for (char c : status)
        bytewise << QByteArray(1, c);

    QTest::newRow("one write") << QStringList() << QByteArrayList{status} << 0 << 114;
    QTest::newRow("command and parameters apart")
        << QStringList() << QByteArrayList{status.left(5), status.mid(5)} << 20 << 114;
    QTest::newRow("byte by byte") << QStringList() << bytewise << 5 << 114;
    QTest::newRow("two requests in one write")
        << QStringList() << QByteArrayList{infoReq() + status} << 0 << int(kIdentity.size()) + 114;
    // The second 0x5A starts the real request: a rescan must begin one byte after the
    // failed match, not after it.
    QTest::newRow("noise before a request")
        << QStringList() << QByteArrayList{QByteArray::fromHex("00FF5A5A") + status} << 0 << 114;
    QTest::newRow("wrong access code") << QStringList() << QByteArrayList{statusReq(QByteArray::fromHex("11223344"))}
                                       << 0 << 0;
    QTest::newRow("wrong code, then the right one")
        << QStringList() << QByteArrayList{statusReq(QByteArray::fromHex("5AC307E2")), status} << 50 << 114;
    QTest::newRow("non-zero parameter, then a request")
        << QStringList() << QByteArrayList{kCode + QByteArray::fromHex("170800010000"), status} << 0 << 114;
    QTest::newRow("own code") << QStringList{"--code", "0102"} << QByteArrayList{statusReq(QByteArray::fromHex("0102"))}
                              << 0 << 114;
    QTest::newRow("the tests' code when another is set") << QStringList{"--code", "0102"} << QByteArrayList{status} << 0 << 0;
    QTest::newRow("empty code") << QStringList{"--code", ""} << QByteArrayList{statusReq({})} << 0 << 114;
    QTest::newRow("parameters more than 1 s after the command")
        << QStringList() << QByteArrayList{status.left(5), status.mid(5)} << 1300 << 0;
}

void TestBoxSim::requestFraming()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArrayList, writes);
    QFETCH(int, pauseMs);
    QFETCH(int, replyBytes);

    Sim sim;
    QVERIFY(sim.start(args << "--no-pace"));
    for (int i = 0; i < writes.size(); ++i) {
        if (i > 0)
            QThread::msleep(pauseMs);
        sim.send(writes[i]);
    }
    QCOMPARE(sim.read(300).bytes.size(), replyBytes);
    QCOMPARE(sim.stop(), 0);
}

// Started without --code, the emulator expects requests without a code: none of the
// program's passwords sets that, so the emulator that the package installs holds no real
// code (that no installed file holds one is checked with the secrets).
void TestBoxSim::defaultAccessCode()
{
    Sim sim;
    QVERIFY(sim.start({"--no-pace"}, false));
    sim.send(statusReq({}));
    QCOMPARE(sim.read(300).bytes.size(), 114);
    QCOMPARE(sim.stop(), 0);
}

void TestBoxSim::fixedReplies_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");

    const QByteArray log = randomBytes(300, 3);
    const QByteArray status = randomBytes(114, 4);
    QTest::newRow("default identity") << QStringList() << infoReq() << kIdentity;
    QTest::newRow("identity") << QStringList{"--identity", "XRN TEST 1.0"} << infoReq() << QByteArray("XRN TEST 1.0\0", 13);
    QTest::newRow("checksums, least significant byte first")
        << QStringList{"--table-sum", "11223344", "--program-sum", "0xA1B2C3D4"} << checkSumsReq()
        << QByteArray::fromHex("44332211D4C3B2A1");
    QTest::newRow("log file as is") << QStringList{"--log", write("log.bin", log)} << logReq() << log;
    QTest::newRow("status file") << QStringList{"--status", write("status.bin", status)} << statusReq() << status;
}

void TestBoxSim::fixedReplies()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);

    Sim sim;
    QVERIFY(sim.start(args << "--no-pace"));
    for (int i = 0; i < 2; ++i) { // the same again: nothing is used up
        sim.send(request);
        QCOMPARE(sim.read(300).bytes.toHex(), reply.toHex());
    }
}

void TestBoxSim::memoryBlock_data()
{
    QTest::addColumn<bool>("ownTables");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("block 33") << true << 0x0420 << 32 << tables.mid(0x0420, 32);
    QTest::newRow("first byte") << true << 0 << 1 << tables.left(1);
    QTest::newRow("past the end") << true << 0x17F0 << 32 << tables.mid(0x17F0) + QByteArray(16, char(0xFF));
    QTest::newRow("default logging interval") << false << 0x0E9C << 2 << QByteArray::fromHex("1400");
}

void TestBoxSim::memoryBlock()
{
    QFETCH(bool, ownTables);
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(QByteArray, reply);

    Sim sim;
    QStringList args{"--no-pace"};
    if (ownTables)
        args << "--tables" << dir.filePath("tables.bin");
    QVERIFY(sim.start(args));
    sim.send(blockReq(quint16(address), quint16(length)));
    QCOMPARE(sim.read(300).bytes.toHex(), reply.toHex());
}

// A monitor polling the default box sees an engine run: the RPM sweeps the range, the
// water warms up, and the 16-bit fields come most significant byte first (read the other
// way round the RPM would be far outside any engine's range).
void TestBoxSim::statusMoves()
{
    Sim sim;
    QVERIFY(sim.start({"--no-pace"}));
    int minRpm = INT_MAX, maxRpm = 0;
    QByteArray first, previous;
    for (int i = 0; i < 150; ++i) {
        sim.send(statusReq());
        const QByteArray s = sim.read(1000, 114).bytes;
        QCOMPARE(s.size(), 114);
        QVERIFY2(s != previous, qPrintable(QString("poll %1 repeats the one before").arg(i)));
        const int rpm = qRound(status16(s, 54) * 0.9408);
        QVERIFY2(rpm >= 700 && rpm <= 7000, qPrintable(QString::number(rpm)));
        minRpm = qMin(minRpm, rpm);
        maxRpm = qMax(maxRpm, rpm);
        if (first.isEmpty())
            first = s;
        previous = s;
    }
    QVERIFY(minRpm < 1200);
    QVERIFY(maxRpm > 6000);
    const auto waterDegrees = [](const QByteArray &s) { return 120 - status16(s, 46) * 150.0 / 3840; };
    QVERIFY(waterDegrees(first) < 40);
    QVERIFY(waterDegrees(previous) > waterDegrees(first) + 20);
}

// The generated log must give the main window something to show: whole records, a
// plausible run, and a full-load curve of many points.
void TestBoxSim::defaultLogGivesFullLoadCurve()
{
    Sim sim;
    QVERIFY(sim.start({"--no-pace"}));
    sim.send(logReq());
    const QByteArray log = sim.read(500).bytes;
    QCOMPARE(log.size(), 200 * kLogRecordSize);

    TLogData set;
    decodeLog(log, log.size() / kLogRecordSize, set);
    const TChannelStats stats = channelStats(set);
    TFullLoadCurve curve;
    buildFullLoadCurve(set, stats.Max[chLoad], curve);
    qInfo("%d samples, %d measurements, max load %d, full-load curve of %d points", set.SampleCount,
          numberOfMeasurements(set), stats.Max[chLoad], curve.PointCount);
    QVERIFY(curve.PointCount > 10);
    QCOMPARE(numberOfMeasurements(set), 200);
    QVERIFY(stats.Min[chLambda] <= 128 && stats.Max[chLambda] >= 128);
    QVERIFY(stats.Max[chWaterTemp] >= 500 && stats.Min[chWaterTemp] <= 1000);
    QVERIFY(stats.Max[chRpm] * 64 >= 6000);
}

void TestBoxSim::eraseEmptiesLog()
{
    Sim sim;
    QVERIFY(sim.start({"--no-pace"}));
    sim.send(logReq());
    QCOMPARE(sim.read(300).bytes.size(), 6400);
    sim.send(eraseReq());
    QCOMPARE(sim.read(300).bytes.size(), 1);
    sim.send(logReq());
    QCOMPARE(sim.read(300).bytes.size(), 0);
    sim.send(statusReq()); // still serving
    QCOMPARE(sim.read(300).bytes.size(), 114);
}

void TestBoxSim::rxLogHoldsEveryByte()
{
    const QString rxLog = dir.filePath("rx.bin");
    QFile::remove(rxLog);
    Sim sim;
    QVERIFY(sim.start({"--no-pace", "--rx-log", rxLog}));
    const QByteArrayList writes{QByteArray::fromHex("00FF0D0A"), statusReq(QByteArray::fromHex("01020304")),
                                kCode + char(0x17), QByteArray::fromHex("0800000000")};
    for (const QByteArray &w : writes) {
        sim.send(w);
        QThread::msleep(10);
    }
    QCOMPARE(sim.read(300).bytes.size(), 114); // everything before it has been read
    QFile f(rxLog);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().toHex(), writes.join().toHex());
}

// 8192 bytes at 19200 baud with 11 bits a byte take 4.7 s; well above 4 s means the bytes
// were paced, not dumped.
void TestBoxSim::pacedAtLineRate()
{
    const QByteArray log = randomBytes(8192, 5);
    Sim sim;
    QVERIFY(sim.start({"--log", write("full.bin", log)}));
    sim.send(logReq());
    const Received r = sim.read(1000, 8192);
    QCOMPARE(r.bytes.size(), 8192);
    QVERIFY(r.bytes == log);
    qInfo("8192 bytes in %lld ms", r.lastByteMs);
    QVERIFY2(r.lastByteMs > 4000, qPrintable(QString::number(r.lastByteMs)));
}

void TestBoxSim::faults_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArrayList>("requests");
    QTest::addColumn<QList<int>>("replyBytes");
    QTest::addColumn<int>("surplus"); // 0xEE bytes at the end of the first reply
    QTest::addColumn<int>("minTotalMs");

    QTest::newRow("short status only") << QStringList{"--on", "status", "--short", "5"}
                                       << QByteArrayList{statusReq(), infoReq()} << QList<int>{5, int(kIdentity.size())}
                                       << 0 << 0;
    QTest::newRow("surplus") << QStringList{"--surplus", "3"} << QByteArrayList{statusReq()} << QList<int>{117} << 3 << 0;
    QTest::newRow("silent second status")
        << QStringList{"--on", "status#1", "--silent"} << QByteArrayList{statusReq(), statusReq(), statusReq()}
        << QList<int>{114, 0, 114} << 0 << 0;
    QTest::newRow("several selectors") << QStringList{"--on", "info", "--on", "erase", "--silent"}
                                       << QByteArrayList{infoReq(), eraseReq(), statusReq()} << QList<int>{0, 0, 114}
                                       << 0 << 0;
    // Silent erase still erases: the box did the work and the answer got lost.
    QTest::newRow("silent erase") << QStringList{"--on", "erase", "--silent"} << QByteArrayList{eraseReq(), logReq()}
                                  << QList<int>{0, 0} << 0 << 0;
    QTest::newRow("pieces with gaps") << QStringList{"--chunk", "10", "--gap", "30"} << QByteArrayList{statusReq()}
                                      << QList<int>{114} << 0 << 300;
    QTest::newRow("latency") << QStringList{"--latency", "400"} << QByteArrayList{statusReq(), infoReq()}
                             << QList<int>{114, int(kIdentity.size())} << 0 << 800;
}

void TestBoxSim::faults()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArrayList, requests);
    QFETCH(QList<int>, replyBytes);
    QFETCH(int, surplus);
    QFETCH(int, minTotalMs);

    Sim sim;
    QVERIFY(sim.start(args << "--no-pace"));
    qint64 totalMs = 0;
    for (int i = 0; i < requests.size(); ++i) {
        sim.send(requests[i]);
        const Received r = sim.read(minTotalMs ? 600 : 250);
        QCOMPARE(r.bytes.size(), replyBytes[i]);
        if (i == 0 && surplus > 0)
            QCOMPARE(r.bytes.right(surplus), QByteArray(surplus, char(0xEE)));
        totalMs += qMax<qint64>(r.lastByteMs, 0);
    }
    QVERIFY2(totalMs >= minTotalMs, qPrintable(QString::number(totalMs)));
}

void TestBoxSim::lateOnlyForSelectedBlock()
{
    Sim sim;
    QVERIFY(sim.start({"--no-pace", "--on", "block#1", "--late", "600"}));
    for (int i = 0; i < 3; ++i) {
        sim.send(blockReq(quint16(32 * i), 32));
        const Received r = sim.read(900, 32);
        QCOMPARE(r.bytes.size(), 32);
        if (i == 1)
            QVERIFY2(r.firstByteMs >= 550, qPrintable(QString::number(r.firstByteMs)));
        else
            QVERIFY2(r.firstByteMs < 400, qPrintable(QString::number(r.firstByteMs)));
    }
}

// The box goes away in the middle of a reply, comes back on a new port under the same
// link name, and at the end takes its link with it.
void TestBoxSim::hangupAndReconnect()
{
    const QString link = dir.filePath("config/vindra/ports/COM3");
    Sim sim;
    QVERIFY(sim.start({"--no-pace", "--hangup-after", "50", "--reconnect-after", "300", "--link", link}));
    QCOMPARE(QFileInfo(link).symLinkTarget(), sim.path);

    sim.send(statusReq());
    const Received cut = sim.read(1000);
    QCOMPARE(cut.bytes.size(), 50);
    QVERIFY(cut.gone);
    char c;
    const ssize_t after = ::read(sim.fd, &c, 1);
    QVERIFY2(after == 0 || (after < 0 && errno == EIO), qPrintable(QString::number(after)));

    // The old port is gone as after a pulled cable, and its number is not handed out
    // again while the emulator runs: a program retrying the old path must never reach
    // another pseudo-terminal, such as the emulator's next one or another test's.
    const QString old = sim.path;
    QVERIFY(!QFileInfo::exists(old));
    sim.closePort(); // as the program does when its port fails
    const QString again = sim.nextLine();
    QVERIFY(!again.isEmpty());
    QVERIFY2(again != old, qPrintable(again));
    QCOMPARE(QFileInfo(link).symLinkTarget(), again);
    QVERIFY(sim.openPort(again));
    sim.send(statusReq());
    QCOMPARE(sim.read(300).bytes.size(), 114); // the hang-up happens once

    QCOMPARE(sim.stop(), 0);
    QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());
}

QTEST_GUILESS_MAIN(TestBoxSim)
#include "tst_boxsim.moc"
