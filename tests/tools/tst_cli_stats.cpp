// vindra-cli stats, run as a user runs it: each format of the statistics and of the
// histogram, the stretch, the columns, the filter, a channel and a log, and what each kind
// of fault exits with and says, as one table of command lines.

#include "../shared/clitable.h"
#include "../shared/fixtures.h"
#include "../shared/recordingheader.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

class TestCliStats : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stats_data();
    void stats();

private:
    CliFiles files;
};

namespace {

// A recording by hand, a row every 0.2 s but one silent at 0.4 s and a gap to 1.0 s: the
// answered rows stand for 0.2 s each (the second to the silent row; the last for the median
// interval), 1 s in all. Water 70, 80, 90, 100, 110; RPM 800, 900, 2000, 3000, 3000; the
// lambda in volts only.
const QByteArray kRecording = recordingHeader({"RPM", "Water Temp", "Lambda"}, TMarkerColumn::With)
    + "2024-05-01T14:03:22.000+02:00,0.000,1,800,70,0.5,,\n"
      "2024-05-01T14:03:22.200+02:00,0.200,1,900,80,0.6,,\n"
      "2024-05-01T14:03:22.400+02:00,0.400,0,,,,,\n"
      "2024-05-01T14:03:23.000+02:00,1.000,1,2000,90,0.4,,Markør 1\n"
      "2024-05-01T14:03:23.200+02:00,1.200,1,3000,100,0.5,,\n"
      "2024-05-01T14:03:23.400+02:00,1.400,1,3000,110,0.5,,\n";

} // namespace

void TestCliStats::initTestCase()
{
    QVERIFY(files.isValid());
    const struct {
        const char *key, *name;
        QByteArray bytes;
    } made[] = {
        {"A", "drive.csv", kRecording},
        {"DAMAGED", "damaged.csv", QByteArray(kRecording).replace(",2000,", ",20 00,")},
        // A reference file's log: fourteen samples, RPM 1280 and 1344.
        {"PRM", "car.prm",
         fx::prmBytes(QByteArray("\0XRN V2.1\0", 11),
                      fx::uniformRecord({128, 20, 40, 150}) + fx::uniformRecord({128, 21, 40, 75}))},
    };
    for (const auto &m : made)
        QVERIFY(files.make(QLatin1String(m.key), QLatin1String(m.name), m.bytes));
    files.name("MISSING", "missing.csv");
}

