#pragma once

#include "drive.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

// Reads a status recording (the CSV of recordingformat.h) into a drive: the same files are
// accepted and refused as by the replay's reader, with the same texts, but the numbers are
// parsed on every core and kept as floats where they fit. A column named "Marker" holds
// texts, not numbers, and may be absent.

struct TDriveRead {
    std::unique_ptr<TDrive> drive;
    // Empty when the file was read; otherwise what is wrong, beginning with its line
    // ("line 12: ...") when it is about a line.
    QString error;
    int errorLine = 0;

    bool ok() const { return error.isEmpty() && drive; }
};

TDriveRead readDrive(const QString &path);
// The same, from bytes in memory (tests, fuzzing). `threads` above 1 splits the rows.
TDriveRead parseDrive(QByteArrayView bytes, int threads = 2);
