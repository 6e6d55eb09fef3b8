// The link against the box emulator over a real pseudo-terminal, with the real serial
// port: the bytes on the line, replies whole, in pieces, short, long and late, the table
// read, and a box that hangs up.

#include "../shared/boxsimprocess.h"
#include "../shared/testfiles.h"
#include "boxcom.h"
#include "boxrequests.h"
#include "boxsession.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace BR = BoxRequest;

class TestLinkE2E : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void requestBytes_data();
    void requestBytes();
    void pieces_data();
    void pieces();
    void shortReplyEndsOneIdleTimeoutAfterItsLastByte();
    void replyTimeLimit_data();
    void replyTimeLimit();
    void surplusIsDiscarded();
    void idleReceiverDiscards();
    void lateReplyLandsInTheOldDestination();
    void lateBytesNeverStartTheNextReply_data();
    void lateBytesNeverStartTheNextReply();
    void babblingLineLeavesTheReplyUnsettled();
    void replyOutlivesItsAsker();
    void readTables();
    void readTablesPortClosed();
    void readTablesBlockLate();
    void hangUpMidLogAndComeBack();

private:
    // A link opened on the emulator as COM3.
    struct Link {
        std::unique_ptr<BoxSimProcess> sim;
        std::unique_ptr<TCom> com;
        std::unique_ptr<TBoxSession> box;
    };
    Link open(QStringList options, const QByteArray &code = kTestAccessCode);
    static QByteArray bytes(const uchar *p, int n) { return QByteArray(reinterpret_cast<const char *>(p), n); }

    QTemporaryDir dir;
    QByteArray status, tables, log;
};

static QByteArray pattern(int n, int mul, int add)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * mul + add) & 0xFF);
    return b;
}

void TestLinkE2E::initTestCase()
{
    status = pattern(114, 3, 1);
    tables = pattern(6144, 7, 5);
    log = pattern(100 * 32, 11, 2);
    QVERIFY(writeFile(dir.filePath("status.bin"), status));
    QVERIFY(writeFile(dir.filePath("tables.bin"), tables));
    QVERIFY(writeFile(dir.filePath("log.bin"), log));
}

TestLinkE2E::Link TestLinkE2E::open(QStringList options, const QByteArray &code)
{
    Link l;
    options << "--status" << dir.filePath("status.bin") << "--tables" << dir.filePath("tables.bin") << "--log"
            << dir.filePath("log.bin") << "--code" << QString::fromLatin1(code.toHex());
    l.sim = std::make_unique<BoxSimProcess>(options);
    if (!l.sim->started()) {
        qWarning() << "emulator did not start:" << l.sim->errorOutput();
        return l;
    }
    l.com = std::make_unique<TCom>();
    l.com->takePortList({{"COM3:", l.sim->path()}});
    l.com->AccessCode = code;
    l.box = std::make_unique<TBoxSession>(*l.com);
    const QString error = l.box->Open(kTestPortName);
    if (!error.isEmpty()) {
        qWarning() << error;
        l.box.reset();
        l.com.reset();
    }
    return l;
}

void TestLinkE2E::requestBytes_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("four-byte code") << kTestAccessCode;
    QTest::newRow("one-byte code") << QByteArray::fromHex("6B");
    QTest::newRow("no code") << QByteArray();
}

// Every request goes out exactly as the box expects it, and each reply lands where it
// was asked to.
void TestLinkE2E::requestBytes()
{
    QFETCH(QByteArray, code);
    const QString rxLog = dir.filePath("rx-" + QString::fromLatin1(code.toHex()));
    Link l = open({"--no-pace", "--rx-log", rxLog}, code);
    QVERIFY(l.com);
    TCom &com = *l.com;
    TBoxSession &box = *l.box;

    const TBoxReply info = box.ReadBoxInfo();
    QVERIFY(!box.Await(info)); // shorter than 201: ends by its idle timeout
    QVERIFY(info.bytes().startsWith("XRN"));

    const TBoxReply sums = box.ReadCheckSums();
    QVERIFY(box.Await(sums));

    const TBoxReply logReply = box.ReadLoggerData();
    box.Await(logReply);
    QCOMPARE(logReply.received(), log.size());
    QCOMPARE(logReply.bytes().left(log.size()), log);

    const TBoxReply st = box.ReadStatus();
    QVERIFY(box.Await(st));
    QCOMPARE(st.bytes(), status);
    QCOMPARE(bytes(box.StatusBuffer.data(), 114), status);

    QVERIFY(box.Await(box.EraseLog()));
    QCOMPARE(box.ReadTables({}), QString());
    QVERIFY(com.takePortError().isEmpty());

    QByteArray expected;
    expected += code + "\x32";
    expected += code + QByteArray::fromHex("170D00000000");
    expected += code + QByteArray::fromHex("170A00000000");
    expected += code + QByteArray::fromHex("170800000000");
    expected += code + QByteArray::fromHex("170900000000");
    for (int block = 0; block < 192; ++block) {
        const int address = 32 * block; // block 33: 17 0C 04 20 00 02 00 20
        expected += code + QByteArray::fromHex("170C") + char(address >> 8) + char(address & 0xFF)
            + QByteArray::fromHex("00020020");
    }
    QTRY_COMPARE(readFile(rxLog), expected);
}

