// The plot window's workspaces: opened, applied to the recording replayed or to the
// comparison's logs (names a drive lacks asked for once and kept as aliases), saved, the
// five used last, and where their views' windows stood.

#include "winplot.h"

#include "celltableform.h"
#include "channelstore.h"
#include "expressionedit.h"
#include "histogramform.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

namespace {

QString workspaceFilter()
{
    // Translated in the TWinPlotForm context, so it shares its translation with the window's other
    // strings.
    return QCoreApplication::translate("TWinPlotForm", "Vindra-arbejdsområde|*.vws");
}

// The column `name` means in the drive, chosen in a box of the drive's identifiers.
void chooseColumn(QComboBox *box, const TDrive &drive, const QString &name)
{
    // find gives a negative index when the drive has no column by that name; the box is then left
    // as it was.
    const int column = drive.find(name);
    // The boxes hold column identifiers as item data, so the match is made on the column's
    // identifier and not on its shown text.
    const int at = column < 0 ? -1 : box->findData(drive.columns[size_t(column)].identifier);
    if (at >= 0)
        box->setCurrentIndex(at);
}

} // namespace

void TWinPlotForm::buildWorkspaceMenu(QMenu *file, QAction *before)
{
    Q_UNUSED(before);
    const struct {
        QString text;
        const char *name;
        void (TWinPlotForm::*click)();
    } items[] = {{tr("Åbn &arbejdsområde\u2026"), "OpenWorkspace", &TWinPlotForm::OpenWorkspaceClick},
                 {tr("&Gem arbejdsområde"), "SaveWorkspace", &TWinPlotForm::SaveWorkspaceClick},
                 {tr("Gem arbejdsområde &som\u2026"), "SaveWorkspaceAs", &TWinPlotForm::SaveWorkspaceAsClick}};
    for (const auto &item : items) {
        // Each action gets an object name so it can be found by that name.
        QAction *a = file->addAction(item.text);
        a->setObjectName(QLatin1String(item.name));
        connect(a, &QAction::triggered, this, item.click);
    }
    m_recentMenu = file->addMenu(tr("S&eneste arbejdsområder"));
    m_recentMenu->setObjectName(QStringLiteral("RecentWorkspaces"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &TWinPlotForm::fillRecentMenu);
    m_applyEvery = file->addAction(tr("Anvend på &hver optagelse"));
    m_applyEvery->setObjectName(QStringLiteral("ApplyToEveryRecording"));
    m_applyEvery->setCheckable(true);
    // Read when the window first needs it: the settings file waits for the first paint.
    connect(file, &QMenu::aboutToShow, this, [this] {
        // Blocks the toggled signal so that setting the checkbox from the file does not write the
        // settings file back again.
        const QSignalBlocker quiet(m_applyEvery);
        m_applyEvery->setChecked(workspaceSettings().appliesToEvery());
    });
    connect(m_applyEvery, &QAction::toggled, this, [this](bool on) {
        TWorkspaceSettings s = workspaceSettings();
        s.applyToEvery = on;
        keepWorkspaceSettings(s);
    });
}

QString TWinPlotForm::workspaceSettingsPath() const
{
    // An empty member falls back to the shared settings file.
    return m_workspaceSettingsPath.isEmpty() ? workspaceSettingsFilePath() : m_workspaceSettingsPath;
}

TWorkspaceSettings TWinPlotForm::workspaceSettings() const
{
    return loadWorkspaceSettings(workspaceSettingsPath());
}

void TWinPlotForm::keepWorkspaceSettings(const TWorkspaceSettings &settings)
{
    // A failed write is only reported; the checkbox still follows the settings that were passed
    // in.
    if (!saveWorkspaceSettings(settings, workspaceSettingsPath()))
        dialogs().message(tr("Arbejdsområdernes indstillinger blev ikke gemt i %1").arg(workspaceSettingsPath()));
    const QSignalBlocker quiet(m_applyEvery);
    m_applyEvery->setChecked(settings.appliesToEvery());
}

void TWinPlotForm::fillRecentMenu()
{
    // Rebuilt from the file each time the menu opens, so it shows what was last saved, by this
    // window or any other.
    m_recentMenu->clear();
    const QStringList recent = workspaceSettings().recent;
    for (int i = 0; i < recent.size(); ++i) {
        // The number before the name makes 1 to 5 the menu's shortcut keys; the full path goes in
        // the tooltip.
        QAction *a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(recent[i]).fileName()));
        a->setToolTip(recent[i]);
        // A copy of the path is captured, since `recent` is gone once the menu has been filled.
        const QString path = recent[i];
        connect(a, &QAction::triggered, this, [this, path] { openWorkspace(path); });
    }
    if (recent.isEmpty())
        m_recentMenu->addAction(tr("(ingen)"))->setEnabled(false);
}

