#pragma once

#include "config.h"
#include "dialogs.h"
#include "maindata.h"

#include <functional>

class TBoxSession;

// The commands a password may grant. Each ends with its message through the dialogs.

// "Slet Log": erases the box's log; says whether the box confirmed it.
void eraseBoxLog(TBoxSession &box, const TCnfVars &cfg, TDialogs &dialogs);

// "Gem Som Ref": the box's log becomes the reference log of the reference file. Needs a
// full-load curve of more than 10 points and a record read from that very file.
void storeBoxLogAsReference(TMainData &data, const TCnfVars &cfg, TDialogs &dialogs);

// "Hent Tabeller": fetches the box's tables into the reference file, on the link as the
// last command left it. `progress` gets 0..100; `progressShown` shows and hides the bar.
void fetchBoxTables(TBoxSession &box, TMainData &data, const TCnfVars &cfg, TDialogs &dialogs,
                    const std::function<void(bool shown)> &progressShown, const std::function<void(int)> &progress);

inline constexpr int kMinRefCurvePoints = 11;
