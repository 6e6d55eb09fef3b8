// The live status monitor against the box emulator: what the labels show cycle by cycle,
// short and missing replies, and a cable pulled and put back; and its recordings, row by
// row against the emulator's moving engine, through silences, a pulled cable and write
// failures.

#include "../shared/boxsimprocess.h"
#include "../shared/smallfilesystem.h"
#include "../shared/testfiles.h"
#include "boxcom.h"
#include "boxsession.h"
#include "content.h"
#include "cyclerows.h"
#include "driveread.h"
#include "limitsdialog.h"
#include "numberformat.h"
#include "recordingwriter.h"
#include "statmonitor.h"
#include "statuscondition.h"
#include "statusvalues.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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
    void recordingFollowsTheBox_data();
    void recordingFollowsTheBox();
    void recordingThroughLineFaults_data();
    void recordingThroughLineFaults();
    void recordingThroughAPulledCable();
    void writeFailureStopsTheRecording_data();
    void writeFailureStopsTheRecording();
    void recordingOntoAFileBeingRecorded();
    void clickDuringACycleWaitsForItsEnd();
    void slowFileHoldsNoCycleUp();
    void limitCrossingsTurnRedAndMarkOnce();
    void markerKeyDuringARecording();
    void autoRecordFollowsThePedal();
    void autoRecordWriteFailureStopsIt();
    void autoRecordRefusesAFaultyCondition();
    void autoRecordTakesMarkersAndGivesWayToOptag();
    void escapeNeverClosesTheMonitor_data();
    void escapeNeverClosesTheMonitor();
    void closingWhileRecordingAsks_data();
    void closingWhileRecordingAsks();
    void autoLineTellsTheConditionAsItIsNow();
    void fitsTheScreen_data();
    void fitsTheScreen();

private:
    struct Monitor {
        std::unique_ptr<BoxSimProcess> sim;
        std::unique_ptr<TCom> com;
        std::unique_ptr<TBoxSession> box;
        std::unique_ptr<TStat> stat;
        QStringList messages;
    };
    // The emulator answers from `status.bin` unless `moving`: then its moving engine. It
    // sends at once unless `paced`: then at the line rate.
    std::unique_ptr<Monitor> start(const QStringList &options, const QString &device = {}, bool moving = false,
                                   bool paced = false);
    static int requests(const QString &rxLog)
    {
        QFile f(rxLog);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count(kTestAccessCode + QByteArray::fromHex("170800000000"))) : 0;
    }
    QTemporaryDir dir;
    QByteArray record;
    std::array<uchar, kStatusBufferSize> startRecord{}; // the status record the session starts with
};

