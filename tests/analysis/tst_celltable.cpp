// Cell tables against a small drive worked out by hand: which cell a value on an edge
// falls in, rows outside every cell, rows with a missing value, rows left out by the
// filter or without an answer, the minimum count, the statistics, the difference of two
// tables, and the formats they are written in; values as large as a double holds and
// values that are not finite; the most cells a table may have.

#include "celltable.h"
#include "drivefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <limits>
#include <numeric>

class TestCellTable : public QObject
{
    Q_OBJECT

private slots:
    void binning_data();
    void binning();
    void difference();
    void formats();
    void edges_data();
    void edges();
    void extremeValues_data();
    void extremeValues();
    void gridLimit_data();
    void gridLimit();
    void evenEdges_data();
    void evenEdges();
};

namespace {

// X edges 0, 10, 20 and Y edges 0, 5, 10; a minimum count of 2. The comment of each row
// says where it belongs.
std::unique_ptr<TDrive> fixture()
{
    return makeDrive({"X", "Y", "V"},
                     {
                         {0, 1, 0, 0, 1},       // (0,0): both on the first edge
                         {1, 1, 10, 0, 3},      // (1,0): on an inner edge, the cell that starts there
                         {2, 1, 20, 10, 5},     // (1,1): the last edges close the range
                         {3, 1, 9.99, 4.99, 2}, // (0,0)
                         {4, 1, -0.1, 3, 100},  // left of every cell
                         {5, 1, 20.1, 3, 100},  // right of every cell
                         {6, 1, 5, 10.5, 100},  // below every cell
                         {7, 1, 5, 10, 7},      // (0,1)
                         {8, 1, 5, NA, 100},    // no Y
                         {9, 1, 5, 2, NA},      // no value
                         {10, 1, 15, 2, 40},    // (1,0) but filtered out
                         {11, 1, 15, 2, 6},     // (1,0)
                         {12, 0, 5, 2, 50},     // no answer
                     });
}

std::vector<quint8> filterOut10()
{
    std::vector<quint8> keep(13, 1);
    keep[10] = 0;
    return keep;
}

TCellChoice choice(TCellStat stat = TCellStat::Mean)
{
    TCellChoice s;
    s.x = 0;
    s.y = 1;
    s.value = 2;
    s.xEdges = {0, 10, 20};
    s.yEdges = {0, 5, 10};
    s.stat = stat;
    s.minCount = 2;
    return s;
}

using Cells = QList<QVariant>; // per cell in [yi * nx + xi] order: the value, or null

} // namespace

void TestCellTable::binning_data()
{
    QTest::addColumn<int>("stat");
    QTest::addColumn<Cells>("values");
    // (0,0) holds 1 and 2; (1,0) holds 3 and 6; (0,1) and (1,1) one row each: no value.
    QTest::newRow("mean") << int(TCellStat::Mean) << Cells{1.5, 4.5, QVariant(), QVariant()};
    QTest::newRow("min") << int(TCellStat::Min) << Cells{1.0, 3.0, QVariant(), QVariant()};
    QTest::newRow("max") << int(TCellStat::Max) << Cells{2.0, 6.0, QVariant(), QVariant()};
    QTest::newRow("count") << int(TCellStat::Count) << Cells{2.0, 2.0, QVariant(), QVariant()};
}

void TestCellTable::binning()
{
    QFETCH(int, stat);
    QFETCH(Cells, values);
    const auto d = fixture();
    const std::vector<quint8> keep = filterOut10();
    const TCellTable t = buildCellTable(*d, choice(TCellStat(stat)), &keep);
    QCOMPARE(t.nx(), 2);
    QCOMPARE(t.ny(), 2);
    const int counts[] = {2, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const int xi = i % 2, yi = i / 2;
        QCOMPARE(t.cell(xi, yi).count, counts[i]);
        const std::optional<double> v = t.value(xi, yi);
        QCOMPARE(v.has_value(), !values[i].isNull());
        if (v)
            QCOMPARE(*v, values[i].toDouble());
    }
    // Under the minimum count a cell still knows its rows.
    QCOMPARE(t.cell(1, 1).mean(), 5.0);
    QCOMPARE(t.cell(0, 1).min, 7.0);

    // Without the filter the filtered row counts.
    const TCellTable all = buildCellTable(*d, choice(TCellStat(stat)), nullptr);
    QCOMPARE(all.cell(1, 0).count, 3);
}

