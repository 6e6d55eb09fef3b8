#include "content.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace boxsim {

namespace {

// A small fixed-seed generator, so the default contents never change between runs.
struct Noise {
    uint32_t state;
    double unit()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
    double pm(double amplitude) { return (unit() * 2 - 1) * amplitude; }
};

uint8_t toByte(double v, long hi = 255)
{
    return uint8_t(std::clamp<long>(std::lround(v), 0, hi));
}

uint16_t toWord(double v)
{
    return uint16_t(std::clamp<long>(std::lround(v), 0, 65535));
}

int16_t toSigned(double v)
{
    return int16_t(std::clamp<long>(std::lround(v), -32768, 32767));
}

void putWord(Bytes &b, size_t offset, uint16_t v)
{
    b[offset] = uint8_t(v >> 8);
    b[offset + 1] = uint8_t(v & 0xFF);
}

// Raw log units: load and potmeter in 1/256, lambda in 1/150 V; temperatures by the
// logger's rule raw = (120 - degrees) * 240 / 150; terminal 87 in 16/210 V.
struct LogSample {
    double rpm, load, pot, lambda;
};

uint8_t logTempRaw(double degrees)
{
    return toByte((120.0 - degrees) * 240.0 / 150.0);
}

std::vector<LogSample> engineRun(size_t count)
{
    constexpr size_t kEndIdle = 60;
    Noise noise{0x3A7D5C19u};
    std::vector<LogSample> s;
    s.reserve(count + 64);
    double rpm = 1250;
    bool rich = false;
    int sinceSwitch = 0;
    // Closed-loop lambda: the probe flips between lean and rich every few samples.
    const auto switching = [&] {
        if (++sinceSwitch >= 2 + int(noise.unit() * 2)) {
            sinceSwitch = 0;
            rich = !rich;
        }
        return rich ? 112 + noise.pm(8) : 22 + noise.pm(8);
    };
    const size_t driving = count - kEndIdle;

    // Cold start: fast idle settling down, warm-up enrichment.
    for (int i = 0; i < 70; ++i) {
        rpm = 850 + 400 * std::exp(-i / 20.0) + noise.pm(20);
        s.push_back({rpm, 22 + noise.pm(3), 3 + noise.pm(2), 106 + noise.pm(6)});
    }
    // Town driving at part load.
    for (int i = 0; i < 180; ++i) {
        rpm = 2300 + 800 * std::sin(i / 9.0) + noise.pm(40);
        const double throttle = std::sin(i / 9.0 + 0.6);
        s.push_back({rpm, 85 + 30 * throttle + noise.pm(5), 55 + 25 * throttle + noise.pm(5), switching()});
    }
    // Full-load pulls from low RPM to the limiter, each a little different so that together
    // they cover every RPM step; coasting with fuel cut and some cruising in between.
    for (int pull = 0; s.size() < driving; ++pull) {
        rpm = 1450 + (pull * 23) % 64;
        const double rate = 115 + 19 * (pull % 4);
        while (rpm < 6700) {
            const double x = (rpm - 1450) / 5250;
            const double load = 214 + 26 * std::sin(std::numbers::pi * x * 0.9) + noise.pm(4);
            s.push_back({rpm, load, 243 + noise.pm(4), 132 + noise.pm(6)});
            rpm += rate * (1.0 - 0.35 * x) + noise.pm(12);
        }
        for (int i = 0; i < 14; ++i) {
            rpm = std::max(1900.0, rpm - 330 + noise.pm(30));
            s.push_back({rpm, 10 + noise.pm(2), 0, 8 + noise.pm(3)});
        }
        for (int i = 0; i < 45; ++i) {
            rpm = 2600 + 350 * std::sin(i / 7.0 + pull) + noise.pm(40);
            s.push_back({rpm, 95 + 15 * std::sin(i / 5.0) + noise.pm(5), 60 + 10 * std::sin(i / 5.0), switching()});
        }
    }
    s.resize(driving);
    // Back to idle, warm now.
    for (size_t i = 0; i < kEndIdle; ++i) {
        rpm = 860 + noise.pm(25);
        s.push_back({rpm, 20 + noise.pm(3), 2 + noise.pm(2), switching()});
    }
    return s;
}

} // namespace

