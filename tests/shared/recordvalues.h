#pragma once

// What tests of records and recordings share: a 16-bit field of a box record written as the
// box sends it, and two values compared the way a recording keeps them.

#include <QByteArray>
#include <QtGlobal>

#include <cmath>

// Writes `v` into the two bytes at `offset`, the high byte first, as the box sends a field.
inline void put16(uchar *rec, int offset, quint16 v)
{
    rec[offset] = uchar(v >> 8);
    rec[offset + 1] = uchar(v);
}

inline void put16(QByteArray &rec, int offset, quint16 v)
{
    rec[offset] = char(v >> 8);
    rec[offset + 1] = char(v);
}

// Whether two values are the same as a recording holds them: equal, or both no value (NaN,
// an empty field), which no == finds equal.
inline bool sameValue(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}
