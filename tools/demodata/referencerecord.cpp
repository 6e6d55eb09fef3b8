#include "referencerecord.h"

#include "enginerun.h"
#include "trackday.h"

#include <QtEndian>

#include <cmath>

namespace demodata {

namespace {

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
    struct Op {
        uchar first;
        int length;
    };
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
            b[0x000 + 16 * l + r] = toByte(38 + l * 11.5 + 14 * rpmBump);            // injection, 1/16 ms
            b[0x100 + 16 * l + r] = toByte(20 + r * 4.2 + (15 - l) * 3.1 - 2 * l);   // advance, 0.5 degrees
            b[0x300 + 16 * l + r] = toByte(128 + (l > 10 ? (l - 10) * 3 : 0));       // lambda target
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

} // namespace

TRefImage referenceImage()
{
    TRefImage ref;
    qToLittleEndian(qint32(kProgramLength), ref.bytes.data());
    const QByteArray program = programBytes();
    std::copy(program.begin(), program.end(), ref.bytes.begin() + TRefImage::kProgramOffset);
    std::fill(ref.bytes.begin() + TRefImage::kProgramOffset + kProgramLength,
              ref.bytes.begin() + TRefImage::kRefLogOffset, uchar(0xFF));

    std::fill_n(ref.RefLog(), kLogSize, uchar(0xFF));
    const QByteArray log = baseRunLog();
    std::copy(log.begin(), log.end(), ref.RefLog());

    const QByteArray tables = tableBytes();
    std::copy(tables.begin(), tables.end(), ref.Tables());
    return ref;
}

} // namespace demodata
