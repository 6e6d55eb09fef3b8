#pragma once

#include "configpaths.h"

#include <QByteArray>
#include <QString>
#include <array>

// The configuration record, stored byte for byte as the configuration file:
//   0   101  ComPortName  length byte + up to 100 characters (the name plus one NUL)
//   101 1    Reserved     set to 1 at every start
//   102 201  PrmFileName  length byte + up to 200 characters: the last reference file
//   303 1    Background   1 shows the main window's picture
// Character places after a short string's text keep what they held. The reference file's
// full path is also kept beside the record for the run, for a path too long for its field.
struct TCnfVars {
    static constexpr int kSize = 304;
    static constexpr int kComPortOffset = 0, kComPortMax = 100;
    static constexpr int kReservedOffset = 101;
    static constexpr int kPrmOffset = 102, kPrmMax = 200;
    static constexpr int kBackgroundOffset = 303;

    std::array<uchar, kSize> bytes{};

    QByteArray ComPortName() const; // with its trailing NUL, as stored
    void setComPortName(const QByteArray &nameWithNul);
    quint8 Reserved() const { return bytes[kReservedOffset]; }
    void setReserved(quint8 v) { bytes[kReservedOffset] = v; }
    // The reference file chosen in this run, in full; else the one the record holds.
    QString PrmFileName() const;
    // Keeps the path for this run and stores it in the record when it fits its 200 bytes.
    // A longer path is never stored cut: the field is left empty. Returns whether it fit.
    bool setPrmFileName(const QString &path);
    // Whether the path of PrmFileName() is the one the record (and so the file) holds.
    bool PrmFileNameStored() const;
    bool Background() const { return bytes[kBackgroundOffset] != 0; }
    void setBackground(bool on) { bytes[kBackgroundOffset] = on ? 1 : 0; }
    // Clears the record to zero bytes and forgets the path of this run.
    void clear();

private:
    QString m_prmPath; // empty: take the record's
};
static_assert(sizeof(TCnfVars::bytes) == TCnfVars::kSize);

// Defaults before the file is read: port "COM1" plus NUL, everything else zero.
void setConfigDefaults(TCnfVars &cfg);

// The record is kept in $XDG_CONFIG_HOME/vindra/Vindra.cfg (~/.config/vindra/Vindra.cfg by
// default), and the files beside it in the same folder: every path comes from
// configpaths.h.

// Reads the file over the record when it exists: the record is zeroed first and gets as
// many bytes as the file holds (at most 304). A file that exists but cannot be opened, or
// is no regular file (a folder, a pipe, a device), leaves the record all zero and is not
// read. Returns whether the file existed.
bool LoadConfig(TCnfVars &cfg, const QString &path = configFilePath());

// Writes the 304 bytes as every file is saved (writeFileAtomically): a failed write leaves the old
// file whole, a read-only file is left alone. Returns false when nothing could be written.
bool SaveConfig(const TCnfVars &cfg, const QString &path = configFilePath());

// The folder of the last status recording, so that the next one is offered there even
// after a restart. The record's layout has no room for it: it has a file of its own
// beside the record, $XDG_CONFIG_HOME/vindra/recording-folder, holding the path as one
// line of UTF-8; the folder of the monitor's auto-recordings is kept the same way in
// auto-record-folder.
// The folder the file names, or empty when there is no such file, it is no regular file,
// or it names no folder that exists now.
QString loadRecordingFolder(const QString &path = recordingFolderFilePath());
// Writes it as every file is saved (writeFileAtomically). Returns false when it could not be written.
bool saveRecordingFolder(const QString &folder, const QString &path = recordingFolderFilePath());

// The plot window's choices, until a workspace keeps them (plotViewFilePath(), a JSON
// object whose "timeAxis" is "clock" (a recording's time as its clock showed it) or
// "elapsed"): "clock" when the file is missing, no regular file, or says neither.
QString loadTimeAxisSetting(const QString &path = plotViewFilePath());
// Writes "timeAxis" (keeping what else the file holds) as every file is saved. Returns
// false when it could not be written.
bool saveTimeAxisSetting(const QString &value, const QString &path = plotViewFilePath());