void TestStatMonitor::initTestCase()
{
    record = QByteArray(114, '\0');
    record[42] = 0x00;
    record[43] = 0x19; // undriven wheel 1: 0.25 km/t
    record[46] = 0x08;
    record[47] = 0x00; // water 40.0
    record[54] = char(0x03);
    record[55] = char(0xE8); // RPM 1000
    record[68] = char(0xF1);
    record[69] = 0x00; // lambda -3840: AFR
    record[96] = 1;    // KL15 on
    QFile f(dir.filePath("status.bin"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(record);
}

void TestStatMonitor::init()
{
    startRecord.fill(0); // as at the start of a run
}

std::unique_ptr<TestStatMonitor::Monitor> TestStatMonitor::start(const QStringList &options, const QString &device,
                                                                 bool moving, bool paced)
{
    auto m = std::make_unique<Monitor>();
    QStringList all = options;
    if (!paced)
        all << "--no-pace";
    if (!moving)
        all << "--status" << dir.filePath("status.bin");
    m->sim = std::make_unique<BoxSimProcess>(all);
    if (!m->sim->started())
        return m;
    m->com = std::make_unique<TCom>();
    m->com->takePortList({{"COM3:", device.isEmpty() ? m->sim->path() : device}});
    m->com->AccessCode = kTestAccessCode;
    m->box = std::make_unique<TBoxSession>(*m->com);
    m->box->StatusBuffer = startRecord;
    if (!m->box->Open(kTestPortName).isEmpty())
        return m;
    m->stat = std::make_unique<TStat>(*m->box);
    m->stat->PortName = [] { return kTestPortName; };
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
    // The line under the buttons: the pace achieved and the cycles without an answer (how
    // many is counted by the tests of the monitor's figures and of a silent box: a busy
    // machine may let one cycle here go past its limit).
    const QString line = m->stat->CycleLabel->text();
    const QRegularExpressionMatch pace =
        QRegularExpression("^(\\d+,\\d) cyklusser/s over de sidste 10 s \u00B7 \\d+ uden svar$").match(line);
    QVERIFY2(pace.hasMatch(), qPrintable(line));
    const double perSecond = pace.captured(1).replace(',', '.').toDouble();
    QVERIFY2(perSecond >= 4.0 && perSecond <= 5.5, qPrintable(line));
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
    int cycles = 0;
    connect(m->stat.get(), &TStat::cycleEnded, this, [&] { ++cycles; });
    m->stat->show();
    QTRY_COMPARE_WITH_TIMEOUT(m->stat->valueLabel("RPMLabel")->text(), QStringLiteral("941 RPM"), 2000);
    QTest::qWait(1200);
    QCOMPARE(m->stat->valueLabel("RPMLabel")->text(), QStringLiteral("941 RPM"));
    QVERIFY(requests(rxLog) >= 4); // polling goes on at its pace
    QVERIFY(m->messages.isEmpty());
    // Every cycle but the first, which had no request before it, went without an answer;
    // the values keep their look (no value judged on a record the box never sent).
    QVERIFY2(m->stat->CycleLabel->text().endsWith(QStringLiteral(" \u00B7 %1 uden svar").arg(cycles - 1)),
             qPrintable(m->stat->CycleLabel->text() + " after " + QString::number(cycles)));
    QVERIFY(!m->stat->valueLabel("KL87VoltageLabel")->autoFillBackground());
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

namespace {

// The values the emulator's moving engine sends, request by request.
std::vector<TStatusValues> engineValues(int count)
{
    boxsim::StatusEngine engine;
    std::vector<TStatusValues> out;
    for (int i = 0; i < count; ++i) {
        const boxsim::Bytes b = engine.next();
        out.push_back(statusValues(QByteArrayView(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()))));
    }
    return out;
}

bool rowHolds(const TDrive &rec, qsizetype row, const TStatusValues &values)
{
    for (int c = 0; c < kStatusColumnCount; ++c) {
        const double v = rec.columns[size_t(c)].value(size_t(row));
        if (!(v == values[size_t(c)] || (std::isnan(v) && std::isnan(values[size_t(c)]))))
            return false;
    }
    return true;
}

// Which request of the engine each row of a recording answers: -1 for a row without an
// answer, whose values must all be empty. The answered rows must follow the engine in
// order, each one a request after the row before.
QList<int> engineSteps(const TDrive &rec, QString &why)
{
    const std::vector<TStatusValues> engine = engineValues(400);
    QList<int> steps;
    int last = -1;
    for (qsizetype r = 0; r < rec.rowCount(); ++r) {
        if (!rec.answered[size_t(r)]) {
            for (int c = 0; c < kStatusColumnCount; ++c)
                if (!std::isnan(rec.columns[size_t(c)].value(size_t(r))))
                    why = QStringLiteral("row %1 has no answer but a value in %2").arg(r).arg(rec.columns[c].name);
            steps << -1;
            continue;
        }
        int step = last + 1;
        while (step < int(engine.size()) && !rowHolds(rec, r, engine[size_t(step)]))
            ++step;
        if (step == int(engine.size())) {
            why = QStringLiteral("row %1 holds no values the box sent after request %2").arg(r).arg(last);
            return steps;
        }
        steps << step;
        last = step;
    }
    return steps;
}

// Clicks the record button of a monitor.
void clickOptag(TStat &stat)
{
    QTest::mouseClick(stat.RecordButton, Qt::LeftButton);
}

} // namespace

// Every row of a recording holds exactly the numbers the box sent in its cycle, in order;
// a request without a whole reply (silent, or short) gives a row answered 0 with no values,
// and never the values before it again.
void TestStatMonitor::recordingFollowsTheBox_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QList<int>>("faulted"); // status requests (0-based) without a whole reply

    QStringList silent{"--silent"}, shortened{"--short", "50"};
    for (int k : {8, 9, 10, 11})
        silent << "--on" << QStringLiteral("status#%1").arg(k);
    for (int k : {8, 10})
        shortened << "--on" << QStringLiteral("status#%1").arg(k);
    QTest::newRow("every reply") << QStringList() << QList<int>();
    QTest::newRow("silent stretch") << silent << QList<int>{8, 9, 10, 11};
    QTest::newRow("short replies") << shortened << QList<int>{8, 10};
}

void TestStatMonitor::recordingFollowsTheBox()
{
    QFETCH(QStringList, faults);
    QFETCH(QList<int>, faulted);
    static int run = 0;
    const QString rxLog = dir.filePath(QStringLiteral("rx-record-%1.bin").arg(++run));
    const QString path = dir.filePath(QStringLiteral("record-%1.csv").arg(run));
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    auto m = start(faults + QStringList{"--rx-log", rxLog}, {}, true);
    QVERIFY(m->stat);
    QStringList offered;
    std::optional<QString> answer = path;
    m->stat->SaveFile = [&](const QString &name, const QString &filter) {
        offered << name + QLatin1Char(' ') + filter;
        return answer;
    };
    m->stat->show();
    QTRY_VERIFY_WITH_TIMEOUT(requests(rxLog) >= 4, 3000);
    clickOptag(*m->stat);
    QVERIFY(m->stat->isRecording());
    QCOMPARE(m->stat->RecordButton->text(), QStringLiteral("Stop optagelse"));
    QVERIFY(m->stat->RecordingLabel->text().startsWith(QFileInfo(path).fileName()));
    QTRY_VERIFY_WITH_TIMEOUT(requests(rxLog) >= 18, 8000);
    clickOptag(*m->stat);
    QVERIFY(!m->stat->isRecording());
    QCOMPARE(m->stat->RecordButton->text(), QStringLiteral("Optag\u2026"));

    // The first file is offered in the home folder, the next in the folder of the last
    // recording; cancelling records nothing.
    const QRegularExpression name(QStringLiteral("/status-\\d{8}-\\d{6}\\.csv Optagelse\\|\\*\\.csv$"));
    QVERIFY2(offered.value(0).startsWith(home.path() + "/status-") && name.match(offered.value(0)).hasMatch(),
             qPrintable(offered.value(0)));
    answer = std::nullopt;
    clickOptag(*m->stat);
    QVERIFY2(offered.value(1).startsWith(dir.path() + "/status-") && name.match(offered.value(1)).hasMatch(),
             qPrintable(offered.value(1)));
    QVERIFY(!m->stat->isRecording());

    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    const TDrive &rec = *read.drive;
    QVERIFY(!rec.lastRowCut);
    QCOMPARE(rec.rowCount(), m->stat->recording().rowCount());
    QVERIFY2(rec.rowCount() >= 12, qPrintable(QString::number(rec.rowCount())));
    QString why;
    const QList<int> steps = engineSteps(rec, why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // Each cycle asked once: between two answered rows lie as many rows without an answer
    // as requests went unanswered, and those are exactly the ones the box failed.
    QVERIFY(steps.first() >= 0 && steps.last() >= 0);
    std::set<int> unanswered;
    int last = steps.first(), gap = 0;
    for (const int step : steps.mid(1)) {
        if (step < 0) {
            ++gap;
            continue;
        }
        QCOMPARE(step - last - 1, gap);
        for (int k = last + 1; k < step; ++k)
            unanswered.insert(k);
        last = step;
        gap = 0;
    }
    QCOMPARE(unanswered, std::set<int>(faulted.begin(), faulted.end()));
    for (qsizetype r = 1; r < rec.rowCount(); ++r)
        QVERIFY(rec.seconds[size_t(r)] > rec.seconds[size_t(r - 1)]);
    QVERIFY(m->messages.isEmpty());
}

// A box whose replies pause longer than the idle timeout inside themselves, or that sends
// a surplus after a reply while the next cycle is due: the rest of a reply, or the
// surplus, never becomes the start of the next one. Every answered row holds exactly what
// the engine sent for one request; a cut reply is a row without an answer.
void TestStatMonitor::recordingThroughLineFaults_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("paced");
    QTest::addColumn<bool>("everyRowAnswered");
    // 100 bytes, 220 ms, 14 bytes: each cycle, 200 ms after its request, finds 100 bytes and
    // the rest still to come, and the rest comes within the silence the next request waits
    // for after a wait gave up (one idle timeout, 100 ms), with 80 ms to spare for an
    // emulator slow to answer (at 250 ms, a sanitizer build beside a compiler overran the
    // 50 ms that left). A pause past that silence shifts the next reply: an unframed line
    // cannot tell.
    QTest::newRow("replies paused past the idle timeout") << QStringList{"--chunk", "100", "--gap", "220"} << false << false;
    QTest::newRow("surplus after a reply") << QStringList{"--surplus", "400", "--on", "status#6"} << true << true;
}

void TestStatMonitor::recordingThroughLineFaults()
{
    QFETCH(QStringList, faults);
    QFETCH(bool, paced);
    QFETCH(bool, everyRowAnswered);
    static int run = 0;
    const QString rxLog = dir.filePath(QStringLiteral("rx-faults-%1.bin").arg(++run));
    const QString path = dir.filePath(QStringLiteral("faults-%1.csv").arg(run));
    auto m = start(faults + QStringList{"--rx-log", rxLog}, {}, true, paced);
    QVERIFY(m->stat);
    m->stat->SaveFile = [&](const QString &, const QString &) { return std::optional<QString>(path); };
    m->stat->show();
    QTRY_VERIFY_WITH_TIMEOUT(requests(rxLog) >= 3, 3000); // past the first cycle, which has no request before it
    clickOptag(*m->stat);
    QVERIFY(m->stat->isRecording());
    QTRY_VERIFY_WITH_TIMEOUT(requests(rxLog) >= 14, 15000);
    clickOptag(*m->stat);
    QVERIFY(!m->stat->isRecording());

    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QVERIFY(read.drive->rowCount() >= 8);
    QString why;
    const QList<int> steps = engineSteps(*read.drive, why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    if (everyRowAnswered)
        QVERIFY2(!steps.contains(-1), qPrintable(QString::number(steps.indexOf(-1))));
    QVERIFY(m->messages.isEmpty());
}

// The cable is pulled during a recording and put back: rows before, rows without an answer
// while the box is gone, rows after, each answered row holding what the box sent then and
// nothing older. Closing the monitor ends the recording.
void TestStatMonitor::recordingThroughAPulledCable()
{
    const QString link = dir.filePath("COM3-recording");
    const QString path = dir.filePath("pulled.csv");
    auto m = start({"--hangup-after", "2000", "--reconnect-after", "500", "--link", link}, link, true);
    QVERIFY(m->stat);
    m->stat->SaveFile = [&](const QString &, const QString &) { return std::optional<QString>(path); };
    m->stat->show();
    clickOptag(*m->stat);
    QVERIFY(m->stat->isRecording());
    QTRY_VERIFY_WITH_TIMEOUT(!m->messages.isEmpty(), 10000);
    const qint64 rowsAtFailure = m->stat->recording().rowCount();
    QTRY_VERIFY_WITH_TIMEOUT(m->stat->recording().rowCount() >= rowsAtFailure + 15, 10000);
    QVERIFY(m->stat->isRecording()); // a pulled cable does not end the recording

    m->stat->hide();
    QVERIFY(!m->stat->isRecording());
    QCOMPARE(m->stat->RecordButton->text(), QStringLiteral("Optag\u2026"));
    const qint64 size = QFileInfo(path).size();
    QTest::qWait(600);
    QCOMPARE(QFileInfo(path).size(), size);

    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QString why;
    const QList<int> steps = engineSteps(*read.drive, why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const qsizetype firstGone = steps.indexOf(-1, 1);
    const qsizetype lastGone = steps.lastIndexOf(-1);
    QVERIFY2(firstGone >= 4, qPrintable(QString::number(firstGone)));
    QVERIFY2(steps.size() - lastGone > 3, qPrintable(QString("%1 of %2").arg(lastGone).arg(steps.size())));
}

enum class RecordTarget { DevFull, FullFileSystem, FileRemoved };

void TestStatMonitor::writeFailureStopsTheRecording_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("/dev/full") << int(RecordTarget::DevFull) << "No space left on device";
    QTest::newRow("full file system") << int(RecordTarget::FullFileSystem) << "No space left on device";
    QTest::newRow("file removed") << int(RecordTarget::FileRemoved) << "blev slettet";
}

// A write that fails ends the recording with a message that says why, the rows before it
// stay readable, and the monitor polls on while the message is open.
void TestStatMonitor::writeFailureStopsTheRecording()
{
    QFETCH(int, target);
    QFETCH(QString, reason);
    QTemporaryDir place;
    QString path = place.filePath("rec.csv");
    std::optional<SmallFileSystem> small; // unmounted when the row ends
    if (RecordTarget(target) == RecordTarget::DevFull) {
        path = "/dev/full";
    } else if (RecordTarget(target) == RecordTarget::FullFileSystem) {
        small.emplace(place.filePath("small"), "8k");
        if (!small->skipReason().isEmpty())
            QSKIP(qPrintable(small->skipReason()));
        QVERIFY2(small->mounted(), qPrintable(small->error()));
        path = small->filePath("rec.csv");
    }

    auto m = start({}, {}, true);
    QVERIFY(m->stat);
    int cycles = 0, cyclesWhileOpen = -1;
    connect(m->stat.get(), &TStat::cycleEnded, this, [&] { ++cycles; });
    Monitor *raw = m.get();
    m->stat->Message = [&, raw](const QString &text) {
        raw->messages << text;
        const int before = cycles;
        QTest::qWait(1000); // the user reads the message
        cyclesWhileOpen = cycles - before;
    };
    m->stat->SaveFile = [&](const QString &, const QString &) { return std::optional<QString>(path); };
    m->stat->show();
    QTRY_VERIFY_WITH_TIMEOUT(cycles >= 2, 3000);
    clickOptag(*m->stat);
    if (RecordTarget(target) == RecordTarget::FileRemoved) {
        QTRY_VERIFY_WITH_TIMEOUT(m->stat->recording().rowCount() >= 3, 3000);
        QVERIFY(QFile::remove(path));
    }
    QTRY_VERIFY_WITH_TIMEOUT(cyclesWhileOpen >= 0, 15000);
    QCOMPARE(m->messages.size(), 1);
    const QString message = m->messages.first();
    QVERIFY2(message.contains(reason) && message.contains(QFileInfo(path).fileName()), qPrintable(message));
    QVERIFY(!m->stat->isRecording());
    QCOMPARE(m->stat->RecordButton->text(), QStringLiteral("Optag\u2026"));
    QVERIFY2(cyclesWhileOpen >= 2, qPrintable(QString::number(cyclesWhileOpen)));

    if (RecordTarget(target) == RecordTarget::FullFileSystem) {
        // Every row written before the disk filled is there, whole.
        const TDriveRead read = readDrive(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QVERIFY(!read.drive->lastRowCut);
        QVERIFY(read.drive->rowCount() > 0);
        QCOMPARE(read.drive->rowCount(), m->stat->recording().rowCount());
        QVERIFY2(message.contains(QStringLiteral("efter %1 rækker").arg(read.drive->rowCount())), qPrintable(message));
    }
}

// "Optag…" onto a file that another recording is writing (a vindra-cli run, or a second
// program) is refused with a message, and the other recording's rows stay as they were and
// go on.
void TestStatMonitor::recordingOntoAFileBeingRecorded()
{
    QTemporaryDir place;
    const QString path = place.filePath("busy.csv");
    TRecordingWriter other;
    TCycleRows rows;
    QVERIFY(other.start(path));
    for (int i = 0; i < 3; ++i)
        QVERIFY(other.addRow(rows.cycleRow(true, QByteArrayView(record), other.elapsedMs())));
    const QByteArray before = readFile(path);

    auto m = start({}, {}, true);
    QVERIFY(m->stat);
    m->stat->SaveFile = [&](const QString &, const QString &) { return std::optional<QString>(path); };
    m->stat->show();
    clickOptag(*m->stat);
    QTRY_COMPARE_WITH_TIMEOUT(m->messages.size(), 1, 3000);
    QCOMPARE(m->messages.first(),
             "Optagelsen kunne ikke starte. Kan ikke optage til " + path + ": en anden optagelse skrives i den.");
    QVERIFY(!m->stat->isRecording());
    QCOMPARE(m->stat->RecordButton->text(), QStringLiteral("Optag\u2026"));
    QCOMPARE(readFile(path), before);

    QVERIFY(other.addRow(rows.cycleRow(true, QByteArrayView(record), other.elapsedMs())));
    QVERIFY(other.stop());
    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.drive->rowCount(), 4);
    QVERIFY(readFile(path).startsWith(before));
}

// A click on "Optag…" that comes while a cycle waits for a trickling reply opens its dialog
// only once the cycle has ended, so the monitor polls on while the dialog is open.
void TestStatMonitor::clickDuringACycleWaitsForItsEnd()
{
    // 114 bytes in pieces of 10, 50 ms apart: each cycle waits for the reply of the last.
    auto m = start({"--chunk", "10", "--gap", "50"}, {}, true);
    QVERIFY(m->stat);
    struct TickWatch : QObject {
        std::function<void()> onTick;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Timer && onTick)
                onTick();
            return QObject::eventFilter(o, e);
        }
    } watch;
    int cycles = 0, cyclesWhileOpen = -1;
    bool timerRunning = false;
    connect(m->stat.get(), &TStat::cycleEnded, this, [&] { ++cycles; });
    m->stat->SaveFile = [&](const QString &, const QString &) {
        timerRunning = m->stat->Timer1->isActive();
        const int before = cycles;
        QTest::qWait(1000); // the user picks a file
        cyclesWhileOpen = cycles - before;
        return std::optional<QString>();
    };
    m->stat->show();
    QTRY_VERIFY_WITH_TIMEOUT(cycles >= 2, 3000);
    TStat *stat = m->stat.get();
    watch.onTick = [&] {
        watch.onTick = nullptr;
        // Delivered while the cycle this tick starts waits for the reply.
        QTimer::singleShot(30, stat, [stat] { QTest::mouseClick(stat->RecordButton, Qt::LeftButton); });
    };
    stat->Timer1->installEventFilter(&watch);
    QTRY_VERIFY_WITH_TIMEOUT(cyclesWhileOpen >= 0, 5000);
    QVERIFY(timerRunning);
    QVERIFY2(cyclesWhileOpen >= 2, qPrintable(QString::number(cyclesWhileOpen)));
}

