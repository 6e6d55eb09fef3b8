#pragma once

#include "boxcom.h"
#include "boxsession.h"
#include "config.h"
#include "livechart.h"
#include "passdialog.h"
#include "portlist.h"
#include "statmonitor.h"
#include "vindramain.h"
#include "winplot.h"

#include <QList>
#include <QString>
#include <optional>

class TDialogs;

// The program's parts and how they meet: the five forms in the order the program has
// always made them, the link with its box session, the status monitor's live chart, and
// the dialogs seam, all living as long as this object. The program makes one in main();
// the end-to-end tests make theirs the same way, with a port list and dialogs of their own.
class TProgram
{
public:
    struct Options {
        // The ports to list; the machine's own when not given.
        std::optional<QList<TPortEntry>> ports;
        // The dialogs the main window uses; Qt's own when not given.
        TDialogs *dialogs = nullptr;
    };

    // `cfg` is the configuration record, loaded before; it must outlive the program.
    TProgram(TCnfVars &cfg, const Options &options);
    explicit TProgram(TCnfVars &cfg);

    // Shows the main window and asks for the password as the program starts: with a
    // window manager at the first activation, without one straight away. `file`, when
    // given, is opened once the password is answered. A port list that does not fit is
    // reported once the window has painted.
    void start(const QString &file = {});

    TVindraMain VindraMain;
    TCom Com;
    // "No comports available" when the system's list does not fit, else empty. The
    // machine's list is taken after the main window's first paint, and this is set then.
    QString PortsError;
    TBoxSession Box;
    TStat Stat;
    // The live chart in the status monitor's place for it.
    TLiveChart LiveChart;
    TWinPlotForm WinPlotForm;
    TPassW PassW;
};
