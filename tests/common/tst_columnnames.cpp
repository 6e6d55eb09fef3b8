// A column's name with its unit and apart again: the text every layer shows a quantity by,
// and the split a reader and the identifiers take it back by, must meet.

#include "textformats.h"

#include <QTest>

class TestColumnNames : public QObject
{
    Q_OBJECT
private slots:
    void joinedAndSplit_data();
    void joinedAndSplit();
    void namesWithoutAUnit_data();
    void namesWithoutAUnit();
};

void TestColumnNames::joinedAndSplit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("joined");
    QTest::newRow("a status value") << "Water Temp"
                                    << "Gr C"
                                    << "Water Temp [Gr C]";
    QTest::newRow("no unit") << "Knock Sensor 1" << QString() << "Knock Sensor 1";
    QTest::newRow("brackets in the name") << "Vanos [1]"
                                          << "%"
                                          << "Vanos [1] [%]";
    QTest::newRow("a unit with a blank") << "Boost"
                                         << "k Pa"
                                         << "Boost [k Pa]";
}

void TestColumnNames::joinedAndSplit()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, joined);
    QCOMPARE(nameWithUnit(name, unit), joined);
    const TColumnNameParts parts = splitColumnName(joined);
    QCOMPARE(parts.name, name);
    QCOMPARE(parts.unit, unit);
}

// What is all name: nothing before the brackets, no closing bracket at the end, no blank
// before the opening one.
void TestColumnNames::namesWithoutAUnit_data()
{
    QTest::addColumn<QString>("column");
    QTest::newRow("no name before the brackets") << " [Gr C]";
    QTest::newRow("bracket not closed") << "Water Temp [Gr C";
    QTest::newRow("text after the bracket") << "Water Temp [Gr C] 2";
    QTest::newRow("no blank before") << "Water Temp[Gr C]";
}

void TestColumnNames::namesWithoutAUnit()
{
    QFETCH(QString, column);
    const TColumnNameParts parts = splitColumnName(column);
    QCOMPARE(parts.name, column);
    QVERIFY(parts.unit.isEmpty());
}

QTEST_APPLESS_MAIN(TestColumnNames)
#include "tst_columnnames.moc"
