#pragma once

// Small builders for logs, reference records and comparison files, shared by the tests.

#include <QByteArray>
#include <QtEndian>
#include <array>

namespace fx {

struct Sample {
    uchar load = 0, rpm = 0, pot = 0, lambda = 0;
};

// One 32-byte log record: seven samples and the shared bytes.
inline QByteArray logRecord(const std::array<Sample, 7> &s, uchar air, uchar water, uchar kl87, uchar counter)
{
    QByteArray r(32, '\0');
    for (int i = 0; i < 7; ++i) {
        r[4 * i] = char(s[i].load);
        r[4 * i + 1] = char(s[i].rpm);
        r[4 * i + 2] = char(s[i].pot);
        r[4 * i + 3] = char(s[i].lambda);
    }
    r[28] = char(air);
    r[29] = char(water);
    r[30] = char(kl87);
    r[31] = char(counter);
    return r;
}

// A record of seven equal samples.
inline QByteArray uniformRecord(Sample s, uchar air = 100, uchar water = 50, uchar kl87 = 180, uchar counter = 0)
{
    std::array<Sample, 7> all;
    all.fill(s);
    return logRecord(all, air, water, kl87, counter);
}

inline QByteArray erasedRecord()
{
    return QByteArray(32, char(0xFF));
}

// A reference record (67584 bytes) with a program, a reference log (the rest erased) and
// tables filled with zero bytes.
inline QByteArray prmBytes(const QByteArray &program, const QByteArray &refLog, quint16 logInterval = 0)
{
    QByteArray r(0x10800, '\0');
    qToLittleEndian(qint32(program.size()), r.data());
    r.replace(4, program.size(), program);
    QByteArray log = refLog.left(8192);
    log += QByteArray(8192 - log.size(), char(0xFF));
    r.replace(0xD000, 8192, log);
    qToLittleEndian(logInterval, r.data() + 0xFE9C);
    return r;
}

// A comparison file (82136 bytes) from its parts.
inline QByteArray cmpBytes(const QByteArray &prm, qint32 sampleCount, quint32 tableSum, quint32 programSum,
                           const QByteArray &swName, const QByteArray &boxLog)
{
    QByteArray f = prm.leftJustified(0x10800, '\0', true);
    f += QByteArray(6144, '\0');
    QByteArray info(216, '\0');
    qToLittleEndian(sampleCount, info.data());
    qToLittleEndian(tableSum, info.data() + 4);
    qToLittleEndian(programSum, info.data() + 8);
    info.replace(12, qMin<int>(swName.size(), 201), swName.left(201));
    f += info;
    f += boxLog.leftJustified(8192, '\0', true);
    return f;
}

} // namespace fx
