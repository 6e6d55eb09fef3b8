#pragma once

// A status record that changes from cycle to cycle, for recordings made by tests and
// benchmarks: every field moves, the signed fields (lambda among them) take both signs,
// the switches go on and off, and now and then the box stays silent.

#include "recordingformat.h"
#include "statustext.h"
#include "statusvalues.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>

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

// Writes a whole day of a moving recording (five cycles a second) to `path`, as the
// recorder would, for benchmarks that read or draw a day. False when it cannot be written.
constexpr int kMovingDayRows = 24 * 3600 * 5;
inline bool writeMovingDay(const QString &path)
{
    QFile day(path);
    if (!day.open(QIODevice::WriteOnly))
        return false;
    const QDateTime start = QDateTime::currentDateTime();
    day.write(csvHeader());
    for (int cycle = 0; cycle < kMovingDayRows; ++cycle) {
        StatusCycle c;
        c.time = start.addMSecs(qint64(cycle) * 200);
        c.elapsedMs = qint64(cycle) * 200;
        c.answered = !movingStatusSilent(cycle);
        if (c.answered)
            c.values = statusValues(movingStatusRecord(cycle));
        if (day.write(csvRow(c)) < 0)
            return false;
    }
    return day.flush();
}
