#pragma once

#include <QByteArray>

// The box's requests: a command byte after the access code, then parameter bytes.
namespace BoxRequest {
// The box's line rate: 8 data bits, no parity, 2 stop bits.
constexpr qint32 kBaudRate = 19200;

constexpr uchar kReadBoxInfo = 0x32;
constexpr uchar kExtended = 0x17; // followed by a sub-command and its parameters

constexpr int kBoxInfoLength = 201;
constexpr quint32 kBoxInfoTimeout = 200;
constexpr int kCheckSumsLength = 8;
constexpr quint32 kCheckSumsTimeout = 5000;
constexpr int kLoggerDataLength = 8192;
constexpr quint32 kLoggerDataTimeout = 2000;
constexpr int kEraseLength = 1;
constexpr quint32 kEraseTimeout = 2000;
constexpr int kStatusLength = 114;
constexpr quint32 kStatusTimeout = 100;
constexpr int kBlockLength = 32;
constexpr quint32 kBlockTimeout = 200;

inline QByteArray params(uchar sub)
{
    QByteArray p(5, '\0');
    p[0] = char(sub);
    return p;
}
inline QByteArray ReadCheckSums()
{
    return params(0x0D);
}
inline QByteArray ReadLoggerData()
{
    return params(0x0A);
}
inline QByteArray EraseLog()
{
    return params(0x09);
}
inline QByteArray ReadStatus()
{
    return params(0x08);
}
} // namespace BoxRequest
