// The pulls found in small drives built row by row: a clean pull, one cut short by the
// pedal, a gear change that gives two, stretches too short in time or too small in RPM,
// two pulls in one file, a row without an answer inside a pull, and the knock events
// counted within each.

#include "drivefixture.h"
#include "pulls.h"

#include <QTest>

class TestPulls : public QObject
{
    Q_OBJECT

private slots:
    void stretches();
    void faults();
};

namespace {

// seconds, answered, RPM, pedal, knock 1, knock 2
using Row = std::vector<double>;

struct Expected {
    qsizetype first, last;
    double from, to, duration;
    int knock;
    int points;
};

struct Case {
    const char *name;
    std::vector<Row> rows;
    std::vector<Expected> pulls;
};

std::unique_ptr<TDrive> driveOf(const std::vector<Row> &rows)
{
    auto d = makeDrive({"RPM [RPM]", "Wide open Trottle", "Knock Sensor 1", "Knock Sensor 2"}, {});
    for (const Row &row : rows) {
        d->seconds.push_back(row[0]);
        d->answered.push_back(row[1] != 0 ? 1 : 0);
        for (size_t c = 0; c < 4; ++c)
            d->columns[c].doubles.push_back(row[1] != 0 ? row[2 + c] : NA);
    }
    d->source = QStringLiteral("drive.csv");
    return d;
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> table = {
        {"clean, a dip of exactly 100 RPM and exactly +1500 RPM",
         {{0, 1, 900, 0, 0, 0},
          {0.5, 1, 2000, 1, 0, 0},
          {1.0, 1, 2500, 1, 0, 0},
          {1.5, 1, 2400, 1, 0, 0}, // 100 below the highest: the stretch holds
          {2.0, 1, 3000, 1, 0, 0},
          {2.5, 1, 3500, 1, 0, 0},
          {3.0, 1, 3400, 0, 0, 0}},
         {{1, 5, 2000, 3500, 2.0, 0, 5}}},
        {"cut short by the pedal, the rest too short",
         {{0, 1, 2000, 1, 0, 0},
          {1, 1, 3000, 1, 0, 0},
          {2, 1, 4000, 1, 0, 0},
          {3, 1, 5000, 0, 0, 0},
          {4, 1, 5000, 1, 0, 0},
          {5, 1, 6600, 1, 0, 0}},
         {{0, 2, 2000, 4000, 2.0, 0, 3}}},
        {"gear change: two pulls, the second from the lowest RPM after it",
         {{0, 1, 2000, 1, 0, 0},
          {1, 1, 3000, 1, 0, 0},
          {2, 1, 4000, 1, 0, 0},
          {2.5, 1, 3500, 1, 0, 0}, // more than 100 below: ends the first
          {3, 1, 3000, 1, 0, 0},   // and again: the second starts here
          {4, 1, 3800, 1, 0, 0},
          {5, 1, 4600, 1, 0, 0},
          {5.5, 1, 4500, 0, 0, 0}},
         {{0, 2, 2000, 4000, 2.0, 0, 3}, {4, 6, 3000, 4600, 2.0, 0, 3}}},
        {"too short in time", {{0, 1, 2000, 1, 0, 0}, {1, 1, 3000, 1, 0, 0}, {1.9, 1, 5000, 1, 0, 0}, {2.5, 1, 5000, 0, 0, 0}}, {}},
        {"too small in RPM", {{0, 1, 2000, 1, 0, 0}, {2, 1, 3000, 1, 0, 0}, {4, 1, 3499, 1, 0, 0}}, {}},
        {"two in one file, knock counted within each",
         {{0, 1, 2000, 1, 3, 0},
          {1, 1, 3000, 1, 3, 1},
          {2, 1, 4000, 1, 4, 1},
          {3, 1, 4000, 0, 5, 1}, // pedal up: a knock here is in no pull
          {4, 1, 2500, 1, 6, 1}, // the rise into the first row is before the pull
          {5, 1, 3500, 1, 7, 2}, // both sensors: two events
          {6, 1, 4500, 1, 6, 2}, // a count that falls is no event
          {7, 1, 5000, 1, 6, 2}},
         {{0, 2, 2000, 4000, 2.0, 2, 3}, {4, 7, 2500, 5000, 3.0, 2, 4}}},
        {"a row without an answer inside",
         {{0, 1, 2000, 1, 0, 0},
          {1, 1, 3000, 1, 0, 0},
          {1.5, 0, 0, 0, 0, 0}, // no answer: neither ends nor adds a point
          {2, 1, 3500, 1, 1, 0},
          {3, 1, 3600, 1, 1, 0},
          {4, 0, 0, 0, 0, 0}}, // nor ends at the end of the file
         {{0, 4, 2000, 3600, 3.0, 1, 4}}},
        {"pedal missing in an answered row ends the stretch",
         {{0, 1, 2000, 1, 0, 0}, {1, 1, 3000, 1, 0, 0}, {2, 1, 3500, NA, 0, 0}, {3, 1, 4000, 1, 0, 0}},
         {}},
    };
    return table;
}

} // namespace

