#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The columns of a recording of the box's live status, described once: the fixed columns
// around the values and the value columns' captions and units. The writers, the reader and
// the status layer's record table (which takes its columns' names from here) all read this
// table, so a file and the values it holds can never disagree.
//
// A row is the local time of its cycle, the seconds since the recording began, whether the
// box answered, the 46 values, and last the row's marker.

// Names of the three columns before the values.
inline constexpr char kRecordingTimeName[] = "Time";
inline constexpr char kRecordingElapsedName[] = "Elapsed [s]";
inline constexpr char kRecordingAnsweredName[] = "Answered";
// Name of the last column, the row's marker.
inline constexpr char kRecordingMarkerName[] = "Marker";

// One value column: its caption, its unit (empty for a count or a switch) and its name as
// a file's header holds it, the caption with the unit in brackets ("Water Temp [Gr C]").
struct TRecordingValueColumn {
    QString caption;
    QString unit;
    QString name;
};

// Most of the box's values give one column; the undriven wheels give one per wheel, and
// lambda one for volts and one for the air-fuel ratio.
inline constexpr int kRecordingValueCount = 46;

// The value columns in the order a row holds them.
const std::array<TRecordingValueColumn, kRecordingValueCount> &recordingValueColumns();

// One row's values in the order of recordingValueColumns(); NaN where a column has no value
// (every column of a cycle in which the box did not answer).
using TRecordingValues = std::array<double, kRecordingValueCount>;
// Every column empty.
TRecordingValues noRecordingValues();

// Every column of a recording, in order: Time, Elapsed, Answered, the values, the marker.
QStringList recordingColumnNames();
