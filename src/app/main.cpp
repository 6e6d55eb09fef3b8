// Vindra: compares an engine control box's identity, checksums and logger data with a
// reference file, plots them, shows the box's live status, and keeps comparisons.

#include "boxcom.h"
#include "boxsession.h"
#include "cmdline.h"
#include "config.h"
#include "desktopapp.h"
#include "passdialog.h"
#include "startoptions.h"
#include "statmonitor.h"
#include "vindramain.h"
#include "winplot.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

int main(int argc, char **argv)
{
    // --help and --version answer before anything else, also where there is no screen.
    if (const TStartOptions asked = parseStartOptions(rawArguments(argc, argv), true); asked.exitStatus)
        return *asked.exitStatus;

    // The configuration comes first, before any window exists.
    TCnfVars cfg;
    setConfigDefaults(cfg);
    LoadConfig(cfg);
    cfg.setReserved(1);

    // Qt's own file dialogs: a platform dialog can hang a run without a desktop.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    const TStartOptions start = parseStartOptions(QApplication::arguments());
    if (start.exitStatus)
        return *start.exitStatus;
    setUpDesktopApplication();

    // The forms in the order the program has always made them; they live until it ends.
    TVindraMain VindraMain(cfg);
    TCom Com;
    const QString portsError = Com.takePortList();
    TBoxSession Box(Com);
    TStat Stat(Box, &VindraMain);
    TWinPlotForm WinPlotForm;
    TPassW PassW(&VindraMain);
    VindraMain.attach(&Box, &WinPlotForm, &PassW);
    Stat.PortName = [&cfg] { return cfg.ComPortName(); };
    Stat.Message = [&VindraMain](const QString &text) { VindraMain.dialogs().message(text); };
    VindraMain.setStatusMonitor(&Stat, [&Stat] { Stat.exec(); });
    if (!start.file.isEmpty())
        VindraMain.openAtStart(start.file);

    VindraMain.show();
    VindraMain.activateWindow();
    if (!portsError.isEmpty())
        VindraMain.dialogs().message(portsError);
    // Without a window manager (a bare X server) the window is never activated: lay it out
    // and ask for the password all the same.
    QTimer::singleShot(0, &VindraMain, [&VindraMain] {
        if (!VindraMain.isActiveWindow())
            VindraMain.FormActivate();
    });
    const int result = app.exec();
    return result;
}
