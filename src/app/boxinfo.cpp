/*
 * Reads and writes the fields of the 216-byte box identity block in place. The three 32-bit
 * numbers are little-endian at fixed offsets, whatever the host's byte order, and the software
 * name is a NUL-padded 201-byte field.
 */
#include "boxinfo.h"

#include <QtEndian>

qint32 TBoxInfo::SampleCount() const
{
    return qFromLittleEndian<qint32>(bytes.data() + kSampleCountOffset);
}
void TBoxInfo::setSampleCount(qint32 v)
{
    qToLittleEndian(v, bytes.data() + kSampleCountOffset);
}
quint32 TBoxInfo::TableSum() const
{
    return qFromLittleEndian<quint32>(bytes.data() + kTableSumOffset);
}
void TBoxInfo::setTableSum(quint32 v)
{
    qToLittleEndian(v, bytes.data() + kTableSumOffset);
}
quint32 TBoxInfo::ProgramSum() const
{
    return qFromLittleEndian<quint32>(bytes.data() + kProgramSumOffset);
}
void TBoxInfo::setProgramSum(quint32 v)
{
    qToLittleEndian(v, bytes.data() + kProgramSumOffset);
}

QString TBoxInfo::SWNameText() const
{
    const uchar *name = SWName();
    int len = 0;
    // A name that fills all 201 bytes has no NUL, so the bound stops the scan at the end of the
    // field.
    while (len < kSWNameSize && name[len] != 0)
        ++len;
    return QString::fromLatin1(reinterpret_cast<const char *>(name), len);
}

void TBoxInfo::setSWNameText(const QByteArray &text)
{
    uchar *name = SWName();
    // Clearing first means a shorter name leaves no bytes of an older, longer one behind.
    std::fill_n(name, kSWNameSize, 0);
    std::copy_n(reinterpret_cast<const uchar *>(text.constData()), qMin<int>(text.size(), kSWNameSize), name);
}