void TestCellTable::difference()
{
    const auto a = fixture();
    // B: every value doubled, and the row that makes (1,0) reach the minimum count left out.
    auto b = fixture();
    for (double &v : b->columns[2].doubles)
        v *= 2;
    std::vector<quint8> keepB = filterOut10();
    keepB[11] = 0;
    const std::vector<quint8> keepA = filterOut10();
    const TCellDiff diff = differenceTable(buildCellTable(*a, choice(), &keepA), buildCellTable(*b, choice(), &keepB));
    QCOMPARE(diff.cell(0, 0).value, std::optional<double>(1.5)); // 3 - 1.5
    QCOMPARE(diff.cell(1, 0).countA, 2);
    QCOMPARE(diff.cell(1, 0).countB, 1);
    QVERIFY(!diff.cell(1, 0).value); // B under the minimum count
    QVERIFY(!diff.cell(0, 1).value); // both under it
    QCOMPARE(cellDiffCsv(diff),
             QByteArray("X from,X to,Y from,Y to,count,value\n"
                        "0,10,0,5,2,1.5\n"
                        "10,20,0,5,1,\n"
                        "0,10,5,10,1,\n"
                        "10,20,5,10,1,\n"));
}

void TestCellTable::formats()
{
    const auto d = fixture();
    const std::vector<quint8> keep = filterOut10();
    TCellChoice s = choice();
    s.xEdges = {-10, 0, 10, 20}; // the row at -0.1 in a cell of its own, the cell below it without a row
    s.value = 2;
    TCellTable t = buildCellTable(*d, s, &keep);
    QCOMPARE(cellTableCsv(t),
             QByteArray("X from,X to,Y from,Y to,count,value\n"
                        "-10,0,0,5,1,\n"
                        "0,10,0,5,2,1.5\n"
                        "10,20,0,5,2,4.5\n"
                        "0,10,5,10,1,\n"
                        "10,20,5,10,1,\n"));
    QCOMPARE(cellTableTabs(t),
             QByteArray("Y \\ X\t-10..0\t0..10\t10..20\n"
                        "0..5\t\t1.5\t4.5\n"
                        "5..10\t\t\t\n"));

    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(cellTableJson(t), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json["statistic"].toString(), QStringLiteral("mean"));
    QCOMPARE(json["x"]["column"].toString(), QStringLiteral("X"));
    QCOMPARE(json["x"]["edges"].toArray().size(), 4);
    const QJsonArray cells = json["cells"].toArray();
    QCOMPARE(cells.size(), 5);
    QCOMPARE(cells[2].toObject(),
             QJsonObject({{"xFrom", 10}, {"xTo", 20}, {"yFrom", 0}, {"yTo", 5}, {"count", 2}, {"value", 4.5}}));
    QVERIFY(cells[0]["value"].isNull());

    // The grid a person reads: X across, Y down; no row ".", under the minimum "(count)".
    const QList<QByteArray> lines = cellTableText(t).split('\n');
    QCOMPARE(lines.size(), 5); // a title, the X ranges, two Y rows, and the end
    QVERIFY2(lines[1].simplified() == "Y \\ X -10..0 0..10 10..20", lines[1].constData());
    QVERIFY2(lines[2].simplified() == "0..5 (1) 1.5 4.5", lines[2].constData());
    QVERIFY2(lines[3].simplified() == "5..10 . (1) (1)", lines[3].constData());
}

void TestCellTable::edges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("edges");
    QTest::newRow("plain") << "0,500,1000" << QList<double>{0, 500, 1000};
    QTest::newRow("blanks and fractions") << " -1.5 , 0 ,2.25" << QList<double>{-1.5, 0, 2.25};
    QTest::newRow("one edge") << "0" << QList<double>{};
    QTest::newRow("equal") << "0,0" << QList<double>{};
    QTest::newRow("falling") << "10,5" << QList<double>{};
    QTest::newRow("not a number") << "0,a" << QList<double>{};
    QTest::newRow("empty field") << "0,,10" << QList<double>{};
    QTest::newRow("not finite") << "0,inf" << QList<double>{};
}

void TestCellTable::edges()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, edges);
    QString error;
    const std::optional<std::vector<double>> got = parseEdges(text, &error);
    QCOMPARE(got.has_value(), !edges.isEmpty());
    if (got)
        QCOMPARE(QList<double>(got->begin(), got->end()), edges);
    else
        QVERIFY(!error.isEmpty());

    const std::vector<double> rpm = defaultRpmEdges();
    const std::vector<double> load = defaultLoadEdges();
    QCOMPARE(rpm.size(), size_t(17));
    QCOMPARE(rpm[1], 500.0);
    QCOMPARE(rpm.back(), 8000.0);
    QCOMPARE(load.size(), size_t(11));
    QCOMPARE(load.back(), 100.0);
}

