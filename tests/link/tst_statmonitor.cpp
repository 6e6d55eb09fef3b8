// The live status monitor against the box emulator: what the labels show cycle by cycle,
// short and missing replies, and a cable pulled and put back.

#include "../common/boxsimprocess.h"
#include "boxcom.h"
#include "boxsession.h"
#include "statmonitor.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

class TestStatMonitor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void labelsTrailTheBoxByOneCycle();
    void shortReplyMixesNewAndOld();
    void silentBoxKeepsTheLastValues();
    void cablePulledAndPutBack();

private:
    struct Monitor {
        std::unique_ptr<BoxSimProcess> sim;
        std::unique_ptr<TCom> com;
        std::unique_ptr<TBoxSession> box;
        std::unique_ptr<TStat> stat;
        QStringList messages;
    };
    std::unique_ptr<Monitor> start(const QStringList &options, const QString &device = {});
    static int requests(const QString &rxLog) {
        QFile f(rxLog);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count(QByteArray::fromHex("5AC307E1170800000000"))) : 0;
    }
    QTemporaryDir dir;
    QByteArray record;
    std::array<uchar, kStatusBufferSize> startRecord{}; // the status record the session starts with
};

void TestStatMonitor::initTestCase()
{
    record = QByteArray(114, '\0');
    record[42] = 0x00; record[43] = 0x19;         // undriven wheel 1: 0.25 km/t
    record[46] = 0x08; record[47] = 0x00;         // water 40.0
    record[54] = char(0x03); record[55] = char(0xE8); // RPM 1000
    record[68] = char(0xF1); record[69] = 0x00;   // lambda -3840: AFR
    record[96] = 1;                               // KL15 on
    QFile f(dir.filePath("status.bin"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(record);
}

void TestStatMonitor::init()
{
    startRecord.fill(0); // as at the start of a run
}

std::unique_ptr<TestStatMonitor::Monitor> TestStatMonitor::start(const QStringList &options, const QString &device)
{
    auto m = std::make_unique<Monitor>();
    m->sim = std::make_unique<BoxSimProcess>(options + QStringList{"--no-pace", "--status", dir.filePath("status.bin")});
    if (!m->sim->started())
        return m;
    m->com = std::make_unique<TCom>();
    m->com->takePortList({{"COM3:", device.isEmpty() ? m->sim->path() : device}});
    m->com->AccessCode = QByteArray::fromHex("5AC307E1");
    m->box = std::make_unique<TBoxSession>(*m->com);
    m->box->StatusBuffer = startRecord;
    if (!m->box->Open(QByteArray("COM3\0", 5)).isEmpty())
        return m;
    m->stat = std::make_unique<TStat>(*m->box);
    m->stat->PortName = [] { return QByteArray("COM3\0", 5); };
    Monitor *raw = m.get();
    m->stat->Message = [raw](const QString &text) { raw->messages << text; };
    return m;
}

void TestStatMonitor::labelsTrailTheBoxByOneCycle()
{
    const QString rxLog = dir.filePath("rx1.bin");
    auto m = start({"--rx-log", rxLog});
    QVERIFY(m->stat);
    QCOMPARE(m->stat->valueLabel("WaterTempLabel")->text(), QStringLiteral("NA"));
    m->stat->show();
    // The first cycle shows the all-zero record, the next the box's reply.
    QTRY_COMPARE_WITH_TIMEOUT(m->stat->valueLabel("WaterTempLabel")->text(), QStringLiteral("120.0 Gr C"), 2000);
    QCOMPARE(m->stat->valueLabel("KL15Label")->text(), QStringLiteral("Off"));
    QCOMPARE(m->stat->valueLabel("Chokerlabel")->text(), QStringLiteral("-100 %"));
    QTRY_COMPARE_WITH_TIMEOUT(m->stat->valueLabel("RPMLabel")->text(), QStringLiteral("941 RPM"), 2000);
    QCOMPARE(m->stat->valueLabel("WaterTempLabel")->text(), QStringLiteral("40.0 Gr C"));
    QCOMPARE(m->stat->valueLabel("LambdaVoltageLabel")->text(), QStringLiteral("AFR 19.11"));
    QCOMPARE(m->stat->valueLabel("Undrivlabel")->text(), QStringLiteral("  0.3 km/t,   0.0 km/t"));
    QCOMPARE(m->stat->valueLabel("KL15Label")->text(), QStringLiteral("On"));

    // About five cycles a second; none while the window is hidden.
    const int before = requests(rxLog);
    QTest::qWait(2000);
    const int cycles = requests(rxLog) - before;
    QVERIFY2(cycles >= 6 && cycles <= 11, qPrintable(QString::number(cycles)));
    m->stat->hide();
    QTest::qWait(500);
    const int hidden = requests(rxLog);
    QTest::qWait(600);
    QCOMPARE(requests(rxLog), hidden);
    QVERIFY(m->messages.isEmpty());
}

void TestStatMonitor::shortReplyMixesNewAndOld()
{
    startRecord.fill(0xFF);
    auto m = start({"--short", "50", "--on", "status"});
    QVERIFY(m->stat);
    m->stat->show();
    QTRY_COMPARE_WITH_TIMEOUT(m->stat->valueLabel("WaterTempLabel")->text(), QStringLiteral("40.0 Gr C"), 2000);
    QCOMPARE(m->stat->valueLabel("PotmeterLabel")->text(), QStringLiteral("83.3 Volt")); // 0xFFFF / 787, still old
    QCOMPARE(m->stat->valueLabel("KL15Label")->text(), QStringLiteral("On"));            // byte 96: old 0xFF
}

void TestStatMonitor::silentBoxKeepsTheLastValues()
{
    startRecord[54] = 0x03;
    startRecord[55] = 0xE8;
    const QString rxLog = dir.filePath("rx2.bin");
    auto m = start({"--silent", "--on", "status", "--rx-log", rxLog});
    QVERIFY(m->stat);
    m->stat->show();
    QTRY_COMPARE_WITH_TIMEOUT(m->stat->valueLabel("RPMLabel")->text(), QStringLiteral("941 RPM"), 2000);
    QTest::qWait(1200);
    QCOMPARE(m->stat->valueLabel("RPMLabel")->text(), QStringLiteral("941 RPM"));
    QVERIFY(requests(rxLog) >= 4); // polling goes on at its pace
    QVERIFY(m->messages.isEmpty());
}

// The emulator hangs up in the middle of a reply and comes back on a new terminal: one
// message for the failure, and the monitor shows the box again without being reopened.
void TestStatMonitor::cablePulledAndPutBack()
{
    const QString link = dir.filePath("COM3");
    auto m = start({"--hangup-after", "1000", "--reconnect-after", "500", "--link", link}, link);
    QVERIFY(m->stat);
    m->stat->show();
    QTRY_VERIFY_WITH_TIMEOUT(!m->messages.isEmpty(), 5000);
    QVERIFY2(m->messages.first().startsWith(QStringLiteral("Error ")), qPrintable(m->messages.first()));
    QVERIFY(m->stat->isVisible());
    // Clear the last values and see them cleared, so that the RPM seen next comes from the
    // box that came back, not from before the cable was pulled.
    m->box->StatusBuffer[54] = 0;
    m->box->StatusBuffer[55] = 0;
    QTRY_COMPARE_WITH_TIMEOUT(m->stat->valueLabel("RPMLabel")->text(), QStringLiteral("0 RPM"), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(m->stat->valueLabel("RPMLabel")->text(), QStringLiteral("941 RPM"), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(m->com->isOpen(), 2000);
    const int shown = int(m->messages.size());
    QTest::qWait(1000);
    QVERIFY2(int(m->messages.size()) == shown, qPrintable(m->messages.join(" | "))); // nothing repeated while it works
    QVERIFY(shown <= 3);
}

QTEST_MAIN(TestStatMonitor)
#include "tst_statmonitor.moc"
