// What the status monitor's live chart holds: the Y range it fits, which rows go on which
// of the eight lines, the last minute of samples with their gaps, and how it hands them to
// the graph.

#include "../common/movingstatus.h"
#include "livechartdata.h"
#include "statustext.h"

#include <QtTest>

#include <cmath>

namespace {

// A cycle's values: the named columns set, every other one empty.
StatusValues valuesWith(std::initializer_list<std::pair<const char *, double>> set)
{
    StatusValues v = noStatusValues();
    for (const auto &[name, value] : set)
        for (int c = 0; c < kStatusColumnCount; ++c)
            if (statusColumns()[size_t(c)].name == QLatin1String(name))
                v[size_t(c)] = value;
    return v;
}

} // namespace

class TestLiveChartData : public QObject
{
    Q_OBJECT
private slots:
    void fitRange_data();
    void fitRange();
    void rowsOnLines();
    void lastMinuteWithGaps();
};

void TestLiveChartData::fitRange_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::newRow("a switch") << 0.0 << 1.0 << -0.2 << 1.2 << 0.2;
    QTest::newRow("engine speed") << 800.0 << 6500.0 << 0.0 << 7000.0 << 1000.0;
    QTest::newRow("one temperature") << 85.2 << 85.2 << 80.0 << 90.0 << 2.0;
    QTest::newRow("one zero") << 0.0 << 0.0 << -0.6 << 0.6 << 0.2;
    QTest::newRow("below zero") << -30.0 << -10.0 << -35.0 << -5.0 << 5.0;
    QTest::newRow("given high first") << 6500.0 << 800.0 << 0.0 << 7000.0 << 1000.0;
}

// Whole steps of 1, 2 or 5, room above and below the values, never more than eight steps.
void TestLiveChartData::fitRange()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    const TLiveRange r = fitLiveRange(lo, hi);
    QVERIFY2(std::abs(r.start - start) < 1e-9 && std::abs(r.end - end) < 1e-9 && std::abs(r.step - step) < 1e-12,
             qPrintable(QString("%1 .. %2 step %3").arg(r.start).arg(r.end).arg(r.step)));
    QVERIFY(r.start < std::min(lo, hi) && r.end > std::max(lo, hi));
    QVERIFY(std::round((r.end - r.start) / r.step) <= 8);
}

// Each row takes the lowest free lines, one per value it shows (the undriven wheels two,
// lambda one); a second click frees them; a row that does not fit changes nothing.
void TestLiveChartData::rowsOnLines()
{
    TLiveChartData d;
    const int water = statusRowOf("Water Temp"), rpm = statusRowOf("RPM"), wheels = statusRowOf("Undriven Wheels"),
              lambda = statusRowOf("Lambda");
    using T = TLiveChartData::TToggle;
    QCOMPARE(d.toggleRow(water), T::Added);
    QCOMPARE(d.toggleRow(rpm), T::Added);
    QCOMPARE(d.toggleRow(wheels), T::Added);
    QCOMPARE(d.linesOfRow(wheels), QList<int>({2, 3}));
    QCOMPARE(d.toggleRow(water), T::Removed);
    QVERIFY(d.linesOfRow(water).isEmpty());
    QCOMPARE(d.toggleRow(lambda), T::Added);
    QCOMPARE(d.linesOfRow(lambda), QList<int>({0})); // the line water left
    QCOMPARE(d.linesOfRow(rpm), QList<int>({1}));    // the others keep theirs

    for (const char *caption : {"Load", "Potmeter", "Air Temp"})
        QCOMPARE(d.toggleRow(statusRowOf(caption)), T::Added);
    QCOMPARE(d.linesUsed(), 7);
    QCOMPARE(d.toggleRow(rpm), T::Removed);
    QCOMPARE(d.toggleRow(statusRowOf("KL15")), T::Added);
    QCOMPARE(d.toggleRow(statusRowOf("Brake")), T::Added);
    QCOMPARE(d.linesUsed(), 8);
    QCOMPARE(d.toggleRow(water), T::Full);
    QCOMPARE(d.toggleRow(statusRowOf("Brake")), T::Removed);
    QCOMPARE(d.toggleRow(statusRowOf("Road Speed")), T::Added);
    QCOMPARE(d.toggleRow(statusRowOf("Road Speed")), T::Removed);
    QCOMPARE(d.toggleRow(wheels), T::Removed);
    QCOMPARE(d.linesUsed(), 5);
    QCOMPARE(d.toggleRow(-1), T::Full);
    QCOMPARE(d.toggleRow(kStatusRowCount), T::Full);
    QCOMPARE(d.linesUsed(), 5);
}

