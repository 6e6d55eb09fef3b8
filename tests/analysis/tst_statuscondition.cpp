// The condition auto-recording watches, compiled over the live status's values: what it
// makes of a few cycles, and the faults it refuses with their positions.

#include "autorecord.h"
#include "statuscondition.h"
#include "statusvalues.h"

#include <QTest>

#include <cmath>

namespace {

int columnOf(const QString &caption)
{
    for (const TStatusColumn &c : statusColumns())
        if (c.name.startsWith(caption))
            return int(&c - statusColumns().data());
    return -1;
}

// A cycle given as "RPM=3000 Wide=1": the named columns set, every other one 0.
TStatusValues valuesOf(const QString &text)
{
    TStatusValues v;
    v.fill(0);
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList kv = pair.split(QLatin1Char('='));
        v[size_t(columnOf(kv[0]))] = kv[1] == QLatin1String("nan") ? std::nan("") : kv[1].toDouble();
    }
    return v;
}

} // namespace

class TestStatusCondition : public QObject
{
    Q_OBJECT
private slots:
    void cyclesJudged_data();
    void cyclesJudged();
    void faultsRefused_data();
    void faultsRefused();
};

void TestStatusCondition::cyclesJudged_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("cycles"); // one a second; "-" a cycle without an answer
    QTest::addColumn<QString>("holds");      // one character a cycle

    QTest::newRow("the default, the pedal")
        << TAutoRecord::defaultCondition() << QStringList{"Wide=0", "Wide=1", "-", "Wide=1"} << "01-1";
    QTest::newRow("two values") << "RPM > 3000 && Wide_open_Trottle"
                                << QStringList{"RPM=4000 Wide=0", "RPM=4000 Wide=1", "RPM=2000 Wide=1"} << "010";
    // The rate of change counts from the previous answered cycle, a silent one between.
    QTest::newRow("a rate") << "d_RPM > 500" << QStringList{"RPM=1000", "RPM=2000", "-", "RPM=2600", "RPM=2700"} << "01-00";
    QTest::newRow("a missing value does not hold") << "Water_Temp < 200" << QStringList{"Water=nan", "Water=90"} << "01";
}

void TestStatusCondition::cyclesJudged()
{
    QFETCH(QString, condition);
    QFETCH(QStringList, cycles);
    QFETCH(QString, holds);
    const TCycleCondition c = compileStatusCondition(condition);
    QVERIFY2(c.holds, qPrintable(c.fault));
    QString got;
    for (qsizetype i = 0; i < cycles.size(); ++i) {
        const bool answered = cycles[i] != QLatin1String("-");
        const bool h = c.holds(answered, answered ? valuesOf(cycles[i]) : noStatusValues(), qint64(i) * 1000);
        got += answered ? (h ? QLatin1Char('1') : QLatin1Char('0')) : QLatin1Char('-');
        if (!answered)
            QVERIFY(!h);
    }
    QCOMPARE(got, holds);
}

void TestStatusCondition::faultsRefused_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("fault");
    QTest::newRow("unknown name") << "Wide_open_Trotle == 1"
                                  << "ukendt navn \"Wide_open_Trotle\" ved position 0";
    QTest::newRow("a setting, not a comparison") << "RPM = 3000"
                                                 << "ved position 4";
    QTest::newRow("cut short") << "RPM > "
                               << "position";
    QTest::newRow("empty") << "  "
                           << "tom";
}

void TestStatusCondition::faultsRefused()
{
    QFETCH(QString, condition);
    QFETCH(QString, fault);
    const TCycleCondition c = compileStatusCondition(condition);
    QVERIFY(!c.holds);
    QVERIFY2(c.fault.contains(fault), qPrintable(c.fault));
}

QTEST_GUILESS_MAIN(TestStatusCondition)
#include "tst_statuscondition.moc"
