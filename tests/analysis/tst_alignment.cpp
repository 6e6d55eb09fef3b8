// Two drives lined up in time: by their starts, by a marker chosen in each (the first whose
// text, or one of its notes, begins with a text), by a pull of each; what is missing said
// with the drive it is missing in; the command line's texts for it; and the statistics of
// both drives over one stretch of the first's time with their difference.

#include "alignment.h"
#include "drivefixture.h"
#include "statscompare.h"

#include <QTest>

class TestAlignment : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void align_data();
    void align();
    void rowStepAndShiftText();
    void statsOfTwoDrives();
    void statsCsvOfTwoDrives();
};

namespace {

// A drive of `rows` rows every 0.2 s from `start`, RPM at idle but for a pull (the pedal
// down, RPM climbing 100 a row) from `pullRow` for 20 rows; a second pull 40 rows later
// when `twoPulls`; Load constant at `load`; markers as given.
std::unique_ptr<TDrive> drive(double start, int rows, int pullRow, bool twoPulls, double load, std::vector<TDriveMarker> markers)
{
    auto d = makeDrive({"RPM [RPM]", "Load [%]", "Wide open Trottle"}, {});
    for (int r = 0; r < rows; ++r) {
        const auto inPull = [r](int from) { return r >= from && r < from + 20; };
        const int from = inPull(pullRow) ? pullRow : twoPulls && inPull(pullRow + 40) ? pullRow + 40 : -1;
        d->seconds.push_back(start + 0.2 * r);
        d->answered.push_back(1);
        d->columns[0].doubles.push_back(from >= 0 ? 2500 + 100.0 * (r - from) : 900);
        d->columns[1].doubles.push_back(load);
        d->columns[2].doubles.push_back(from >= 0 ? 1 : 0);
    }
    d->markers = std::move(markers);
    return d;
}

} // namespace

void TestAlignment::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("pull");
    QTest::newRow("start") << "start" << true << int(TAlignment::Kind::Start) << "" << 1;
    QTest::newRow("marker, its text as given") << "marker:Knock 1" << true << int(TAlignment::Kind::Marker) << "Knock 1" << 1;
    QTest::newRow("marker with a colon in its text")
        << "marker:Markør 2: dip" << true << int(TAlignment::Kind::Marker) << "Markør 2: dip" << 1;
    QTest::newRow("pull") << "pull:12" << true << int(TAlignment::Kind::Pull) << "" << 12;
    QTest::newRow("marker without text") << "marker:" << false << 0 << "" << 0;
    QTest::newRow("marker of blanks") << "marker:  " << false << 0 << "" << 0;
    QTest::newRow("pull 0") << "pull:0" << false << 0 << "" << 0;
    QTest::newRow("pull with a sign") << "pull:+2" << false << 0 << "" << 0;
    QTest::newRow("pull not a number") << "pull:two" << false << 0 << "" << 0;
    QTest::newRow("pull without number") << "pull:" << false << 0 << "" << 0;
    QTest::newRow("unknown") << "clock" << false << 0 << "" << 0;
    QTest::newRow("letter case") << "Start" << false << 0 << "" << 0;
}

void TestAlignment::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QString error;
    const std::optional<TAlignment> a = parseAlignment(text, &error);
    QCOMPARE(a.has_value(), ok);
    QCOMPARE(error.isEmpty(), ok);
    if (!ok)
        return;
    QFETCH(int, kind);
    QFETCH(QString, marker);
    QFETCH(int, pull);
    QCOMPARE(int(a->kind), kind);
    QCOMPARE(a->marker, marker);
    if (a->kind == TAlignment::Kind::Pull)
        QCOMPARE(a->pull, pull);
    QCOMPARE(alignmentText(*a), text); // and back
}