void TWinPlotForm::OpenWorkspaceClick()
{
    // With no workspace open, the dialog starts in the home folder; the trailing slash makes it a
    // folder and not a file name.
    const QString start = m_workspacePath.isEmpty() ? QDir::homePath() + QLatin1Char('/') : m_workspacePath;
    if (const std::optional<QString> path = dialogs().openFile(start, workspaceFilter()))
        openWorkspace(*path);
}

bool TWinPlotForm::openWorkspace(const QString &path)
{
    QString error;
    std::optional<TWorkspace> read = loadWorkspace(path, &error);
    if (!read) {
        dialogs().message(tr("Arbejdsområdet kan ikke åbnes:\n%1").arg(error));
        return false;
    }
    // The workspace is replaced and put first in the recent list before it is applied, so it stays
    // open and listed even if applying it fails or is cancelled.
    m_workspace = std::move(read);
    m_workspacePath = QFileInfo(path).absoluteFilePath();
    TWorkspaceSettings s = workspaceSettings();
    addRecentWorkspace(s, m_workspacePath);
    keepWorkspaceSettings(s);
    if (analysisSource().empty())
        return true; // applied to the next recording or comparison
    return applyWorkspace();
}

bool TWinPlotForm::matchMissingNames(const TAnalysisSource &source)
{
    // Gathers the names missing from every drive in the source, each name once, so the user is
    // asked only once for two drives that lack the same name.
    QStringList missing;
    for (const TAnalysisSet &set : source.sets)
        for (const QString &name : missingWorkspaceNames(*m_workspace, *set.drive))
            if (!missing.contains(name))
                missing << name;
    if (missing.isEmpty())
        return true;
    QStringList offered;
    // Only the first drive's stored columns are offered; computed channels are never offered as a
    // match.
    for (const TDriveColumn &c : source.first()->columns)
        if (!c.computed)
            offered << c.identifier;
    const std::optional<QStringList> answers = dialogs().matchNames(
        tr("Arbejdsområdet %1 bruger navne, som %2 ikke har. Vælg, hvad hvert navn hedder her; svaret huskes i "
           "arbejdsområdet.")
            .arg(QFileInfo(m_workspacePath).fileName(), source.title),
        missing, offered);
    // False only when the user cancels the dialog; skipped names still count as matched.
    if (!answers)
        return false;
    bool added = false;
    // Answers line up with `missing` by index, and an empty answer leaves that name without an
    // alias.
    for (int i = 0; i < missing.size() && i < answers->size(); ++i)
        if (!answers->at(i).isEmpty()) {
            setWorkspaceAlias(*m_workspace, missing[i], answers->at(i));
            added = true;
        }
    // The answers are kept in the file, so the next drive named the same way opens without
    // asking.
    QString error;
    // With no path the aliases stay in memory only; a failed save is reported but does not stop
    // the workspace from being applied.
    if (added && !m_workspacePath.isEmpty() && !saveWorkspace(m_workspacePath, *m_workspace, &error))
        dialogs().message(error);
    return true;
}

void TWinPlotForm::addWorkspaceChannelsTo(TAnalysisSource &source)
{
    if (!m_workspace)
        return;
    for (TAnalysisSet &set : source.sets) {
        // Resolved for each drive separately, since aliases can map the same workspace name to
        // different columns in different drives.
        const TWorkspaceApplied applied = resolveWorkspace(*m_workspace, *set.drive);
        addWorkspaceChannels(*set.drive, applied, storedChannels());
    }
}

