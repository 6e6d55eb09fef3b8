// vindra-cli ports, fetch and status against the box emulator, as a user runs them: real
// processes, a real pseudo-terminal named through the ports folder, real files.

#include "../shared/boxsimprocess.h"
#include "../shared/fixtures.h"
#include "../shared/spawnedprocess.h"
#include "../shared/testfiles.h"

#include "driveread.h"
#include "recordingformat.h"
#include "recordingmarkers.h"
#include "statustext.h"
#include "statusvalues.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <sys/ioctl.h>
#include <sys/stat.h>

class TestCliBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ports();
    void fetch();
    void fetchRefusals_data();
    void fetchRefusals();
    void fetchIncomplete_data();
    void fetchIncomplete();
    void fetchOutCheckedFirst_data();
    void fetchOutCheckedFirst();
    void statusCycles();
    void statusWithoutReply_data();
    void statusWithoutReply();
    void statusAfterHangUp();
    void statusFormats_data();
    void statusFormats();
    void statusWritesMarkers();
    void statusLimitsFaults_data();
    void statusLimitsFaults();
    void statusThroughLineFaults_data();
    void statusThroughLineFaults();
    void statusOntoOpenFile_data();
    void statusOntoOpenFile();
    void secondRecorderRefused_data();
    void secondRecorderRefused();
    void stopWhileOutputBlocked_data();
    void stopWhileOutputBlocked();
    void readerGoesAway_data();
    void readerGoesAway();

private:
    QProcessEnvironment environment() const;
    ProcessResult run(const QStringList &args, const QByteArray &input = "Barquen5\n");
    QString portLink() const { return dir.filePath("config/vindra/ports/COM3"); }
    QTemporaryDir dir;
    QByteArray log, status;
};

void TestCliBox::initTestCase()
{
    QVERIFY(QDir().mkpath(dir.filePath("config/vindra/ports")));
    // 40 records with full-load samples over 20 RPM steps, so both curves have points.
    for (int r = 0; r < 40; ++r)
        log += fx::uniformRecord({uchar(200 + r % 20), uchar(40 + r % 20), 60, 140}, 90, 40, 170, uchar(r));
    QVERIFY(writeFile(dir.filePath("log.bin"), log));
    for (int i = 0; i < 114; ++i)
        status += char(0);
    status[54] = char(0x03); // RPM 1000
    status[55] = char(0xE8);
    status[96] = 1; // KL15 on
    QVERIFY(writeFile(dir.filePath("status.bin"), status));
    QByteArray refLog;
    for (int r = 0; r < 30; ++r)
        refLog += fx::uniformRecord({uchar(190 + r % 15), uchar(40 + r % 15), 55, 150}, 95, 45, 175, uchar(r));
    QVERIFY(writeFile(dir.filePath("ref.prm"), fx::prmBytes(QByteArray("\0XRN V2.1 09/04/03\0", 19), refLog, 20)));
}

QProcessEnvironment TestCliBox::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    return env;
}

ProcessResult TestCliBox::run(const QStringList &args, const QByteArray &input)
{
    return runProcess(QStringLiteral(VINDRA_CLI), args, input, environment());
}

void TestCliBox::ports()
{
    BoxSimProcess sim({"--link", portLink()});
    QVERIFY(sim.started());
    const ProcessResult r = run({"ports"});
    QCOMPARE(r.exitCode, 0);
    // The link, and the device it leads to.
    QCOMPARE(r.out.split('\n').first(), "COM3:\t" + portLink() + "\t" + sim.path());
}

// A comparison run without windows writes the comparison file of what the box served.
void TestCliBox::fetch()
{
    BoxSimProcess sim({"--no-pace", "--link", portLink(), "--log", dir.filePath("log.bin"), "--table-sum", "18000014",
                       "--program-sum", "01FE0000"});
    QVERIFY(sim.started());
    const QString out = dir.filePath("car1.cmp");
    const ProcessResult r = run({"fetch", "--port", "COM3", "--out", out, "--ref", dir.filePath("ref.prm")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains("BoxName\tXRN V2.1 09/04/03\tgreen\n"));
    QVERIFY(r.out.contains("BoxLogBytes\t1280 Bytes\t-\n"));
    QVERIFY(r.out.contains("BoxDataSum\t18000014 HEX\tgreen\n"));

    const QByteArray file = readFile(out);
    QCOMPARE(file.size(), 82136);
    QCOMPARE(file.left(0x10800), readFile(dir.filePath("ref.prm")));
    QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 0x12000), 280);
    QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 0x12004), 0x18000014u);
    QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 0x12008), 0x01FE0000u);
    QCOMPARE(file.mid(0x1200C, 18), QByteArray("XRN V2.1 09/04/03\0", 18));
    QCOMPARE(file.mid(0x120D8, log.size()), log);

    const ProcessResult again = run({"inspect", out});
    QCOMPARE(again.exitCode, 0);
    QVERIFY(again.out.contains("BoxNbrMeas\t40\t-\n"));
}

