/*
 * Reads the fields of the reference record, computes its two checksums, decodes its reference log
 * and loads a .prm file into it. The readers copy the file's bytes into the fixed-size record, and
 * the accessors and checksums then read that record at fixed offsets.
 */
#include "refimage.h"

#include "regularfile.h"

#include <QtEndian>

#include <algorithm>

qint32 TRefImage::ProgramLength() const
{
    return qFromLittleEndian<qint32>(bytes.data());
}

quint16 TRefImage::LogInterval() const
{
    return qFromLittleEndian<quint16>(bytes.data() + kLogIntervalOffset);
}

quint32 programChecksum(const TRefImage &ref)
{
    constexpr qint64 kProgramMemory = 0x20000;
    const qint64 n = ref.ProgramLength();
    quint32 sum = 0;
    // A negative length sums no bytes, and one past the record stops at the record's end.
    const qint64 inside = std::clamp<qint64>(n, 0, TRefImage::kSize - TRefImage::kProgramOffset);
    for (qint64 i = 0; i < inside; ++i)
        sum += ref.bytes[TRefImage::kProgramOffset + i];
    // Only a length below 0x20000 adds fill, e.g. n = 0x1000 adds 0x1F000 × 0xFF. A negative n
    // counts as more fill than the whole memory.
    if (kProgramMemory - n > 0)
        sum += static_cast<quint32>(kProgramMemory - n) * 0xFFu;
    return sum;
}

quint32 tableChecksum(const TRefImage &ref)
{
    quint16 x = 0;
    for (int i = 0; i < TRefImage::kTablesSize; i += 2)
        x ^= qFromLittleEndian<quint16>(ref.Tables() + i);
    return quint32(x) + 0x18000000u;
}

void decodeRefLog(const TRefImage &ref, TLogData &set)
{
    set.SampleCount = 0;
    for (int r = 0; r < kLogRecords; ++r) {
        const uchar *record = ref.RefLog() + r * kLogRecordSize;
        int sum = 0;
        for (int i = 0; i < kLogRecordSize; ++i)
            sum += record[i];
        // A byte is at most 0xFF, so this sum is reached only by a record of all 0xFF bytes, which
        // ends the decoding.
        if (sum == kLogRecordSize * 0xFF)
            break;
        decodeLogRecord(record, set);
    }
}

TPrmRead readPrmBytes(QByteArrayView file, TRefImage &ref)
{
    if (file.size() < TRefImage::kMinFileSize)
        return TPrmRead::TooShort;
    const qsizetype n = qMin<qsizetype>(file.size(), TRefImage::kSize);
    ref.bytes.fill(0);
    std::copy_n(reinterpret_cast<const uchar *>(file.data()), n, ref.bytes.begin());
    return TPrmRead::Ok;
}

TPrmRead readPrmFile(const QString &path, TRefImage &ref, QString *reason)
{
    // A regular file only: a pipe would hold the program, and a device would be read as if
    // it were a reference (/dev/zero as one of zeros).
    const std::optional<QByteArray> bytes = readRegularFile(path, TRefImage::kSize, reason);
    if (!bytes)
        return TPrmRead::CannotOpen;
    return readPrmBytes(*bytes, ref);
}
