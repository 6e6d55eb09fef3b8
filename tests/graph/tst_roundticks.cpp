// Round ticks: steps of 1, 2 or 5 times a power of ten with the decimals the step needs,
// and time ticks on round clock or elapsed times with their labels.

#include "grafroundticks.h"

#include <QTest>

#include <cmath>
#include <limits>

// Table-driven tests of roundTicks and timeTicks. Each *_data slot declares columns and rows, and
// its partner slot runs once per row. QTEST compares a value against the current row's column of
// the same name.
class TestRoundTicks : public QObject
{
    Q_OBJECT
private slots:
    void ticks_data();
    void ticks();
    void everyRangeGetsFewRoundTicks_data();
    void everyRangeGetsFewRoundTicks();
    void timeLabels_data();
    void timeLabels();
    void timeTicks_data();
    void timeTicks();
};

namespace {

// The step is passed with every value, so each label's precision follows the step. For example,
// step 0.05 gives "912.70" rather than "912.7". timeTickText is used only when time.on() is true;
// otherwise roundTickText is used.
QStringList labels(const TRoundTicks &t, const TTimeAxis &time = {})
{
    QStringList out;
    for (const double v : t.values)
        out << (time.on() ? timeTickText(v, t.step, time) : roundTickText(v, t.step));
    return out;
}

// 2024-05-01 00:00:00 in a clock's own offset, as seconds since 1970.
constexpr double kMay1 = 1714521600;

} // namespace

void TestRoundTicks::ticks_data()
{
    // Columns: the range ends, the most intervals allowed, the expected step and the expected
    // label list.
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("most");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("labels");
    // The ranges a zoom gave ragged labels on: 779.0 / 804.0 / 829.0, 912.7 / 912.9 and
    // 1.08 / 1.11 / 1.14.
    QTest::newRow("779 to 829") << 779.0 << 829.0 << 6 << 10.0 << QStringList{"780", "790", "800", "810", "820"};
    // A span of 0.2 over most 5 needs at least 0.04 per interval, so the next 1/2/5 step is 0.05.
    // The labels keep two decimals so that 912.70 and 912.75 read apart.
    QTest::newRow("912.7 to 912.9") << 912.7 << 912.9 << 5 << 0.05
                                    << QStringList{"912.70", "912.75", "912.80", "912.85", "912.90"};
    // 0.06 / 6 = 0.01, and both ends fall on multiples, so there are seven ticks: one more than
    // most.
    QTest::newRow("1.08 to 1.14") << 1.08 << 1.14 << 6 << 0.01
                                  << QStringList{"1.08", "1.09", "1.10", "1.11", "1.12", "1.13", "1.14"};
    // 7000 / 8 = 875, which rounds up to the next 1/2/5 step, 1000.
    QTest::newRow("0 to 7000") << 0.0 << 7000.0 << 8 << 1000.0
                               << QStringList{"0", "1000", "2000", "3000", "4000", "5000", "6000", "7000"};
    // The ends are swapped. 7000 / 3 ≈ 2333 gives step 5000, so only 0 and 5000 lie inside the
    // range.
    QTest::newRow("either order") << 7000.0 << 0.0 << 3 << 5000.0 << QStringList{"0", "5000"};
    // The tick at zero must read "0.0", not "-0.0", even though the range starts below zero.
    QTest::newRow("below zero, never -0")
        << -0.3 << 0.25 << 6 << 0.1 << QStringList{"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2"};
    // 160 / 8 = 20; the first multiple of 20 inside the range is -20, not -30.
    QTest::newRow("-30 to 130") << -30.0 << 130.0 << 8 << 20.0
                                << QStringList{"-20", "0", "20", "40", "60", "80", "100", "120"};
    // At this size the labels are expected in exponent form rather than with eleven decimals.
    QTest::newRow("tiny: exponents") << 1e-11 << 5e-11 << 4 << 1e-11
                                     << QStringList{"1e-11", "2e-11", "3e-11", "4e-11", "5e-11"};
    // The values sit near one, so the expected labels use seven fixed decimals instead of the
    // exponent form.
    QTest::newRow("tiny beside one") << 1.0 << 1.0000004 << 5 << 1e-7
                                     << QStringList{"1.0000000", "1.0000001", "1.0000002", "1.0000003", "1.0000004"};
    QTest::newRow("huge") << 0.0 << 3e300 << 3 << 1e300 << QStringList{"0", "1e+300", "2e+300", "3e+300"};
    // hi - lo overflows to infinity here, yet the expected step is the finite 1e308, giving ticks
    // at -1e308, 0 and 1e308.
    QTest::newRow("wider than a double holds") << -std::numeric_limits<double>::max() << std::numeric_limits<double>::max()
                                               << 4 << 1e308 << QStringList{"-1e+308", "0", "1e+308"};
    // Equal ends and a non-finite end both expect step 0 and no ticks.
    QTest::newRow("one value: none") << 5.0 << 5.0 << 5 << 0.0 << QStringList{};
    QTest::newRow("an end no number: none") << 0.0 << double(INFINITY) << 5 << 0.0 << QStringList{};
}

