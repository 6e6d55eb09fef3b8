// vindra-demodata: sample data for the demo, the same bytes on every run.
//
//   --box-log FILE       the box's log: a track day, cold start to pit stop, 240 records
//   --reference FILE     a matching reference file (.prm): program, a base run, tables
//   --tables FILE        the reference's 6144 table bytes, for the emulator to serve
//   --boxsim-args FILE   options for vindra-boxsim, one a line: "--option value"
//   --config FILE        a configuration file: port COM7, the reference as the last file
//
// The emulator's options need the box log and the tables; the configuration names the
// reference file when one is written. Exit status: 0 written, 1 a file could not be
// written, 2 a wrong command line.

#include "cmdline.h"
#include "config.h"
#include "logdata.h"
#include "refimage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kExitWrite = 1;

// The box the demo plays: its software name as the program holds it and as the box
// reports it.
constexpr char kIdentity[] = "XRN V2.4 21/03/03";
constexpr int kProgramLength = 40000;
constexpr quint16 kLogInterval = 20;                 // hundredths of a second a sample
constexpr double kSampleSeconds = kLogInterval / 100.0;
constexpr int kBoxRecords = 240;
constexpr int kRefRecords = 170;

// splitmix64: small, fast and the same on every platform, unlike the standard
// distributions.
class Rng
{
public:
    explicit Rng(quint64 seed) : state(seed) {}
    quint64 next()
    {
        quint64 z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * 0x1.0p-53; } // [0, 1)
    double noise(double amplitude) { return (2.0 * uniform() - 1.0) * amplitude; }
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 state;
};

uchar toByte(double v, int hi = 255)
{
    return uchar(std::clamp<long>(std::lround(v), 0, hi));
}

// ---------------------------------------------------------------------------------------
// The engine run: a driver's plan of manoeuvres, turned into samples by a simple engine.

enum class Manoeuvre { Idle, Cruise, Pull, Shift, Brake };

struct Step {
    Manoeuvre what;
    double seconds = 0; // Idle, Cruise: how long
    double rpm = 0;     // Cruise: speed held; Pull: where the driver shifts; Brake: where braking ends
    double pot = 0;     // Cruise: throttle, raw
    double rate = 0;    // Pull: RPM gained per second at full load; Shift: RPM ratio of the next gear
};

Step idle(double seconds) { return {Manoeuvre::Idle, seconds}; }
Step cruise(double seconds, double rpm, double pot) { return {Manoeuvre::Cruise, seconds, rpm, pot}; }
Step pull(double toRpm, double rate) { return {Manoeuvre::Pull, 0, toRpm, 0, rate}; }
Step shift(double ratio) { return {Manoeuvre::Shift, 0, 0, 0, ratio}; }
Step brake(double toRpm) { return {Manoeuvre::Brake, 0, toRpm}; }

struct Sample {
    uchar load, rpm, pot, lambda, air, water, kl87;
};

double square(double x)
{
    return x * x;
}

// Raw load at wide-open throttle: the engine's filling peaks around 5200 RPM.
double fullLoad(double rpm)
{
    return std::max(150.0, 236.0 - 6.4e-6 * square(rpm - 5200.0));
}

constexpr double kPotClosed = 7;   // the potmeter's reading with the throttle shut
constexpr double kPotOpen = 240;   // and wide open
constexpr double kSensorWarmUp = 20; // seconds before the lambda probe is hot

class EngineRun
{
public:
    EngineRun(quint64 seed, double water, double ambient) : rng(seed), water(water), air(ambient), ambient(ambient) {}