// A file that takes its rows slowly (a pipe that nobody reads for a while, standing in for
// a disk slow to sync) holds no cycle up: the rows wait, and every one of them is written,
// whole and in order, once the file takes them again.
void TestStatMonitor::slowFileHoldsNoCycleUp()
{
    const QString fifo = dir.filePath("slow.fifo");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([&] { ::close(reader); });
    // 4 KB, 3000 of them taken: room for the header and a row, then every write waits.
    QVERIFY(::fcntl(reader, F_SETPIPE_SZ, 4096) == 4096);
    constexpr int kFiller = 3000;
    {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(writer >= 0);
        QCOMPARE(::write(writer, QByteArray(kFiller, '#').constData(), kFiller), ssize_t(kFiller));
        ::close(writer);
    }

    // The reader takes nothing until told, or at the latest after 8 seconds, so that a
    // monitor that waited for its writes would come back to fail rather than hang.
    QByteArray bytes;
    std::atomic<bool> release{false}, done{false};
    std::thread drain([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!release && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(reader, buf, sizeof buf);
            if (n > 0)
                bytes.append(buf, n);
            else if (n == 0 && done)
                return; // the writer has closed its end
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto joinDrain = qScopeGuard([&] {
        release = done = true;
        if (drain.joinable())
            drain.join();
    });

    auto m = start({}, {}, true);
    QVERIFY(m->stat);
    int cycles = 0;
    connect(m->stat.get(), &TStat::cycleEnded, this, [&] { ++cycles; });
    m->stat->SaveFile = [&](const QString &, const QString &) { return std::optional<QString>(fifo); };
    m->stat->show();
    QTRY_VERIFY_WITH_TIMEOUT(cycles >= 2, 3000);
    clickOptag(*m->stat);
    QVERIFY(m->stat->isRecording());
    const int startedAt = cycles;
    QTest::qWait(600); // the pipe is full by now
    // Two seconds in which no row goes through and the monitor polls all the same.
    const int before = cycles;
    const qint64 written = m->stat->recording().rowCount();
    QTest::qWait(2000);
    QVERIFY2(cycles - before >= 5, qPrintable(QString::number(cycles - before)));
    QCOMPARE(m->stat->recording().rowCount(), written);

    // The file takes rows again: all of them go through, also when the monitor closes.
    release = true;
    QTest::qWait(400);
    m->stat->hide();
    const int handedOver = cycles - startedAt;
    QVERIFY(!m->stat->isRecording());
    done = true;
    drain.join();
    QCOMPARE(bytes.left(kFiller), QByteArray(kFiller, '#'));
    const TDriveRead read = parseDrive(bytes.mid(kFiller));
    QVERIFY2(read.ok(), qPrintable(read.error));
    QVERIFY(!read.drive->lastRowCut);
    QCOMPARE(read.drive->rowCount(), m->stat->recording().rowCount());
    QVERIFY2(read.drive->rowCount() >= handedOver - 1,
             qPrintable(QString("%1 of %2").arg(read.drive->rowCount()).arg(handedOver)));
    QVERIFY(m->messages.isEmpty());
}

namespace {

int rowCaptioned(const char *caption)
{
    for (int i = 0; i < kStatusRowCount; ++i)
        if (QString::fromLatin1(statusRows()[size_t(i)].caption).trimmed() == QLatin1String(caption))
            return i;
    return -1;
}

} // namespace

// The moving engine's lambda probe swings between rich and lean every few cycles. Its
// high limit is set through the dialog (a wrong entry refused first): from then on the
// value is red exactly while the box's last lambda lies above the limit, its peaks beside
// it follow the values the box sent until a click starts them anew, and the recording
// marks each time lambda leaves its band, once, however long it stays out.
void TestStatMonitor::limitCrossingsTurnRedAndMarkOnce()
{
    const QString limitsPath = dir.filePath("config/status-limits.json");
    const QString path = dir.filePath("limits.csv");
    auto m = start({}, {}, true);
    QVERIFY(m->stat);
    m->stat->setLimitsFile(limitsPath); // no file yet: the defaults
    QCOMPARE(m->stat->limits(), defaultStatusLimits());
    m->stat->SaveFile = [&](const QString &, const QString &) { return std::optional<QString>(path); };
    const int row = rowCaptioned("Lambda");
    const int volts = statusColumnNamed("Lambda [Volt]");
    QVERIFY(row >= 0 && volts >= 0);
    QLabel *value = m->stat->valueLabel(row);
    QLabel *peak = m->stat->peakLabel(row);

    // What the monitor must show after each cycle, from the records the box sent.
    double high = NAN, low = NAN, last = NAN;
    int wrong = 0, outsideCycles = 0, cycles = 0;
    QString why;
    connect(m->stat.get(), &TStat::cycleEnded, this, [&](bool answered, const QByteArray &record) {
        ++cycles;
        if (answered) {
            last = statusValues(record)[size_t(volts)];
            high = std::isnan(high) ? last : std::max(high, last);
            low = std::isnan(low) ? last : std::min(low, last);
        }
        const bool out = m->stat->limits()[size_t(volts)].outside(last);
        const bool red = value->autoFillBackground() && value->palette().color(QPalette::Window) == TStat::outsideColour();
        outsideCycles += out ? 1 : 0;
        if (red != out || m->stat->valueOutside(row) != out) {
            ++wrong;
            why = QStringLiteral("lambda %1 shown %2").arg(last).arg(red ? "red" : "plain");
        }
    });
    m->stat->show();
    QTRY_VERIFY_WITH_TIMEOUT(cycles >= 2, 3000);
    QVERIFY(!peak->isVisible()); // no limits on lambda yet

    QTest::mouseClick(m->stat->LimitsButton, Qt::LeftButton);
    TLimitsDialog *dialog = m->stat->limitsDialog();
    QVERIFY(dialog && dialog->isVisible());
    dialog->table()->item(volts, TLimitsDialog::kHighColumn)->setText("høj");
    dialog->accept();
    QVERIFY(dialog->isVisible());
    QVERIFY2(dialog->problemLabel()->text().startsWith("Lambda [Volt]: den høje grænse er ikke et tal"),
             qPrintable(dialog->problemLabel()->text()));
    QCOMPARE(dialog->table()->currentRow(), volts);
    dialog->table()->item(volts, TLimitsDialog::kHighColumn)->setText("0,5");
    dialog->accept();
    QTRY_VERIFY(!m->stat->limitsDialog());
    QCOMPARE(m->stat->limits()[size_t(volts)], (TStatusLimit{std::nullopt, 0.5}));
    const TStatusLimitsRead saved = loadStatusLimits(limitsPath);
    QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));
    QCOMPARE(saved.limits, m->stat->limits());
    QVERIFY(peak->isVisible());

    clickOptag(*m->stat);
    QVERIFY(m->stat->isRecording());
    wrong = 0;
    const int from = cycles;
    QTRY_VERIFY_WITH_TIMEOUT(cycles >= from + 20, 8000);
    clickOptag(*m->stat);
    QVERIFY2(wrong == 0, qPrintable(QString("%1 cycles wrong, the last: %2").arg(wrong).arg(why)));
    QVERIFY(outsideCycles > 0);
    const auto peaksText = [](double hi, double lo) {
        return QStringLiteral("\u25B2 %1\n\u25BC %2").arg(formatFixed(hi, 2), formatFixed(lo, 2));
    };
    QCOMPARE(peak->text(), peaksText(high, low));
    QVERIFY(high > 0.5 && low < 0.5);

    // A click on the peaks starts them anew, from the next answer on.
    QTest::mouseClick(peak, Qt::LeftButton);
    QCOMPARE(peak->text(), QString());
    high = low = NAN;
    QTRY_VERIFY_WITH_TIMEOUT(!std::isnan(high), 2000);
    QCOMPARE(peak->text(), peaksText(high, low));
    QCOMPARE(high, low);

    // The recording marks the crossings and nothing else of the limits.
    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    const TDrive &rec = *read.drive;
    QList<qsizetype> expected, got;
    bool wasOut = false;
    int stayedOut = 0;
    for (qsizetype r = 0; r < rec.rowCount(); ++r) {
        const QString marker = rec.markerOf(r);
        if (marker.contains("Grænse:"))
            got << r;
        if (!rec.answered[size_t(r)])
            continue;
        const bool out = rec.columns[size_t(volts)].value(size_t(r)) > 0.5;
        if (out && !wasOut)
            expected << r;
        stayedOut += out && wasOut ? 1 : 0;
        wasOut = out;
    }
    QCOMPARE(got, expected);
    for (const qsizetype r : got)
        QVERIFY2(rec.markerOf(r).split("; ").contains("Grænse: Lambda"), qPrintable(rec.markerOf(r)));
    QVERIFY2(expected.size() >= 2 && stayedOut > 0, qPrintable(QString("%1 crossings").arg(expected.size())));
    QVERIFY(m->messages.isEmpty());
}