void TestRoundTicks::ticks()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, most);
    const TRoundTicks t = roundTicks(lo, hi, most);
    QTEST(t.step, "step");
    QTEST(labels(t), "labels");
}

// Whatever the range and room, the ticks are few, inside the range, on multiples of a
// round step, and their labels tell every tick apart.
void TestRoundTicks::everyRangeGetsFewRoundTicks_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    // The cases include a span of 1e-300 at zero, a 0.001 span at 123456.789, a span of 1e11 at
    // 1e16, and a range wholly below zero.
    for (const auto &[lo, hi] : {std::pair{779.0, 829.0},
                                 {912.7, 912.9},
                                 {-1e-3, 2e-3},
                                 {0.0, 1e-300},
                                 {123456.789, 123456.79},
                                 {-7e12, 3e13},
                                 {1e16, 1.00001e16},
                                 {-5.5, -5.4}})
        QTest::addRow("%g..%g", lo, hi) << lo << hi;
}

void TestRoundTicks::everyRangeGetsFewRoundTicks()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    // Each range is tried with room for 1 up to 25 intervals.
    for (const int most : {1, 2, 5, 10, 25}) {
        const TRoundTicks t = roundTicks(lo, hi, most);
        QVERIFY2(t.step > 0, qPrintable(QString::number(most)));
        // There must be at least one tick and at most most + 1, since both ends may land on
        // multiples of the step.
        QVERIFY(!t.values.empty() && t.values.size() <= size_t(most + 1));
        // Scaling by the step's power of ten leaves its leading digit. For step 0.05, floor(log10)
        // is -2 and 0.05 / 0.01 = 5.
        const double mantissa = t.step / std::pow(10.0, std::floor(std::log10(t.step)));
        QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9,
                 qPrintable(QString::number(t.step)));
        const QStringList texts = labels(t);
        // The labels must be distinct: a set built from them must be as large as the list.
        QCOMPARE(QSet<QString>(texts.cbegin(), texts.cend()).size(), texts.size());
        for (const double v : t.values) {
            // The slack of a millionth of a step absorbs rounding in the computed tick values.
            QVERIFY(v >= lo - t.step * 1e-6 && v <= hi + t.step * 1e-6);
            // std::remainder gives the distance to the nearest whole multiple. Adding 1.0 lets
            // QCOMPARE's fuzzy double comparison accept a rounding-sized distance, which it would
            // not do against zero. For example, 912.75 / 0.05 = 18255 leaves a remainder of about
            // 0.
            QCOMPARE(std::remainder(v / t.step, 1.0) + 1.0, 1.0);
        }
    }
}

void TestRoundTicks::timeLabels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("clockAtZero");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("text");
    // In Clock mode clockAtZero is added to the value; the Elapsed rows show only the value.
    const int clock = TTimeAxis::Clock, elapsed = TTimeAxis::Elapsed;
    // A recording begun at 14:03:22.123 in its own offset (+02:00 or -05:00 alike: the
    // clock is read in the offset it was written in).
    const double start = kMay1 + 14 * 3600 + 3 * 60 + 22.123;
    // With step 1 the .123 fraction is dropped.
    QTest::newRow("clock") << clock << start << 0.0 << 1.0 << "14:03:22";
    QTest::newRow("clock, an hour on") << clock << start << 3600.0 << 60.0 << "15:03:22";
    // 22.123 + 0.4 = 22.523 seconds, and step 0.1 keeps one decimal, so the text is "22.5".
    QTest::newRow("clock, tenths") << clock << start << 0.4 << 0.1 << "14:03:22.5";
    // kMay1 + 86390 is 23:59:50; 15 seconds on, the time of day wraps to 00:00:05.
    QTest::newRow("clock past midnight") << clock << kMay1 + 86390 << 15.0 << 5.0 << "00:00:05";
    // 59.96 rounded to one decimal carries into the minute, giving 00:01:00.0 and never :60.0.
    QTest::newRow("clock: 59.96 s rounds up") << clock << kMay1 << 59.96 << 0.1 << "00:01:00.0";
    // The clock start is ignored here: 65 s reads as 01:05.
    QTest::newRow("elapsed") << elapsed << start << 65.0 << 5.0 << "01:05";
    QTest::newRow("elapsed, just under an hour") << elapsed << 0.0 << 3599.0 << 1.0 << "59:59";
    // 3725 s = 1 h 2 min 5 s. The hour field appears only from an hour up and is not padded.
    QTest::newRow("elapsed past an hour") << elapsed << 0.0 << 3725.0 << 5.0 << "1:02:05";
    // 90061 s = 25 h 1 min 1 s; elapsed hours do not wrap at a day.
    QTest::newRow("elapsed past a day") << elapsed << 0.0 << 90061.0 << 1.0 << "25:01:01";
    QTest::newRow("elapsed, hundredths") << elapsed << 0.0 << 1.25 << 0.05 << "00:01.25";
    QTest::newRow("elapsed before the start") << elapsed << 0.0 << -5.0 << 5.0 << "-00:05";
    // A value too large for a time falls back to the plain number text.
    QTest::newRow("no time: a number") << elapsed << 0.0 << 1e20 << 1e19 << "1e+20";
}

