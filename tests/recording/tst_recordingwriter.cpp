// The writer of a recording: the exact bytes of a small recording in both formats,
// write failures on real targets (a full device, a full file system, a file size limit, a
// read-only file and folder, a file removed under it), and a recording process killed hard
// (also while a marker's note is being typed).

#include "../shared/movingstatus.h"
#include "../shared/recordvalues.h"
#include "../shared/smallfilesystem.h"
#include "../shared/testfiles.h"
#include "cyclerows.h"
#include "driveread.h"
#include "recordingwriter.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <unistd.h>

class TestRecordingWriter : public QObject
{
    Q_OBJECT

private slots:
    void bytes_data();
    void bytes();
    void standardOutputPipe();
    void stopClosesTheFile();
    void onlyNewLeavesAnExistingFile();
    void writeFailure_data();
    void writeFailure();
    void killedRecordingKeepsEveryCompleteRow_data();
    void killedRecordingKeepsEveryCompleteRow();
};

namespace {

// A record whose numbers are all exact in binary, so their texts can be written down.
QByteArray fixtureRecord()
{
    QByteArray r(kStatusRecordSize, '\0');
    put16(r, 42, 25);              // wheel 1: 0.25 km/t
    put16(r, 44, 10000);           // wheel 2: 100 km/t
    put16(r, 46, 0x0800);          // water: 40 Gr C
    put16(r, 48, 0x0F00);          // air: -30 Gr C
    put16(r, 50, 1574);            // potmeter: 2 Volt
    put16(r, 54, 1000);            // 940.8 RPM, not the 941 the monitor shows
    put16(r, 56, 0x1234);          // OT errors: 4660
    put16(r, 58, quint16(-200));   // camshaft 1: -150 Deg
    put16(r, 60, 1);               // camshaft 2: 0.75 Deg
    put16(r, 66, 2520);            // KL87: 12 Volt
    put16(r, 68, 2457);            // lambda: 1 Volt, so no air-fuel ratio
    put16(r, 70, 0x0102);          // knock 1: 258
    put16(r, 74, 1920);            // load: 50 %
    put16(r, 78, 1250);            // injector: 1 ms
    put16(r, 80, 0xC000);          // choke: 50 %
    put16(r, 82, 200);             // ignition: 30 atdc, so -30 btdc
    put16(r, 86, 0x8000);          // TI signal: 50 %
    put16(r, 88, quint16(-15000)); // idle valve: -50 %
    put16(r, 90, 1);               // lambda Z: 19.073486328125 Hz
    r[96] = 1;                     // KL15
    r[110] = char(0xFF);           // wide open throttle
    r[113] = 1;                    // park/neutral
    return r;
}

// Every value column with its text for an all-zero record and for fixtureRecord().
struct TExpectedColumn {
    const char *name, *zero, *fixture;
};

const TExpectedColumn kExpected[] = {
    {"Water Temp [Gr C]", "120", "40"},
    {"Air Temp [Gr C]", "120", "-30"},
    {"AirMass Volt [Volt]", "0", "0"},
    {"Potmeter [Volt]", "0", "2"},
    {"Idle", "0", "0"},
    {"Wide open Trottle", "0", "1"},
    {"Map Sensor [Volt]", "0", "0"},
    {"KL87 Voltage [Volt]", "0", "12"},
    {"Lambda [Volt]", "0", "1"},
    {"Lambda [AFR]", "", ""},
    {"RPM [RPM]", "0", "940.8"},
    {"Camshaft Angle 1 [Deg]", "0", "-150"},
    {"Camshaft Angle 2 [Deg]", "0", "0.75"},
    {"Knock Sensor 1", "0", "258"},
    {"Knock Sensor 2", "0", "0"},
    {"Road Speed [km/t]", "0", "0"},
    {"Weg Fahr Sperre", "0", "0"},
    {"EML/Traction", "0", "0"},
    {"Shift/ALS", "0", "0"},
    {"Brake", "0", "0"},
    {"AC-Switch", "0", "0"},
    {"AC-Feedback", "0", "0"},
    {"KL15", "0", "1"},
    {"OTError", "0", "4660"},
    {"OTSync", "0", "0"},
    {"CAMSync", "0", "0"},
    {"Load [%]", "0", "50"},
    {"AirMassFlow [%]", "0", "0"},
    {"Injector Time [ms]", "0", "1"},
    {"Ignition Time [btdc]", "120", "-30"},
    {"Dwell [deg]", "0", "0"},
    {"LambdaZ [Hz]", "0", "19.073486328125"},
    {"Undriven Wheels 1 [km/t]", "0", "0.25"},
    {"Undriven Wheels 2 [km/t]", "0", "100"},
    {"Vanos 1/WasteGate [%]", "0", "0"},
    {"Vanos 2 [%]", "0", "0"},
    {"TI-Signal [%]", "0", "50"},
    {"PWM Idle [%]", "0", "-50"},
    {"AC-Compressor", "0", "0"},
    {"Error Lamp", "0", "0"},
    {"Main Relay", "0", "0"},
    {"Fuel Pump", "0", "0"},
    {"Lambda Relay", "0", "0"},
    {"Evaporation", "0", "0"},
    {"Park/Neutral", "0", "1"},
    {"Choker [%]", "-100", "50"},
};

// The small recording: an all-zero record, a silent cycle, then the fixture.
struct TSmallCycle {
    const char *time, *elapsed;
    int ms;
    bool answered;
    const char *TExpectedColumn::*texts;
    const char *marker, *markerCsv, *markerJson; // given, and as each format writes it
};

const TSmallCycle kSmall[] = {
    {"2024-05-01T14:03:22.123+02:00", "0.000", 0, true, &TExpectedColumn::zero, "", "", "null"},
    // its time given in UTC; a marker on a row without an answer
    {"2024-05-01T12:03:22.323+00:00", "0.200", 200, false, nullptr, "Markør 1", "Markør 1", "\"Markør 1\""},
    {"2024-05-01T14:03:22.533+02:00", "0.410", 410, true, &TExpectedColumn::fixture, "Knock 1; pinger, \"lidt\"",
     "\"Knock 1; pinger, \"\"lidt\"\"\"", "\"Knock 1; pinger, \\\"lidt\\\"\""},
};

QByteArray expectedCsv()
{
    QByteArray out = "Time,Elapsed [s],Answered";
    for (const auto &c : kExpected)
        out += QByteArray(",") + c.name;
    out += ",Marker\n";
    for (const auto &cycle : kSmall) {
        out += QByteArray(cycle.time) + ',' + cycle.elapsed + ',' + (cycle.answered ? '1' : '0');
        for (const auto &c : kExpected)
            out += QByteArray(",") + (cycle.answered ? c.*cycle.texts : "");
        out += QByteArray(",") + cycle.markerCsv + '\n';
    }
    return out;
}

QByteArray expectedJsonLines()
{
    QByteArray out;
    for (const auto &cycle : kSmall) {
        out += QByteArray("{\"Time\":\"") + cycle.time + "\",\"Elapsed [s]\":" + cycle.elapsed
            + ",\"Answered\":" + (cycle.answered ? '1' : '0');
        for (const auto &c : kExpected) {
            const QByteArray text = cycle.answered ? c.*cycle.texts : "";
            out += QByteArray(",\"") + c.name + "\":" + (text.isEmpty() ? "null" : text);
        }
        out += QByteArray(",\"Marker\":") + cycle.markerJson + "}\n";
    }
    return out;
}

QString helperPath()
{
    return QStringLiteral(VINDRA_RECORD_HELPER);
}

// The helper's stdout lines "row N": the last N.
int lastRow(const QByteArray &out)
{
    const QList<QByteArray> lines = out.trimmed().split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->startsWith("row "))
            return it->mid(4).toInt();
    }
    return 0;
}

