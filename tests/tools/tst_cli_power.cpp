// vindra-cli power, run as a user runs it: a pull of a car that gains 18 km/h a second with
// neither drag nor rolling resistance, so that P = m * a * v is known at every RPM; the car
// from the command line and from the configuration's car.json; then each format and what
// each kind of fault exits with and says, as one table of command lines.

#include "../shared/recordingheader.h"
#include "../shared/testfiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

class TestCliPower : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void curve_data();
    void curve();
    void commandLines_data();
    void commandLines();

private:
    ProcessResult run(QStringList args, const QByteArray &carFile);

    QTemporaryDir dir;
    QMap<QString, QString> files; // placeholder in the arguments -> path
};

namespace {

// Every half second from 14:03:20: a second cruising at 36 km/h, the pedal down for 3 s
// while the speed rises by 18 km/h a second (RPM 40 to a km/h), then the pedal up.
QByteArray pull(bool speedRises, bool withSpeed = true)
{
    QByteArray out = withSpeed ? recordingHeader({"RPM", "Road Speed", "Wide open Trottle"})
                               : recordingHeader({"RPM", "Load", "Wide open Trottle"});
    for (int i = 0; i <= 10; ++i) {
        const double t = i * 0.5 - 1; // seconds since the pedal went down
        const double kmh = 36 + 18 * std::clamp(t, 0.0, 3.0);
        const bool pedal = t >= 0 && t <= 3;
        out += QStringLiteral("2024-05-01T14:03:%1.%2+02:00,%3,1,%4,%5,%6\n")
                   .arg(20 + i / 2, 2, 10, QLatin1Char('0'))
                   .arg(i % 2 ? 500 : 0, 3, 10, QLatin1Char('0'))
                   .arg(i * 0.5)
                   .arg(kmh * 40)
                   .arg(speedRises ? kmh : 36.0)
                   .arg(pedal ? 1 : 0)
                   .toLatin1();
    }
    return out;
}

} // namespace

void TestCliPower::initTestCase()
{
    QVERIFY(dir.isValid());
    const struct {
        const char *key, *name;
        QByteArray bytes;
    } made[] = {
        {"RISES", "rises.csv", pull(true)},
        {"FLAT", "flat.csv", pull(false)},
        {"NOSPEED", "nospeed.csv", pull(true, false)},
        {"DAMAGED", "damaged.csv", pull(true).replace(",1440,", ",14 40,")},
    };
    for (const auto &m : made) {
        const QString path = dir.filePath(m.name);
        QVERIFY(writeFile(path, m.bytes));
        files.insert(QLatin1String(m.key), path);
    }
}

ProcessResult TestCliPower::run(QStringList args, const QByteArray &carFile)
{
    // A configuration folder of the test's own, with the car file asked for (none when empty).
    QTemporaryDir config;
    if (!carFile.isEmpty() && QDir().mkpath(config.filePath(QStringLiteral("vindra"))))
        writeFile(config.filePath(QStringLiteral("vindra/car.json")), carFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // Another time zone than the recording's +02:00: a pull's clock time is the recording's.
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    for (QString &a : args)
        a = files.value(a, a);
    return runProcess(QStringLiteral(VINDRA_CLI), args, {}, env);
}

void TestCliPower::curve_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("carFile");
    QTest::addColumn<double>("mass");
    QTest::newRow("car on the command line")
        << QStringList{"--mass", "1000", "--cda", "0", "--crr", "0"} << QByteArray() << 1000.0;
    QTest::newRow("car from the configuration")
        << QStringList{} << QByteArray(R"({"car": {"mass": 1000, "cda": 0, "crr": 0}})") << 1000.0;
    QTest::newRow("the command line before the configuration")
        << QStringList{"--mass", "1500"} << QByteArray(R"({"car": {"mass": 1000, "cda": 0, "crr": 0}})") << 1500.0;
}

void TestCliPower::curve()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, carFile);
    QFETCH(double, mass);
    const ProcessResult r = run(QStringList{"power", "RISES", "--format", "csv"} + options, carFile);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.err, QString());
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.takeFirst(), QStringLiteral("file,start,rpm,power_kw,torque_nm"));
    // 36 to 90 km/h: 1440 to 3600 RPM, a point at every 100 from 1500.
    QCOMPARE(lines.size(), 22);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(','));
        QCOMPARE(f.size(), 5);
        QCOMPARE(f[0], files["RISES"]);
        QCOMPARE(f[1], QStringLiteral("1"));
        const double rpm = 1500 + 100 * i;
        QCOMPARE(f[2].toDouble(), rpm);
        const double kw = mass * 5 * (rpm / 40 / 3.6) / 1000; // m * a * v
        QVERIFY2(std::abs(f[3].toDouble() - kw) <= 0.006, qPrintable(lines[i]));
        QVERIFY2(std::abs(f[4].toDouble() - kw * 1000 / (2 * M_PI * rpm / 60)) <= 0.06, qPrintable(lines[i]));
    }
}