void TestAlignment::align_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("shift");    // NaN: none
    QTest::addColumn<QString>("problem"); // the problem in words, when none

    QTest::newRow("start: the first rows together") << "start" << 0.4 - 1.0 << "";
    // a: "Knock 1" at row 20 (4.4 s). b: "Markør 1" at row 3 first, then "Grænse: RPM; knock 1"
    // at row 40 (9 s): a note of the row, in another letter case, is found.
    QTest::newRow("marker by a note of a row, any case") << "marker:Knock" << 4.4 - 9.0 << "";
    QTest::newRow("the first marker that fits") << "marker:Mark" << 0.4 + 0.2 * 5 - (1.0 + 0.2 * 3) << "";
    // a's pulls start at rows 10 and 50, b's at 30 and 70.
    QTest::newRow("pull 1") << "pull:1" << (0.4 + 2.0) - (1.0 + 6.0) << "";
    QTest::newRow("pull 2") << "pull:2" << (0.4 + 10.0) - (1.0 + 14.0) << "";
    QTest::newRow("no such marker in the first") << "marker:Grænse" << qQNaN() << "a.csv: ingen markør begynder med \"Grænse\"";
    QTest::newRow("no such marker in the second")
        << "marker:Markør 2" << qQNaN() << "b.csv: ingen markør begynder med \"Markør 2\"";
    QTest::newRow("no such pull") << "pull:3" << qQNaN() << "a.csv: der er intet træk 3 (optagelsen har 2)";
}

void TestAlignment::align()
{
    QFETCH(QString, how);
    QFETCH(double, shift);
    QFETCH(QString, problem);
    const auto a = drive(0.4, 90, 10, true, 50, {{5, "Markør 1"}, {20, "Knock 1"}, {21, "Markør 2"}});
    const auto b = drive(1.0, 100, 30, true, 60, {{3, "Markør 1"}, {40, "Grænse: RPM; knock 1"}});
    const std::optional<TAlignment> alignment = parseAlignment(how);
    QVERIFY(alignment);
    const TAlignResult r = alignDrives(*a, *b, *alignment);
    QCOMPARE(r.ok(), !std::isnan(shift));
    if (r.ok())
        QCOMPARE(*r.shift, shift);
    QCOMPARE(alignProblemText(r, *alignment, "a.csv", "b.csv"), problem);

    // The marker lined up lies at the same time of the first drive: b's row at s at s + shift.
    if (alignment->kind == TAlignment::Kind::Marker && r.ok())
        QCOMPARE(*markerSeconds(*b, alignment->marker) + *r.shift, *markerSeconds(*a, alignment->marker));
}

void TestAlignment::rowStepAndShiftText()
{
    // A late cycle does not make a row longer: the median of the intervals.
    TDrive d;
    d.seconds = {0, 0.2, 0.4, 1.4, 1.6, 1.6, 1.8};
    QCOMPARE(rowStep(d), 0.2);
    d.seconds = {3};
    QCOMPARE(rowStep(d), 0.0);

    const struct {
        double seconds;
        const char *text;
    } cases[] = {{12.4, "+12.4 s"}, {-0.2, "-0.2 s"},      {0, "+0 s"},
                 {-0.0004, "+0 s"}, {1.23456, "+1.235 s"}, {-60, "-60 s"}};
    for (const auto &c : cases)
        QCOMPARE(shiftText(c.seconds), QString::fromUtf8(c.text));

    // A pedal condition the drive cannot work out is said, with the drive.
    auto a = drive(0, 30, 5, false, 50, {});
    auto b = makeDrive({"RPM [RPM]"}, {{0, 1, 900}, {0.2, 1, 900}});
    TAlignment pull;
    pull.kind = TAlignment::Kind::Pull;
    const TAlignResult r = alignDrives(*a, *b, pull);
    QVERIFY(!r.ok());
    QCOMPARE(r.problem, TAlignResult::Problem::PullFault);
    QVERIFY2(alignProblemText(r, pull, "a.csv", "b.csv").startsWith("b.csv: træk: "),
             qPrintable(alignProblemText(r, pull, "a.csv", "b.csv")));
}

