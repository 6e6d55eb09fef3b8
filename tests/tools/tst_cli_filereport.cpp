// vindra-cli inspect, run as a user runs it: a real process on real files.

#include "../shared/fixtures.h"
#include "../shared/testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Each slot runs vindra-cli inspect on files written once into dir and reads its text, JSON or CSV
// output.
class TestCliFileReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void prmAsText();
    void cmpAsJson();
    void cmpAsCsv();
    void controlCharactersEscaped();
    void failures_data();
    void failures();

private:
    static ProcessResult run(const QStringList &args) { return runProcess(QStringLiteral(VINDRA_CLI), args); }
    // Returns the path, or an empty string when the write fails, so a later comparison against the
    // path shows the failure.
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir dir;
    // Set by initTestCase and read by the later slots; failures also puts prm in place of the X
    // argument.
    QString prm, cmp;
};

// Twenty records built the same way, with their bytes stepping by one per record. The 640 Bytes of
// prmAsText follow from 20 records of 32 bytes, and the 320 of cmpAsJson from the ten box records.
static QByteArray refLog()
{
    QByteArray log;
    for (int r = 0; r < 20; ++r)
        log += fx::uniformRecord({uchar(180 + r), uchar(50 + r), 40, 150}, 100, 40, 180, uchar(r));
    return log;
}

void TestCliFileReport::initTestCase()
{
    QVERIFY(dir.isValid());
    // The length is given because the text starts and ends with a NUL, where a plain char pointer
    // would stop.
    const QByteArray program = QByteArray("\0XRN V2.1 09/04/03\0", 19);
    prm = write("car1.prm", fx::prmBytes(program, refLog(), 30));
    QByteArray boxLog;
    for (int r = 0; r < 10; ++r)
        boxLog += fx::uniformRecord({uchar(200 + r), uchar(60 + r), 50, 100}, 90, 30, 170, uchar(r));
    // The reference is built again from the same bytes. 70 becomes the box sample count checked in
    // cmpAsJson and cmpAsCsv, 0x12345678 shows as "12345678 HEX", and the name's last byte, read
    // as Latin-1, is the æ of BoxName.
    cmp = write("CAR1.CMP",
                fx::cmpBytes(fx::prmBytes(program, refLog(), 30), 70, 0x1800001E, 0x12345678, "XRN V2.1 09/04/03 \xE6", boxLog));
}

QString TestCliFileReport::write(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    return writeFile(path, bytes) ? path : QString();
}

void TestCliFileReport::prmAsText()
{
    const ProcessResult r = run({"inspect", prm});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 20); // the reference panel only
    // Each line holds name, text and colour, separated by tabs, with "-" where a field has no
    // colour.
    QCOMPARE(lines[0], "FileName\t" + prm + "\t-");
    QVERIFY(lines.contains("FilInfo\tXRN V2.1 09/04/03\t-"));
    QVERIFY(lines.contains("FilLoggerBytes\t640 Bytes\t-"));
    QVERIFY(lines.contains("PCNbrMeas\t20\t-"));
    QVERIFY(lines.contains("PCMaxLoad\t78 %\tgreen"));
    QVERIFY(lines.contains("PCMinLoad\t70 %\t-"));
    QVERIFY(lines.contains("PCMaxWater\t95 Gr C\tgreen"));
    QVERIFY(!r.out.contains("Box"));
}

void TestCliFileReport::cmpAsJson()
{
    const ProcessResult r = run({"inspect", cmp, "--format", "json"});
    QCOMPARE(r.exitCode, 0);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(o["kind"].toString(), "cmp");
    const QJsonObject fields = o["fields"].toObject();
    QCOMPARE(fields.size(), 39);
    const auto field = [&](const char *name) { return fields[QLatin1String(name)].toObject(); };
    QCOMPARE(field("BoxName")["text"].toString(), QString::fromUtf8("XRN V2.1 09/04/03 \u00e6"));
    QCOMPARE(field("BoxName")["colour"].toString(), "red"); // differs from the found name
    QCOMPARE(field("BoxProgramSum")["text"].toString(), "12345678 HEX");
    QCOMPARE(field("BoxProgramSum")["colour"].toString(), "red");
    QCOMPARE(field("BoxDataSum")["colour"].toString(), "green");
    // A field with no colour is null in JSON, where the text format prints "-".
    QVERIFY(field("BoxMinRPM")["colour"].isNull());
    QCOMPARE(field("BoxNbrMeas")["text"].toString(), "10");
    QCOMPARE(field("BoxLogBytes")["text"].toString(), "320 Bytes");
    QCOMPARE(field("FileName")["text"].toString(), cmp);
    // The 140 reference samples follow from 20 records at seven samples each, as the 70 box
    // samples do from the ten box records.
    QCOMPARE(o["samples"].toObject()["box"].toInt(), 70);
    QCOMPARE(o["samples"].toObject()["reference"].toInt(), 140);
    const QJsonArray box = o["curves"].toObject()["box"].toArray();
    QCOMPARE(box.size(), 10); // one point per RPM step 60..69, load 200..209
    QCOMPARE(box[0].toArray(), (QJsonArray{60, 200, 100, 0}));
    QCOMPARE(box[9].toArray(), (QJsonArray{69, 209, 100, 63}));
}