void TestCliBox::fetchRefusals_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << QStringList{} << QStringList{} << QByteArray("barquen5\n") << 1 << "wrong password";
    QTest::newRow("no password") << QStringList{} << QStringList{} << QByteArray() << 1 << "wrong password";
    QTest::newRow("box silent") << QStringList{"--silent", "--on", "info"} << QStringList{} << QByteArray("Vust\n") << 3
                                << "Ingen kontakt med styreenhed";
    QTest::newRow("other access code") << QStringList{"--code", "0FA763B8"} << QStringList{} << QByteArray("Ebbur\n")
                                       << 3 << "Ingen kontakt med styreenhed";
    QTest::newRow("too little data") << QStringList{"--log", "EMPTY"} << QStringList{} << QByteArray("Quam\n") << 1
                                     << "Ingen data...";
    QTest::newRow("unknown port") << QStringList{} << QStringList{"--port", "COM9"} << QByteArray("Vust\n") << 1
                                  << "Invalid Comport:COM9";
    QTest::newRow("short reference") << QStringList{} << QStringList{"--ref", "SHORT"} << QByteArray("Vust\n") << 1
                                     << "Forkert fil type";
    QTest::newRow("password line too long") << QStringList{} << QStringList{} << QByteArray(300, 'x') + "\n"
                                            << 1 << "the password line is longer than 256 bytes";
    QTest::newRow("endless input, no line end") << QStringList{} << QStringList{} << QByteArray(1 << 20, '\0') << 1
                                                << "the password line is longer than 256 bytes";
}

void TestCliBox::fetchRefusals()
{
    QFETCH(QStringList, simOptions);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, password);
    QVERIFY(writeFile(dir.filePath("empty.bin"), {}));
    QVERIFY(writeFile(dir.filePath("short.prm"), QByteArray(1000, 'x')));
    simOptions.replaceInStrings(QRegularExpression("^EMPTY$"), dir.filePath("empty.bin"));
    args.replaceInStrings(QRegularExpression("^SHORT$"), dir.filePath("short.prm"));
    if (!simOptions.contains("--code"))
        simOptions << "--code"
                   << (password.startsWith("Quam")       ? "6B"
                           : password.startsWith("Vust") ? "3C81D426"
                                                         : "5AC307E1");
    BoxSimProcess sim(QStringList{"--no-pace", "--link", portLink()} + simOptions);
    QVERIFY(sim.started());
    const QString out = dir.filePath("refused.cmp");
    QFile::remove(out);
    QStringList full{"fetch", "--port", "COM3", "--out", out};
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const qsizetype at = full.indexOf(args[i]);
        if (at >= 0)
            full[at + 1] = args[i + 1];
        else
            full << args[i] << args[i + 1];
    }
    const ProcessResult r = run(full, password);
    QTEST(r.exitCode, "exitCode");
    QFETCH(QString, message);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFile::exists(out));
}

// A reply that is not whole says so: the checksums as "NA" in red, a log or identity cut
// off by its time limit by name, and a log that ends inside a record by its length. The
// file is written all the same, as the window would write it, and the run ends with 4.
enum class Incomplete { Sums, Trickle, PartRecord };

void TestCliBox::fetchIncomplete_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("what");
    QTest::newRow("three of eight checksum bytes") << QStringList{"--short", "3", "--on", "checksums"}
                                                   << "incomplete reply to ReadCheckSums" << int(Incomplete::Sums);
    QTest::newRow("no checksums") << QStringList{"--silent", "--on", "checksums"} << "incomplete reply to ReadCheckSums"
                                  << int(Incomplete::Sums);
    // One byte every 150 ms: no reply is ever silent for its idle timeout, and the log
    // alone would take minutes. The identity is cut after a few bytes, the log at 16 s.
    QTest::newRow("a box that trickles") << QStringList{"--chunk", "1", "--gap", "150", "--log", "LOG"}
                                         << "the reply to ReadLoggerData was cut off at its time limit"
                                         << int(Incomplete::Trickle);
    // Three records and four bytes of a fourth.
    QTest::newRow("a log of 100 bytes") << QStringList{"--log", "LOG100"}
                                        << "The box's log is 100 bytes, not a whole number of 32-byte records: "
                                           "the last 4 bytes were left out."
                                        << int(Incomplete::PartRecord);
}

void TestCliBox::fetchIncomplete()
{
    QFETCH(QStringList, simOptions);
    QFETCH(int, what);
    QVERIFY(writeFile(dir.filePath("log100.bin"), log.left(100)));
    simOptions.replaceInStrings(QRegularExpression("^LOG$"), dir.filePath("log.bin"));
    simOptions.replaceInStrings(QRegularExpression("^LOG100$"), dir.filePath("log100.bin"));
    BoxSimProcess sim(QStringList{"--no-pace", "--link", portLink()} + simOptions);
    QVERIFY(sim.started());
    const QString out = dir.filePath("incomplete.cmp");
    QFile::remove(out);
    QElapsedTimer clock;
    clock.start();
    const ProcessResult r = run({"fetch", "--port", "COM3", "--out", out});
    QVERIFY2(clock.elapsed() < 40000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(r.exitCode, 4);
    QFETCH(QString, message);
    QVERIFY2(r.err.contains("vindra-cli: " + message), qPrintable(r.err));
    const QByteArray file = readFile(out);
    QCOMPARE(file.size(), 82136);
    switch (Incomplete(what)) {
    case Incomplete::Sums:
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.out.contains("BoxProgramSum\tNA\tred\n"));
        QVERIFY(r.out.contains("BoxDataSum\tNA\tred\n"));
        // No part of a checksum passes into the file as if it were one.
        QCOMPARE(file.mid(0x12004, 8), QByteArray(8, '\0'));
        QVERIFY(r.out.contains("BoxLogBytes\t6390 Bytes\t-\n")); // the rest of the run as usual
        break;
    case Incomplete::Trickle: {
        QVERIFY2(r.err.contains("ReadBoxInfo"), qPrintable(r.err));
        QVERIFY(r.out.contains("BoxName\tXRN"));
        QVERIFY(!r.out.contains("XRN V2.1 09/04/03"));
        const int logBytes = qFromLittleEndian<qint32>(file.constData() + 0x12000) * 32 / 7;
        QVERIFY2(logBytes > 0 && logBytes < log.size(), qPrintable(QString::number(logBytes)));
        break;
    }
    case Incomplete::PartRecord:
        // The whole records, as the window takes them; the rest of the run as usual.
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.out.contains("BoxLogBytes\t96 Bytes\t-\n"));
        QVERIFY(r.out.contains("BoxName\tXRN V2.1 09/04/03\t"));
        QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 0x12000), 21);
        QCOMPARE(file.mid(0x120D8, 96), log.left(96));
        break;
    }
}

