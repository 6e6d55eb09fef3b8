// The plot window's "Analyse" menu: the scatter, the cell table, the histogram and the
// channels, on the recording the window replays or on the comparison's logs.

#include "winplot.h"

#include "celltableform.h"
#include "channelsdialog.h"
#include "channelstore.h"
#include "columnsdialog.h"
#include "configpaths.h"
#include "expressions.h"
#include "histogramform.h"
#include "logdrives.h"
#include "maindata.h"
#include "pullsform.h"
#include "replaystretch.h"
#include "scatterdata.h"
#include "scatterdialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

QString nothingToAnalyse()
{
    return QCoreApplication::translate("TWinPlotForm",
                                       "Der er intet at analysere endnu.\nÅbn en optagelse (Filer > Åbn "
                                       "optagelse\u2026) eller hent en sammenligning først.");
}

} // namespace

// The three analysis forms are deleted here explicitly, before the window's members are torn down.
// Deleting a null pointer does nothing, so a form that was never opened needs no check.
TWinPlotForm::~TWinPlotForm()
{
    // A cell table, pulls or histogram window borrows the replay's drive: it goes first.
    delete m_cellTable;
    delete m_pullsForm;
    delete m_histogram;
}

TCellTableForm *TWinPlotForm::cellTable() const
{
    return m_cellTable;
}

// Builds the Analyse menu. Each fixed item comes from the table of untranslated text, object name
// and slot: QT_TR_NOOP only marks the text for extraction, and tr() translates it when the action
// is made. Statistics is checkable and kept in m_statisticsAction. Columns goes into the menu
// named "ViewMenu" only if that menu is already on the bar when this runs.
void TWinPlotForm::buildAnalysisMenu(QMenuBar *bar)
{
    QMenu *analysis = bar->addMenu(tr("&Analyse"));
    analysis->setObjectName(QStringLiteral("AnalysisMenu"));
    // One row per plain menu item: the source text for tr(), the action's object name and the slot
    // its triggered signal calls.
    const struct {
        const char *text, *name;
        void (TWinPlotForm::*click)();
    } items[] = {{QT_TR_NOOP("&Punktplot\u2026"), "Scatter", &TWinPlotForm::ScatterClick},
                 {QT_TR_NOOP("&Celletabel\u2026"), "CellTable", &TWinPlotForm::CellTableClick},
                 {QT_TR_NOOP("T&ræk\u2026"), "Pulls", &TWinPlotForm::PullsClick},
                 {QT_TR_NOOP("&Kanaler\u2026"), "Channels", &TWinPlotForm::ChannelsClick}};
    for (const auto &item : items) {
        QAction *a = analysis->addAction(tr(item.text));
        a->setObjectName(QString::fromLatin1(item.name));
        connect(a, &QAction::triggered, this, item.click);
    }
    QAction *histogram = analysis->addAction(tr("Histo&gram\u2026"));
    histogram->setObjectName(QStringLiteral("Histogram"));
    connect(histogram, &QAction::triggered, this, &TWinPlotForm::HistogramClick);
    // Connected to toggled rather than triggered, so the slot receives the checked state and also
    // runs when setChecked changes it.
    m_statisticsAction = analysis->addAction(tr("S&tatistik"));
    m_statisticsAction->setObjectName(QStringLiteral("Statistics"));
    m_statisticsAction->setCheckable(true);
    connect(m_statisticsAction, &QAction::toggled, this, &TWinPlotForm::StatisticsClick);
    // The replay's columns, channels among them, are chosen where its look is.
    for (QAction *menu : bar->actions())
        if (menu->menu() && menu->menu()->objectName() == QLatin1String("ViewMenu")) {
            // Added at the end of the view menu, after whatever that menu already holds.
            QAction *columns = menu->menu()->addAction(tr("K&olonner\u2026"));
            columns->setObjectName(QStringLiteral("ReplayColumns"));
            connect(columns, &QAction::triggered, this, &TWinPlotForm::ColumnsClick);
        }
}

QString TWinPlotForm::channelsPath() const
{
    // A non-empty m_channelsPath overrides the default channel file location.
    return m_channelsPath.isEmpty() ? channelsFilePath() : m_channelsPath;
}

// Reads the channel file again on every call, so each form or drive gets the file's current
// contents.
QList<TChannelDef> TWinPlotForm::storedChannels()
{
    // A damaged channel file gives no channels here; the channels dialog says what is wrong
    // with it.
    return loadChannels(channelsPath()).channels;
}

void TWinPlotForm::addStoredChannels(TReplay &replay)
{
    // A replay without a drive has nothing to add columns to, so it is left unchanged.
    if (replay.drive)
        applyChannels(*replay.drive, storedChannels());
}

