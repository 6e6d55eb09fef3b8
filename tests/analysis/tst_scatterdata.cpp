// The points of a scatter taken from a small drive by hand: the rows that hold X, Y and Z
// and pass the filter, a zero kept as a value, a missing value or a silent cycle never a
// point; axes named by column or written as expressions; faults with where they lie; and
// the choice a recording opens with.

#include "../shared/recordingheader.h"
#include "driveread.h"
#include "expressions.h"
#include "scatterdata.h"

#include <QTest>

class TestScatterData : public QObject
{
    Q_OBJECT
private slots:
    void points_data();
    void points();
    void faults_data();
    void faults();
    void defaultChoice();
};

namespace {

// Row 1 has no lambda, row 2 is a silent cycle, row 3 a load of zero, row 5 no RPM. The
// box fills the lambda in volts, never in AFR.
const QByteArray kDrive = recordingHeader({"RPM", "Load", "Lambda", "Water Temp"})
    + "2024-05-01T14:03:10.000+02:00,0.0,1,1000,10,0.5,,70.1\n"
      "2024-05-01T14:03:11.000+02:00,0.2,1,2000,20,,,85.3\n"
      "2024-05-01T14:03:12.000+02:00,0.4,0,,,,,\n"
      "2024-05-01T14:03:13.000+02:00,0.6,1,3000,0,0.875,,90.7\n"
      "2024-05-01T14:03:14.000+02:00,0.8,1,4000,40,1.125,,95.2\n"
      "2024-05-01T14:03:15.000+02:00,1.0,1,,50,1,,99.9\n";

std::unique_ptr<TDrive> drive(const QByteArray &bytes = kDrive)
{
    TDriveRead read = parseDrive(bytes);
    if (!read.ok())
        qWarning("%s", qPrintable(read.error));
    return std::move(read.drive);
}

} // namespace

void TestScatterData::points_data()
{
    QTest::addColumn<QStringList>("asked"); // X, Y, Z, filter
    QTest::addColumn<QList<qint64>>("rows");
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<QList<double>>("zs");
    QTest::addColumn<QStringList>("labels");
    const QStringList plain{"RPM [RPM]", "Load [%]", "Lambda [Volt]"};
    QTest::newRow("the rows holding all three")
        << QStringList{"RPM", "Load", "Lambda", ""} << QList<qint64>{0, 3, 4} << QList<double>{1000, 3000, 4000}
        << QList<double>{0.5, 0.875, 1.125} << plain;
    QTest::newRow("whole name, identifier, any case")
        << QStringList{"RPM [RPM]", "load", "LAMBDA_VOLT", ""} << QList<qint64>{0, 3, 4}
        << QList<double>{1000, 3000, 4000} << QList<double>{0.5, 0.875, 1.125} << plain;
    QTest::newRow("filtered") << QStringList{"RPM", "Load", "Lambda", "Water_Temp >= 90"} << QList<qint64>{3, 4}
                              << QList<double>{3000, 4000} << QList<double>{0.875, 1.125} << plain;
    QTest::newRow("a filter on a value missing in a row")
        << QStringList{"RPM", "Water_Temp", "Load", "Lambda_Volt < 1"} << QList<qint64>{0, 3}
        << QList<double>{1000, 3000} << QList<double>{10, 0} << QStringList{"RPM [RPM]", "Water Temp [Gr C]", "Load [%]"};
    QTest::newRow("expressions") << QStringList{"RPM / 1000", "Water_Temp", "Load / 10", ""}
                                 << QList<qint64>{0, 1, 3, 4} << QList<double>{1, 2, 3, 4} << QList<double>{1, 2, 0, 4}
                                 << QStringList{"RPM / 1000", "Water Temp [Gr C]", "Load / 10"};
    // The numbers the file wrote, not their float neighbours (70.09999847...), as a CSV of
    // the points writes them.
    QTest::newRow("the values as written")
        << QStringList{"Load", "RPM", "Water Temp", ""} << QList<qint64>{0, 1, 3, 4} << QList<double>{10, 20, 0, 40}
        << QList<double>{70.1, 85.3, 90.7, 95.2} << QStringList{"Load [%]", "RPM [RPM]", "Water Temp [Gr C]"};
    QTest::newRow("a filter nothing passes") << QStringList{"RPM", "Load", "Lambda", "Water_Temp > 100"}
                                             << QList<qint64>{} << QList<double>{} << QList<double>{} << plain;
}