// Where the comparison file cannot be written is found before the box is asked anything,
// as a wrong reference is: the emulator receives nothing.
void TestCliBox::fetchOutCheckedFirst_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such folder") << "no/such/dir/x.cmp"
                                    << "No such file or directory";
    QTest::newRow("a folder") << "."
                              << "is not a regular file";
    // Root may write it, but a file without a write bit is refused whoever runs the program.
    QTest::newRow("read-only file") << "READONLY"
                                    << "is read-only";
}

void TestCliBox::fetchOutCheckedFirst()
{
    QFETCH(QString, out);
    const QString readOnly = dir.filePath("readonly.cmp");
    QVERIFY(writeFile(readOnly, "old"));
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    out = out == "READONLY" ? readOnly : dir.filePath(out);
    const QString rxLog = dir.filePath("rx-out.bin");
    QFile::remove(rxLog);
    BoxSimProcess sim({"--no-pace", "--link", portLink(), "--rx-log", rxLog});
    QVERIFY(sim.started());
    const ProcessResult r = run({"fetch", "--port", "COM3", "--out", out});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith("vindra-cli: Kan ikke oprette filen " + out + "..."), qPrintable(r.err));
    QFETCH(QString, reason);
    QVERIFY2(r.err.contains(reason), qPrintable(r.err));
    QTest::qWait(100);
    QCOMPARE(readFile(rxLog), QByteArray());
    QCOMPARE(readFile(readOnly), QByteArray("old"));
}

// The first request goes out at once, so every cycle shows the box's reply to the request
// of the cycle before, the first too.
void TestCliBox::statusCycles()
{
    BoxSimProcess sim({"--no-pace", "--link", portLink(), "--status", dir.filePath("status.bin")});
    QVERIFY(sim.started());
    const ProcessResult r = run({"status", "--port", "COM3:", "--count", "3"}, "Peldorn\n");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    const QStringList blocks = r.out.split("\n\n", Qt::SkipEmptyParts);
    QCOMPARE(blocks.size(), 3);
    for (const QString &b : blocks) {
        const QStringList lines = b.split('\n');
        QCOMPARE(lines.size(), 44);
        QCOMPARE(lines[0], "Water Temp\t120.0 Gr C");
        QVERIFY(lines.contains("RPM\t941 RPM"));
        QVERIFY(lines.contains("KL15\tOn"));
        QVERIFY(lines.contains("Map Sensor \t0.0 Volt"));
        QCOMPARE(lines.last(), "Choker\t-100 %");
    }
}

// A cycle without a whole reply shows so in place of the values, and after --max-silent
// such cycles in a row (5 unless told) the run ends with 3 and one line on standard error,
// as it does when the count runs out on such a cycle. The port is named in any case.
void TestCliBox::statusWithoutReply_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("silent box") << QStringList{"--silent"} << QStringList{"--count", "5"} << 5 << "no reply"
                                << "no reply from the box in 5 cycles in a row";
    QTest::newRow("other access code") << QStringList{"--code", "0FA763B8"} << QStringList{"--count", "20"} << 5 << "no reply"
                                       << "no reply from the box in 5 cycles in a row";
    QTest::newRow("--max-silent 2") << QStringList{"--silent"} << QStringList{"--count", "20", "--max-silent", "2"} << 2
                                    << "no reply"
                                    << "no reply from the box in 2 cycles in a row";
    QTest::newRow("short replies, count runs out")
        << QStringList{"--short", "50"} << QStringList{"--count", "3"} << 3 << "incomplete reply"
        << "no reply from the box in the last 3 cycles";
}

void TestCliBox::statusWithoutReply()
{
    QFETCH(QStringList, simOptions);
    QFETCH(QStringList, args);
    BoxSimProcess sim(QStringList{"--no-pace", "--link", portLink(), "--status", dir.filePath("status.bin")} + simOptions);
    QVERIFY(sim.started());
    const ProcessResult r = run(QStringList{"status", "--port", "com3"} + args, "Peldorn\n");
    QCOMPARE(r.exitCode, 3);
    QFETCH(QString, message);
    QCOMPARE(r.err, "vindra-cli: " + message + "\n");
    const QStringList blocks = r.out.split("\n\n", Qt::SkipEmptyParts);
    QTEST(int(blocks.size()), "blocks");
    QFETCH(QString, shown);
    for (const QString &b : blocks) {
        const QStringList lines = b.split('\n');
        QCOMPARE(lines.size(), 44);
        for (const QString &line : lines)
            QCOMPARE(line.section('\t', 1), shown);
    }
}

// The box hangs up in the middle of a reply and comes back: the failure is reported once
// with the system's text, the cycles in between show no values, and no values from before
// the hang-up are shown again as new (the emulator's engine moves with every reply).
void TestCliBox::statusAfterHangUp()
{
    BoxSimProcess sim({"--no-pace", "--link", portLink(), "--hangup-after", "300", "--reconnect-after", "300"});
    QVERIFY(sim.started());
    const ProcessResult r = run({"status", "--port", "COM3", "--count", "10"}, "Peldorn\n");
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(QRegularExpression("^vindra-cli: Error [0-9]+ \\(.+\\)\n").match(r.err).hasMatch(), qPrintable(r.err));
    const QStringList blocks = r.out.split("\n\n", Qt::SkipEmptyParts);
    QCOMPARE(blocks.size(), 10);
    int gaps = 0, afterGap = 0;
    QString previous;
    for (const QString &b : blocks) {
        const QString rpm = b.split('\n').filter(QRegularExpression("^RPM\t")).value(0);
        if (rpm.endsWith("no reply") || rpm.endsWith("incomplete reply")) {
            ++gaps;
            continue;
        }
        // Fresh values every cycle, never the ones before again: the whole cycle is
        // compared, and shown when it fails.
        QVERIFY2(rpm.endsWith(" RPM") && b != previous, qPrintable(b + "\nafter\n" + previous));
        previous = b;
        afterGap += gaps > 0;
    }
    QVERIFY(gaps >= 1);
    QVERIFY(afterGap >= 2); // the box came back
}