// M (or "Markér") during a recording marks the next row and opens the note's line, while
// the rows go on; Enter keeps the note, Esc leaves the number, stopping keeps what was
// typed. Without a recording M only says so. Each marker lands on the row of the cycle
// after the key.
void TestStatMonitor::markerKeyDuringARecording()
{
    const QString path = dir.filePath("marked.csv");
    auto m = start({}, {}, true);
    QVERIFY(m->stat);
    m->stat->SaveFile = [&](const QString &, const QString &) { return std::optional<QString>(path); };
    int cycles = 0;
    connect(m->stat.get(), &TStat::cycleEnded, this, [&] { ++cycles; });
    m->stat->show();
    m->stat->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(cycles >= 2, 3000);

    QTest::keyClick(m->stat.get(), Qt::Key_M);
    QVERIFY(!m->stat->MarkerNote->isVisible());
    QVERIFY2(m->stat->RecordingLabel->text().contains("Ingen optagelse"), qPrintable(m->stat->RecordingLabel->text()));

    clickOptag(*m->stat);
    QVERIFY(m->stat->isRecording());
    QTRY_VERIFY_WITH_TIMEOUT(m->stat->recording().rowCount() >= 3, 3000);
    std::vector<qint64> pressed;
    const auto mark = [&](bool byButton) {
        pressed.push_back(QDateTime::currentMSecsSinceEpoch());
        if (byButton)
            QTest::mouseClick(m->stat->MarkerButton, Qt::LeftButton);
        else
            QTest::keyClick(m->stat.get(), Qt::Key_M);
        return m->stat->MarkerNote->isVisible() && m->stat->MarkerNote->hasFocus();
    };

    QVERIFY(mark(false));
    const int typing = cycles;
    QTest::keyClicks(m->stat->MarkerNote, "pinger, \"lidt\" ved 4000 m");
    QTest::qWait(700); // the user thinks; the cycles go on
    QVERIFY(cycles >= typing + 2);
    QVERIFY(m->stat->isVisible());
    QTest::keyClick(m->stat->MarkerNote, Qt::Key_Return);
    QVERIFY(!m->stat->MarkerNote->isVisible());
    QTest::qWait(500);

    QVERIFY(mark(true));
    QTest::keyClicks(m->stat->MarkerNote, "glemt");
    QTest::keyClick(m->stat->MarkerNote, Qt::Key_Escape);
    QVERIFY(m->stat->isVisible()); // Esc left the note, not the monitor
    QTest::qWait(500);

    QVERIFY(mark(false));
    QTest::keyClicks(m->stat->MarkerNote, "halv");
    QTest::qWait(300);
    const int handedOver = cycles;
    clickOptag(*m->stat);
    QVERIFY(!m->stat->MarkerNote->isVisible());

    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    const TDrive &rec = *read.drive;
    QVERIFY(rec.rowCount() >= handedOver - typing);
    QStringList notes;
    QList<qsizetype> rows;
    for (const TDriveMarker &marker : rec.markers) {
        // The emulator's knocks mark rows too; the user's notes come after them.
        QStringList own = marker.text.split("; ");
        own.removeIf([](const QString &n) { return n.startsWith("Knock ") || n.startsWith("Grænse: "); });
        if (own.isEmpty())
            continue;
        notes << own;
        rows << marker.row;
    }
    QCOMPARE(notes, (QStringList{"Markør 1: pinger, \"lidt\" ved 4000 m", "Markør 2", "Markør 3: halv"}));
    // The first row stamped after the key, whose cycle came after it.
    for (int i = 0; i < 3; ++i) {
        const size_t r = size_t(rows[i]);
        QVERIFY2(r > 0 && rec.times[r - 1] <= pressed[size_t(i)] && rec.times[r] >= pressed[size_t(i)],
                 qPrintable(QString("marker %1: row at %2 ms after the key").arg(i + 1).arg(rec.times[r] - pressed[size_t(i)])));
    }
    QVERIFY(m->messages.isEmpty());
}

