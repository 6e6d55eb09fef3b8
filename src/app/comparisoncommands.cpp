/*
 * Holds the menu commands that save the held comparison to a file the user picks and load one
 * back. Saving needs at least two points across both curves and proposes a name built from
 * cfg.PrmFileName(). Loading accepts only a regular file no larger than the comparison size and
 * passes its bytes to TMainData::loadComparison.
 */
#include "comparisoncommands.h"

#include "comparisonnames.h"
#include "filesave.h"
#include "regularfile.h"

void chooseAndSaveComparison(const TMainData &data, const TCnfVars &cfg, TDialogs &dialogs)
{
    // Both curves count together: one point in each (1 + 1) is enough, a single point (1 + 0) is
    // not.
    if (data.RefCurve.PointCount + data.BoxCurve.PointCount < 2) {
        dialogs.message(QCoreApplication::translate("TVindraMain", "Ingen data..."));
        return;
    }
    const std::optional<QString> chosen = dialogs.saveFile(proposedComparisonName(cfg.PrmFileName()), cmpFilter());
    if (!chosen)
        return;
    // The file is written under the adjusted name, but a failure message names the path the user
    // chose.
    const QString name = comparisonSaveName(*chosen);
    if (!writeFileAtomically(name, data.comparisonFile()))
        dialogs.message(QCoreApplication::translate("TVindraMain", "Kan ikke oprette filen %1...").arg(*chosen));
}

bool chooseAndOpenComparison(TMainData &data, const TCnfVars &cfg, TDialogs &dialogs)
{
    const std::optional<QString> chosen = dialogs.openFile(proposedComparisonName(cfg.PrmFileName()), cmpFilter());
    if (!chosen)
        return false;
    return openComparisonFile(data, *chosen, dialogs);
}

bool openComparisonFile(TMainData &data, const QString &path, TDialogs &dialogs)
{
    // A regular file only, as a reference file: no pipe holds the program, no device is read.
    QString reason;
    // TCmpLayout::kFileSize is passed as the size limit for the read.
    const std::optional<QByteArray> bytes = readRegularFile(path, TCmpLayout::kFileSize, &reason);
    if (!bytes) {
        // The file name panel shows the path even when nothing was loaded.
        data.Panels.setText(TPanelField::FileName, path);
        dialogs.message(QCoreApplication::translate("TVindraMain", "Kan ikke åbne filen %1... (%2)").arg(path, reason));
        return false;
    }
    // Any result other than TooShort counts as a successful load.
    if (data.loadComparison(path, *bytes) == TPrmRead::TooShort) {
        // Too short to hold even a reference: refused as such a reference file is.
        data.Panels.setText(TPanelField::FileName, path);
        dialogs.message(QCoreApplication::translate("TVindraMain", "Forkert fil type"));
        return false;
    }
    return true;
}
