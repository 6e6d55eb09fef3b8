// The plot window's statistics: the panel beside the plot that sums the recording replayed
// over the stretch marked in it, and the histogram window.

#include "winplot.h"

#include "config.h"
#include "graf.h"
#include "histogramform.h"
#include "limitsbyname.h"
#include "replaystretch.h"
#include "statspanel.h"
#include "statuslimits.h"

#include <QAction>
#include <QLayout>
#include <QSplitter>

void TWinPlotForm::setUpStatistics(QLayout *layout)
{
    // The graph, and beside it the panel once it is first asked for: a plot window that
    // never shows statistics makes none of its widgets.
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("PlotSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_graf);
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter);

    m_stretch = new TReplayStretch(*m_graf, *this);
    connect(m_stretch, &TReplayStretch::stretchChanged, this, [this] {
        // A stretch marked is for the statistics: the panel shows it.
        if (m_stretch->stretch() && m_statisticsAction && !m_statisticsAction->isChecked())
            m_statisticsAction->setChecked(true); // shows the panel, summed once
        else
            replayDrawn(m_graf->spanMarking());
    });
}

void TWinPlotForm::StatisticsClick(bool shown)
{
    if (m_statisticsAction && m_statisticsAction->isChecked() != shown) {
        m_statisticsAction->setChecked(shown); // comes back here
        return;
    }
    if (!shown) {
        if (m_statsPanel)
            m_statsPanel->hide();
        return;
    }
    if (!m_statsPanel) {
        auto *splitter = findChild<QSplitter *>(QStringLiteral("PlotSplitter"));
        m_statsPanel = new TStatsPanel(splitter);
        m_statsPanel->setDialogs(analysisDialogs());
        splitter->addWidget(m_statsPanel);
        splitter->setStretchFactor(1, 0);
    }
    if (m_statsPanel->isHidden()) {
        // The window grows by the panel, so the plot keeps its width.
        const int panel = std::max(m_statsPanel->sizeHint().width(), 420);
        m_statsPanel->show();
        resize(width() + panel, height());
    }
    replayDrawn(m_graf->spanMarking());
}

void TWinPlotForm::replayDrawn(bool timeLines)
{
    {
        // A stretch the recording's change clears is summed below with the rest, once.
        const QSignalBlocker quiet(m_stretch);
        m_stretch->replayShown(timeLines ? m_replay.get() : nullptr);
    }
    if (m_histogram && m_histogramOnReplay)
        m_histogram->setStretch(m_stretch->stretch());
    if (!m_statsPanel || m_statsPanel->isHidden())
        return;
    TStatsPanel::Source source;
    if (m_replay && m_replay->drive) {
        source.drive = m_replay->drive.get();
        source.lanes = m_replay->columns;
        source.name = m_replay->title;
        source.stretch = m_stretch->stretch();
        if (m_overlay && timeLines) {
            source.second = m_overlay->drive.get();
            source.secondName = overlayLabel(*m_overlay);
            source.secondShift = m_overlay->shift();
        }
    }
    // The limits as the status monitor keeps them, read anew: the monitor may have changed them.
    const TStatusLimitsRead limits = loadStatusLimits(statusLimitsFilePath());
    source.limits = columnLimitsByName(limits.limits);
    source.limitsProblem = limits.error;
    m_statsPanel->setSource(source);
}

THistogramForm *TWinPlotForm::histogramForm() const
{
    return m_histogram;
}
