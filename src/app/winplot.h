#pragma once

#include "analysisdialogs.h"
#include "analysissource.h"
#include "dialogs.h"
#include "expressions.h"
#include "plotviews.h"
#include "pulls.h"
#include "replayoverlay.h"
#include "replayplot.h"
#include "scatterdata.h"
#include "workspace.h"
#include "workspacesettings.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TGraf;
class QAction;
class QMenu;
class QMenuBar;
class TCellTableForm;
class THistogramForm;
class TPullsForm;
class TReplayStretch;
class TStatsPanel;
struct TPullLine;
struct TPullsOverlay;
class TPrintPreview;
struct TMainData;

// The plot window: one graph over the whole client area, set up for the logger plots
// (white background, black bold font and grid, blue box line, lime reference line, red
// tolerance line). Closing it only hides it; the next plot command shows it again. It owns
// the print preview that the graph's "Print" adds its pictures to. Its "Filer" menu opens a
// recording of the box's live status as time plots, and prints and saves the plot and
// saves the data shown, as the graph's popup menu does; its "Vis" menu puts a recording's
// lines in lanes of their own (the default) or on one shared axis.
// The window paints nothing of its own: Qt paints the graph with every paint of the window
// that covers it, and whatever changes the graph's picture (a plot command, a replay, an
// axis change, the user's zoom) asks for the graph's paint where it happens. Nothing asks
// for a paint from inside a paint, so an idle window costs no processor time.
class TWinPlotForm : public QWidget
{
    Q_OBJECT
public:
    explicit TWinPlotForm(QWidget *parent = nullptr);

    TGraf *GrafView() const { return m_graf; }
    // The print preview, made when the first picture is printed (with it the printer
    // support, which is slow to load and not needed until then).
    TPrintPreview *PrintPreview();
    // The target the plot commands draw into; `message` shows "Ingen data...". A plot
    // command that draws ends a replay shown before it.
    TPlotTarget target(std::function<void(const QString &)> message);

    // The dialogs the window's menu uses: the main window's in the program, Qt's own
    // when none are given.
    void setDialogs(std::function<TDialogs &()> dialogs) { m_dialogs = std::move(dialogs); }
    // "Åbn optagelse…": asks for a recording and shows it.
    void OpenRecordingClick();
    // Reads a recording and shows the columns `columns` names (see replayColumns); a file
    // that cannot be shown is refused in a message that says why, and the plot shown
    // before stays.
    bool openRecording(const QString &path, const QString &columns = {});
    // Shows a replay read before; the window keeps it while its lines are shown, and while
    // a scatter of it is shown.
    void showReplay(std::unique_ptr<TReplay> replay);
    const TReplay *replay() const { return m_replay.get(); }

    // "Vis > Fælles akse": a replay's lines on one value axis instead of each in a lane of
    // its own. Setting it draws the replay anew (leaving a scatter shown over it).
    bool sharedAxis() const { return m_sharedAxis; }
    void setSharedAxis(bool shared);

    // "Vis > Klokkeslæt / Forløbet tid": a recording's time as its clock showed it or as
    // the time elapsed, on the axis, in the readout and in a scatter's readout; kept in the
    // plot view settings (config.h), read when first needed. Setting it draws the replay
    // anew. Both this and the shared axis keep the time range shown.
    TTimeAxis::Mode timeAxis();
    void setTimeAxis(TTimeAxis::Mode mode);
    // The same for this window alone, the setting kept left as it is: a workspace's choice.
    void useTimeAxis(TTimeAxis::Mode mode);
    // Where the plot view settings are kept (the configuration folder unless a test says).
    void setViewSettingsPath(const QString &path) { m_viewSettingsPath = path; }

    // Shows one or two sets of points (two: the box's and the reference's logs, told apart
    // by their marks) as a scatter in the graph: both axes fitted to the points, coloured
    // on one scale over all sets from the first set's Z, labelled "<caption> [<unit>]".
    // The window keeps the points while they are shown; `title` is the window's title (the
    // first set's name when empty). A replay shown before stays the window's recording.
    // No set at all changes nothing.
    void showScatter(std::vector<TScatterData> sets, const QString &title = {});
    // The sets shown; empty when no scatter is.
    const std::vector<TScatterData> &scatter() const { return m_scatter; }

