// The status record as numbers: every number against the text the monitor shows for the
// same record, and the numbers that must not be rounded.

#include "../shared/movingstatus.h"
#include "../shared/recordvalues.h"
#include "numberformat.h"
#include "statustext.h"
#include "statusvalues.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>

class TestStatusValues : public QObject
{
    Q_OBJECT

private slots:
    void numbersMatchTexts_data();
    void numbersMatchTexts();
    void numbersAreUnrounded_data();
    void numbersAreUnrounded();
    void columnNames();
};

namespace {

// The unit in a column's name: "Water Temp [Gr C]" -> "Gr C"; empty without brackets.
QString unitOf(const QString &name)
{
    static const QRegularExpression unit(QStringLiteral(" \\[(.+)\\]$"));
    const auto m = unit.match(name);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Checks one number against one value text of the monitor: the text must be the number
// rounded to the text's own decimals, with the column's unit (ignition's "atdc" being the
// negative of "btdc", a switch's "On"/"Off" being 1/0).
void checkNumber(const QString &column, double number, QString text)
{
    const QString where = column + ": " + QString::number(number, 'g', 17) + " against \"" + text + "\"";
    QVERIFY2(std::isfinite(number), qPrintable(where));
    if (text == "On" || text == "Off") {
        QVERIFY2(number == (text == "On" ? 1 : 0), qPrintable(where));
        QVERIFY2(unitOf(column).isEmpty(), qPrintable(where));
        return;
    }
    static const QRegularExpression numberAndUnit(
        QStringLiteral("^\\s*(AFR )?\\s*(-?\\d+(?:\\.(\\d+))?)(?: (.+?))?\\s*$"));
    const auto m = numberAndUnit.match(text);
    QVERIFY2(m.hasMatch(), qPrintable(where));
    QString unit = m.captured(1).isEmpty() ? m.captured(4) : QStringLiteral("AFR");
    const int decimals = int(m.captured(3).size());
    double shown = number;
    if (unit == "atdc") {
        unit = "btdc";
        shown = -number;
        QVERIFY2(number <= 0, qPrintable(where));
    } else if (unit == "btdc") {
        QVERIFY2(number > 0, qPrintable(where));
    }
    QVERIFY2(unit == unitOf(column), qPrintable(where + ", unit " + unit));
    QVERIFY2(formatFixed(shown, decimals) == m.captured(2), qPrintable(where));
}

} // namespace

void TestStatusValues::numbersMatchTexts_data()
{
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("all zero") << QByteArray(kStatusRecordSize, '\0');
    QTest::newRow("all 0xFF") << QByteArray(kStatusRecordSize, '\xFF');
    QTest::newRow("all 0x80") << QByteArray(kStatusRecordSize, '\x80');
    QTest::newRow("all 0x7F") << QByteArray(kStatusRecordSize, '\x7F');
    QByteArray edge(kStatusRecordSize, '\0');
    put16(edge, 68, quint16(-1)); // lambda: the smallest air-fuel ratio
    put16(edge, 82, 160);         // ignition exactly at top dead centre
    put16(edge, 42, 25);          // wheels: a half that rounds up
    put16(edge, 44, 10000);
    put16(edge, 58, quint16(-1)); // camshaft: a negative half
    QTest::newRow("edges") << edge;
    QTest::newRow("short record") << QByteArray(55, '\x41');
    // Many records whose fields all differ, so a column reading the wrong field shows.
    for (int cycle = 0; cycle < 300; ++cycle)
        QTest::addRow("moving %d", cycle) << movingStatusRecord(cycle);
}

void TestStatusValues::numbersMatchTexts()
{
    QFETCH(QByteArray, record);
    const QStringList texts = statusTexts(record);
    const TStatusValues values = statusValues(record);
    const auto &columns = statusColumns();

    for (int i = 0; i < kStatusColumnCount; ++i) {
        const TStatusColumn &c = columns[i];
        QString text = texts[c.row];
        if (c.name.startsWith("Undriven Wheels")) {
            const QStringList both = text.split(", ");
            QCOMPARE(both.size(), 2);
            text = both[c.part];
        }
        if (c.name.startsWith("Lambda [")) {
            // Exactly one of the two lambda columns has a value: the one the text shows.
            const bool afr = text.startsWith("AFR");
            if (afr == (c.part == 0)) {
                QVERIFY2(std::isnan(values[i]), qPrintable(c.name + " should be empty for " + text));
                continue;
            }
        }
        checkNumber(c.name, values[i], text);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestStatusValues::numbersAreUnrounded_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("raw");
    QTest::addColumn<double>("expected");

    QTest::newRow("rpm") << "RPM [RPM]" << 54 << 1000 << 940.8;
    QTest::newRow("potmeter") << "Potmeter [Volt]" << 50 << 1 << 0.0012706480304955528;
    QTest::newRow("map sensor") << "Map Sensor [Volt]" << 64 << 1000 << 1.2706480304955527;
    QTest::newRow("water temp") << "Water Temp [Gr C]" << 46 << 1 << 119.9609375;
    QTest::newRow("air temp below zero") << "Air Temp [Gr C]" << 48 << 0x0F00 << -30.0;
    QTest::newRow("lambda volt") << "Lambda [Volt]" << 68 << 1228 << 0.4997964997964998;
    QTest::newRow("lambda afr") << "Lambda [AFR]" << 68 << 0xF100 << 19.11;
    QTest::newRow("lambda afr -1") << "Lambda [AFR]" << 68 << 0xFFFF << 10.292296875;
    QTest::newRow("ignition btdc") << "Ignition Time [btdc]" << 82 << 1 << 119.25;
    QTest::newRow("ignition atdc") << "Ignition Time [btdc]" << 82 << 200 << -30.0;
    QTest::newRow("lambdaZ") << "LambdaZ [Hz]" << 90 << 1 << 19.073486328125;
    QTest::newRow("second wheel") << "Undriven Wheels 2 [km/t]" << 44 << 25 << 0.25;
    QTest::newRow("pwm idle") << "PWM Idle [%]" << 88 << 0xC568 << -50.0;
    QTest::newRow("duty") << "TI-Signal [%]" << 86 << 1 << 0.00152587890625;
    QTest::newRow("knock count") << "Knock Sensor 2" << 72 << 0x0102 << 258.0;
}

void TestStatusValues::numbersAreUnrounded()
{
    QFETCH(QString, column);
    QFETCH(int, offset);
    QFETCH(int, raw);
    QFETCH(double, expected);

    QByteArray record(kStatusRecordSize, '\0');
    put16(record, offset, quint16(raw));
    const auto &columns = statusColumns();
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const TStatusColumn &c) { return c.name == column; });
    QVERIFY2(it != columns.end(), qPrintable("no column " + column));
    const double actual = statusValues(record)[int(it - columns.begin())];
    QVERIFY2(qAbs(actual - expected) <= 1e-12 * qMax(1.0, qAbs(expected)),
             qPrintable(QString::number(actual, 'g', 17) + " for " + QString::number(expected, 'g', 17)));
}