namespace {

// The cycles of a status output as "1" (the box's values) and "0" (none) in a row, after
// every value is checked against `record`: the texts of the monitor, or the numbers of a
// recording with the recording's names. `problem` says what is wrong; `cut` that the output
// ends inside a cycle.
struct Cycles {
    QString answered;
    QString problem;
    bool cut = false;
};

bool sameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

Cycles cyclesOf(const QString &format, const QByteArray &bytes, const QByteArray &record)
{
    Cycles c;
    const TStatusValues values = statusValues(record);
    if (format == "text") {
        c.cut = !bytes.isEmpty() && !bytes.endsWith("\n\n");
        const QStringList texts = statusTexts(record);
        const QStringList blocks = QString::fromUtf8(bytes).split("\n\n", Qt::SkipEmptyParts);
        for (qsizetype b = 0; b < blocks.size() - (c.cut ? 1 : 0); ++b) {
            const QStringList lines = blocks[b].split('\n');
            if (lines.size() != kStatusRowCount)
                return {c.answered, QStringLiteral("a cycle of %1 lines").arg(lines.size())};
            const bool answered = !lines[0].endsWith("\tno reply") && !lines[0].endsWith("\tincomplete reply");
            for (int i = 0; i < kStatusRowCount; ++i) {
                const QString expected = QString::fromLatin1(statusRows()[size_t(i)].caption) + '\t'
                    + (answered ? texts[i] : lines[0].section('\t', 1));
                if (lines[i] != expected)
                    return {c.answered, lines[i] + " where " + expected + " was due"};
            }
            c.answered += answered ? '1' : '0';
        }
        return c;
    }
    if (format == "csv") {
        const TDriveRead read = parseDrive(bytes);
        if (!read.ok())
            return {{}, read.error};
        const TDrive &r = *read.drive;
        if (QStringList{kRecordingTimeName, kRecordingElapsedName, kRecordingAnsweredName} + r.names()
                + QStringList{kRecordingMarkerName}
            != recordingColumnNames())
            return {{}, "other columns: " + r.names().join(',')};
        c.cut = read.drive->lastRowCut;
        for (int row = 0; row < r.rowCount(); ++row) {
            const bool answered = r.answered[size_t(row)];
            for (int k = 0; k < kStatusColumnCount; ++k) {
                if (!sameNumber(r.columns[size_t(k)].value(size_t(row)), answered ? values[size_t(k)] : NAN))
                    return {
                        c.answered,
                        QStringLiteral("row %1, %2: %3").arg(row).arg(r.columns[k].name).arg(r.columns[size_t(k)].value(size_t(row)))};
            }
            c.answered += answered ? '1' : '0';
        }
        return c;
    }
    // JSON lines: an object per cycle with the recording's names, null for no value.
    c.cut = !bytes.isEmpty() && !bytes.endsWith('\n');
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    const QStringList names = recordingColumnNames();
    for (const QByteArray &line : lines) {
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(line, &error).object();
        if (error.error != QJsonParseError::NoError || QStringList(o.keys()).size() != names.size())
            return {c.answered, "not an object of the recording's names: " + QString::fromUtf8(line.left(80))};
        const bool answered = o.value(kRecordingAnsweredName).toInt(-1) == 1;
        for (int k = 0; k < kStatusColumnCount; ++k) {
            const QJsonValue v = o.value(names[k + 3]);
            const double got = v.isNull() ? NAN : v.toDouble(-12345);
            if (!o.contains(names[k + 3]) || !sameNumber(got, answered ? values[size_t(k)] : NAN))
                return {c.answered, names[k + 3] + ": " + QString::number(got)};
        }
        if (!QDateTime::fromString(o.value(kRecordingTimeName).toString(), Qt::ISODateWithMs).isValid()
            || !o.value(kRecordingElapsedName).isDouble())
            return {c.answered, "time: " + QString::fromUtf8(line.left(80))};
        c.answered += answered ? '1' : '0';
    }
    return c;
}

} // namespace

