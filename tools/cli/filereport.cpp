/*
 * Loads a reference (.prm) or comparison (.cmp) file into a fresh TMainData and renders it three
 * ways. loadFileReport reads the file, lets TMainData load it and records which panel fields
 * belong in the report. reportText, reportJson and reportCsv then only read that TFileReport. Text
 * and JSON list the recorded fields with their text and colour, JSON adds sample counts and
 * full-load curves, and CSV lists the box and reference samples in converted units.
 */
#include "filereport.h"

#include "regularfile.h"
#include "textescape.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Only green and red have names; any other colour gives an empty string, shown as "-" in text and
// as null in JSON.
QString colourName(TFieldColour c)
{
    switch (c) {
    case TFieldColour::Green: return QStringLiteral("green");
    case TFieldColour::Red: return QStringLiteral("red");
    default: return QString();
    }
}

// A full-load curve as [rpm, load, lambda, sample] points of raw values.
QJsonArray curveJson(const TFullLoadCurve &c)
{
    QJsonArray points;
    // PointCount is clamped to 0..kSize, so a bad count read from a file cannot index past the
    // arrays.
    const int n = qBound(0, c.PointCount, TFullLoadCurve::kSize);
    for (int p = 0; p < n; ++p)
        points.append(QJsonArray{c.Rpm[p], c.Load[p], c.Lambda[p], c.SampleIndex[p]});
    return points;
}

QString num(double v)
{
    // Ten significant digits, switching to exponent form for very large or very small values.
    return QString::number(v, 'g', 10);
}

void csvRows(QString &out, const char *setName, const TLogData &set, double minutesPerSample)
{
    // The same clamping as for curves, against kMaxSamples.
    const int n = qBound(0, set.SampleCount, kMaxSamples);
    for (int k = 0; k < n; ++k) {
        const int sampleNo = set.Ch[chSampleNo][k];
        // One row per sample, in the header's column order; channels other than rpm and the
        // counter are converted with channelUnit, rpm is the raw channel times 64 and the counter
        // is raw.
        out += QStringList{QString::fromLatin1(setName),
                           QString::number(sampleNo),
                           num(sampleNo * minutesPerSample),
                           num(channelUnit(chLoad).value(set.Ch[chLoad][k])),
                           QString::number(set.Ch[chRpm][k] * 64),
                           num(channelUnit(chPot).value(set.Ch[chPot][k])),
                           num(channelUnit(chLambda).value(set.Ch[chLambda][k])),
                           num(channelUnit(chAirTemp).value(set.Ch[chAirTemp][k])),
                           num(channelUnit(chWaterTemp).value(set.Ch[chWaterTemp][k])),
                           num(channelUnit(chKL87).value(set.Ch[chKL87][k])),
                           QString::number(set.Ch[chCounter][k])}
                   .join(QLatin1Char(','));
        out += QLatin1Char('\n');
    }
}

} // namespace

std::optional<FileKind> fileKindOf(const QString &path)
{
    // QFileInfo::suffix is what follows the last dot, so "Run.PRM" is Prm and "run.prm.bak" has no
    // kind.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("prm"))
        return FileKind::Prm;
    if (suffix == QLatin1String("cmp"))
        return FileKind::Cmp;
    return std::nullopt;
}