    void drive(const Step &s)
    {
        switch (s.what) {
        case Manoeuvre::Idle:
            for (int i = 0, n = steps(s.seconds); i < n; ++i)
                idleSample();
            break;
        case Manoeuvre::Cruise:
            for (int i = 0, n = steps(s.seconds); i < n; ++i) {
                rpm += (s.rpm - rpm) * 0.16;
                pot += (s.pot + 10.0 * std::sin(time * 1.3) - pot) * 0.4;
                takeSample();
            }
            break;
        case Manoeuvre::Pull:
            // Acceleration follows the engine's torque, so it comes from the load reached.
            for (int i = 0; rpm < s.rpm && i < steps(15); ++i) {
                pot += (kPotOpen - pot) * 0.75;
                rpm += s.rate * kSampleSeconds * std::max(0.3, load / fullLoad(rpm));
                takeSample();
            }
            break;
        case Manoeuvre::Shift:
            pot *= 0.15;
            takeSample();
            rpm *= s.rate;
            pot = 150;
            takeSample();
            break;
        case Manoeuvre::Brake:
            for (int i = 0; rpm > s.rpm && i < steps(10); ++i) {
                pot += (kPotClosed - pot) * 0.8;
                rpm -= 1100.0 * kSampleSeconds;
                takeSample();
            }
            break;
        }
    }

    // The first `records` records, the last ones filled with idling in the pits.
    QByteArray log(int records)
    {
        while (int(samples.size()) < records * kSamplesPerRecord)
            idleSample();
        QByteArray bytes(records * kLogRecordSize, '\0');
        for (int r = 0; r < records; ++r) {
            uchar *rec = reinterpret_cast<uchar *>(bytes.data()) + r * kLogRecordSize;
            for (int s = 0; s < kSamplesPerRecord; ++s) {
                const Sample &x = samples[size_t(r * kSamplesPerRecord + s)];
                rec[4 * s] = x.load;
                rec[4 * s + 1] = x.rpm;
                rec[4 * s + 2] = x.pot;
                rec[4 * s + 3] = x.lambda;
            }
            // The box stores the slow channels once a record, as they stand when it is full.
            const Sample &last = samples[size_t(r * kSamplesPerRecord + kSamplesPerRecord - 1)];
            rec[28] = last.air;
            rec[29] = last.water;
            rec[30] = last.kl87;
            rec[31] = uchar(r);
        }
        return bytes;
    }

private:
    static int steps(double seconds) { return int(std::lround(seconds / kSampleSeconds)); }

    // A cold engine idles faster.
    double idleRpm() const { return 880.0 + std::max(0.0, 55.0 - water) * 12.0; }

    void idleSample()
    {
        rpm += (idleRpm() - rpm) * 0.35;
        pot += (kPotClosed - pot) * 0.8;
        takeSample();
    }

    void takeSample()
    {
        const bool overrun = pot < kPotClosed + 5 && rpm > idleRpm() + 400;
        const bool full = pot > 200;

        double loadTarget;
        if (overrun) {
            loadTarget = 14.0;
        } else {
            const double idleLoad = 28.0 + std::max(0.0, 60.0 - water) * 0.15;
            const double opening = std::clamp((pot - kPotClosed) / (kPotOpen - kPotClosed), 0.0, 1.0);
            loadTarget = idleLoad + (fullLoad(rpm) - idleLoad) * std::pow(opening, 0.8);
        }
        load += (loadTarget - load) * 0.6;

        // Cold probe: a flat 0.45 V. Fuel cut: next to nothing. Full load: rich, 0.9 to
        // 1.0 V. Otherwise the closed loop swings the probe between lean and rich.
        double lambdaTarget;
        if (time < kSensorWarmUp) {
            lambdaTarget = 68.0 + rng.noise(2);
        } else if (overrun) {
            lambdaTarget = 6.0 + rng.noise(3);
        } else if (full) {
            lambdaTarget = 142.0 + rng.noise(7);
        } else {
            lambdaPhase += kSampleSeconds * (rpm > 1500 ? 0.8 : 0.45) * (1.0 + rng.noise(0.25));
            const bool rich = std::fmod(lambdaPhase, 1.0) < 0.5;
            lambdaTarget = rich ? 116.0 + rng.noise(11) : 22.0 + rng.noise(9);
        }
        lambda += (lambdaTarget - lambda) * 0.75;

        // Water: a steady climb until the thermostat opens, then it holds the engine near
        // 86 C plus what the load adds. The intake air soaks up heat when the car is slow.
        const double power = (load / 255.0) * (rpm / 7000.0);
        if (water < 84.0)
            water += kSampleSeconds * (0.14 + 1.0 * power);
        else
            water += (86.0 + 9.0 * power - water) * kSampleSeconds / 25.0;
        const double soak = 12.0 * std::clamp((water - 30.0) / 60.0, 0.0, 1.0) * (1.0 - std::clamp(rpm / 4500.0, 0.0, 1.0));
        air += (ambient + 2.0 + soak - air) * kSampleSeconds / 30.0;

        const double volts = std::clamp((rpm < 1500 ? 13.62 : 14.05) + rng.noise(0.06), 13.5, 14.2);

        samples.push_back({
            toByte(load + rng.noise(2), 250),
            toByte((rpm + rng.noise(15)) / 64.0, 254), // 255 would mark an empty sample
            toByte(pot + rng.noise(1), 250),
            toByte(lambda, 150),
            toByte((120.0 - air) * 240.0 / 150.0),
            toByte((120.0 - water) * 240.0 / 150.0),
            toByte(volts * 210.0 / 16.0),
        });
        time += kSampleSeconds;
    }

