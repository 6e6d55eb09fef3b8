// Statistics over a stretch and time at level, against a small drive worked out by hand:
// the time each row stands for (the next row's time, a silent row's gap, the last row's
// median), rows without an answer or a value, the filter, a stretch and its ends, the
// limits, the histogram's edges, and the formats; float columns read as the decimals the
// file wrote; values as large as a double holds; and a day-sized drive against a plain
// reckoning, which is how the blocks, the buffers and the second thread are checked.

#include "columnreader.h"
#include "drivefixture.h"
#include "driveread.h"
#include "drivestats.h"
#include "expressions.h"
#include "histogram.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <random>

class TestDriveStats : public QObject
{
    Q_OBJECT

private slots:
    void rowTimes_data();
    void rowTimes();
    void stats_data();
    void stats();
    void histogram_data();
    void histogram();
    void formats();
    void floatsAsWritten();
    void extremeValues();
    void largeDriveAgainstPlainReckoning();
};

namespace {

// Seconds 0, 0.25, 0.5 (silent), 1.5, 1.75 and 2: each row stands for 0.25 s but the
// second, which stands for the 0.25 s to the silent row, and the last, which stands for the
// median interval, 0.25 s. Water: 70, 80, -, 90, 100, 110. Knock has no value in the fourth
// row; Lambda none at all.
std::unique_ptr<TDrive> fixture()
{
    return makeDrive({"Water Temp [Gr C]", "RPM [RPM]", "Knock Sensor 1", "Lambda [AFR]"},
                     {
                         {0.00, 1, 70, 800, 1, NA},
                         {0.25, 1, 80, 900, 2, NA},
                         {0.50, 0, NA, NA, NA, NA},
                         {1.50, 1, 90, 2000, NA, NA},
                         {1.75, 1, 100, 3000, 4, NA},
                         {2.00, 1, 110, 3000, 8, NA},
                     });
}

// The water's limits: above 100, below 75.
TColumnLimits waterLimits()
{
    return {{QStringLiteral("Water Temp [Gr C]"), {75, 100}}};
}

TRowSet rowsOf(const TDrive &drive, const TStretch &stretch = {}, const QString &filter = {})
{
    std::vector<quint8> keep;
    if (!filterRows(drive, filter, keep))
        qFatal("filter %s", qPrintable(filter));
    return selectRows(drive, rowTimes(drive), stretch, &keep);
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

void TestDriveStats::rowTimes_data()
{
    QTest::addColumn<std::vector<double>>("seconds");
    QTest::addColumn<std::vector<double>>("times");
    QTest::newRow("next row's time; the last the median")
        << std::vector<double>{0, 0.25, 0.5, 1.5, 1.75, 2} << std::vector<double>{0.25, 0.25, 1, 0.25, 0.25, 0.25};
    QTest::newRow("median of an even count: the middle two's mean")
        << std::vector<double>{0, 1, 3, 4, 8} << std::vector<double>{1, 2, 1, 4, 1.5};
    QTest::newRow("time standing still") << std::vector<double>{0, 0, 1} << std::vector<double>{0, 1, 0.5};
    QTest::newRow("one row") << std::vector<double>{5} << std::vector<double>{0};
    QTest::newRow("none") << std::vector<double>{} << std::vector<double>{};
}

void TestDriveStats::rowTimes()
{
    QFETCH(std::vector<double>, seconds);
    QFETCH(std::vector<double>, times);
    TDrive drive;
    drive.seconds = seconds;
    drive.answered.assign(seconds.size(), 1);
    QCOMPARE(::rowTimes(drive), times);
}

void TestDriveStats::stats_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("column");
    // rows, min, max, mean, std, seconds, above, below (NaN: none)
    QTest::addColumn<QList<double>>("expect");

    const double inf = INFINITY;
    QTest::newRow("whole drive, the silent row nowhere")
        << -inf << inf << ""
        << "Water_Temp" << QList<double>{5, 70, 110, 90, std::sqrt(250.0), 1.25, 0.25, 0.25};
    QTest::newRow("a missing value is no row")
        << -inf << inf << ""
        << "Knock_Sensor_1" << QList<double>{4, 1, 8, 3.75, std::sqrt(9.583333333333334), 1.0, kNone, kNone};
    QTest::newRow("no value at all") << -inf << inf << ""
                                     << "Lambda" << QList<double>{0, kNone, kNone, kNone, kNone, 0, kNone, kNone};
    // From 0.25 up to 1.75: the rows at 0.25 and 1.5; the one at 1.75 lies past the end.
    QTest::newRow("stretch: start in, end out")
        << 0.25 << 1.75 << ""
        << "Water_Temp" << QList<double>{2, 80, 90, 85, std::sqrt(50.0), 0.5, 0, 0};
    // The row at 1.5 stands for 0.25 s, past the stretch's end at 1.6: not cut there.
    QTest::newRow("stretch: a row's time not cut at the end")
        << 0.25 << 1.6 << ""
        << "Water_Temp" << QList<double>{2, 80, 90, 85, std::sqrt(50.0), 0.5, 0, 0};
    QTest::newRow("stretch of one row: no deviation")
        << 1.9 << 5.0 << ""
        << "Water_Temp" << QList<double>{1, 110, 110, 110, kNone, 0.25, 0.25, 0};
    QTest::newRow("stretch of no row") << 0.3 << 1.4 << ""
                                       << "Water_Temp" << QList<double>{0, kNone, kNone, kNone, kNone, 0, 0, 0};
    QTest::newRow("filter") << -inf << inf << "RPM >= 2000"
                            << "Water_Temp" << QList<double>{3, 90, 110, 100, 10, 0.75, 0.25, 0};
    QTest::newRow("filter and stretch") << 0.0 << 1.75 << "RPM < 2500"
                                        << "Water_Temp" << QList<double>{3, 70, 90, 80, 10, 0.75, 0, 0.25};
}

// Each column's figures over the rows chosen, and its time past the limits (a value on a
// limit is not past it).
void TestDriveStats::stats()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, filter);
    QFETCH(QString, column);
    QFETCH(QList<double>, expect);
    const auto drive = fixture();
    const TColumnLimits limits = waterLimits();
    const TRowSet rows = rowsOf(*drive, {from, to}, filter);
    const int c = drive->find(column);
    QVERIFY(c >= 0);
    const std::vector<TColumnStats> all = driveStats(*drive, allColumns(*drive), rows, &limits);
    const TColumnStats &s = all[size_t(c)];
    QCOMPARE(s.identifier, column);
    QCOMPARE(double(s.rows), expect[0]);
    const double got[] = {s.min, s.max, s.mean, s.std, s.seconds, s.above.value_or(kNone), s.below.value_or(kNone)};
    for (int i = 0; i < 7; ++i)
        QVERIFY2(same(got[i], expect[i + 1]) || std::fabs(got[i] - expect[i + 1]) < 1e-12 * std::fabs(expect[i + 1]),
                 qPrintable(QStringLiteral("field %1: %2, not %3").arg(i + 1).arg(got[i], 0, 'g', 17).arg(expect[i + 1])));
    // One column alone, with its limit given, comes out the same.
    const TColumnStats alone = columnStats(*drive, c, rows, columnLimit(drive->columns[size_t(c)], &limits));
    QCOMPARE(statsCsv({alone}, true), statsCsv({s}, true));
}

