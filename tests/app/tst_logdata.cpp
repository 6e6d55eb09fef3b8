// Decoding of the box's log, the statistics and their texts and colours, and the
// full-load curves.

#include "../shared/fixtures.h"
#include "maindata.h"

#include <QTest>

using fx::Sample;
using SampleList = QList<QPair<int, int>>; // (RPM step, load)
using PointList = QList<QList<int>>;       // (rpm, load, sample index)

Q_DECLARE_METATYPE(TPanelField)
Q_DECLARE_METATYPE(TFieldColour)
Q_DECLARE_METATYPE(TChannel)

class TestLogData : public QObject
{
    Q_OBJECT
private slots:
    void decodeCounts_data();
    void decodeCounts();
    void decodedValues();
    void measurements_data();
    void measurements();
    void valueTexts_data();
    void valueTexts();
    void colours_data();
    void colours();
    void emptySets();
    void panelsFromLog();
    void curve_data();
    void curve();

private:
    std::unique_ptr<TMainData> d;
};

static QByteArray fullRecords(int n, uchar counterStart = 0)
{
    QByteArray log;
    for (int r = 0; r < n; ++r)
        log += fx::uniformRecord({100, 50, 60, 120}, 100, 50, 180, uchar(counterStart + r));
    return log;
}

void TestLogData::decodeCounts_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("bytesText");

    QByteArray withErased = fullRecords(256);
    withErased.replace(100 * 32, 32, fx::erasedRecord());
    QTest::newRow("erased record skipped, later ones read") << withErased << 256 << 1785 << "8160 Bytes";
    QTest::newRow("seven records") << fullRecords(7) << 7 << 49 << "224 Bytes";

    QByteArray threeEmpty = fullRecords(10);
    for (int s : {0, 3, 6})
        threeEmpty[2 * 32 + 4 * s + 1] = char(0xFF);
    QTest::newRow("three empty samples") << threeEmpty << 10 << 67 << "306 Bytes";
    QTest::newRow("only the records asked for") << fullRecords(20) << 3 << 21 << "96 Bytes";
    QTest::newRow("count beyond the log clamps") << fullRecords(256) << 100000 << 1792 << "8192 Bytes";
    QTest::newRow("negative count") << fullRecords(4) << -3 << 0 << "0 Bytes";
}

void TestLogData::decodeCounts()
{
    QFETCH(QByteArray, log);
    QFETCH(int, records);
    d = std::make_unique<TMainData>();
    std::copy_n(log.constData(), qMin<int>(log.size(), kLogSize), reinterpret_cast<char *>(d->BoxLog.data()));
    d->CalcBoxData(records);
    QTEST(int(d->BoxData.SampleCount), "samples");
    QTEST(d->Panels[TPanelField::BoxLogBytes].text, "bytesText");
    QCOMPARE(d->BoxInfo.SampleCount(), d->BoxData.SampleCount);
}

void TestLogData::decodedValues()
{
    std::array<Sample, 7> s{};
    for (int i = 0; i < 7; ++i)
        s[i] = {uchar(10 + i), uchar(20 + i), uchar(30 + i), uchar(40 + i)};
    s[2].rpm = 0xFF; // empty: skipped, the shared bytes still serve the rest
    const QByteArray log = fx::logRecord(s, 2, 0, 77, 9) + fx::logRecord(s, 255, 255, 78, 10);

    TLogData set;
    decodeLog(log, 2, set);
    QCOMPARE(set.SampleCount, 12);
    QCOMPARE(set.Ch[chLoad][2], qint16(13)); // sample 3 of the record moved up
    QCOMPARE(set.Ch[chRpm][2], qint16(23));
    QCOMPARE(set.Ch[chPot][2], qint16(33));
    QCOMPARE(set.Ch[chLambda][2], qint16(43));
    QCOMPARE(set.Ch[chAirTemp][0], qint16(1188)); // 1187.5 to even
    QCOMPARE(set.Ch[chWaterTemp][0], qint16(1200));
    QCOMPARE(set.Ch[chAirTemp][11], qint16(-394));
    QCOMPARE(set.Ch[chKL87][5], qint16(77));
    QCOMPARE(set.Ch[chKL87][6], qint16(78));
    QCOMPARE(set.Ch[chCounter][11], qint16(10));
    for (int k = 0; k < 12; ++k)
        QCOMPARE(set.Ch[chSampleNo][k], qint16(k));
}

