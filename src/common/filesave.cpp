#include "filesave.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file as it stands before the save: whether it exists and, if so, its mode, owner
// and group, which the saved file keeps.
struct Target {
    bool exists = false;
    struct stat st { };
};

// Holds the existing file at `native` against a recording while it is replaced: a
// recording keeps an advisory lock on its file while it writes (see TWriteThroughFile), and
// a file being recorded to is never replaced, by any save of the program. The read lock
// taken here also keeps a recording from starting on the file until the save is done. The
// descriptor that holds it (close it to let go), -1 when there is nothing to hold (no
// locks on this file system), or -2 with the reason when a recording holds the file.
int holdAgainstRecording(const QString &path, const QByteArray &native, QString *reason)
{
    // A file may be writable without being readable; a write lock needs a descriptor open
    // for writing, and opening without O_TRUNC leaves the file as it is.
    bool forWriting = false;
    int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        forWriting = true;
        fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }
    if (fd < 0)
        return -1;
    struct flock lock { };
    lock.l_type = forWriting ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    int locked;
    do {
        locked = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0)
        return fd;
    const int error = errno;
    ::close(fd);
    if (error == EAGAIN || error == EACCES) {
        fail(reason,
             QCoreApplication::translate("TFileSave", "%1 er en optagelse, der skrives i, og erstattes ikke, mens den skrives")
                 .arg(path));
        return -2;
    }
    return -1; // a file system without locks
}

// Everything that would make the save fail, checked before anything is written. The
// temporary file goes into the folder of the file itself (a link's target folder).
bool inspect(const QString &path, Target &t, QString *reason)
{
    const QByteArray native = QFile::encodeName(path);
    QString folder = QFileInfo(path).absolutePath();
    if (::stat(native.constData(), &t.st) == 0) {
        t.exists = true;
        if (!S_ISREG(t.st.st_mode))
            return fail(reason, QCoreApplication::translate("TFileSave", "%1 er ikke en almindelig fil").arg(path));
        // Root may write anything; a file that nobody may write is refused all the same.
        if ((t.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail(reason, QCoreApplication::translate("TFileSave", "%1 er skrivebeskyttet").arg(path));
        if (::access(native.constData(), W_OK) != 0)
            return fail(reason, QStringLiteral("%1: %2").arg(path, systemText(errno)));
        folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    } else if (errno != ENOENT) {
        return fail(reason, QStringLiteral("%1: %2").arg(path, systemText(errno)));
    }
    struct stat dir { };
    const QByteArray nativeFolder = QFile::encodeName(folder);
    if (::stat(nativeFolder.constData(), &dir) != 0)
        return fail(reason, QStringLiteral("%1: %2").arg(folder, systemText(errno)));
    if (!S_ISDIR(dir.st_mode))
        return fail(reason, QCoreApplication::translate("TFileSave", "%1 er ikke en mappe").arg(folder));
    if (::access(nativeFolder.constData(), W_OK | X_OK) != 0)
        return fail(reason, QStringLiteral("%1: %2").arg(folder, systemText(errno)));
    return true;
}

} // namespace

bool checkSavable(const QString &path, QString *reason)
{
    Target t;
    if (!inspect(path, t, reason))
        return false;
    if (t.exists) {
        const int held = holdAgainstRecording(path, QFile::encodeName(path), reason);
        if (held == -2)
            return false;
        if (held >= 0)
            ::close(held);
    }
    return true;
}

bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *reason)
{
    Target t;
    if (!inspect(path, t, reason))
        return false;
    int held = -1;
    if (t.exists && (held = holdAgainstRecording(path, QFile::encodeName(path), reason)) == -2)
        return false;
    // Let go once the new file has taken the old one's place (or the save failed).
    const auto release = qScopeGuard([held] {
        if (held >= 0)
            ::close(held);
    });
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(reason, out.errorString());
    const auto cancel = [&](const QString &why) {
        out.cancelWriting();
        return fail(reason, why);
    };
    if (out.write(bytes.data(), bytes.size()) != bytes.size())
        return cancel(out.errorString());
    if (t.exists) {
        // The new file takes the old one's place with its owner, group and mode. Owner
        // first: a change of owner clears set-id bits, which the mode then puts back.
        const int fd = out.handle();
        if (::geteuid() == 0 && ::fchown(fd, t.st.st_uid, t.st.st_gid) != 0)
            return cancel(systemText(errno));
        if (::fchmod(fd, t.st.st_mode & 07777) != 0)
            return cancel(systemText(errno));
    }
    if (!out.commit())
        return fail(reason, out.errorString());
    return true;
}