    // The "Analysis" menu works on what the window shows: the recording replayed, else the
    // drives this gives (in the program the comparison's logs, the box's and the
    // reference's). With neither it says so and draws nothing.
    void setLogDrives(std::function<TAnalysisSource()> logs) { m_logDrives = std::move(logs); }
    TAnalysisSource analysisSource();
    // Where the user's channels are kept (the configuration folder unless a test says).
    void setChannelsPath(const QString &path) { m_channelsPath = path; }
    QString channelsPath() const;
    // "Analysis > Scatter…", "Cell table…", "Channels…".
    void ScatterClick();
    void CellTableClick();
    void ChannelsClick();
    // "Vis > Kolonner…": which columns and channels the replay shows.
    void ColumnsClick();
    // Shows the scatter of the analysis source: its one set, or the box's and the
    // reference's as two. False, with `error` set, when one of them cannot be made.
    bool showScatterOf(const TAnalysisSource &source, const TScatterRequest &request, QString *error);
    // The cell table window open now, if any.
    TCellTableForm *cellTable() const;
    // "Analysis > Pulls…": the pulls of the recording shown (and of others added there),
    // those chosen laid over each other with RPM as X. The pulls window open now, if any.
    void PullsClick();
    TPullsForm *pullsForm() const;
    // Lays the overlay's pulls over each other (at most eight lines; the curves, when asked
    // for and a comparison is loaded, dashed after the pulls), each in its own colour and
    // named in the legend. Returns what the pulls window should say about it, or nothing.
    QString showPulls(const TPullsOverlay &overlay);
    // The lines shown by showPulls, pulls first, then the full-load curves; empty otherwise.
    const std::vector<TPullLine> &pullLines() const { return m_pullLines; }
    // The comparison loaded in the main window, for its full-load curves (none when unset).
    void setComparison(std::function<const TMainData *()> data) { m_comparison = std::move(data); }

    // "Analysis > Statistics": the statistics panel beside the plot, shown or hidden; it
    // sums the recording replayed over the stretch marked in the replay (Ctrl+drag; Esc
    // or a click clears it), which shows the panel too (winplotstats.cpp).
    void StatisticsClick(bool shown);
    TStatsPanel *statsPanel() const { return m_statsPanel; }
    TReplayStretch *replayStretch() const { return m_stretch; }
    // "Analysis > Histogram…": the time a value stood in each band, of the recording
    // replayed (over the stretch marked) or of the comparison's logs. The window open now.
    void HistogramClick();
    // "Filer > Rapport…": the drive report of what the window analyses, in a window with a
    // preview of its pages, saved as PDF or HTML (winplotreport.cpp).
    void ReportClick();
    THistogramForm *histogramForm() const;

    // "Filer > Tilføj optagelse til sammenligning…": asks for a second recording and how to
    // line it up (its start, a marker, a pull), and lays it over the replay shown, dashed in
    // the same lanes (winplotoverlay.cpp). `[` and `]` move it by one of its rows, with
    // Shift by a second. False, with a message, when it cannot be read or lined up; the
    // plot shown stays as it was.
    void AddComparisonClick();
    bool addComparison(const QString &path, const TAlignment &alignment);
    // "Læg sammenligningen op…": lines the second recording up anew; "Fjern sammenligningen".
    void RealignClick();
    bool realignComparison(const TAlignment &alignment);
    void RemoveComparisonClick();
    const TReplayOverlay *comparison() const { return m_overlay.get(); }
    // Lays an overlay made before (makeOverlay, of the replay shown) over the replay.
    void showComparison(std::unique_ptr<TReplayOverlay> overlay);
    // Moves the second recording by rows of its own, or by seconds.
    void moveComparison(int rows, bool seconds);
    // How the window asks for the alignment (a dialog unless a test says); nothing cancels.
    void setAlignmentAsker(std::function<std::optional<TAlignment>(const TAlignment &last)> ask)
    {
        m_askAlignment = std::move(ask);
    }
    // "Filer > Åbn arbejdsområde…", "Gem arbejdsområde", "Gem arbejdsområde som…", the five
    // used last and "Anvend på hver optagelse" (winplotworkspace.cpp). A workspace opened is applied
    // to what the window analyses (the recording replayed, or the comparison's logs); names
    // the drive lacks are asked for once and kept as aliases in the workspace, which is
    // saved with them. With "Anvend på hver optagelse" on, the last workspace is applied to
    // each recording opened, and its views' windows come back where they stood.
    void OpenWorkspaceClick();
    void SaveWorkspaceClick();
    void SaveWorkspaceAsClick();
    bool openWorkspace(const QString &path);
    bool applyWorkspace();
    bool saveWorkspaceTo(const QString &path);
    const std::optional<TWorkspace> &workspace() const { return m_workspace; }
    QString workspacePath() const { return m_workspacePath; }
    // Where the workspaces' settings are kept (the configuration folder unless a test says).
    void setWorkspaceSettingsPath(const QString &path) { m_workspaceSettingsPath = path; }
    QAction *applyToEveryAction() const { return m_applyEvery; }

