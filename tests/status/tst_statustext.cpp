/*
 * Checks the status text layer, which turns a fixed-size status record into one display string per
 * form row. converters() pins single statusText results at their sign, rounding and padding edges,
 * and rowsFollowTheFormLayout() checks each row's group, position and caption. The record tests
 * build a record and run statusTexts over it. byCaption() keys the output by row caption, and it
 * is compared with zeroTexts() where only the touched rows are replaced, so a wrong offset shows
 * up as a named row that differs. A record shorter than the full size must read as if padded with
 * zero bytes, and bytes past the full size are ignored.
 */
#include "../shared/recordvalues.h"
#include "statusform.h"
#include "statustext.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <initializer_list>
#include <utility>

class TestStatusText : public QObject
{
    Q_OBJECT

private slots:
    void converters_data();
    void converters();
    void rowsFollowTheFormLayout();
    void zeroRecord();
    void recordFieldsReachTheirRows();
    void eachFieldDrivesOnlyItsRow_data();
    void eachFieldDrivesOnlyItsRow();
    void shortRecordReadsMissingBytesAsZero();
};

// Each row calls statusText while the table is built, so converters() only compares two strings,
// and a failure is reported under the row's tag.
void TestStatusText::converters_data()
{
    using C = TStatusConverter;
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    QTest::newRow("temp 0x0800") << statusText(C::Temp, 0x0800) << "40.0 Gr C";
    QTest::newRow("temp 0x0F00") << statusText(C::Temp, 0x0F00) << "-30.0 Gr C";
    // -0.04 rounds to zero and must not keep its sign.
    QTest::newRow("temp just below zero") << statusText(C::Temp, 3073) << "0.0 Gr C";
    QTest::newRow("rpm 1000") << statusText(C::Rpm, 1000) << "941 RPM";
    // This row and the LambdaZ maximum below check that a value longer than its usual padding is
    // printed whole, not cut off: "61655 RPM" and "1249981 Hz".
    QTest::newRow("rpm max, no width") << statusText(C::Rpm, 0xFFFF) << "61655 RPM";
    QTest::newRow("lambda volt 1228") << statusText(C::Lambda, 1228) << "  0.50 Volt  ";
    QTest::newRow("lambda afr -3840") << statusText(C::Lambda, -3840) << "AFR 19.11";
    QTest::newRow("lambda afr -1") << statusText(C::Lambda, -1) << "AFR 10.29";
    QTest::newRow("ignition btdc") << statusText(C::Ignition, 100) << "45.0 btdc";
    QTest::newRow("ignition atdc") << statusText(C::Ignition, 200) << "30.0 atdc";
    // 160 sits on the boundary and must print as "0.0 atdc", while 100 and 200 fall on either side
    // of it.
    QTest::newRow("ignition exactly tdc") << statusText(C::Ignition, 160) << "0.0 atdc";
    QTest::newRow("ignition half up") << statusText(C::Ignition, 1) << "119.3 btdc";
    QTest::newRow("choke 0x8000") << statusText(C::Choke, 0x8000) << "  0 %";
    QTest::newRow("choke 0xC000") << statusText(C::Choke, 0xC000) << " 50 %";
    QTest::newRow("lambdaZ 1") << statusText(C::Freq, 1) << "    19 Hz";
    QTest::newRow("lambdaZ max, wider than width") << statusText(C::Freq, 0xFFFF) << "1249981 Hz";
    QTest::newRow("pwm idle -15000") << statusText(C::PwmIdle, -15000) << "-50 %";
    QTest::newRow("pwm idle min, past full scale") << statusText(C::PwmIdle, -32768) << "-109 %";
    QTest::newRow("cam angle -200") << statusText(C::CamAngle, -200) << "-150.0 Deg";
    QTest::newRow("cam angle half up") << statusText(C::CamAngle, 1) << "0.8 Deg";
    // Raw 1 gives 0.8 and raw -1 gives -0.8, so rounding is symmetric around zero rather than
    // always toward the larger value.
    QTest::newRow("cam angle half down") << statusText(C::CamAngle, -1) << "-0.8 Deg";
    QTest::newRow("speed half up, padded") << statusText(C::Speed, 25) << "  0.3 km/t";
    QTest::newRow("duty max rounds to 100") << statusText(C::Duty, 0xFFFF) << "100 %";
    QTest::newRow("load full") << statusText(C::Load, 3840) << "100 %";
    QTest::newRow("air flow half") << statusText(C::AirFlow, 1920) << " 50 %";
    QTest::newRow("kl87 12 V") << statusText(C::KL87Volt, 2520) << "12.0 Volt";
    QTest::newRow("count max") << statusText(C::Count, 0xFFFF) << "65535";
    QTest::newRow("switch any non-zero byte") << statusText(C::OnOff, 0x80) << "On";
}