namespace {

// Arms the monitor's auto-recording as the user does: the folder chosen, the check box
// clicked; spans of 1 s before and after keep the test short.
void armAuto(TStat &stat, const QString &folder)
{
    stat.CompileCondition = compileStatusCondition;
    stat.ChooseFolder = [folder](const QString &) { return std::optional<QString>(folder); };
    stat.autoRecord().setSpans(1000, 1000);
    QTest::mouseClick(stat.AutoCheck, Qt::LeftButton);
}

// The seconds of a recording's rows where the pedal is down.
std::vector<double> pedalSeconds(const TDrive &rec)
{
    std::vector<double> out;
    const QList<int> wot = rec.columnsNamed("Wide open Trottle");
    for (qsizetype r = 0; r < rec.rowCount(); ++r)
        if (wot.size() == 1 && rec.columns[size_t(wot.first())].value(size_t(r)) == 1)
            out.push_back(rec.seconds[size_t(r)]);
    return out;
}

} // namespace

// Two presses of the pedal give two files, each from the span before the pedal went down
// to the span after it came up, while the line beside the check box says what goes on.
void TestStatMonitor::autoRecordFollowsThePedal()
{
    QTemporaryDir folder;
    auto m = start({"--pedal", "2-3,6-7"}, {}, true);
    QVERIFY(m->stat);
    bool sawRecording = false;
    connect(m->stat.get(), &TStat::cycleEnded, this, [&] {
        sawRecording = sawRecording
            || (m->stat->AutoLabel->text().contains("Optager") && m->stat->AutoLabel->toolTip().contains("/auto-")
                && m->stat->AutoLabel->palette().color(QPalette::Window) == TStat::autoRecordingColour());
    });
    m->stat->show();
    armAuto(*m->stat, folder.path());
    QVERIFY(m->stat->autoRecord().isArmed());
    QVERIFY(m->stat->AutoCheck->isChecked());
    QVERIFY2(m->stat->AutoLabel->text().contains("Armeret"), qPrintable(m->stat->AutoLabel->text()));
    QCOMPARE(m->stat->AutoLabel->palette().color(QPalette::Window), TStat::autoArmedColour());

    QTRY_VERIFY_WITH_TIMEOUT(m->stat->autoRecord().files().size() == 2 && !m->stat->autoRecord().isRecording(), 15000);
    QVERIFY(sawRecording);
    QVERIFY(m->stat->autoRecord().isArmed()); // armed for the next press
    QVERIFY2(m->stat->AutoLabel->text().contains("Armeret"), qPrintable(m->stat->AutoLabel->text()));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    for (const QString &path : m->stat->autoRecord().files()) {
        QVERIFY2(QFileInfo(path).fileName().startsWith("auto-"), qPrintable(path));
        const TDriveRead read = readDrive(path);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const TDrive &rec = *read.drive;
        const std::vector<double> down = pedalSeconds(rec);
        QVERIFY2(down.size() >= 4 && down.size() <= 6, qPrintable(QString::number(down.size())));
        // A second of cycles before the first row with the pedal down (a cycle less at most),
        // and a second after the first row with it up.
        QVERIFY2(down.front() > 0.75 && down.front() <= 1.0, qPrintable(QString::number(down.front())));
        const double firstUp =
            rec.seconds[size_t(std::find(rec.seconds.begin(), rec.seconds.end(), down.back()) - rec.seconds.begin()) + 1];
        const double after = rec.seconds.back() - firstUp;
        QVERIFY2(after >= 1.0 && after < 1.3, qPrintable(QString::number(after)));
        QCOMPARE(rec.answered.front(), quint8(1));
    }
    QVERIFY(m->messages.isEmpty());
}