void TestPulls::stretches()
{
    for (const Case &c : cases()) {
        const auto drive = driveOf(c.rows);
        TExprFault fault;
        const auto pulls = findPulls(*drive, {}, &fault);
        QVERIFY2(pulls, qPrintable(fault.text()));
        QVERIFY2(pulls->size() == c.pulls.size(),
                 qPrintable(QStringLiteral("%1: %2 pulls").arg(QLatin1String(c.name)).arg(pulls->size())));
        for (size_t i = 0; i < c.pulls.size(); ++i) {
            const TPull &p = (*pulls)[i];
            const Expected &e = c.pulls[i];
            const QString what = QStringLiteral("%1, pull %2").arg(QLatin1String(c.name)).arg(i);
            QVERIFY2(p.firstRow == e.first && p.lastRow == e.last, qPrintable(what + QStringLiteral(" rows")));
            QVERIFY2(p.rpmFrom == e.from && p.rpmTo == e.to, qPrintable(what + QStringLiteral(" RPM")));
            QVERIFY2(p.duration == e.duration && p.startSeconds == c.rows[size_t(e.first)][0],
                     qPrintable(what + QStringLiteral(" time")));
            QVERIFY2(p.knockEvents == e.knock, qPrintable(what + QStringLiteral(" knock %1").arg(p.knockEvents)));
            QVERIFY2(int(p.rows.size()) == e.points, qPrintable(what + QStringLiteral(" points")));
            QVERIFY2(p.rows.front() == e.first && p.rows.back() == e.last, qPrintable(what + QStringLiteral(" points' ends")));
            for (qsizetype r : p.rows)
                QVERIFY2(drive->answered[size_t(r)], qPrintable(what + QStringLiteral(" point without an answer")));
            QCOMPARE(p.source, QStringLiteral("drive.csv"));
        }
    }
}

// Settings change the thresholds; a pedal condition or RPM that cannot be evaluated is a
// fault naming what is wrong.
void TestPulls::faults()
{
    const auto drive = driveOf(cases()[0].rows);
    TPullSettings loose;
    loose.minRpmRise = 2000;
    QCOMPARE(findPulls(*drive, loose)->size(), size_t(0));
    loose.minRpmRise = 1000;
    loose.minSeconds = 3;
    QCOMPARE(findPulls(*drive, loose)->size(), size_t(0));
    loose.minSeconds = 1;
    loose.pedal = QStringLiteral("RPM > 1000");
    QCOMPARE(findPulls(*drive, loose)->front().lastRow, qsizetype(6));

    TPullSettings bad;
    bad.pedal = QStringLiteral("Pedal == 1");
    TExprFault fault;
    QVERIFY(!findPulls(*drive, bad, &fault));
    QCOMPARE(fault.name, QStringLiteral("Pedal"));
    bad = {};
    bad.rpm = QStringLiteral("Engine_Speed");
    fault = {};
    QVERIFY(!findPulls(*drive, bad, &fault));
    QCOMPARE(fault.name, QStringLiteral("Engine_Speed"));
}

QTEST_GUILESS_MAIN(TestPulls)
#include "tst_pulls.moc"