namespace {

// One cell, 0..10 x 0..10, holding a row for each value.
std::unique_ptr<TDrive> oneCell(const QList<double> &values)
{
    auto d = makeDrive({"X", "Y", "V"}, {});
    for (const double v : values) {
        d->seconds.push_back(double(d->seconds.size()));
        d->answered.push_back(1);
        d->columns[0].doubles.push_back(5);
        d->columns[1].doubles.push_back(5);
        d->columns[2].doubles.push_back(v);
    }
    return d;
}

TCellChoice oneCellChoice(TCellStat stat)
{
    TCellChoice c = choice(stat);
    c.xEdges = {0, 10};
    c.yEdges = {0, 10};
    c.minCount = 1;
    return c;
}

} // namespace

void TestCellTable::extremeValues_data()
{
    QTest::addColumn<QList<double>>("a");
    QTest::addColumn<QList<double>>("b"); // not empty: the difference B - A is written
    QTest::addColumn<int>("stat");
    QTest::addColumn<double>("expected"); // inf and nan where the statistic is not finite
    QTest::addColumn<QString>("text");    // the cell as the text grid shows it

    const double big = 1.7e308, inf = INFINITY;
    QTest::newRow("mean of 1e308s") << QList<double>{1e308, 1e308, 1e308, 1e308, 1e308} << QList<double>{}
                                    << int(TCellStat::Mean) << 1e308 << "1e+308";
    QTest::newRow("mean of -1e308s") << QList<double>{-1e308, -1e308, -1e308} << QList<double>{} << int(TCellStat::Mean)
                                     << -1e308 << "-1e+308";
    QTest::newRow("mean of mixed +-1.7e308")
        << QList<double>{big, -big, big, -big, big} << QList<double>{} << int(TCellStat::Mean) << big / 5 << "3.4e+307";
    QTest::newRow("max of mixed +-1.7e308")
        << QList<double>{big, -big, big} << QList<double>{} << int(TCellStat::Max) << big << "1.7e+308";
    QTest::newRow("difference within range")
        << QList<double>{1e308, 1e308} << QList<double>{big, big} << int(TCellStat::Mean) << 7e307 << "7e+307";
    QTest::newRow("difference overflowing to inf")
        << QList<double>{-big, -big} << QList<double>{big, big} << int(TCellStat::Mean) << inf << "inf";
    QTest::newRow("difference overflowing to -inf")
        << QList<double>{big, big} << QList<double>{-big} << int(TCellStat::Min) << -inf << "-inf";
    QTest::newRow("a channel's inf") << QList<double>{1, inf, 2} << QList<double>{} << int(TCellStat::Mean) << inf << "inf";
    QTest::newRow("inf and -inf") << QList<double>{inf, -inf} << QList<double>{} << int(TCellStat::Mean) << double(NAN)
                                  << "nan";
    QTest::newRow("min beside inf") << QList<double>{1, inf, 2} << QList<double>{} << int(TCellStat::Min) << 1.0 << "1";
}

// A mean, minimum, maximum and difference of finite values never overflow; a statistic
// that is not finite is null in JSON, empty in CSV, and said in the text. The JSON parses
// whatever the values.
void TestCellTable::extremeValues()
{
    QFETCH(QList<double>, a);
    QFETCH(QList<double>, b);
    QFETCH(int, stat);
    QFETCH(double, expected);
    QFETCH(QString, text);
    const auto driveA = oneCell(a);
    const TCellTable tableA = buildCellTable(*driveA, oneCellChoice(TCellStat(stat)));
    QByteArray json, csv, grid;
    std::optional<double> value;
    if (b.isEmpty()) {
        value = tableA.value(0, 0);
        json = cellTableJson(tableA);
        csv = cellTableCsv(tableA);
        grid = cellTableText(tableA);
    } else {
        const auto driveB = oneCell(b);
        const TCellDiff diff = differenceTable(tableA, buildCellTable(*driveB, oneCellChoice(TCellStat(stat))));
        value = diff.cell(0, 0).value;
        json = cellDiffJson(diff);
        csv = cellDiffCsv(diff);
        grid = cellDiffText(diff);
    }
    QVERIFY(value);
    if (std::isnan(expected))
        QVERIFY2(std::isnan(*value), qPrintable(QString::number(*value)));
    else
        QCOMPARE(*value, expected);
    const bool finite = std::isfinite(expected);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + ": " + QString::fromUtf8(json)));
    const QJsonValue written = doc["cells"][0]["value"];
    if (finite)
        QCOMPARE(written.toDouble(), expected);
    else
        QVERIFY2(written.isNull(), json.constData());

    const QList<QByteArray> csvLines = csv.trimmed().split('\n');
    QCOMPARE(csvLines.size(), 2);
    const QByteArray field = csvLines[1].mid(csvLines[1].lastIndexOf(',') + 1);
    if (finite)
        QCOMPARE(field.toDouble(), expected);
    else
        QCOMPARE(field, QByteArray());

    const QList<QByteArray> lines = grid.split('\n');
    QVERIFY2(lines.size() > 3 && lines[2].simplified() == "0..10 " + text.toUtf8(), grid.constData());
    QCOMPARE(grid.contains("inf, -inf, nan: the value is no finite number"), !finite);
}