    Rng rng;
    double rpm = 1000, pot = kPotClosed, load = 30, lambda = 68, lambdaPhase = 0;
    double water, air, ambient;
    double time = 0;
    std::vector<Sample> samples;
};

// One flying lap of a short track: three straights, each a pull near 7000 RPM, with
// braking and corners in between; every lap a little different.
std::vector<Step> lap(Rng &rng)
{
    const auto v = [&](double x, double spread) { return x + rng.noise(spread); };
    return {
        pull(v(6900, 80), v(820, 60)), shift(0.73), pull(v(6950, 50), v(560, 40)),
        brake(v(3300, 150)), cruise(v(4.5, 1), v(3500, 150), v(85, 15)),
        pull(v(6700, 120), v(900, 60)), brake(v(2900, 150)),
        cruise(v(3.5, 0.8), v(3100, 150), v(70, 10)), cruise(v(3, 0.8), v(3900, 150), v(120, 15)),
        pull(v(6950, 50), v(760, 60)), shift(0.74), pull(v(6850, 80), v(500, 40)),
        brake(v(3600, 150)), cruise(v(6, 1), v(4000, 200), v(105, 15)),
    };
}

// The box's log: a cold start, warm-up in the pits, an out lap, four flying laps, a
// cool-down lap and idling in the pits.
QByteArray trackDayLog()
{
    Rng plan(0x7A11);
    EngineRun run(0x5EED0001, 40.0, 19.0);
    std::vector<Step> steps = {idle(45),
                               cruise(8, 2200, 45), cruise(10, 2900, 80), cruise(6, 2400, 40), cruise(9, 3300, 100),
                               brake(2500), cruise(8, 2800, 60), cruise(8, 3500, 95)};
    for (int i = 0; i < 4; ++i) {
        const std::vector<Step> l = lap(plan);
        steps.insert(steps.end(), l.begin(), l.end());
    }
    for (const Step &s : {cruise(10, 3000, 60), cruise(10, 2600, 45), cruise(8, 2200, 35), brake(1200)})
        steps.push_back(s);
    for (const Step &s : steps)
        run.drive(s);
    return run.log(kBoxRecords);
}

// The reference log: the base run the tuner made earlier on the same track, engine
// already warm, three flying laps.
QByteArray baseRunLog()
{
    Rng plan(0xBA5E);
    EngineRun run(0x5EED0002, 62.0, 16.0);
    std::vector<Step> steps = {idle(20), cruise(10, 2600, 60), cruise(10, 3300, 95), cruise(5, 3000, 70)};
    for (int i = 0; i < 3; ++i) {
        const std::vector<Step> l = lap(plan);
        steps.insert(steps.end(), l.begin(), l.end());
    }
    for (const Step &s : {cruise(12, 2900, 55), cruise(10, 2300, 40), brake(1200)})
        steps.push_back(s);
    for (const Step &s : steps)
        run.drive(s);
    return run.log(kRefRecords);
}

