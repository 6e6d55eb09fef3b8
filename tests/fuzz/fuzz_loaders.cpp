// Fuzzes what reads untrusted bytes: the reference-file and comparison-file loads with
// the whole sequence that follows them (checksums, name finder, log decoding,
// statistics, curves), the name finder on its own, and the status record's texts.
//
// The first byte chooses the target. The loaders need files of 61 to 82 KiB, more than a
// fuzzer explores well, so the input is laid over an erased record at the places that
// matter (program length and program, reference log, box identity and log, the record's
// last bytes) and the remaining bytes choose the file's length.

#include "cmpfile.h"
#include "maindata.h"
#include "statustext.h"
#include "swname.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void overlay(QByteArray &file, qsizetype at, const uchar *data, size_t size)
{
    if (at < 0 || at >= file.size())
        return;
    const qsizetype n = qMin<qsizetype>(qsizetype(size), file.size() - at);
    std::copy_n(data, n, file.begin() + at);
}

int lengthFrom(const uchar *data, size_t size, int min, int max)
{
    const int pick = size >= 2 ? (data[0] | (data[1] << 8)) : 0;
    return min + pick % (max - min + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int mode = data[0] % 4;
    ++data;
    --size;
    auto d = std::make_unique<TMainData>();
    switch (mode) {
    case 0: {
        QByteArray file(TRefImage::kSize, char(0xFF));
        overlay(file, 0, data, size);
        overlay(file, TRefImage::kRefLogOffset, data, size);
        overlay(file, TRefImage::kSize - qsizetype(qMin<size_t>(size, 64)), data, qMin<size_t>(size, 64));
        const int length = lengthFrom(data, size, TRefImage::kMinFileSize - 16, TRefImage::kSize + 16);
        file.resize(qMin<qsizetype>(length, file.size()));
        if (d->loadReference(QStringLiteral("/f.prm"), file) == PrmRead::Ok)
            d->SortData();
        d->loadReference(QStringLiteral("/raw.prm"), QByteArrayView(reinterpret_cast<const char *>(data), size));
        break;
    }
    case 1: {
        QByteArray file(TCmpLayout::kFileSize, char(0xFF));
        overlay(file, 0, data, size);
        overlay(file, TCmpLayout::kBoxInfoOffset, data, size);
        overlay(file, TCmpLayout::kBoxLogOffset, data, size);
        const int length = lengthFrom(data, size, 0, TCmpLayout::kFileSize + 16);
        file.resize(qMin<qsizetype>(length, file.size()));
        d->loadComparison(QStringLiteral("/f.cmp"), file);
        const QByteArray again = d->comparisonFile();
        if (again.size() != TCmpLayout::kFileSize)
            __builtin_trap();
        break;
    }
    case 2:
        FindSoftwareName(QByteArrayView(reinterpret_cast<const char *>(data), size));
        break;
    default:
        statusTexts(QByteArrayView(reinterpret_cast<const char *>(data), size));
        break;
    }
    return 0;
}
