#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Files the program reads (recordings, reference and comparison files, the configuration)
// are read only when they are regular files. A name may lead to a named pipe, which would
// hold the program for as long as nobody writes to it, or to a device such as /dev/zero,
// which never ends: both are refused at once, with a reason, before a byte is read. A
// regular file is read no further than the size it had when it was opened, or a cap the
// caller gives, so no read grows without a bound.

// Opens `path` for reading into `file`: looked at first, so no device or pipe is ever
// opened, then opened without waiting and looked at again through the opened descriptor,
// so a name changed in between is caught too. The size the file had then is put in `size`.
// Empty on success; otherwise why not, such as "No such file or directory" or "it is a
// named pipe, not a regular file", to follow "Cannot open <path>: ".
QString openRegularFile(const QString &path, QFile &file, qint64 *size = nullptr);

// Why a read of a file stopped short of the size it had when it was opened: another
// program emptied or shortened it meanwhile (a new recording onto the same name, a copy
// over it). In the windows' language.
QString fileChangedReason();

// Reads `length` bytes at `offset` of the file open on `fd` into `to`, with read() rather
// than through a mapping, which would end the program on SIGBUS should the file shrink
// under it. Empty on success; fileChangedReason() when the file ends sooner; else the
// system's text.
QString readFileAt(int fd, qint64 offset, char *to, qint64 length);

// What tells whether a file was written to while it was read: its size and the time of
// its last change.
struct TFileState {
    qint64 size = -1;
    qint64 changedNs = -1;
    bool operator==(const TFileState &) const = default;
};
TFileState fileState(int fd);

// Up to `max` bytes of the regular file at `path`, and never more than it held when it was
// opened. Nothing, with `reason` set as openRegularFile sets it, when it cannot be opened,
// is no regular file or cannot be read.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 max, QString *reason = nullptr);

// The whole of a small file of ours (a configuration file, a workspace) of at most `most`
// bytes. Nothing, with `error` set, when it cannot be read ("Cannot read <path>: <reason>")
// or holds more: `tooLarge` followed by " it is larger than <most> bytes".
std::optional<QByteArray> readSmallFile(const QString &path, qint64 most, const QString &tooLarge, QString &error);