// Closes only the forms that were built on the replay's own drive; forms built on the comparison's
// logs hold their drives themselves and stay open. Call this before the replay's drive is replaced
// or changed, since those forms hold it without owning it.
void TWinPlotForm::dropReplayAnalysis()
{
    if (m_cellTable && m_cellTableOnReplay)
        delete m_cellTable;
    if (m_pullsForm && m_pullsOnReplay)
        delete m_pullsForm;
    if (m_histogram && m_histogramOnReplay)
        delete m_histogram;
}

TAnalysisDialogs TWinPlotForm::analysisDialogs()
{
    TAnalysisDialogs d;
    // Each lambda calls dialogs() when used, not now, so a form's messages and file choices go
    // through this window for as long as the form lives.
    d.message = [this](const QString &text) { dialogs().message(text); };
    d.openFile = [this](const QString &preset, const QString &filter) { return dialogs().openFile(preset, filter); };
    d.saveFile = [this](const QString &preset, const QString &filter) { return dialogs().saveFile(preset, filter); };
    return d;
}

// Prefers the replay when it has a drive, as one set named by its title. Otherwise it takes the
// comparison logs from m_logDrives, if set, and adds the workspace channels. With neither, the
// source has no sets and callers report that there is nothing to analyse.
TAnalysisSource TWinPlotForm::analysisSource()
{
    TAnalysisSource source;
    if (m_replay && m_replay->drive) {
        // The window keeps the replay; whoever holds the drive from here is closed before
        // the replay goes (dropReplayAnalysis).
        source.sets.append({m_replay->title, std::shared_ptr<TDrive>(m_replay->drive.get(), [](TDrive *) {})});
        source.title = m_replay->title;
        return source;
    }
    if (m_logDrives)
        source = m_logDrives();
    addWorkspaceChannelsTo(source); // the comparison's logs take a workspace's channels too
    return source;
}

// Makes one scatter per set, named after the set, and shows them together. The first set whose
// expression fails stops everything: nothing is shown, and if error is non-null it names the set
// and either the filter or the part reported in which, with the fault's text.
bool TWinPlotForm::showScatterOf(const TAnalysisSource &source, const TScatterRequest &request, QString *error)
{
    std::vector<TScatterData> sets;
    for (const TAnalysisSet &set : source.sets) {
        TExprFault fault;
        QString which;
        std::optional<TScatterData> data =
            makeScatter(*set.drive, request.x, request.y, request.z, request.filter, &fault, &which);
        if (!data) {
            if (error)
                *error = which == QLatin1String("filter") ? tr("Filteret i %1: %2").arg(set.name, fault.text())
                                                          : tr("%1 i %2: %3").arg(which, set.name, fault.text());
            return false;
        }
        data->name = set.name;
        sets.push_back(std::move(*data));
    }
    // Showing it keeps the replay it was made from, so it is dropped from the menu's
    // memory only when the points are taken.
    showScatter(std::move(sets), tr("Punktplot \u2013 %1").arg(source.title));
    return true;
}

void TWinPlotForm::ScatterClick()
{
    // The dialog offers choices from the first set only; a request it sends is applied to every
    // set. The lambda holds source by reference, which stays valid because exec() returns before
    // source goes.
    const TAnalysisSource source = analysisSource();
    if (source.empty()) {
        dialogs().message(nothingToAnalyse());
        return;
    }
    TScatterDialog dialog(
        *source.first(),
        [this, &source](const TScatterRequest &request, QString *error) { return showScatterOf(source, request, error); },
        this);
    // Only an accepted dialog is remembered, and the next scatter dialog starts from that choice.
    if (m_lastScatter)
        dialog.setChoice(*m_lastScatter);
    if (dialog.exec() == QDialog::Accepted)
        m_lastScatter = dialog.choice();
}

void TWinPlotForm::CellTableClick()
{
    TAnalysisSource source = analysisSource();
    if (source.empty()) {
        dialogs().message(nothingToAnalyse());
        return;
    }
    // At most one cell table exists: an open one is closed and replaced by one on the current
    // source.
    delete m_cellTable;
    // Read before source is moved into the form, so dropReplayAnalysis later knows whether this
    // table holds the replay's drive.
    m_cellTableOnReplay = !source.logs;
    m_cellTable = new TCellTableForm(std::move(source), analysisDialogs(), this);
    m_cellTable->setChannels(storedChannels());
    m_cellTable->show();
    m_cellTable->raise();
}

