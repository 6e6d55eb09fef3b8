// The plot window's "File > Rapport…": the drive report of what the window analyses (the
// recording replayed, or the comparison's logs: the box's with the reference's as the
// second drive), with the user's car, the monitor's limits and the workspace applied.

#include "carfile.h"
#include "config.h"
#include "limitsbyname.h"
#include "printpreview.h"
#include "reportform.h"
#include "statuslimits.h"
#include "winplot.h"

#include <QDateTime>
#include <QFileInfo>

void TWinPlotForm::ReportClick()
{
    const TAnalysisSource source = analysisSource();
    if (source.empty()) {
        dialogs().message(tr("Der er ingen optagelse eller sammenligning at lave en rapport af."));
        return;
    }
    TReportOptions options;
    const TCarStoreRead car = loadCar(carFilePath());
    if (!car.ok()) {
        dialogs().message(car.error);
        return;
    }
    options.car = car.car;
    options.limits = columnLimitsByName(loadStatusLimits(statusLimitsFilePath()).limits);
    options.workspace = workspace();
    if (options.workspace)
        options.workspaceName = QFileInfo(workspacePath()).fileName();
    // The report adds the workspace's channels to its drives: copies, so that the windows'
    // drives stay as they are.
    TDrive drive = *source.sets[0].drive;
    drive.source = source.sets[0].name;
    std::optional<TDrive> against;
    if (source.sets.size() > 1) {
        against = *source.sets[1].drive;
        against->source = source.sets[1].name;
    }
    QString error;
    std::optional<TReport> report = buildReport(drive, against ? &*against : nullptr, options, &error);
    if (!report) {
        dialogs().message(tr("Rapporten kunne ikke laves: %1").arg(error));
        return;
    }
    auto *form = new TReportForm(
        std::move(*report), analysisDialogs(), [this](const QImage &page) { PrintPreview()->AddPicture(page); }, this);
    form->show();
    form->raise();
}
