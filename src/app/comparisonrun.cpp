#include "comparisonrun.h"

#include "boxcom.h"
#include "boxrequests.h"


namespace {

void call(const std::function<void()> &f)
{
    if (f)
        f();
}

// After a wait: a port that failed on the way ends the run with its error text.
bool portFailed(TCom &com, const TRunHooks &hooks)
{
    const QString error = com.takePortError();
    if (error.isEmpty())
        return false;
    hooks.dialogs->message(error);
    return true;
}

} // namespace

void LoadPRMFile(TMainData &data, TCnfVars &cfg, const TRunHooks &hooks)
{
    data.Panels.setText(PanelField::FilLoggerBytes, QStringLiteral("0 Bytes"));
    const std::optional<QString> chosen = hooks.dialogs->openFile(cfg.PrmFileName(), kPrmFilter);
    if (chosen)
        takeReferenceFile(data, cfg, *chosen, *hooks.dialogs);
    call(hooks.showFilGroup);
}

PrmRead takeReferenceFile(TMainData &data, TCnfVars &cfg, const QString &path, TDialogs &dialogs)
{
    cfg.setPrmFileName(path);
    const PrmRead result = data.loadReferenceFile(path);
    switch (result) {
    case PrmRead::CannotOpen:
        // Said aloud: the panel names the new file but still shows the old values.
        dialogs.message(QStringLiteral("Kan ikke åbne filen ") + path + QStringLiteral("..."));
        break;
    case PrmRead::TooShort:
        dialogs.message(QStringLiteral("Forkert fil type"));
        break;
    case PrmRead::Ok:
        break;
    }
    return result;
}

TRunOutcome SammenLign(TCom &com, TMainData &data, TCnfVars &cfg, const TRunHooks &hooks)
{
    data.BoxInfo.setSampleCount(0);
    const QString error = com.OpenBoxLink(cfg.ComPortName(), 19200);
    if (!error.isEmpty()) {
        hooks.dialogs->message(error);
        return TRunOutcome::LinkError;
    }

    std::fill_n(data.BoxInfo.SWName(), TBoxInfo::kSWNameSize, 0);
    com.SendCommand(BoxRequest::kReadBoxInfo, data.BoxInfo.SWName(), BoxRequest::kBoxInfoLength,
                    BoxRequest::kBoxInfoTimeout);
    com.WaitReply();
    if (portFailed(com, hooks))
        return TRunOutcome::LinkError;

    const QString name = data.BoxInfo.SWNameText();
    if (!name.contains(QLatin1String("XRN"))) {
        data.Panels.setText(PanelField::BoxName, QString::fromLatin1(kNoBoxText));
        data.BoxInfo.setSWNameText(kNoBoxText);
        data.Panels.setColour(PanelField::BoxName, FieldColour::Red);
        for (PanelField f : {PanelField::BoxProgramSum, PanelField::BoxDataSum}) {
            data.Panels.setText(f, QStringLiteral("NA"));
            data.Panels.setColour(f, FieldColour::Red);
        }
        data.Panels.setText(PanelField::BoxLogBytes, QStringLiteral("NA"));
        call(hooks.showBoxGroup);
        LoadPRMFile(data, cfg, hooks);
        data.SortData();
        return TRunOutcome::NoBox;
    }

    data.Panels.setText(PanelField::BoxName, name);
    call(hooks.showBoxGroup);
    // The checksums take the box a while: ask now, let the user choose the reference
    // meanwhile, and collect them before the log request goes out.
    data.BoxInfo.setTableSum(0);
    data.BoxInfo.setProgramSum(0);
    com.SendCommand(BoxRequest::kExtended, data.BoxInfo.bytes.data() + TBoxInfo::kTableSumOffset,
                    BoxRequest::kCheckSumsLength, BoxRequest::kCheckSumsTimeout);
    com.SendParams(BoxRequest::ReadCheckSums());
    LoadPRMFile(data, cfg, hooks);

    com.SendCommand(BoxRequest::kExtended, data.BoxLog.data(), BoxRequest::kLoggerDataLength,
                    BoxRequest::kLoggerDataTimeout);
    com.SendParams(BoxRequest::ReadLoggerData());
    if (portFailed(com, hooks))
        return TRunOutcome::LinkError;
    data.ShowCheckSums();

    if (hooks.loggerBusy)
        hooks.loggerBusy(true);
    com.WaitReply();
    if (hooks.loggerBusy)
        hooks.loggerBusy(false);
    if (portFailed(com, hooks))
        return TRunOutcome::LinkError;
    data.CalcBoxData(com.RxCount() / kLogRecordSize);
    data.SortData();
    return TRunOutcome::Done;
}
