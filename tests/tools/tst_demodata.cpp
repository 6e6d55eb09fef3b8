// vindra-demodata, run as the demo runs it, its output judged by the program's own core.

#include "../shared/testfiles.h"
#include "config.h"
#include "logstats.h"
#include "maindata.h"
#include "swname.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// initTestCase runs vindra-demodata once into a temporary folder. Every later test reads those
// files, and boxMatchesReference also uses the emulator options parsed from boxsim.args.
class TestDemoData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boxLogIsATrackDay();
    void boxMatchesReference();
    void configNamesPortAndReference();
    void sameBytesEveryRun();
    void failures_data();
    void failures();

private:
    static ProcessResult run(const QStringList &args) { return runProcess(QStringLiteral(VINDRA_DEMODATA), args); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    // Option name mapped to its value. Filled by initTestCase and read by boxMatchesReference.
    QMap<QString, QString> boxsimArgs;
};

void TestDemoData::initTestCase()
{
    QVERIFY(dir.isValid());
    // The output paths lie in folders that do not exist yet, so the run must create box/,
    // reference/ and config/vindra.
    const ProcessResult r = run({"--box-log", path("box/log.bin"), "--tables", path("box/tables.bin"), "--reference",
                                 path("reference/CAR1.prm"), "--boxsim-args", path("box/boxsim.args"), "--config",
                                 path("config/vindra/Vindra.cfg")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(path("reference/CAR1.prm")));

    // One option a line, its value after the first space.
    const QStringList lines = QString::fromUtf8(readFile(path("box/boxsim.args"))).split('\n', Qt::SkipEmptyParts);
    // A line without a space maps its option to an empty value.
    for (const QString &line : lines)
        boxsimArgs.insert(line.section(' ', 0, 0), line.section(' ', 1));
    QCOMPARE(boxsimArgs.value("--log"), path("box/log.bin"));
    QCOMPARE(boxsimArgs.value("--tables"), path("box/tables.bin"));
}

void TestDemoData::boxLogIsATrackDay()
{
    const QByteArray log = readFile(path("box/log.bin"));
    // The log must hold whole records only, and between 220 and kLogRecords of them.
    QCOMPARE(log.size() % kLogRecordSize, 0);
    const int records = int(log.size()) / kLogRecordSize;
    QVERIFY2(records >= 220 && records <= kLogRecords, qPrintable(QString::number(records)));

    TLogData set;
    decodeLog(log, records, set);
    // Each record's samples are all filled in.
    QCOMPARE(set.SampleCount, records * kSamplesPerRecord); // no empty samples
    QCOMPARE(numberOfMeasurements(set), records);           // the counter runs once per record

    // A cold start that warms up, and pulls to about 7000 RPM that make a full-load curve.
    QVERIFY(set.Ch[chWaterTemp][0] <= 450);
    const TChannelStats stats = channelStats(set);
    QVERIFY(stats.Max[chWaterTemp] >= 850);
    QVERIFY(stats.Max[chRpm] * 64 >= 6600 && stats.Max[chRpm] * 64 <= 7400);
    TFullLoadCurve curve;
    // The curve is built from the load maximum found in the channel statistics.
    buildFullLoadCurve(set, stats.Max[chLoad], curve);
    QVERIFY2(curve.PointCount > 10, qPrintable(QString::number(curve.PointCount)));
}

// The comparison the demo's user makes: the emulated box against the reference file.
void TestDemoData::boxMatchesReference()
{
    QByteArray prm = readFile(path("reference/CAR1.prm"));
    QCOMPARE(prm.size(), TRefImage::kSize);
    // tables.bin must equal the table area of the reference file byte for byte.
    QCOMPARE(readFile(path("box/tables.bin")), prm.mid(TRefImage::kTablesOffset, TRefImage::kTablesSize));
    const QByteArray log = readFile(path("box/log.bin"));

    TMainData data;
    data.BoxInfo.setSWNameText(boxsimArgs.value("--identity").toLatin1());
    bool ok1 = false, ok2 = false;
    // The sums are read as hexadecimal. ok1 and ok2 catch any text that is not a hex number.
    data.BoxInfo.setProgramSum(boxsimArgs.value("--program-sum").toUInt(&ok1, 16));
    data.BoxInfo.setTableSum(boxsimArgs.value("--table-sum").toUInt(&ok2, 16));
    QVERIFY(ok1 && ok2);
    // The sums must be written as exactly eight hex digits.
    QCOMPARE(boxsimArgs.value("--program-sum").size(), 8);
    QCOMPARE(boxsimArgs.value("--table-sum").size(), 8);

    QCOMPARE(data.loadReference(path("reference/CAR1.prm"), prm), TPrmRead::Ok);
    QVERIFY(data.BoxInfo.SWNameText().contains("XRN")); // the program's sign of a box
    // The name and both sums worked out from the reference must equal the ones given to the
    // emulator, or the panels would not agree.
    QCOMPARE(FindSoftwareName(data.RefImage.view()), data.BoxInfo.SWNameText());
    QCOMPARE(programChecksum(data.RefImage), data.BoxInfo.ProgramSum());
    QCOMPARE(tableChecksum(data.RefImage), data.BoxInfo.TableSum());
    QCOMPARE(data.RefImage.LogInterval(), quint16(20));
    QVERIFY(data.RefImage.ProgramLength() > 0 && data.RefImage.ProgramLength() <= TRefImage::kProgramArea);

    // The order is: check sums, copy the log into BoxLog, decode it with its record count, then
    // fill panels and curves from both data sets.
    data.judgeCheckSums();
    std::copy(log.begin(), log.end(), data.BoxLog.begin());
    data.CalcBoxData(int(log.size()) / kLogRecordSize);
    data.fillPanelsAndCurves();

    const int refRecords = data.RefData.SampleCount / kSamplesPerRecord;
    QVERIFY2(refRecords >= 150 && refRecords <= 200, qPrintable(QString::number(refRecords)));
    QVERIFY(data.BoxCurve.PointCount > 10);
    QVERIFY(data.RefCurve.PointCount > 10);

    // Every field the comparison judges comes out green.
    int green = 0;
    // Fails at the first red field and names it with its text.
    for (int i = 0; i < kPanelFieldCount; ++i) {
        const auto f = TPanelField(i);
        QVERIFY2(data.Panels[f].colour != TFieldColour::Red,
                 qPrintable(QStringLiteral("%1 is red: %2").arg(panelFieldName(f), data.Panels[f].text)));
        green += data.Panels[f].colour == TFieldColour::Green;
    }
    QCOMPARE(data.Panels[TPanelField::BoxName].colour, TFieldColour::Green);
    QCOMPARE(data.Panels[TPanelField::BoxProgramSum].colour, TFieldColour::Green);
    QCOMPARE(data.Panels[TPanelField::BoxDataSum].colour, TFieldColour::Green);
    // Three box fields plus eleven min/max fields in each of the two panels: 3 + 22 = 25.
    QCOMPARE(green, 3 + 2 * 11); // name, both sums, and eleven min/max fields in each panel
}

void TestDemoData::configNamesPortAndReference()
{
    const QByteArray bytes = readFile(path("config/vindra/Vindra.cfg"));
    QCOMPARE(bytes.size(), TCnfVars::kSize);
    // The port is checked on the raw bytes, and the reference path through LoadConfig.
    QCOMPARE(bytes.left(6),
             QByteArray("\x05"
                        "COM7\0",
                        6));
    TCnfVars cfg;
    QVERIFY(LoadConfig(cfg, path("config/vindra/Vindra.cfg")));
    QCOMPARE(cfg.PrmFileName(), path("reference/CAR1.prm"));
    QCOMPARE(cfg.Reserved(), quint8(1));
}

void TestDemoData::sameBytesEveryRun()
{
    // A second, separate folder, so the files of initTestCase stay untouched for the comparison.
    QTemporaryDir again;
    QVERIFY(again.isValid());
    // Leaves out --boxsim-args and --config, so these three files are made without those two
    // options.
    const ProcessResult r = run({"--box-log", again.filePath("log.bin"), "--reference", again.filePath("CAR1.prm"),
                                 "--tables", again.filePath("tables.bin")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The same options must give identical bytes, so the generated data may depend on nothing that
    // changes between runs.
    QCOMPARE(readFile(again.filePath("log.bin")), readFile(path("box/log.bin")));
    QCOMPARE(readFile(again.filePath("CAR1.prm")), readFile(path("reference/CAR1.prm")));
    QCOMPARE(readFile(again.filePath("tables.bin")), readFile(path("box/tables.bin")));
}

void TestDemoData::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("nothing to write") << QStringList() << 2;
    QTest::newRow("unknown option") << QStringList{"--bogus", "x"} << 2;
    QTest::newRow("option without a file") << QStringList{"--reference"} << 2;
    QTest::newRow("emulator options without their files") << QStringList{"--boxsim-args", "args"} << 2;
    // A folder cannot be made under a plain file.
    QTest::newRow("cannot write") << QStringList{"--reference", "box/log.bin/CAR1.prm"} << 1;
}

void TestDemoData::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    // Arguments with a "/" become paths inside dir. "args" stays relative.
    for (QString &a : args)
        if (a.contains('/'))
            a = path(a);
    const ProcessResult r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY(!r.err.isEmpty());
    // No row may leave a file at the path that cannot be written.
    QVERIFY(!QFile::exists(path("box/log.bin/CAR1.prm")));
}

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
