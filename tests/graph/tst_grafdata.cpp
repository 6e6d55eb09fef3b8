// Reading the elements of a borrowed series.

#include "grafdata.h"

#include <QtTest>

Q_DECLARE_METATYPE(std::optional<double>)

class TestGrafData : public QObject
{
    Q_OBJECT
private slots:
    void elements_data();
    void elements();
};

static const uchar kBytes[16] = {0x01, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};

void TestGrafData::elements_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::newRow("byte") << int(TByte) << 16 << 1 << std::optional<double>(128);
    QTest::newRow("word") << int(TWord) << 8 << 0 << std::optional<double>(0x8001);
    QTest::newRow("smallint negative") << int(TSmallInt) << 8 << 1 << std::optional<double>(-1);
    QTest::newRow("integer") << int(TInteger) << 4 << 0 << std::optional<double>(qint32(0xFFFF8001));
    QTest::newRow("double 8 apart") << int(TReal48) << 2 << 1 << std::optional<double>(1.0);
    QTest::newRow("unknown type reads 0") << 9 << 4 << 2 << std::optional<double>(0.0);
    QTest::newRow("at Count") << int(TSmallInt) << 3 << 3 << std::optional<double>();
    QTest::newRow("negative index") << int(TByte) << 3 << -1 << std::optional<double>();
    QTest::newRow("zero count") << int(TByte) << 0 << 0 << std::optional<double>();
}

void TestGrafData::elements()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(int, index);
    TGrafData series;
    series.Count = count;
    series.Data = kBytes;
    QTEST(readElement(series, quint8(type), index), "expected");
    series.Data = nullptr;
    QCOMPARE(readElement(series, quint8(type), index), std::optional<double>());
}

QTEST_APPLESS_MAIN(TestGrafData)
#include "tst_grafdata.moc"
