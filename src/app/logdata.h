#pragma once

#include <QByteArrayView>
#include <array>

// The box's log: 32-byte records. Bytes 4s..4s+3 (s = 0..6) are sample s: load, RPM/64
// (0xFF marks an empty sample), potmeter, lambda. Bytes 28..31 belong to all seven
// samples: air temperature, water temperature, terminal 87 voltage, record counter.
constexpr int kLogRecordSize = 32;
constexpr int kSamplesPerRecord = 7;
constexpr int kLogRecords = 256;
constexpr int kLogSize = kLogRecords * kLogRecordSize;       // 8192
constexpr int kMaxSamples = kLogRecords * kSamplesPerRecord; // 1792
constexpr uchar kEmptySample = 0xFF;

enum TChannel {
    chLoad, // units below (kChannelUnits)
    chRpm,
    chPot,
    chLambda,
    chAirTemp,
    chWaterTemp,
    chKL87,
    chCounter,  // record counter
    chSampleNo, // running number of the sample in the set
    kChannelCount
};
constexpr int kMeasuredChannels = 7; // chLoad .. chKL87

// A measured channel's unit and how a stored value becomes a value in it: value = stored x
// numerator / denominator (computed in that order, so every reader gets the same double),
// shown with `decimals` decimals in at least `width` characters. The panels, the plot views
// and `vindra-cli inspect` all read this one table.
struct TChannelUnit {
    const char *unit;
    double numerator;
    double denominator;
    int decimals;
    int width;
    double value(int stored) const { return stored * numerator / denominator; }
    double scale() const { return numerator / denominator; } // for a graph series
};
constexpr std::array<TChannelUnit, kMeasuredChannels> kChannelUnits{{
    {"%", 100.0, 256.0, 0, 0},   // chLoad
    {"RPM", 64.0, 1.0, 0, 0},    // chRpm
    {"%", 100.0, 256.0, 0, 0},   // chPot
    {"Volt", 1.0, 150.0, 1, 3},  // chLambda
    {"Gr C", 1.0, 10.0, 0, 0},   // chAirTemp
    {"Gr C", 1.0, 10.0, 0, 0},   // chWaterTemp
    {"Volt", 16.0, 210.0, 1, 4}, // chKL87
}};
constexpr const TChannelUnit &channelUnit(TChannel channel)
{
    return kChannelUnits[size_t(channel)];
}

// A decoded channel set: sample k of every channel belongs to the same moment.
struct TLogData {
    std::array<std::array<qint16, kMaxSamples>, kChannelCount> Ch{};
    qint32 SampleCount = 0;
};

// Temperature in tenths of a degree from its raw byte: raw 0 is 120.0, raw 255 -39.4.
qint16 temperatureTenths(uchar raw);

// Appends the non-empty samples of one record to the set.
void decodeLogRecord(const uchar *record, TLogData &set);

// Decodes the first `recordCount` records of `log` into `set` (starting empty). The count
// is clamped to the whole records that `log` holds and to 256, so no caller can make it
// read past the log.
void decodeLog(QByteArrayView log, int recordCount, TLogData &set);
