// Vindra: compares an engine control box's identity, checksums and logger data with a
// reference file, plots them, shows the box's live status, and keeps comparisons.

#include "cmdline.h"
#include "config.h"
#include "desktopapp.h"
#include "program.h"
#include "report.h"
#include "startoptions.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // A report saved as PDF is the same file on every run (see report.h).
    useFixedHashOrder();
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
    setUpLanguage(start.language);
    setUpDesktopApplication();

    // The forms, the link and the dialogs, made and joined as the program has always
    // made them; they live until it ends.
    TProgram program(cfg);
    program.start(start.file);
    const int result = app.exec();
    return result;
}