void TestLogData::measurements_data()
{
    QTest::addColumn<QList<int>>("counters");
    QTest::addColumn<int>("expected");
    QTest::newRow("wraps past 255") << QList<int>{250, 251, 252, 253, 254, 255, 0, 1} << 8;
    QTest::newRow("equal first and last") << QList<int>{7, 9, 7} << 1;
    QTest::newRow("single record") << QList<int>{42} << 1;
    QTest::newRow("full circle minus one") << QList<int>{0, 255} << 256;
}

void TestLogData::measurements()
{
    QFETCH(QList<int>, counters);
    QByteArray log;
    for (int c : counters)
        log += fx::uniformRecord({1, 1, 1, 1}, 0, 0, 0, uchar(c));
    TLogData set;
    decodeLog(log, counters.size(), set);
    QTEST(numberOfMeasurements(set), "expected");
}

void TestLogData::valueTexts_data()
{
    QTest::addColumn<TChannel>("channel");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");
    QTest::newRow("load 32 to even") << chLoad << 32 << "12 %";
    QTest::newRow("load 96 to even") << chLoad << 96 << "38 %";
    QTest::newRow("load 255") << chLoad << 255 << "100 %";
    QTest::newRow("pot 128") << chPot << 128 << "50 %";
    QTest::newRow("rpm") << chRpm << 100 << "6400 RPM";
    QTest::newRow("lambda 150") << chLambda << 150 << "1.0 Volt";
    QTest::newRow("lambda 0") << chLambda << 0 << "0.0 Volt";
    QTest::newRow("kl87 180") << chKL87 << 180 << "13.7 Volt";
    QTest::newRow("kl87 50 padded") << chKL87 << 50 << " 3.8 Volt";
    QTest::newRow("temp 1188") << chWaterTemp << 1188 << "119 Gr C";
    QTest::newRow("temp 1200") << chAirTemp << 1200 << "120 Gr C";
    QTest::newRow("temp -394") << chAirTemp << -394 << "-39 Gr C";
    QTest::newRow("temp 125 to even") << chWaterTemp << 125 << "12 Gr C";
}

void TestLogData::valueTexts()
{
    QFETCH(TChannel, channel);
    QFETCH(int, raw);
    QTEST(channelValueText(channel, raw), "text");
}

// One field's colour from one minimum or maximum; the box panel judges its load and
// potmeter maxima against the reference's (refMax).
void TestLogData::colours_data()
{
    QTest::addColumn<TPanelField>("field");
    QTest::addColumn<TChannel>("channel");
    QTest::addColumn<bool>("isMax");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("refMax");
    QTest::addColumn<TFieldColour>("expected");
    const auto G = TFieldColour::Green, R = TFieldColour::Red, N = TFieldColour::None;
    QTest::newRow("ref max load 254") << TPanelField::PCMaxLoad << chLoad << true << 254 << 0 << G;
    QTest::newRow("ref max load 255") << TPanelField::PCMaxLoad << chLoad << true << 255 << 0 << R;
    QTest::newRow("ref min load keeps") << TPanelField::PCMinLoad << chLoad << false << 0 << 0 << N;
    QTest::newRow("ref rpm keeps") << TPanelField::PCMaxRPM << chRpm << true << 200 << 0 << N;
    QTest::newRow("ref min pot always green") << TPanelField::PCMinPot << chPot << false << 255 << 0 << G;
    QTest::newRow("ref max pot 255") << TPanelField::PCMaxPot << chPot << true << 255 << 0 << R;
    QTest::newRow("min lambda 128") << TPanelField::PCMinLambda << chLambda << false << 128 << 0 << G;
    QTest::newRow("min lambda 129") << TPanelField::PCMinLambda << chLambda << false << 129 << 0 << R;
    QTest::newRow("max lambda 127") << TPanelField::PCMaxLambda << chLambda << true << 127 << 0 << R;
    QTest::newRow("min water 100.6 shown 101") << TPanelField::PCMinWater << chWaterTemp << false << 1006 << 0 << R;
    QTest::newRow("min water 100.0") << TPanelField::PCMinWater << chWaterTemp << false << 1000 << 0 << G;
    QTest::newRow("min water 100.4 shown 100") << TPanelField::PCMinWater << chWaterTemp << false << 1004 << 0 << R;
    QTest::newRow("max water 49.9") << TPanelField::PCMaxWater << chWaterTemp << true << 499 << 0 << R;
    QTest::newRow("min air 50.1") << TPanelField::PCMinAir << chAirTemp << false << 501 << 0 << R;
    QTest::newRow("max air 5.0") << TPanelField::PCMaxAir << chAirTemp << true << 50 << 0 << G;
    QTest::newRow("min kl87 237 (18.06 V)") << TPanelField::PCMinKL87 << chKL87 << false << 237 << 0 << R;
    QTest::newRow("min kl87 236") << TPanelField::PCMinKL87 << chKL87 << false << 236 << 0 << G;
    QTest::newRow("max kl87 131 (9.98 V)") << TPanelField::PCMaxKL87 << chKL87 << true << 131 << 0 << R;
    QTest::newRow("box max load 207 vs 200") << TPanelField::BoxMaxLoad << chLoad << true << 207 << 200 << G;
    QTest::newRow("box max load 209 vs 200") << TPanelField::BoxMaxLoad << chLoad << true << 209 << 200 << R;
    QTest::newRow("box max load, no reference") << TPanelField::BoxMaxLoad << chLoad << true << 1 << -10000 << R;
    QTest::newRow("box max pot 255 within ref") << TPanelField::BoxMaxPot << chPot << true << 255 << 250 << G;
    QTest::newRow("box max lambda as ref") << TPanelField::BoxMaxLambda << chLambda << true << 127 << 0 << R;
    QTest::newRow("box min water as ref") << TPanelField::BoxMinWater << chWaterTemp << false << 1006 << 0 << R;
    QTest::newRow("box min load keeps") << TPanelField::BoxMinLoad << chLoad << false << 3 << 0 << N;
}

