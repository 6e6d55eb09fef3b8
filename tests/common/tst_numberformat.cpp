/*
 * Checks the number text the program writes: whole numbers rounded half to even, fixed-point text
 * with a set count of decimals and a least width, and a point that no locale changes. Each
 * data-driven slot fetches one row of its _data twin and compares the result.
 */
#include "numberformat.h"

#include <QTest>
#include <limits>

class TestNumberFormat : public QObject
{
    Q_OBJECT
private slots:
    void halfEven_data();
    void halfEven();
    void fixed_data();
    void fixed();
    void localeNeverChangesThePoint();
};

void TestNumberFormat::halfEven_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<qlonglong>("expected");
    // Halves go to the even neighbour: 12.5 gives 12, 37.5 gives 38, -2.5 gives -2; NaN gives 0.
    QTest::newRow("12.5") << 12.5 << 12LL;
    QTest::newRow("37.5") << 37.5 << 38LL;
    QTest::newRow("1187.5") << 1187.5 << 1188LL;
    QTest::newRow("-39.4") << -39.4 << -39LL;
    QTest::newRow("-2.5") << -2.5 << -2LL;
    QTest::newRow("0.49") << 0.49 << 0LL;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0LL;
}

void TestNumberFormat::halfEven()
{
    QFETCH(double, v);
    QTEST(qlonglong(roundHalfEven(v)), "expected");
}

void TestNumberFormat::fixed_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pad") << 0.0 << 1 << 5 << "  0.0";
    // Unlike roundHalfEven, a decimal half rounds away from zero here, even where the double lies
    // just below it: 2.675 gives 2.68.
    QTest::newRow("half away up") << 0.75 << 1 << 3 << "0.8";
    QTest::newRow("half away negative") << -0.75 << 1 << 0 << "-0.8";
    QTest::newRow("decimal half 0.15") << 0.15 << 1 << 0 << "0.2";
    QTest::newRow("decimal half 2.675") << 2.675 << 2 << 0 << "2.68";
    QTest::newRow("carry into new digit") << 9.96 << 1 << 0 << "10.0";
    // Width is only a minimum: seven digits in a width of six are never cut.
    QTest::newRow("never cut") << 1249981.0 << 0 << 6 << "1249981";
    QTest::newRow("no point at 0 decimals") << 49.5 << 0 << 3 << " 50";
    QTest::newRow("tiny") << 1e-9 << 2 << 0 << "0.00";
    QTest::newRow("negative rounding to zero has no sign") << -0.04 << 1 << 0 << "0.0";
    QTest::newRow("large") << 123456789.125 << 2 << 0 << "123456789.13";
    // 50 * 16 / 210 is 3.8095…, one decimal gives 3.8, padded to width four.
    QTest::newRow("kl87 raw 50") << 50 * 16.0 / 210.0 << 1 << 4 << " 3.8";
}

void TestNumberFormat::fixed()
{
    QFETCH(double, v);
    QFETCH(int, decimals);
    QFETCH(int, width);
    QTEST(formatFixed(v, decimals, width), "expected");
}

void TestNumberFormat::localeNeverChangesThePoint()
{
    const QLocale old;
    // Danish writes a comma, so both Qt's default locale and the C numeric locale are switched,
    // catching either path.
    QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    setlocale(LC_NUMERIC, "da_DK.UTF-8");
    QCOMPARE(formatFixed(1.25, 2, 0), QStringLiteral("1.25"));
    QCOMPARE(hex8(0x1800FFFF), QStringLiteral("1800FFFF"));
    // Puts back the C locale and the saved default, so later tests see a point again.
    setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(old);
}

QTEST_APPLESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
