#include "boxcommands.h"

#include "boxcom.h"
#include "boxrequests.h"
#include "boxsession.h"
#include "clicommands.h"
#include "clistreams.h"
#include "comparisonrun.h"
#include "configpaths.h"
#include "filereport.h"
#include "filesave.h"
#include "password.h"
#include "passwords.h"
#include "regularfile.h"
#include "serialport.h"
#include "statuslimits.h"
#include "statusoutput.h"
#include "statuspoller.h"
#include "statustext.h"
#include "stopsignals.h"
#include "textescape.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

namespace {

// One line on standard error; a port failure's "Error N" with the system's text for N.
int fail(const QString &why, int code = kExitFailure)
{
    return cliFailure(TSerialPort::describedErrorText(why), code);
}

// The configured form of a port name: as the user gives it, in any letter case (the list
// names ports in capitals, as the named links are taken), its colon off, one NUL on.
QByteArray configuredPortName(QString port)
{
    if (port.endsWith(QLatin1Char(':')))
        port.chop(1);
    return port.toUpper().toLatin1() + '\0';
}

// Asks for the password and returns the access code it grants, else says why not.
std::optional<QByteArray> accessCode()
{
    bool tooLong = false;
    const std::optional<QString> typed = readPassword(&tooLong);
    const auto grant = typed ? checkPassword(*typed) : std::nullopt;
    if (!grant) {
        fail(tooLong ? QStringLiteral("the password line is longer than %1 bytes").arg(kMaxPasswordBytes)
                     : QStringLiteral("wrong password"));
        return std::nullopt;
    }
    return grant->AccessCode;
}

bool takePorts(TCom &com)
{
    const QString error = com.takePortList();
    if (!error.isEmpty()) {
        fail(error);
        return false;
    }
    return true;
}

// The password, then the port list: 0 when the link may be used, else the exit status.
int prepareLink(TCom &com)
{
    const auto code = accessCode();
    if (!code)
        return kExitFailure;
    if (!takePorts(com))
        return kExitFailure;
    com.AccessCode = *code;
    return 0;
}

} // namespace

int portsCommand(const QStringList &args)
{
    if (const TCliArguments o = parseCliArguments(portsCommandLine(), args); o.exitStatus)
        return *o.exitStatus;
    TCom com;
    if (!takePorts(com))
        return kExitFailure;
    // Name, device, and the device it leads to (a named port is a link).
    QString list;
    for (const TPortEntry &p : com.ports()) {
        const QString target = QFileInfo(p.device).canonicalFilePath();
        list += QString::fromLatin1(p.name) + QLatin1Char('\t') + escapedText(p.device) + QLatin1Char('\t')
            + escapedText(target.isEmpty() ? p.device : target) + QLatin1Char('\n');
    }
    return writeOutput(list.toUtf8());
}