Bytes defaultLog()
{
    constexpr size_t kSamples = 7;
    constexpr size_t kEmptyAtEnd = 2;
    const size_t count = kDefaultLogRecords * kSamples - kEmptyAtEnd;
    const std::vector<LogSample> run = engineRun(count);

    Bytes log(kDefaultLogRecords * kLogRecordSize, 0xFF);
    for (size_t r = 0; r < kDefaultLogRecords; ++r) {
        uint8_t *rec = log.data() + r * kLogRecordSize;
        for (size_t i = 0; i < kSamples; ++i) {
            const size_t k = r * kSamples + i;
            if (k >= run.size())
                break; // left as 0xFF: an empty sample
            const LogSample &v = run[k];
            rec[4 * i] = toByte(v.load);
            rec[4 * i + 1] = toByte(v.rpm / 64.0, 254); // 255 would mark an empty sample
            rec[4 * i + 2] = toByte(v.pot);
            rec[4 * i + 3] = toByte(v.lambda);
        }
        const double k = double(r * kSamples);
        const double water = 88 - 68 * std::exp(-k / 300.0);
        const double air = 21 + 9 * k / double(count);
        const double volts = 14.0 + 0.15 * std::sin(k / 40.0) - (run[size_t(k)].rpm < 1000 ? 0.3 : 0.0);
        rec[28] = logTempRaw(air);
        rec[29] = logTempRaw(water);
        rec[30] = toByte(volts * 210.0 / 16.0);
        rec[31] = uint8_t(r & 0xFF);
    }
    return log;
}

Bytes defaultTables()
{
    Bytes t(kTablesSize);
    for (size_t i = 0; i < kTablesSize; ++i) {
        const size_t map = i / 256, row = (i / 16) % 16, col = i % 16;
        t[i] = uint8_t((20 + map * 7 + row * 9 + col * 5) & 0xFF);
    }
    t[kLogIntervalOffset] = uint8_t(kDefaultLogInterval & 0xFF);
    t[kLogIntervalOffset + 1] = uint8_t(kDefaultLogInterval >> 8);
    return t;
}

Bytes readMemory(const Bytes &tables, uint16_t address, uint16_t length)
{
    Bytes out(length, 0xFF);
    for (size_t i = 0; i < length; ++i) {
        const size_t a = size_t(address) + i;
        if (a < tables.size())
            out[i] = tables[a];
    }
    return out;
}

