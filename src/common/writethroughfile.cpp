#include "writethroughfile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WriteThroughFile::~WriteThroughFile()
{
    close();
}

bool WriteThroughFile::create(const QString &path)
{
    close();
    m_error.clear();
    m_name = QDir::toNativeSeparators(path);
    m_written = 0;
    if (path.isEmpty())
        return fail(QStringLiteral("No file name was given for the recording."));
    const QByteArray encoded = QFile::encodeName(path);

    // Root may write a file that has no write bit; the program still treats it as read-only,
    // as it does for every file it saves.
    struct stat st{};
    if (::stat(encoded.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(QStringLiteral("Cannot record to %1: it is a folder.").arg(m_name));
        if (S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail(QStringLiteral("Cannot record to %1: the file is read-only.").arg(m_name));
    }

    int fd;
    do {
        fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(QStringLiteral("Cannot create %1: %2").arg(m_name, qt_error_string(errno)));
    m_fd = fd;
    m_owned = true;
    m_regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    return true;
}

void WriteThroughFile::attach(int fd, const QString &name)
{
    close();
    m_error.clear();
    m_name = name;
    m_written = 0;
    m_fd = fd;
    m_owned = false;
    struct stat st{};
    m_regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool WriteThroughFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return fail(m_error.isEmpty() ? QStringLiteral("The recording file is not open.") : m_error);

    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("Cannot write to %1: %2").arg(m_name, qt_error_string(errno)));
        }
        if (n == 0)
            return fail(QStringLiteral("Cannot write to %1: nothing was written.").arg(m_name));
        p += n;
        left -= n;
    }

    // Pipes, terminals and the like cannot be synced (EINVAL, EROFS): for them the write
    // itself is the end of the road.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(QStringLiteral("Cannot write to %1: %2").arg(m_name, qt_error_string(errno)));

    // A file removed while it is written to takes every later row with it, unseen.
    if (m_regular) {
        struct stat st{};
        if (::fstat(m_fd, &st) == 0 && st.st_nlink == 0)
            return fail(QStringLiteral("The file %1 was deleted while it was being written.").arg(m_name));
    }
    m_written += bytes.size();
    return true;
}

bool WriteThroughFile::close()
{
    if (m_fd < 0)
        return true;
    const int fd = m_fd;
    m_fd = -1;
    if (!m_owned)
        return true;
    // On Linux the descriptor is gone after close() even when it reports EINTR.
    if (::close(fd) != 0 && errno != EINTR) {
        m_error = QStringLiteral("Cannot close %1: %2").arg(m_name, qt_error_string(errno));
        return false;
    }
    return true;
}

bool WriteThroughFile::fail(const QString &error)
{
    m_error = error;
    if (m_fd >= 0) {
        // Leave the file ending after the last whole piece, not in the middle of one. Only
        // a file opened here: a descriptor handed over may be shared with others.
        if (m_owned && m_regular)
            (void)::ftruncate(m_fd, m_written);
        if (m_owned)
            ::close(m_fd);
        m_fd = -1;
    }
    return false;
}
