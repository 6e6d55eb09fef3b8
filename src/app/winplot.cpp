#include "winplot.h"

#include "config.h"
#include "graf.h"
#include "languagemenu.h"
#include "printpreview.h"
#include "qtdialogs.h"

#include <QActionGroup>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

TWinPlotForm::TWinPlotForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_graf(new TGraf(this))
{
    setObjectName(QStringLiteral("WinPlotForm"));
    setWindowTitle(tr("WinPlotForm"));
    resize(484, 488);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setUpStatistics(layout); // the graph with the statistics panel beside it
    m_graf->setObjectName(QStringLiteral("GrafView"));

    // The window's own menu holds what the graph's popup menu offers for files.
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("PlotMenu"));
    // The shortcuts of a desktop program, shown in the menu; the graph's own keys are plain
    // letters (P prints, S saves), so Ctrl with them reaches these.
    QMenu *file = bar->addMenu(tr("&Filer"));
    const auto item = [this](QMenu *menu, const QString &text, const char *name, const QKeySequence &keys) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    QAction *open = item(file, tr("&Åbn optagelse\u2026"), "OpenRecording", QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &TWinPlotForm::OpenRecordingClick);
    buildComparisonMenu(file);
    file->addSeparator();
    buildWorkspaceMenu(file, nullptr);
    file->addSeparator();
    // The graph's popup menu names these two so, and the window's menu with it.
    connect(item(file, tr("&Print"), "PrintPlot", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, m_graf,
            &TGraf::PrintGraf);
    connect(item(file, tr("&Save"), "SavePicture", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, m_graf,
            &TGraf::SaveGraf);
    connect(file->addAction(tr("Gem data som CSV\u2026")), &QAction::triggered, m_graf, &TGraf::SaveDataCsv);
    connect(item(file, tr("&Rapport\u2026"), "Report", QKeySequence()), &QAction::triggered, this, &TWinPlotForm::ReportClick);
    file->addSeparator();
    connect(item(file, tr("&Luk vindue"), "CloseWindow", QKeySequence(Qt::CTRL | Qt::Key_W)), &QAction::triggered, this,
            &QWidget::close);
    // Found by its name, whatever the language calls it: the analysis adds to it.
    QMenu *view = bar->addMenu(tr("&Vis"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    m_sharedAxisAction = view->addAction(tr("&Fælles akse"));
    m_sharedAxisAction->setObjectName(QStringLiteral("SharedAxis"));
    m_sharedAxisAction->setCheckable(true);
    connect(m_sharedAxisAction, &QAction::toggled, this, &TWinPlotForm::setSharedAxis);
    view->addSeparator();
    auto *times = new QActionGroup(view);
    m_clockAction = view->addAction(tr("&Klokkeslæt"));
    m_clockAction->setObjectName(QStringLiteral("TimeClock"));
    m_elapsedAction = view->addAction(tr("&Forløbet tid"));
    m_elapsedAction->setObjectName(QStringLiteral("TimeElapsed"));
    for (QAction *a : {m_clockAction, m_elapsedAction}) {
        a->setCheckable(true);
        times->addAction(a);
    }
    m_clockAction->setChecked(true);
    connect(m_clockAction, &QAction::triggered, this, [this] { setTimeAxis(TTimeAxis::Clock); });
    connect(m_elapsedAction, &QAction::triggered, this, [this] { setTimeAxis(TTimeAxis::Elapsed); });
    // The choice kept is read when the menu or a recording first needs it.
    connect(view, &QMenu::aboutToShow, this, &TWinPlotForm::loadTimeAxis);
    buildAnalysisMenu(bar);
    TLanguageMenu::add(
        bar, [this]() -> TDialogs & { return dialogs(); }, languageFilePath());
    layout->setMenuBar(bar);

    TGrafModel &g = m_graf->model();
    g.Color = Qt::white;
    g.GridColor = Qt::black;
    g.FontColor = Qt::black;
    QFont bold = m_graf->font();
    bold.setBold(true);
    m_graf->setFont(bold);
    g.Font = bold;
    for (TAxis *axis : {&g.XAxis(), &g.YAxis(), &g.ZAxis()}) {
        axis->SetValue(TAxis::iStart, 30);
        axis->SetValue(TAxis::iSlut, 200);
        axis->SetValue(TAxis::iResolution, 10);
        axis->SetValue(TAxis::iZero, 30);
        axis->SetDataType(TSmallInt);
    }
    g.Caption = QStringLiteral(" ");
    setPlotLook();
    connect(m_graf, &TGraf::pictureToPrint, this, [this](const QImage &picture) { PrintPreview()->AddPicture(picture); });
}

TPrintPreview *TWinPlotForm::PrintPreview()
{
    if (!m_preview)
        m_preview = new TPrintPreview(this);
    return m_preview;
}

void TWinPlotForm::setPlotLook()
{
    TGrafModel &g = m_graf->model();
    const QColor lime(0, 255, 0);
    g.LineColors = {QColor(0, 0, 255), lime, QColor(255, 0, 0), lime, lime, lime, lime, lime};
    // The legend's names of the plot commands' three lines.
    g.LineNames = {tr("Boks"), tr("Reference"), tr("Tolerance")};
    g.LineStyles.fill(Qt::SolidLine);
}

TPlotTarget TWinPlotForm::target(std::function<void(const QString &)> message)
{
    TPlotTarget t = plainTarget(std::move(message));
    // Every plot command sets its title first, and only when it goes on to draw: the replay
    // ends there, before the command's axes and lines are set.
    t.setTitle = [this](const QString &title) {
        endReplay();
        setWindowTitle(title);
    };
    return t;
}

void TWinPlotForm::endReplay()
{
    if (!m_replay && m_scatter.empty() && m_pullLines.empty())
        return;
    dropReplayAnalysis();
    clearScatter();
    clearPulls();
    TGrafModel &g = m_graf->model();
    // The lines go before the recording they point into, and before an axis changes type.
    for (int i = 0; i < kReplayMaxLines; ++i) {
        for (TGrafData *series : {&g.XData[size_t(i)], &g.YData[size_t(i)]}) {
            series->Scale = 1.0;
            series->Count = 0;
            series->Data = nullptr;
        }
    }
    m_overlay.reset();
    m_replay.reset();
    replayDrawn(false); // the statistics let go of it too, before anything could ask them
    g.Lanes = false;
    g.VMarkers.clear();
    // The plot commands' axes keep their own steps and numbers.
    g.RoundTicks = false;
    g.XTime = {};
    g.Subtitle.clear();
    setPlotLook();
    g.XAxis().SetDataType(TSmallInt);
    g.YAxis().SetDataType(TSmallInt);
}

TDialogs &TWinPlotForm::dialogs()
{
    if (m_dialogs)
        return m_dialogs();
    if (!m_qtDialogs)
        m_qtDialogs = std::make_unique<TQtDialogs>(this);
    return *m_qtDialogs;
}

void TWinPlotForm::OpenRecordingClick()
{
    const QString start = m_lastRecording.isEmpty() ? QDir::homePath() + QLatin1Char('/') : m_lastRecording;
    const std::optional<QString> path = dialogs().openFile(start, tr("Statusoptagelse|*.csv"));
    if (path)
        openRecording(*path);
}

bool TWinPlotForm::openRecording(const QString &path, const QString &columns)
{
    m_lastRecording = path;
    TReplayLoad load = loadReplay(path, columns);
    if (!load.replay) {
        dialogs().message(tr("Optagelsen kan ikke vises:\n%1").arg(load.error));
        return false;
    }
    addStoredChannels(*load.replay);
    showReplay(std::move(load.replay));
    // The last workspace goes onto every recording opened, when the user wants it so.
    if (m_applyEvery && m_applyEvery->isChecked()) {
        if (!m_workspace && !m_lastWorkspaceTried) {
            m_lastWorkspaceTried = true;
            const QStringList recent = workspaceSettings().recent;
            if (!recent.isEmpty())
                openWorkspace(recent.first()); // applies it
            return true;
        }
        if (m_workspace)
            applyWorkspace();
    }
    return true;
}

void TWinPlotForm::showReplay(std::unique_ptr<TReplay> replay)
{
    dropReplayAnalysis();
    // The new lines are set before the old recording goes.
    std::unique_ptr<TReplay> old = std::move(m_replay);
    std::unique_ptr<TReplayOverlay> oldOverlay = std::move(m_overlay); // another recording ends a comparison
    m_replay = std::move(replay);
    clearScatter();
    clearPulls();
    loadTimeAxis();
    drawReplay();
    replayDrawn(true);
}

void TWinPlotForm::setSharedAxis(bool shared)
{
    if (m_sharedAxisAction->isChecked() != shared) {
        m_sharedAxisAction->setChecked(shared); // comes back here, and draws
        return;
    }
    if (shared == m_sharedAxis)
        return;
    m_sharedAxis = shared;
    redrawReplayKeepingRange();
}

void TWinPlotForm::loadTimeAxis()
{
    if (m_timeAxisLoaded)
        return;
    m_timeAxisLoaded = true;
    const QString value = loadTimeAxisSetting(m_viewSettingsPath.isEmpty() ? plotViewFilePath() : m_viewSettingsPath);
    m_timeAxis = value == QLatin1String("elapsed") ? TTimeAxis::Elapsed : TTimeAxis::Clock;
    (m_timeAxis == TTimeAxis::Clock ? m_clockAction : m_elapsedAction)->setChecked(true);
}

TTimeAxis::Mode TWinPlotForm::timeAxis()
{
    loadTimeAxis();
    return m_timeAxis;
}

void TWinPlotForm::setTimeAxis(TTimeAxis::Mode mode)
{
    changeTimeAxis(mode, true);
}

void TWinPlotForm::useTimeAxis(TTimeAxis::Mode mode)
{
    changeTimeAxis(mode, false);
}

void TWinPlotForm::changeTimeAxis(TTimeAxis::Mode mode, bool keep)
{
    loadTimeAxis();
    if (mode != TTimeAxis::Clock && mode != TTimeAxis::Elapsed)
        return;
    (mode == TTimeAxis::Clock ? m_clockAction : m_elapsedAction)->setChecked(true);
    if (mode == m_timeAxis)
        return;
    m_timeAxis = mode;
    const QString path = m_viewSettingsPath.isEmpty() ? plotViewFilePath() : m_viewSettingsPath;
    if (keep && !saveTimeAxisSetting(mode == TTimeAxis::Clock ? QStringLiteral("clock") : QStringLiteral("elapsed"), path))
        dialogs().message(tr("Valget af tidsakse blev ikke gemt i %1").arg(path));
    if (!m_scatter.empty()) {
        // A scatter's readout gives its times the new way.
        m_graf->model().XTime = scatterTime(m_scatter.front());
        return;
    }
    if (!m_pullLines.empty())
        return; // the pulls' X is RPM; a replay drawn again later reads its time the new way
    redrawReplayKeepingRange();
}

TTimeAxis TWinPlotForm::scatterTime(const TScatterData &set)
{
    if (set.timeUnit != QLatin1String("s"))
        return {}; // samples of a log
    if (timeAxis() == TTimeAxis::Clock && set.clockAtZero)
        return {TTimeAxis::Clock, *set.clockAtZero};
    return {TTimeAxis::Elapsed, 0};
}

void TWinPlotForm::redrawReplayKeepingRange()
{
    if (!m_replay)
        return;
    TGrafModel &g = m_graf->model();
    // The time range shown stays when the replay's lines were shown (not a scatter's or
    // the pulls' axes).
    const bool lines = m_scatter.empty() && m_pullLines.empty();
    const double start = g.XAxis().Start(), slut = g.XAxis().Slut();
    clearScatter();
    clearPulls();
    drawReplay();
    replayDrawn(true);
    if (lines)
        m_graf->showXRange(start, slut);
}

void TWinPlotForm::clearScatter()
{
    TGrafModel &g = m_graf->model();
    // The graph lets go of the points before they go.
    g.Scatter.Enabled = false;
    g.Scatter.Sets.clear();
    g.Subtitle.clear(); // the scatter's filter
    m_scatter.clear();
}

void TWinPlotForm::showScatter(std::vector<TScatterData> sets, const QString &title)
{
    if (sets.empty())
        return; // nothing to show: what is shown stays
    TGrafModel &g = m_graf->model();
    // The graph lets go of the old points (and a replay's lines) before they change.
    g.Scatter.Enabled = false;
    g.Scatter.Sets.clear();
    clearPulls();
    for (int i = 0; i < kReplayMaxLines; ++i) {
        for (TGrafData *series : {&g.XData[size_t(i)], &g.YData[size_t(i)]}) {
            series->Count = 0;
            series->Data = nullptr;
        }
        g.LineNames[size_t(i)].clear();
    }
    g.Lanes = false;
    g.VMarkers.clear(); // a scatter's X is no time
    replayDrawn(false);
    m_scatter = std::move(sets);
    const TScatterData &first = m_scatter.front();
    setWindowTitle(title.isEmpty() ? first.name : title);
    const auto series = [](const std::vector<double> &values) {
        TSeries s;
        s.Data = values.data();
        s.Count = qint64(values.size());
        s.Type = TReal48;
        return s;
    };
    m_graf->hostChange([&] {
        g.XAxis().SetAxisLabel(first.x.label());
        g.YAxis().SetAxisLabel(first.y.label());
        for (TAxis *axis : {&g.XAxis(), &g.YAxis()}) {
            axis->SetDataType(TReal48);
            axis->SetValue(TAxis::iDataOffset, 0);
        }
        TScatter &scatter = g.Scatter;
        for (size_t i = 0; i < m_scatter.size(); ++i) {
            const TScatterData &d = m_scatter[i];
            TScatterSet set;
            set.X = series(d.xs);
            set.Y = series(d.ys);
            set.Z = series(d.zs);
            set.T = series(d.t);
            set.Name = d.name;
            set.Shape = i == 0 ? MarkSquare : i == 1 ? MarkPlus : MarkRing;
            scatter.Sets.push_back(set);
        }
        scatter.ZLabel = first.z.label();
        scatter.TLabel = first.timeUnit == QLatin1String("s") || first.timeUnit.isEmpty()
            ? tr("Tid [s]")
            : first.timeUnit.left(1).toUpper() + first.timeUnit.mid(1);
        scatter.Enabled = true;
        // Round ticks; the times of a recording's points read as its time axis reads them,
        // and the filter under the title.
        g.RoundTicks = true;
        g.XTime = scatterTime(first);
        g.Subtitle = first.filter.isEmpty() ? QString() : tr("Filter: %1").arg(first.filter);
        fitScatterRanges(g);
        // Round ends and steps, as a replay's axes have.
        roundAxisRange(g.XAxis());
        roundAxisRange(g.YAxis());
    });
    show();
    raise();
}

TPlotTarget TWinPlotForm::plainTarget(std::function<void(const QString &)> message)
{
    TPlotTarget t;
    t.graf = &m_graf->model();
    t.setTitle = [this](const QString &title) { setWindowTitle(title); };
    t.show = [this] {
        show();
        raise();
        m_graf->update();
    };
    t.message = std::move(message);
    return t;
}

void TWinPlotForm::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event);
}

void TWinPlotForm::FormKeyDown(QKeyEvent *event)
{
    if (comparisonKey(event))
        return;
    if (!m_graf->hostKeyDown(this, event))
        QWidget::keyPressEvent(event);
}
