#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// The configuration record, stored byte for byte as the configuration file:
//   0   101  ComPortName  length byte + up to 100 characters (the name plus one NUL)
//   101 1    Reserved     set to 1 at every start
//   102 201  PrmFileName  length byte + up to 200 characters: the last reference file
//   303 1    Background   1 shows the main window's picture
// Character places after a short string's text keep what they held.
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
    QString PrmFileName() const;
    void setPrmFileName(const QString &path); // cut to 200 bytes at a character boundary
    bool Background() const { return bytes[kBackgroundOffset] != 0; }
    void setBackground(bool on) { bytes[kBackgroundOffset] = on ? 1 : 0; }
};
static_assert(sizeof(TCnfVars) == TCnfVars::kSize);

// Defaults before the file is read: port "COM1" plus NUL, everything else zero.
void setConfigDefaults(TCnfVars &cfg);

// $XDG_CONFIG_HOME/vindra/Vindra.cfg (~/.config/vindra/Vindra.cfg by default).
QString configFilePath();

// Reads the file over the record when it exists: the record is zeroed first and gets as
// many bytes as the file holds (at most 304). A file that exists but cannot be opened
// leaves the record all zero. Returns whether the file existed.
bool LoadConfig(TCnfVars &cfg, const QString &path = configFilePath());

// Writes the 304 bytes through a temporary file and a rename, so a failed write leaves
// the old file whole. Returns false when nothing could be written.
bool SaveConfig(const TCnfVars &cfg, const QString &path = configFilePath());