// The exit statuses and the three formats of status, on standard output and in a file:
// the text of the monitor, a CSV recording and JSON lines, each cycle's values those of
// the box's record and a cycle without a whole reply without them; 3 when the box stops
// answering, 0 after --count cycles or on Ctrl+C or SIGTERM with the output complete
// (3 again when that comes on a cycle without a reply); a write failure is 1 and one line.
// A run killed hard leaves every whole row readable.
void TestCliBox::statusFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("out"); // "" standard output, FILE a new file, else a path
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("stopWith");     // a signal sent once three cycles are out, or 0
    QTest::addColumn<int>("exitCode");     // -1: killed
    QTest::addColumn<QString>("answered"); // pattern of the cycles
    QTest::addColumn<QString>("message");  // standard error, without "vindra-cli: "
    const QStringList three{"--count", "3"};
    QTest::newRow("text, 3 cycles") << "text"
                                    << "" << QStringList{} << three << 0 << 0 << "^111$"
                                    << "";
    QTest::newRow("csv, 3 cycles") << "csv"
                                   << "" << QStringList{} << three << 0 << 0 << "^111$"
                                   << "";
    QTest::newRow("jsonl, 3 cycles, file") << "jsonl"
                                           << "FILE" << QStringList{} << three << 0 << 0 << "^111$"
                                           << "";
    QTest::newRow("csv, two silent cycles") << "csv"
                                            << "FILE" << QStringList{"--silent", "--on", "status#1", "--on", "status#2"}
                                            << QStringList{"--count", "4"} << 0 << 0 << "^1001$"
                                            << "";
    QTest::newRow("csv, silent box") << "csv"
                                     << "FILE" << QStringList{"--silent"} << QStringList{"--count", "9"} << 0 << 3 << "^00000$"
                                     << "no reply from the box in 5 cycles in a row";
    QTest::newRow("jsonl, short replies") << "jsonl"
                                          << "" << QStringList{"--short", "50"} << three << 0 << 3 << "^000$"
                                          << "no reply from the box in the last 3 cycles";
    QTest::newRow("text, Ctrl+C") << "text"
                                  << "" << QStringList{} << QStringList{} << SIGINT << 0 << "^111+$"
                                  << "";
    QTest::newRow("csv, Ctrl+C, file") << "csv"
                                       << "FILE" << QStringList{} << QStringList{} << SIGINT << 0 << "^111+$"
                                       << "";
    QTest::newRow("jsonl, SIGTERM, file") << "jsonl"
                                          << "FILE" << QStringList{} << QStringList{} << SIGTERM << 0 << "^111+$"
                                          << "";
    QTest::newRow("csv, SIGTERM on a silent box")
        << "csv"
        << "FILE" << QStringList{"--silent"} << QStringList{"--max-silent", "0"} << SIGTERM << 3 << "^000+$"
        << "no reply from the box in the last ";
    QTest::newRow("csv, killed hard") << "csv"
                                      << "FILE" << QStringList{} << QStringList{} << SIGKILL << -1 << "^111+$"
                                      << "";
    QTest::newRow("csv, disk full") << "csv"
                                    << "/dev/full" << QStringList{} << three << 0 << 1 << "^$"
                                    << "Cannot write to /dev/full: No space left on device";
    QTest::newRow("jsonl, disk full") << "jsonl"
                                      << "/dev/full" << QStringList{} << three << 0 << 1 << "^$"
                                      << "Cannot write to /dev/full: No space left on device";
    QTest::newRow("text, disk full") << "text"
                                     << "/dev/full" << QStringList{} << three << 0 << 1 << "^$"
                                     << "Cannot write to /dev/full: No space left on device";
    QTest::newRow("csv, read-only file") << "csv"
                                         << "READONLY" << QStringList{} << three << 0 << 1 << "^$"
                                         << "Cannot record to READONLY: the file is read-only.";
    QTest::newRow("text, a folder") << "text"
                                    << "FOLDER" << QStringList{} << three << 0 << 1 << "^$"
                                    << "Cannot record to FOLDER: it is a folder.";
    QTest::newRow("unknown format") << "xml"
                                    << "" << QStringList{} << three << 0 << 2 << "^$"
                                    << "unknown format xml (text, csv or jsonl)";
}

void TestCliBox::statusFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, out);
    QFETCH(QStringList, simOptions);
    QFETCH(QStringList, args);
    QFETCH(int, stopWith);
    QFETCH(QString, message);
    const QString readOnly = dir.filePath("readonly.csv");
    QVERIFY(writeFile(readOnly, "old"));
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString file = out == "FILE" ? dir.filePath("status.out")
        : out == "READONLY"            ? readOnly
        : out == "FOLDER"              ? dir.path()
                                       : out;
    QFile::remove(dir.filePath("status.out"));
    message.replace("READONLY", readOnly).replace("FOLDER", dir.path());
    args = QStringList{"status", "--port", "COM3", "--format", format} + args;
    if (!file.isEmpty())
        args << "--out" << file;
    BoxSimProcess sim(QStringList{"--no-pace", "--link", portLink(), "--status", dir.filePath("status.bin")} + simOptions);
    QVERIFY(sim.started());

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VINDRA_CLI), args);
    QVERIFY(p.waitForStarted());
    p.write("Peldorn\n");
    p.closeWriteChannel();
    QByteArray stdOut;
    const auto output = [&] { return file.isEmpty() ? stdOut : readFile(file); };
    if (stopWith) {
        // Three cycles out, then the signal, as a user or a service manager sends it.
        QDeadlineTimer deadline(10000);
        while (cyclesOf(format, output(), status).answered.size() < 3 && !deadline.hasExpired()) {
            p.waitForReadyRead(50);
            stdOut += p.readAllStandardOutput();
        }
        QVERIFY2(!deadline.hasExpired(), qPrintable(QString::fromUtf8(output())));
        ::kill(pid_t(p.processId()), stopWith);
    }
    QVERIFY(p.waitForFinished(20000));
    stdOut += p.readAllStandardOutput();
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QFETCH(int, exitCode);
    if (exitCode < 0) {
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == exitCode, qPrintable(QStringLiteral("exit status %1: %2").arg(p.exitCode()).arg(err)));
        // Nothing on standard error but the one line, if any.
        QCOMPARE(err.isEmpty(), message.isEmpty());
        if (!message.isEmpty()) {
            QVERIFY2(err.startsWith("vindra-cli: " + message) && err.count('\n') == 1 && err.endsWith('\n'), qPrintable(err));
        }
    }
    if (out == "/dev/full" || out == "FOLDER" || format == "xml")
        return;
    QCOMPARE(readFile(readOnly), QByteArray("old"));
    if (out == "READONLY")
        return;
    const Cycles cycles = cyclesOf(format, output(), status);
    QVERIFY2(cycles.problem.isEmpty(), qPrintable(cycles.problem));
    QFETCH(QString, answered);
    QVERIFY2(QRegularExpression(answered).match(cycles.answered).hasMatch(), qPrintable(cycles.answered));
    // The output ends after its last cycle, unless the run was killed inside one.
    QVERIFY(!cycles.cut || exitCode < 0);
    if (!file.isEmpty())
        QVERIFY(stdOut.isEmpty());
}

