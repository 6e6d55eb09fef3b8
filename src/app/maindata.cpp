/*
 * Fills TMainData from a box log, a reference file or a comparison file: logs become channel sets,
 * checksums are computed and judged, and panel texts and colours are written. Reference loads pass
 * through referenceRead, which converts the record only after a good read. A comparison load
 * converts the reference, judges the checksums, decodes the box log, then fills the panels and
 * curves. That order matters because each step reads values the one before it set.
 */
#include "maindata.h"

#include "comparisonrun.h"
#include "logstats.h"
#include "numberformat.h"
#include "swname.h"

namespace {

QString byteCountText(qint32 sampleCount)
{
    // A 32-byte record holds 7 samples, so 14 samples count as 64 bytes; the product is taken in
    // 64 bits before the division.
    return QString::number(qint64(sampleCount) * kLogRecordSize / kSamplesPerRecord) + QStringLiteral(" Bytes");
}

} // namespace

void TMainData::CalcBoxData(int recordCount)
{
    decodeLog(QByteArrayView(reinterpret_cast<const char *>(BoxLog.data()), kLogSize), recordCount, BoxData);
    BoxInfo.setSampleCount(BoxData.SampleCount);
    Panels.setText(TPanelField::BoxLogBytes, byteCountText(BoxData.SampleCount));
}

void TMainData::judgeCheckSums()
{
    fillCheckSums(Panels, BoxInfo.ProgramSum(), BoxInfo.TableSum(), RefProgramSum, RefTableSum);
}

void TMainData::fillPanelsAndCurves()
{
    const TChannelStats refStats = channelStats(RefData);
    fillReferencePanel(Panels, RefData, refStats);
    const TChannelStats boxStats = channelStats(BoxData);
    fillBoxPanel(Panels, BoxData, boxStats, refStats);
    // The curves come after the statistics because each is built with its own set's maximum load.
    buildFullLoadCurve(RefData, refStats.Max[chLoad], RefCurve);
    buildFullLoadCurve(BoxData, boxStats.Max[chLoad], BoxCurve);
}

void TMainData::ConvertPRMData()
{
    RefData.SampleCount = 0;
    RefProgramSum = programChecksum(RefImage);
    Panels.setText(TPanelField::FilProgramSum, hex8(RefProgramSum) + QStringLiteral(" HEX"));

    const QString boxName = BoxInfo.SWNameText();
    // The record keeps the mark of a box that did not answer as it is; the panel says it
    // in the windows' language.
    Panels.setText(TPanelField::BoxName, shownBoxName(boxName));
    const QString found = FindSoftwareName(RefImage.view());
    Panels.setText(TPanelField::FilInfo, found);
    // The name field turns green only when the software name found in the reference image equals
    // the box's name text exactly.
    Panels.setColour(TPanelField::BoxName, found == boxName ? TFieldColour::Green : TFieldColour::Red);

    RefTableSum = tableChecksum(RefImage);
    Panels.setText(TPanelField::FilDataSum, hex8(RefTableSum) + QStringLiteral(" HEX"));

    decodeRefLog(RefImage, RefData);
    Panels.setText(TPanelField::FilLoggerBytes, byteCountText(RefData.SampleCount));
}

TPrmRead TMainData::loadReference(const QString &path, QByteArrayView fileBytes)
{
    return referenceRead(path, readPrmBytes(fileBytes, RefImage));
}

TPrmRead TMainData::loadReferenceFile(const QString &path, QString *reason)
{
    return referenceRead(path, readPrmFile(path, RefImage, reason));
}

TPrmRead TMainData::referenceRead(const QString &path, TPrmRead result)
{
    // These two fields are written even when the read fails, so the panel shows the chosen path
    // with zero logger bytes.
    Panels.setText(TPanelField::FilLoggerBytes, QStringLiteral("0 Bytes"));
    Panels.setText(TPanelField::FileName, path);
    if (result == TPrmRead::Ok) {
        RefOrigin = path;
        ConvertPRMData();
    }
    return result;
}

TPrmRead TMainData::loadComparison(const QString &path, QByteArrayView fileBytes)
{
    if (fileBytes.size() < TRefImage::kMinFileSize)
        return TPrmRead::TooShort;
    Panels.setText(TPanelField::FileName, path);
    readComparisonBytes(fileBytes, RefImage, BoxInfo, BoxLog);
    RefOrigin = path;
    ConvertPRMData();
    judgeCheckSums();
    // The sample count comes from the file: a hostile value must not reach the decoding.
    CalcBoxData(qBound(0, BoxInfo.SampleCount() / kSamplesPerRecord, kLogRecords));
    fillPanelsAndCurves();
    return TPrmRead::Ok;
}

QByteArray TMainData::comparisonFile() const
{
    return comparisonFileBytes(RefImage, BoxInfo, BoxLog);
}