// A full disk stops auto-recording with a message, as it stops a manual recording; the
// rows written stay readable and the monitor polls on.
void TestStatMonitor::autoRecordWriteFailureStopsIt()
{
    QTemporaryDir place;
    SmallFileSystem small(place.filePath("small"), "8k");
    if (!small.skipReason().isEmpty())
        QSKIP(qPrintable(small.skipReason()));
    QVERIFY2(small.mounted(), qPrintable(small.error()));
    auto m = start({"--pedal", "1-60"}, {}, true);
    QVERIFY(m->stat);
    int cycles = 0, cyclesAtMessage = -1;
    connect(m->stat.get(), &TStat::cycleEnded, this, [&] { ++cycles; });
    Monitor *raw = m.get();
    m->stat->Message = [&, raw](const QString &text) {
        raw->messages << text;
        cyclesAtMessage = cycles;
    };
    m->stat->show();
    armAuto(*m->stat, small.filePath(QString()).chopped(1));
    QVERIFY(m->stat->autoRecord().isArmed());
    QTRY_VERIFY_WITH_TIMEOUT(cyclesAtMessage >= 0, 20000);
    QCOMPARE(m->messages.size(), 1);
    const QString message = m->messages.first();
    QVERIFY2(message.contains("Auto-optag stoppede") && message.contains("No space left on device"), qPrintable(message));
    QVERIFY(!m->stat->autoRecord().isArmed());
    QVERIFY(!m->stat->AutoCheck->isChecked());
    QVERIFY2(m->stat->AutoLabel->text().contains("skrivefejl"), qPrintable(m->stat->AutoLabel->text()));
    QTRY_VERIFY_WITH_TIMEOUT(cycles >= cyclesAtMessage + 3, 3000);
    QCOMPARE(m->messages.size(), 1);
    const QStringList files = m->stat->autoRecord().files();
    QCOMPARE(files.size(), 1);
    const TDriveRead read = readDrive(files.first());
    QVERIFY2(read.ok(), qPrintable(read.error));
    QVERIFY(read.drive->rowCount() > 0);
    QVERIFY2(message.contains(QStringLiteral("efter %1 rækker").arg(read.drive->rowCount())), qPrintable(message));
}