void TestScatterData::points()
{
    QFETCH(QStringList, asked);
    QFETCH(QList<qint64>, rows);
    QFETCH(QList<double>, xs);
    QFETCH(QList<double>, zs);
    QFETCH(QStringList, labels);
    const std::unique_ptr<TDrive> d = drive();
    QVERIFY(d);
    TExprFault fault;
    const std::optional<TScatterData> s = makeScatter(*d, asked[0], asked[1], asked[2], asked[3], &fault);
    QVERIFY2(s, qPrintable(fault.text()));
    QCOMPARE(QList<qint64>(s->rows.cbegin(), s->rows.cend()), rows);
    QCOMPARE(QList<double>(s->xs.cbegin(), s->xs.cend()), xs);
    QCOMPARE(QList<double>(s->zs.cbegin(), s->zs.cend()), zs);
    QCOMPARE(qsizetype(s->ys.size()), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QCOMPARE(s->t[size_t(i)], 0.2 * double(rows[i]));
        QVERIFY(std::isfinite(s->ys[size_t(i)]));
    }
    QCOMPARE((QStringList{s->x.label(), s->y.label(), s->z.label()}), labels);
    QCOMPARE(s->timeUnit, d->timeUnit);
}

void TestScatterData::faults_data()
{
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::newRow("an unknown column as Z") << QStringList{"RPM", "Load", "Boost", ""} << "Z"
                                            << "Boost" << 0;
    QTest::newRow("an unknown name in X") << QStringList{"RPM * Gear", "Load", "Lambda", ""} << "X"
                                          << "Gear" << 6;
    QTest::newRow("an unknown name in the filter") << QStringList{"RPM", "Load", "Lambda", "RPM > 0 && Boost > 1"} << "filter"
                                                   << "Boost" << 11;
    QTest::newRow("syntax of Y") << QStringList{"RPM", "Load +", "Lambda", ""} << "Y"
                                 << "" << -2;
}

// A fault says which of X, Y, Z or the filter it lies in, the unknown name, and where.
void TestScatterData::faults()
{
    QFETCH(QStringList, asked);
    QFETCH(int, position);
    const std::unique_ptr<TDrive> d = drive();
    TExprFault fault;
    QString which;
    QVERIFY(!makeScatter(*d, asked[0], asked[1], asked[2], asked[3], &fault, &which));
    QTEST(which, "which");
    QTEST(fault.name, "name");
    if (position == -2) // somewhere in the text or at its end, as the parser finds it
        QVERIFY2(fault.position >= 0 && fault.position <= asked[1].size() + 1, qPrintable(fault.text()));
    else
        QCOMPARE(fault.position, position);
}

// RPM against Load, coloured by the lambda column the box filled, whichever it is.
void TestScatterData::defaultChoice()
{
    const std::unique_ptr<TDrive> volts = drive();
    const TScatterChoice a = defaultScatterChoice(*volts);
    QCOMPARE((QStringList{a.x, a.y, a.z}), (QStringList{"RPM", "Load", "Lambda_Volt"}));

    QByteArray afrBytes = kDrive;
    afrBytes.replace(",0.5,,", ",,14.5,").replace(",0.875,,", ",,13.25,").replace(",1.125,,", ",,12,").replace(",50,1,,", ",50,,15,");
    const std::unique_ptr<TDrive> afr = drive(afrBytes);
    QVERIFY(afr);
    QCOMPARE(defaultScatterChoice(*afr).z, QStringLiteral("Lambda_AFR"));
    // And the plain "Lambda" means that column too.
    const std::optional<TScatterData> s = makeScatter(*afr, "RPM", "Load", "Lambda", "");
    QVERIFY(s);
    QCOMPARE(s->z.label(), QStringLiteral("Lambda [AFR]"));
    QCOMPARE(QList<double>(s->zs.cbegin(), s->zs.cend()), (QList<double>{14.5, 13.25, 12}));
}

QTEST_MAIN(TestScatterData)
#include "tst_scatterdata.moc"
