/*
 * Reads and writes the configuration record and the small files kept beside it. The record's short
 * strings are a length byte followed by text, and two helpers read and write them. The reference
 * path is also kept in full in memory beside the bytes. Each save creates the folder first and
 * writes through writeFileAtomically, and each load reads through readRegularFile with a size
 * limit.
 */
#include "config.h"

#include "filesave.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace {

QByteArray shortString(const std::array<uchar, TCnfVars::kSize> &b, int offset, int max)
{
    // A stored length above the field's maximum is capped, so a damaged length byte cannot read
    // past the field.
    const int len = qMin<int>(b[offset], max);
    return QByteArray(reinterpret_cast<const char *>(b.data() + offset + 1), len);
}

void setShortString(std::array<uchar, TCnfVars::kSize> &b, int offset, int max, const QByteArray &text)
{
    // Text longer than max is cut to max bytes: a 120-byte port name stores length 100.
    const int len = qMin<int>(text.size(), max);
    b[offset] = static_cast<uchar>(len);
    std::copy_n(reinterpret_cast<const uchar *>(text.constData()), len, b.begin() + offset + 1);
}

} // namespace

QByteArray TCnfVars::ComPortName() const
{
    return shortString(bytes, kComPortOffset, kComPortMax);
}

void TCnfVars::setComPortName(const QByteArray &nameWithNul)
{
    setShortString(bytes, kComPortOffset, kComPortMax, nameWithNul);
}

QString TCnfVars::PrmFileName() const
{
    return m_prmPath.isEmpty() ? QFile::decodeName(shortString(bytes, kPrmOffset, kPrmMax)) : m_prmPath;
}

bool TCnfVars::setPrmFileName(const QString &path)
{
    m_prmPath = path;
    const QByteArray encoded = QFile::encodeName(path);
    // A cut path would name another file, or none: better none at all.
    const bool fits = encoded.size() <= kPrmMax;
    // An empty array stores length zero, so the record then names no file while m_prmPath still
    // does.
    setShortString(bytes, kPrmOffset, kPrmMax, fits ? encoded : QByteArray());
    return fits;
}

bool TCnfVars::PrmFileNameStored() const
{
    // When no path was chosen in this run, the record's own path is the one in use.
    return m_prmPath.isEmpty() || QFile::encodeName(m_prmPath) == shortString(bytes, kPrmOffset, kPrmMax);
}

void TCnfVars::clear()
{
    bytes.fill(0);
    m_prmPath.clear();
}

void setConfigDefaults(TCnfVars &cfg)
{
    cfg.clear();
    cfg.setComPortName(QByteArray("COM1\0", 5));
}

bool LoadConfig(TCnfVars &cfg, const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    cfg.clear();
    // A pipe of that name would otherwise hold the start-up for as long as nobody writes to it.
    if (const std::optional<QByteArray> record = readRegularFile(path, TCnfVars::kSize))
        std::copy(record->cbegin(), record->cend(), cfg.bytes.begin());
    return true;
}

bool SaveConfig(const TCnfVars &cfg, const QString &path)
{
    // The result of mkpath is not checked, so a folder that cannot be made shows up as the write
    // returning false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, QByteArrayView(reinterpret_cast<const char *>(cfg.bytes.data()), TCnfVars::kSize));
}

QString loadRecordingFolder(const QString &path)
{
    // A path is far shorter than this; anything longer is not a file of ours.
    const std::optional<QByteArray> text = readRegularFile(path, 64 * 1024);
    if (!text)
        return {};
    // The one trailing newline that saveRecordingFolder writes is dropped. The rest must be an
    // absolute path to a folder that exists now.
    const QString folder = QString::fromUtf8(text->endsWith('\n') ? text->chopped(1) : *text);
    return !folder.isEmpty() && QFileInfo(folder).isAbsolute() && QFileInfo(folder).isDir() ? folder : QString();
}

bool saveRecordingFolder(const QString &folder, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, folder.toUtf8() + '\n');
}

namespace {

constexpr qsizetype kPlotViewFileLimit = 64 * 1024; // the file holds a few choices

QJsonObject plotViewSettings(const QString &path)
{
    const std::optional<QByteArray> text = readRegularFile(path, kPlotViewFileLimit);
    // A missing file, unparsable JSON or a non-object gives an empty object, so a save then writes
    // only timeAxis.
    return text ? QJsonDocument::fromJson(*text).object() : QJsonObject();
}

} // namespace

QString loadTimeAxisSetting(const QString &path)
{
    const QString value = plotViewSettings(path).value(QStringLiteral("timeAxis")).toString();
    return value == QLatin1String("elapsed") ? value : QStringLiteral("clock");
}

bool saveTimeAxisSetting(const QString &value, const QString &path)
{
    QJsonObject settings = plotViewSettings(path);
    settings.insert(QStringLiteral("timeAxis"), value);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, QJsonDocument(settings).toJson());
}
