#pragma once

// A status record that changes from cycle to cycle, for recordings made by tests and
// benchmarks: every field moves, the signed fields (lambda among them) take both signs,
// the switches go on and off, and now and then the box stays silent.

#include "statustext.h"

#include <QByteArray>

inline QByteArray movingStatusRecord(int cycle)
{
    QByteArray r(kStatusRecordSize, '\0');
    for (int i = 0; i < kStatusRecordSize; ++i)
        r[i] = char((i * 37 + cycle * 11 + (i * cycle) % 251) & 0xFF);
    for (int i = 96; i < kStatusRecordSize; ++i)
        r[i] = char((cycle + i) % 3 == 0 ? 1 : 0);
    return r;
}

// Whether the box is silent in this cycle of a moving recording.
inline bool movingStatusSilent(int cycle)
{
    return cycle % 7 == 3;
}
