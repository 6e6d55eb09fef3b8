// A workspace applied from the command line: vindra-plotview --export-all writes every view,
// each file read back (its table equal to vindra-cli table's with the same choices, its
// histogram to vindra-cli stats --histogram's); names the recording lacks end the run with
// one line naming them all; --save-workspace keeps the aliases given, so the next run needs
// none; a damaged workspace is refused with its place and never written over.

#include "../shared/recordingheader.h"
#include "../shared/testfiles.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

class TestWorkspaceExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyViewWrittenAndReadBack_data();
    void everyViewWrittenAndReadBack();
    void missingNamesEndTheRun();
    void savedAliasesServeTheNextRun();
    void damagedWorkspaceRefused();

private:
    QTemporaryDir dir;
    QString recording, workspace;
};

namespace {

// 300 cycles of 0.2 s: RPM climbs from 1000 by 60 a cycle and starts again every 100, the
// pedal is down from the 21st cycle of each hundred, water warms from 70 by 0.1 a cycle.
// The injector column is called "Injector Time", not the "Inj Time" the workspace names.
QByteArray makeRecording()
{
    QByteArray out =
        recordingHeader({"RPM", "Load", "Ignition Time", "Water Temp", "Injector Time", "Wide open Trottle", "Lambda"});
    for (int i = 0; i < 300; ++i) {
        const int ms = i * 200;
        out += QStringLiteral("2024-05-01T14:%1:%2.%3+02:00,%4,1,%5,%6,%7,%8,%9,%10,%11,\n")
                   .arg(3 + ms / 60000, 2, 10, QLatin1Char('0'))
                   .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                   .arg(ms % 1000, 3, 10, QLatin1Char('0'))
                   .arg(QString::number(ms / 1000.0, 'f', 3))
                   .arg(1000 + (i % 100) * 60)
                   .arg(20 + i % 50)
                   .arg(10 + i % 7)
                   .arg(QString::number(70 + i * 0.1, 'f', 1))
                   .arg(QString::number(2 + (i % 9) * 0.1, 'f', 2))
                   .arg(i % 100 > 20 ? 1 : 0)
                   .arg(QString::number(0.5 + (i % 5) * 0.1, 'f', 2))
                   .toLatin1();
    }
    return out;
}

// Two tables (the second on the default edges with a filter of its own), two histograms
// (the second on the default bands), a scatter and the pulls; a key a later program may add.
const QByteArray kWorkspace = R"({
  "format": "vindra-workspace",
  "version": 1,
  "channels": [{"name": "InjDuty", "unit": "%", "expression": "Inj_Time * RPM / 1200"}],
  "filter": "Water_Temp >= 80",
  "lanes": ["RPM", "Load", "InjDuty"],
  "scatters": [{"x": "RPM", "y": "Load", "z": "InjDuty", "filter": ""}],
  "tables": [{"x": "RPM", "y": "Load", "value": "Ignition_Time", "statistic": "max",
              "xEdges": [0, 2000, 4000, 8000], "yEdges": [0, 50, 100], "minCount": 2, "filter": ""},
             {"value": "InjDuty", "filter": "Wide_open_Trottle == 1"}],
  "histograms": [{"column": "Water_Temp", "edges": [60, 70, 80, 90, 100, 110]},
                 {"column": "InjDuty", "filter": "RPM > 3000"}],
  "pulls": {"value": "Ignition_Time"},
  "timeAxis": "elapsed",
  "later": {"kept": [1, 2]}
})";

const QString kAlias = QStringLiteral("Inj_Time=Injector_Time");

ProcessResult plotview(const QStringList &args)
{
    return runProcess(QStringLiteral(VINDRA_PLOTVIEW), args);
}

ProcessResult cli(const QStringList &args)
{
    return runProcess(QStringLiteral(VINDRA_CLI), args);
}

} // namespace

void TestWorkspaceExport::initTestCase()
{
    QVERIFY(dir.isValid());
    recording = dir.filePath(QStringLiteral("drive.csv"));
    workspace = dir.filePath(QStringLiteral("warm.vws"));
    QVERIFY(writeFile(recording, makeRecording()));
    QVERIFY(writeFile(workspace, kWorkspace));
}

void TestWorkspaceExport::everyViewWrittenAndReadBack_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("png") << QStringLiteral("png");
    QTest::newRow("svg") << QStringLiteral("svg");
    QTest::newRow("pdf") << QStringLiteral("pdf");
}