// ---------------------------------------------------------------------------------------
// The reference record: program, reference log and tables.

// The box's program: a vector table, the identification texts, then code-like instruction
// words (functions that end in a return) with a few characteristic curves among them.
QByteArray programBytes()
{
    Rng rng(0xC0DE);
    QByteArray p(kProgramLength, '\0');
    uchar *b = reinterpret_cast<uchar *>(p.data());
    int pos = 0;

    // 64 big-endian handler addresses; the unused vectors share one handler.
    const quint32 spare = 0x0400;
    for (int v = 0; v < 64; ++v) {
        const quint32 addr = (v < 8 || v % 5 == 0) ? 0x0400 + quint32(rng.below(0x8000)) * 2 : spare;
        qToBigEndian(addr, b + pos);
        pos += 4;
    }
    // The software name is found by the first "/" that has another three places on, so
    // nothing before it may look like one.
    std::replace(p.begin(), p.begin() + pos, '/', '.');

    for (const char *text : {kIdentity, "Rizorovi engine control", "(c) 2003"}) {
        b[pos++] = 0;
        const int n = int(qstrlen(text));
        std::copy_n(text, n, p.data() + pos);
        pos += n;
    }
    b[pos++] = 0;
    while (pos < 0x400)
        b[pos++] = 0xFF;

    // A few H8-style opcodes with their lengths.
    struct Op { uchar first; int length; };
    static constexpr Op kOps[] = {
        {0x0C, 2}, {0x0D, 2}, {0x0F, 2}, {0x68, 2}, {0x69, 2}, {0x6E, 4}, {0x6F, 4}, {0x79, 4},
        {0x7A, 6}, {0x08, 2}, {0x09, 2}, {0x18, 2}, {0x19, 2}, {0x1C, 2}, {0x1D, 2}, {0x46, 2},
        {0x47, 2}, {0x4A, 2}, {0x58, 4}, {0x5E, 4}, {0xA0, 2}, {0xF8, 2}, {0xFA, 2}, {0x80, 2},
    };
    while (pos < kProgramLength - 64) {
        if (rng.below(100) < 4) {
            // A characteristic curve of 32 bytes.
            const double a = 40 + rng.below(120), c = 20 + rng.below(60), k = 0.05 + rng.uniform() * 0.15;
            for (int i = 0; i < 32; ++i)
                b[pos++] = toByte(a + c * std::sin(i * k));
            continue;
        }
        const int instructions = 6 + rng.below(50);
        for (int i = 0; i < instructions && pos < kProgramLength - 64; ++i) {
            const Op &op = kOps[rng.below(int(std::size(kOps)))];
            b[pos] = uchar(op.first | (op.first >= 0x80 ? rng.below(8) : 0));
            for (int k = 1; k < op.length; ++k)
                b[pos + k] = uchar(rng.below(256));
            if (op.first == 0x5E) { // jsr to an even address in the program
                const quint32 to = 0x0400 + quint32(rng.below((kProgramLength - 0x400) / 2)) * 2;
                b[pos + 1] = uchar(to >> 16);
                b[pos + 2] = uchar(to >> 8);
                b[pos + 3] = uchar(to);
            }
            pos += op.length;
        }
        b[pos++] = 0x54; // rts
        b[pos++] = 0x70;
        if (pos % 4 != 0) { // functions start on a long word
            b[pos++] = 0x00;
            b[pos++] = 0x00;
        }
    }
    while (pos < kProgramLength)
        b[pos++] = 0xFF;
    return p;
}