void TestDriveStats::histogram_data()
{
    QTest::addColumn<std::vector<double>>("edges"); // empty: the default bands
    QTest::addColumn<double>("from");
    QTest::addColumn<QString>("csv");

    // 70 and 80 in the first band; 90 on the inner edge in the band that starts there, 110
    // on the last edge in the last band. Shares of the 1.25 s of all five rows.
    QTest::newRow("edges, inner and last") << std::vector<double>{70, 90, 110} << -qInf()
                                           << "from,to,rows,seconds,share\n70,90,2,0.5,0.4\n90,110,3,0.75,0.6\n";
    // 70, 100 and 110 lie outside: in no band, but their time counts in the whole.
    QTest::newRow("values outside the edges")
        << std::vector<double>{75, 95} << -qInf() << "from,to,rows,seconds,share\n75,95,2,0.5,0.4\n";
    // Twenty bands of 2 over 70 to 110: 70 in the first, 110 in the last.
    QString twenty = "from,to,rows,seconds,share\n";
    for (int i = 0; i < 20; ++i) {
        const int rows = i == 0 || i == 5 || i == 10 || i == 15 || i == 19 ? 1 : 0;
        twenty +=
            QStringLiteral("%1,%2,%3,%4,%5\n").arg(70 + 2 * i).arg(72 + 2 * i).arg(rows).arg(rows ? "0.25" : "0").arg(rows ? "0.2" : "0");
    }
    QTest::newRow("default: twenty bands over the range") << std::vector<double>{} << -qInf() << twenty;
    QTest::newRow("one value: one band that holds it")
        << std::vector<double>{} << 1.9 << "from,to,rows,seconds,share\n110,111,1,0.25,1\n";
}

