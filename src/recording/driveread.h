#pragma once

#include "drive.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

// The one reader of a recording of the live status (the CSV of recordingformat.h): every
// program and test reads a recording into a drive through it. A file is accepted or refused
// by the header and row rules of recordingparse.h, with their texts and the line a fault is
// on; the numbers are parsed on every core and kept as floats where they fit. A column named
// "Marker" holds texts, not numbers (recordingmarkers.h), and may be absent.

struct TDriveRead {
    std::unique_ptr<TDrive> drive;
    // Empty when the file was read; otherwise what is wrong, beginning with its line
    // ("line 12: ...") when it is about a line.
    QString error;
    int errorLine = 0;

    bool ok() const { return error.isEmpty() && drive; }
};

// How a file is read: a chunk at a time, on `threads` threads (0: as many as help, at most
// two). `afterChunk`, when set, is called on the reading thread after each chunk with the
// offset it ended at (tests change the file there).
inline constexpr qint64 kDriveReadChunkBytes = 4 << 20;
struct TDriveReadOptions {
    qint64 chunkBytes = kDriveReadChunkBytes;
    int threads = 0;
    std::function<void(qint64 offset)> afterChunk;
};

// A file that another program empties or shortens while it is read gives the error
// "Cannot read <path>: the file changed while it was read"; one that grows meanwhile (a
// recording still being written) reads as large as it was when it was opened.
TDriveRead readDrive(const QString &path, const TDriveReadOptions &options = {});
// The same, from bytes in memory (tests, fuzzing). `threads` above 1 splits the rows.
TDriveRead parseDrive(QByteArrayView bytes, int threads = 2);