void TestStatusText::converters()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestStatusText::rowsFollowTheFormLayout()
{
    const auto &rows = statusRows();
    const auto &places = statusRowPlaces();
    QSet<QString> captions;
    for (int i = 0; i < kStatusRowCount; ++i) {
        // The first 22 rows form group 0 and the rest form group 1. Within a group, rows step down
        // by 24 from 32, so row 25 is in group 1 at 32 + 24 * 3 = 104.
        QCOMPARE(places[i].group, i < 22 ? 0 : 1);
        QCOMPARE(places[i].top, 32 + 24 * (i % 22));
        captions.insert(QString::fromLatin1(rows[i].caption));
    }
    // A set as large as the row count means no two rows share a caption, which byCaption() relies
    // on to keep one entry per row.
    QCOMPARE(captions.size(), kStatusRowCount);
    // The one caption label that breaks the naming pattern.
    QCOMPARE(places[30].captionLabel, "label77");
    QCOMPARE(places[30].valueLabel, "LambdaZLabel");
}

namespace {

// The texts of an all-zero record, keyed by row caption. A misspelt caption in the row
// table shows up here as a missing key.
QHash<QString, QString> zeroTexts()
{
    // These are 26 measured rows with their zero-record texts; the 18 switch rows added below all
    // read "Off".
    QHash<QString, QString> t{
        {"Water Temp", "120.0 Gr C"},
        {"Air Temp", "120.0 Gr C"},
        {"AirMass Volt", "0.0 Volt"},
        {"Potmeter", "0.0 Volt"},
        {"Map Sensor ", "0.0 Volt"},
        {"KL87 Voltage", "0.0 Volt"},
        {"Lambda", "  0.00 Volt  "},
        {"RPM", "0 RPM"},
        {"Camshaft Angle 1", "0.0 Deg"},
        {"Camshaft Angle 2", "0.0 Deg"},
        {"Knock Sensor 1", "0"},
        {"Knock Sensor 2", "0"},
        {"OTError", "0"},
        {"Road Speed", "  0.0 km/t"},
        {"Load", "  0 %"},
        {"AirMassFlow", "  0 %"},
        {"TI-Signal", "  0 %"},
        {"PWM Idle", "  0 %"},
        {"Vanos 1/WasteGate", "  0 %"},
        {"Vanos 2", "  0 %"},
        {"Injector Time", "0.0 ms"},
        {"Ignition Time", "120.0 btdc"},
        {"Dwell", "0.0 deg"},
        {"LambdaZ", "     0 Hz"},
        {"Choker", "-100 %"},
        {"Undriven Wheels", "  0.0 km/t,   0.0 km/t"},
    };
    for (const char *sw : {"Idle", "Wide open Trottle", "Weg Fahr Sperre", "EML/Traction", "Shift/ALS", "Brake",
                           "AC-Switch", "AC-Feedback", "KL15", "OTSync", "CAMSync", "AC-Compressor", "Error Lamp",
                           "Main Relay", "Fuel Pump", "Lambda Relay", "Evaporation", "Park/Neutral"})
        t.insert(QString::fromLatin1(sw), QStringLiteral("Off"));
    return t;
}

// Row texts keyed by caption, so a failure names the row.
QHash<QString, QString> byCaption(const QStringList &texts)
{
    QHash<QString, QString> out;
    const auto &rows = statusRows();
    // The loop stops at the shorter of the list and the row table, so extra texts are dropped and
    // a short list gives a short hash, which compareRows() then reports through its size checks.
    for (int i = 0; i < texts.size() && i < kStatusRowCount; ++i)
        out.insert(QString::fromLatin1(rows[i].caption), texts[i]);
    return out;
}

void compareRows(const QStringList &texts, const QHash<QString, QString> &expected)
{
    // One text per row is required before the texts are keyed by caption.
    QCOMPARE(texts.size(), kStatusRowCount);
    const auto actual = byCaption(texts);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(actual.contains(it.key()), qPrintable("no row " + it.key()));
        QVERIFY2(actual[it.key()] == it.value(),
                 qPrintable(it.key() + ": \"" + actual[it.key()] + "\", expected \"" + it.value() + "\""));
    }
    // Every expected key has already been found, so equal sizes mean the two key sets are
    // identical and no unexpected caption appeared.
    QCOMPARE(actual.size(), expected.size());
}

