// Identifiers, computed channels, d_ rates and filters against values worked out by hand
// on a small drive; the faults an expression can have, with their position; and the
// user's channel file, which is never written over when it cannot be read.

#include "../shared/recordingheader.h"
#include "../shared/testfiles.h"
#include "channelstore.h"
#include "drivefixture.h"
#include "driveread.h"
#include "expressions.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

class TestExpressions : public QObject
{
    Q_OBJECT

private slots:
    void identifiers_data();
    void identifiers();
    void identifiersOfSharedCaptions();
    void valuesByHand_data();
    void valuesByHand();
    void faults_data();
    void faults();
    void channelText_data();
    void channelText();
    void addChannels();
    void channelStore();
    void floatColumnsMeanWhatTheFileWrote();
};

namespace {

// Four rows: the second misses a lambda value, the third is a cycle without an answer (its
// values left in on purpose: they must not count).
std::unique_ptr<TDrive> fixture()
{
    return makeDrive({"RPM [RPM]", "Load [%]", "Lambda [Volt]", "Lambda [AFR]", "Water Temp [Gr C]"},
                     {
                         {0.0, 1, 1000, 20, 0.5, 14.7, 70},
                         {0.5, 1, 2000, 40, NA, 13.0, 80},
                         {1.0, 0, 9999, 99, 0.9, 9.0, 99},
                         {2.0, 1, 2600, 50, 0.8, 12.5, 85},
                     });
}

using Values = std::vector<double>;

bool same(const Values &a, const Values &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::isnan(a[i]) != std::isnan(b[i]) || (!std::isnan(a[i]) && std::fabs(a[i] - b[i]) > 1e-12))
            return false;
    }
    return true;
}

QString shown(const Values &v)
{
    QStringList out;
    for (double x : v)
        out << QString::number(x);
    return out.join(QLatin1Char(' '));
}

} // namespace

void TestExpressions::identifiers_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("blank") << "Water Temp"
                           << "Water_Temp";
    QTest::newRow("plain") << "RPM"
                           << "RPM";
    QTest::newRow("digit") << "Knock Sensor 1"
                           << "Knock_Sensor_1";
    QTest::newRow("slash") << "Vanos 1/WasteGate"
                           << "Vanos_1_WasteGate";
    QTest::newRow("case kept") << "Wide open Trottle"
                               << "Wide_open_Trottle";
    QTest::newRow("runs and ends") << " -- EML//Traction -- "
                                   << "EML_Traction";
    QTest::newRow("not ASCII") << "Öl Temp"
                               << "l_Temp";
    QTest::newRow("leading digit") << "2nd Gear"
                                   << "_2nd_Gear";
}

void TestExpressions::identifiers()
{
    QFETCH(QString, caption);
    QFETCH(QString, identifier);
    QCOMPARE(columnIdentifier(caption), identifier);
}

void TestExpressions::identifiersOfSharedCaptions()
{
    const auto d = makeDrive(
        {"Lambda [Volt]", "Lambda [AFR]", "Undriven Wheels 1 [km/h]", "Undriven Wheels 2 [km/h]", "Map Sensor [Volt]"}, {});
    QCOMPARE(d->identifiers(),
             QStringList({"Lambda_Volt", "Lambda_AFR", "Undriven_Wheels_1", "Undriven_Wheels_2", "Map_Sensor"}));
    // Found by identifier, full name or a caption only one column has, in any case.
    QCOMPARE(d->find("lambda_afr"), 1);
    QCOMPARE(d->find("Lambda [Volt]"), 0);
    QCOMPARE(d->find("map sensor"), 4);
    QCOMPARE(d->find("Lambda"), -1); // two columns: neither is guessed
    QCOMPARE(d->find("Boost"), -1);
}

void TestExpressions::valuesByHand_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<Values>("expected");
    QTest::addColumn<bool>("filter");

    QTest::newRow("channel") << "RPM * Load / 1000" << Values{20, 80, NA, 130} << false;
    // From the previous answered row: the third row is skipped, the fourth compares with the second.
    QTest::newRow("rate") << "d_RPM" << Values{NA, 2000, NA, 400} << false;
    QTest::newRow("rate of a missing value") << "d_Lambda_Volt" << Values{NA, NA, NA, NA} << false;
    // A comparison with a missing value is not "false": the row is missing.
    QTest::newRow("missing in a condition") << "Lambda_Volt > 0.6 ? 1 : 2" << Values{2, NA, NA, 1} << false;
    QTest::newRow("division by zero") << "RPM / (Load - 20)" << Values{NA, 100, NA, 2600.0 / 30} << false;
    QTest::newRow("case of a name") << "rpm + water_temp" << Values{1070, 2080, NA, 2685} << false;
    QTest::newRow("filter") << "Water_Temp >= 80 && Lambda_AFR < 14" << Values{0, 1, 0, 1} << true;
    QTest::newRow("filter on a missing value") << "Lambda_Volt < 1" << Values{1, 0, 0, 1} << true;
    QTest::newRow("no filter") << "" << Values{1, 1, 1, 1} << true;
}