bool TWinPlotForm::applyWorkspace()
{
    if (!m_workspace)
        return false;
    TAnalysisSource source = analysisSource();
    if (source.empty())
        return false;
    // Names are matched first, so that resolveWorkspace below already sees the new aliases.
    if (!matchMissingNames(source))
        return false;
    QStringList problems;
    const TWorkspaceApplied applied = resolveWorkspace(*m_workspace, *source.first());
    // Only the values "clock" and "elapsed" change the time axis; any other value leaves it as it
    // is.
    if (applied.timeAxis == QLatin1String("clock") || applied.timeAxis == QLatin1String("elapsed"))
        useTimeAxis(applied.timeAxis == QLatin1String("elapsed") ? TTimeAxis::Elapsed : TTimeAxis::Clock);
    // Channels and lanes are applied only to a replayed recording. The comparison's logs get just
    // the time axis and the views.
    if (m_replay && m_replay->drive && !source.logs) {
        // The replay's earlier analysis is dropped before the workspace's channels are added to
        // its drive.
        dropReplayAnalysis();
        QString error;
        if (!addWorkspaceChannels(*m_replay->drive, applied, storedChannels(), &error))
            problems << error;
        QStringList lanes;
        // A lane the drive has no column for is left out and reported, so the replay shows only
        // the lanes it can draw.
        for (const QString &lane : applied.lanes.value_or(QStringList()))
            if (m_replay->drive->find(lane) >= 0)
                lanes << lane;
            else
                problems << tr("Sporet %1 er udeladt").arg(lane);
        if (applied.sharedAxis) {
            // Blocks the action's signal so that setting the checkbox does not run its handler;
            // the flag is set directly next.
            const QSignalBlocker quiet(m_sharedAxisAction);
            m_sharedAxisAction->setChecked(*applied.sharedAxis);
            m_sharedAxis = *applied.sharedAxis;
        }
        replayAgain(lanes);
    }
    // The source is read again so the views see the drive with the workspace's channels added.
    openWorkspaceViews(analysisSource());
    // All problems are shown together in one message, after the views are open.
    if (!problems.isEmpty())
        dialogs().message(problems.join(QLatin1Char('\n')));
    return true;
}

void TWinPlotForm::openWorkspaceViews(const TAnalysisSource &source)
{
    const TWorkspaceApplied applied = resolveWorkspace(*m_workspace, *source.first());
    const TWorkspaceSettings settings = workspaceSettings();
    // Moves a view only where a rectangle was saved for this workspace and that window's name;
    // otherwise the window keeps its place.
    const auto place = [&](QWidget *w) {
        const QRect r = settings.window(m_workspacePath, w->objectName());
        if (r.isValid())
            w->setGeometry(r);
    };
    // The scatter dialog starts from the workspace's first scatter.
    if (!applied.scatters.isEmpty()) {
        const TWorkspaceScatter &s = applied.scatters.first();
        m_lastScatter = TScatterRequest{s.x, s.y, s.z, s.filter};
    }
    if (!applied.tables.isEmpty()) {
        const TWorkspaceTable &t = applied.tables.first();
        // Opens or shows the cell table through the same path as its menu item; m_cellTable is
        // checked afterwards because it can still be null.
        CellTableClick();
        if (TCellTableForm *form = m_cellTable) {
            chooseColumn(form->xBox(), *source.first(), t.x);
            chooseColumn(form->yBox(), *source.first(), t.y);
            chooseColumn(form->valueBox(), *source.first(), t.value);
            // A stat the box does not list gives -1, which is clamped to the first item.
            form->statBox()->setCurrentIndex(std::max(0, form->statBox()->findData(int(t.stat))));
            if (t.xEdges)
                form->xEdgesEdit()->setText(edgesText(*t.xEdges));
            if (t.yEdges)
                form->yEdgesEdit()->setText(edgesText(*t.yEdges));
            form->minCountBox()->setValue(t.minCount);
            form->filterEdit()->setText(t.filter);
            place(form);
        }
    }
    if (!applied.histograms.isEmpty()) {
        const TWorkspaceHistogram &h = applied.histograms.first();
        HistogramClick();
        if (THistogramForm *form = m_histogram) {
            chooseColumn(form->columnBox(), *source.first(), h.column);
            if (h.edges)
                form->edgesEdit()->setText(edgesText(*h.edges));
            form->filterEdit()->setText(h.filter);
            place(form);
        }
    }
    // The plot window's own saved position is restored last, after the views were opened.
    const QRect own = settings.window(m_workspacePath, objectName());
    if (own.isValid())
        setGeometry(own);
}

