#include "swname.h"

#include <QtEndian>

namespace {

// Characters that may stand in the identification text before the date.
bool isNameChar(uchar c)
{
    return c == ' ' || (c >= '+' && c <= ':') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

constexpr qsizetype kMaxNameLength = 255;

} // namespace

QString FindSoftwareName(QByteArrayView record)
{
    if (record.size() < 4)
        return QStringLiteral("Error");
    const qint32 programLength = qFromLittleEndian<qint32>(record.data());
    const auto *data = reinterpret_cast<const uchar *>(record.data()) + 4;
    const qsizetype dataSize = record.size() - 4;

    // The anchor is the first slash of a date: "/" here and "/" three bytes on. Only
    // program positions are anchors; the second slash may lie just past the program.
    qsizetype anchor = -1;
    const qsizetype last = qMin<qsizetype>(programLength, dataSize);
    for (qsizetype i = 0; i < last; ++i) {
        if (data[i] == '/' && i + 3 < dataSize && data[i + 3] == '/') {
            anchor = i;
            break;
        }
    }
    if (anchor < 0)
        return QStringLiteral("Error");

    qsizetype start = anchor;
    while (start >= 0 && isNameChar(data[start]))
        --start;
    ++start;

    // Everything after the name run up to the next NUL belongs to the text.
    qsizetype end = start;
    while (end < dataSize && data[end] != 0)
        ++end;
    const qsizetype length = qMin(end - start, kMaxNameLength);
    return QString::fromLatin1(reinterpret_cast<const char *>(data + start), length);
}