void TestDriveStats::histogram()
{
    QFETCH(std::vector<double>, edges);
    QFETCH(double, from);
    QFETCH(QString, csv);
    const auto drive = fixture();
    const THistogram h = buildHistogram(*drive, drive->find("Water_Temp"), rowsOf(*drive, {from, INFINITY}),
                                        edges.empty() ? nullptr : &edges);
    QCOMPARE(QString::fromUtf8(histogramCsv(h)), csv);
}

// The formats of a column with rows and limits, one without rows, and a histogram of no
// rows: empty fields where nothing can be said, null in JSON.
void TestDriveStats::formats()
{
    const auto drive = fixture();
    const TColumnLimits limits = waterLimits();
    const TRowSet rows = rowsOf(*drive);
    const QList<int> columns{drive->find("Water_Temp"), drive->find("Lambda")};
    const std::vector<TColumnStats> stats = driveStats(*drive, columns, rows, &limits);

    QCOMPARE(statsCsv(stats),
             QByteArray("identifier,unit,rows,min,max,mean,std,seconds\n"
                        "Water_Temp,Gr C,5,70,110,90,15.811388300841896,1.25\n"
                        "Lambda,AFR,0,,,,,0\n"));
    QCOMPARE(statsCsv(stats, true),
             QByteArray("identifier,unit,rows,min,max,mean,std,seconds,seconds_above_high,seconds_below_low\n"
                        "Water_Temp,Gr C,5,70,110,90,15.811388300841896,1.25,0.25,0.25\n"
                        "Lambda,AFR,0,,,,,0,,\n"));
    QCOMPARE(statsTabs(stats, true).split('\n').value(2), QByteArray("Lambda\tAFR\t0\t\t\t\t\t0\t\t"));

    TStatsScope scope{QStringLiteral("drive.csv"), {1, INFINITY}, QStringLiteral("RPM > 0")};
    const QJsonObject json = QJsonDocument::fromJson(statsJson(stats, scope)).object();
    QCOMPARE(json.value("from").toDouble(), 1.0);
    QVERIFY(json.value("to").isNull());
    QCOMPARE(json.value("filter").toString(), QStringLiteral("RPM > 0"));
    const QJsonArray columnsJson = json.value("columns").toArray();
    QCOMPARE(columnsJson.size(), 2);
    QCOMPARE(columnsJson[0].toObject().value("std").toDouble(), std::sqrt(250.0));
    QVERIFY(columnsJson[1].toObject().value("mean").isNull());
    QCOMPARE(columnsJson[1].toObject().value("rows").toInt(), 0);

    const QString text = QString::fromUtf8(statsText(stats, scope));
    QVERIFY2(text.startsWith("drive.csv: the answered rows from 1 s where RPM > 0 holds"), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("Lambda +AFR +0 +- +- +- +- +0\n")), qPrintable(text));

    // No row at all: one band of 0 to 1, no share to speak of.
    const THistogram none = buildHistogram(*drive, drive->find("Water_Temp"), rowsOf(*drive, {0.3, 1.4}));
    QCOMPARE(histogramCsv(none), QByteArray("from,to,rows,seconds,share\n0,1,0,0,\n"));
    const QJsonObject noneJson = QJsonDocument::fromJson(histogramJson(none, {})).object();
    QVERIFY(noneJson.value("bands").toArray()[0].toObject().value("share").isNull());
}

