/*
 * Packs and unpacks a comparison file's three parts at the offsets TCmpLayout fixes. Writing
 * starts from an all-zero buffer, so the gap is zero. Reading clears every part first and copies
 * only what the file holds, so short input leaves zero tails and bytes beyond the file size are
 * ignored.
 */
#include "comparisonfile.h"

namespace {

// Copies the part of `file` that lies in [offset, offset + size) to `dest`.
void copyPart(QByteArrayView file, qsizetype offset, qsizetype size, uchar *dest)
{
    // A part that starts at or beyond the file's end stays all zero.
    if (file.size() <= offset)
        return;
    // Example: a 70000-byte file fills all 67584 reference bytes, while the box info at 73728 gets
    // nothing.
    const qsizetype n = qMin(size, file.size() - offset);
    std::copy_n(reinterpret_cast<const uchar *>(file.data()) + offset, n, dest);
}

} // namespace

QByteArray comparisonFileBytes(const TRefImage &ref, const TBoxInfo &info, const TBoxLog &log)
{
    QByteArray out(TCmpLayout::kFileSize, '\0');
    std::copy(ref.bytes.begin(), ref.bytes.end(), out.begin() + TCmpLayout::kRefOffset);
    std::copy(info.bytes.begin(), info.bytes.end(), out.begin() + TCmpLayout::kBoxInfoOffset);
    std::copy(log.begin(), log.end(), out.begin() + TCmpLayout::kBoxLogOffset);
    return out;
}

void readComparisonBytes(QByteArrayView file, TRefImage &ref, TBoxInfo &info, TBoxLog &log)
{
    ref.bytes.fill(0);
    info.bytes.fill(0);
    log.fill(0);
    copyPart(file, TCmpLayout::kRefOffset, TRefImage::kSize, ref.bytes.data());
    copyPart(file, TCmpLayout::kBoxInfoOffset, TBoxInfo::kSize, info.bytes.data());
    copyPart(file, TCmpLayout::kBoxLogOffset, kLogSize, log.data());
}
