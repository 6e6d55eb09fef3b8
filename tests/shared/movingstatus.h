#pragma once

// A status record that changes from cycle to cycle, for recordings made by tests and
// benchmarks: every field moves, the signed fields (lambda among them) take both signs,
// the switches go on and off, and now and then the box stays silent. Also the writer's
// rows made of it, and a status row found by its caption.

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

// The writer's row of a cycle of a moving recording, stamped with `time` and
// `elapsedMs`: the record's values, or none when the box is silent in that cycle.
inline TRecordingRow movingRecordingRow(int cycle, const QDateTime &time, qint64 elapsedMs)
{
    TRecordingRow c;
    c.time = time;
    c.elapsedMs = elapsedMs;
    c.answered = !movingStatusSilent(cycle);
    if (c.answered)
        c.values = statusValues(movingStatusRecord(cycle));
    return c;
}

// The row of the status value whose caption, without its padding, is `caption`; -1 when
// there is none.
inline int statusRowOf(const char *caption)
{
    const auto &rows = statusRows();
    for (int i = 0; i < kStatusRowCount; ++i)
        if (QString::fromLatin1(rows[size_t(i)].caption).trimmed() == QLatin1String(caption))
            return i;
    return -1;
}

// Writes a whole day of a moving recording (five cycles a second) to `path`, as the
// writer would, for benchmarks that read or draw a day. False when it cannot be written.
constexpr int kMovingDayRows = 24 * 3600 * 5;
inline bool writeMovingDay(const QString &path)
{
    QFile day(path);
    if (!day.open(QIODevice::WriteOnly))
        return false;
    const QDateTime start = QDateTime::currentDateTime();
    day.write(csvHeader());
    for (int cycle = 0; cycle < kMovingDayRows; ++cycle)
        if (day.write(csvRow(movingRecordingRow(cycle, start.addMSecs(qint64(cycle) * 200), qint64(cycle) * 200))) < 0)
            return false;
    return day.flush();
}