// A float column holds the numbers the file wrote: 80.3 is no more than a limit of 80.3,
// though its float is a hair above it; the least, the greatest and a mean of one number are
// that number; the whole numbers and the rest come out the same by either road. Taking a
// float's decimal by the fast road gives floatAsWritten's double for every float tried.
void TestDriveStats::floatsAsWritten()
{
    QByteArray csv = "Time,Elapsed [s],Answered,Water Temp [Gr C],Road Speed [Km/h]\n";
    for (int i = 0; i < 2000; ++i)
        csv += QStringLiteral("2024-05-01T14:03:22.000+02:00,%1,1,%2,%3\n")
                   .arg(i * 0.2)
                   .arg(i % 2 ? "80.3" : "80.2")
                   .arg(i < 1500 ? QString::number(i % 7) : QStringLiteral("%1.35").arg(i % 7))
                   .toLatin1();
    const TDriveRead read = parseDrive(csv);
    QVERIFY2(read.ok(), qPrintable(read.error));
    const TDrive &drive = *read.drive;
    QVERIFY(drive.columns[0].isFloat() && drive.columns[1].isFloat());
    const TColumnLimits limits{{QStringLiteral("Water Temp [Gr C]"), {80.2, 80.3}}};
    const TRowSet rows = rowsOf(drive);
    const std::vector<TColumnStats> s = driveStats(drive, {0, 1}, rows, &limits);
    QCOMPARE(s[0].min, 80.2);
    QCOMPARE(s[0].max, 80.3);
    QCOMPARE(s[0].above, std::optional<double>(0.0));
    QCOMPARE(s[0].below, std::optional<double>(0.0));
    QCOMPARE(s[0].mean, 80.25);
    const TColumnStats last = columnStats(drive, 0, rowsOf(drive, {399.8, INFINITY}));
    QCOMPARE(last.mean, 80.3);
    // Road speed: whole numbers for 1500 rows, then x.35; against the values the file wrote.
    double sum = 0;
    for (int i = 0; i < 2000; ++i)
        sum += i < 1500 ? i % 7 : i % 7 + 0.35;
    QVERIFY(std::fabs(s[1].mean - sum / 2000) < 1e-12);
    QCOMPARE(s[1].max, 6.35);

    std::mt19937 random(7);
    for (int i = 0; i < 400000; ++i) {
        const float f = std::bit_cast<float>(std::uint32_t(random()));
        const double a = floatAsWritten(f), b = fastFloatAsWritten(f);
        if (!(a == b || (std::isnan(a) && std::isnan(b))) || std::signbit(a) != std::signbit(b))
            QFAIL(qPrintable(QStringLiteral("%1: %2, not %3").arg(f).arg(b, 0, 'g', 17).arg(a, 0, 'g', 17)));
    }
}

// Values as large as a recording holds: the mean without overflow, a deviation past the
// largest double infinite (empty in CSV), one of equal values 0.
void TestDriveStats::extremeValues()
{
    const auto drive = makeDrive({"A", "B"}, {{0, 1, 1.7e308, 1e308}, {1, 1, -1.7e308, 1e308}, {2, 1, 1.7e308, 1e308}});
    const std::vector<TColumnStats> s = driveStats(*drive, {0, 1}, rowsOf(*drive));
    QCOMPARE(s[0].mean, 1.7e308 / 3);
    QVERIFY(std::isinf(s[0].std));
    QCOMPARE(s[1].mean, 1e308);
    QCOMPARE(s[1].std, 0.0);
    QCOMPARE(statsCsv(s).split('\n').value(1), QByteArray("A,,3,-1.7e+308,1.7e+308,5.666666666666667e+307,,3"));
    QVERIFY(statsText(s, {}).contains("inf"));
}