Bytes StatusEngine::next()
{
    using std::numbers::pi;
    const double t = step_ * 0.2; // seconds since the first poll
    ++step_;

    // RPM sweeps between 800 and 6500 every 24 s; rising means pulling, falling coasting.
    const double phase = 2 * pi * t / 24.0;
    const double sweep = (1 - std::cos(phase)) / 2; // 0..1
    const double rpm = 800 + 5700 * sweep;
    const double loadPct = std::clamp(20 + 78 * std::sin(phase), 4.0, 98.0);
    const double water = 90 - 70 * std::exp(-t / 60.0);
    const double air = 25 + 5 * std::sin(t / 50.0);
    const double speed = rpm / 6500 * 160;
    const bool wot = loadPct > 90;
    const bool coasting = loadPct < 10;
    const bool probeHigh = int(t / 0.6) % 2 == 1;
    const double lambdaVolts = wot ? 0.88 : coasting ? 0.05 : probeHigh ? 0.80 : 0.15;
    const double chokePct = std::max(0.0, 30 * (1 - (water - 20) / 50));
    const double injMs = (1.8 + 10 * loadPct / 100) * (1 + chokePct / 100);
    const double cycleMs = 120000 / rpm;
    const bool acSwitch = int(t / 15) % 2 == 1;
    if (loadPct > 80 && step_ % 7 == 0)
        ++knock1_;
    if (loadPct > 85 && step_ % 11 == 0)
        ++knock2_;
    if (step_ % 97 == 0)
        ++otErrors_;

    Bytes b(kStatusSize, 0);
    putWord(b, 0, uint16_t(step_)); // poll counter; not shown by the monitor
    putWord(b, 42, toWord((speed + 0.3 * std::sin(t)) * 100));
    putWord(b, 44, toWord((speed - 0.3 * std::sin(t)) * 100));
    putWord(b, 46, toWord((120 - water) * 3840 / 150));
    putWord(b, 48, toWord((120 - air) * 3840 / 150));
    putWord(b, 50, toWord((0.5 + 4.0 * loadPct / 100) * 787));
    putWord(b, 52, toWord((1.0 + 3.5 * loadPct / 100) * 620));
    putWord(b, 54, toWord(rpm / 0.9408));
    putWord(b, 56, uint16_t(otErrors_));
    putWord(b, 58, uint16_t(toSigned((10 + 20 * sweep) / 0.75)));
    putWord(b, 60, uint16_t(toSigned((5 + 15 * sweep - 8 * (1 - sweep)) / 0.75)));
    putWord(b, 62, toWord(speed * 100));
    putWord(b, 64, toWord((1.0 + 3.2 * loadPct / 100) * 787));
    putWord(b, 66, toWord((13.9 + 0.2 * std::sin(t / 3)) * 210));
    putWord(b, 68, uint16_t(toSigned(lambdaVolts * 2457)));
    putWord(b, 70, uint16_t(knock1_));
    putWord(b, 72, uint16_t(knock2_));
    putWord(b, 74, toWord(loadPct * 38.4));
    putWord(b, 76, toWord((loadPct * 0.9 + 5 * sweep) * 38.4));
    putWord(b, 78, toWord(injMs * 1250));
    putWord(b, 80, toWord(32768 * (1 + chokePct / 100)));
    putWord(b, 82, toWord((120 - (35 - 25 * loadPct / 100 + 5 * sweep)) / 0.75));
    putWord(b, 84, toWord((45 + 10 * sweep) / 0.75));
    putWord(b, 86, toWord(std::min(99.0, injMs / cycleMs * 100) * 65536 / 100));
    putWord(b, 88, uint16_t(toSigned((rpm < 1200 ? 32 + 3 * std::sin(t) : 18) * 300)));
    putWord(b, 90, uint16_t(3 + step_ % 3));
    putWord(b, 92, toWord(sweep * 80 * 65536 / 100));
    putWord(b, 94, toWord(sweep * 60 * 65536 / 100));
    b[96] = 1;                                  // KL15
    b[97] = 1;                                  // main relay
    b[98] = 1;                                  // fuel pump
    b[99] = water > 40;                         // lambda relay (probe heater)
    b[100] = water > 60 && int(t / 7) % 2 == 1; // evaporation valve
    b[101] = acSwitch && rpm > 900;             // AC compressor
    b[102] = t < 3;                             // error lamp: bulb check after start
    b[103] = 0;                                 // EML/traction
    b[104] = rpm > 6200;                        // shift light
    b[105] = coasting;                          // brake
    b[106] = t < 2;                             // immobiliser until the key is read
    b[107] = acSwitch;                          // AC switch
    b[108] = acSwitch && rpm > 900;             // AC feedback
    b[109] = loadPct < 8;                       // idle switch
    b[kStatusWotOffset] = wot;                  // wide-open throttle
    b[111] = 1;                                 // OT sync
    b[112] = t > 0.4;                           // camshaft sync
    b[113] = rpm < 1000;                        // park/neutral
    return b;
}

} // namespace boxsim
