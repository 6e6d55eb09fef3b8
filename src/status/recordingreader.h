#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// A recording of the box's live status read back from its CSV file (see recordingformat.h)
// for the replay: the value columns by name with their numbers, per row the time and
// whether the box answered, and the rows' markers. A recording made before rows had
// markers (no "Marker" column) reads as one without markers.

// A row's marker: its notes joined by "; ".
struct RecordingMarker {
    qsizetype row;
    QString text;
    bool operator==(const RecordingMarker &) const = default;
};

struct StatusRecording {
    QStringList names;                       // the value columns, in the file's order
    std::vector<std::vector<double>> values; // values[column][row]; NaN where a field is empty
    std::vector<qint64> times;               // wall clock of each row, ms since 1970 UTC
    std::vector<double> seconds;             // since the recording began
    std::vector<quint8> answered;            // 1 when the box answered in the row's cycle
    std::vector<RecordingMarker> markers;    // the rows with a marker, in row order
    // The file ended inside a row (a recording cut short by a crash); that row is left out.
    bool lastRowCut = false;

    qsizetype rowCount() const { return qsizetype(seconds.size()); }
    // The marker of `row`, or empty.
    QString markerOf(qsizetype row) const;
    // The columns a user means by `name`: the one with exactly that name, else every column
    // whose name without its unit in brackets is `name` ("Lambda" gives both lambda
    // columns). Letter case does not matter. Empty when none fits.
    QList<int> columnsNamed(const QString &name) const;
};

struct StatusRecordingRead {
    StatusRecording recording;
    // Empty when the file was read; otherwise what is wrong, beginning with the line it is
    // on ("line 12: ...").
    QString error;
    int errorLine = 0;

    bool ok() const { return error.isEmpty(); }
};

// Reads a recording. A file that is not a recording, or is damaged, is refused with a text
// that says what is wrong and on which line; a file that ends inside its last row gives
// every row before it.
StatusRecordingRead readStatusRecording(const QString &path);
StatusRecordingRead parseStatusRecording(QByteArrayView bytes);
