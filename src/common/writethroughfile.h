#pragma once

#include <QByteArrayView>
#include <QString>

// A file that grows in place and takes each piece written to it through to the disk before
// the write returns: the bytes go to the system at once and are synced, so a crash or a
// power loss costs at most the piece in progress. Recordings use it, where a temporary file
// renamed at the end would lose everything on a crash.
//
// The first failure closes the file for good and keeps a text that says what went wrong;
// a piece that was only partly written is cut off again, so the file ends after the last
// whole piece.
class TWriteThroughFile
{
public:
    TWriteThroughFile() = default;
    ~TWriteThroughFile();
    TWriteThroughFile(const TWriteThroughFile &) = delete;
    TWriteThroughFile &operator=(const TWriteThroughFile &) = delete;

    // Creates `path`, or empties it if it exists. A file without any write permission bit is
    // refused, whoever runs the program, as is a folder, and so is a file that another
    // recording is writing (it holds an advisory lock on it until it closes the file): that
    // file is left as it is. With `onlyNew` a file that exists, however it came there, is
    // refused and left as it is (alreadyExists() then says so): for names the program
    // chooses itself, which must never empty a file.
    bool create(const QString &path, bool onlyNew = false);
    bool alreadyExists() const { return m_exists; }
    // Writes to a descriptor that is already open (standard output); `name` is how the
    // messages call it. The descriptor is not closed here. A file that has no name when it
    // is attached (one created and removed at once, as test harnesses capture output) is
    // written as it is: only a name lost while writing counts as the file deleted.
    void attach(int fd, const QString &name);

    // A descriptor that turns readable when the program is asked to stop. A write to a
    // pipe, terminal or socket that waits for its reader to take more gives up then, as
    // a failure: a reader that never reads cannot hold the program. -1: none.
    void setStopDescriptor(int fd) { m_stopFd = fd; }

    // Writes all of `bytes` and syncs them. False on failure, which closes the file.
    bool write(QByteArrayView bytes);
    // Writes `bytes` in place of the last piece written, synced as write() does: a piece
    // that must be completed after it was written (a note for the last row of a
    // recording that stops). Only for a regular file created here; false on failure, which
    // closes the file with the piece cut off.
    bool rewriteLast(QByteArrayView bytes);
    // Closes the file; false if the system reports an error on closing.
    bool close();

    bool isOpen() const { return m_fd >= 0; }
    QString name() const { return m_name; }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &error);

    int m_fd = -1;
    int m_stopFd = -1;
    bool m_exists = false;  // the last create(onlyNew) found the file there
    bool m_owned = false;   // opened here, so closed and cut back here
    bool m_regular = false; // a regular file: it can be cut back
    bool m_named = false;   // a regular file with a name when writing began: its removal is a failure
    qint64 m_written = 0;   // end of the last whole piece
    qint64 m_lastStart = 0; // where the last piece begins
    QString m_name;
    QString m_error;
};
