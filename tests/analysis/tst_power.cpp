// Power and torque estimated from pulls of known cars: each pull is made by integrating the
// car's physics under a known power curve at the wheels, then sampled as the box and the
// line give it (five rows a second with a few milliseconds of jitter, the speed to
// 0.01 km/h, RPM in 0.9408 steps, the air temperature in the box's steps). The estimate must
// follow the true curve within 2 % at every 100 RPM away from the pull's first and last
// half second, and its peak within 1 %. Then the pulls that give no curve, and the car file.

#include "car.h"
#include "carstore.h"
#include "drivefixture.h"
#include "power.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <random>

class TestPower : public QObject
{
    Q_OBJECT

private slots:
    void knownCars_data();
    void knownCars();
    void noCurve_data();
    void noCurve();
    void carFile();
};

namespace {

struct KnownCar {
    double mass, cda, crr;
    double pressure, celsius;
    double rpmPerKmh;                          // the gear: RPM at 1 km/h
    std::vector<std::pair<double, double>> kw; // the power at the wheels through these points: RPM, kW
    double fromRpm, toRpm;                     // the pull
};

// The car's power curve through its points, as the emulator's car is driven by one.
boxsim::PowerCurve curveOf(const KnownCar &car)
{
    boxsim::PowerCurve curve;
    if (!curve.set(car.kw))
        qFatal("the known car's points make no curve");
    return curve;
}

double quantized(double v, double step)
{
    return std::round(v / step) * step;
}

// The car's acceleration at speed v (m/s) under the full curve.
double acceleration(const KnownCar &car, const boxsim::PowerCurve &curve, double rho, double v)
{
    const double rpm = v * 3.6 * car.rpmPerKmh;
    const double drive = curve.kwAt(rpm) * 1000 / v;
    return (drive - 0.5 * rho * car.cda * v * v - car.crr * car.mass * kGravity) / car.mass;
}

// A recording of the pull: a second of cruising with the pedal up before and after, the
// pull from `fromRpm` until the car reaches `toRpm`.
std::unique_ptr<TDrive> pullOf(const KnownCar &car, unsigned seed)
{
    const double celsiusRow = 120 - std::round((120 - car.celsius) * 3840 / 150) * 150 / 3840;
    const double rho = airDensity(car.pressure, celsiusRow);
    const boxsim::PowerCurve curve = curveOf(car);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-0.004, 0.004);
    auto d = makeDrive({"RPM [RPM]", "Road Speed [km/t]", "Air Temp [Gr C]", "Wide open Trottle"}, {});
    const auto row = [&](double stamp, double kmh, bool pedal) {
        d->seconds.push_back(std::round(stamp * 1000) / 1000); // the recording's milliseconds
        d->answered.push_back(1);
        d->columns[0].doubles.push_back(quantized(kmh * car.rpmPerKmh, 0.9408));
        d->columns[1].doubles.push_back(quantized(kmh, 0.01));
        d->columns[2].doubles.push_back(celsiusRow);
        d->columns[3].doubles.push_back(pedal ? 1 : 0);
    };
    const double v0 = car.fromRpm / car.rpmPerKmh / 3.6;
    int k = 0;
    for (; k < 5; ++k)
        row(k * 0.2 + jitter(random), v0 * 3.6, false);
    // RK4 in steps of a millisecond; each row takes the speed at its own moment, which its
    // stamp misses by the line's jitter.
    double t = k * 0.2, v = v0;
    const double dt = 0.001;
    double nextRow = t + jitter(random);
    while (v * 3.6 * car.rpmPerKmh < car.toRpm) {
        if (t > 60)
            qFatal("the car does not reach %g RPM", car.toRpm);
        if (t >= nextRow) {
            row(k * 0.2 + jitter(random), v * 3.6, true);
            ++k;
            nextRow = k * 0.2 + jitter(random);
        }
        const double k1 = acceleration(car, curve, rho, v), k2 = acceleration(car, curve, rho, v + dt / 2 * k1),
                     k3 = acceleration(car, curve, rho, v + dt / 2 * k2), k4 = acceleration(car, curve, rho, v + dt * k3);
        v += dt / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        t += dt;
    }
    for (int after = 0; after < 5; ++after, ++k)
        row(k * 0.2 + jitter(random), v * 3.6, false);
    d->source = QStringLiteral("known.csv");
    return d;
}

} // namespace

