#pragma once

#include "recordingcolumns.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The bytes of a recording of the box's live status, as CSV (a header row, then a row per
// cycle) or as JSON lines (an object per cycle, with the same names and numbers). Both are
// UTF-8 with "." as decimal point whatever the locale; numbers are written unrounded, in
// the shortest form that reads back to the same double.
//
// The columns are those of recordingcolumns.h: the local time of the cycle (ISO 8601 with
// milliseconds and the offset from UTC, so the hour a clock is set back stays
// unambiguous), the seconds since the recording began, whether the box answered in the
// cycle (1 or 0), then every value column, and last the row's marker (recordingmarkers.h).
// A cycle without an answer has its values empty (null in JSON), never the last values
// again.

enum class TRecordingFormat { Csv, JsonLines };

// One row of a recording: what one polling cycle got, stamped.
struct TRecordingRow {
    QDateTime time;       // wall clock when the cycle ended
    qint64 elapsedMs = 0; // since the recording began
    bool answered = false;
    TRecordingValues values = noRecordingValues(); // written only when answered
    QString marker;                                // the notes placed on this row, or empty
};

// 2024-05-01T14:03:22.123+02:00
QByteArray recordingTimeText(const QDateTime &time);

QByteArray csvHeader();
QByteArray csvRow(const TRecordingRow &cycle);
QByteArray jsonLine(const TRecordingRow &cycle);