// Waits until the helper has reported `row` rows, or has ended.
bool waitForRow(QProcess &p, QByteArray &out, int row, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (lastRow(out) < row) {
        if (p.state() == QProcess::NotRunning || t.elapsed() > ms)
            return false;
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
    }
    return true;
}

enum class TTarget { DevFull, FullTmpfs, FileSizeLimit, ReadOnlyFile, ReadOnlyFolder, FileRemoved };

} // namespace

void TestRecordingWriter::bytes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("csv") << int(TRecordingFormat::Csv) << expectedCsv();
    QTest::newRow("jsonl") << int(TRecordingFormat::JsonLines) << expectedJsonLines();
}

void TestRecordingWriter::bytes()
{
    QFETCH(int, format);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("small");
    const QDateTime start(QDate(2024, 5, 1), QTime(14, 3, 22, 123), Qt::OffsetFromUTC, 7200);

    TRecordingWriter writer{TRecordingFormat(format)};
    QVERIFY2(writer.start(path), qPrintable(writer.errorString()));
    const QByteArray records[] = {QByteArray(kStatusRecordSize, '\0'), fixtureRecord(), fixtureRecord()};
    for (int i = 0; i < 3; ++i) {
        TRecordingRow cycle;
        cycle.time = start.addMSecs(kSmall[i].ms);
        if (i == 1)
            cycle.time = cycle.time.toUTC();
        cycle.elapsedMs = kSmall[i].ms;
        cycle.answered = kSmall[i].answered;
        // The silent cycle is handed values, which it must not write.
        cycle.values = statusValues(records[i == 0 ? 0 : 1]);
        cycle.marker = QString::fromUtf8(kSmall[i].marker);
        QVERIFY2(writer.addRow(cycle), qPrintable(writer.errorString()));
        // Written through: the row is in the file as soon as addRow returns.
        const int header = TRecordingFormat(format) == TRecordingFormat::Csv ? 1 : 0;
        QCOMPARE(readFile(path).count('\n'), header + i + 1);
    }
    QVERIFY(writer.stop());
    const QByteArray actual = readFile(path);
    QCOMPARE(actual, expected);

    if (TRecordingFormat(format) == TRecordingFormat::JsonLines) {
        for (const QByteArray &line : actual.split('\n')) {
            if (line.isEmpty())
                continue;
            QJsonParseError error;
            QVERIFY2(QJsonDocument::fromJson(line, &error).isObject(), qPrintable(error.errorString()));
        }
    }
}

