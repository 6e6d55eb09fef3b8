#pragma once

#include "statusvalues.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

// The bytes of a recording of the box's live status, as CSV (a header row, then a row per
// cycle) or as JSON lines (an object per cycle, with the same names and numbers). Both are
// UTF-8 with "." as decimal point whatever the locale; numbers are written unrounded, in
// the shortest form that reads back to the same double.
//
// The columns: the local time of the cycle (ISO 8601 with milliseconds and the offset from
// UTC, so the hour a clock is set back stays unambiguous), the seconds since the recording
// began, whether the box answered in the cycle (1 or 0), then every column of
// statusColumns(), and last the row's marker. A cycle without an answer has its values
// empty (null in JSON), never the last values again.
//
// The marker column holds the notes placed on a row (a knock, a value leaving its band, a
// moment the user marked), joined by "; "; empty in CSV and null in JSON for a row without
// one. Its text never holds a line break or another control character (each becomes a
// blank), so every row stays one line.

// One row of a recording: what one polling cycle got, stamped.
struct RecordingRow {
    QDateTime time;       // wall clock when the cycle ended
    qint64 elapsedMs = 0; // since the recording began
    bool answered = false;
    StatusValues values = noStatusValues(); // written only when answered
    QString marker;                         // the notes placed on this row, or empty
};

// Names of the three columns before the values.
inline constexpr char kRecordingTimeName[] = "Time";
inline constexpr char kRecordingElapsedName[] = "Elapsed [s]";
inline constexpr char kRecordingAnsweredName[] = "Answered";
// Name of the last column, the row's marker.
inline constexpr char kRecordingMarkerName[] = "Marker";
// Between two notes of one row's marker.
inline constexpr char kMarkerNoteSeparator[] = "; ";

// A note as a marker holds it: every control character a blank, blanks at the ends cut.
QString markerNoteText(const QString &note);
// The notes of one row as its marker's text, each cleaned as above, the empty ones left out.
QString joinMarkerNotes(const QStringList &notes);

// A column's name apart from its unit in brackets: "Water Temp [Gr C]" is "Water Temp" in
// "Gr C". A name that does not end in " [unit]" after some name is all name, with no unit.
struct ColumnNameParts {
    QString name;
    QString unit;
};
ColumnNameParts splitColumnName(const QString &column);

// Every column of a recording, in order: the three above, the status columns, the marker.
QStringList recordingColumnNames();

// 2024-05-01T14:03:22.123+02:00
QByteArray recordingTimeText(const QDateTime &time);

QByteArray csvHeader();
QByteArray csvRow(const RecordingRow &cycle);
QByteArray jsonLine(const RecordingRow &cycle);
