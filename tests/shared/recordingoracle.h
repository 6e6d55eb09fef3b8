#pragma once

#include "drive.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// An oracle for the reader of a recording (driveread.h): a deliberately simple second
// reading of the same bytes, which the tests and the fuzz target hold the reader against.
// It takes the whole file at once, one line after another, every row through the format's
// row rules and every marker through its marker rules, with none of the reader's quick
// road, chunks, halves read on two threads or columns narrowed to floats; what it gives is
// what the reader must give. It is no part of any program.

struct TOracleRecording {
    QStringList names;                       // the value columns, in the file's order
    std::vector<std::vector<double>> values; // values[column][row]; NaN where a field is empty
    std::vector<qint64> times;               // wall clock of each row, ms since 1970 UTC
    std::vector<double> seconds;             // since the recording began
    std::vector<quint8> answered;            // 1 when the box answered in the row's cycle
    std::vector<TDriveMarker> markers;       // the rows with a marker, in row order
    bool lastRowCut = false;                 // the file ended inside a row, which is left out

    qsizetype rowCount() const { return qsizetype(seconds.size()); }
};

struct TOracleRead {
    TOracleRecording recording;
    // Empty when the bytes were read; otherwise what is wrong, beginning with the line it is
    // on ("line 12: ...").
    QString error;
    int errorLine = 0;

    bool ok() const { return error.isEmpty(); }
};

TOracleRead oracleReadRecording(QByteArrayView bytes);