void TestRecordingWriter::standardOutputPipe()
{
    // A pipe cannot be synced; the recording must go on regardless.
    int fds[2];
    QCOMPARE(::pipe(fds), 0);
    TRecordingWriter writer;
    TCycleRows rows;
    QVERIFY2(writer.startOn(fds[1], "standard output"), qPrintable(writer.errorString()));
    // As the monitor hands it over: a raw buffer, whose first byte is zero.
    const QByteArray fixture = fixtureRecord();
    QVERIFY2(writer.addRow(rows.cycleRow(true, reinterpret_cast<const uchar *>(fixture.constData()), writer.elapsedMs())),
             qPrintable(writer.errorString()));
    QVERIFY2(writer.addRow(rows.cycleRow(false, QByteArrayView(), writer.elapsedMs())), qPrintable(writer.errorString()));
    QVERIFY(writer.isRecording());
    QVERIFY(writer.stop());
    ::close(fds[1]); // the writer leaves a descriptor it was handed open
    QByteArray got;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        got.append(buf, n);
    ::close(fds[0]);
    const TDriveRead read = parseDrive(got);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.drive->rowCount(), 2);
    QCOMPARE(read.drive->columns[10].value(0), 940.8);
    QVERIFY(std::isnan(read.drive->columns[10].value(1)));
}

void TestRecordingWriter::stopClosesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rec.csv");
    TRecordingWriter writer;
    TCycleRows rows;
    QVERIFY(writer.start(path));
    QVERIFY(writer.addRow(rows.cycleRow(true, fixtureRecord(), writer.elapsedMs())));
    QVERIFY(writer.stop());
    QVERIFY(!writer.isRecording());

    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QDir fdDir(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fdDir.entryInfoList(QDir::Files | QDir::System))
        QVERIFY2(fd.symLinkTarget() != canonical, "the recording is still open");

    const QByteArray before = readFile(path);
    QVERIFY(!writer.addRow(rows.cycleRow(true, fixtureRecord(), writer.elapsedMs())));
    QCOMPARE(readFile(path), before);
    QCOMPARE(parseDrive(before).drive->rowCount(), 1);
}

