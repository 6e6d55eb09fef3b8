// vindra-cli pulls, run as a user runs it: each format over two recordings, another pedal
// condition, and what each kind of fault exits with and says, as one table of command lines.

#include "../shared/clitable.h"
#include "../shared/recordingheader.h"

#include <QTemporaryDir>
#include <QTest>

class TestCliPulls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pulls_data();
    void pulls();

private:
    CliFiles files;
};

namespace {

// A row every half second from 14:03:20: RPM, pedal, knock 1 (`rpm` 0: no answer).
QByteArray rows(const std::vector<std::array<double, 3>> &values)
{
    QByteArray out = recordingHeader({"RPM", "Load", "Wide open Trottle", "Knock Sensor 1", "Knock Sensor 2"});
    for (size_t i = 0; i < values.size(); ++i) {
        const auto &[rpm, pedal, knock] = values[i];
        out += QStringLiteral("2024-05-01T14:03:%1.%2+02:00,%3,")
                   .arg(20 + i / 2, 2, 10, QLatin1Char('0'))
                   .arg(i % 2 ? 500 : 0, 3, 10, QLatin1Char('0'))
                   .arg(i * 0.5)
                   .toLatin1();
        out += rpm == 0 ? QByteArray("0,,,,,\n")
                        : QStringLiteral("1,%1,80,%2,%3,0\n").arg(rpm).arg(pedal).arg(knock).toLatin1();
    }
    return out;
}

} // namespace

void TestCliPulls::initTestCase()
{
    QVERIFY(files.isValid());
    const struct {
        const char *key, *name;
        QByteArray bytes;
    } made[] = {
        // One pull from 1.0 s: 2100.5 to 4000.2 RPM in 2.5 s, one knock; a silent row inside.
        {"A", "a,drive.csv",
         rows({{900, 0, 0}, {1000, 0, 0}, {2100.5, 1, 0}, {2600, 1, 0}, {0, 0, 0}, {3200, 1, 1}, {3700, 1, 1}, {4000.2, 1, 1}, {4000, 0, 2}})},
        // Two pulls: a gear change at 2.5 s.
        {"B", "b.csv",
         rows({{2000, 1, 0},
               {2800, 1, 0},
               {3600, 1, 0},
               {4400, 1, 0},
               {4700, 1, 0},
               {3300, 1, 0},
               {4000, 1, 0},
               {4600, 1, 0},
               {5200, 1, 0},
               {5500, 1, 0}})},
        {"NONE", "none.csv", rows({{2000, 1, 0}, {2500, 1, 0}})},
        {"DAMAGED", "damaged.csv", rows({{2000, 1, 0}, {2500, 1, 0}}).replace(",2500,", ",25 00,")},
        {"NORPM", "norpm.csv", "Time,Elapsed [s],Answered,Load [%]\n2024-05-01T14:03:22.000+02:00,0,1,50\n"},
    };
    for (const auto &m : made)
        QVERIFY(files.make(QLatin1String(m.key), QLatin1String(m.name), m.bytes));
}

void TestCliPulls::pulls_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("out"); // the whole output for csv and json, else in it (blanks simplified)
    QTest::addColumn<QString>("err");

    QTest::newRow("csv, two files") << QStringList{"pulls", "A", "B", "--format", "csv"} << 0
                                    << "file,start,duration,rpm_from,rpm_to,knock\n"
                                       "\"A\",1,2.5,2100.5,4000.2,1\n"
                                       "B,0,2,2000,4700,0\n"
                                       "B,2.5,2,3300,5500,0\n"
                                    << "";
    QTest::newRow("json")
        << QStringList{"pulls", "B", "-f", "json"} << 0
        << "{\n  \"pedal\": \"Wide_open_Trottle == 1\",\n  \"pulls\": [\n"
           "    {\"file\": \"B\", \"start\": 0, \"duration\": 2, \"rpmFrom\": 2000, \"rpmTo\": 4700, \"knock\": 0},\n"
           "    {\"file\": \"B\", \"start\": 2.5, \"duration\": 2, \"rpmFrom\": 3300, \"rpmTo\": 5500, \"knock\": 0}\n"
           "  ]\n}\n"
        << "";
    QTest::newRow("json without pulls") << QStringList{"pulls", "NONE", "--format", "json"} << 0
                                        << "{\n  \"pedal\": \"Wide_open_Trottle == 1\",\n  \"pulls\": []\n}\n"
                                        << "";
    // The clock time of the first row as the recording wrote it (2024-05-01T14:03:21+02:00),
    // whatever this machine's time zone.
    const QString clock = QStringLiteral("14:03:21");
    QTest::newRow("text") << QStringList{"pulls", "A"} << 0 << "A 1 " + clock + " 2.5 2101 4000 1"
                          << "";
    QTest::newRow("text without pulls") << QStringList{"pulls", "NONE"} << 0 << "none found"
                                        << "";
    QTest::newRow("another pedal") << QStringList{"pulls", "A", "--pedal", "Load > 50", "--format", "csv"} << 0
                                   << "file,start,duration,rpm_from,rpm_to,knock\n\"A\",0,4,900,4000.2,2\n"
                                   << "";
    // What the user typed: exit 2, one line naming it.
    QTest::newRow("unknown name") << QStringList{"pulls", "A", "--pedal", "Pedal > 1"} << 2 << ""
                                  << "--pedal \"Pedal > 1\" on A: unknown name \"Pedal\" at position 0";
    QTest::newRow("syntax") << QStringList{"pulls", "A", "--pedal", "RPM >> 1"} << 2 << ""
                            << "at position 5";
    QTest::newRow("no RPM") << QStringList{"pulls", "NORPM"} << 2 << ""
                            << "NORPM has no RPM column";
    QTest::newRow("format") << QStringList{"pulls", "A", "--format", "xml"} << 2 << ""
                            << "unknown format xml";
    QTest::newRow("no file") << QStringList{"pulls"} << 2 << ""
                             << "no file given";
    // The files: exit 1, and nothing of the files before it.
    QTest::newRow("damaged") << QStringList{"pulls", "A", "DAMAGED"} << 1 << ""
                             << "DAMAGED: line 3: \"RPM [RPM]\" is \"25 00\", not a number";
    QTest::newRow("device") << QStringList{"pulls", "/dev/zero"} << 1 << ""
                            << "not a regular file";
}

void TestCliPulls::pulls()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const ProcessResult r = files.run(QStringLiteral(VINDRA_CLI), args);
    verifyExit(r, exit);
    if (QTest::currentTestFailed())
        return;
    // The expected texts name the files by placeholder: the CSV quotes a path with a comma
    // in it, the rest name it as it is.
    const bool whole = args.contains(QLatin1String("csv")) || args.contains(QLatin1String("json"));
    if (whole)
        QCOMPARE(r.out, files.placed(out));
    else
        QVERIFY2(r.out.simplified().contains(files.placed(out)), qPrintable(r.out));
    verifyErrorLine(r, files.placed(err));
}

QTEST_GUILESS_MAIN(TestCliPulls)
#include "tst_cli_pulls.moc"
