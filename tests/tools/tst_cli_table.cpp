// vindra-cli table, run as a user runs it: each format, the difference of two drives,
// channels and filters, a log's channels, and what each kind of fault exits with and says,
// as one table of command lines.

#include "../shared/clitable.h"
#include "../shared/fixtures.h"
#include "../shared/recordingheader.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

// Each row of table_data is one vindra-cli command line whose files are named by the keys that
// initTestCase hands to files.make. table runs that command and checks the exit status, then
// standard output, then standard error, stopping at the first check that fails.
class TestCliTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void table_data();
    void table();

private:
    // Filled once in initTestCase and read by every row, so all rows run against the same bytes.
    CliFiles files;
};

namespace {

// A recording by hand. With RPM 0 to 8000 by 500 and load 0 to 100 by 10, the cell
// 1000..1500 x 10..20 holds the first three rows (ignition 10, 12 and 14 plus `shift`,
// water 70, 85, 90), the cell 1000..1500 x 50..60 the fourth alone; the fifth row is
// silent.
QByteArray recording(int shift)
{
    QByteArray out = recordingHeader({"RPM", "Load", "Ignition Time", "Water Temp"});
    // Each row is RPM, load, ignition and water in that order. The third row's load of 12 still
    // lies in 10..20, and the fourth row's load of 55 puts it alone in 50..60.
    const int rows[4][4] = {{1000, 15, 10, 70}, {1200, 18, 12, 85}, {1400, 12, 14, 90}, {1000, 55, 20, 90}};
    // The first arg pads i * 200 to three digits, so the fourth row's time ends in ".600" and its
    // second field is 0.6.
    for (int i = 0; i < 4; ++i)
        out += QStringLiteral("2024-05-01T14:03:22.%1+02:00,0.%2,1,%3,%4,%5,%6\n")
                   .arg(i * 200, 3, 10, QLatin1Char('0'))
                   .arg(i * 2)
                   .arg(rows[i][0])
                   .arg(rows[i][1])
                   .arg(rows[i][2] + shift)
                   .arg(rows[i][3])
                   .toLatin1();
    return out + "2024-05-01T14:03:22.800+02:00,0.8,0,,,,\n";
}

// Five rows in the cell 1000..1500 x 10..20, each with the value `v` of Water_Temp: values
// as large as a recording may hold.
QByteArray extreme(const char *v)
{
    // One channel only, so each row carries just RPM 1000, load 15 and the extreme value, and all
    // five rows land in one cell.
    QByteArray out = recordingHeader({"RPM", "Load", "Water Temp"});
    for (int i = 0; i < 5; ++i)
        out += QStringLiteral("2024-05-01T14:03:22.%1+02:00,0.%2,1,1000,15,%3\n")
                   .arg(i * 200, 3, 10, QLatin1Char('0'))
                   .arg(i * 2)
                   .arg(QLatin1String(v))
                   .toLatin1();
    return out;
}

// "0,STEP,...,STEP*(COUNT-1)": COUNT edges.
QString edges(int count, int step)
{
    // For example, edges(3, 500) gives "0,500,1000", and edges(1001, 10) gives 1001 edges from 0
    // to 10000, which is 1000 cells.
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(i * step);
    return out.join(QLatin1Char(','));
}

} // namespace

void TestCliTable::initTestCase()
{
    QVERIFY(files.isValid());
    // Key, file name and bytes for each made file. The DAMAGED entry's replace changes every
    // ",12,", so both the second row's ignition and the third row's load become "1 2".
    const struct {
        const char *key, *name;
        QByteArray bytes;
    } made[] = {
        {"A", "before.csv", recording(0)},
        {"B", "after.csv", recording(2)},
        {"DAMAGED", "damaged.csv", QByteArray(recording(0)).replace(",12,", ",1 2,")},
        // The box's log of a comparison (RPM 1920, lambda 0.2 V) beside the reference's of car.prm.
        {"CMP", "car.cmp",
         fx::cmpBytes(fx::prmBytes(QByteArray("\0XRN V2.1\0", 11), fx::uniformRecord({128, 20, 40, 150})), 14, 0, 0,
                      "XRN", fx::uniformRecord({128, 30, 40, 30}) + fx::uniformRecord({128, 30, 40, 30}))},
        {"TWO", "two.csv", recordingHeader({"Lambda"}) + "2024-05-01T14:03:22.000+02:00,0,1,0.5,14.7\n"},
        {"HUGE", "huge.csv", extreme("1e308")},
        {"BIG", "big.csv", extreme("1.7e308")},
        {"NEGBIG", "negbig.csv", extreme("-1.7e308")},
        {"PRM", "car.prm",
         fx::prmBytes(QByteArray("\0XRN V2.1\0", 11),
                      fx::uniformRecord({128, 20, 40, 150}) + fx::uniformRecord({128, 21, 40, 75}))},
    };
    // A failing QVERIFY in initTestCase stops the whole test, so no row runs with a file absent.
    for (const auto &m : made)
        QVERIFY(files.make(QLatin1String(m.key), QLatin1String(m.name), m.bytes));
    // Gives MISSING a name but writes no bytes for it.
    files.name("MISSING", "missing.csv");
}