void TestStatusValues::columnNames()
{
    QSet<QString> names;
    for (const TStatusColumn &c : statusColumns()) {
        QVERIFY2(!c.name.isEmpty() && c.name == c.name.trimmed(), qPrintable('"' + c.name + '"'));
        names.insert(c.name);
    }
    QCOMPARE(names.size(), kStatusColumnCount);
    // Every row has its column(s), in the order of the rows.
    int previousRow = -1;
    for (const TStatusColumn &c : statusColumns()) {
        QVERIFY(c.row == previousRow || c.row == previousRow + 1);
        previousRow = c.row;
    }
    QCOMPARE(previousRow, kStatusRowCount - 1);
    // The recording's column table lines up with the rows: each column's caption there is
    // its row's (with the wheel's number where a row has two fields).
    const auto &rows = statusRows();
    const auto &recorded = recordingValueColumns();
    for (int i = 0; i < kStatusColumnCount; ++i) {
        const TStatusColumn &c = statusColumns()[size_t(i)];
        const QString caption = QString::fromLatin1(rows[size_t(c.row)].caption).trimmed();
        const QString wheel = caption + QLatin1Char(' ') + QString::number(c.part + 1);
        const QString &got = recorded[size_t(i)].caption;
        QVERIFY2(got == (rows[size_t(c.row)].secondOffset >= 0 ? wheel : caption), qPrintable(got + " for " + caption));
    }
}

QTEST_APPLESS_MAIN(TestStatusValues)
#include "tst_statusvalues.moc"