// A name the program chose itself (an auto-recording's) is made only if nothing is there:
// a file that appeared under it is refused and left as it was, whatever it is.
void TestRecordingWriter::onlyNewLeavesAnExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("auto.csv");
    QVERIFY(writeFile(path, "a drive kept from before\n"));
    const QString link = dir.filePath("link.csv");
    QVERIFY(QFile::link(path, link));
    for (const QString &taken : {path, link}) {
        TRecordingWriter writer;
        QVERIFY(!writer.start(taken, true));
        QVERIFY(writer.fileWasThere());
        QVERIFY2(writer.errorString().contains(QStringLiteral("der findes allerede")), qPrintable(writer.errorString()));
        QCOMPARE(readFile(path), QByteArray("a drive kept from before\n"));
    }
    TRecordingWriter writer;
    QVERIFY(writer.start(dir.filePath("new.csv"), true));
    QVERIFY(!writer.fileWasThere());
    TCycleRows rows;
    QVERIFY(writer.addRow(rows.cycleRow(true, fixtureRecord(), writer.elapsedMs())));
    QVERIFY(writer.stop());
}

void TestRecordingWriter::writeFailure_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("rowsBeforeFailure");

    QTest::newRow("/dev/full") << int(TTarget::DevFull) << "No space left on device" << false;
    QTest::newRow("full tmpfs") << int(TTarget::FullTmpfs) << "No space left on device" << true;
    QTest::newRow("file size limit") << int(TTarget::FileSizeLimit) << "File too large" << true;
    QTest::newRow("read-only file") << int(TTarget::ReadOnlyFile) << "filen er skrivebeskyttet" << false;
    QTest::newRow("read-only folder, unprivileged") << int(TTarget::ReadOnlyFolder) << "Permission denied" << false;
    QTest::newRow("file removed") << int(TTarget::FileRemoved) << "blev slettet" << true;
}

void TestRecordingWriter::writeFailure()
{
    QFETCH(int, target);
    QFETCH(QString, message);
    QFETCH(bool, rowsBeforeFailure);

    QTemporaryDir dir;
    QString path = dir.filePath("rec.csv");
    QStringList args{"--cycles", "2000"};
    QString program = helperPath();
    std::optional<SmallFileSystem> small; // unmounted when the row ends
    const QByteArray kept = "a file the user keeps\n";

    switch (TTarget(target)) {
    case TTarget::DevFull: path = "/dev/full"; break;
    case TTarget::FullTmpfs:
        // Where the machine cannot mount, the file size limit fills a target too.
        small.emplace(dir.filePath("small"), "64k");
        if (!small->skipReason().isEmpty())
            QSKIP(qPrintable(small->skipReason()));
        QVERIFY2(small->mounted(), qPrintable(small->error()));
        path = small->filePath("rec.csv");
        break;
    case TTarget::FileSizeLimit:
        args << "--file-size-limit"
             << "20000";
        break;
    case TTarget::ReadOnlyFile:
        QVERIFY(writeFile(path, kept));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        break;
    case TTarget::ReadOnlyFolder: {
        // The folder's bits would not stop root; run the recording as nobody.
        const QString folder = dir.filePath("ro");
        QVERIFY(QDir().mkpath(folder));
        const auto rx =
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(dir.path(), rx | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(folder, rx));
        path = folder + "/rec.csv";
        if (geteuid() == 0) {
            args.prepend(program);
            args = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups"} + args;
            program = "setpriv";
        }
        break;
    }
    case TTarget::FileRemoved: args = QStringList{"--cycles", "200", "--interval", "20"}; break;
    }

    QProcess helper;
    helper.start(program, args + QStringList{"--out", path});
    QVERIFY2(helper.waitForStarted(), qPrintable(helper.errorString()));
    QByteArray out;
    if (TTarget(target) == TTarget::FileRemoved) {
        QVERIFY(waitForRow(helper, out, 3));
        QVERIFY(QFile::remove(path));
    }
    QVERIFY(helper.waitForFinished(60000));
    out += helper.readAllStandardOutput();
    const QString err = QString::fromUtf8(helper.readAllStandardError());

    // Reported as a failure, with the system's reason, and the recording went no further.
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QVERIFY2(helper.exitCode() == 1, qPrintable(QString("exit %1: %2").arg(helper.exitCode()).arg(err)));
    QVERIFY2(err.contains(message), qPrintable(err));
    QVERIFY2(err.contains(QFileInfo(path).fileName()), qPrintable(err));
    const int rows = lastRow(out);
    QCOMPARE(rows > 0, rowsBeforeFailure);
    QVERIFY(rows < 2000);

    if (TTarget(target) == TTarget::ReadOnlyFile)
        QCOMPARE(readFile(path), kept);
    if (TTarget(target) == TTarget::FullTmpfs || TTarget(target) == TTarget::FileSizeLimit) {
        // Every row written before the disk filled is there, and no piece of the next.
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.endsWith('\n'));
        const TDriveRead read = parseDrive(bytes);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.drive->rowCount(), rows);
        QVERIFY(!read.drive->lastRowCut);
    }
}

