#pragma once

#include "config.h"
#include "dialogs.h"
#include "maindata.h"

// "Gem Sammenligning": saves the comparison held under the name the user chooses
// (upper-case file name, ".CMP" added when missing), through a temporary file and a rename.
void chooseAndSaveComparison(const TMainData &data, const TCnfVars &cfg, TDialogs &dialogs);

// "Hent Sammenligning": loads a comparison file into both panels. True when one was read;
// the caller then shows both panels and the RPM/load plot.
bool chooseAndOpenComparison(TMainData &data, const TCnfVars &cfg, TDialogs &dialogs);

// The load of "Hent Sammenligning" for a file already chosen; a file that cannot be read
// is said so in a message. True when one was read.
bool openComparisonFile(TMainData &data, const QString &path, TDialogs &dialogs);