void TestWorkspaceExport::everyViewWrittenAndReadBack()
{
    QFETCH(QString, format);
    const QString out = dir.filePath(QStringLiteral("views-") + format); // made by the run
    const ProcessResult r = plotview({recording, QStringLiteral("--workspace"), workspace, QStringLiteral("--alias"),
                                      kAlias, QStringLiteral("--export-all"), out, QStringLiteral("--format"), format,
                                      QStringLiteral("--size"), QStringLiteral("640x400")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.err, QString());

    // Every view, numbered from 1 in the file's order, and nothing else.
    QStringList expected;
    for (const char *name : {"lanes", "scatter-1", "table-1", "table-2", "histogram-1", "histogram-2", "pulls"})
        expected << QLatin1String(name) + QLatin1Char('.') + format;
    expected << QStringLiteral("table-1.csv") << QStringLiteral("table-2.csv") << QStringLiteral("histogram-1.csv")
             << QStringLiteral("histogram-2.csv");
    QStringList written = QDir(out).entryList(QDir::Files);
    expected.sort();
    written.sort();
    QCOMPARE(written, expected);

    // Each picture as a reader of its kind reads it.
    for (const QString &name : std::as_const(written)) {
        if (name.endsWith(QLatin1String(".csv")))
            continue;
        const QString path = QDir(out).filePath(name);
        if (format == QLatin1String("png")) {
            const QImage picture(path);
            QCOMPARE(picture.size(), QSize(640, 400));
            // Something is drawn on the white: at least one pixel in a hundred.
            int drawn = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    drawn += picture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            QVERIFY2(drawn > 640 * 400 / 100, qPrintable(name));
        } else if (format == QLatin1String("svg")) {
            QSvgRenderer svg(path);
            QVERIFY2(svg.isValid(), qPrintable(name));
            QCOMPARE(svg.viewBox().size(), QSize(640, 400));
        } else {
            QVERIFY2(readFile(path).startsWith("%PDF-"), qPrintable(name));
        }
    }

    // The tables hold the bytes vindra-cli table gives for the same choices, the workspace's
    // filter joined to each table's own.
    const QStringList ws{QStringLiteral("--workspace"), workspace,
                         QStringLiteral("--alias"),     kAlias,
                         QStringLiteral("--format"),    QStringLiteral("csv")};
    const ProcessResult table1 =
        cli(QStringList{QStringLiteral("table"), recording, QStringLiteral("--value"), QStringLiteral("Ignition_Time"),
                        QStringLiteral("--stat"), QStringLiteral("max"), QStringLiteral("--x-edges"),
                        QStringLiteral("0,2000,4000,8000"), QStringLiteral("--y-edges"), QStringLiteral("0,50,100"),
                        QStringLiteral("--min-count"), QStringLiteral("2")}
            + ws);
    QCOMPARE(table1.exitCode, 0);
    QCOMPARE(readFile(QDir(out).filePath(QStringLiteral("table-1.csv"))), table1.out.toUtf8());
    const ProcessResult table2 =
        cli(QStringList{QStringLiteral("table"), recording, QStringLiteral("--value"), QStringLiteral("InjDuty"),
                        QStringLiteral("--filter"), QStringLiteral("Wide_open_Trottle == 1")}
            + ws);
    QCOMPARE(table2.exitCode, 0);
    QCOMPARE(readFile(QDir(out).filePath(QStringLiteral("table-2.csv"))), table2.out.toUtf8());

    // The histograms hold what vindra-cli stats --histogram gives, under its header.
    const ProcessResult histogram1 =
        cli(QStringList{QStringLiteral("stats"), recording, QStringLiteral("--histogram"), QStringLiteral("Water_Temp"),
                        QStringLiteral("--edges"), QStringLiteral("60,70,80,90,100,110")}
            + ws);
    QCOMPARE(histogram1.exitCode, 0);
    const QByteArray h1 = readFile(QDir(out).filePath(QStringLiteral("histogram-1.csv")));
    QCOMPARE(h1, histogram1.out.toUtf8());
    QVERIFY(h1.startsWith("from,to,rows,seconds,share\n"));
    // 200 warm rows of 0.2 s: half from 80 to 90, half from 90 to 100; nothing below 80.
    QVERIFY2(h1.contains("\n70,80,0,0,0\n80,90,100,20,0.5\n90,100,100,20,0.5\n"), h1.constData());
    const ProcessResult histogram2 =
        cli(QStringList{QStringLiteral("stats"), recording, QStringLiteral("--histogram"), QStringLiteral("InjDuty"),
                        QStringLiteral("--filter"), QStringLiteral("RPM > 3000")}
            + ws);
    QCOMPARE(readFile(QDir(out).filePath(QStringLiteral("histogram-2.csv"))), histogram2.out.toUtf8());
}

void TestWorkspaceExport::missingNamesEndTheRun()
{
    // The recording lacks both the injector time and the knock sensor: every name in one line.
    QByteArray bytes = kWorkspace;
    bytes.replace("\"filter\": \"Water_Temp >= 80\"", "\"filter\": \"Water_Temp >= 80 && Knock_Sensor_1 < 1\"");
    const QString ws = dir.filePath(QStringLiteral("knock.vws"));
    QVERIFY(writeFile(ws, bytes));
    const QString out = dir.filePath(QStringLiteral("never"));
    const ProcessResult r = plotview({recording, QStringLiteral("--workspace"), ws, QStringLiteral("--export-all"), out});
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("lacks what the workspace names: Inj_Time, Knock_Sensor_1")), qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY(!QFileInfo::exists(out));

    // One alias is not enough; the other name is still told.
    const ProcessResult half = plotview({recording, QStringLiteral("--workspace"), ws, QStringLiteral("--alias"),
                                         kAlias, QStringLiteral("--export-all"), out});
    QCOMPARE(half.exitCode, 2);
    QVERIFY2(half.err.contains(QStringLiteral("names: Knock_Sensor_1 (")), qPrintable(half.err));

    // vindra-cli the same way, for table and stats.
    for (const QStringList &args :
         {QStringList{QStringLiteral("table"), recording, QStringLiteral("--value"), QStringLiteral("RPM")},
          QStringList{QStringLiteral("stats"), recording}}) {
        const ProcessResult c = cli(args + QStringList{QStringLiteral("--workspace"), ws});
        QCOMPARE(c.exitCode, 2);
        QVERIFY2(c.err.contains(QStringLiteral("Inj_Time, Knock_Sensor_1")), qPrintable(c.err));
        QCOMPARE(c.err.count(QLatin1Char('\n')), 1);
        QVERIFY(c.out.isEmpty());
    }
}