// Killed hard, a recording keeps every row it reported; so does the monitor's writer while
// a marker's note is being typed: no row waits for the note, and the marker is on its row.
void TestRecordingWriter::killedRecordingKeepsEveryCompleteRow_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("threaded");
    QTest::newRow("csv") << "csv" << false;
    QTest::newRow("jsonl") << "jsonl" << false;
    QTest::newRow("csv, the monitor's writer, a note being typed") << "csv" << true;
}

void TestRecordingWriter::killedRecordingKeepsEveryCompleteRow()
{
    QFETCH(QString, format);
    QFETCH(bool, threaded);
    QTemporaryDir dir;
    const QString path = dir.filePath("rec." + format);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    constexpr int kMarkedRow = 10;

    QProcess helper;
    QStringList args{"--out", path, "--format", format, "--cycles", "0", "--interval", "2"};
    if (threaded)
        args << "--threaded"
             << "--mark-at" << QString::number(kMarkedRow);
    helper.start(helperPath(), args);
    QVERIFY2(helper.waitForStarted(), qPrintable(helper.errorString()));
    QByteArray out;
    // Rows that waited for the note would stop the count at the marker, for a minute.
    QVERIFY2(waitForRow(helper, out, 40, threaded ? 20000 : 60000), helper.readAllStandardError().constData());
    helper.kill(); // SIGKILL: no handler, no flush, no close
    QVERIFY(helper.waitForFinished());
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
    out += helper.readAllStandardOutput();
    const int reported = lastRow(out);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    const QByteArray bytes = readFile(path);
    if (format == "csv") {
        const TDriveRead read = parseDrive(bytes);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const TDrive &rec = *read.drive;
        // A row is written through before it is reported; at most one more made it.
        QVERIFY2(rec.rowCount() == reported || rec.rowCount() == reported + 1,
                 qPrintable(QString("%1 rows read, %2 reported").arg(rec.rowCount()).arg(reported)));
        if (threaded) {
            QVERIFY(rec.rowCount() >= kMarkedRow + 30);
            const QStringList notes = rec.markerOf(kMarkedRow).split("; ");
            QVERIFY2(notes.endsWith("Markør 1"), qPrintable(rec.markerOf(kMarkedRow)));
        }
        for (int row = 0; row < rec.rowCount(); ++row) {
            QCOMPARE(rec.answered[row], quint8(movingStatusSilent(row) ? 0 : 1));
            QVERIFY(rec.times[row] >= before - 1 && rec.times[row] <= after);
            const TStatusValues expected = movingStatusSilent(row) ? noStatusValues() : statusValues(movingStatusRecord(row));
            for (int c = 0; c < kStatusColumnCount; ++c)
                QVERIFY2(sameValue(rec.columns[c].value(row), expected[c]),
                         qPrintable(QString("row %1, %2").arg(row).arg(rec.columns[c].name)));
        }
    } else {
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast(); // what follows the last line end: nothing, or a cut line
        QVERIFY2(lines.size() == reported || lines.size() == reported + 1,
                 qPrintable(QString("%1 lines, %2 reported").arg(lines.size()).arg(reported)));
        const QStringList names = recordingColumnNames();
        for (int row = 0; row < lines.size(); ++row) {
            const QJsonObject o = QJsonDocument::fromJson(lines[row]).object();
            QCOMPARE(o.size(), names.size());
            QCOMPARE(o.value("Answered").toInt(-1), movingStatusSilent(row) ? 0 : 1);
            const TStatusValues expected = movingStatusSilent(row) ? noStatusValues() : statusValues(movingStatusRecord(row));
            for (int c = 0; c < kStatusColumnCount; ++c) {
                const QJsonValue v = o.value(names[3 + c]);
                QVERIFY2(v.isNull() ? std::isnan(expected[c]) : v.toDouble() == expected[c],
                         qPrintable(QString("row %1, %2").arg(row).arg(names[3 + c])));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestRecordingWriter)
#include "tst_recordingwriter.moc"
