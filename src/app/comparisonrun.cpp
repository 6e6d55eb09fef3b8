#include "comparisonrun.h"

#include "boxrequests.h"
#include "boxsession.h"

#include <algorithm>

namespace {

void call(const std::function<void()> &f)
{
    if (f)
        f();
}

// Both box checksum fields when the box gave no usable checksums: "NA" in red.
void markCheckSumsUnknown(TPanels &panels)
{
    for (TPanelField f : {TPanelField::BoxProgramSum, TPanelField::BoxDataSum}) {
        panels.setText(f, QStringLiteral("NA"));
        panels.setColour(f, TFieldColour::Red);
    }
}

void reportIncomplete(const TRunHooks &hooks, const char *request)
{
    if (hooks.incompleteReply)
        hooks.incompleteReply(QString::fromLatin1(request));
}

// After a wait: a port that failed on the way ends the run with its error text.
bool endedByPortFailure(TBoxSession &box, const TRunHooks &hooks)
{
    const QString error = box.takePortError();
    if (error.isEmpty())
        return false;
    hooks.dialogs->message(error);
    return true;
}

} // namespace

void LoadPRMFile(TMainData &data, TCnfVars &cfg, const TRunHooks &hooks)
{
    data.Panels.setText(TPanelField::FilLoggerBytes, QStringLiteral("0 Bytes"));
    const std::optional<QString> chosen = hooks.dialogs->openFile(cfg.PrmFileName(), prmFilter());
    if (chosen)
        takeReferenceFile(data, cfg, *chosen, *hooks.dialogs);
    call(hooks.showFilGroup);
}

TPrmRead takeReferenceFile(TMainData &data, TCnfVars &cfg, const QString &path, TDialogs &dialogs)
{
    cfg.setPrmFileName(path);
    QString reason;
    const TPrmRead result = data.loadReferenceFile(path, &reason);
    switch (result) {
    case TPrmRead::CannotOpen:
        // Said aloud, with why: the panel names the new file but still shows the old values.
        dialogs.message(QCoreApplication::translate("TVindraMain", "Kan ikke åbne filen %1... (%2)").arg(path, reason));
        break;
    case TPrmRead::TooShort: dialogs.message(QCoreApplication::translate("TVindraMain", "Forkert fil type")); break;
    case TPrmRead::Ok: break;
    }
    return result;
}

TRunOutcome SammenLign(TBoxSession &box, TMainData &data, TCnfVars &cfg, const TRunHooks &hooks)
{
    data.BoxInfo.setSampleCount(0);
    const QString error = box.Open(cfg.ComPortName());
    if (!error.isEmpty()) {
        hooks.dialogs->message(error);
        return TRunOutcome::LinkError;
    }

    const TBoxReply info = box.ReadBoxInfo();
    box.Await(info);
    // The name as far as it came, the rest zero.
    std::fill_n(data.BoxInfo.SWName(), TBoxInfo::kSWNameSize, 0);
    std::copy_n(info.data(), info.received(), data.BoxInfo.SWName());
    if (endedByPortFailure(box, hooks))
        return TRunOutcome::LinkError;
    if (info.cut())
        reportIncomplete(hooks, "ReadBoxInfo");

    const QString name = data.BoxInfo.SWNameText();
    if (!name.contains(QLatin1String("XRN"))) {
        data.BoxInfo.setSWNameText(kNoBoxText);
        data.Panels.setText(TPanelField::BoxName, shownBoxName(QLatin1String(kNoBoxText)));
        data.Panels.setColour(TPanelField::BoxName, TFieldColour::Red);
        markCheckSumsUnknown(data.Panels);
        data.Panels.setText(TPanelField::BoxLogBytes, QStringLiteral("NA"));
        call(hooks.showBoxGroup);
        LoadPRMFile(data, cfg, hooks);
        data.fillPanelsAndCurves();
        return TRunOutcome::NoBox;
    }

    data.Panels.setText(TPanelField::BoxName, name);
    call(hooks.showBoxGroup);
    // The checksums take the box a while: ask now, let the user choose the reference
    // meanwhile, and collect them before the log request goes out.
    const TBoxReply sums = box.ReadCheckSums();
    LoadPRMFile(data, cfg, hooks);
    // Eight bytes or nothing usable, for part of a number is no checksum. The file keeps
    // zero for checksums that did not come whole.
    const bool sumsComplete = box.Await(sums);
    data.BoxInfo.setTableSum(0);
    data.BoxInfo.setProgramSum(0);
    if (sumsComplete)
        std::copy_n(sums.data(), sums.received(), data.BoxInfo.bytes.data() + TBoxInfo::kTableSumOffset);

    const TBoxReply log = box.ReadLoggerData();
    if (endedByPortFailure(box, hooks))
        return TRunOutcome::LinkError;
    if (sumsComplete) {
        data.judgeCheckSums();
    } else {
        markCheckSumsUnknown(data.Panels);
        reportIncomplete(hooks, "ReadCheckSums");
    }

    if (hooks.loggerBusy)
        hooks.loggerBusy(true);
    box.Await(log);
    if (hooks.loggerBusy)
        hooks.loggerBusy(false);
    if (endedByPortFailure(box, hooks))
        return TRunOutcome::LinkError;
    // A log that ends by falling silent is whole; one cut off by its time limit may not be.
    if (log.cut())
        reportIncomplete(hooks, "ReadLoggerData");
    if (hooks.logReceived)
        hooks.logReceived(log.received());
    // Only the bytes that came: the rest of the record keeps what it held.
    std::copy_n(log.data(), log.received(), data.BoxLog.data());
    data.CalcBoxData(log.received() / kLogRecordSize);
    data.fillPanelsAndCurves();
    return TRunOutcome::Done;
}