// The box's tables: fuel, ignition and lambda maps with their axes, a few curves and the
// constants, among them the logging interval.
QByteArray tableBytes()
{
    QByteArray t(TRefImage::kTablesSize, char(0xFF));
    uchar *b = reinterpret_cast<uchar *>(t.data());
    for (int l = 0; l < 16; ++l) {
        for (int r = 0; r < 16; ++r) {
            const double rpmBump = std::sin(r * 3.14159 / 15.0);
            b[0x000 + 16 * l + r] = toByte(38 + l * 11.5 + 14 * rpmBump);         // injection, 1/16 ms
            b[0x100 + 16 * l + r] = toByte(20 + r * 4.2 + (15 - l) * 3.1 - 2 * l); // advance, 0.5 degrees
            b[0x300 + 16 * l + r] = toByte(128 + (l > 10 ? (l - 10) * 3 : 0));     // lambda target
            b[0x400 + 16 * l + r] = toByte(std::max(0, l - 9) * std::max(0, r - 6)); // knock retard
        }
    }
    for (int i = 0; i < 16; ++i) {
        qToLittleEndian(quint16(500 + 467 * i), b + 0x200 + 2 * i); // RPM axis
        b[0x220 + i] = toByte(i * 17);                              // load axis
        b[0x230 + i] = toByte(180 - i * 10);                        // warm-up enrichment against water
        b[0x240 + i] = toByte(60 * std::exp(-i / 4.0));             // acceleration enrichment
        b[0x250 + i] = toByte(12 + i * 9);                          // idle valve against water
    }
    // Constants: rev limit, idle speed, fan on and off, then the logging interval.
    qToLittleEndian(quint16(7200), b + 0xE80);
    qToLittleEndian(quint16(880), b + 0xE82);
    b[0xE84] = 96;
    b[0xE85] = 91;
    qToLittleEndian(kLogInterval, b + (TRefImage::kLogIntervalOffset - TRefImage::kTablesOffset));
    return t;
}

TRefImage referenceImage()
{
    TRefImage ref;
    qToLittleEndian(qint32(kProgramLength), ref.bytes.data());
    const QByteArray program = programBytes();
    std::copy(program.begin(), program.end(), ref.bytes.begin() + TRefImage::kProgramOffset);
    std::fill(ref.bytes.begin() + TRefImage::kProgramOffset + kProgramLength, ref.bytes.begin() + TRefImage::kRefLogOffset,
              uchar(0xFF));

    std::fill_n(ref.RefLog(), kLogSize, uchar(0xFF));
    const QByteArray log = baseRunLog();
    std::copy(log.begin(), log.end(), ref.RefLog());

    const QByteArray tables = tableBytes();
    std::copy(tables.begin(), tables.end(), ref.Tables());
    return ref;
}

// ---------------------------------------------------------------------------------------