// A drive larger than the blocks and the buffers, with both kinds of column (floats whole and
// not, and doubles), missing values here and there and silent rows, a filter and a stretch,
// enough to share the columns between two threads: every figure as a plain loop over the
// rows reckons it.
void TestDriveStats::largeDriveAgainstPlainReckoning()
{
    std::mt19937 random(11);
    const int rowCount = 100'000, columnCount = 24;
    TDrive drive;
    drive.timeUnit = QStringLiteral("s");
    for (int r = 0; r < rowCount; ++r) {
        drive.seconds.push_back(r * 0.2 + (r > 50'000 ? 3 : 0));
        drive.answered.push_back(r % 7 == 3 ? 0 : 1);
    }
    for (int c = 0; c < columnCount; ++c) {
        TDriveColumn column;
        column.name = column.caption = column.identifier = QStringLiteral("C%1").arg(c);
        for (int r = 0; r < rowCount; ++r) {
            const bool missing = !drive.answered[size_t(r)] || (c % 5 == 1 && random() % 50 == 0);
            // Whole numbers for a while, then tenths (the float columns go both roads).
            const double v = missing ? kNone : (r < 40'000 || c % 3 == 0 ? double(random() % 300) : (random() % 3000) / 10.0);
            if (c % 2)
                column.doubles.push_back(v + 1e6);
            else
                column.floats.push_back(float(v));
        }
        drive.columns.push_back(std::move(column));
    }
    std::vector<quint8> keep(static_cast<size_t>(rowCount));
    for (quint8 &k : keep)
        k = random() % 4 != 0;
    const std::vector<double> times = ::rowTimes(drive);
    const TStretch stretch{1000, 18000};
    const TRowSet rows = selectRows(drive, times, stretch, &keep);
    QVERIFY(rows.size() > 50'000);
    const std::vector<TColumnStats> all = driveStats(drive, allColumns(drive), rows);
    for (int c = 0; c < columnCount; ++c) {
        const TDriveColumn &column = drive.columns[size_t(c)];
        qint64 n = 0;
        double lo = INFINITY, hi = -INFINITY, sum = 0, seconds = 0;
        for (int r = 0; r < rowCount; ++r) {
            const double v = column.value(r);
            if (!drive.answered[size_t(r)] || !keep[size_t(r)] || !stretch.holds(drive.seconds[size_t(r)]) || std::isnan(v))
                continue;
            ++n;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
            seconds += secondsOf(microsOf(times[size_t(r)]));
        }
        const double mean = sum / double(n);
        double squares = 0;
        for (int r = 0; r < rowCount; ++r) {
            const double v = column.value(r);
            if (drive.answered[size_t(r)] && keep[size_t(r)] && stretch.holds(drive.seconds[size_t(r)]) && !std::isnan(v))
                squares += (v - mean) * (v - mean);
        }
        const TColumnStats &s = all[size_t(c)];
        const QByteArray which = column.identifier.toLatin1();
        QVERIFY2(s.rows == n, which.constData());
        QVERIFY2(s.min == lo && s.max == hi, which.constData());
        QVERIFY2(std::fabs(s.mean - mean) <= 1e-12 * std::fabs(mean), which.constData());
        QVERIFY2(std::fabs(s.std - std::sqrt(squares / double(n - 1))) <= 1e-9 * s.std, which.constData());
        QVERIFY2(std::fabs(s.seconds - seconds) <= 1e-9 * seconds, which.constData());
    }
}

QTEST_MAIN(TestDriveStats)
#include "tst_drivestats.moc"
