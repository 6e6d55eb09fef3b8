/*
 * Exports a recording's views to files for a command-line run: exportAll loads the recording,
 * checks and applies a workspace and, when a folder is given, draws each view offscreen into it.
 * One hidden TWinPlotForm shows the lanes, then each scatter and then the pulls in turn. saveGraph
 * saves whatever that window shows at that moment, so each show call must come right before its
 * save. Cell tables and histograms are drawn by their own hidden widgets through paintView and
 * saveViewPicture, each with a CSV beside the picture. Every file is built whole in memory and
 * handed to writeFileAtomically, and the first failure stops the run with status 1 or 2.
 */
#include "exportall.h"

#include "cellgrid.h"
#include "filesave.h"
#include "graf.h"
#include "grafexport.h"
#include "histogrambars.h"
#include "pulls.h"
#include "replayplot.h"
#include "scatterdata.h"
#include "textescape.h"
#include "textformats.h"
#include "winplot.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTextStream>

namespace {

// Resolution for SVG and PDF output, so one pixel of the size is 1/96 inch: a 960 × 720 picture
// gives a 10 × 7.5 inch PDF page.
constexpr int kVectorDpi = 96;

// Every message goes to standard error, prefixed with the tool's name, and the text is passed
// through escapedText first.
void complain(const QString &text)
{
    QTextStream(stderr) << "vindra-plotview: " << escapedText(text) << "\n";
}

// Draws the title and, under it, the filter, then the widget below them: the picture of a
// cell table or a histogram as its window shows it.
void paintView(QPainter &p, QWidget &view, const QSize &size, const QString &title, const QString &filter)
{
    // The white fill comes first because a QImage made with only a size and a format holds
    // undefined pixels.
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    QFont font = view.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    const int line = QFontMetrics(font).height();
    // With a line height of 16, the title starts at 8 and the filter at 24, and the view starts at
    // 48 after the half-line gap, or at 32 without a filter.
    int top = line / 2;
    p.drawText(QRect(0, top, size.width(), line), Qt::AlignHCenter, title);
    top += line;
    if (!filter.isEmpty()) {
        p.setFont(view.font());
        p.drawText(QRect(0, top, size.width(), line), Qt::AlignHCenter,
                   QCoreApplication::translate("TExportAll", "Filter: %1").arg(filter));
        top += line;
    }
    top += line / 2;
    // The view gets whatever height the heading leaves, at least 1 for very small sizes, and is
    // resized before render so its layout fits the picture.
    view.resize(size.width(), std::max(1, size.height() - top));
    view.render(&p, QPoint(0, top), QRegion(), QWidget::DrawChildren);
}

// Writes the view's picture in the format the name's ending says, whole or not at all; an
// error text, empty on success.
QString saveViewPicture(QWidget &view, const QSize &size, const QString &title, const QString &filter, const QString &path)
{
    // The picture is drawn into memory first, so a failed drawing leaves nothing at the path.
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    const TPictureFormat format = pictureFormatOf(path);
    if (format == TPictureFormat::Png || format == TPictureFormat::Bmp) {
        QImage picture(size, QImage::Format_RGB32);
        QPainter p(&picture);
        paintView(p, view, size, title, filter);
        p.end();
        picture.save(&file, format == TPictureFormat::Bmp ? "BMP" : "PNG");
    } else if (format == TPictureFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setResolution(kVectorDpi);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(title);
        QPainter p(&svg);
        paintView(p, view, size, title, filter);
    } else if (format == TPictureFormat::Pdf) {
        QPdfWriter pdf(&file);
        pdf.setResolution(kVectorDpi);
        pdf.setPageSize(
            QPageSize(QSizeF(double(size.width()) / kVectorDpi, double(size.height()) / kVectorDpi), QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Vindra"));
        QPainter p(&pdf);
        paintView(p, view, size, title, filter);
    }
    file.close();
    // A name whose ending is none of the four formats draws nothing and lands here, as does a PNG
    // or BMP save that wrote no bytes.
    if (bytes.isEmpty())
        return QStringLiteral("Cannot save %1: the picture could not be drawn").arg(path);
    QString why;
    if (!writeFileAtomically(path, bytes, &why))
        return QStringLiteral("Cannot save %1: %2").arg(path, why);
    return {};
}

QString saveBytes(const QString &path, const QByteArray &bytes)
{
    QString why;
    if (!writeFileAtomically(path, bytes, &why))
        return QStringLiteral("Cannot save %1: %2").arg(path, why);
    return {};
}

// The graph's picture as the window's "Save" gives it.
QString saveGraph(const TWinPlotForm &window, const QSize &size, const QString &path)
{
    return savePicture(window.GrafView()->model(), size, TRenderOptions::printLook(window.windowTitle()), path);
}

// Names that are not a column of the drive, such as expressions, are shown as given; columns get
// their identifier with the unit.
QString columnLabel(const TDrive &drive, const QString &name)
{
    const int c = drive.find(name);
    if (c < 0)
        return name;
    const TDriveColumn &column = drive.columns[size_t(c)];
    return nameWithUnit(column.identifier, column.unit);
}

} // namespace

int exportAll(const TExportAllRequest &request)
{
    // A recording that cannot be read gives status 2 when its columns were refused and 1
    // otherwise.
    TDriveLoad read = loadDriveWithChannels(request.recording);
    if (!read.drive) {
        complain(read.error);
        return read.columnsRefused ? 2 : 1;
    }
    const QString title = QFileInfo(request.recording).fileName();
    read.drive->source = title;
    if (read.drive->lastRowCut)
        complain(title + QStringLiteral(": the last row is cut off (the recording ended inside it) and is left out"));
    // Names the workspace uses but the recording lacks stop the run before anything is drawn or
    // written.
    const QStringList missing = missingWorkspaceNames(request.workspace, *read.drive);
    if (!missing.isEmpty()) {
        complain(QStringLiteral("%1 lacks what the workspace names: %2 (give --alias OLD=NEW for each)")
                     .arg(title, missing.join(QStringLiteral(", "))));
        return 2;
    }
    const TWorkspaceApplied applied = resolveWorkspace(request.workspace, *read.drive);
    QString error;
    // This error text is shared with the table and histogram steps and the workspace save below.
    if (!addWorkspaceChannels(*read.drive, applied, {}, &error)) {
        complain(QStringLiteral("%1: workspace %2").arg(title, error));
        return 2;
    }

    // Without a folder no views are exported, but the workspace can still be saved at the end.
    if (!request.folder.isEmpty()) {
        if (!QDir().mkpath(request.folder)) {
            complain(QStringLiteral("Cannot make the folder %1").arg(request.folder));
            return 1;
        }
        const QDir folder(request.folder);
        // With the format "png", the lanes view goes to lanes.png in the folder; the CSV files
        // take .csv whatever the format.
        const auto file = [&](const QString &name) { return folder.filePath(name + QLatin1Char('.') + request.format); };
        const auto fault = [](const QString &text, int status) {
            complain(text);
            return status;
        };

        TWinPlotForm window;
        // The window is never shown on screen, but it is sized so the saved graphs match the
        // requested size.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(request.size);
        // Any time axis other than these two leaves the window's own default in place.
        if (applied.timeAxis == QLatin1String("elapsed") || applied.timeAxis == QLatin1String("clock"))
            window.useTimeAxis(applied.timeAxis == QLatin1String("elapsed") ? TTimeAxis::Elapsed : TTimeAxis::Clock);
        window.setSharedAxis(applied.sharedAxis.value_or(false));
        // The lanes: the window keeps the drive from here, and the other views read it there.
        TReplayLoad load =
            makeReplay(std::move(read.drive), title, applied.lanes.value_or(QStringList()).join(QLatin1Char(',')));
        // A replay that cannot be built gives 2 when columns were refused, as loading does.
        if (!load.replay)
            return fault(QStringLiteral("lanes: %1").arg(load.error), load.columnsRefused ? 2 : 1);
        window.showReplay(std::move(load.replay));
        if (const QString e = saveGraph(window, request.size, file(QStringLiteral("lanes"))); !e.isEmpty())
            return fault(e, 1);
        // Every later view reads this drive, which now holds the workspace's added channels.
        const TDrive &drive = *window.replay()->drive;

        int n = 0;
        // Each scatter replaces the window's graph with one point set and is saved before the next
        // one replaces it; files are numbered from 1 in workspace order.
        for (const TWorkspaceScatter &s : applied.scatters) {
            ++n;
            TExprFault exprFault;
            QString which;
            std::optional<TScatterData> points = makeScatter(drive, s.x, s.y, s.z, s.filter, &exprFault, &which);
            if (!points)
                return fault(QStringLiteral("scatter %1: %2 of %3: %4").arg(n).arg(which, title, exprFault.text()), 2);
            std::vector<TScatterData> sets;
            sets.push_back(std::move(*points));
            window.showScatter(std::move(sets), QStringLiteral("Scatter \u2013 %1").arg(title));
            if (const QString e = saveGraph(window, request.size, file(QStringLiteral("scatter-%1").arg(n))); !e.isEmpty())
                return fault(e, 1);
        }

        // Numbering restarts for each kind, so table-1 and histogram-1 can both exist.
        n = 0;
        for (const TWorkspaceTable &t : applied.tables) {
            ++n;
            const std::optional<TCellTable> table = workspaceTable(drive, t, &error);
            if (!table)
                return fault(QStringLiteral("table %1: %2").arg(n).arg(error), 2);
            const QString base = QStringLiteral("table-%1").arg(n);
            // The CSV is written before the picture, so a failed picture still leaves that table's
            // CSV behind.
            if (const QString e = saveBytes(folder.filePath(base + QStringLiteral(".csv")), cellTableCsv(*table)); !e.isEmpty())
                return fault(e, 1);
            TCellGrid grid;
            grid.setAttribute(Qt::WA_DontShowOnScreen);
            grid.setData(cellGrid(*table));
            // The heading names the statistic, then the value, x and y columns, each with its unit
            // when it is a column of the drive.
            const QString heading = QStringLiteral("%1: %2 \u2013 %3 \u00d7 %4")
                                        .arg(cellStatName(t.stat), columnLabel(drive, t.value), columnLabel(drive, t.x),
                                             columnLabel(drive, t.y));
            if (const QString e = saveViewPicture(grid, request.size, heading, t.filter, file(base)); !e.isEmpty())
                return fault(e, 1);
        }

        n = 0;
        for (const TWorkspaceHistogram &h : applied.histograms) {
            ++n;
            const std::optional<THistogram> histogram = workspaceHistogram(drive, h, &error);
            if (!histogram)
                return fault(QStringLiteral("histogram %1: %2").arg(n).arg(error), 2);
            const QString base = QStringLiteral("histogram-%1").arg(n);
            if (const QString e = saveBytes(folder.filePath(base + QStringLiteral(".csv")), histogramCsv(*histogram));
                !e.isEmpty())
                return fault(e, 1);
            THistogramBars bars;
            bars.setAttribute(Qt::WA_DontShowOnScreen);
            bars.setHistogram(*histogram, false);
            const QString heading =
                QCoreApplication::translate("TExportAll", "Histogram \u2013 %1").arg(columnLabel(drive, h.column));
            if (const QString e = saveViewPicture(bars, request.size, heading, h.filter, file(base)); !e.isEmpty())
                return fault(e, 1);
        }

        // Pulls are exported only when the workspace asks for them; the pedal expression finds the
        // pulls and the value expression gives a line for each.
        if (applied.pulls) {
            TPullSettings settings;
            settings.pedal = applied.pulls->pedal;
            TExprFault exprFault;
            const std::optional<std::vector<TPull>> pulls = findPulls(drive, settings, &exprFault);
            if (!pulls)
                return fault(QStringLiteral("pulls: pedal \"%1\": %2").arg(settings.pedal, exprFault.text()), 2);
            std::optional<std::vector<TPullLine>> lines = pullLines(drive, *pulls, applied.pulls->value, settings, &exprFault);
            if (!lines)
                return fault(QStringLiteral("pulls: value \"%1\": %2").arg(applied.pulls->value, exprFault.text()), 2);
            TPullsOverlay overlay;
            overlay.value = applied.pulls->value;
            describePullValue(drive, overlay);
            overlay.lines = std::move(*lines);
            overlay.title = QStringLiteral("Pulls \u2013 %1").arg(title);
            // An empty result is only a warning, and the empty plot is still saved.
            if (overlay.lines.empty())
                complain(QStringLiteral("no pulls found where %1; the pulls plot is empty").arg(settings.pedal));
            window.showPulls(overlay);
            if (const QString e = saveGraph(window, request.size, file(QStringLiteral("pulls"))); !e.isEmpty())
                return fault(e, 1);
        }
    }

    // The workspace is saved after all exports, so an export failure above returns before it is
    // written.
    if (!request.saveTo.isEmpty() && !saveWorkspace(request.saveTo, request.workspace, &error)) {
        complain(error);
        return 1;
    }
    return 0;
}
