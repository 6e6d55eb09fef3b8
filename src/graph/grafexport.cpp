#include "grafexport.h"

#include "filesave.h"
#include "grafrender.h"
#include "textformats.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Vector pictures are laid out in the screen's pixels, 96 to the inch, so text and lines
// keep the proportions of the picture on screen.
constexpr int kVectorDpi = 96;

QString cannotSave(const QString &fileName, const QString &why)
{
    return QCoreApplication::translate("TGrafExport", "Kan ikke gemme %1: %2").arg(QDir::toNativeSeparators(fileName), why);
}

QString lineName(const TGrafModel &m, int line)
{
    const QString &name = m.LineNames[size_t(line)];
    return name.isEmpty() ? QStringLiteral("Line %1").arg(line + 1) : name;
}

// Saves `bytes` as every file of the program is saved: whole or not at all.
QString save(const QString &fileName, const QByteArray &bytes)
{
    QString why;
    if (!writeFileAtomically(fileName, bytes, &why))
        return cannotSave(fileName, why);
    return {};
}

} // namespace

QImage renderPicture(const TGrafModel &model, const QSize &size, const TRenderOptions &options)
{
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    PaintGraf(p, model, size, options);
    return picture;
}

TPictureFormat pictureFormatOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return TPictureFormat::Bmp;
    if (suffix == QLatin1String("png"))
        return TPictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return TPictureFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return TPictureFormat::Pdf;
    return TPictureFormat::Unknown;
}