void TestCliPower::commandLines_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("carFile");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("out"); // in the output, blanks simplified
    QTest::addColumn<QString>("err"); // in standard error, one line; empty: nothing there

    const QStringList car{"--mass", "1000", "--cda", "0", "--crr", "0"};
    // The peaks away from the first and last half second: 0.5 to 2.5 s, 1800 to 3240 RPM.
    // Power rises with the speed; the torque is the same throughout.
    QTest::newRow("text") << QStringList{"power", "RISES"} + car << QByteArray() << 0 << "rises.csv 1 14:03:21 "
                          << "";
    QTest::newRow("text peaks") << QStringList{"power", "RISES"} + car << QByteArray() << 0 << "111.1 151 3200 332"
                                << "";
    QTest::newRow("json") << QStringList{"power", "RISES", "--format", "json"} + car << QByteArray() << 0
                          << "\"airDensity\": 1.2041, \"peakKw\": 111.11, \"peakHk\": 151.1, \"peakKwRpm\": 3200, "
                             "\"peakNm\": 331.6, \"peakNmRpm\": "
                          << "";
    QTest::newRow("no curve, text") << QStringList{"power", "FLAT"} + car << QByteArray() << 0
                                    << "No curve: FLAT at 1 s: the speed does not rise (36.0 to at most 36.0 km/h)"
                                    << "";
    QTest::newRow("no curve, csv") << QStringList{"power", "FLAT", "-f", "csv"} + car << QByteArray() << 0
                                   << "file,start,rpm,power_kw,torque_nm"
                                   << "no curve for FLAT at 1 s: the speed does not rise";
    QTest::newRow("no curve, json") << QStringList{"power", "FLAT", "-f", "json"} + car << QByteArray() << 0
                                    << "\"problem\": \"the speed does not rise"
                                    << "";
    // No car: exit 2, one line saying what is needed.
    QTest::newRow("no car") << QStringList{"power", "RISES"} << QByteArray() << 2 << ""
                            << "--mass KG is needed: no car is kept in";
    QTest::newRow("mass not a number") << QStringList{"power", "RISES", "--mass", "heavy"} << QByteArray() << 2 << ""
                                       << "--mass: \"heavy\" is no number";
    QTest::newRow("mass 0") << QStringList{"power", "RISES", "--mass", "0"} << QByteArray() << 2 << ""
                            << "the mass must be above 0 kg";
    QTest::newRow("negative CdA") << QStringList{"power", "RISES", "--mass", "900", "--cda", "-1"} << QByteArray() << 2 << ""
                                  << "CdA must be 0";
    // What the user typed does not fit a file: exit 2.
    QTest::newRow("no speed column") << QStringList{"power", "NOSPEED"} + car << QByteArray() << 2 << ""
                                     << "--speed \"Road_Speed\" on NOSPEED: unknown name \"Road_Speed\"";
    QTest::newRow("speed expression") << QStringList{"power", "RISES", "--speed", "Road_Speed *"} + car << QByteArray()
                                      << 2 << ""
                                      << "--speed \"Road_Speed *\" on RISES";
    QTest::newRow("format") << QStringList{"power", "RISES", "--format", "xml"} + car << QByteArray() << 2 << ""
                            << "unknown format xml";
    QTest::newRow("no file") << QStringList{"power"} + car << QByteArray() << 2 << ""
                             << "no file given";
    // A damaged car file is said and never passed over for the defaults; a damaged recording
    // too: exit 1.
    QTest::newRow("damaged car file") << QStringList{"power", "RISES"} << QByteArray("{\"car\": {\"mass\": ") << 1 << ""
                                      << "car.json is damaged";
    QTest::newRow("damaged recording") << QStringList{"power", "RISES", "DAMAGED"} + car << QByteArray() << 1 << ""
                                       << "DAMAGED: line 2: \"RPM [RPM]\" is \"14 40\", not a number";
}

void TestCliPower::commandLines()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, carFile);
    QFETCH(int, exit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const ProcessResult r = run(args, carFile);
    QVERIFY2(r.exitCode == exit, qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err)));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        out.replace(it.key(), it.value());
        err.replace(it.key(), it.value());
    }
    QVERIFY2(r.out.simplified().contains(out), qPrintable(r.out));
    if (err.isEmpty()) {
        QCOMPARE(r.err, QString());
    } else {
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        if (exit != 0)
            QVERIFY(r.out.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestCliPower)
#include "tst_cli_power.moc"