void TestWorkspaceExport::savedAliasesServeTheNextRun()
{
    const QString saved = dir.filePath(QStringLiteral("applied.vws"));
    const ProcessResult r = plotview({recording, QStringLiteral("--workspace"), workspace, QStringLiteral("--alias"),
                                      kAlias, QStringLiteral("--save-workspace"), saved});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QByteArray bytes = readFile(saved);
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    // The workspace as read, the alias added, the key this program does not know kept.
    QJsonObject expected = QJsonDocument::fromJson(kWorkspace).object();
    expected.insert(QStringLiteral("aliases"), QJsonObject{{QStringLiteral("Inj_Time"), QStringLiteral("Injector_Time")}});
    QCOMPARE(o, expected);

    // The next run needs no --alias, and saving what was saved gives the same bytes.
    const ProcessResult again =
        plotview({recording, QStringLiteral("--workspace"), saved, QStringLiteral("--save-workspace"), saved});
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QCOMPARE(readFile(saved), bytes);
    const ProcessResult table = cli({QStringLiteral("table"), recording, QStringLiteral("--workspace"), saved,
                                     QStringLiteral("--value"), QStringLiteral("InjDuty")});
    QVERIFY2(table.exitCode == 0, qPrintable(table.err));
}

void TestWorkspaceExport::damagedWorkspaceRefused()
{
    const QByteArray damaged = QByteArray(kWorkspace).replace("\"max\"", "\"median\"");
    const QString path = dir.filePath(QStringLiteral("damaged.vws"));
    QVERIFY(writeFile(path, damaged));
    // The workspace's faults come in the windows' language: in English as the command line says them.
    const ProcessResult r =
        plotview({QStringLiteral("--language"), QStringLiteral("en"), recording, QStringLiteral("--workspace"), path,
                  QStringLiteral("--export-all"), dir.filePath(QStringLiteral("none"))});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral(": line 8 (byte ")), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("\"statistic\" of table 1 is \"median\"")), qPrintable(r.err));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    const ProcessResult c = cli({QStringLiteral("stats"), recording, QStringLiteral("--workspace"), path});
    QCOMPARE(c.exitCode, 1);
    QVERIFY2(c.err.contains(QStringLiteral("line 8")), qPrintable(c.err));

    // Saving over it, or over the recording, is refused and leaves the file as it was.
    const ProcessResult over =
        plotview({QStringLiteral("--language"), QStringLiteral("en"), recording, QStringLiteral("--workspace"),
                  workspace, QStringLiteral("--alias"), kAlias, QStringLiteral("--save-workspace"), path});
    QCOMPARE(over.exitCode, 1);
    QVERIFY2(over.err.contains(QStringLiteral("left as it is")), qPrintable(over.err));
    QCOMPARE(readFile(path), damaged);
    const QByteArray before = readFile(recording);
    const ProcessResult onto = plotview({recording, QStringLiteral("--workspace"), workspace, QStringLiteral("--alias"),
                                         kAlias, QStringLiteral("--save-workspace"), recording});
    QCOMPARE(onto.exitCode, 2);
    QCOMPARE(readFile(recording), before);
}

QTEST_MAIN(TestWorkspaceExport)
#include "tst_workspace_export.moc"
