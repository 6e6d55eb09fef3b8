#pragma once

#include <QByteArrayView>
#include <QString>

// How every file of the program is saved: the bytes go to a temporary file in the same
// folder, which then takes the old file's place, so a failed or interrupted save leaves the
// old file whole. An existing file keeps its permission bits exactly and, when root saves
// it, its owner and group. A file without any write permission bit is refused whoever runs
// the program, and so is anything that is not a regular file, and so is a file that a
// recording is being written to (it holds an advisory lock on it, see TWriteThroughFile):
// such a file is never replaced. False with the reason on failure.
bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *reason = nullptr);

// Whether `path` can be saved as above: its folder exists and may be written, and an
// existing file is a regular file that may be written and no recording is writing. For checking before work whose
// result is to be saved.
bool checkSavable(const QString &path, QString *reason = nullptr);
