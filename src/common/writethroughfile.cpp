#include "writethroughfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

TWriteThroughFile::~TWriteThroughFile()
{
    close();
}

bool TWriteThroughFile::create(const QString &path, bool onlyNew)
{
    close();
    m_error.clear();
    m_exists = false;
    m_name = QDir::toNativeSeparators(path);
    m_written = 0;
    m_lastStart = 0;
    if (path.isEmpty())
        return fail(QCoreApplication::translate("TWriteThroughFile", "Der blev ikke givet noget filnavn til optagelsen."));
    const QByteArray encoded = QFile::encodeName(path);

    // Root may write a file that has no write bit; the program still treats it as read-only,
    // as it does for every file it saves.
    struct stat st { };
    if (::stat(encoded.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(QCoreApplication::translate("TWriteThroughFile", "Kan ikke optage til %1: det er en mappe.").arg(m_name));
        if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail(
                QCoreApplication::translate("TWriteThroughFile", "Kan ikke optage til %1: filen er skrivebeskyttet.").arg(m_name));
    }

    // Opened without emptying it: a file that another recording holds must come out of
    // this attempt as it was.
    int fd;
    do {
        fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | (onlyNew ? O_EXCL : 0), 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && onlyNew && errno == EEXIST) {
        m_exists = true;
        return fail(QCoreApplication::translate("TWriteThroughFile", "Kan ikke oprette %1: der findes allerede en fil med det navn.")
                        .arg(m_name));
    }
    if (fd < 0)
        return fail(
            QCoreApplication::translate("TWriteThroughFile", "Kan ikke oprette %1: %2").arg(m_name, qt_error_string(errno)));
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) {
        // Two recordings into one file would interleave their rows and spoil both. The
        // lock is advisory and belongs to this opening of the file: it holds against
        // every other recorder, in this program or another, and goes with the descriptor.
        struct flock lock { };
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        int locked;
        do {
            locked = ::fcntl(fd, F_OFD_SETLK, &lock);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0 && (errno == EAGAIN || errno == EACCES)) {
            ::close(fd);
            return fail(QCoreApplication::translate("TWriteThroughFile", "Kan ikke optage til %1: en anden optagelse skrives i den.")
                            .arg(m_name));
        }
        // A file system without locks (ENOLCK, EINVAL) is recorded to unguarded.
        if (::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            return fail(
                QCoreApplication::translate("TWriteThroughFile", "Kan ikke oprette %1: %2").arg(m_name, qt_error_string(error)));
        }
    }
    m_fd = fd;
    m_owned = true;
    m_regular = regular;
    m_named = regular && st.st_nlink > 0;
    return true;
}

void TWriteThroughFile::attach(int fd, const QString &name)
{
    close();
    m_error.clear();
    m_name = name;
    m_written = 0;
    m_lastStart = 0;
    m_fd = fd;
    m_owned = false;
    struct stat st { };
    m_regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    m_named = m_regular && st.st_nlink > 0;
}

