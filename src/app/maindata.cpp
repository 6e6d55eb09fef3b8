#include "maindata.h"

#include "logstats.h"
#include "numberformat.h"
#include "swname.h"

namespace {

QString byteCountText(qint32 sampleCount)
{
    return QString::number(qint64(sampleCount) * kLogRecordSize / kSamplesPerRecord) + QStringLiteral(" Bytes");
}

} // namespace

void TMainData::CalcBoxData(int recordCount)
{
    decodeLog(QByteArrayView(reinterpret_cast<const char *>(BoxLog.data()), kLogSize), recordCount, BoxData);
    BoxInfo.setSampleCount(BoxData.SampleCount);
    Panels.setText(PanelField::BoxLogBytes, byteCountText(BoxData.SampleCount));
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
    buildFullLoadCurve(RefData, refStats.Max[chLoad], RefCurve);
    buildFullLoadCurve(BoxData, boxStats.Max[chLoad], BoxCurve);
}

void TMainData::ConvertPRMData()
{
    RefData.SampleCount = 0;
    RefProgramSum = programChecksum(RefImage);
    Panels.setText(PanelField::FilProgramSum, hex8(RefProgramSum) + QStringLiteral(" HEX"));

    const QString boxName = BoxInfo.SWNameText();
    Panels.setText(PanelField::BoxName, boxName);
    const QString found = FindSoftwareName(RefImage.view());
    Panels.setText(PanelField::FilInfo, found);
    Panels.setColour(PanelField::BoxName, found == boxName ? FieldColour::Green : FieldColour::Red);

    RefTableSum = tableChecksum(RefImage);
    Panels.setText(PanelField::FilDataSum, hex8(RefTableSum) + QStringLiteral(" HEX"));

    decodeRefLog(RefImage, RefData);
    Panels.setText(PanelField::FilLoggerBytes, byteCountText(RefData.SampleCount));
}

PrmRead TMainData::loadReference(const QString &path, QByteArrayView fileBytes)
{
    return referenceRead(path, readPrmBytes(fileBytes, RefImage));
}

PrmRead TMainData::loadReferenceFile(const QString &path, QString *reason)
{
    return referenceRead(path, readPrmFile(path, RefImage, reason));
}

PrmRead TMainData::referenceRead(const QString &path, PrmRead result)
{
    Panels.setText(PanelField::FilLoggerBytes, QStringLiteral("0 Bytes"));
    Panels.setText(PanelField::FileName, path);
    if (result == PrmRead::Ok) {
        RefOrigin = path;
        ConvertPRMData();
    }
    return result;
}

PrmRead TMainData::loadComparison(const QString &path, QByteArrayView fileBytes)
{
    if (fileBytes.size() < TRefImage::kMinFileSize)
        return PrmRead::TooShort;
    Panels.setText(PanelField::FileName, path);
    readComparisonBytes(fileBytes, RefImage, BoxInfo, BoxLog);
    RefOrigin = path;
    ConvertPRMData();
    judgeCheckSums();
    // The sample count comes from the file: a hostile value must not reach the decoding.
    CalcBoxData(qBound(0, BoxInfo.SampleCount() / kSamplesPerRecord, kLogRecords));
    fillPanelsAndCurves();
    return PrmRead::Ok;
}

QByteArray TMainData::comparisonFile() const
{
    return comparisonFileBytes(RefImage, BoxInfo, BoxLog);
}
