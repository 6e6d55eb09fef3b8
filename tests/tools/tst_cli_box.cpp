// vindra-cli ports, fetch and status against the box emulator, as a user runs them: real
// processes, a real pseudo-terminal named through the ports folder, real files.

#include "../common/boxsimprocess.h"
#include "../common/testfiles.h"
#include "../fixtures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestCliBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ports();
    void fetch();
    void fetchRefusals_data();
    void fetchRefusals();
    void statusCycles();

private:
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
    status[96] = 1;          // KL15 on
    QVERIFY(writeFile(dir.filePath("status.bin"), status));
    QByteArray refLog;
    for (int r = 0; r < 30; ++r)
        refLog += fx::uniformRecord({uchar(190 + r % 15), uchar(40 + r % 15), 55, 150}, 95, 45, 175, uchar(r));
    QVERIFY(writeFile(dir.filePath("ref.prm"), fx::prmBytes(QByteArray("\0XRN V2.1 09/04/03\0", 19), refLog, 20)));
}

ProcessResult TestCliBox::run(const QStringList &args, const QByteArray &input)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    return runProcess(QStringLiteral(VINDRA_CLI), args, input, env);
}

void TestCliBox::ports()
{
    BoxSimProcess sim({"--link", portLink()});
    QVERIFY(sim.started());
    const ProcessResult r = run({"ports"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.split('\n').first(), "COM3:\t" + portLink());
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
    QTest::newRow("other access code") << QStringList{"--code", "0FA763B8"} << QStringList{} << QByteArray("Ebbur\n") << 3
                                       << "Ingen kontakt med styreenhed";
    QTest::newRow("too little data") << QStringList{"--log", "EMPTY"} << QStringList{} << QByteArray("Quam\n") << 1
                                     << "Ingen data...";
    QTest::newRow("unknown port") << QStringList{} << QStringList{"--port", "COM9"} << QByteArray("Vust\n") << 1
                                  << "Invalid Comport:COM9";
    QTest::newRow("short reference") << QStringList{} << QStringList{"--ref", "SHORT"} << QByteArray("Vust\n") << 1
                                     << "Forkert fil type";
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
        simOptions << "--code" << (password.startsWith("Quam") ? "6B" : password.startsWith("Vust") ? "3C81D426" : "5AC307E1");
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

// Each cycle shows the reply to the one before: an all-zero record first.
void TestCliBox::statusCycles()
{
    BoxSimProcess sim({"--no-pace", "--link", portLink(), "--status", dir.filePath("status.bin")});
    QVERIFY(sim.started());
    const ProcessResult r = run({"status", "--port", "COM3:", "--count", "3"}, "Peldorn\n");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    const QStringList blocks = r.out.split("\n\n", Qt::SkipEmptyParts);
    QCOMPARE(blocks.size(), 3);
    for (const QString &b : blocks)
        QCOMPARE(b.split('\n', Qt::SkipEmptyParts).size(), 44);
    const QStringList first = blocks[0].split('\n');
    QCOMPARE(first[0], "Water Temp\t120.0 Gr C");
    QVERIFY(first.contains("RPM\t0 RPM"));
    QVERIFY(first.contains("KL15\tOff"));
    QVERIFY(first.contains("Map Sensor \t0.0 Volt"));
    const QStringList second = blocks[1].split('\n');
    QVERIFY(second.contains("RPM\t941 RPM"));
    QVERIFY(second.contains("KL15\tOn"));
    QCOMPARE(second.last(), "Choker\t-100 %");
}

QTEST_GUILESS_MAIN(TestCliBox)
#include "tst_cli_box.moc"