bool TWriteThroughFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return fail(m_error.isEmpty() ? QCoreApplication::translate("TWriteThroughFile", "Optagelsesfilen er ikke åben.")
                                      : m_error);

    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        size_t piece = size_t(left);
        if (!m_regular && m_stopFd >= 0) {
            // Waits until the reader makes room, or the program is asked to stop. A pipe
            // that polls writable takes PIPE_BUF bytes without blocking, so the write
            // below never waits where a stop cannot reach it.
            pollfd fds[2] = {{m_fd, POLLOUT, 0}, {m_stopFd, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return fail(QCoreApplication::translate("TWriteThroughFile", "Kan ikke skrive til %1: %2")
                                .arg(m_name, qt_error_string(errno)));
            }
            // Room goes first: a stop asked for while the output flows lets the piece out.
            // A reader that went away shows in the write (EPIPE, or SIGPIPE).
            if (!(fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) && (fds[1].revents & POLLIN))
                return fail(QCoreApplication::translate("TWriteThroughFile",
                                                        "Kan ikke skrive til %1: kørslen blev stoppet, mens "
                                                        "output ventede på sin læser.")
                                .arg(m_name));
            piece = std::min<size_t>(piece, PIPE_BUF);
        }
        const ssize_t n = ::write(m_fd, p, piece);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(
                QCoreApplication::translate("TWriteThroughFile", "Kan ikke skrive til %1: %2").arg(m_name, qt_error_string(errno)));
        }
        if (n == 0)
            return fail(
                QCoreApplication::translate("TWriteThroughFile", "Kan ikke skrive til %1: intet blev skrevet.").arg(m_name));
        p += n;
        left -= n;
    }

    // Pipes, terminals and the like cannot be synced (EINVAL, EROFS): for them the write
    // itself is the end of the road.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(
            QCoreApplication::translate("TWriteThroughFile", "Kan ikke skrive til %1: %2").arg(m_name, qt_error_string(errno)));

    // A file removed while it is written to takes every later row with it, unseen. One
    // that never had a name is read through its descriptor by whoever handed it over.
    if (m_named) {
        struct stat st { };
        if (::fstat(m_fd, &st) == 0 && st.st_nlink == 0)
            return fail(
                QCoreApplication::translate("TWriteThroughFile", "Filen %1 blev slettet, mens den blev skrevet.").arg(m_name));
    }
    m_lastStart = m_written;
    m_written += bytes.size();
    return true;
}

bool TWriteThroughFile::rewriteLast(QByteArrayView bytes)
{
    if (m_fd < 0)
        return fail(m_error.isEmpty() ? QCoreApplication::translate("TWriteThroughFile", "Optagelsesfilen er ikke åben.")
                                      : m_error);
    if (!m_owned || !m_regular)
        return fail(QCoreApplication::translate("TWriteThroughFile", "Kan ikke skrive til %1 igen: den er ikke en fil for sig selv.")
                        .arg(m_name));
    // Should this fail half-way, the file ends before the piece rather than in it.
    const qint64 start = m_lastStart;
    m_written = start;
    const char *p = bytes.data();
    qint64 at = start;
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t n = ::pwrite(m_fd, p, size_t(left), off_t(at));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(
                QCoreApplication::translate("TWriteThroughFile", "Kan ikke skrive til %1: %2").arg(m_name, qt_error_string(errno)));
        }
        if (n == 0)
            return fail(
                QCoreApplication::translate("TWriteThroughFile", "Kan ikke skrive til %1: intet blev skrevet.").arg(m_name));
        p += n;
        at += n;
        left -= n;
    }
    if (::ftruncate(m_fd, at) != 0 || ::lseek(m_fd, at, SEEK_SET) < 0 || ::fdatasync(m_fd) != 0)
        return fail(
            QCoreApplication::translate("TWriteThroughFile", "Kan ikke skrive til %1: %2").arg(m_name, qt_error_string(errno)));
    m_written = at;
    return true;
}

bool TWriteThroughFile::close()
{
    if (m_fd < 0)
        return true;
    const int fd = m_fd;
    m_fd = -1;
    if (!m_owned)
        return true;
    // On Linux the descriptor is gone after close() even when it reports EINTR.
    if (::close(fd) != 0 && errno != EINTR) {
        m_error =
            QCoreApplication::translate("TWriteThroughFile", "Kan ikke lukke %1: %2").arg(m_name, qt_error_string(errno));
        return false;
    }
    return true;
}

bool TWriteThroughFile::fail(const QString &error)
{
    m_error = error;
    if (m_fd >= 0) {
        // Leave the file ending after the last whole piece, not in the middle of one. Only
        // a file opened here: a descriptor handed over may be shared with others.
        if (m_owned && m_regular && ::ftruncate(m_fd, m_written) != 0) {
            // Nothing more to do: the failure in progress is what the caller is told, and a
            // reader takes a row cut short at the end as the end of the recording.
        }
        if (m_owned)
            ::close(m_fd);
        m_fd = -1;
    }
    return false;
}
