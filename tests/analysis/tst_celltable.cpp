// Cell tables against a small drive worked out by hand: which cell a value on an edge
// falls in, rows outside every cell, rows with a missing value, rows left out by the
// filter or without an answer, the minimum count, the statistics, the difference of two
// tables, and the formats they are written in.

#include "celltable.h"
#include "drivefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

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

QTEST_GUILESS_MAIN(TestCellTable)
#include "tst_celltable.moc"