void TestPower::knownCars_data()
{
    QTest::addColumn<KnownCar>("car");
    // Petrol cars in third and in fourth, a light one in second with a peaky curve, a heavy
    // diesel in cold thin air.
    QTest::newRow("1250 kg, third") << KnownCar{
        1250, 0.65, 0.013, 1013.25, 20, 45, {{1500, 40}, {3000, 80}, {4500, 110}, {5500, 120}, {6500, 105}},
        2000, 6500};
    QTest::newRow("1250 kg, fourth") << KnownCar{
        1250, 0.65, 0.013, 1013.25, 28, 32, {{1500, 40}, {3000, 80}, {4500, 110}, {5500, 120}, {6500, 105}},
        2500, 5800};
    QTest::newRow("900 kg, second, peaky") << KnownCar{
        900, 0.6, 0.012, 1005, 15, 70, {{2000, 25}, {4000, 60}, {6000, 95}, {7000, 90}, {7500, 70}}, 2500, 7400};
    QTest::newRow("1900 kg diesel, cold and high") << KnownCar{
        1900, 0.8, 0.015, 880, -5, 30, {{1200, 45}, {2000, 110}, {2500, 140}, {3500, 150}, {4600, 115}}, 1400, 4500};
}

void TestPower::knownCars()
{
    QFETCH(KnownCar, car);
    const boxsim::PowerCurve truthCurve = curveOf(car);
    double worst = 0, worstPeak = 0;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const std::unique_ptr<TDrive> drive = pullOf(car, seed);
        const std::optional<std::vector<TPull>> pulls = findPulls(*drive);
        QVERIFY(pulls);
        QCOMPARE(pulls->size(), size_t(1));
        TCar known;
        known.mass = car.mass;
        known.cda = car.cda;
        known.crr = car.crr;
        known.pressure = car.pressure;
        const TPowerCurve curve = estimatePower(*drive, pulls->front(), known);
        QVERIFY2(curve.ok(), qPrintable(curve.problem));
        QVERIFY(curve.airTemperature);
        QCOMPARE(curve.points.front().rpm, std::ceil(pulls->front().rpmFrom / 100) * 100);
        double truePeak = 0;
        int inner = 0;
        for (const TPowerPoint &p : curve.points) {
            QVERIFY(std::fmod(p.rpm, 100) == 0);
            QCOMPARE(p.nm, p.kw * 1000 / (2 * M_PI * p.rpm / 60));
            if (!p.inner)
                continue;
            ++inner;
            const double truth = truthCurve.kwAt(p.rpm);
            truePeak = std::max(truePeak, truth);
            const double error = std::abs(p.kw - truth) / truth;
            worst = std::max(worst, error);
            QVERIFY2(error <= 0.02,
                     qPrintable(QStringLiteral("seed %1, %2 RPM: %3 kW, true %4 kW").arg(seed).arg(p.rpm).arg(p.kw).arg(truth)));
        }
        // The inner part is the pull less a second, at 100 RPM a point.
        QVERIFY(inner >= (pulls->front().rpmTo - pulls->front().rpmFrom) / 100 / 2);
        const double peakError = std::abs(curve.peakKw - truePeak) / truePeak;
        worstPeak = std::max(worstPeak, peakError);
        QVERIFY2(peakError <= 0.01,
                 qPrintable(QStringLiteral("seed %1: peak %2 kW, true %3 kW").arg(seed).arg(curve.peakKw).arg(truePeak)));
        QCOMPARE(curve.peakHk(), curve.peakKw / 0.73549875);
    }
    qInfo("worst error at 100 RPM steps %.2f %%, of the peak %.2f %%", worst * 100, worstPeak * 100);
}