// A box whose reply pauses longer than the idle timeout inside itself, or that sends
// surplus bytes after a whole reply: the rest of the reply, or the surplus, never starts
// the next reply. A cycle answers only with the box's own record, exactly; a cut reply is
// a cycle without an answer.
// A recording of the emulator's moving engine, whose knock counts rise under load and
// whose RPM sweeps past the limit the configuration gives it: each knock sensor's rise and
// each crossing of the band is marked on its row, and nothing else is.
void TestCliBox::statusWritesMarkers()
{
    const QString limits = dir.filePath("config/vindra/status-limits.json");
    QVERIFY(writeFile(limits, R"({"limits": {"RPM [RPM]": {"high": 3000}}})"));
    const auto removeLimits = qScopeGuard([&] { QFile::remove(limits); });
    BoxSimProcess sim({"--no-pace", "--link", portLink()});
    QVERIFY(sim.started());
    const ProcessResult r = run({"status", "--port", "COM3", "--count", "40", "--format", "csv"}, "Peldorn\n");
    QCOMPARE(r.exitCode, 0);
    const TDriveRead read = parseDrive(r.out.toUtf8());
    QVERIFY2(read.ok(), qPrintable(read.error));
    const TDrive &rec = *read.drive;
    QCOMPARE(rec.rowCount(), 40);

    const int rpm = rec.columnsNamed("RPM").value(0, -1);
    const QList<int> knocks{rec.columnsNamed("Knock Sensor 1").value(0, -1), rec.columnsNamed("Knock Sensor 2").value(0, -1)};
    QVERIFY(rpm >= 0 && !knocks.contains(-1));
    std::vector<TDriveMarker> expected;
    qsizetype last = -1;
    bool above = false;
    for (qsizetype row = 0; row < rec.rowCount(); ++row) {
        if (!rec.answered[size_t(row)])
            continue;
        QStringList notes;
        for (int k = 0; k < 2; ++k) {
            if (last >= 0 && rec.columns[size_t(knocks[k])].value(row) > rec.columns[size_t(knocks[k])].value(last))
                notes << QStringLiteral("Knock %1").arg(k + 1);
        }
        const bool nowAbove = rec.columns[size_t(rpm)].value(size_t(row)) > 3000;
        if (nowAbove && !above)
            notes << QStringLiteral("Grænse: RPM");
        above = nowAbove;
        last = row;
        if (!notes.isEmpty())
            expected.push_back({row, notes.join("; ")});
    }
    QCOMPARE(rec.markers, expected);
    // The run saw both kinds.
    const auto has = [&](const QString &note) {
        return std::any_of(expected.begin(), expected.end(), [&](const TDriveMarker &m) { return m.text.contains(note); });
    };
    QVERIFY(has("Knock 1") && has("Grænse: RPM"));
}

void TestCliBox::statusLimitsFaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said"); // the line on standard error after "vindra-cli: "; empty: none
    QTest::newRow("no file") << "none" << QString();
    QTest::newRow("ESC sequence in a key")
        << "escape"
        << "LIMITS: these limits were left out, being wrong or of no value the box sends: \\x1B]0;PWNED\\x07\n";
    QTest::newRow("a link that leads nowhere")
        << "dangling"
        << "Cannot read LIMITS: it is a symbolic link to MOVED, which leads to no file (No such file or "
           "directory); the default limits are used\n";
}

// The limits file's faults are said in one line, its texts escaped, and the run goes on
// with the defaults; without a file nothing is said.
void TestCliBox::statusLimitsFaults()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    const QString limits = dir.filePath("config/vindra/status-limits.json");
    const QString moved = dir.filePath("config/vindra/moved.json");
    const auto removeLimits = qScopeGuard([&] { QFile::remove(limits); });
    if (kind == QLatin1String("escape"))
        QVERIFY(writeFile(limits, R"({"limits": {"\u001b]0;PWNED\u0007": {"high": 1}, "RPM [RPM]": {"high": 3000}}})"));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(moved, limits));
    BoxSimProcess sim({"--no-pace", "--link", portLink()});
    QVERIFY(sim.started());
    const ProcessResult r = run({"status", "--port", "COM3", "--count", "2", "--format", "csv"}, "Peldorn\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(parseDrive(r.out.toUtf8()).ok());
    if (said.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QCOMPARE(r.err, "vindra-cli: " + said.replace("LIMITS", limits).replace("MOVED", moved));
}

void TestCliBox::statusThroughLineFaults_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<QString>("answered");
    // 50 bytes, 120 ms, 50 bytes, 120 ms, 14 bytes: every wait gives up after 100 bytes,
    // unless a cycle comes late enough to see the reply whole.
    QTest::newRow("replies paused past the idle timeout")
        << QStringList{"--no-pace", "--chunk", "50", "--gap", "120"} << "^[01]{8}$";
    // 100 bytes, then the rest 250 ms later: after the cycle that gave the reply up.
    QTest::newRow("replies paused past the cycle") << QStringList{"--no-pace", "--chunk", "100", "--gap", "250"} << "^[01]{8}$";
    // 400 bytes after the third reply at the line rate, still coming when the next cycle
    // would send its request.
    QTest::newRow("surplus after the third reply") << QStringList{"--surplus", "400", "--on", "status#2"} << "^1{8}$";
}

