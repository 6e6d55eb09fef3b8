// What the status monitor's live chart holds: the Y range it fits, which rows go on which
// of the eight lines, the last minute of samples with their gaps, and how it hands them to
// the graph.

#include "../shared/movingstatus.h"
#include "graf.h"
#include "livechart.h"
#include "livechartdata.h"
#include "statustext.h"

#include <QTest>

#include <cmath>

namespace {

// A cycle's values: the named columns set, every other one empty.
TStatusValues valuesWith(std::initializer_list<std::pair<const char *, double>> set)
{
    TStatusValues v = noStatusValues();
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
    void bandsOfChartedValues();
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

// A charted value with limits gets its band's lines in its line's colour, lambda's in the
// quantity the box sends now; an uncharted value's band is not drawn. On screen the band
// is dashed lines at the levels the graph's mapping puts its values.
void TestLiveChartData::bandsOfChartedValues()
{
    TLiveChart chart;
    TStatusLimits limits{};
    limits[size_t(statusColumnNamed("Lambda [Volt]"))] = {0.2, 0.8};
    limits[size_t(statusColumnNamed("Lambda [AFR]"))] = {12, std::nullopt};
    limits[size_t(statusColumnNamed("RPM [RPM]"))] = {std::nullopt, 6500};
    chart.setLimits(limits);
    QByteArray record(kStatusRecordSize, '\0');
    record[68] = char(0x04); // lambda 0x04CC: 0.5 V
    record[69] = char(0xCC);
    chart.addCycle(true, record);
    chart.toggleRow(statusRowOf("Lambda"));
    chart.toggleRow(statusRowOf("Water Temp"));
    using B = TLiveChart::TBandLine;
    QCOMPARE(chart.bandLines(), (std::vector<B>{{0, 0.2}, {0, 0.8}}));
    chart.toggleRow(statusRowOf("RPM"));
    QCOMPARE(chart.bandLines(), (std::vector<B>{{0, 0.2}, {0, 0.8}, {2, 6500}}));
    chart.toggleRow(statusRowOf("RPM"));

    // On screen: along each band's row of pixels, dashes of lambda's colour.
    chart.resize(640, 300);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    TGraf *g = chart.GrafView();
    QTRY_VERIFY(g->mapping().PlotBox.height() > 50);
    const QImage picture = g->grab().toImage();
    const TGrafMapping &m = g->mapping();
    const QColor colour = TLiveChart::lineColours()[0];
    for (const double level : {0.2, 0.8}) {
        const int y = m.PlotBox.top() + m.ToPixelY(level);
        int drawn = 0, gaps = 0;
        // Away from the legend, which lies over the plot's upper right corner.
        for (int x = m.PlotBox.left() + 2; x < m.PlotBox.left() + m.PlotBox.width() / 2; ++x)
            (picture.pixelColor(x, y) == colour ? drawn : gaps)++;
        QVERIFY2(drawn > 40 && gaps > 20, qPrintable(QString("at %1: %2 drawn, %3 not").arg(level).arg(drawn).arg(gaps)));
    }

    // The box sends an air-fuel ratio: lambda's line shows it, and the ratio's band.
    record[68] = char(0xF1);
    record[69] = 0x00;
    chart.addCycle(true, record);
    QCOMPARE(chart.bandLines(), (std::vector<B>{{0, 12}}));
}

QTEST_MAIN(TestLiveChartData)
#include "tst_livechartdata.moc"