// A minute of samples and the one before it are kept; a cycle without an answer is a gap;
// lambda is drawn in the quantity the box sends and named after it; the graph reads the
// samples as seconds before the newest.
void TestLiveChartData::lastMinuteWithGaps()
{
    TLiveChartData d;
    const int rpm = statusRowOf("RPM"), lambda = statusRowOf("Lambda"), wheels = statusRowOf("Undriven Wheels");
    d.addCycle(0, valuesWith({{"RPM [RPM]", 5000}})); // before anything was charted
    d.toggleRow(rpm);
    d.toggleRow(lambda);
    d.toggleRow(wheels);
    for (int k = 1; k <= 500; ++k) {
        const double t = k * 0.2;
        if (k % 50 == 0)
            d.addCycle(t, noStatusValues());
        else if (k < 400)
            d.addCycle(t,
                       valuesWith({{"RPM [RPM]", 1000 + k},
                                   {"Lambda [Volt]", 0.5},
                                   {"Undriven Wheels 1 [km/t]", 10},
                                   {"Undriven Wheels 2 [km/t]", 12}}));
        else
            d.addCycle(t,
                       valuesWith({{"RPM [RPM]", 1000 + k},
                                   {"Lambda [AFR]", 14.7},
                                   {"Undriven Wheels 1 [km/t]", 10},
                                   {"Undriven Wheels 2 [km/t]", 12}}));
    }
    const std::vector<double> &times = d.times();
    QCOMPARE(times.back(), 100.0);
    QVERIFY(times.front() < 40.0 && times[1] >= 40.0 - 1e-9);
    QCOMPARE(d.sampleCount(), 302);
    const std::vector<double> &rpmValues = d.lineValues(d.linesOfRow(rpm).first());
    QCOMPARE(qsizetype(rpmValues.size()), d.sampleCount());
    QCOMPARE(rpmValues[rpmValues.size() - 2], 1499.0);
    for (int line = 0; line < d.linesUsed(); ++line) // the last cycle had no answer: a gap in every line
        QVERIFY(std::isnan(d.lineValues(line).back()));

    // Lambda: volts first, then the air-fuel ratio the box switched to, on one line.
    const int lambdaLine = d.linesOfRow(lambda).first();
    const std::vector<double> &l = d.lineValues(lambdaLine);
    QCOMPARE(l[size_t(d.sampleCount() - 2)], 14.7);
    QVERIFY(std::count(l.begin(), l.end(), 0.5) > 0);
    QCOMPARE(d.lineName(lambdaLine), QStringLiteral("Lambda [AFR]"));
    QCOMPARE(d.lineName(d.linesOfRow(wheels).at(1)), QStringLiteral("Undriven Wheels 2 [km/t]"));

    // The Y range covers the charted values of the minute shown, not the hour before.
    const std::optional<TLiveRange> y = d.fittedY();
    QVERIFY(y);
    QVERIFY(y->start <= 0.5 && y->end >= 1499 && y->end < 5000); // 5000 RPM came 100 seconds before

    TGrafModel m;
    d.fillModel(m);
    QCOMPARE(m.XAxis().DataOffset(), 100.0);
    QCOMPARE(int(m.XAxis().DataType()), int(TReal48));
    for (int line = 0; line < kLiveChartLines; ++line) {
        const bool charted = line < d.linesUsed();
        QCOMPARE(m.XData[size_t(line)].Count, charted ? qint32(d.sampleCount()) : 0);
        QCOMPARE(m.YData[size_t(line)].Data, charted ? static_cast<const void *>(d.lineValues(line).data()) : nullptr);
        QCOMPARE(m.LineNames[size_t(line)], d.lineName(line));
    }
    // The newest sample lies at 0, the oldest kept one just past a minute before it.
    QCOMPARE(m.XSeries(0).value(d.sampleCount() - 1).value(), 0.0);
    QVERIFY(m.XSeries(0).value(0).value() < -60);
    QVERIFY(std::isnan(m.YSeries(d.linesOfRow(rpm).first()).value(d.sampleCount() - 1).value()));
}

QTEST_MAIN(TestLiveChartData)
#include "tst_livechartdata.moc"
