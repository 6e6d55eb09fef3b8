// The line under the status monitor's buttons: the cycles per second achieved over the
// last 10 seconds, and the cycles without an answer since the monitor opened.

#include "monitorfigures.h"

#include <QTest>

class TestMonitorFigures : public QObject
{
    Q_OBJECT
private slots:
    void cycleLine_data();
    void cycleLine();
};

void TestMonitorFigures::cycleLine_data()
{
    QTest::addColumn<QList<int>>("gaps");       // ms between one cycle and the next
    QTest::addColumn<QList<int>>("unanswered"); // which cycles went without an answer
    QTest::addColumn<QString>("line");

    QList<int> steady(150, 200);
    QList<int> slowed = steady + QList<int>(12, 1000); // the box got slow: the last 10 s are 1 s cycles
    QTest::newRow("no cycle yet") << QList<int>() << QList<int>() << "\u2013 cyklusser/s over de sidste 10 s \u00B7 0 uden svar";
    QTest::newRow("one cycle") << QList<int>{0} << QList<int>{0} << "\u2013 cyklusser/s over de sidste 10 s \u00B7 1 uden svar";
    QTest::newRow("steady, the first seconds")
        << QList<int>(8, 200) << QList<int>() << "5,0 cyklusser/s over de sidste 10 s \u00B7 0 uden svar";
    QTest::newRow("steady, silences long ago still counted")
        << steady << QList<int>{3, 4, 5} << "5,0 cyklusser/s over de sidste 10 s \u00B7 3 uden svar";
    QTest::newRow("slowed down") << slowed << QList<int>{160} << "1,0 cyklusser/s over de sidste 10 s \u00B7 1 uden svar";
    QTest::newRow("uneven") << QList<int>{0, 150, 250, 150, 250, 200} << QList<int>()
                            << "5,0 cyklusser/s over de sidste 10 s \u00B7 0 uden svar";
}

void TestMonitorFigures::cycleLine()
{
    QFETCH(QList<int>, gaps);
    QFETCH(QList<int>, unanswered);
    QFETCH(QString, line);
    TCycleRate rate;
    qint64 t = 5000;
    for (int i = 0; i < gaps.size(); ++i) {
        t += gaps[i];
        rate.add(t, !unanswered.contains(i));
    }
    QCOMPARE(rate.text(), line);
}

QTEST_APPLESS_MAIN(TestMonitorFigures)
#include "tst_monitorfigures.moc"