void TWinPlotForm::SaveWorkspaceClick()
{
    if (m_workspacePath.isEmpty()) {
        // With no file yet, saving needs a path, so it goes through "Save as".
        SaveWorkspaceAsClick();
        return;
    }
    saveWorkspaceTo(m_workspacePath);
}

void TWinPlotForm::SaveWorkspaceAsClick()
{
    const QString start = m_workspacePath.isEmpty() ? QDir::homePath() + QStringLiteral("/workspace.vws") : m_workspacePath;
    if (const std::optional<QString> path = dialogs().saveFile(start, workspaceFilter()))
        saveWorkspaceTo(path->endsWith(QLatin1String(".vws"), Qt::CaseInsensitive) ? *path : *path + QStringLiteral(".vws"));
}

bool TWinPlotForm::saveWorkspaceTo(const QString &path)
{
    // Starts from the open workspace, so parts the window does not show (aliases, further
    // scatters, tables or histograms) are kept; with none open, it starts from an empty one.
    TWorkspace w = m_workspace.value_or(emptyWorkspace());
    // What the window shows now goes into the workspace: the lanes and their axis, the time
    // axis, the channels (the user's, for a workspace that had none), the open cell table
    // and histogram, and the scatter last chosen.
    if (m_replay && m_replay->drive) {
        QStringList lanes;
        // Saves the lanes by column identifier, not by position, so they can be found again in
        // another recording.
        for (const int c : std::as_const(m_replay->columns))
            lanes << m_replay->drive->columns[size_t(c)].identifier;
        setWorkspaceLanes(w, lanes, m_sharedAxis);
    }
    setWorkspaceTimeAxis(w, timeAxis() == TTimeAxis::Elapsed ? QStringLiteral("elapsed") : QStringLiteral("clock"));
    // The stored channels are copied in only when the workspace has none, so a workspace's own
    // channels are never overwritten.
    if (workspaceViews(w).channels.isEmpty())
        setWorkspaceChannels(w, storedChannels());
    if (m_lastScatter)
        setWorkspaceFirstScatter(w, {m_lastScatter->x, m_lastScatter->y, m_lastScatter->z, m_lastScatter->filter});
    if (m_cellTable) {
        TWorkspaceTable t;
        t.x = m_cellTable->xBox()->currentData().toString();
        t.y = m_cellTable->yBox()->currentData().toString();
        t.value = m_cellTable->valueBox()->currentData().toString();
        t.stat = TCellStat(m_cellTable->statBox()->currentData().toInt());
        t.xEdges = parseEdges(m_cellTable->xEdgesEdit()->text());
        t.yEdges = parseEdges(m_cellTable->yEdgesEdit()->text());
        t.minCount = m_cellTable->minCountBox()->value();
        t.filter = m_cellTable->filterEdit()->text().trimmed();
        setWorkspaceFirstTable(w, t);
    }
    if (m_histogram) {
        TWorkspaceHistogram h;
        h.column = m_histogram->columnBox()->currentData().toString();
        h.edges = parseEdges(m_histogram->edgesEdit()->text());
        h.filter = m_histogram->filterEdit()->text().trimmed();
        setWorkspaceFirstHistogram(w, h);
    }
    QString error;
    if (!saveWorkspace(path, w, &error)) {
        dialogs().message(error);
        return false;
    }
    // The window takes on the new workspace and path only after the file was written; a failed
    // save leaves both as they were.
    m_workspace = w;
    m_workspacePath = QFileInfo(path).absoluteFilePath();
    TWorkspaceSettings s = workspaceSettings();
    addRecentWorkspace(s, m_workspacePath);
    // An unset choice becomes true, but a false the user chose stays false, because the optional
    // then holds a value.
    if (!s.applyToEvery)
        s.applyToEvery = true; // on by default once a workspace was saved
    s.setWindow(m_workspacePath, objectName(), geometry());
    // Saves positions by absolute workspace path and window object name; closed views give null
    // pointers and are skipped.
    for (QWidget *view : {static_cast<QWidget *>(m_cellTable.data()), static_cast<QWidget *>(m_histogram.data())})
        if (view)
            s.setWindow(m_workspacePath, view->objectName(), view->geometry());
    keepWorkspaceSettings(s);
    return true;
}