int fetchCommand(const QStringList &args)
{
    const TCliArguments o = parseCliArguments(fetchCommandLine(), args);
    if (o.exitStatus)
        return *o.exitStatus;
    const QString port = o.values.value(QStringLiteral("--port"));
    const QString outPath = o.values.value(QStringLiteral("--out"));
    const QString refPath = o.values.value(QStringLiteral("--ref"));
    if (port.isEmpty() || outPath.isEmpty())
        return fail(QStringLiteral("usage: vindra-cli fetch --port COMn --out FILE.cmp [--ref FILE.prm]"), kExitCommandLine);
    if (!refPath.isEmpty()) {
        // Checked before the box is asked anything, so a typing error costs no transfer.
        QFile f;
        qint64 size = 0;
        if (const QString reason = openRegularFile(refPath, f, &size); !reason.isEmpty())
            return fail(QStringLiteral("cannot read %1: %2").arg(refPath, reason));
        if (size < TRefImage::kMinFileSize)
            return fail(QStringLiteral("%1: Forkert fil type").arg(refPath));
    }
    QString why;
    if (!checkSavable(outPath, &why))
        return fail(QStringLiteral("Kan ikke oprette filen %1... (%2)").arg(outPath, why));
    TCom com;
    if (const int status = prepareLink(com))
        return status;
    TCnfVars cfg;
    setConfigDefaults(cfg);
    cfg.setComPortName(configuredPortName(port));
    auto data = std::make_unique<TMainData>();

    // The run's dialogs answered from the command line: the reference chosen with --ref
    // (none: the dialog cancelled), every message on standard error.
    struct CliDialogs : TDialogs {
        QString ref;
        bool refused = false;
        void message(const QString &text) override
        {
            refused = true;
            fail(text);
        }
        std::optional<QString> openFile(const QString &, const QString &) override
        {
            return ref.isEmpty() ? std::nullopt : std::optional<QString>(ref);
        }
        std::optional<QString> saveFile(const QString &, const QString &) override { return std::nullopt; }
    } dialogs;
    dialogs.ref = refPath;
    TRunHooks hooks;
    hooks.dialogs = &dialogs;
    QStringList incomplete; // one line each, once the file is written
    hooks.incompleteReply = [&](const QString &request) {
        if (request == QLatin1String("ReadCheckSums"))
            incomplete << QStringLiteral("incomplete reply to ReadCheckSums: the box's checksums are not known (NA)");
        else
            incomplete << QStringLiteral("the reply to %1 was cut off at its time limit and may be incomplete").arg(request);
    };
    // A log that ends inside a record lost the rest of that record on the way: the whole
    // records are kept, and the run says what was left out.
    hooks.logReceived = [&](qint32 bytes) {
        const qint32 rest = bytes % qint32(kLogRecordSize);
        if (rest != 0)
            incomplete << QStringLiteral("The box's log is %1 bytes, not a whole number of %2-byte records: "
                                         "the last %3 bytes were left out.")
                              .arg(bytes)
                              .arg(kLogRecordSize)
                              .arg(rest);
    };
    TBoxSession box(com);
    const TRunOutcome outcome = SammenLign(box, *data, cfg, hooks);
    if (outcome == TRunOutcome::LinkError)
        return kExitFailure;
    if (outcome == TRunOutcome::NoBox)
        return fail(QString::fromLatin1(kNoBoxText), kExitNoBox);
    if (dialogs.refused)
        return kExitFailure;

    auto shown = std::make_unique<TFileReport>();
    shown->kind = FileKind::Cmp;
    shown->data = *data;
    for (int i = 0; i < kPanelFieldCount; ++i) {
        if (isBoxField(TPanelField(i)))
            shown->fields << TPanelField(i);
    }
    // The fields shown could not be written: said at once, and the run still writes the
    // comparison file it has fetched, but ends as a failure.
    const int printed = writeOutput(reportText(*shown).toUtf8());

    if (data->RefCurve.PointCount + data->BoxCurve.PointCount < 2)
        return fail(QStringLiteral("Ingen data..."));
    if (!writeFileAtomically(outPath, data->comparisonFile(), &why))
        return fail(QStringLiteral("Kan ikke oprette filen %1... (%2)").arg(outPath, why));
    // Written, as the window's save would write it, but not to be trusted.
    for (const QString &line : incomplete)
        fail(line);
    if (printed != 0)
        return kExitFailure;
    return incomplete.isEmpty() ? 0 : kExitIncomplete;
}