std::unique_ptr<TFileReport> loadFileReport(const QString &path, FileKind kind, QString &error)
{
    // A regular file only: a pipe would hold the command, a device be read as a file.
    QString reason;
    // The size passed depends on the kind: TRefImage::kSize for a reference, TCmpLayout::kFileSize
    // for a comparison.
    const std::optional<QByteArray> read =
        readRegularFile(path, kind == FileKind::Prm ? TRefImage::kSize : TCmpLayout::kFileSize, &reason);
    if (!read) {
        error = QStringLiteral("cannot read %1: %2").arg(path, reason);
        return nullptr;
    }
    const QByteArray &bytes = *read;
    // As the file dialog would hand it over: the full path.
    const QString shownPath = QFileInfo(path).absoluteFilePath();

    auto in = std::make_unique<TFileReport>();
    in->kind = kind;
    if (kind == FileKind::Prm) {
        // Only TooShort counts as a failure here; any other result of the load goes on to the
        // report.
        if (in->data.loadReference(shownPath, bytes) == TPrmRead::TooShort) {
            error = QStringLiteral("%1: Forkert fil type (a reference file holds at least %2 bytes, this one %3)")
                        .arg(path)
                        .arg(TRefImage::kMinFileSize)
                        .arg(bytes.size());
            return nullptr;
        }
        // Only the reference branch makes this call after loading.
        in->data.fillPanelsAndCurves();
    } else if (in->data.loadComparison(shownPath, bytes) == TPrmRead::TooShort) {
        error = QStringLiteral("%1: Forkert fil type (a comparison file starts with a reference of at least %2 bytes, "
                               "this one holds %3)")
                    .arg(path)
                    .arg(TRefImage::kMinFileSize)
                    .arg(bytes.size());
        return nullptr;
    }
    for (int i = 0; i < kPanelFieldCount; ++i) {
        const auto field = static_cast<TPanelField>(i);
        // A reference report leaves out the box fields; a comparison keeps every panel field.
        if (kind == FileKind::Cmp || !isBoxField(field))
            in->fields << field;
    }
    return in;
}

QString reportText(const TFileReport &in)
{
    QString out;
    for (TPanelField f : in.fields) {
        const TPanelValue &v = in.data.Panels[f];
        const QString colour = colourName(v.colour);
        // Tab-separated name, text and colour; the text is escaped since it comes from the file.
        out += QStringLiteral("%1\t%2\t%3\n")
                   .arg(QString::fromLatin1(panelFieldName(f)), escapedText(v.text),
                        colour.isEmpty() ? QStringLiteral("-") : colour);
    }
    return out;
}

QString reportJson(const TFileReport &in)
{
    QJsonObject fields;
    for (TPanelField f : in.fields) {
        const TPanelValue &v = in.data.Panels[f];
        const QString colour = colourName(v.colour);
        // No escaping by hand here: QJsonDocument escapes the text when it writes it.
        fields.insert(QString::fromLatin1(panelFieldName(f)),
                      QJsonObject{{QStringLiteral("text"), v.text},
                                  {QStringLiteral("colour"), colour.isEmpty() ? QJsonValue() : QJsonValue(colour)}});
    }
    // QJsonObject keeps its keys sorted: the object's keys, and the fields, come in
    // alphabetical order.
    const QJsonObject report{
        {QStringLiteral("kind"), in.kind == FileKind::Prm ? QStringLiteral("prm") : QStringLiteral("cmp")},
        {QStringLiteral("fields"), fields},
        {QStringLiteral("samples"),
         QJsonObject{{QStringLiteral("box"), in.data.BoxData.SampleCount},
                     {QStringLiteral("reference"), in.data.RefData.SampleCount}}},
        {QStringLiteral("curves"),
         QJsonObject{{QStringLiteral("box"), curveJson(in.data.BoxCurve)},
                     {QStringLiteral("reference"), curveJson(in.data.RefCurve)}}},
    };
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented));
}

QString reportCsv(const TFileReport &in)
{
    QString out = QStringLiteral("set,sample,minutes,load_pct,rpm,pot_pct,lambda_v,air_c,water_c,kl87_v,counter\n");
    // A box sample lies LogInterval hundredths of a second after the one before it, a
    // reference sample 0.2 s, as the time plots place them.
    csvRows(out, "box", in.data.BoxData, in.data.RefImage.LogInterval() / 6000.0);
    // 0.2 s is 1/300 of a minute, so reference sample 300 sits at 1 minute.
    csvRows(out, "reference", in.data.RefData, 1.0 / 300.0);
    return out;
}