void TestCliFileReport::cmpAsCsv()
{
    // The --format=csv spelling is accepted as well as the separate argument used in cmpAsJson.
    const ProcessResult r = run({"inspect", cmp, "--format=csv"});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines[0], "set,sample,minutes,load_pct,rpm,pot_pct,lambda_v,air_c,water_c,kl87_v,counter");
    // One header line, then the 70 box samples and the 140 reference samples.
    QCOMPARE(lines.size(), 1 + 70 + 140);
    // Box sample 7: record 1, LogInterval 30 -> 7 x 30 / 6000 minutes.
    QCOMPARE(lines[8], "box,7,0.035,78.515625,3904,19.53125,0.6666666667,63.8,101.2,12.95238095,1");
    QCOMPARE(lines[71].section(',', 0, 2), "reference,0,0");
    QCOMPARE(lines[72].section(',', 0, 2), "reference,1,0.003333333333");
}

// Texts from a file cannot make lines of their own or reach the terminal as control
// characters: the found name here tries to add a fake green field.
void TestCliFileReport::controlCharactersEscaped()
{
    // 45 bytes: a NUL at each end, and between them a newline, two tabs, a carriage return, an ESC
    // and a backslash.
    const QByteArray program = QByteArray("\0XRN V2.1 09/04/03\nPCMaxLoad\t1 %\tgreen\r\x1b[2J\\\0", 45);
    const QString forged = write("forged.prm", fx::prmBytes(program, refLog(), 30));
    const ProcessResult r = run({"inspect", forged});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 20);
    // Every control character is escaped and the backslash is doubled, so the whole text stays in
    // the FilInfo field on one line.
    QVERIFY(lines.contains("FilInfo\tXRN V2.1 09/04/03\\nPCMaxLoad\\t1 %\\tgreen\\r\\x1B[2J\\\\\t-"));
    QVERIFY(lines.contains("PCMaxLoad\t78 %\tgreen")); // the real one, once
    QCOMPARE(lines.filter(QRegularExpression("^PCMaxLoad\t")).size(), 1);
    // JSON keeps its own escapes, and gives the text back as it is.
    const ProcessResult json = run({"inspect", forged, "--format", "json"});
    const QJsonObject fields = QJsonDocument::fromJson(json.out.toUtf8()).object()["fields"].toObject();
    // mid(1, 43) drops the two NULs of the 45 bytes; JSON gives the text back unescaped.
    QCOMPARE(fields["FilInfo"].toObject()["text"].toString(), QString::fromLatin1(program.mid(1, 43)));
}

void TestCliFileReport::failures_data()
{
    // SHORT, X, CMP0, CMP1000 and CMP61439 are placeholders that failures swaps for files it
    // writes.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("other extension") << QStringList{"inspect", "notes.txt"} << 2
                                     << "not a reference (.prm) or comparison (.cmp) file";
    QTest::newRow("missing file") << QStringList{"inspect", "/nonexistent/x.prm"} << 1 << "cannot read /nonexistent/x.prm";
    QTest::newRow("short prm") << QStringList{"inspect", "SHORT"} << 1 << "Forkert fil type";
    // A comparison file too short to hold a reference is refused as such a reference is.
    QTest::newRow("empty cmp") << QStringList{"inspect", "CMP0"} << 1 << "Forkert fil type";
    QTest::newRow("1000-byte cmp") << QStringList{"inspect", "CMP1000"} << 1 << "Forkert fil type";
    QTest::newRow("random cmp of 61439 bytes") << QStringList{"inspect", "CMP61439"} << 1 << "Forkert fil type";
    QTest::newRow("unknown format") << QStringList{"inspect", "X", "--format", "xml"} << 2 << "unknown format xml";
    QTest::newRow("no file") << QStringList{"inspect"} << 2 << "no file given";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command";
}

void TestCliFileReport::failures()
{
    QFETCH(QStringList, args);
    // A reference file cut to 61439 bytes, written again for every row.
    const QString shortPrm = write("short.PRM", fx::prmBytes({}, {}).left(61439));
    // Anchored, so only an argument that is exactly the placeholder is replaced.
    args.replaceInStrings(QRegularExpression("^SHORT$"), shortPrm);
    args.replaceInStrings(QRegularExpression("^X$"), prm);
    // Fresh random bytes on each run; these rows expect the same refusal whatever the content.
    for (int size : {0, 1000, 61439}) {
        QByteArray random(size, '\0');
        for (char &c : random)
            c = char(QRandomGenerator::global()->bounded(256));
        // Rows that do not name CMP<size> keep their arguments unchanged, though the file is still
        // written.
        args.replaceInStrings(QRegularExpression(QStringLiteral("^CMP%1$").arg(size)),
                              write(QStringLiteral("r%1.cmp").arg(size), random));
    }
    const ProcessResult r = run(args);
    QTEST(r.exitCode, "exitCode");
    QFETCH(QString, message);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A failure writes nothing on standard output.
    QVERIFY(r.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliFileReport)
#include "tst_cli_filereport.moc"
