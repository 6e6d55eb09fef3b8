#pragma once

// A target that fills up: a small file system mounted on a folder for the time of a test,
// so that writes into it fail with "No space left on device" after a few kilobytes. Only
// root may mount, and a container may deny even root; skipReason() then says why, and the
// test skips the case (/dev/full fills a target on any machine).

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <sys/mount.h>
#include <unistd.h>

class SmallFileSystem
{
public:
    // Mounts a file system of `size` (as mount(8) takes it: "8k", "64k") on `folder`,
    // made when missing.
    SmallFileSystem(const QString &folder, const char *size)
        : m_folder(folder)
    {
        if (geteuid() != 0) {
            m_skipReason = QStringLiteral("mounting a small file system needs root");
            return;
        }
        if (!QDir().mkpath(folder)) {
            m_error = QStringLiteral("cannot make the folder %1").arg(folder);
            return;
        }
        const QByteArray sizeOption = QByteArray("size=") + size;
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, sizeOption.constData()) != 0) {
            if (errno == EPERM)
                m_skipReason = QStringLiteral("this machine does not let root mount a file system");
            else
                m_error = qt_error_string(errno);
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    QString skipReason() const { return m_skipReason; } // empty unless the machine cannot
    QString error() const { return m_error; }           // why it failed otherwise
    QString filePath(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

private:
    QString m_folder;
    QString m_skipReason;
    QString m_error;
    bool m_mounted = false;
};