QString savePicture(const TGrafModel &model, const QSize &size, const TRenderOptions &options, const QString &fileName)
{
    const TPictureFormat format = pictureFormatOf(fileName);
    if (format == TPictureFormat::Unknown)
        return cannotSave(fileName,
                          QCoreApplication::translate("TGrafExport",
                                                      "billedets type følger navnets endelse, som skal "
                                                      "være .bmp, .png, .svg eller .pdf"));
    // A file that cannot be saved is told before the picture is drawn.
    QString why;
    if (!checkSavable(fileName, &why))
        return cannotSave(fileName, why);
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    const QSize picture = size.expandedTo(QSize(1, 1));
    switch (format) {
    case TPictureFormat::Bmp:
    case TPictureFormat::Png:
        if (!renderPicture(model, picture, options).save(&file, format == TPictureFormat::Bmp ? "BMP" : "PNG"))
            return cannotSave(fileName, QCoreApplication::translate("TGrafExport", "billedet kunne ikke skrives"));
        break;
    case TPictureFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setResolution(kVectorDpi);
        svg.setSize(picture);
        svg.setViewBox(QRect(QPoint(0, 0), picture));
        svg.setTitle(options.Caption.value_or(model.Caption).trimmed());
        QPainter p;
        if (!p.begin(&svg))
            return cannotSave(fileName, QCoreApplication::translate("TGrafExport", "billedet kunne ikke skrives"));
        TRenderOptions vector = options;
        vector.vector = true;
        p.fillRect(QRect(QPoint(0, 0), picture), Qt::white);
        PaintGraf(p, model, picture, vector);
        p.end();
        break;
    }
    case TPictureFormat::Pdf: {
        QPdfWriter pdf(&file);
        pdf.setResolution(kVectorDpi);
        pdf.setPageSize(QPageSize(QSizeF(double(picture.width()) / kVectorDpi, double(picture.height()) / kVectorDpi),
                                  QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(options.Caption.value_or(model.Caption).trimmed());
        pdf.setCreator(QStringLiteral("Vindra"));
        QPainter p;
        if (!p.begin(&pdf))
            return cannotSave(fileName, QCoreApplication::translate("TGrafExport", "billedet kunne ikke skrives"));
        TRenderOptions vector = options;
        vector.vector = true;
        PaintGraf(p, model, picture, vector);
        p.end();
        break;
    }
    case TPictureFormat::Unknown: break;
    }
    file.close();
    return save(fileName, bytes);
}

namespace {

// The scatter's points inside the visible X and Y ranges that are drawn (X and Y numbers):
// a header naming X, Y, Z (and the time where a set has one), then one row a point, with the
// set's name first where there are several sets.
QByteArray visibleScatterCsv(const TGrafModel &m)
{
    const TScatter &s = m.Scatter;
    const TAxis &xa = m.XAxis(), &ya = m.YAxis();
    const auto name = [](const QString &label, const char *fallback) {
        return csvField(label.isEmpty() ? QString::fromLatin1(fallback) : label);
    };
    const bool several = s.Sets.size() > 1;
    const bool times = std::any_of(s.Sets.cbegin(), s.Sets.cend(), [](const TScatterSet &set) { return set.T.Data; });
    QByteArray csv = several ? QByteArray("series,") : QByteArray();
    csv += name(xa.AxisLabel(), "X") + ',' + name(ya.AxisLabel(), "Y") + ',' + name(s.ZLabel, "Z");
    if (times)
        csv += ',' + name(s.TLabel, "Time");
    csv += '\n';
    const double xlo = std::min(xa.Start(), xa.Slut()), xhi = std::max(xa.Start(), xa.Slut());
    const double ylo = std::min(ya.Start(), ya.Slut()), yhi = std::max(ya.Start(), ya.Slut());
    const auto number = [](const std::optional<double> &v) {
        return v && std::isfinite(*v) ? sixDecimalsNumber(*v) : QByteArray(); // a missing value is empty
    };
    for (size_t k = 0; k < s.Sets.size(); ++k) {
        const TScatterSet &set = s.Sets[k];
        const QByteArray series =
            several ? csvField(set.Name.isEmpty() ? QStringLiteral("Set %1").arg(k + 1) : set.Name) + ',' : QByteArray();
        const qint64 n = set.count();
        for (qint64 j = 0; j < n; ++j) {
            const double x = set.X.value(j).value_or(NAN), y = set.Y.value(j).value_or(NAN);
            if (!(x >= xlo && x <= xhi && y >= ylo && y <= yhi))
                continue; // also a missing X or Y
            csv += series + sixDecimalsNumber(x) + ',' + sixDecimalsNumber(y) + ','
                + number(set.Z.Data ? set.Z.value(j) : std::nullopt);
            if (times)
                csv += ',' + number(set.T.Data ? set.T.value(j) : std::nullopt);
            csv += '\n';
        }
    }
    return csv;
}

} // namespace

namespace {

// A sample as the CSV writes it. A float series holds numbers a file wrote with a few
// digits (80.2); the float's binary neighbour of one (80.19999694824219) would come out
// as 80.199997, so a float is taken as its shortest decimal form first.
QByteArray sampleText(const TSeries &series, qint64 index, double value)
{
    if (series.Type == TSingle && series.Offset == 0 && series.Scale == 1) {
        if (const std::optional<double> raw = series.raw(index); raw && std::isfinite(*raw)) {
            char text[32];
            const auto written = std::to_chars(text, text + sizeof text, float(*raw));
            double shortest = value;
            std::from_chars(text, written.ptr, shortest);
            return sixDecimalsNumber(shortest);
        }
    }
    return sixDecimalsNumber(value);
}

} // namespace

QByteArray visibleDataCsv(const TGrafModel &m)
{
    if (m.GrafType == Type2D && m.Scatter.Enabled)
        return visibleScatterCsv(m);
    const TAxis &xa = m.XAxis(), &ya = m.YAxis();
    // An axis without a unit (lines of several units on one axis) is named bare.
    const auto axisName = [](const QString &axis, const QString &unit) {
        return unit.isEmpty() ? axis : QStringLiteral("%1 (%2)").arg(axis, unit);
    };
    // A time axis holds seconds, whatever its labels show.
    const QString xUnit = m.XTime.on() ? QStringLiteral("s") : xa.AxisLabel();
    QByteArray csv = "series," + csvField(axisName(QStringLiteral("X"), xUnit)) + ','
        + csvField(axisName(QStringLiteral("Y"), ya.AxisLabel())) + '\n';
    const double lo = std::min(xa.Start(), xa.Slut()), hi = std::max(xa.Start(), xa.Slut());
    for (int i = 0; i < 8; ++i) {
        // The lines the picture draws, read as it reads them.
        const TSeries xs = m.XSeries(i), ys = m.YSeries(i);
        if (m.XData[size_t(i)].Count <= 2 || !ys.Data)
            continue;
        const qint64 n = std::min(xs.Count, ys.Count);
        const QByteArray name = csvField(lineName(m, i));
        const double step = n > 1 ? (xa.Slut() - xa.Start()) / double(n - 1) : 0;
        for (qint64 j = 0; j < n; ++j) {
            const std::optional<double> x = xs.Data ? xs.value(j) : std::optional<double>(xa.Start() + double(j) * step);
            const std::optional<double> y = ys.value(j);
            if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y) || *x < lo || *x > hi)
                continue;
            csv += name + ',' + (xs.Data ? sampleText(xs, j, *x) : sixDecimalsNumber(*x)) + ',' + sampleText(ys, j, *y) + '\n';
        }
    }
    return csv;
}

QString saveVisibleData(const TGrafModel &model, const QString &fileName)
{
    return save(fileName, visibleDataCsv(model));
}