void TestCliStats::stats_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("out"); // in the output with its blanks simplified; with a last "$", at its end
    QTest::addColumn<QString>("err");

    const QStringList csv{"--format", "csv"};
    QTest::newRow("csv: every column, one without an answered value")
        << QStringList{"stats", "A"} + csv << 0
        << "identifier,unit,rows,min,max,mean,std,seconds RPM,RPM,5,800,3000,1940,1076.1040841851684,1 "
           "Water_Temp,Gr C,5,70,110,90,15.811388300841896,1 Lambda_Volt,Volt,5,0.4,0.6,0.5,0.07071067811865474,1 "
           "Lambda_AFR,AFR,0,,,,,0$"
        << "";
    QTest::newRow("columns in the order named") << QStringList{"stats", "A", "--columns", "water temp [gr c],rpm"} + csv
                                                << 0 << "seconds Water_Temp,Gr C,5,70,110,90,15.811388300841896,1 RPM,RPM,5,"
                                                << "";
    // From 0.2 up to 1.2: the rows at 0.2 and 1.0 (the one at 1.2 lies past the end).
    QTest::newRow("stretch") << QStringList{"stats", "A", "--from", "0.2", "--to", "1.2", "--columns", "Water_Temp"} + csv
                             << 0 << "seconds Water_Temp,Gr C,2,80,90,85,7.0710678118654755,0.4$"
                             << "";
    // The row at 1.0 stands for its 0.2 s though the stretch ends at 1.1.
    QTest::newRow("a row's time not cut at the end")
        << QStringList{"stats", "A", "--from", "0.9", "--to", "1.1", "--columns", "Water_Temp"} + csv << 0
        << "Water_Temp,Gr C,1,90,90,90,,0.2$"
        << "";
    QTest::newRow("filter") << QStringList{"stats", "A", "--filter", "RPM >= 2000", "--columns", "Water_Temp"} + csv
                            << 0 << "Water_Temp,Gr C,3,90,110,100,10,0.6$"
                            << "";
    QTest::newRow("channel") << QStringList{"stats", "A", "--channel", "Hot = Water_Temp > 85", "--columns", "Hot"} + csv
                             << 0 << "Hot,,5,0,1,0.6,0.5477225575051661,1$"
                             << "";
    QTest::newRow("json")
        << QStringList{"stats", "A", "--to", "1", "-f", "json"} << 0
        << "\"to\": 1, \"filter\": \"\", \"timeUnit\": \"s\", \"columns\": [ {\"identifier\": \"RPM\", "
           "\"unit\": \"RPM\", \"rows\": 2, \"min\": 800, \"max\": 900, \"mean\": 850, \"std\": "
           "70.71067811865476, \"seconds\": 0.4}"
        << "";
    QTest::newRow("json: null where csv is empty") << QStringList{"stats", "A", "--columns", "Lambda_AFR", "-f", "json"} << 0
                                                   << "{\"identifier\": \"Lambda_AFR\", \"unit\": \"AFR\", \"rows\": "
                                                      "0, \"min\": null, \"max\": null, \"mean\": null, "
                                                      "\"std\": null, \"seconds\": 0}"
                                                   << "";
    QTest::newRow("text") << QStringList{"stats", "A"} << 0
                          << "Water_Temp Gr C 5 70 110 90 15.811388300841896 1 Lambda_Volt Volt 5 0.4 0.6 0.5 "
                             "0.07071067811865474 1 Lambda_AFR AFR 0 - - - - 0"
                          << "";
    // A log's rows are its samples, each standing for one.
    QTest::newRow("a log") << QStringList{"stats", "PRM", "--columns", "RPM"} + csv << 0 << "RPM,RPM,14,1280,1344,1312,"
                           << "";

    // Time at level: 70 and 80 in the first band, 90 on the inner edge in the second, 110 on
    // the last edge closing it; shares of the second.
    const QStringList water{"stats", "A", "--histogram", "Water_Temp"};
    QTest::newRow("histogram csv") << water + QStringList{"--edges", "70,90,110"} + csv << 0
                                   << "from,to,rows,seconds,share 70,90,2,0.4,0.4 90,110,3,0.6,0.6$"
                                   << "";
    QTest::newRow("histogram: values outside the edges count in the whole")
        << water + QStringList{"--edges", "75,95"} + csv << 0 << "from,to,rows,seconds,share 75,95,2,0.4,0.4$"
        << "";
    QTest::newRow("histogram: twenty bands over the range") << water + csv << 0 << "share 70,72,1,0.2,0.2 72,74,0,0,0 "
                                                            << "";
    QTest::newRow("histogram: the last band holds the top") << water + csv << 0 << "106,108,0,0,0 108,110,1,0.2,0.2$"
                                                            << "";
    QTest::newRow("histogram: stretch and filter")
        << water + QStringList{"--edges", "70,90,110", "--from", "0.1", "--filter", "RPM < 3000"} + csv << 0
        << "from,to,rows,seconds,share 70,90,1,0.2,0.5 90,110,1,0.2,0.5$"
        << "";
    QTest::newRow("histogram: no rows, no share") << water + QStringList{"--from", "5"} + csv << 0 << "0,1,0,0,$"
                                                  << "";
    QTest::newRow("histogram json")
        << water + QStringList{"--edges", "70,90,110", "-f", "json"} << 0
        << "\"rows\": 5, \"seconds\": 1, \"bands\": [ {\"from\": 70, \"to\": 90, \"rows\": 2, "
           "\"seconds\": 0.4, \"share\": 0.4},"
        << "";
    QTest::newRow("histogram text") << water + QStringList{"--edges", "70,90,110"} << 0
                                    << "5 rows, 1 seconds in all from to rows seconds share 70 90 2 0.4 40.0 %"
                                    << "";

    // What the user typed: exit 2, one line naming it.
    QTest::newRow("no such column") << QStringList{"stats", "A", "--columns", "RPM,Boost"} << 2 << ""
                                    << "vindra-cli: --columns Boost: A has no such column";
    QTest::newRow("shared caption") << QStringList{"stats", "A", "--histogram", "lambda"} << 2 << ""
                                    << "--histogram lambda: A has 2 such columns; name one: Lambda_Volt, Lambda_AFR";
    QTest::newRow("filter fault") << QStringList{"stats", "A", "--filter", "Boost > 1"} << 2 << ""
                                  << "--filter \"Boost > 1\": unknown name \"Boost\" at position 0";
    QTest::newRow("channel fault") << QStringList{"stats", "A", "--channel", "X = RPM +"} << 2 << ""
                                   << "channel X on A:";
    QTest::newRow("from not a number") << QStringList{"stats", "A", "--from", "soon"} << 2 << ""
                                       << "--from soon: not a number of seconds";
    QTest::newRow("empty stretch") << QStringList{"stats", "A", "--from", "5", "--to", "5"} << 2 << ""
                                   << "--from 5 is not before --to 5";
    QTest::newRow("edges without histogram") << QStringList{"stats", "A", "--edges", "0,1"} << 2 << ""
                                             << "--edges are the bands of --histogram";
    QTest::newRow("histogram with columns") << water + QStringList{"--columns", "RPM"} << 2 << ""
                                            << "--histogram is of one column";
    QTest::newRow("edges that fall") << water + QStringList{"--edges", "0,500,400"} << 2 << ""
                                     << "--edges: the edges must rise";
    QTest::newRow("format") << QStringList{"stats", "A", "--format", "xml"} << 2 << ""
                            << "unknown format xml";
    QTest::newRow("no file") << QStringList{"stats"} << 2 << ""
                             << "no file given";
    // The files: exit 1.
    QTest::newRow("damaged") << QStringList{"stats", "DAMAGED"} << 1 << ""
                             << "DAMAGED: line 5: \"RPM [RPM]\" is \"20 00\", not a number";
    QTest::newRow("missing") << QStringList{"stats", "MISSING"} << 1 << ""
                             << "Cannot open MISSING";
    QTest::newRow("device") << QStringList{"stats", "/dev/zero"} << 1 << ""
                            << "not a regular file";
}

void TestCliStats::stats()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const ProcessResult r = files.run(QStringLiteral(VINDRA_CLI), args);
    verifyExit(r, exit);
    if (QTest::currentTestFailed())
        return;
    verifyTextOutput(r, args, exit, out);
    if (QTest::currentTestFailed())
        return;
    verifyErrorLine(r, files.placed(err));
}

QTEST_GUILESS_MAIN(TestCliStats)
#include "tst_cli_stats.moc"
