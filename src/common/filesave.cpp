#include "filesave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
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

// Everything that would make the save fail, checked before anything is written. The
// temporary file goes into the folder of the file itself (a link's target folder).
bool inspect(const QString &path, Target &t, QString *reason)
{
    const QByteArray native = QFile::encodeName(path);
    QString folder = QFileInfo(path).absolutePath();
    if (::stat(native.constData(), &t.st) == 0) {
        t.exists = true;
        if (!S_ISREG(t.st.st_mode))
            return fail(reason, QStringLiteral("%1 is not a regular file").arg(path));
        // Root may write anything; a file that nobody may write is refused all the same.
        if ((t.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail(reason, QStringLiteral("%1 is read-only").arg(path));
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
        return fail(reason, QStringLiteral("%1 is not a folder").arg(folder));
    if (::access(nativeFolder.constData(), W_OK | X_OK) != 0)
        return fail(reason, QStringLiteral("%1: %2").arg(folder, systemText(errno)));
    return true;
}

} // namespace

bool checkSavable(const QString &path, QString *reason)
{
    Target t;
    return inspect(path, t, reason);
}

bool writeFileAtomically(const QString &path, QByteArrayView bytes, QString *reason)
{
    Target t;
    if (!inspect(path, t, reason))
        return false;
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