void TestCellTable::gridLimit_data()
{
    QTest::addColumn<qulonglong>("xEdges");
    QTest::addColumn<qulonglong>("yEdges");
    QTest::addColumn<qlonglong>("cells");
    QTest::newRow("1000 x 1000") << 1001ull << 1001ull << 1'000'000ll;
    QTest::newRow("1001 x 1000") << 1002ull << 1001ull << 1'001'000ll;
    QTest::newRow("1 x 1000000") << 2ull << 1'000'001ull << 1'000'000ll;
    QTest::newRow("1 x 1000001") << 2ull << 1'000'002ull << 1'000'001ll;
    QTest::newRow("20000 x 20000") << 20'001ull << 20'001ull << 400'000'000ll;
    QTest::newRow("counts past 64 bits") << qulonglong(SIZE_MAX) << qulonglong(SIZE_MAX)
                                         << std::numeric_limits<qlonglong>::max();
    QTest::newRow("one edge") << 1ull << 20'001ull << 0ll;
}

// At most a million cells; a grid past that is never built.
void TestCellTable::gridLimit()
{
    QFETCH(qulonglong, xEdges);
    QFETCH(qulonglong, yEdges);
    QFETCH(qlonglong, cells);
    QCOMPARE(cellCount(size_t(xEdges), size_t(yEdges)), cells);
    QCOMPARE(cellCountFits(size_t(xEdges), size_t(yEdges)), cells <= kMaxCells);
    if (cells == 0 || xEdges > 100'000'000 || yEdges > 100'000'000)
        return; // no such edges to hand to the table
    const auto d = fixture();
    TCellChoice c = choice();
    c.xEdges.resize(size_t(xEdges));
    c.yEdges.resize(size_t(yEdges));
    std::iota(c.xEdges.begin(), c.xEdges.end(), 0.0);
    std::iota(c.yEdges.begin(), c.yEdges.end(), 0.0);
    const TCellTable t = buildCellTable(*d, c);
    if (cells <= kMaxCells) {
        QCOMPARE(qlonglong(t.cells.size()), cells);
        QVERIFY(t.cell(0, 0).count > 0);
    } else {
        QCOMPARE(t.cells.size(), size_t(1)); // the empty table of unusable edges
        QCOMPARE(t.cells[0].count, 0);
    }
}

void TestCellTable::evenEdges_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QList<double>>("edges"); // empty: only checked to rise from low to high
    const double max = std::numeric_limits<double>::max();
    QTest::newRow("plain") << 0.0 << 10.0 << QList<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("one value") << 5.0 << 5.0 << QList<double>{5, 6};
    QTest::newRow("one value at 1e308") << 1e308 << 1e308 << QList<double>{std::nextafter(1e308, 0.0), 1e308};
    QTest::newRow("one value at the largest double") << max << max << QList<double>{std::nextafter(max, 0.0), max};
    QTest::newRow("wider than a double holds") << -1e308 << 1e308 << QList<double>{};
    QTest::newRow("the whole range") << -max << max << QList<double>{};
    QTest::newRow("narrower than ten steps")
        << 1e308 << std::nextafter(1e308, max) << QList<double>{1e308, std::nextafter(1e308, max)};
    QTest::newRow("no value") << double(INFINITY) << double(-INFINITY) << QList<double>{0, 1};
}

// The default edges of a column of any values: rising, finite, from its lowest to its
// highest value.
void TestCellTable::evenEdges()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QList<double>, edges);
    const std::vector<double> got = evenEdgesOver(low, high, 10);
    if (!edges.isEmpty()) {
        QCOMPARE(QList<double>(got.begin(), got.end()), edges);
        return;
    }
    QCOMPARE(got.size(), size_t(11));
    QCOMPARE(got.front(), low);
    QCOMPARE(got.back(), high);
    for (size_t i = 1; i < got.size(); ++i)
        QVERIFY2(std::isfinite(got[i]) && got[i] > got[i - 1], qPrintable(QString::number(got[i])));
}

QTEST_GUILESS_MAIN(TestCellTable)
#include "tst_celltable.moc"
