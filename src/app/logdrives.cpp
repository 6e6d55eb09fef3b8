/*
 * Turns decoded channel sets into drives for the analysis, and reads a command-line file either as
 * a status recording or as the log inside a .prm or .cmp file. logDrive uses each sample's running
 * number as the X value and puts each measured channel, converted to its unit through channelUnit,
 * into a named column. comparisonDrives applies logDrive to both sets of a TMainData.
 * readDriveOrLog loads through a TMainData, so a file decodes exactly as in the main window.
 */
#include "logdrives.h"

#include "comparisonfile.h"
#include "config.h"
#include "identifiers.h"
#include "maindata.h"
#include "refimage.h"
#include "regularfile.h"
#include "textformats.h"

#include <QFileInfo>

namespace {

// The measured channels as columns, named as a status recording names the same values,
// so a channel or a filter reads alike on a log and on a recording.
struct LogColumn {
    TChannel channel;
    const char *caption;
};
constexpr LogColumn kLogColumns[] = {
    {chLoad, "Load"},         {chRpm, "RPM"},          {chPot, "Potmeter"},
    {chLambda, "Lambda"},     {chAirTemp, "Air Temp"}, {chWaterTemp, "Water Temp"},
    {chKL87, "KL87 Voltage"},
};
// The table needs exactly one entry per measured channel, or a channel would have no column or an
// index would run past kChannelUnits.
static_assert(std::size(kLogColumns) == kMeasuredChannels);

} // namespace

std::unique_ptr<TDrive> logDrive(const TLogData &log, const QString &source)
{
    auto drive = std::make_unique<TDrive>();
    drive->source = source;
    drive->timeUnit = QStringLiteral("sample");
    // SampleCount is clamped, so a bad count can neither give the vectors a negative size nor read
    // past the channel arrays.
    const int n = qBound(0, int(log.SampleCount), kMaxSamples);
    drive->seconds.resize(size_t(n));
    drive->answered.assign(size_t(n), 1);
    for (int k = 0; k < n; ++k)
        drive->seconds[size_t(k)] = log.Ch[chSampleNo][size_t(k)];
    for (const LogColumn &lc : kLogColumns) {
        TDriveColumn column;
        const TChannelUnit &unit = channelUnit(lc.channel);
        column.caption = QString::fromLatin1(lc.caption);
        column.unit = QString::fromLatin1(unit.unit);
        column.name = nameWithUnit(column.caption, column.unit);
        column.doubles.resize(size_t(n));
        for (int k = 0; k < n; ++k)
            column.doubles[size_t(k)] = unit.value(log.Ch[size_t(lc.channel)][size_t(k)]);
        drive->columns.push_back(std::move(column));
    }
    assignIdentifiers(*drive);
    return drive;
}

TComparisonDrives comparisonDrives(const TMainData &data)
{
    return {logDrive(data.BoxData, QStringLiteral("box log")), logDrive(data.RefData, QStringLiteral("reference log"))};
}

TDriveRead readDriveOrLog(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool prm = suffix == QLatin1String("prm");
    if (!prm && suffix != QLatin1String("cmp"))
        return readDrive(path);

    TDriveRead read;
    QString reason;
    // The file is read with the size expected for its kind: the reference image size for .prm, the
    // comparison file size for .cmp.
    const std::optional<QByteArray> bytes = readRegularFile(path, prm ? TRefImage::kSize : TCmpLayout::kFileSize, &reason);
    if (!bytes) {
        read.error = QStringLiteral("Cannot open %1: %2").arg(path, reason);
        return read;
    }
    // The same reading as the main window's: the reference's log of a .prm, the box's log
    // of a comparison file.
    auto data = std::make_unique<TMainData>();
    const TPrmRead result = prm ? data->loadReference(path, *bytes) : data->loadComparison(path, *bytes);
    if (result != TPrmRead::Ok) {
        // Both kinds quote TRefImage::kMinFileSize, which is the threshold loadComparison also
        // checks.
        read.error = QStringLiteral("%1 is no %2 file: it holds %3 bytes, at least %4 are needed")
                         .arg(path, prm ? QStringLiteral("reference") : QStringLiteral("comparison"))
                         .arg(bytes->size())
                         .arg(TRefImage::kMinFileSize);
        return read;
    }
    read.drive = logDrive(prm ? data->RefData : data->BoxData, QFileInfo(path).fileName());
    return read;
}