void TestLinkE2E::pieces_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("one piece") << QStringList{"--no-pace"};
    // Six pieces: the pauses stay under the idle timeout and the whole well inside the
    // reply's overall limit.
    QTest::newRow("many pieces, pauses under the idle timeout") << QStringList{"--no-pace", "--chunk", "20", "--gap", "25"};
    QTest::newRow("at the line rate") << QStringList{};
}

void TestLinkE2E::pieces()
{
    QFETCH(QStringList, options);
    Link l = open(options);
    QVERIFY(l.box);
    const TBoxReply st = l.box->ReadStatus();
    QVERIFY(l.box->Await(st));
    QCOMPARE(st.received(), 114);
    QCOMPARE(st.bytes(), status);
}

void TestLinkE2E::shortReplyEndsOneIdleTimeoutAfterItsLastByte()
{
    Link l = open({"--no-pace", "--short", "50", "--on", "status"});
    QVERIFY(l.box);
    l.box->StatusBuffer.fill(0xAA);
    QElapsedTimer clock;
    clock.start();
    const TBoxReply st = l.box->ReadStatus();
    QVERIFY(!l.box->Await(st));
    // The link counts whole milliseconds, so the end may come up to one early.
    QVERIFY2(clock.elapsed() >= qint64(BR::kStatusTimeout) - 1, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(st.received(), 50);
    QVERIFY(!st.complete());
    QCOMPARE(st.receivedBytes(), status.left(50));
    QCOMPARE(bytes(l.box->StatusBuffer.data(), 50), status.left(50));
    QCOMPARE(bytes(l.box->StatusBuffer.data() + 50, 64), QByteArray(64, char(0xAA))); // the rest keeps what it held
}

void TestLinkE2E::replyTimeLimit_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("complete");
    QTest::newRow("status at the line rate") << QStringList{} << BR::kStatusLength << true;
    QTest::newRow("log of 8192 bytes at the line rate") << QStringList{} << BR::kLoggerDataLength << true;
    // One byte every 40 ms: never 100 ms of silence, but 114 bytes would take 4.5 s.
    QTest::newRow("status trickling") << QStringList{"--no-pace", "--chunk", "1", "--gap", "40"} << BR::kStatusLength << false;
}

// Every reply ends by its overall limit: three times its line time plus its idle timeout.
// A box at the line rate is never cut; one that trickles is, however lively the line.
void TestLinkE2E::replyTimeLimit()
{
    QCOMPARE(TCom::ReplyTimeLimit(BR::kStatusLength, BR::kStatusTimeout), 296u);
    QCOMPARE(TCom::ReplyTimeLimit(BR::kLoggerDataLength, BR::kLoggerDataTimeout), 16080u);
    QFETCH(QStringList, options);
    QFETCH(int, length);
    QFETCH(bool, complete);
    const QByteArray fullLog = pattern(8192, 5, 3);
    QVERIFY(writeFile(dir.filePath("log8k.bin"), fullLog));
    BoxSimProcess sim(options + QStringList{"--status", dir.filePath("status.bin"), "--log", dir.filePath("log8k.bin")});
    QVERIFY(sim.started());
    TCom com;
    com.takePortList({{"COM3:", sim.path()}});
    com.AccessCode = kTestAccessCode;
    TBoxSession box(com);
    QVERIFY(box.Open(kTestPortName).isEmpty());

    const bool log = length == BR::kLoggerDataLength;
    const quint32 idle = log ? BR::kLoggerDataTimeout : BR::kStatusTimeout;
    QElapsedTimer clock;
    clock.start();
    const TBoxReply reply = log ? box.ReadLoggerData() : box.ReadStatus();
    QCOMPARE(box.Await(reply), complete);
    const qint64 ms = clock.elapsed();
    QCOMPARE(reply.cut(), !complete);
    QCOMPARE(com.ReplyCut(), !complete);
    if (complete) {
        QCOMPARE(reply.bytes(), log ? fullLog : status);
        QVERIFY2(ms < TCom::ReplyTimeLimit(length, idle), qPrintable(QString::number(ms)));
    } else {
        // Cut at its limit (the link's clock may round a millisecond away), long before
        // the 4.5 s the trickle would take; what came is kept.
        QVERIFY2(ms >= 295 && ms < 2000, qPrintable(QString::number(ms)));
        QVERIFY2(reply.received() > 0 && reply.received() < 20, qPrintable(QString::number(reply.received())));
        QCOMPARE(reply.receivedBytes(), status.left(reply.received()));
    }
}

