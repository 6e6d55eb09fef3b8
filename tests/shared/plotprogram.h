#pragma once

// The program as the tests of the plot window's analysis drive it: wired without ports, its
// dialogs scripted, a recording opened through the plot window's File menu; the actions of
// that window's menus found by name, and a modal dialog of the Analysis menu worked while it
// is open. Also the status column a recording's value goes into, found by its name, and a
// minute's recording with a pull in it.

#include "config.h"
#include "program.h"
#include "recordingwriter.h"
#include "scripteddialogs.h"
#include "statusvalues.h"
#include "winplot.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <functional>
#include <memory>

// The status column `name` ("RPM [RPM]"); a name no column has ends the test program.
inline int statusColumn(const QString &name)
{
    for (int s = 0; s < kStatusColumnCount; ++s)
        if (statusColumns()[size_t(s)].name == name)
            return s;
    qFatal("no status column %s", qPrintable(name));
}

// A minute at five cycles a second: cruising, a pull from 2000 to 6000 RPM (times
// `rpmScale`) between 20 and 28 s with a knock in it, one silent cycle, and a marker at 24 s
// with `marker` as its note; every value a window of the analysis looks at has numbers.
inline bool writePullMinute(const QString &path, const QString &marker, double rpmScale = 1.0)
{
    TRecordingWriter recorder;
    if (!recorder.start(path))
        return false;
    const QDateTime start = QDateTime::fromString(QStringLiteral("2026-06-13T14:00:00+02:00"), Qt::ISODate);
    for (int i = 0; i < 300; ++i) {
        TRecordingRow c;
        c.time = start.addMSecs(200 * i);
        c.elapsedMs = 200 * i;
        c.answered = i != 50;
        if (i == 120)
            c.marker = marker;
        const bool pull = i >= 100 && i < 140;
        const double rpm = (pull ? 2000 + 100 * (i - 100) : 2200) * rpmScale;
        c.values[size_t(statusColumn("RPM [RPM]"))] = rpm;
        c.values[size_t(statusColumn("Load [%]"))] = pull ? 95 : 35 + i % 7;
        c.values[size_t(statusColumn("Ignition Time [btdc]"))] = pull ? 22 : 30;
        c.values[size_t(statusColumn("Lambda [Volt]"))] = pull ? 0.85 : 1.0;
        c.values[size_t(statusColumn("Water Temp [Gr C]"))] = 80 + i % 20;
        c.values[size_t(statusColumn("Road Speed [km/t]"))] = rpm / 40;
        c.values[size_t(statusColumn("Wide open Trottle"))] = pull ? 1 : 0;
        c.values[size_t(statusColumn("Knock Sensor 1"))] = i < 130 ? 0 : 1;
        if (!recorder.addRow(c))
            return false;
    }
    return recorder.stop();
}

// The action `name` of the plot window's menu bar: in the menu whose object name is
// `menuName`, or in any menu when that is empty. Null when there is none.
inline QAction *plotMenuAction(QWidget &window, const QString &name, const QString &menuName = {})
{
    const auto *bar = window.findChild<QMenuBar *>(QStringLiteral("PlotMenu"));
    for (QAction *menu : bar->actions())
        if (menu->menu() && (menuName.isEmpty() || menu->menu()->objectName() == menuName))
            for (QAction *a : menu->menu()->actions())
                if (a->objectName() == name)
                    return a;
    return nullptr;
}

inline QAction *analysisAction(QWidget &window, const QString &name)
{
    return plotMenuAction(window, name, QStringLiteral("AnalysisMenu"));
}

// Runs `act` on the modal dialog of type D once it is open (the action that opens it runs
// its own event loop), then triggers `open`. Fails the test when no such dialog opened.
template <class D> bool withDialog(QAction *open, const std::function<void(D &)> &act)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = true;
            act(*d);
            if (d->isVisible())
                d->reject();
        }
    });
    poll.start();
    open->trigger();
    return seen;
}

// The program with the default configuration, no ports and scripted dialogs.
struct TPlotProgram {
    TCnfVars cfg;
    ScriptedDialogs dialogs;
    std::unique_ptr<TProgram> program;
    TWinPlotForm &plot() { return program->WinPlotForm; }
};

// The program with its channel file at `channelsPath` and, unless `recording` is empty,
// that recording opened from the plot window's File menu (the file dialog answered with
// it). What the opening said is in the dialogs' messages.
inline std::unique_ptr<TPlotProgram> makePlotProgram(const QString &channelsPath, const QString &recording = {})
{
    auto p = std::make_unique<TPlotProgram>();
    setConfigDefaults(p->cfg);
    TProgram::Options wiring;
    wiring.ports = QList<TPortEntry>{};
    wiring.dialogs = &p->dialogs;
    p->program = std::make_unique<TProgram>(p->cfg, wiring);
    p->plot().setChannelsPath(channelsPath);
    if (recording.isEmpty())
        return p;
    p->dialogs.answer(recording);
    for (QAction *a : p->plot().findChild<QMenuBar *>(QStringLiteral("PlotMenu"))->actions().first()->menu()->actions())
        if (a->objectName() == QLatin1String("OpenRecording"))
            a->trigger();
    return p;
}