int statusCommand(const QStringList &args)
{
    const QString countOption = QStringLiteral("--count"), silentOption = QStringLiteral("--max-silent");
    const TCliArguments o = parseCliArguments(statusCommandLine(), args);
    if (o.exitStatus)
        return *o.exitStatus;
    const QString usage = QStringLiteral("usage: vindra-cli status --port COMn [--count N] [--max-silent N] "
                                         "[--format text|csv|jsonl] [--out FILE]");
    const QString port = o.values.value(QStringLiteral("--port"));
    bool countOk = true, silentOk = true;
    const int count = o.values.contains(countOption) ? o.values.value(countOption).toInt(&countOk) : -1;
    // Cycles in a row without a reply after which the box counts as gone; 0: never.
    const int maxSilent = o.values.contains(silentOption) ? o.values.value(silentOption).toInt(&silentOk) : 5;
    if (port.isEmpty() || !countOk || (o.values.contains(countOption) && count < 1) || !silentOk || maxSilent < 0)
        return fail(usage, kExitCommandLine);
    const QString formatName = o.values.value(QStringLiteral("--format"), QStringLiteral("text"));
    const std::optional<TStatusOutput::Format> format = TStatusOutput::formatNamed(formatName);
    if (!format)
        return fail(QStringLiteral("unknown format %1 (text, csv or jsonl)").arg(formatName), kExitCommandLine);
    const bool outGiven = o.values.contains(QStringLiteral("--out"));
    const QString outPath = o.values.value(QStringLiteral("--out"));
    if (outGiven && outPath.isEmpty())
        return fail(usage, kExitCommandLine);
    TCom com;
    if (const int status = prepareLink(com))
        return status;
    const QByteArray name = configuredPortName(port);
    TBoxSession box(com);
    const QString error = box.Open(name);
    if (!error.isEmpty())
        return fail(error);
    // The output is made once the port is open and before the box is asked anything: a
    // file that cannot be written costs no request, and a port that cannot be opened
    // leaves an existing file as it was.
    TStatusOutput output(*format);
    if (!output.open(outPath))
        return fail(output.errorString());
    // The monitor's limits mark a recording's rows as they mark the monitor's recordings;
    // limits that cannot be read are said once, and the run goes on with what could be read.
    if (*format != TStatusOutput::Format::Text) {
        const TStatusLimitsRead limits = loadStatusLimits(statusLimitsFilePath());
        if (!limits.error.isEmpty())
            fail(limits.error);
        output.setLimits(limits.limits);
    }

    // Every 200 ms a cycle shows the reply to the request sent at the cycle before, then
    // sends the next; the first request goes out at once, so even the first cycle shows
    // the box. Only a whole reply to a request sent on the port as it is now is shown as
    // values: after a silence or a hang-up nothing old passes for new. A port that fails
    // is reported once and opened again at the next cycle, so a cable put back brings the
    // display back. Ctrl+C, SIGTERM and SIGHUP end the run between two cycles, or, while an
    // output waits for a reader that takes nothing, at once.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    int done = 0, silent = 0, exitStatus = 0;
    bool finished = false; // the run has ended: a stop that comes now has nothing to end
    TStatusPoller poller(box);
    QString lastError;
    const auto report = [&](const QString &text) {
        if (!text.isEmpty() && text != lastError)
            fail(text);
        lastError = text;
    };
    const auto request = [&] {
        report(poller.reopen(name));
        poller.request();
    };
    // The run ends on a cycle without a reply: the box did not answer.
    const auto endSilent = [&] {
        fail(silent >= maxSilent && maxSilent > 0 ? QStringLiteral("no reply from the box in %1 cycles in a row").arg(silent)
                 : silent == 1                    ? QStringLiteral("no reply from the box in the last cycle")
                               : QStringLiteral("no reply from the box in the last %1 cycles").arg(silent));
        exitStatus = kExitNoBox;
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // The reply has had its 200 ms: this returns at once.
        const TStatusPoll poll = poller.collect();
        const bool complete = poll.answered;
        const QString portError = box.takePortError();
        if (!portError.isEmpty())
            report(portError);
        const bool whole = complete && portError.isEmpty();
        const bool written = whole
            ? output.cycle(reinterpret_cast<const uchar *>(poll.record.constData()), QString())
            : output.cycle(nullptr, poll.received > 0 ? QStringLiteral("incomplete reply") : QStringLiteral("no reply"));
        if (!written) {
            fail(output.errorString());
            exitStatus = kExitFailure;
            finished = true;
            loop.quit();
            return;
        }
        silent = complete ? 0 : silent + 1;
        const bool last = count > 0 && ++done >= count;
        if ((maxSilent > 0 && silent >= maxSilent) || (last && silent > 0)) {
            endSilent();
            finished = true;
            loop.quit();
        } else if (last) {
            finished = true;
            loop.quit();
        } else {
            request();
            timer.start(200);
        }
    });
    QObject::connect(&com, &TCom::portFailed, &loop, report);
    // A stop ends the run as the count running out would: with 3 when the last cycle had
    // no reply, else 0. One that comes while a cycle's output waits for a reader that takes
    // nothing (a full pipe) ends that write as a failure: exit 1 and its one line.
    const TStopSignals stop([&](int) {
        if (finished)
            return;
        finished = true;
        timer.stop();
        if (silent > 0)
            endSilent();
        loop.quit();
    });
    output.setStopDescriptor(stop.descriptor());
    request();
    timer.start(200);
    loop.exec();
    if (!output.close() && exitStatus != kExitFailure) {
        fail(output.errorString());
        exitStatus = kExitFailure;
    }
    return exitStatus;
}