void TestLinkE2E::surplusIsDiscarded()
{
    Link l = open({"--no-pace", "--surplus", "20", "--on", "status#0"});
    QVERIFY(l.box);
    const TBoxReply first = l.box->ReadStatus();
    QVERIFY(l.box->Await(first));
    QTest::qWait(150); // the surplus arrives and is thrown away
    const TBoxReply second = l.box->ReadStatus();
    QVERIFY(l.box->Await(second));
    QCOMPARE(first.bytes(), status);
    QCOMPARE(second.bytes(), status);
}

void TestLinkE2E::idleReceiverDiscards()
{
    Link l = open({"--no-pace"});
    QVERIFY(l.box);
    // A request written around the receiver: its reply finds the receiver idle.
    l.com->SendParams(l.com->AccessCode + QByteArray::fromHex("170800000000"));
    QTest::qWait(300);
    QCOMPARE(l.com->RxCount(), l.com->RxExpected());
    QVERIFY(l.com->current().isNull());
    QCOMPARE(bytes(l.box->StatusBuffer.data(), 114), QByteArray(114, '\0'));
    const TBoxReply st = l.box->ReadStatus();
    QVERIFY(l.box->Await(st));
    QCOMPARE(st.bytes(), status);
}

void TestLinkE2E::lateReplyLandsInTheOldDestination()
{
    Link l = open({"--no-pace", "--late", "400", "--on", "status#0"});
    QVERIFY(l.box);
    const TBoxReply st = l.box->ReadStatus();
    QVERIFY(!l.box->Await(st));
    QCOMPARE(st.received(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(st.received(), 114, 3000);
    QCOMPARE(st.bytes(), status);
    QCOMPARE(bytes(l.box->StatusBuffer.data(), 114), status); // and in the record the program reads
}

void TestLinkE2E::lateBytesNeverStartTheNextReply_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("receivedWhenGivenUp");
    QTest::newRow("reply 150 ms late") << QStringList{"--no-pace", "--late", "150", "--on", "status#0"} << 0;
    QTest::newRow("reply paused 150 ms after 50 bytes") << QStringList{"--no-pace", "--chunk", "50", "--gap", "150"} << 50;
}

// The status reply's wait gives up after 100 ms of silence, and the rest of the reply comes
// after that, while the next request is about to go out. The next request waits for the
// line to fall quiet, so the late bytes land in their own reply, and the next reply is the
// box's own: the identity text and its NUL, nothing before it.
void TestLinkE2E::lateBytesNeverStartTheNextReply()
{
    QFETCH(QStringList, options);
    Link l = open(options);
    QVERIFY(l.box);
    const TBoxReply st = l.box->ReadStatus();
    QVERIFY(!l.box->Await(st));
    QTEST(st.received(), "receivedWhenGivenUp");
    const TBoxReply info = l.box->ReadBoxInfo();
    l.box->Await(info);
    QCOMPARE(info.receivedBytes(), QByteArray("XRN V2.1 09/04/03\0", 18));
    QCOMPARE(st.receivedBytes(), status);
    QCOMPARE(bytes(l.box->StatusBuffer.data(), 114), status);
}

// A box that keeps sending after a whole reply (1.1 s of surplus at the line rate): the
// next request waits for a quiet line up to its limit, then goes out all the same. Its
// reply fills up with the surplus and never counts as whole, and the status record keeps
// the box's last real reply.
void TestLinkE2E::babblingLineLeavesTheReplyUnsettled()
{
    Link l = open({"--surplus", "2000", "--on", "status#0"});
    QVERIFY(l.box);
    const TBoxReply first = l.box->ReadStatus();
    QVERIFY(l.box->Await(first));
    QCOMPARE(first.bytes(), status);
    QTest::qWait(50); // the surplus flows
    QElapsedTimer clock;
    clock.start();
    const TBoxReply second = l.box->ReadStatus();
    const qint64 settling = clock.elapsed();
    QVERIFY(!l.box->Await(second));
    QVERIFY(second.unsettled());
    QVERIFY(!second.whole());
    QCOMPARE(second.receivedBytes(), QByteArray(114, char(0xEE)));
    QCOMPARE(bytes(l.box->StatusBuffer.data(), 114), status);
    // It waited for its limit: a quiet idle timeout, and the overall limit of a status reply.
    const qint64 limit = BR::kStatusTimeout + TCom::ReplyTimeLimit(BR::kStatusLength, BR::kStatusTimeout);
    QVERIFY2(settling >= limit - 2 && settling < limit + 300, qPrintable(QString::number(settling)));
}

// A reply whose asker let go of it before it came: the late bytes land in the reply the
// link still holds, and nothing is written into memory the asker released (the address
// sanitizer would say so). The next request gets its own reply whole.
void TestLinkE2E::replyOutlivesItsAsker()
{
    Link l = open({"--no-pace", "--late", "300", "--on", "status#0"});
    QVERIFY(l.box);
    {
        const TBoxReply st = l.box->ReadStatus();
        QVERIFY(!l.box->Await(st));
        QCOMPARE(st.received(), 0);
    } // the asker is gone; the link still holds the reply in progress
    QTRY_COMPARE_WITH_TIMEOUT(l.com->RxCount(), 114, 3000);
    QCOMPARE(l.com->current().bytes(), status);
    QCOMPARE(bytes(l.box->StatusBuffer.data(), 114), status);
    const TBoxReply next = l.box->ReadStatus();
    QVERIFY(l.box->Await(next));
    QCOMPARE(next.bytes(), status);
}

void TestLinkE2E::readTables()
{
    Link l = open({"--no-pace"});
    QVERIFY(l.box);
    QList<int> positions;
    QCOMPARE(l.box->ReadTables([&](int p) { positions << p; }), QString());
    QCOMPARE(bytes(l.box->TableBuffer.data(), 6144), tables);
    QCOMPARE(positions.size(), 194);
    QCOMPARE(positions.first(), 0);
    QCOMPARE(positions.last(), 100);
    QCOMPARE(positions[11], 5); // block 10: 1000 / 191
    QVERIFY(std::is_sorted(positions.begin(), positions.end()));
}

void TestLinkE2E::readTablesPortClosed()
{
    TCom com;
    TBoxSession box(com);
    QList<int> positions;
    QCOMPARE(box.ReadTables([&](int p) { positions << p; }), QStringLiteral("Box not responding"));
    QCOMPARE(positions.last(), 0);
}

void TestLinkE2E::readTablesBlockLate()
{
    Link l = open({"--no-pace", "--late", "300", "--on", "block#10"});
    QVERIFY(l.box);
    QList<int> positions;
    QCOMPARE(l.box->ReadTables([&](int p) { positions << p; }), QStringLiteral("Box not responding"));
    QCOMPARE(positions.last(), 6); // block 11 was about to go: 1100 / 191
    QCOMPARE(bytes(l.box->TableBuffer.data(), 320), tables.left(320));
}

// The box hangs up in the middle of the log: the wait ends, the error is reported once,
// and the next opening works on the box that came back.
void TestLinkE2E::hangUpMidLogAndComeBack()
{
    const QString link = dir.filePath("COM3");
    BoxSimProcess sim({"--hangup-after", "3000", "--reconnect-after", "300", "--link", link, "--log",
                       dir.filePath("log.bin"), "--status", dir.filePath("status.bin")});
    QVERIFY(sim.started());
    TCom com;
    com.takePortList({{"COM3:", link}});
    com.AccessCode = kTestAccessCode;
    TBoxSession box(com);
    QVERIFY(box.Open(kTestPortName).isEmpty());
    QSignalSpy failed(&com, &TCom::portFailed);

    QElapsedTimer clock;
    clock.start();
    const TBoxReply logReply = box.ReadLoggerData();
    QVERIFY(!box.Await(logReply));
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(logReply.received() > 0 && logReply.received() <= 3000);
    const QString error = com.takePortError();
    QVERIFY2(error.startsWith(QStringLiteral("Error ")), qPrintable(error));
    QCOMPARE(failed.size(), 1);
    QVERIFY(!com.isOpen());
    QVERIFY(box.ReadStatus().isNull());

    QVERIFY(!sim.waitForNextPath(5000).isEmpty());
    QCOMPARE(box.Open(kTestPortName), QString());
    const TBoxReply st = box.ReadStatus();
    QVERIFY(box.Await(st));
    QCOMPARE(st.bytes(), status);
    QCOMPARE(failed.size(), 1);
}

QTEST_GUILESS_MAIN(TestLinkE2E)
#include "tst_link_e2e.moc"
