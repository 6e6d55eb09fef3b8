#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One port as the program names it ("COM3:", "LPT1:") and the device it opens.
struct TPortEntry {
    QByteArray name; // with its trailing colon
    QString device;
};

// The ports of this machine, in list order:
//  1. entries of `namedLinksDir` called COMn or LPTn (any case, n >= 1) that are symbolic
//     links to a character device, under their upper-case name, opened through the link;
//  2. the serial devices in `serialDevices` (sorted by path) that no link of 1 names,
//     under the lowest free COMn names;
//  3. the parallel port devices in `parallelDevices`, under the lowest free LPTn names.
QList<TPortEntry> buildPortList(const QString &namedLinksDir, QStringList serialDevices, QStringList parallelDevices);

// The same with this machine's devices: the serial ports Qt reports and /dev/lp*, and
// the links in $XDG_CONFIG_HOME/vindra/ports (namedPortsDir(), configpaths.h).
QList<TPortEntry> systemPortList();

// A port name as a person reads it: up to its NUL, the NUL not shown.
QString portNameText(const QByteArray &name);

// Bytes the list takes in the system's 4004-byte port list: a 4-byte record per port
// plus each name and its NUL.
constexpr int kPortListBytes = 4004;
int portListBytes(const QList<TPortEntry> &ports);
