/*
 * Carries out three commands that change the box or the reference file: erasing the box's log,
 * storing the box's log as the reference log, and fetching the box's tables into the reference
 * file. Each ends with a message through the dialogs, and a port error taken from the session
 * after the box work is shown instead of the command's own result. Both file commands patch one
 * part on a copy of the record, write only that part back with writeReferencePart, and replace the
 * record in memory only once the write has succeeded.
 */
#include "privileged.h"

#include "boxsession.h"
#include "refwrite.h"

#include <QFile>

namespace {

QString noReference()
{
    return QCoreApplication::translate("TVindraMain", "Ingen Reference eller fil ikke fundet");
}

QString cannotSave(const QString &path)
{
    return QCoreApplication::translate("TVindraMain", "Kan ikke gemme filen %1...").arg(path);
}

} // namespace

void eraseBoxLog(TBoxSession &box, const TCnfVars &cfg, TDialogs &dialogs)
{
    const QString error = box.Open(cfg.ComPortName());
    // A non-empty text from Open means the port could not be opened, so the box is never asked to
    // erase.
    if (!error.isEmpty()) {
        dialogs.message(error);
        return;
    }
    const TBoxReply acknowledgement = box.EraseLog();
    const bool confirmed = box.Await(acknowledgement);
    const QString portError = box.takePortError();
    if (!portError.isEmpty()) {
        dialogs.message(portError);
        return;
    }
    dialogs.message(confirmed ? QCoreApplication::translate("TVindraMain", "EEProm Log slettet !!")
                              : QCoreApplication::translate("TVindraMain", "Kan ikke slette EEProm log.."));
}

void storeBoxLogAsReference(TMainData &data, const TCnfVars &cfg, TDialogs &dialogs)
{
    const QString path = cfg.PrmFileName();
    // Each of the three conditions alone refuses the command. For example, a curve of 10 points is
    // refused even when the record came from the configured file and that file exists.
    if (data.BoxCurve.PointCount < kMinRefCurvePoints || !recordBelongsToReferenceFile(data, cfg) || !QFile::exists(path)) {
        dialogs.message(noReference());
        return;
    }
    // The log is put into a copy, so a failed write leaves data.RefImage as it was.
    TRefImage updated = data.RefImage;
    std::copy(data.BoxLog.begin(), data.BoxLog.end(), updated.RefLog());
    if (!writeReferencePart(path, TRefImage::kRefLogOffset, QByteArrayView(updated.RefLog(), kLogSize))) {
        dialogs.message(cannotSave(path));
        return;
    }
    // The record in memory follows the file; the panel shows the old values until the
    // reference is loaded again.
    data.RefImage = updated;
}

void fetchBoxTables(TBoxSession &box, TMainData &data, const TCnfVars &cfg, TDialogs &dialogs,
                    const std::function<void(bool shown)> &progressShown, const std::function<void(int)> &progress)
{
    const QString path = cfg.PrmFileName();
    // Refused before the box is asked: five seconds of fetching would be for nothing.
    if (!recordBelongsToReferenceFile(data, cfg)) {
        dialogs.message(noReference());
        return;
    }
    if (progressShown)
        progressShown(true);
    const QString error = box.ReadTables(progress);
    if (progressShown)
        progressShown(false);
    const QString portError = box.takePortError();
    if (!portError.isEmpty()) {
        dialogs.message(portError);
        return;
    }
    // The fetch's own error is reached only when the link reported nothing, so at most one message
    // is shown.
    if (!error.isEmpty()) {
        dialogs.message(error);
        return;
    }
    TRefImage updated = data.RefImage;
    std::copy(box.TableBuffer.begin(), box.TableBuffer.end(), updated.Tables());
    if (!writeReferencePart(path, TRefImage::kTablesOffset, QByteArrayView(updated.Tables(), TRefImage::kTablesSize))) {
        dialogs.message(cannotSave(path));
        return;
    }
    data.RefImage = updated;
}
