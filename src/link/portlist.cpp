/*
 * Builds the list of ports the program offers, pairing each upper-case "COMn:" or "LPTn:" name
 * with the device it opens. Named links come first, sorted COM before LPT by number. The serial
 * devices, then the parallel ones, that no link already reaches follow under the lowest free
 * numbers. One set of taken names runs through all three passes, so no name repeats. The file also
 * turns a name into readable text and counts what a list takes in the system's port list.
 */
#include "portlist.h"

#include "configpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QSet>

#include <sys/stat.h>

namespace {

// A serial or parallel port is a character device; a disk (a block device) never is one.
bool isCharDevice(const QString &path)
{
    struct stat st;
    // stat() follows symbolic links, so a link is judged by the device it points to, and a
    // dangling link fails here.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// The lowest n >= 1 for which prefix + n is not taken yet.
QByteArray lowestFree(const char *prefix, const QSet<QByteArray> &taken)
{
    for (int n = 1;; ++n) {
        // The colon is part of the name so it matches the stored entries: with "COM1:" and "COM3:"
        // taken, this returns "COM2:".
        const QByteArray name = prefix + QByteArray::number(n) + ':';
        if (!taken.contains(name))
            return name;
    }
}

} // namespace

QList<TPortEntry> buildPortList(const QString &namedLinksDir, QStringList serialDevices, QStringList parallelDevices)
{
    QList<TPortEntry> ports;
    QSet<QByteArray> taken;
    QSet<QString> linkedDevices;

    // The number must start with 1 to 9, so "COM0" and "COM03" are not taken as named ports.
    static const QRegularExpression kNamed(QStringLiteral("^(COM|LPT)([1-9][0-9]*)$"), QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList links =
        QDir(namedLinksDir).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QList<TPortEntry> named;
    for (const QFileInfo &link : links) {
        const auto m = kNamed.match(link.fileName());
        if (!m.hasMatch() || !link.isSymLink() || !isCharDevice(link.absoluteFilePath()))
            continue;
        const QByteArray name = link.fileName().toUpper().toLatin1() + ':';
        if (taken.contains(name))
            continue; // "com3" and "COM3" both present: the first in name order wins
        taken.insert(name);
        // The link resolved to its target, so the device loops below can skip a device that a
        // named link already opens.
        linkedDevices.insert(QFileInfo(link.absoluteFilePath()).canonicalFilePath());
        named.append({name, link.absoluteFilePath()});
    }
    // COM before LPT, each by number.
    std::stable_sort(named.begin(), named.end(), [](const TPortEntry &a, const TPortEntry &b) {
        const bool aCom = a.name.startsWith("COM"), bCom = b.name.startsWith("COM");
        if (aCom != bCom)
            return aCom;
        // Both prefixes have three letters and mid(3).chopped(1) also drops the colon, so "COM12:"
        // sorts by 12.
        return a.name.mid(3).chopped(1).toInt() < b.name.mid(3).chopped(1).toInt();
    });
    ports += named;

    serialDevices.sort();
    for (const QString &dev : serialDevices) {
        const QString canonical = QFileInfo(dev).canonicalFilePath();
        // A path that cannot be resolved gives an empty canonical path; the device is then
        // compared by its path as given.
        if (linkedDevices.contains(canonical.isEmpty() ? dev : canonical))
            continue;
        const QByteArray name = lowestFree("COM", taken);
        taken.insert(name);
        ports.append({name, dev});
    }
    parallelDevices.sort();
    for (const QString &dev : parallelDevices) {
        const QString canonical = QFileInfo(dev).canonicalFilePath();
        if (linkedDevices.contains(canonical.isEmpty() ? dev : canonical))
            continue;
        const QByteArray name = lowestFree("LPT", taken);
        taken.insert(name);
        ports.append({name, dev});
    }
    return ports;
}

QList<TPortEntry> systemPortList()
{
    QStringList serial;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        serial << info.systemLocation();
    QStringList parallel;
    for (const QFileInfo &lp : QDir(QStringLiteral("/dev")).entryInfoList({QStringLiteral("lp*")}, QDir::System))
        parallel << lp.absoluteFilePath();
    return buildPortList(namedPortsDir(), serial, parallel);
}

QString portNameText(const QByteArray &name)
{
    // For example, "COM1:\0xyz" reads as "COM1:".
    const qsizetype nul = name.indexOf('\0');
    return QString::fromLatin1(nul >= 0 ? name.left(nul) : name);
}

int portListBytes(const QList<TPortEntry> &ports)
{
    int bytes = 0;
    for (const TPortEntry &p : ports)
        bytes += 4 + p.name.size() + 1;
    return bytes;
}