void TestCliTable::table_data()
{
    // Rows name files by key, for example "A", and not by path.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("out"); // in the output with its blanks simplified; with a last "$", at its end
    QTest::addColumn<QString>("err");

    // The base command line that most rows extend with their own options.
    const QStringList ign{"table", "A", "--value", "Ignition_Time"};
    // The first cell's mean is (10 + 12 + 14) / 3 = 12 with count 3. The fourth row's cell has
    // count 1 and ends "1," with no value.
    QTest::newRow("csv") << ign + QStringList{"--format", "csv"} << 0
                         << "X from,X to,Y from,Y to,count,value 1000,1500,10,20,3,12 1000,1500,50,60,1,"
                         << "";
    // The same table through the short option -f.
    QTest::newRow("json") << ign + QStringList{"-f", "json"} << 0
                          << "{\"xFrom\": 1000, \"xTo\": 1500, \"yFrom\": 10, \"yTo\": 20, \"count\": 3, \"value\": 12}"
                          << "";
    // The y edges 10,20,60 make the second cell 20..60, which takes in load 55 and nothing else.
    QTest::newRow("text") << ign + QStringList{"--x-edges", "1000,1500", "--y-edges", "10,20,60"} << 0
                          << "Load \\ RPM 1000..1500 10..20 12 20..60 (1)"
                          << "";
    // The maximum of 10, 12 and 14 is 14.
    QTest::newRow("statistic") << ign + QStringList{"--stat", "max", "--format", "csv"} << 0 << "1000,1500,10,20,3,14"
                               << "";
    // Water 85 and 90 pass and water 70 does not, so the count is 2 and the value is left empty
    // under the default minimum count.
    QTest::newRow("filter under the minimum count")
        << ign + QStringList{"--filter", "Water_Temp >= 80", "--format", "csv"} << 0 << "1000,1500,10,20,2, "
        << "";
    // With the minimum lowered to 2, the mean of 12 and 14, which is 13, is printed.
    QTest::newRow("filter, minimum count 2")
        << ign + QStringList{"--filter", "Water_Temp >= 80", "--min-count", "2", "--format", "csv"} << 0 << "1000,1500,10,20,2,13"
        << "";
    // B adds 2 to each ignition value, so A's mean 12 minus B's mean 14 is -2.
    QTest::newRow("difference") << ign + QStringList{"--against", "B", "--format", "csv"} << 0 << "1000,1500,10,20,3,-2"
                                << "";
    // The value comes from a channel defined on the command line: 12 * 2 = 24.
    QTest::newRow("channel as the value")
        << QStringList{"table", "A", "--channel", "Adv [deg] = Ignition_Time * 2", "--value", "Adv", "--format", "csv"}
        << 0 << "1000,1500,10,20,3,24"
        << "";
    // The x axis is named by its caption and the y axis by a lowercase name. The single x cell
    // 60..100 takes water 70, 85 and 90, so the count is 3.
    QTest::newRow("other axes by name") << QStringList{"table",     "A",      "--x",     "Water Temp [Gr C]",
                                                       "--y",       "load",   "--value", "RPM",
                                                       "--x-edges", "60,100", "--stat",  "count",
                                                       "--format",  "csv"}
                                        << 0 << "60,100,10,20,3,3"
                                        << "";
    // Each channel is listed with its name and then its caption. Hot, defined without a unit,
    // shows "Hot Hot".
    QTest::newRow("list") << QStringList{"table", "A", "--list", "--channel", "Hot = Water_Temp > 80"}
                          << 0 << "RPM RPM [RPM] Load Load [%] Ignition_Time Ignition Time [btdc] Water_Temp Water Temp [Gr C] Hot Hot"
                          << "";
    QTest::newRow("a log's channels") << QStringList{"table", "PRM", "--list"} << 0
                                      << "Load Load [%] RPM RPM [RPM] Potmeter Potmeter [%] Lambda Lambda [Volt]"
                                      << "";
    // Load 50 % (raw 128), RPM 1280 and 1344, lambda 1.0 and 0.5 V: seven samples of each.
    QTest::newRow("a log's table") << QStringList{"table", "PRM", "--value", "Lambda", "--format", "csv"} << 0
                                   << "1000,1500,50,60,14,0.75"
                                   << "";

    // The same statistics run on the box log inside a comparison file.
    QTest::newRow("a comparison's box log")
        << QStringList{"table", "CMP", "--value", "Lambda", "--format", "csv"} << 0 << "1500,2000,50,60,14,0.2"
        << "";
    // The x edges 0,8000 put both files' RPMs in one column, so 0.2 minus PRM's 0.75 gives -0.55.
    QTest::newRow("against the reference's log")
        << QStringList{"table", "CMP",       "--value", "Lambda",   "--against",
                       "PRM",   "--x-edges", "0,8000",  "--format", "csv"}
        << 0 << "0,8000,50,60,14,-0.55"
        << "";

    // Values as large as a double holds: the mean of five 1e308s is 1e308; a difference past
    // the largest double is no number, null in JSON and said in the text.
    const QStringList water{"--value", "Water_Temp"};
    // The mean of five 1e308s is printed in exponent form, as 1e+308.
    QTest::newRow("1e308, json") << QStringList{"table", "HUGE", "--format", "json"} + water << 0
                                 << "\"count\": 5, \"value\": 1e+308}"
                                 << "";
    // The CSV output uses the same number form.
    QTest::newRow("1e308, csv") << QStringList{"table", "HUGE", "--format", "csv"} + water << 0 << "1000,1500,10,20,5,1e+308"
                                << "";
    // The text output also shows the mean as 1e+308.
    QTest::newRow("1e308, text") << QStringList{"table", "HUGE", "--x-edges", "1000,1500", "--y-edges", "10,20"} + water
                                 << 0 << "10..20 1e+308"
                                 << "";
    // With the extreme channel as the x axis, 1e+308 appears as the cell's upper edge, and RPM
    // 1000 is the value.
    QTest::newRow("1e308 as an axis") << QStringList{"table",   "HUGE", "--x", "Water_Temp",
                                                     "--value", "RPM",  "-f",  "csv"}
                                      << 0 << ",1e+308,10,20,5,1000"
                                      << "";
    // 1.7e308 minus -1.7e308 is 3.4e308, which is beyond the largest double, about 1.8e308.
    QTest::newRow("difference past the largest number, json")
        << QStringList{"table", "BIG", "--against", "NEGBIG", "--format", "json"} + water << 0 << "\"count\": 5, \"value\": null}"
        << "";
    // The trailing "$" requires the line to end right after the count, with an empty value.
    QTest::newRow("difference past the largest number, csv")
        << QStringList{"table", "BIG", "--against", "NEGBIG", "--format", "csv"} + water << 0 << "1000,1500,10,20,5,$"
        << "";
    // The text form prints the value as inf and explains it in words.
    QTest::newRow("difference past the largest number, text")
        << QStringList{"table", "BIG", "--against", "NEGBIG", "--x-edges", "1000,1500", "--y-edges", "10,20"} + water
        << 0 << "10..20 inf inf, -inf, nan: the value is no finite number"
        << "";
    // At most a million cells: a grid past that is refused before anything is built.
    QTest::newRow("1000 x 1000 cells") << ign
            + QStringList{"--x-edges", edges(1001, 10), "--y-edges", edges(1001, 1), "--format", "csv"}
                                       << 0 << "1000,1010,15,16,1,"
                                       << "";
    // One x edge more than the accepted 1000 x 1000 grid: 1002 edges make 1001 cells, and 1001 x
    // 1000 = 1001000 cells is over the million, so the exit status is 2.
    QTest::newRow("1001 x 1000 cells") << ign + QStringList{"--x-edges", edges(1002, 10), "--y-edges", edges(1001, 1)}
                                       << 2 << ""
                                       << "the edges make 1001 x 1000 = 1001000 cells; a table has at most 1000000";
    // A grid far beyond the limit is refused with the product in the message.
    QTest::newRow("20000 x 20000 cells") << ign + QStringList{"--x-edges", edges(20'001, 1), "--y-edges", edges(20'001, 1)}
                                         << 2 << ""
                                         << "20000 x 20000 = 400000000 cells";

    // What the user typed: exit 2, one line naming it.
    QTest::newRow("no such column") << QStringList{"table", "A", "--value", "Boost"} << 2 << ""
                                    << "vindra-cli: --value Boost: A has no such column";
    // The one "Lambda" given to recordingHeader yields two columns (0.5 and 14.7 in the row). The
    // message names both as Lambda_Volt and Lambda_AFR.
    QTest::newRow("shared caption") << QStringList{"table", "TWO",         "--x",     "Lambda_AFR",
                                                   "--y",   "Lambda_Volt", "--value", "lambda"}
                                    << 2 << ""
                                    << "--value lambda: TWO has 2 such columns; name one: Lambda_Volt, Lambda_AFR";
    // Counted from 0, "Boost" begins at character 19 of the filter text.
    QTest::newRow("unknown name") << ign + QStringList{"--filter", "Water_Temp > 80 && Boost > 1"} << 2 << ""
                                  << "unknown name \"Boost\" at position 19";
    // Counted from 0, the second ">" is character 12.
    QTest::newRow("syntax") << ign + QStringList{"--filter", "Water_Temp >> 80"} << 2 << ""
                            << "at position 12";
    // The defining text ends after "+", and the message names the channel and the file.
    QTest::newRow("channel fault") << QStringList{"table", "A", "--channel", "X = RPM +", "--value", "X"} << 2 << ""
                                   << "channel X on A:";
    // The channel text has no "=", and the message quotes it back.
    QTest::newRow("channel text") << QStringList{"table", "A", "--channel", "just words", "--value", "RPM"} << 2 << ""
                                  << "--channel \"just words\"";
    // The edge 400 after 500 falls, so the edges are refused.
    QTest::newRow("edges") << ign + QStringList{"--x-edges", "0,500,400"} << 2 << ""
                           << "--x-edges: the edges must rise";
    QTest::newRow("format") << ign + QStringList{"--format", "xml"} << 2 << ""
                            << "unknown format xml";
    QTest::newRow("statistic name") << ign + QStringList{"--stat", "median"} << 2 << ""
                                    << "unknown statistic median";
    QTest::newRow("no value") << QStringList{"table", "A"} << 2 << ""
                              << "no --value given";
    // The files: exit 1.
    QTest::newRow("damaged") << QStringList{"table", "DAMAGED", "--value", "RPM"} << 1 << ""
                             << "DAMAGED: line 3: \"Ignition Time [btdc]\" is \"1 2\", not a number";
    // The damaged file given as the --against side fails with exit 1 and the same line reference.
    QTest::newRow("damaged other") << ign + QStringList{"--against", "DAMAGED"} << 1 << ""
                                   << "DAMAGED: line 3:";
    // No file was made for MISSING, so opening it fails with exit 1.
    QTest::newRow("missing") << QStringList{"table", "MISSING", "--value", "RPM"} << 1 << ""
                             << "Cannot open MISSING";
    // A path given as is, not a key. /dev/zero is a character device whose reading never ends, and
    // it is refused as not a regular file.
    QTest::newRow("device") << QStringList{"table", "/dev/zero", "--value", "RPM"} << 1 << ""
                            << "not a regular file";
}

void TestCliTable::table()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The path to vindra-cli comes from the build.
    const ProcessResult r = files.run(QStringLiteral(VINDRA_CLI), args);
    verifyExit(r, exit);
    // Stop after a wrong exit status so that the output checks do not add messages on top of it.
    if (QTest::currentTestFailed())
        return;
    verifyTextOutput(r, args, exit, out);
    if (QTest::currentTestFailed())
        return;
    // The expected error text goes through files.placed before it is compared.
    verifyErrorLine(r, files.placed(err));
}

QTEST_GUILESS_MAIN(TestCliTable)
#include "tst_cli_table.moc"
