// Fuzzes what reads untrusted bytes: the reference-file and comparison-file loads with
// the whole sequence that follows them (checksums, name finder, log decoding,
// statistics, curves), the name finder on its own, the status record's texts and a
// recording of the live status read back on both cores, which must accept and refuse
// exactly what its oracle (a plainer second reading, tests/shared) does and give the same
// rows and markers.
//
// The first byte chooses the target. The loaders need files of 61 to 82 KiB, more than a
// fuzzer explores well, so the input is laid over an erased record at the places that
// matter (program length and program, reference log, box identity and log, the record's
// last bytes) and the remaining bytes choose the file's length.

#include "../shared/recordingoracle.h"
#include "comparisonfile.h"
#include "driveread.h"
#include "maindata.h"
#include "recordingformat.h"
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
    const int mode = data[0] % 5;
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
        if (d->loadReference(QStringLiteral("/f.prm"), file) == TPrmRead::Ok)
            d->fillPanelsAndCurves();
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
    case 2: FindSoftwareName(QByteArrayView(reinterpret_cast<const char *>(data), size)); break;
    case 3: statusTexts(QByteArrayView(reinterpret_cast<const char *>(data), size)); break;
    default: {
        // A recording's header in front of the input reaches the rows more often.
        const QByteArrayView input(reinterpret_cast<const char *>(data), size);
        const QByteArray withHeader = csvHeader() + input.toByteArray();
        for (const QByteArrayView bytes : {input, QByteArrayView(withHeader)}) {
            const TOracleRead oracle = oracleReadRecording(bytes);
            const TDriveRead drive = parseDrive(bytes, 2);
            if (drive.error != oracle.error || drive.errorLine != oracle.errorLine
                || (drive.ok() && drive.drive->rowCount() != oracle.recording.rowCount()))
                __builtin_trap();
            if (!drive.ok())
                continue;
            // The markers alike: the same rows and texts, a late note back at its marker,
            // every note cut and unguarded the same way.
            const auto &a = drive.drive->markers;
            const auto &b = oracle.recording.markers;
            if (a.size() != b.size())
                __builtin_trap();
            for (size_t i = 0; i < a.size(); ++i) {
                if (a[i].row != b[i].row || a[i].text != b[i].text || a[i].text.isEmpty()
                    || (i > 0 && a[i].row <= a[i - 1].row) || a[i].row >= oracle.recording.rowCount())
                    __builtin_trap();
            }
        }
        // Read on one core, the drive is whole: every column and every row's stamp as long as
        // its rows.
        const TDriveRead read = parseDrive(withHeader, 1);
        if (read.ok()) {
            const TDrive &drive = *read.drive;
            if (drive.times.size() != drive.seconds.size() || drive.answered.size() != drive.seconds.size())
                __builtin_trap();
            for (const TDriveColumn &column : drive.columns) {
                if (column.size() != drive.rowCount() || (!column.floats.empty() && !column.doubles.empty()))
                    __builtin_trap();
            }
        }
        break;
    }
    }
    return 0;
}
