/*
 * Decodes raw log bytes into a channel set, record by record. Each non-empty sample is appended to
 * one shared TLogData, and its SampleCount serves as the next write index. Each record's
 * temperature, terminal 87 and counter bytes are copied into every sample taken from that record.
 */
#include "logdata.h"

#include "numberformat.h"

qint16 temperatureTenths(uchar raw)
{
    // Raw 0 gives (120 - 0) x 10 = 1200 tenths; raw 240 gives (120 - 150) x 10 = -300, that is
    // -30.0 degrees.
    return static_cast<qint16>(roundHalfEven((120.0 - raw * 150.0 / 240.0) * 10.0));
}

void decodeLogRecord(const uchar *record, TLogData &set)
{
    const qint16 air = temperatureTenths(record[28]);
    const qint16 water = temperatureTenths(record[29]);
    for (int s = 0; s < kSamplesPerRecord; ++s) {
        const uchar *sample = record + 4 * s;
        if (sample[1] == kEmptySample)
            continue;
        // A count outside 0..kMaxSamples ends the record here, so no write can land past the
        // channel arrays.
        if (set.SampleCount < 0 || set.SampleCount >= kMaxSamples)
            return;
        const int k = set.SampleCount;
        set.Ch[chLoad][k] = sample[0];
        set.Ch[chRpm][k] = sample[1];
        set.Ch[chPot][k] = sample[2];
        set.Ch[chLambda][k] = sample[3];
        set.Ch[chAirTemp][k] = air;
        set.Ch[chWaterTemp][k] = water;
        set.Ch[chKL87][k] = record[30];
        set.Ch[chCounter][k] = record[31];
        set.Ch[chSampleNo][k] = static_cast<qint16>(k);
        ++set.SampleCount;
    }
}

void decodeLog(QByteArrayView log, int recordCount, TLogData &set)
{
    set.SampleCount = 0;
    const int available = static_cast<int>(qMin<qsizetype>(log.size() / kLogRecordSize, kLogRecords));
    const int n = qBound(0, recordCount, available);
    const auto *bytes = reinterpret_cast<const uchar *>(log.data());
    for (int r = 0; r < n; ++r)
        decodeLogRecord(bytes + r * kLogRecordSize, set);
}