// A condition with a fault cannot be armed: the line says the fault and where it lies.
void TestStatMonitor::autoRecordRefusesAFaultyCondition()
{
    QTemporaryDir folder;
    auto m = start({}, {}, true);
    QVERIFY(m->stat);
    m->stat->show();
    m->stat->AutoCondition->setText("RPM > 3000 && Wide_open_Trotle == 1");
    armAuto(*m->stat, folder.path());
    QVERIFY(!m->stat->autoRecord().isArmed());
    QVERIFY(!m->stat->AutoCheck->isChecked());
    const QString shown = m->stat->AutoLabel->text();
    QVERIFY2(shown.contains("ukendt navn \"Wide_open_Trotle\"") && shown.contains("position 14"), qPrintable(shown));
    // Put right, it arms.
    m->stat->AutoCondition->setText("RPM > 3000 && Wide_open_Trottle == 1");
    QTest::mouseClick(m->stat->AutoCheck, Qt::LeftButton);
    QVERIFY(m->stat->autoRecord().isArmed());
}

// While auto-recording writes, M marks its file; "Optag…" then ends that file and disarms
// it, and it cannot be armed again while the manual recording runs.
void TestStatMonitor::autoRecordTakesMarkersAndGivesWayToOptag()
{
    QTemporaryDir folder;
    const QString manual = folder.filePath("manual.csv");
    auto m = start({"--pedal", "1-60"}, {}, true);
    QVERIFY(m->stat);
    m->stat->SaveFile = [&](const QString &, const QString &) { return std::optional<QString>(manual); };
    m->stat->show();
    m->stat->activateWindow();
    armAuto(*m->stat, folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(m->stat->autoRecord().isRecording(), 5000);
    QTest::keyClick(m->stat.get(), Qt::Key_M);
    QVERIFY(m->stat->MarkerNote->isVisible());
    QTest::keyClicks(m->stat->MarkerNote, "banker");
    QTest::keyClick(m->stat->MarkerNote, Qt::Key_Return);
    QTest::qWait(600);

    clickOptag(*m->stat);
    QVERIFY(m->stat->isRecording());
    QVERIFY(!m->stat->autoRecord().isArmed());
    QVERIFY(!m->stat->AutoCheck->isChecked());
    const QStringList files = m->stat->autoRecord().files();
    QCOMPARE(files.size(), 1);
    const TDriveRead read = readDrive(files.first());
    QVERIFY2(read.ok(), qPrintable(read.error));
    QStringList notes;
    for (const TDriveMarker &marker : read.drive->markers)
        notes << marker.text.split("; ");
    QVERIFY2(notes.contains("Markør 1: banker"), qPrintable(notes.join(" | ")));

    QTest::mouseClick(m->stat->AutoCheck, Qt::LeftButton);
    QVERIFY(!m->stat->autoRecord().isArmed());
    QVERIFY2(m->stat->AutoLabel->text().contains("Ikke mens"), qPrintable(m->stat->AutoLabel->text()));
    clickOptag(*m->stat);
    QVERIFY(!m->stat->isRecording());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2); // the auto file and the manual one
    QVERIFY(m->messages.isEmpty());
}

namespace {

// Every label of the monitor that shows shows its whole text: a wrapping label is as high as
// its text needs, any other as wide. The first that does not, with its text; empty if none.
QString cutLabel(const QWidget &window)
{
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        const QFontMetrics fm(label->font());
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : fm.horizontalAdvance(label->text()) <= room.width();
        if (!fits)
            return label->objectName() + ": " + label->text();
    }
    return {};
}

} // namespace

// Esc closes the note or leaves the field it was pressed in, never the monitor: the
// recording goes on through any number of them.
void TestStatMonitor::escapeNeverClosesTheMonitor_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("in the note, then again") << "note";
    QTest::newRow("in the auto-record condition") << "condition";
    QTest::newRow("on the window") << "window";
}

void TestStatMonitor::escapeNeverClosesTheMonitor()
{
    QFETCH(QString, where);
    const QString path = dir.filePath("esc-" + where + ".csv");
    auto m = start({}, {}, true);
    QVERIFY(m->stat);
    m->stat->SaveFile = [&](const QString &, const QString &) { return std::optional<QString>(path); };
    int asked = 0;
    m->stat->Ask = [&](const QString &, const QStringList &) { return ++asked, 1; };
    m->stat->show();
    m->stat->activateWindow();
    clickOptag(*m->stat);
    QVERIFY(m->stat->isRecording());
    QWidget *target = m->stat.get();
    if (where == "note") {
        QTest::keyClick(m->stat.get(), Qt::Key_M);
        QVERIFY(m->stat->MarkerNote->isVisible());
        target = m->stat->MarkerNote;
    } else if (where == "condition") {
        m->stat->AutoCondition->setFocus();
        target = m->stat->AutoCondition;
    }
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!m->stat->MarkerNote->isVisible());
    QVERIFY(!m->stat->AutoCondition->hasFocus());
    QTest::keyClick(m->stat->focusWidget() ? m->stat->focusWidget() : m->stat.get(), Qt::Key_Escape);
    QTest::keyClick(m->stat.get(), Qt::Key_Escape);
    QVERIFY(m->stat->isVisible());
    QVERIFY(m->stat->isRecording());
    QCOMPARE(asked, 0);
    const qint64 rows = m->stat->recording().rowCount();
    QTRY_VERIFY_WITH_TIMEOUT(m->stat->recording().rowCount() >= rows + 2, 3000);
    m->stat->stopRecording();
}

// Closing the monitor while a file is written asks first; "Fortsæt" keeps it open and
// recording, "Luk" closes it and ends the file. Nothing is asked when nothing is recorded.
void TestStatMonitor::closingWhileRecordingAsks_data()
{
    QTest::addColumn<QString>("recording"); // "manual", "auto" or "none"
    QTest::addColumn<int>("answer");        // 0: Fortsæt, 1: Luk
    QTest::newRow("manual, Fortsæt") << "manual" << 0;
    QTest::newRow("manual, Luk") << "manual" << 1;
    QTest::newRow("auto-recording, Fortsæt") << "auto" << 0;
    QTest::newRow("auto-recording, Luk") << "auto" << 1;
    QTest::newRow("nothing recorded") << "none" << 0;
}

void TestStatMonitor::closingWhileRecordingAsks()
{
    QFETCH(QString, recording);
    QFETCH(int, answer);
    QTemporaryDir folder;
    auto m = start({"--pedal", "1-60"}, {}, true);
    QVERIFY(m->stat);
    m->stat->SaveFile = [&](const QString &, const QString &) {
        return std::optional<QString>(folder.filePath("m.csv"));
    };
    QStringList questions;
    m->stat->Ask = [&](const QString &text, const QStringList &buttons) {
        questions << text + " | " + buttons.join("/");
        return answer;
    };
    m->stat->show();
    if (recording == "manual") {
        clickOptag(*m->stat);
        QVERIFY(m->stat->isRecording());
    } else if (recording == "auto") {
        armAuto(*m->stat, folder.path());
        QTRY_VERIFY_WITH_TIMEOUT(m->stat->autoRecord().isRecording(), 5000);
    }
    m->stat->close();
    const bool writing = recording != "none";
    QCOMPARE(questions.size(), writing ? 1 : 0);
    if (writing)
        QVERIFY2(questions.first().startsWith("Optagelsen stopper") && questions.first().endsWith("Fortsæt/Luk"),
                 qPrintable(questions.first()));
    const bool stays = writing && answer == 0;
    QCOMPARE(m->stat->isVisible(), stays);
    QCOMPARE(m->stat->isRecording() || m->stat->autoRecord().isRecording(), stays);
    if (stays) {
        m->stat->Ask = nullptr;
        m->stat->close();
        QVERIFY(!m->stat->isVisible());
    }
    QVERIFY(m->messages.isEmpty());
}