void TestRoundTicks::timeLabels()
{
    QFETCH(int, mode);
    QFETCH(double, clockAtZero);
    QFETCH(double, value);
    QFETCH(double, step);
    QTEST(timeTickText(value, step, {TTimeAxis::Mode(mode), clockAtZero}), "text");
}

void TestRoundTicks::timeTicks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("most");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("labels");
    const int clock = TTimeAxis::Clock, elapsed = TTimeAxis::Elapsed;
    // The clock's ticks fall on round times of day, not on round times since the start.
    QTest::newRow("ten minutes of clock") << clock << 0.0 << 600.0 << 6 << 120.0
                                          << QStringList{"14:04:00", "14:06:00", "14:08:00", "14:10:00", "14:12:00"};
    // 600 / 6 = 100 s rounds up to 120, so the ticks run at 0, 120 … 600 from the start. In the
    // clock row the same step starts 37.877 s in, at 14:04:00.
    QTest::newRow("ten minutes elapsed") << elapsed << 0.0 << 600.0 << 6 << 120.0
                                         << QStringList{"00:00", "02:00", "04:00", "06:00", "08:00", "10:00"};
    // 60 / 4 = 15 s, and 15 is kept as a round time step, where a 1/2/5 number step would give 20.
    QTest::newRow("15 s") << elapsed << 0.0 << 60.0 << 4 << 15.0 << QStringList{"00:00", "00:15", "00:30", "00:45", "01:00"};
    // 86400 / 5 = 17280 s rounds to six hours. The clock ticks fall at 18:00, 00:00, 06:00 and
    // 12:00 between the start and the same time a day later.
    QTest::newRow("a day of clock: hours")
        << clock << 0.0 << 86400.0 << 5 << 21600.0 << QStringList{"18:00:00", "00:00:00", "06:00:00", "12:00:00"};
    // 4300 / 4 = 1075 s rounds to half an hour, giving ticks at 3600, 5400 and 7200 s.
    QTest::newRow("two hours elapsed") << elapsed << 3000.0 << 7300.0 << 4 << 1800.0
                                       << QStringList{"1:00:00", "1:30:00", "2:00:00"};
    QTest::newRow("a second, in tenths") << elapsed << 10.0 << 11.0 << 5 << 0.2
                                         << QStringList{"00:10.0", "00:10.2", "00:10.4",
                                                        "00:10.6", "00:10.8", "00:11.0"};
    // 2592000 / 3 = 864000 s, which is ten days. The ticks are shown as hours, while zero stays in
    // minutes:seconds.
    QTest::newRow("weeks") << elapsed << 0.0 << 30 * 86400.0 << 3 << 10 * 86400.0
                           << QStringList{"00:00", "240:00:00", "480:00:00", "720:00:00"};
}

void TestRoundTicks::timeTicks()
{
    QFETCH(int, mode);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, most);
    const TTimeAxis time{TTimeAxis::Mode(mode), kMay1 + 14 * 3600 + 3 * 60 + 22.123};
    // The global qualifier is needed because the slot named timeTicks hides the free function of
    // that name.
    const TRoundTicks t = ::timeTicks(lo, hi, most, time);
    QTEST(t.step, "step");
    QTEST(labels(t, time), "labels");
}

QTEST_GUILESS_MAIN(TestRoundTicks)
#include "tst_roundticks.moc"