// A record with a distinct, byte-order-sensitive value in some fields and three switches
// on, and what those rows must show.
struct Fixture {
    uchar record[kStatusRecordSize]{};
    QHash<QString, QString> expected = zeroTexts();

    Fixture()
    {
        // Writing the field and setting its expected text in one call keeps the record and the
        // expectation from drifting apart.
        auto set16 = [this](int offset, quint16 v, const char *caption, const char *text) {
            put16(record, offset, v);
            expected[QString::fromLatin1(caption)] = QString::fromLatin1(text);
        };
        // No expected text changes for this byte, so any row that read from before offset 42 would
        // fail.
        record[0] = 0xAA; // bytes 0 to 41 are not shown
        // The fields at 42 and 44 feed the single Undriven Wheels row, and each is formatted like
        // the Speed converter row: 25 gives "  0.3 km/t".
        put16(record, 42, 25);
        put16(record, 44, 10000);
        expected["Undriven Wheels"] = "  0.3 km/t, 100.0 km/t";
        set16(46, 0x0800, "Water Temp", "40.0 Gr C");
        set16(48, 0x0F00, "Air Temp", "-30.0 Gr C");
        set16(50, 1574, "Potmeter", "2.0 Volt");
        set16(52, 3100, "AirMass Volt", "5.0 Volt");
        set16(54, 1000, "RPM", "941 RPM");
        set16(56, 0x1234, "OTError", "4660");
        // quint16(-200) stores 65336. The row expects the signed reading, -150.0 Deg, the same as
        // the "cam angle -200" converter row.
        set16(58, quint16(-200), "Camshaft Angle 1", "-150.0 Deg");
        set16(60, 1, "Camshaft Angle 2", "0.8 Deg");
        set16(66, 2520, "KL87 Voltage", "12.0 Volt");
        set16(68, quint16(-3840), "Lambda", "AFR 19.11");
        set16(70, 0x0102, "Knock Sensor 1", "258");
        set16(74, 3840, "Load", "100 %");
        set16(82, 200, "Ignition Time", "30.0 atdc");
        set16(88, quint16(-15000), "PWM Idle", "-50 %");
        set16(90, 1, "LambdaZ", "    19 Hz");
        // Switch bytes of 1 and 0xFF both read as On, so any non-zero value counts.
        record[96] = 1;
        expected["KL15"] = "On";
        record[110] = 0xFF;
        expected["Wide open Trottle"] = "On";
        record[113] = 1;
        expected["Park/Neutral"] = "On";
    }
};

} // namespace

void TestStatusText::zeroRecord()
{
    // A full all-zero record and an empty view must give identical texts, since missing bytes read
    // as zero.
    const uchar zeros[kStatusRecordSize]{};
    compareRows(statusTexts(zeros), zeroTexts());
    compareRows(statusTexts(QByteArrayView()), zeroTexts());
}