// The line beside "Auto-optag" tells the fault of the condition as it is typed now, also
// after the monitor was closed and opened again; a long fault wraps rather than being cut.
void TestStatMonitor::autoLineTellsTheConditionAsItIsNow()
{
    QTemporaryDir folder;
    auto m = start({}, {}, true);
    QVERIFY(m->stat);
    m->stat->CompileCondition = compileStatusCondition;
    m->stat->show();
    QVERIFY(m->stat->AutoLabel->text().isEmpty());
    m->stat->AutoCondition->setText("Lod > 80 && RPM > 3000");
    QVERIFY2(m->stat->AutoLabel->text().contains("ukendt navn \"Lod\"") && m->stat->AutoLabel->text().contains("position 0"),
             qPrintable(m->stat->AutoLabel->text()));
    QCoreApplication::processEvents();
    QVERIFY2(cutLabel(*m->stat).isEmpty(), qPrintable(cutLabel(*m->stat)));
    m->stat->AutoCondition->setText("Load > 80 && RPM > 3000");
    QVERIFY2(m->stat->AutoLabel->text().isEmpty(), qPrintable(m->stat->AutoLabel->text()));

    // A fault tried at arming, then mended while the monitor was closed.
    m->stat->AutoCondition->setText("Lod > 80");
    armAuto(*m->stat, folder.path());
    QVERIFY(!m->stat->autoRecord().isArmed());
    QVERIFY(m->stat->AutoLabel->text().contains("Lod"));
    m->stat->close();
    m->stat->AutoCondition->setText("Load > 80");
    m->stat->show();
    QVERIFY2(m->stat->AutoLabel->text().isEmpty(), qPrintable(m->stat->AutoLabel->text()));
    // A fault left in it shows at the next opening too.
    m->stat->close();
    m->stat->AutoCondition->blockSignals(true);
    m->stat->AutoCondition->setText("Load >");
    m->stat->AutoCondition->blockSignals(false);
    m->stat->show();
    QVERIFY2(m->stat->AutoLabel->text().startsWith("Fejl:"), qPrintable(m->stat->AutoLabel->text()));

    // The marker's "not kept" line and a note cut to the length a recording keeps say so whole.
    QTest::keyClick(m->stat.get(), Qt::Key_M);
    QCoreApplication::processEvents();
    QVERIFY(m->stat->RecordingLabel->text().contains("Ingen optagelse"));
    QVERIFY2(cutLabel(*m->stat).isEmpty(), qPrintable(cutLabel(*m->stat)));
    m->stat->SaveFile = [&](const QString &, const QString &) {
        return std::optional<QString>(folder.filePath("n.csv"));
    };
    clickOptag(*m->stat);
    QTest::keyClick(m->stat.get(), Qt::Key_M);
    QVERIFY(m->stat->MarkerNote->isVisible());
    QVERIFY(!m->stat->MarkerNoteCut->isVisible());
    QTest::keyClicks(m->stat->MarkerNote, QString(TStat::kMarkerNoteLength - 2, 'x'));
    QVERIFY(!m->stat->MarkerNoteCut->isVisible());
    QTest::keyClicks(m->stat->MarkerNote, "yyyy");
    QCOMPARE(m->stat->MarkerNote->text().size(), TStat::kMarkerNoteLength);
    QVERIFY(m->stat->MarkerNoteCut->isVisible());
    QCoreApplication::processEvents();
    QVERIFY2(cutLabel(*m->stat).isEmpty(), qPrintable(cutLabel(*m->stat)));
    m->stat->stopRecording();
    QVERIFY(!m->stat->MarkerNoteCut->isVisible());
}

// On every screen the monitor fits, its values whole at the top left, and its chart and
// auto-record row reachable: shown, or a scroll away.
void TestStatMonitor::fitsTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("beside");
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1050) << false;
    QTest::newRow("1366 x 768 with a panel") << QRect(0, 0, 1366, 740) << true;
    QTest::newRow("1366 x 768 with a panel at the top") << QRect(0, 28, 1366, 740) << true;
    QTest::newRow("1280 x 720") << QRect(0, 0, 1280, 720) << true;
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << false;
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << false;
}

void TestStatMonitor::fitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(bool, beside);
    auto m = start({}, {}, true);
    QVERIFY(m->stat);
    const TStat::TArrangement a = TStat::arrangement(available);
    QCOMPARE(a.beside, beside);
    // Room for the window's frame: its title bar and borders.
    QVERIFY2(available.contains(a.geometry.adjusted(0, 0, 16, 40)),
             qPrintable(
                 QString("%1,%2 %3x%4").arg(a.geometry.x()).arg(a.geometry.y()).arg(a.geometry.width()).arg(a.geometry.height())));
    m->stat->arrangeFor(available);
    m->stat->show();
    QCoreApplication::processEvents();
    QCOMPARE(m->stat->size(), a.geometry.size());
    const QWidget *values = m->stat->findChild<QWidget *>("ValuesPart");
    QVERIFY(values);
    QCOMPARE(values->geometry(), QRect(0, 0, 719, 583));
    QCOMPARE(m->stat->findChild<QWidget *>("GroupBox2")->geometry(), QRect(352, 4, 345, 573));
    QScrollArea *area = m->stat->extrasArea();
    QVERIFY(beside ? area->x() >= 719 : area->y() >= 583);
    QVERIFY(m->stat->rect().contains(area->geometry()));
    // The chart is at least its least height, and every row over it can be scrolled to.
    QVERIFY2(m->stat->chartPlace()->height() >= 160, qPrintable(QString::number(m->stat->chartPlace()->height())));
    for (QWidget *w : std::initializer_list<QWidget *>{m->stat->RecordButton, m->stat->AutoLabel, m->stat->chartPlace()}) {
        area->ensureWidgetVisible(w, 0, 0);
        QCoreApplication::processEvents();
        const QRect inView(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        QVERIFY2(area->viewport()->rect().intersects(inView), qPrintable(w->objectName()));
    }
    // Where the screen has room the chart shows whole without scrolling.
    if (available.height() >= 900 || beside) {
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        QVERIFY2(m->stat->chartPlace()->height() >= (beside ? 300 : 200),
                 qPrintable(QString::number(m->stat->chartPlace()->height())));
    }
    QVERIFY2(cutLabel(*m->stat).isEmpty(), qPrintable(cutLabel(*m->stat)));
}

QTEST_MAIN(TestStatMonitor)
#include "tst_statmonitor.moc"
