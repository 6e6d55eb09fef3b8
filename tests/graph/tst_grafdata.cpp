// Reading the elements of a borrowed series.

#include "grafdata.h"

#include <QTest>

// Registering std::optional<double> lets QTest hold it in a data column and compare it with QTEST;
// an empty optional is the expected result of a refused read.
Q_DECLARE_METATYPE(std::optional<double>)

class TestGrafData : public QObject
{
    Q_OBJECT
private slots:
    void elements_data();
    void elements();
};

static const uchar kBytes[16] = {0x01, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
// 1.5f, a NaN and -2.25f as floats, the first one byte into the array (unaligned).
static const uchar kFloats[13] = {0xEE, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0xC0, 0x7F, 0x00, 0x00, 0x10, 0xC0};

void TestGrafData::elements_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::addColumn<bool>("floats");
    // Count is in elements of the row's type: the same 16 bytes are 16 bytes, 8 words, 4 integers
    // or 2 doubles.
    QTest::newRow("byte") << int(TByte) << 16 << 1 << std::optional<double>(128) << false;
    QTest::newRow("word") << int(TWord) << 8 << 0 << std::optional<double>(0x8001) << false;
    QTest::newRow("smallint negative") << int(TSmallInt) << 8 << 1 << std::optional<double>(-1) << false;
    QTest::newRow("integer") << int(TInteger) << 4 << 0 << std::optional<double>(qint32(0xFFFF8001)) << false;
    QTest::newRow("double 8 apart") << int(TReal48) << 2 << 1 << std::optional<double>(1.0) << false;
    QTest::newRow("float, unaligned") << int(TSingle) << 3 << 0 << std::optional<double>(1.5) << true;
    QTest::newRow("float 4 apart") << int(TSingle) << 3 << 2 << std::optional<double>(-2.25) << true;
    // kFloats holds a third float, but with Count 2 index 2 is still refused, so the bound is
    // Count and not the data's length.
    QTest::newRow("float past Count") << int(TSingle) << 2 << 2 << std::optional<double>() << true;
    // Type 9 names no element type, yet within Count it reads 0.0 and not an empty result.
    QTest::newRow("unknown type reads 0") << 9 << 4 << 2 << std::optional<double>(0.0) << false;
    QTest::newRow("at Count") << int(TSmallInt) << 3 << 3 << std::optional<double>() << false;
    QTest::newRow("negative index") << int(TByte) << 3 << -1 << std::optional<double>() << false;
    QTest::newRow("zero count") << int(TByte) << 0 << 0 << std::optional<double>() << false;
}

void TestGrafData::elements()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(bool, floats);
    TGrafData series;
    series.Count = count;
    // Starting one byte into kFloats puts the floats at an odd address, so every float row reads
    // unaligned memory.
    series.Data = floats ? static_cast<const void *>(kFloats + 1) : kBytes;
    QTEST(readElement(series, quint8(type), index), "expected");
    if (floats) { // the one in the middle is a gap
        const std::optional<double> gap = readElement(series, quint8(type), 1);
        QVERIFY(gap && std::isnan(*gap));
    }
    // With no data the same index must give an empty result for every row, including rows that
    // read a value above.
    series.Data = nullptr;
    QCOMPARE(readElement(series, quint8(type), index), std::optional<double>());
}

QTEST_APPLESS_MAIN(TestGrafData)
#include "tst_grafdata.moc"
