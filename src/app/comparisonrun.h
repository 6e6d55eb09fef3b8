#pragma once

#include "config.h"
#include "dialogs.h"
#include "maindata.h"

#include <QString>
#include <functional>
#include <optional>

class TBoxSession;

// What the comparison run needs from its surroundings: the dialogs, and the main window's
// busy notice and panels. The command-line companion leaves the window's parts empty.
struct TRunHooks {
    TDialogs *dialogs = nullptr;
    std::function<void(bool shown)> loggerBusy; // the "Henter Logger Data" notice
    std::function<void()> showBoxGroup;
    std::function<void()> showFilGroup;
    // A reply that came incomplete where a whole one was needed (the checksums), or that
    // was cut off by its time limit; named by its request. The panels show it already.
    std::function<void(const QString &request)> incompleteReply;
    // The bytes the log reply brought, whole records or not; the run takes the whole
    // records.
    std::function<void(qint32 bytes)> logReceived;
};

enum class TRunOutcome {
    LinkError, // the port could not be opened, or failed on the way: the text was shown
    NoBox,     // the box did not answer: reference only
    Done,      // box and reference
};

// The reference file: the user chooses it, it is read into the record and converted. A
// file shorter than the tables is refused with "Forkert fil type" and changes nothing.
void LoadPRMFile(TMainData &data, TCnfVars &cfg, const TRunHooks &hooks);

// The file chosen as the reference: it becomes the configured reference file and is read
// and converted; a file that cannot be read or is too short is said so in a message.
TPrmRead takeReferenceFile(TMainData &data, TCnfVars &cfg, const QString &path, TDialogs &dialogs);

// "Sammenlign": identity, checksums and log from the box against the chosen reference,
// then the panels and both full-load curves. The caller shows the rights' buttons and
// the RPM/load plot afterwards.
TRunOutcome SammenLign(TBoxSession &box, TMainData &data, TCnfVars &cfg, const TRunHooks &hooks);

// The text that marks a box that did not answer: the record keeps it so, the panel shows
// it translated.
inline constexpr char kNoBoxText[] = QT_TRANSLATE_NOOP("TVindraMain", "Ingen kontakt med styreenhed");

// The box's name as the panel shows it: that mark in the windows' language, any other name
// as the box sent it.
inline QString shownBoxName(const QString &recordName)
{
    return recordName == QLatin1String(kNoBoxText) ? QCoreApplication::translate("TVindraMain", kNoBoxText) : recordName;
}