void TestPower::noCurve_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<double>("mass");
    QTest::addColumn<QString>("problem");
    const QStringList withSpeed{"RPM [RPM]", "Road Speed [km/t]", "Wide open Trottle"};
    const QStringList withoutSpeed{"RPM [RPM]", "Load [%]", "Wide open Trottle"};
    QTest::newRow("no speed column") << withoutSpeed << "Road_Speed" << 1250.0 << "ingen hastighed: \"Road_Speed\": ukendt navn";
    // On rollers, or the wheels' sensor unplugged: RPM climbs, the speed stays.
    QTest::newRow("speed does not rise") << withSpeed << "Road_Speed" << 1250.0 << "hastigheden stiger ikke (50.0 til";
    QTest::newRow("speed missing in every row")
        << withSpeed << "Road_Speed > 1000 ? 1 : Road_Speed / 0" << 1250.0
        << "ingen hastighed: \"Road_Speed > 1000 ? 1 : Road_Speed / 0\" har ingen værdi";
    QTest::newRow("no car") << withSpeed << "Road_Speed" << 0.0 << "ingen bil: massen skal være over 0 kg";
}

void TestPower::noCurve()
{
    QFETCH(QStringList, names);
    QFETCH(QString, speed);
    QFETCH(double, mass);
    QFETCH(QString, problem);
    auto d = makeDrive(names, {});
    for (int k = 0; k < 20; ++k) {
        d->seconds.push_back(k * 0.2);
        d->answered.push_back(1);
        d->columns[0].doubles.push_back(2000 + 100 * k);
        d->columns[1].doubles.push_back(50);
        d->columns[2].doubles.push_back(1);
    }
    const std::optional<std::vector<TPull>> pulls = findPulls(*d);
    QVERIFY(pulls);
    QCOMPARE(pulls->size(), size_t(1));
    TCar car;
    car.mass = mass;
    car.speed = speed;
    const TPowerCurve curve = estimatePower(*d, pulls->front(), car);
    QVERIFY(!curve.ok());
    QVERIFY(curve.points.empty());
    QVERIFY2(curve.problem.startsWith(problem), qPrintable(curve.problem));
}

void TestPower::carFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vindra/car.json"));
    QVERIFY(!loadCar(path).car && loadCar(path).ok()); // no file: no car, no fault

    TCar car;
    car.mass = 1320.5;
    car.cda = 0.61;
    car.speed = QStringLiteral("(Undriven_Wheels_1 + Undriven_Wheels_2) / 2");
    QString error;
    QVERIFY2(saveCar(path, car, &error), qPrintable(error));
    QCOMPARE(*loadCar(path).car, car);

    // Values left out take their defaults, save the mass.
    QCOMPARE(*parseCarJson(R"({"car": {"mass": 1100}})").car, TCar{1100});
    for (const char *damaged : {"{\"car\": {\"cda\": 0.6}}", "{\"car\": {\"mass\": \"heavy\"}}",
                                "{\"car\": {\"mass\": 1000, \"crr\": -1}}", "[1, 2]", "{\"car\": "}) {
        const TCarStoreRead read = parseCarJson(damaged);
        QVERIFY2(read.damaged && !read.car, damaged);
    }

    // A damaged file is reported and never written over.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"car\": {\"mass\": 12");
    file.close();
    const TCarStoreRead read = loadCar(path);
    QVERIFY(read.damaged);
    QVERIFY2(read.error.contains(QStringLiteral("car.json er beskadiget")), qPrintable(read.error));
    QVERIFY(!saveCar(path, car, &error));
    QVERIFY2(error.contains(QStringLiteral("bliver ikke rørt")), qPrintable(error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("{\"car\": {\"mass\": 12"));
}

QTEST_GUILESS_MAIN(TestPower)
#include "tst_power.moc"
