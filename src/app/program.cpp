#include "program.h"

#include <QTimer>

TProgram::TProgram(TCnfVars &cfg, const Options &options)
    : VindraMain(cfg)
    , PortsError(options.ports ? Com.takePortList(*options.ports) : Com.takePortList())
    , Box(Com)
    , Stat(Box, &VindraMain)
    , PassW(&VindraMain)
{
    VindraMain.attach(&Box, &WinPlotForm, &PassW);
    if (options.dialogs)
        VindraMain.setDialogs(options.dialogs);
    Stat.PortName = [&cfg] { return cfg.ComPortName(); };
    Stat.Message = [this](const QString &text) { VindraMain.dialogs().message(text); };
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
    VindraMain.show();
    VindraMain.activateWindow();
    if (!PortsError.isEmpty())
        VindraMain.dialogs().message(PortsError);
    // Without a window manager (a bare X server) the window is never activated: lay it out
    // and ask for the password all the same.
    QTimer::singleShot(0, &VindraMain, [this] {
        if (!VindraMain.isActiveWindow())
            VindraMain.FormActivate();
    });
}