void TestAlignment::statsOfTwoDrives()
{
    // a: Load 50 at 0, 0.2 ... 1.8; b: Load 60 at 0 ... 2.8, but 70 from 2.0 on, and no
    // answer at 1.6; b's row at s lies at s - 1 of a's time, so a's stretch [0.4, 1.2) holds
    // b's rows from 1.4 up to 2.2: 1.4, 1.8 (60) and 2.0 (70).
    auto a = drive(0, 10, 100, false, 50, {});
    auto b = drive(0, 15, 100, false, 60, {});
    for (int r = 10; r < 15; ++r)
        b->columns[1].doubles[size_t(r)] = 70;
    b->answered[8] = 0; // 1.6: no answer, no row
    const std::vector<double> ta = rowTimes(*a), tb = rowTimes(*b);
    const double shift = -1.0; // b's row at s lies at s - 1 of a's time
    const QList<int> columns{a->find("Load"), a->find("RPM")};
    const std::vector<TStatsComparison> s =
        compareDriveStats({a.get(), &ta, nullptr}, {b.get(), &tb, nullptr}, shift, columns, {0.4, 1.2});
    QCOMPARE(s.size(), size_t(2));
    const TStatsComparison &load = s[0];
    QCOMPARE(load.first.rows, 4);
    QCOMPARE(load.first.mean, 50.0);
    QVERIFY(load.second);
    QCOMPARE(load.second->rows, 3);
    QCOMPARE(load.second->min, 60.0);
    QCOMPARE(load.second->max, 70.0);
    QCOMPARE(load.second->mean, (60 + 60 + 70) / 3.0);
    QCOMPARE(load.difference.rows, -1);
    QCOMPARE(load.difference.mean, (60 + 60 + 70) / 3.0 - 50);
    QCOMPARE(load.difference.max, 20.0);
    QCOMPARE(load.difference.identifier, QStringLiteral("Load"));
    // The second's filter keeps its own rows: only Load above 65.
    std::vector<quint8> keep;
    QVERIFY(filterRows(*b, "Load > 65", keep));
    const std::vector<TStatsComparison> filtered =
        compareDriveStats({a.get(), &ta, nullptr}, {b.get(), &tb, &keep}, shift, {columns[0]}, {0.4, 1.2});
    QCOMPARE(filtered[0].second->rows, 1);
    QCOMPARE(filtered[0].second->mean, 70.0);
    // The whole of both without a stretch, the shift then changing nothing.
    const std::vector<TStatsComparison> whole =
        compareDriveStats({a.get(), &ta, nullptr}, {b.get(), &tb, nullptr}, 123.0, {columns[0]}, {});
    QCOMPARE(whole[0].second->rows, 14);
}

void TestAlignment::statsCsvOfTwoDrives()
{
    auto a = makeDrive({"Load [%]", "Boost [bar]"}, {{0, 1, 50, 1}, {1, 1, 52, 3}});
    auto b = makeDrive({"Load [%]"}, {{0, 1, 55}, {1, 1, 55}});
    const std::vector<double> ta = rowTimes(*a), tb = rowTimes(*b);
    const std::vector<TStatsComparison> s =
        compareDriveStats({a.get(), &ta, nullptr}, {b.get(), &tb, nullptr}, 0, {0, 1}, {});
    QVERIFY(!s[1].second); // b has no Boost
    QCOMPARE(comparedStatsCsv(s, "a.csv", "b, late.csv"),
             QByteArray("drive,identifier,unit,rows,min,max,mean,std,seconds\n"
                        "a.csv,Load,%,2,50,52,51,1.4142135623730951,2\n"
                        "\"b, late.csv\",Load,%,2,55,55,55,0,2\n"
                        "B-A,Load,%,0,5,3,4,-1.4142135623730951,0\n"
                        "a.csv,Boost,bar,2,1,3,2,1.4142135623730951,2\n"
                        "\"b, late.csv\",Boost,bar,0,,,,,0\n"
                        "B-A,Boost,bar,0,,,,,\n"));
    // As a window copies it: tab-separated, the limits' fields too.
    const QByteArray tabs = comparedStatsCsv(s, "a.csv", "b.csv", true, '\t');
    QVERIFY(tabs.startsWith("drive\tidentifier\tunit\trows\tmin\tmax\tmean\tstd\tseconds\tseconds_above_high\t"
                            "seconds_below_low\na.csv\tLoad\t%\t2\t50\t52\t51\t"));
    QCOMPARE(tabs.count('\n'), 7);
}

QTEST_GUILESS_MAIN(TestAlignment)
#include "tst_alignment.moc"