QString hex8(quint32 v)
{
    return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

bool writeFile(const QString &path, const QByteArray &bytes, QString &error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    error = f.errorString();
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const TCommandLine about{
        QStringLiteral("vindra-demodata"),
        QStringLiteral("[--box-log FILE] [--reference FILE.prm] [--tables FILE]\n"
                       "[--boxsim-args FILE] [--config FILE]"),
        QStringLiteral("Writes the demo's sample data, the same on every run."),
        QStringLiteral("Exit status: 0 written, 1 a file could not be written, 2 a wrong command line.\n"),
    };
    const auto usage = [&](const QString &problem) { return commandLineError(about.program, problem); };

    QString boxLogPath, refPath, tablesPath, argsPath, configPath;
    const std::tuple<const char *, const char *, QString *> options[] = {
        {"box-log", "The box's log, a track day of 240 records.", &boxLogPath},
        {"reference", "A matching reference file of 67584 bytes.", &refPath},
        {"tables", "The reference's 6144 table bytes.", &tablesPath},
        {"boxsim-args", "vindra-boxsim options that make the box match the reference, one a line as "
                        "\"--option value\" (needs --box-log and --tables).", &argsPath},
        {"config", "A 304-byte configuration: port COM7 and the reference file.", &configPath}};
    QCommandLineParser parser;
    for (const auto &[name, description, value] : options)
        parser.addOption(QCommandLineOption(QLatin1String(name), QLatin1String(description), QStringLiteral("FILE")));
    if (const std::optional<int> status = parseCommandLine(parser, app.arguments(), about))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("unknown argument \"%1\"").arg(parser.positionalArguments().first()));
    for (const auto &[name, description, value] : options) {
        if (!parser.isSet(QLatin1String(name)))
            continue;
        if (parser.value(QLatin1String(name)).isEmpty())
            return usage(QStringLiteral("--%1 needs a file name").arg(QLatin1String(name)));
        *value = QFileInfo(parser.value(QLatin1String(name))).absoluteFilePath();
    }
    if (boxLogPath.isEmpty() && refPath.isEmpty() && tablesPath.isEmpty() && argsPath.isEmpty() && configPath.isEmpty())
        return usage(QStringLiteral("nothing to write"));
    if (!argsPath.isEmpty() && (boxLogPath.isEmpty() || tablesPath.isEmpty()))
        return usage(QStringLiteral("--boxsim-args needs --box-log and --tables"));

    const TRefImage ref = referenceImage();
    const QByteArray tables(reinterpret_cast<const char *>(ref.Tables()), TRefImage::kTablesSize);
    const quint32 programSum = programChecksum(ref);
    const quint32 tableSum = tableChecksum(ref);

    QString error;
    const auto write = [&](const QString &path, const QByteArray &bytes, const QString &what) {
        if (!writeFile(path, bytes, error)) {
            err << "vindra-demodata: cannot write " << path << ": " << error << "\n";
            return false;
        }
        out << what.leftJustified(12) << path << "\n    " << bytes.size() << " bytes";
        return true;
    };

    if (!boxLogPath.isEmpty()) {
        const QByteArray log = trackDayLog();
        if (!write(boxLogPath, log, QStringLiteral("box log")))
            return kExitWrite;
        out << ", " << log.size() / kLogRecordSize << " records of " << kSamplesPerRecord << " samples\n";
    }
    if (!refPath.isEmpty()) {
        if (!write(refPath, QByteArray(reinterpret_cast<const char *>(ref.bytes.data()), TRefImage::kSize),
                   QStringLiteral("reference")))
            return kExitWrite;
        TLogData refData;
        decodeRefLog(ref, refData);
        out << ", software \"" << kIdentity << "\", program " << kProgramLength << " bytes, program sum "
            << hex8(programSum) << ", table sum " << hex8(tableSum) << ", " << refData.SampleCount / kSamplesPerRecord
            << " log records, a sample every " << ref.LogInterval() << "/100 s\n";
    }
    if (!tablesPath.isEmpty()) {
        if (!write(tablesPath, tables, QStringLiteral("tables")))
            return kExitWrite;
        out << ", table sum " << hex8(tableSum) << "\n";
    }
    if (!argsPath.isEmpty()) {
        const QString text = QStringLiteral("--identity %1\n--program-sum %2\n--table-sum %3\n--log %4\n--tables %5\n")
                                 .arg(QLatin1String(kIdentity), hex8(programSum), hex8(tableSum), boxLogPath, tablesPath);
        if (!write(argsPath, text.toUtf8(), QStringLiteral("boxsim args")))
            return kExitWrite;
        out << ":\n    " << QString(text).trimmed().replace(QLatin1Char('\n'), QLatin1String("\n    ")) << "\n";
    }
    if (!configPath.isEmpty()) {
        TCnfVars cfg;
        setConfigDefaults(cfg);
        cfg.setComPortName(QByteArray("COM7\0", 5));
        cfg.setPrmFileName(refPath);
        cfg.setReserved(1);
        if (!SaveConfig(cfg, configPath)) {
            err << "vindra-demodata: cannot write " << configPath << "\n";
            return kExitWrite;
        }
        out << QStringLiteral("config").leftJustified(12) << configPath << "\n    " << TCnfVars::kSize
            << " bytes, port COM7";
        if (!refPath.isEmpty())
            out << ", reference " << cfg.PrmFileName();
        out << "\n";
    }
    return 0;
}