void TestLogData::colours()
{
    QFETCH(TPanelField, field);
    QFETCH(TChannel, channel);
    QFETCH(bool, isMax);
    QFETCH(int, v);
    QFETCH(int, refMax);

    TLogData set;
    set.SampleCount = 1;
    TChannelStats stats{};
    (isMax ? stats.Max : stats.Min)[channel] = v;
    TChannelStats refStats{};
    refStats.Max[channel] = refMax;
    TPanels panels;
    if (isBoxField(field))
        fillBoxPanel(panels, set, stats, refStats);
    else
        fillReferencePanel(panels, set, stats);
    QTEST(panels[field].colour, "expected");
}

void TestLogData::emptySets()
{
    d = std::make_unique<TMainData>();
    d->Panels.setColour(TPanelField::PCMaxLoad, TFieldColour::Green);
    d->Panels.setColour(TPanelField::BoxMinRPM, TFieldColour::Green);
    d->fillPanelsAndCurves();
    QCOMPARE(d->Panels[TPanelField::PCNbrMeas].text, QStringLiteral("0"));
    QCOMPARE(d->Panels[TPanelField::BoxNbrMeas].text, QStringLiteral("NA"));
    QCOMPARE(d->Panels[TPanelField::PCMaxLoad].text, QStringLiteral("NA"));
    QCOMPARE(d->Panels[TPanelField::PCMaxLoad].colour, TFieldColour::Green); // left as it was
    const QList<TPanelField> red = {TPanelField::BoxMaxLoad,   TPanelField::BoxMinKL87,  TPanelField::BoxmaxKL87,
                                    TPanelField::BoxMinPot,    TPanelField::BoxMaxPot,   TPanelField::BoxMinLambda,
                                    TPanelField::BoxMaxLambda, TPanelField::BoxMinWater, TPanelField::BoxMaxWater,
                                    TPanelField::BoxMinAir,    TPanelField::BoxMaxAir};
    for (int i = 0; i < kPanelFieldCount; ++i) {
        const auto f = static_cast<TPanelField>(i);
        if (red.contains(f))
            QCOMPARE(d->Panels[f].colour, TFieldColour::Red);
    }
    QCOMPARE(d->Panels[TPanelField::BoxMinLoad].colour, TFieldColour::None);
    QCOMPARE(d->Panels[TPanelField::BoxMinRPM].colour, TFieldColour::Green);
    QCOMPARE(d->Panels[TPanelField::BoxMaxRPM].colour, TFieldColour::None);
    QCOMPARE(d->BoxCurve.PointCount, 0);
    QCOMPARE(d->RefCurve.PointCount, 0);
}

