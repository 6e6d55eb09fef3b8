/*
 * Reads regular files while refusing pipes and devices. openRegularFile checks the name with stat,
 * opens without blocking, checks the descriptor again with fstat, and hands the descriptor to the
 * QFile. readRegularFile and readSmallFile build on it with a byte cap. readFileAt and fileState
 * work on a raw descriptor, for callers that read in pieces and compare the file's state before
 * and after.
 */
#include "regularfile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a file that is no regular file is, for the reason given.
QString notRegular(mode_t mode)
{
    // QT_TRANSLATE_NOOP only marks these texts for the translation tools; they are translated on
    // return, in the context named there.
    const char *why = S_ISFIFO(mode) ? QT_TRANSLATE_NOOP("TRegularFile", "det er et navngivet rør, ikke en almindelig fil")
        : S_ISCHR(mode)              ? QT_TRANSLATE_NOOP("TRegularFile", "det er en tegnenhed, ikke en almindelig fil")
        : S_ISBLK(mode)              ? QT_TRANSLATE_NOOP("TRegularFile", "det er en blokenhed, ikke en almindelig fil")
        : S_ISDIR(mode)              ? QT_TRANSLATE_NOOP("TRegularFile", "det er en mappe, ikke en almindelig fil")
        : S_ISSOCK(mode)             ? QT_TRANSLATE_NOOP("TRegularFile", "det er en sokkel, ikke en almindelig fil")
                         : QT_TRANSLATE_NOOP("TRegularFile", "det er en særlig fil, ikke en almindelig fil");
    return QCoreApplication::translate("TRegularFile", why);
}

} // namespace

QString fileChangedReason()
{
    return QCoreApplication::translate("TRegularFile", "filen ændrede sig, mens den blev læst");
}

QString openRegularFile(const QString &path, QFile &file, qint64 *size)
{
    file.close();
    const QByteArray name = QFile::encodeName(path);
    struct stat st { };
    // An empty encoded name is reported as a missing file rather than passed to stat.
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0)
        return name.isEmpty() ? qt_error_string(ENOENT) : qt_error_string(errno);
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    // Without waiting: should the name lead to a pipe by now, the open must not block.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // The reason is built before close(), which may overwrite errno.
        const QString reason = S_ISREG(st.st_mode) ? qt_error_string(errno) : notRegular(st.st_mode);
        ::close(fd);
        return reason;
    }
    // With AutoCloseHandle the QFile closes the descriptor when it is closed. Only when its open
    // fails is the descriptor closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    if (size)
        *size = qint64(st.st_size);
    return {};
}

QString readFileAt(int fd, qint64 offset, char *to, qint64 length)
{
    while (length > 0) {
        // pread may return fewer bytes than asked, so the loop advances by n. EINTR retries. A
        // zero return means the file ended before `length` bytes were read.
        const ssize_t n = ::pread(fd, to, size_t(length), off_t(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return qt_error_string(errno);
        }
        if (n == 0)
            return fileChangedReason();
        to += n;
        offset += n;
        length -= n;
    }
    return {};
}

TFileState fileState(int fd)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return {};
    // Seconds and nanoseconds of the last change are combined into one count, so two states
    // compare with ==. A failing fstat gives -1 for both fields.
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 max, QString *reason)
{
    QFile file;
    qint64 size = 0;
    QString why = openRegularFile(path, file, &size);
    if (why.isEmpty()) {
        // The read stops at both the opening size and `max`. For example, `max` 64 on a 10-byte
        // file reads 10 bytes, and a negative `max` reads nothing.
        QByteArray bytes = file.read(qBound<qint64>(0, max, size));
        if (file.error() == QFileDevice::NoError)
            return bytes;
        why = file.errorString();
    }
    if (reason)
        *reason = why;
    return std::nullopt;
}

std::optional<QByteArray> readSmallFile(const QString &path, qint64 most, const QString &tooLarge, QString &error)
{
    QString reason;
    // Asking one byte past `most` shows an oversized file as a result longer than `most`, without
    // reading the whole file.
    std::optional<QByteArray> bytes = readRegularFile(path, most + 1, &reason);
    if (!bytes) {
        error = QCoreApplication::translate("TRegularFile", "Kan ikke læse %1: %2").arg(path, reason);
        return std::nullopt;
    }
    if (bytes->size() > most) {
        error = QCoreApplication::translate("TRegularFile", "%1 den er større end %2 bytes").arg(tooLarge).arg(most);
        return std::nullopt;
    }
    return bytes;
}
