#pragma once

#include "recordingcolumns.h"
#include "statustable.h"

#include <QByteArrayView>
#include <QString>

#include <array>

// The box's status record as numbers: every value of the monitor in the unit its text
// shows, unrounded, one column each, as a recording holds them. The columns are the
// recording's value columns (recordingcolumns.h), whose names they take.

// One column of the record as numbers. Most rows give one column; the undriven wheels give
// one per wheel, and lambda one for volts and one for the air-fuel ratio, of which a record
// fills exactly one.
struct TStatusColumn {
    QString name; // the recording's name of the column, "Water Temp [Gr C]"
    int row;      // index into statusRows()
    int part;     // 0, or 1 for the second column of a row
    int offset;   // of the field it reads
    // The quantity it holds: the row's converter, or the one of the field's negatives.
    TStatusConverter converter;
};

constexpr int kStatusColumnCount = kStatusRowCount + 2;
static_assert(kStatusColumnCount == kRecordingValueCount, "a recording's value columns are the status columns");

const std::array<TStatusColumn, kStatusColumnCount> &statusColumns();

// The record's values in the order of statusColumns(); NaN where a column has no value in
// this record (the lambda column of the quantity the box does not send).
using TStatusValues = TRecordingValues;

TStatusValues statusValues(QByteArrayView record);
// Reads exactly kStatusRecordSize bytes from `record`; a null pointer reads as all zeros.
TStatusValues statusValues(const uchar *record);
// Every column empty: the values of a cycle in which the box did not answer.
TStatusValues noStatusValues();
