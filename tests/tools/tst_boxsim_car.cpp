// A pull recorded through the real line: the emulator drives a car under a known power
// curve during its --pedal span, vindra-cli status records the box on a pseudo-terminal
// at five rows a second, and the estimate of that recording must follow the emulator's
// curve within 2 % at every 100 RPM away from the pull's first and last half second, its
// peak within 1 %.

#include "../shared/boxsimprocess.h"
#include "../shared/testfiles.h"

#include "car.h"
#include "driveread.h"
#include "power.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// Checks a full recording path end to end: it starts the box emulator behind a COM3 link in a
// temporary config folder, records vindra-cli status from it into a CSV file, then estimates power
// from that recording and compares it with the emulator's own curve. Each data row sets the car's
// mass, cda and crr values, the true curve, the gear, the pedal span, the speed expression and the
// cycle count. The same temporary folder holds the port link, the configuration the CLI finds
// through XDG_CONFIG_HOME, and the recording, so the emulator must be started before the CLI runs.
class TestBoxSimCar : public QObject
{
    Q_OBJECT
private slots:
    void pullThroughTheLine_data();
    void pullThroughTheLine();
};

void TestBoxSimCar::pullThroughTheLine_data()
{
    QTest::addColumn<QString>("car");
    QTest::addColumn<QString>("curve");
    QTest::addColumn<QString>("gear");
    QTest::addColumn<QString>("pedal");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("cycles");
    QTest::newRow("petrol in third, road speed") << "1250,0.65,0.013"
                                                 << "1500:40,3000:80,4500:110,5500:120,6500:105"
                                                 << "45"
                                                 << "1-9"
                                                 << "Road_Speed" << 52;
    // The speed is an expression that averages two recording columns, passed as it stands in
    // known.speed.
    QTest::newRow("diesel in fourth, undriven wheels") << "1900,0.8,0.015"
                                                       << "1200:80,2000:120,2500:140,3500:150,4600:115"
                                                       << "30"
                                                       << "1-8"
                                                       << "(Undriven_Wheels_1 + Undriven_Wheels_2) / 2" << 47;
}

void TestBoxSimCar::pullThroughTheLine()
{
    QFETCH(QString, car);
    QFETCH(QString, curve);
    QFETCH(QString, gear);
    QFETCH(QString, pedal);
    QFETCH(QString, speed);
    QFETCH(int, cycles);
    QTemporaryDir dir;
    // The ports folder must exist before the emulator places its COM3 link in it.
    QVERIFY(QDir().mkpath(dir.filePath("config/vindra/ports")));
    BoxSimProcess sim(withTestAccessCode({"--link", dir.filePath("config/vindra/ports/COM3"), "--car", car,
                                          "--power-curve", curve, "--gear-ratio", gear, "--pedal", pedal}));
    QVERIFY(sim.started());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    const QString recording = dir.filePath("pull.csv");
    // The input line is the password the CLI reads from standard input.
    const ProcessResult r =
        runProcess(QStringLiteral(VINDRA_CLI),
                   {"status", "--port", "COM3", "--count", QString::number(cycles), "--format", "csv", "--out", recording},
                   "Barquen5\n", env);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    TDriveRead read = readDrive(recording);
    QVERIFY2(read.ok(), qPrintable(read.error));
    const std::optional<std::vector<TPull>> pulls = findPulls(*read.drive);
    QVERIFY(pulls);
    QCOMPARE(pulls->size(), size_t(1));
    const TPull &pull = pulls->front();
    // The span's few seconds, less the first cycle's reply that the line still carries.
    QVERIFY2(pull.duration >= pedal.section('-', 1).toDouble() - 1 - 0.8, qPrintable(QString::number(pull.duration)));

    const QStringList m = car.split(',');
    TCar known;
    known.mass = m[0].toDouble();
    known.cda = m[1].toDouble();
    known.crr = m[2].toDouble();
    known.speed = speed;
    const TPowerCurve estimate = estimatePower(*read.drive, pull, known);
    QVERIFY2(estimate.ok(), qPrintable(estimate.problem));
    // The estimate must also carry an air temperature, not just pass ok().
    QVERIFY(estimate.airTemperature);

    boxsim::PowerCurve truth;
    QVERIFY(boxsim::parsePowerCurve(curve.toStdString(), truth));
    double worst = 0, worstRpm = 0, truePeak = 0;
    int inner = 0;
    for (const TPowerPoint &p : estimate.points) {
        // Only inner points are checked, which keeps the pull's ragged first and last half second
        // out.
        if (!p.inner)
            continue;
        ++inner;
        const double kw = truth.kwAt(p.rpm);
        // The true peak is taken at inner RPMs only. With the petrol curve, the 120 kW at 5500 RPM
        // counts only if an inner point lands there.
        truePeak = std::max(truePeak, kw);
        // This is a relative error: for a truth of 110 kW and an estimate of 112 kW it is 2/110,
        // about 1.8 %, which passes.
        const double error = std::abs(p.kw - kw) / kw;
        if (error > worst) {
            worst = error;
            worstRpm = p.rpm;
        }
        QVERIFY2(error <= 0.02,
                 qPrintable(QStringLiteral("%1 RPM: %2 kW, the emulator's %3 kW").arg(p.rpm).arg(p.kw).arg(kw)));
    }
    // Requiring ten inner points keeps the loop above from passing with nothing checked.
    QVERIFY2(inner >= 10, qPrintable(QString::number(inner)));
    const double peakError = std::abs(estimate.peakKw - truePeak) / truePeak;
    QVERIFY2(peakError <= 0.01,
             qPrintable(QStringLiteral("peak %1 kW, the emulator's %2 kW").arg(estimate.peakKw).arg(truePeak)));
    // points.front() has at least ten inner points behind it, so it exists.
    qInfo("%d points from %.0f RPM: worst %.2f %% at %.0f RPM, peak %.2f %%", inner, estimate.points.front().rpm,
          worst * 100, worstRpm, peakError * 100);
}

QTEST_GUILESS_MAIN(TestBoxSimCar)
#include "tst_boxsim_car.moc"
