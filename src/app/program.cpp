#include "program.h"

#include "configpaths.h"
#include "statuscondition.h"

#include <QCoreApplication>
#include <QTimer>

TProgram::TProgram(TCnfVars &cfg, const Options &options)
    : VindraMain(cfg)
    , PortsError(options.ports ? Com.takePortList(*options.ports) : QString())
    , Box(Com)
    , Stat(Box, &VindraMain, TStat::TFormTime::AtFirstNeed)
    , PassW(&VindraMain)
{
    // The machine's ports are listed when the list is first used, or after the main
    // window's first paint (start()): listing them takes longer than anything else the
    // window's first sight waits for.
    if (!options.ports)
        Com.deferPortList();
    VindraMain.attach(&Box, &WinPlotForm, &PassW);
    if (options.dialogs)
        VindraMain.setDialogs(options.dialogs);
    Stat.PortName = [&cfg] { return cfg.ComPortName(); };
    Stat.Message = [this](const QString &text) { VindraMain.dialogs().message(text); };
    Stat.Ask = [this](const QString &text, const QStringList &buttons) {
        return VindraMain.dialogs().choose(text, buttons);
    };
    Stat.SaveFile = [this](const QString &fileName, const QString &filter) {
        return VindraMain.dialogs().saveFile(fileName, filter);
    };
    // The next recording is offered in the folder of the last one, even after a restart.
    // Failing to keep the folder costs only that offer, so it is not reported.
    Stat.setLastRecordingFolder(loadRecordingFolder());
    Stat.RecordingFolderChosen = [](const QString &folder) { saveRecordingFolder(folder); };
    // Auto-recording's condition is an expression of the analysis, over the status values.
    Stat.CompileCondition = compileStatusCondition;
    Stat.ChooseFolder = [this](const QString &folder) { return VindraMain.dialogs().chooseFolder(folder); };
    Stat.AutoFolderArmed = [](const QString &folder) { saveRecordingFolder(folder, autoRecordFolderFilePath()); };
    // The chart takes every cycle and charts the rows clicked, whose marks show the colours
    // of their lines.
    QObject::connect(&Stat, &TStat::cycleEnded, &LiveChart, &TLiveChart::addCycle);
    // The limits of the values live in the configuration folder; the chart draws the bands
    // of the values it charts.
    QObject::connect(&Stat, &TStat::limitsChanged, &LiveChart, &TLiveChart::setLimits);
    // The monitor's form is made after the main window's first paint, or at its first
    // opening should that come sooner: nothing of it shows before then. Made, it gets the
    // folder auto-recording was armed with last (so arming it asks for nothing), the chart
    // under its values, and the limits of the values from the configuration folder.
    Stat.FormBuilt = [this] {
        Stat.setAutoFolder(loadRecordingFolder(autoRecordFolderFilePath()));
        Stat.setChart(&LiveChart);
        Stat.setLimitsFile(statusLimitsFilePath());
    };
    VindraMain.afterFirstPaint([this] { Stat.buildForm(); });
    QObject::connect(&Stat, &TStat::rowClicked, &LiveChart, [this](int row) {
        if (LiveChart.toggleRow(row) == TLiveChartData::TToggle::Full)
            VindraMain.dialogs().message(
                QCoreApplication::translate("TProgram",
                                            "Diagrammet viser højst %1 værdier ad gangen. Klik på en værdi i "
                                            "diagrammet for at tage den af.")
                    .arg(kLiveChartLines));
        Stat.markRow(row, LiveChart.rowColours(row));
    });
    VindraMain.setStatusMonitor(&Stat, [this] { Stat.exec(); });
}

TProgram::TProgram(TCnfVars &cfg)
    : TProgram(cfg, Options())
{
}

void TProgram::start(const QString &file)
{
    if (!file.isEmpty())
        VindraMain.openAtStart(file);
    VindraMain.afterFirstPaint([this] {
        if (const QString error = Com.takeDeferredPortList(); !error.isEmpty())
            PortsError = error;
        if (!PortsError.isEmpty())
            VindraMain.dialogs().message(PortsError);
    });
    VindraMain.show();
    VindraMain.activateWindow();
    // Without a window manager (a bare X server) the window is never activated: lay it out
    // and ask for the password all the same.
    QTimer::singleShot(0, &VindraMain, [this] {
        if (!VindraMain.isActiveWindow())
            VindraMain.FormActivate();
    });
}