// From raw log bytes to the box panel's texts, end to end.
void TestLogData::panelsFromLog()
{
    d = std::make_unique<TMainData>();
    QByteArray log =
        fx::uniformRecord({32, 60, 96, 150}, 2, 40, 180, 250) + fx::uniformRecord({200, 70, 10, 100}, 10, 0, 50, 3);
    std::copy_n(log.constData(), log.size(), reinterpret_cast<char *>(d->BoxLog.data()));
    d->CalcBoxData(2);
    d->fillPanelsAndCurves();
    const auto text = [&](TPanelField f) { return d->Panels[f].text; };
    QCOMPARE(text(TPanelField::BoxNbrMeas), QStringLiteral("10"));
    QCOMPARE(text(TPanelField::BoxMinLoad), QStringLiteral("12 %"));
    QCOMPARE(text(TPanelField::BoxMaxLoad), QStringLiteral("78 %"));
    QCOMPARE(text(TPanelField::BoxMinRPM), QStringLiteral("3840 RPM"));
    QCOMPARE(text(TPanelField::BoxMaxRPM), QStringLiteral("4480 RPM"));
    QCOMPARE(text(TPanelField::BoxMinPot), QStringLiteral("4 %"));
    QCOMPARE(text(TPanelField::BoxMaxPot), QStringLiteral("38 %"));
    QCOMPARE(text(TPanelField::BoxMinLambda), QStringLiteral("0.7 Volt"));
    QCOMPARE(text(TPanelField::BoxMaxLambda), QStringLiteral("1.0 Volt"));
    QCOMPARE(text(TPanelField::BoxMinAir), QStringLiteral("114 Gr C"));
    QCOMPARE(text(TPanelField::BoxMaxAir), QStringLiteral("119 Gr C"));
    QCOMPARE(text(TPanelField::BoxMinWater), QStringLiteral("95 Gr C"));
    QCOMPARE(text(TPanelField::BoxMaxWater), QStringLiteral("120 Gr C"));
    QCOMPARE(text(TPanelField::BoxMinKL87), QStringLiteral(" 3.8 Volt"));
    QCOMPARE(text(TPanelField::BoxmaxKL87), QStringLiteral("13.7 Volt"));
}

void TestLogData::curve_data()
{
    // Samples as (RPM step, load); lambda is the sample's number so the point's source shows.
    QTest::addColumn<SampleList>("samples");
    QTest::addColumn<PointList>("points");
    using P = QPair<int, int>;
    QTest::newRow("example") << QList<P>{{50, 100}, {50, 180}, {51, 200}, {51, 200}, {52, 120}}
                             << QList<QList<int>>{{50, 180, 1}, {51, 200, 2}};
    QTest::newRow("increasing rpm order whatever the sample order")
        << QList<P>{{60, 100}, {40, 100}, {50, 100}} << QList<QList<int>>{{40, 100, 1}, {50, 100, 2}, {60, 100, 0}};
    QTest::newRow("single sample") << QList<P>{{30, 5}} << QList<QList<int>>{{30, 5, 0}};
    QTest::newRow("zero maximum gives none") << QList<P>{{30, 0}, {31, 0}} << QList<QList<int>>{};
    QTest::newRow("steps above 200 never count") << QList<P>{{201, 90}, {200, 80}} << QList<QList<int>>{{200, 80, 1}};
    QTest::newRow("exactly 70 percent is not above")
        << QList<P>{{10, 100}, {11, 70}, {12, 71}} << QList<QList<int>>{{10, 100, 0}, {12, 71, 2}};
}

void TestLogData::curve()
{
    QFETCH(PointList, points);
    QFETCH(SampleList, samples);
    TLogData set;
    for (int k = 0; k < samples.size(); ++k) {
        set.Ch[chRpm][k] = qint16(samples[k].first);
        set.Ch[chLoad][k] = qint16(samples[k].second);
        set.Ch[chLambda][k] = qint16(k);
    }
    set.SampleCount = samples.size();
    TFullLoadCurve c;
    buildFullLoadCurve(set, channelStats(set).Max[chLoad], c);
    QCOMPARE(c.PointCount, points.size());
    for (int p = 0; p < points.size(); ++p) {
        QCOMPARE(c.Rpm[p], qint16(points[p][0]));
        QCOMPARE(c.Load[p], qint16(points[p][1]));
        QCOMPARE(c.SampleIndex[p], qint16(points[p][2]));
        QCOMPARE(c.Lambda[p], qint16(points[p][2]));
    }
}

QTEST_APPLESS_MAIN(TestLogData)
#include "tst_logdata.moc"
