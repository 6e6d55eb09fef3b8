#include "enginerun.h"

#include <algorithm>
#include <cmath>

namespace demodata {

namespace {

double square(double x)
{
    return x * x;
}

// Raw load at wide-open throttle: the engine's filling peaks around 5200 RPM.
double fullLoad(double rpm)
{
    return std::max(150.0, 236.0 - 6.4e-6 * square(rpm - 5200.0));
}

} // namespace

uchar toByte(double v, int hi)
{
    return uchar(std::clamp<long>(std::lround(v), 0, hi));
}

void EngineRun::drive(const Step &s)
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

QByteArray EngineRun::log(int records)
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

double EngineRun::idleRpm() const
{
    return 880.0 + std::max(0.0, 55.0 - water) * 12.0;
}

void EngineRun::idleSample()
{
    rpm += (idleRpm() - rpm) * 0.35;
    pot += (kPotClosed - pot) * 0.8;
    takeSample();
}

void EngineRun::takeSample()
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

} // namespace demodata