void TestStatusText::recordFieldsReachTheirRows()
{
    const Fixture f;
    compareRows(statusTexts(f.record), f.expected);
    // Bytes beyond the record are ignored.
    QByteArray longer(reinterpret_cast<const char *>(f.record), kStatusRecordSize);
    // Eight 0x7F bytes past the end would change rows if they were read, so an unchanged result
    // shows the record is cut at kStatusRecordSize.
    longer.append(QByteArray(8, '\x7F'));
    compareRows(statusTexts(longer), f.expected);
}

// Every shown field, by offset, and the row it belongs to.
void TestStatusText::eachFieldDrivesOnlyItsRow_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("caption");

    // Each even offset from 42 to 94 starts a 16-bit field, and each byte from 96 to 113 is one
    // switch. Offsets 42 and 44 both map to Undriven Wheels, so that caption appears twice.
    const std::pair<int, const char *> fields[] = {
        {42, "Undriven Wheels"},
        {44, "Undriven Wheels"},
        {46, "Water Temp"},
        {48, "Air Temp"},
        {50, "Potmeter"},
        {52, "AirMass Volt"},
        {54, "RPM"},
        {56, "OTError"},
        {58, "Camshaft Angle 1"},
        {60, "Camshaft Angle 2"},
        {62, "Road Speed"},
        {64, "Map Sensor "},
        {66, "KL87 Voltage"},
        {68, "Lambda"},
        {70, "Knock Sensor 1"},
        {72, "Knock Sensor 2"},
        {74, "Load"},
        {76, "AirMassFlow"},
        {78, "Injector Time"},
        {80, "Choker"},
        {82, "Ignition Time"},
        {84, "Dwell"},
        {86, "TI-Signal"},
        {88, "PWM Idle"},
        {90, "LambdaZ"},
        {92, "Vanos 1/WasteGate"},
        {94, "Vanos 2"},
        {96, "KL15"},
        {97, "Main Relay"},
        {98, "Fuel Pump"},
        {99, "Lambda Relay"},
        {100, "Evaporation"},
        {101, "AC-Compressor"},
        {102, "Error Lamp"},
        {103, "EML/Traction"},
        {104, "Shift/ALS"},
        {105, "Brake"},
        {106, "Weg Fahr Sperre"},
        {107, "AC-Switch"},
        {108, "AC-Feedback"},
        {109, "Idle"},
        {110, "Wide open Trottle"},
        {111, "OTSync"},
        {112, "CAMSync"},
        {113, "Park/Neutral"},
    };
    // Rows are tagged by offset, so a failure names the byte that was set.
    for (const auto &[offset, caption] : fields)
        QTest::addRow("%d", offset) << offset << QString::fromLatin1(caption);
}

void TestStatusText::eachFieldDrivesOnlyItsRow()
{
    QFETCH(int, offset);
    QFETCH(QString, caption);
    // 0x40 is a large positive value in the high byte of any 16-bit field and "On" for a
    // switch, so the row's text must leave its all-zero text and no other row may move.
    uchar record[kStatusRecordSize]{};
    record[offset] = 0x40;
    auto actual = byCaption(statusTexts(record));
    auto expected = zeroTexts();
    // The touched row must change first; it is then removed from both sides, so the remaining rows
    // are compared whole and a field that leaks into another row is caught.
    QVERIFY2(actual.value(caption) != expected.value(caption), qPrintable(actual.value(caption)));
    actual.remove(caption);
    expected.remove(caption);
    QCOMPARE(actual, expected);
}

void TestStatusText::shortRecordReadsMissingBytesAsZero()
{
    const Fixture f;
    // Cut in the middle of the RPM field: its low byte and everything after read as zero.
    const QByteArrayView cut(f.record, 55);
    auto expected = zeroTexts();
    // The fields at offsets 42 to 52 lie wholly inside the first 55 bytes and keep the fixture's
    // texts; every later row falls back to its zero text.
    for (const char *kept : {"Undriven Wheels", "Water Temp", "Air Temp", "Potmeter", "AirMass Volt"})
        expected[kept] = f.expected[kept];
    expected["RPM"] = statusText(TStatusConverter::Rpm, 0x0300);
    compareRows(statusTexts(cut), expected);
}

QTEST_APPLESS_MAIN(TestStatusText)
#include "tst_statustext.moc"
