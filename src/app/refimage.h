#pragma once

#include "logdata.h"

#include <QByteArrayView>
#include <QString>
#include <array>

// The reference record, the whole content of a .prm file (a longer file is read only up
// to this size):
//   0x0000 4     ProgramLength  n, signed little-endian
//   0x0004 n     Program        the box's program, up to offset 0xCFFF
//   0xD000 8192  RefLog         256 log records; unused ones erased (all 0xFF)
//   0xF000 6144  Tables         the box's tables; LogInterval is the little-endian word
//                               at record offset 0xFE9C
struct TRefImage {
    static constexpr int kSize = 0x10800; // 67584
    static constexpr int kProgramOffset = 4;
    static constexpr int kProgramArea = 0xD000 - kProgramOffset;
    static constexpr int kRefLogOffset = 0xD000;
    static constexpr int kTablesOffset = 0xF000;
    static constexpr int kTablesSize = 6144;
    static constexpr int kLogIntervalOffset = 0xFE9C;
    // A .prm file must reach the tables; a shorter one is no reference file.
    static constexpr int kMinFileSize = kTablesOffset;

    std::array<uchar, kSize> bytes{};

    qint32 ProgramLength() const;
    quint16 LogInterval() const;
    uchar *RefLog() { return bytes.data() + kRefLogOffset; }
    const uchar *RefLog() const { return bytes.data() + kRefLogOffset; }
    uchar *Tables() { return bytes.data() + kTablesOffset; }
    const uchar *Tables() const { return bytes.data() + kTablesOffset; }
    QByteArrayView view() const { return QByteArrayView(reinterpret_cast<const char *>(bytes.data()), kSize); }
};
static_assert(sizeof(TRefImage) == TRefImage::kSize);

// Program checksum over a 128 KiB program memory: the stored program bytes, then 0xFF for
// every byte up to 0x20000. A program length beyond the record sums only what lies inside
// the record.
quint32 programChecksum(const TRefImage &ref);

// XOR of the 3072 little-endian words of the tables, plus 0x18000000.
quint32 tableChecksum(const TRefImage &ref);

// Decodes the reference log into `set` up to the first erased record.
void decodeRefLog(const TRefImage &ref, TLogData &set);

enum class TPrmRead { Ok, TooShort, CannotOpen };

// Takes the bytes of a .prm file as the record: refused when shorter than the start of
// the tables, leaving the record as it was; otherwise the record is cleared and gets the
// first 67584 bytes (fewer for a shorter file, the rest zero), so no byte of an earlier
// file survives.
TPrmRead readPrmBytes(QByteArrayView file, TRefImage &ref);

// Reads a .prm file from disk the same way. CannotOpen, with `reason` set, when it cannot
// be read or is no regular file (a pipe, a device).
TPrmRead readPrmFile(const QString &path, TRefImage &ref, QString *reason = nullptr);
