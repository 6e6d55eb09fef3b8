#pragma once

#include "boxinfo.h"
#include "logdata.h"
#include "refimage.h"

#include <QByteArray>
#include <QByteArrayView>

// A comparison file holds one comparison run:
//   0       67584  the reference record, as in a .prm file
//   0x10800 6144   zero bytes, skipped when read
//   0x12000 216    the box identity
//   0x120D8 8192   the box's raw log as received
struct TCmpLayout {
    static constexpr int kRefOffset = 0;
    static constexpr int kGapOffset = TRefImage::kSize;
    static constexpr int kGapSize = 6144;
    static constexpr int kBoxInfoOffset = kGapOffset + kGapSize;
    static constexpr int kBoxLogOffset = kBoxInfoOffset + TBoxInfo::kSize;
    static constexpr int kFileSize = kBoxLogOffset + kLogSize;
};
static_assert(TCmpLayout::kBoxInfoOffset == 0x12000);
static_assert(TCmpLayout::kBoxLogOffset == 0x120D8);
static_assert(TCmpLayout::kFileSize == 82136);

using TBoxLog = std::array<uchar, kLogSize>;

QByteArray comparisonFileBytes(const TRefImage &ref, const TBoxInfo &info, const TBoxLog &log);

// Reads the parts a file holds into cleared parts; a shorter file leaves the rest zero.
void readComparisonBytes(QByteArrayView file, TRefImage &ref, TBoxInfo &info, TBoxLog &log);