void TestExpressions::valuesByHand()
{
    QFETCH(QString, expression);
    QFETCH(Values, expected);
    QFETCH(bool, filter);
    const auto d = fixture();
    Values got;
    TExprFault fault;
    if (filter) {
        std::vector<quint8> keep;
        QVERIFY2(filterRows(*d, expression, keep, &fault), qPrintable(fault.text()));
        got.assign(keep.begin(), keep.end());
    } else {
        QVERIFY2(!checkExpression(*d, expression), qPrintable(expression));
        QVERIFY2(evaluateExpression(*d, expression, got, &fault), qPrintable(fault.text()));
    }
    QVERIFY2(same(got, expected), qPrintable(shown(got)));
}

void TestExpressions::faults_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("unknown name") << "RPM + Boost * 2"
                                  << "Boost" << 6 << "ukendt navn \"Boost\" ved position 6";
    QTest::newRow("rate of an unknown name") << "d_Boost"
                                             << "d_Boost" << 0 << "ukendt navn \"d_Boost\"";
    QTest::newRow("two operators") << "RPM +* 2"
                                   << "" << 5 << "Uventet operator \"*\" ved position 5";
    QTest::newRow("parenthesis") << "(RPM + 1"
                                 << "" << 8 << "parentes mangler ved position 8"; // the end
    QTest::newRow("one = sets") << "Water_Temp = 80"
                                << "" << 11 << "sammenlign med \"==\"";
    QTest::newRow("two values") << "RPM, Load"
                                << "" << -1 << "giver 2 værdier";
    QTest::newRow("empty") << "  "
                           << "" << -1 << "tomt";
}

void TestExpressions::faults()
{
    QFETCH(QString, expression);
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(QString, text);
    const auto d = fixture();
    const std::optional<TExprFault> fault = checkExpression(*d, expression);
    QVERIFY(fault);
    QCOMPARE(fault->name, name);
    QCOMPARE(fault->position, position);
    QVERIFY2(fault->text().contains(text), qPrintable(fault->text()));
    // Nothing is computed from it.
    Values out{1, 2, 3};
    TExprFault again;
    QVERIFY(!evaluateExpression(*d, expression, out, &again));
    QCOMPARE(again.text(), fault->text());
}

void TestExpressions::channelText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("expression");
    QTest::newRow("full") << "InjDuty [%] = Injector_Time * RPM / 1200"
                          << "InjDuty"
                          << "%"
                          << "Injector_Time * RPM / 1200";
    QTest::newRow("no unit, no blanks") << "Boost=Load/100"
                                        << "Boost"
                                        << ""
                                        << "Load/100";
    QTest::newRow("comparison kept") << " Hot [1] = Water_Temp >= 90 "
                                     << "Hot"
                                     << "1"
                                     << "Water_Temp >= 90";
    QTest::newRow("no name") << "[%] = 1"
                             << ""
                             << ""
                             << "";
    QTest::newRow("no expression") << "Boost [bar] = "
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("no =") << "Boost Load/100"
                          << ""
                          << ""
                          << "";
}

void TestExpressions::channelText()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, expression);
    QString error;
    const std::optional<TChannelDef> def = parseChannelText(text, &error);
    QCOMPARE(bool(def), !name.isEmpty());
    if (!def) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(def->name, name);
    QCOMPARE(def->unit, unit);
    QCOMPARE(def->expression, expression);
    QCOMPARE(parseChannelText(::channelText(*def)), def);
}

