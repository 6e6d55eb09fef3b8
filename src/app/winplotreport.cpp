// The plot window's "File > Rapport…": the drive report of what the window analyses (the
// recording replayed, or the comparison's logs: the box's with the reference's as the
// second drive), or, when the user chooses them, of the recordings of the pulls ticked in
// the pulls window, with the user's car, the monitor's limits and the workspace applied.

#include "carfile.h"
#include "config.h"
#include "limitsbyname.h"
#include "printpreview.h"
#include "pullsform.h"
#include "reportform.h"
#include "statuslimits.h"
#include "winplot.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

bool sameDrives(const TAnalysisSource &a, const TAnalysisSource &b)
{
    if (a.sets.size() != b.sets.size())
        return false;
    for (int i = 0; i < a.sets.size(); ++i)
        if (a.sets[i].drive != b.sets[i].drive)
            return false;
    return true;
}

} // namespace

// What the report is made of: the window's own drives, or, where the pulls window is open
// with pulls ticked in other recordings, those recordings if the user chooses them. A
// report holds two drives at most: the first two of them.
TAnalysisSource TWinPlotForm::reportSource()
{
    TAnalysisSource source = analysisSource();
    if (!m_pullsForm || !m_pullsForm->isVisible())
        return source;
    TAnalysisSource ticked = m_pullsForm->tickedSource();
    if (ticked.empty() || sameDrives(ticked, source))
        return source;
    QStringList names;
    for (const TAnalysisSet &set : ticked.sets)
        names << set.name;
    const QString shown = source.logs ? tr("Sammenligningens logs") : tr("Optagelsen i vinduet");
    const QString text = ticked.sets.size() > 2
        ? tr("Rapporten kan vise %1 eller de afkrydsede træks optagelser: %2. Den viser højst to "
             "optagelser, de to første.")
              .arg(shown.toLower(), names.join(QStringLiteral(", ")))
        : tr("Rapporten kan vise %1 eller de afkrydsede træks optagelser: %2.").arg(shown.toLower(), names.join(QStringLiteral(", ")));
    if (source.empty() || dialogs().choose(text, {shown, tr("De afkrydsede træks optagelser")}) == 1) {
        while (ticked.sets.size() > 2)
            ticked.sets.removeLast();
        return ticked;
    }
    return source;
}

void TWinPlotForm::ReportClick()
{
    const TAnalysisSource source = reportSource();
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