    // Hands the key to the graph, so its zoom, move, print and save keys work here.
    void FormKeyDown(QKeyEvent *event);
    ~TWinPlotForm() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The window's look for the plot commands: line colours and the legend's names.
    void setPlotLook();
    // Clears a replay's lines and a scatter and gives the plot commands back their look.
    void endReplay();
    void clearScatter();
    TPlotTarget plainTarget(std::function<void(const QString &)> message);
    TDialogs &dialogs();
    // The drives a report is made of: the window's, or the pulls window's ticked ones
    // (winplotreport.cpp).
    TAnalysisSource reportSource();
    void buildAnalysisMenu(QMenuBar *bar);
    TAnalysisDialogs analysisDialogs();
    QList<TChannelDef> storedChannels();
    // Appends the user's channels to a recording just read, before it is shown.
    void addStoredChannels(TReplay &replay);
    // The replay's drive is about to change or go: a cell table window on it closes.
    void dropReplayAnalysis();
    // Draws the replay's drive again with the columns `identifiers` name (the default ones
    // when none).
    void replayAgain(const QStringList &identifiers);
    // Draws the replay anew in the layout and time chosen now, keeping the time range shown
    // when its lines were shown.
    void redrawReplayKeepingRange();
    void loadTimeAxis();
    void changeTimeAxis(TTimeAxis::Mode mode, bool keep);
    // How a scatter's readout reads the times of its points, by the choice made.
    TTimeAxis scatterTime(const TScatterData &set);

    TGraf *m_graf;
    TPrintPreview *m_preview = nullptr;
    std::unique_ptr<TReplay> m_replay;
    std::vector<TScatterData> m_scatter;
    bool m_sharedAxis = false;
    QAction *m_sharedAxisAction = nullptr;
    TTimeAxis::Mode m_timeAxis = TTimeAxis::Clock;
    bool m_timeAxisLoaded = false;
    QString m_viewSettingsPath;
    QAction *m_clockAction = nullptr, *m_elapsedAction = nullptr;
    std::unique_ptr<TDialogs> m_qtDialogs;
    std::function<TDialogs &()> m_dialogs;
    QString m_lastRecording; // where the open dialog starts
    std::function<TAnalysisSource()> m_logDrives;
    QString m_channelsPath;
    QPointer<TCellTableForm> m_cellTable;
    bool m_cellTableOnReplay = false;
    std::optional<TScatterRequest> m_lastScatter; // the scatter dialog starts from it
    // The pulls overlay's lines, which the graph borrows while they are shown.
    void clearPulls();
    std::vector<TPullLine> m_pullLines;
    QPointer<TPullsForm> m_pullsForm;
    bool m_pullsOnReplay = false;
    std::function<const TMainData *()> m_comparison;
    // The statistics of the replay and the stretch marked in it: told whether the graph
    // shows the replay's time lines (a scatter or pulls of it keep the recording, not its
    // time axis).
    void replayDrawn(bool timeLines);
    void setUpStatistics(QLayout *layout);
    TStatsPanel *m_statsPanel = nullptr;
    TReplayStretch *m_stretch = nullptr;
    QAction *m_statisticsAction = nullptr;
    QPointer<THistogramForm> m_histogram;
    bool m_histogramOnReplay = false;
    // The second recording laid over the replay, which the graph borrows while it is drawn.
    void buildComparisonMenu(QMenu *file);
    void drawReplay();
    bool comparisonKey(QKeyEvent *event);
    void showComparisonNote();
    std::unique_ptr<TReplayOverlay> m_overlay;
    std::function<std::optional<TAlignment>(const TAlignment &)> m_askAlignment;
    TAlignment m_lastAlignment;
    QString m_lastComparison;
    QAction *m_realignAction = nullptr, *m_removeComparisonAction = nullptr;
    // The workspace applied, and what the window keeps of workspaces.
    void buildWorkspaceMenu(QMenu *file, QAction *before);
    void fillRecentMenu();
    TWorkspaceSettings workspaceSettings() const;
    void keepWorkspaceSettings(const TWorkspaceSettings &settings);
    QString workspaceSettingsPath() const;
    // The workspace's channels (and the user's after them) on the drives of a source of logs.
    void addWorkspaceChannelsTo(TAnalysisSource &source);
    // Asks for the names the source's drives lack; false when the user cancels.
    bool matchMissingNames(const TAnalysisSource &source);
    void openWorkspaceViews(const TAnalysisSource &source);
    std::optional<TWorkspace> m_workspace;
    QString m_workspacePath;
    QString m_workspaceSettingsPath;
    QMenu *m_recentMenu = nullptr;
    QAction *m_applyEvery = nullptr;
    bool m_lastWorkspaceTried = false;
};

// The comparison's logs as the analysis works on them: the box's and the reference's, each
// that holds samples, with the user's channels from `channelsPath` appended.
TAnalysisSource comparisonLogs(const TMainData &data, const QString &channelsPath);