void TestCliBox::statusThroughLineFaults()
{
    QFETCH(QStringList, simOptions);
    BoxSimProcess sim(QStringList{"--link", portLink(), "--status", dir.filePath("status.bin")} + simOptions);
    QVERIFY(sim.started());
    const ProcessResult r =
        run({"status", "--port", "COM3", "--count", "8", "--format", "csv", "--max-silent", "0"}, "Peldorn\n");
    const Cycles cycles = cyclesOf("csv", r.out.toUtf8(), status);
    QVERIFY2(cycles.problem.isEmpty(), qPrintable(cycles.problem));
    QFETCH(QString, answered);
    QVERIFY2(QRegularExpression(answered).match(cycles.answered).hasMatch(), qPrintable(cycles.answered));
    // 3 when the last cycle had no answer, as always.
    QVERIFY2(r.exitCode == (cycles.answered.endsWith('1') ? 0 : 3), qPrintable(r.err));
}

// Standard output handed over as an open file. One that never had a name (a harness's
// temporary file, made and removed at once) is written as any file; one that had a name
// when the run began and loses it is the file deleted under the recording: exit 1 and one
// line, as for --out.
void TestCliBox::statusOntoOpenFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("removedDuringRun");
    QTest::newRow("text, no name from the start") << "text" << false;
    QTest::newRow("csv, no name from the start") << "csv" << false;
    QTest::newRow("csv, name removed during the run") << "csv" << true;
}

void TestCliBox::statusOntoOpenFile()
{
    QFETCH(QString, format);
    QFETCH(bool, removedDuringRun);
    BoxSimProcess sim({"--no-pace", "--link", portLink(), "--status", dir.filePath("status.bin")});
    QVERIFY(sim.started());
    const QString path = dir.filePath("captured.out");
    QFile::remove(path);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    if (!removedDuringRun)
        QVERIFY(QFile::remove(path));
    const QStringList args{"status", "--port", "COM3", "--format", format, "--count", removedDuringRun ? "50" : "5"};
    SpawnedProcess cli(QStringLiteral(VINDRA_CLI), args, environment(), "Peldorn\n", fd);
    QVERIFY(cli.started());
    if (removedDuringRun) {
        QDeadlineTimer deadline(10000);
        struct stat st { };
        while ((::fstat(fd, &st) != 0 || st.st_size < 2000) && !deadline.hasExpired())
            QTest::qWait(20);
        QVERIFY(QFile::remove(path));
    }
    const std::optional<int> ended = cli.waitFor(20000);
    QVERIFY(ended);
    const QString err = QString::fromUtf8(cli.errorOutput());
    QVERIFY(WIFEXITED(*ended));
    QByteArray written(int(::lseek(fd, 0, SEEK_END)), '\0');
    QCOMPARE(::pread(fd, written.data(), size_t(written.size()), 0), ssize_t(written.size()));
    const Cycles cycles = cyclesOf(format, written, status);
    QVERIFY2(cycles.problem.isEmpty(), qPrintable(cycles.problem));
    if (removedDuringRun) {
        QVERIFY2(WEXITSTATUS(*ended) == 1, qPrintable(err));
        QCOMPARE(err, "vindra-cli: The file standard output was deleted while it was being written.\n");
        QVERIFY2(QRegularExpression("^1+$").match(cycles.answered).hasMatch(), qPrintable(cycles.answered));
        QVERIFY(cycles.answered.size() < 50);
    } else {
        QVERIFY2(WEXITSTATUS(*ended) == 0, qPrintable(err));
        QCOMPARE(err, QString());
        QCOMPARE(cycles.answered, "11111");
    }
}

// Two recordings into one file (two boxes, one name): the second is refused before it
// writes or empties anything, with exit 1 and one line, and the first goes on to a whole
// file.
void TestCliBox::secondRecorderRefused_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("csv onto csv") << "csv"
                                  << "csv";
    QTest::newRow("text onto jsonl") << "jsonl"
                                     << "text";
}

void TestCliBox::secondRecorderRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const QString otherLink = dir.filePath("config/vindra/ports/COM4");
    BoxSimProcess sim({"--no-pace", "--link", portLink(), "--status", dir.filePath("status.bin")});
    BoxSimProcess other({"--no-pace", "--link", otherLink, "--status", dir.filePath("status.bin")});
    QVERIFY(sim.started() && other.started());
    const QString path = dir.filePath("shared.out");
    QFile::remove(path);

    QProcess recording;
    recording.setProcessEnvironment(environment());
    recording.start(QStringLiteral(VINDRA_CLI), {"status", "--port", "COM3", "--format", first, "--out", path});
    QVERIFY(recording.waitForStarted());
    recording.write("Peldorn\n");
    recording.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(cyclesOf(first, readFile(path), status).answered.size() >= 3, 10000);
    const QByteArray before = readFile(path);

    const ProcessResult refused =
        run({"status", "--port", "COM4", "--format", second, "--count", "3", "--out", path}, "Peldorn\n");
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.err, "vindra-cli: Cannot record to " + path + ": another recording is being written to it.\n");
    QCOMPARE(refused.out, QString());
    QVERIFY(readFile(path).startsWith(before));

    // The first recording goes on after the refusal and ends whole.
    const int seen = int(cyclesOf(first, readFile(path), status).answered.size());
    QTRY_VERIFY_WITH_TIMEOUT(cyclesOf(first, readFile(path), status).answered.size() >= seen + 3, 10000);
    ::kill(pid_t(recording.processId()), SIGTERM);
    QVERIFY(recording.waitForFinished(10000));
    QCOMPARE(recording.exitStatus(), QProcess::NormalExit);
    QCOMPARE(recording.exitCode(), 0);
    const QByteArray whole = readFile(path);
    QVERIFY(whole.startsWith(before));
    const Cycles cycles = cyclesOf(first, whole, status);
    QVERIFY2(cycles.problem.isEmpty(), qPrintable(cycles.problem));
    QVERIFY(!cycles.cut);
    QVERIFY2(QRegularExpression("^1{6,}$").match(cycles.answered).hasMatch(), qPrintable(cycles.answered));
}