void TestExpressions::addChannels()
{
    auto d = fixture();
    // A later channel uses an earlier one, and its rate.
    QVERIFY(::addChannels(*d, {{"Rev", "", "RPM / 100"}, {"Twice", "x", "Rev * 2 + d_Rev * 0"}}));
    QCOMPARE(d->columns.size(), size_t(7));
    const TDriveColumn &twice = d->columns.back();
    QCOMPARE(twice.identifier, QStringLiteral("Twice"));
    QCOMPARE(twice.name, QStringLiteral("Twice [x]"));
    QVERIFY(twice.computed);
    QVERIFY(same(twice.doubles, {NA, 40, NA, 52})); // the first row has no rate, so no value

    // A fault names the channel; the channels before it stay.
    TExprFault fault;
    QString which;
    QVERIFY(!::addChannels(*d, {{"Fine", "", "Load"}, {"Bad", "", "Load + Nope"}}, &fault, &which));
    QCOMPARE(which, QStringLiteral("Bad"));
    QCOMPARE(fault.name, QStringLiteral("Nope"));
    QCOMPARE(d->columns.back().identifier, QStringLiteral("Fine"));
    QVERIFY(!::addChannels(*d, {{"Water Temp", "", "1"}}, &fault, &which));
    QVERIFY2(fault.text().contains("bruges allerede"), qPrintable(fault.text()));
}

void TestExpressions::channelStore()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config/vindra/channels.json");
    QVERIFY(loadChannels(path).ok()); // no file yet: no channels
    QVERIFY(loadChannels(path).channels.isEmpty());

    const QList<TChannelDef> channels{{"InjDuty", "%", "Injector_Time * RPM / 1200"}, {"Hot", "", "Water_Temp > 90"}};
    QString error;
    QVERIFY2(saveChannels(path, channels, &error), qPrintable(error));
    QCOMPARE(loadChannels(path).channels, channels);

    // A damaged file is reported and left as it is, unless the user chooses to replace it.
    for (const QByteArray &damaged : {QByteArray("{\"channels\": [{\"name\": \"A\""), QByteArray("[1, 2]"),
                                      QByteArray("{\"channels\": [{\"name\": 3, \"expression\": \"1\"}]}")}) {
        QVERIFY(writeFile(path, damaged));
        const TChannelStoreRead read = loadChannels(path);
        QVERIFY(!read.ok());
        QVERIFY(read.damaged);
        QVERIFY2(read.error.contains(path), qPrintable(read.error));
        QVERIFY(!saveChannels(path, channels, &error));
        QVERIFY2(error.contains("bliver ikke rørt"), qPrintable(error));
        QCOMPARE(readFile(path), damaged);
    }
    QVERIFY(saveChannels(path, channels, &error, true));
    QCOMPARE(loadChannels(path).channels, channels);

    // A file the user made read-only is not replaced, and the failure says why.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = readFile(path);
    QVERIFY(!saveChannels(path, {{"Other", "", "1"}}, &error));
    QVERIFY2(error.startsWith(QStringLiteral("Kan ikke gemme ") + path), qPrintable(error));
    QCOMPARE(readFile(path), before);
}

QTEST_GUILESS_MAIN(TestExpressions)

void TestExpressions::floatColumnsMeanWhatTheFileWrote()
{
    // Every number of at most six significant digits comes back from its float as the
    // nearest double to it, across the exponents a status value can have.
    for (int e = -15; e <= 15; ++e) {
        for (const long long digits : {100000LL, 100001LL, 123456LL, 802000LL, 999999LL, 500000LL, 314159LL}) {
            const double v = std::stod(std::to_string(digits) + "e" + std::to_string(e - 5));
            QVERIFY2(floatAsWritten(float(v)) == v, qPrintable(QString::number(v, 'g', 17)));
            QVERIFY2(floatAsWritten(float(-v)) == -v, qPrintable(QString::number(-v, 'g', 17)));
        }
    }
    QCOMPARE(floatAsWritten(0.0f), 0.0);

    // A column of short numbers is kept as floats; a filter and a channel see the numbers
    // the file wrote, so the row that says 80.2 passes ">= 80.2".
    const TDriveRead read = parseDrive(recordingHeader({"Water Temp"})
                                       + "2024-05-01T14:03:22.000+02:00,0.0,1,80.2\n"
                                         "2024-05-01T14:03:22.200+02:00,0.2,1,79.9\n"
                                         "2024-05-01T14:03:22.400+02:00,0.4,1,80.25\n");
    QVERIFY2(read.ok(), qPrintable(read.error));
    QVERIFY(read.drive->columns[0].isFloat());
    std::vector<quint8> keep;
    TExprFault fault;
    QVERIFY(filterRows(*read.drive, "Water_Temp >= 80.2", keep, &fault));
    QCOMPARE(keep, (std::vector<quint8>{1, 0, 1}));
    Values got;
    QVERIFY(evaluateExpression(*read.drive, "Water_Temp - 70", got, &fault));
    QVERIFY2(same(got, Values{10.2, 9.9, 10.25}), qPrintable(shown(got)));
}

#include "tst_expressions.moc"
