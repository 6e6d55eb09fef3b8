#pragma once

// The demo's engine: a driver's plan of manoeuvres, turned into the box's log samples by a
// simple engine, and the random numbers that make every lap a little different.

#include "logdata.h"

#include <QByteArray>
#include <QtGlobal>

#include <cmath>
#include <vector>

namespace demodata {

constexpr quint16 kLogInterval = 20; // hundredths of a second a sample
constexpr double kSampleSeconds = kLogInterval / 100.0;

// splitmix64: small, fast and the same on every platform, unlike the standard
// distributions.
class Rng
{
public:
    explicit Rng(quint64 seed)
        : state(seed)
    {
    }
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

// A value as a byte of the log, rounded and clamped to 0..hi.
uchar toByte(double v, int hi = 255);

enum class Manoeuvre { Idle, Cruise, Pull, Shift, Brake };

struct Step {
    Manoeuvre what;
    double seconds = 0; // Idle, Cruise: how long
    double rpm = 0;     // Cruise: speed held; Pull: where the driver shifts; Brake: where braking ends
    double pot = 0;     // Cruise: throttle, raw
    double rate = 0;    // Pull: RPM gained per second at full load; Shift: RPM ratio of the next gear
};

inline Step idle(double seconds)
{
    return {Manoeuvre::Idle, seconds};
}
inline Step cruise(double seconds, double rpm, double pot)
{
    return {Manoeuvre::Cruise, seconds, rpm, pot};
}
inline Step pull(double toRpm, double rate)
{
    return {Manoeuvre::Pull, 0, toRpm, 0, rate};
}
inline Step shift(double ratio)
{
    return {Manoeuvre::Shift, 0, 0, 0, ratio};
}
inline Step brake(double toRpm)
{
    return {Manoeuvre::Brake, 0, toRpm};
}

struct Sample {
    uchar load, rpm, pot, lambda, air, water, kl87;
};

constexpr double kPotClosed = 7;     // the potmeter's reading with the throttle shut
constexpr double kPotOpen = 240;     // and wide open
constexpr double kSensorWarmUp = 20; // seconds before the lambda probe is hot

class EngineRun
{
public:
    EngineRun(quint64 seed, double water, double ambient)
        : rng(seed)
        , water(water)
        , air(ambient)
        , ambient(ambient)
    {
    }

    void drive(const Step &s);
    // The first `records` records, the last ones filled with idling in the pits.
    QByteArray log(int records);

private:
    static int steps(double seconds) { return int(std::lround(seconds / kSampleSeconds)); }

    // A cold engine idles faster.
    double idleRpm() const;
    void idleSample();
    void takeSample();

    Rng rng;
    double rpm = 1000, pot = kPotClosed, load = 30, lambda = 68, lambdaPhase = 0;
    double water, air, ambient;
    double time = 0;
    std::vector<Sample> samples;
};

} // namespace demodata
