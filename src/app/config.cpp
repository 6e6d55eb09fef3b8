#include "config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QByteArray shortString(const std::array<uchar, TCnfVars::kSize> &b, int offset, int max)
{
    const int len = qMin<int>(b[offset], max);
    return QByteArray(reinterpret_cast<const char *>(b.data() + offset + 1), len);
}

void setShortString(std::array<uchar, TCnfVars::kSize> &b, int offset, int max, const QByteArray &text)
{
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
    return QFile::decodeName(shortString(bytes, kPrmOffset, kPrmMax));
}

void TCnfVars::setPrmFileName(const QString &path)
{
    QByteArray encoded = QFile::encodeName(path);
    if (encoded.size() > kPrmMax) {
        // Cut at a UTF-8 character boundary, so the stored name stays a valid text.
        int cut = kPrmMax;
        while (cut > 0 && (static_cast<uchar>(encoded[cut]) & 0xC0) == 0x80)
            --cut;
        encoded.truncate(cut);
    }
    setShortString(bytes, kPrmOffset, kPrmMax, encoded);
}

void setConfigDefaults(TCnfVars &cfg)
{
    cfg.bytes.fill(0);
    cfg.setComPortName(QByteArray("COM1\0", 5));
}

QString configFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vindra/Vindra.cfg");
}

bool LoadConfig(TCnfVars &cfg, const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    cfg.bytes.fill(0);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    f.read(reinterpret_cast<char *>(cfg.bytes.data()), TCnfVars::kSize);
    return true;
}

bool SaveConfig(const TCnfVars &cfg, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(reinterpret_cast<const char *>(cfg.bytes.data()), TCnfVars::kSize) != TCnfVars::kSize) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