void TWinPlotForm::HistogramClick()
{
    TAnalysisSource source = analysisSource();
    if (source.empty()) {
        dialogs().message(nothingToAnalyse());
        return;
    }
    delete m_histogram;
    m_histogramOnReplay = !source.logs;
    m_histogram = new THistogramForm(std::move(source), analysisDialogs(), this);
    // Only a replay has the window's stretch; a histogram on the comparison logs keeps its own.
    if (m_histogramOnReplay)
        m_histogram->setStretch(m_stretch->stretch());
    m_histogram->show();
    m_histogram->raise();
}

void TWinPlotForm::ChannelsClick()
{
    const TAnalysisSource source = analysisSource();
    if (source.empty()) {
        dialogs().message(nothingToAnalyse());
        return;
    }
    // The dialog edits the channel file even when the source is the comparison logs, but only a
    // replay gets the new channels as columns; with no replay an accepted dialog changes nothing
    // more here.
    TChannelsDialog dialog(*source.first(), channelsPath(), this);
    if (dialog.exec() != QDialog::Accepted || !m_replay || !m_replay->drive)
        return;
    // The replay takes the new channels as columns: its lines are drawn anew, each column
    // it showed that is still there kept, a channel that went left out.
    dropReplayAnalysis();
    // Identifiers, not indices, are kept, because applying new channels can change which index a
    // column has.
    QStringList shown;
    for (const int c : std::as_const(m_replay->columns))
        shown << m_replay->drive->columns[size_t(c)].identifier;
    applyChannels(*m_replay->drive, dialog.channels());
    QStringList kept;
    for (const QString &id : std::as_const(shown))
        if (m_replay->drive->find(id) >= 0)
            kept << id;
    replayAgain(kept);
}

void TWinPlotForm::ColumnsClick()
{
    if (!m_replay || !m_replay->drive) {
        dialogs().message(tr("Kolonner vælges til en optagelse: åbn en først (Filer > Åbn optagelse\u2026)."));
        return;
    }
    // The dialog starts from the replay's current columns and lets at most kReplayMaxLines be
    // chosen; the chosen indices become identifiers for replayAgain.
    TColumnsDialog dialog(*m_replay->drive, m_replay->columns, kReplayMaxLines, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList chosen;
    for (const int c : dialog.chosen())
        chosen << m_replay->drive->columns[size_t(c)].identifier;
    replayAgain(chosen);
}

// Rebuilds the replay on its own drive with the given columns, joined with commas. The caller must
// make sure m_replay has a drive. The drive is moved out first, so the old replay no longer has it
// while makeReplay runs.
void TWinPlotForm::replayAgain(const QStringList &identifiers)
{
    std::unique_ptr<TDrive> drive = std::move(m_replay->drive);
    // Copied so the rebuilt replay gets the same title.
    const QString title = m_replay->title;
    // A second recording laid over the replay stays, with the channels the first has now.
    std::unique_ptr<TReplayOverlay> overlay = std::move(m_overlay);
    TReplayLoad load = makeReplay(std::move(drive), title, identifiers.join(QLatin1Char(',')));
    if (load.replay) {
        showReplay(std::move(load.replay));
        // Channels are reapplied to the overlay's drive from the file, so a channel added to the
        // first recording has a line in the second too.
        if (overlay) {
            applyChannels(*overlay->drive, storedChannels());
            m_overlay = std::move(overlay);
            drawReplay();
            replayDrawn(true);
        }
        return;
    }
    // The graph still points into the drive that went with the failed replay: it lets go
    // before anything paints.
    endReplay();
    // The overlay taken out above is not put back on failure and is freed when the function
    // returns.
    dialogs().message(tr("Kan ikke vise optagelsen:\n%1").arg(load.error));
}

// Builds an analysis source from the box's and the reference's logs. It is marked as logs, so
// forms built on it survive dropReplayAnalysis. A log with no samples (SampleCount <= 0) is
// skipped, so the source can have zero, one or two sets. The channel file is read once and applied
// to each log's drive.
TAnalysisSource comparisonLogs(const TMainData &data, const QString &channelsPath)
{
    TAnalysisSource source;
    source.logs = true;
    source.title = QCoreApplication::translate("TWinPlotForm", "Boksens og referencens log");
    const QList<TChannelDef> channels = loadChannels(channelsPath).channels;
    const struct {
        const TLogData &log;
        QString name;
    } logs[] = {{data.BoxData, QCoreApplication::translate("TWinPlotForm", "Boks")},
                {data.RefData, QCoreApplication::translate("TWinPlotForm", "Reference")}};
    for (const auto &l : logs) {
        if (l.log.SampleCount <= 0)
            continue;
        std::shared_ptr<TDrive> drive = logDrive(l.log, l.name);
        applyChannels(*drive, channels);
        source.sets.append({l.name, std::move(drive)});
    }
    return source;
}