namespace {

// A pipe for a program's standard output: [0] the test's end, [1] the program's.
struct OutputPipe {
    int fd[2] = {-1, -1};
    explicit OutputPipe(int size = 0)
    {
        if (::pipe2(fd, O_CLOEXEC) == 0 && size > 0)
            ::fcntl(fd[1], F_SETPIPE_SZ, size);
    }
    ~OutputPipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int end)
    {
        if (fd[end] >= 0)
            ::close(fd[end]);
        fd[end] = -1;
    }
    int waiting() const
    {
        int n = -1;
        return ::ioctl(fd[0], FIONREAD, &n) == 0 ? n : -1;
    }
};

} // namespace

// A stop signal while a cycle's output waits for a reader that never reads (the pipe is
// full): the run ends at once, not at the next cycle that never comes, with exit 1 and one
// line, for its output could not be completed.
void TestCliBox::stopWhileOutputBlocked_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("signal");
    QTest::newRow("text, SIGTERM") << "text" << SIGTERM;
    QTest::newRow("text, SIGINT") << "text" << SIGINT;
    QTest::newRow("text, SIGHUP") << "text" << SIGHUP;
    QTest::newRow("csv, SIGTERM") << "csv" << SIGTERM;
}

void TestCliBox::stopWhileOutputBlocked()
{
    QFETCH(QString, format);
    QFETCH(int, signal);
    BoxSimProcess sim({"--no-pace", "--link", portLink(), "--status", dir.filePath("status.bin")});
    QVERIFY(sim.started());
    OutputPipe pipe(4096); // the smallest a pipe can be: full after a cycle or two
    QVERIFY(pipe.fd[0] >= 0);
    QCOMPARE(::fcntl(pipe.fd[1], F_GETPIPE_SZ), 4096);
    SpawnedProcess cli(QStringLiteral(VINDRA_CLI), {"status", "--port", "COM3", "--format", format}, environment(),
                       "Peldorn\n", pipe.fd[1]);
    QVERIFY(cli.started());
    pipe.closeEnd(1);
    // Full: what waits in the pipe stops growing for three cycles while the run goes on.
    int before = -1;
    bool full = false;
    for (QDeadlineTimer deadline(10000); !full && !deadline.hasExpired();) {
        QTest::qWait(600);
        const int now = pipe.waiting();
        full = now > 0 && now == before;
        before = now;
    }
    QVERIFY2(full, qPrintable(QString::number(before)));
    QVERIFY(cli.running());

    QElapsedTimer clock;
    clock.start();
    QVERIFY(cli.signal(signal));
    const std::optional<int> ended = cli.waitFor(1000);
    QVERIFY2(ended, "still running a second after the signal");
    QVERIFY(clock.elapsed() < 1000);
    const QString err = QString::fromUtf8(cli.errorOutput());
    QVERIFY2(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 1, qPrintable(err));
    QCOMPARE(err,
             "vindra-cli: Cannot write to standard output: the run was stopped while the output waited for its "
             "reader.\n");
}

// The reader of standard output goes away (`| head -c 100`): the run ends by SIGPIPE
// without a word, as command-line tools do; a caller that ignores SIGPIPE gets exit 1
// and the write failure's line instead.
void TestCliBox::readerGoesAway_data()
{
    QTest::addColumn<bool>("sigPipeIgnored");
    QTest::newRow("SIGPIPE as usual") << false;
    QTest::newRow("SIGPIPE ignored") << true;
}

void TestCliBox::readerGoesAway()
{
    QFETCH(bool, sigPipeIgnored);
    BoxSimProcess sim({"--no-pace", "--link", portLink(), "--status", dir.filePath("status.bin")});
    QVERIFY(sim.started());
    OutputPipe pipe;
    QVERIFY(pipe.fd[0] >= 0);
    SpawnedProcess cli(QStringLiteral(VINDRA_CLI), {"status", "--port", "COM3", "--format", "csv"}, environment(), "Peldorn\n",
                       pipe.fd[1], sigPipeIgnored ? SpawnedProcess::SigPipe::Ignored : SpawnedProcess::SigPipe::Default);
    QVERIFY(cli.started());
    pipe.closeEnd(1);
    // As head -c 100 does: read 100 bytes, then go.
    QByteArray head;
    for (QDeadlineTimer deadline(10000); head.size() < 100 && !deadline.hasExpired();) {
        char buf[100];
        const ssize_t n = ::read(pipe.fd[0], buf, size_t(100 - head.size()));
        if (n <= 0)
            break;
        head.append(buf, n);
    }
    QCOMPARE(head.size(), 100);
    QVERIFY(head.startsWith(csvHeader().left(100)));
    pipe.closeEnd(0);
    const std::optional<int> ended = cli.waitFor(5000);
    QVERIFY(ended);
    const QString err = QString::fromUtf8(cli.errorOutput());
    if (sigPipeIgnored) {
        QVERIFY2(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 1, qPrintable(err));
        QCOMPARE(err, "vindra-cli: Cannot write to standard output: Broken pipe\n");
    } else {
        QVERIFY2(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGPIPE, qPrintable(err));
        QCOMPARE(err, QString());
    }
}

QTEST_GUILESS_MAIN(TestCliBox)
#include "tst_cli_box.moc"
