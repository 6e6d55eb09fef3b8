#include "boxcommands.h"

#include "boxcom.h"
#include "clicommands.h"
#include "comparisonrun.h"
#include "clistreams.h"
#include "filereport.h"
#include "linkbuffers.h"
#include "passwords.h"
#include "password.h"
#include "statuscycle.h"
#include "statustext.h"

#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoBox = 3;

int fail(const QString &why, int code = kExitFailure)
{
    err() << "vindra-cli: " << why << Qt::endl;
    return code;
}

// The configured form of a port name: as the user gives it, its colon off, one NUL on.
QByteArray configuredPortName(QString port)
{
    if (port.endsWith(QLatin1Char(':')))
        port.chop(1);
    return port.toLatin1() + '\0';
}

// Asks for the password and returns the access code it grants.
std::optional<QByteArray> accessCode()
{
    const std::optional<QString> typed = readPassword();
    if (!typed)
        return std::nullopt;
    const auto grant = checkPassword(*typed);
    if (!grant)
        return std::nullopt;
    return grant->AccessCode;
}

bool takePorts(TCom &com)
{
    const QString error = com.FormCreate();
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
        return fail(QStringLiteral("wrong password"));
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
    for (const TPortEntry &p : com.ports())
        out() << QString::fromLatin1(p.name) << '\t' << p.device << '\n';
    out().flush();
    return 0;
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
        return fail(QStringLiteral("usage: vindra-cli fetch --port COMn --out FILE.cmp [--ref FILE.prm]"), kExitUsage);
    if (!refPath.isEmpty()) {
        // Checked before the box is asked anything, so a typing error costs no transfer.
        QFile f(refPath);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1: %2").arg(refPath, f.errorString()));
        if (f.size() < TRefImage::kMinFileSize)
            return fail(QStringLiteral("%1: Forkert fil type").arg(refPath));
    }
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
    const TRunOutcome outcome = SammenLign(com, *data, cfg, hooks);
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
        if (isBoxField(PanelField(i)))
            shown->fields << PanelField(i);
    }
    out() << reportText(*shown);
    out().flush();

    if (data->RefCurve.PointCount + data->BoxCurve.PointCount < 2)
        return fail(QStringLiteral("Ingen data..."));
    QSaveFile file(outPath);
    const QByteArray bytes = data->comparisonFile();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(QStringLiteral("Kan ikke oprette filen %1... (%2)").arg(outPath, file.errorString()));
    return 0;
}

int statusCommand(const QStringList &args)
{
    const TCliArguments o = parseCliArguments(statusCommandLine(), args);
    if (o.exitStatus)
        return *o.exitStatus;
    const QString port = o.values.value(QStringLiteral("--port"));
    bool countOk = true;
    const int count = o.values.contains(QStringLiteral("--count")) ? o.values.value(QStringLiteral("--count")).toInt(&countOk) : -1;
    if (port.isEmpty() || !countOk || (o.values.contains(QStringLiteral("--count")) && count < 1))
        return fail(QStringLiteral("usage: vindra-cli status --port COMn [--count N]"), kExitUsage);
    TCom com;
    if (const int status = prepareLink(com))
        return status;
    const QByteArray name = configuredPortName(port);
    const QString error = com.OpenBoxLink(name, 19200);
    if (!error.isEmpty())
        return fail(error);

    const auto &rows = statusRows();
    const auto show = [&](const QStringList &texts) {
        for (int i = 0; i < kStatusRowCount; ++i)
            out() << rows[i].caption << '\t' << texts[i] << '\n';
        out() << '\n';
        out().flush();
    };

    // Like the monitor: a cycle, then 200 ms until the next one, during which the reply
    // comes in. A port that fails is reported once and opened again at the next cycle, so
    // a cable put back brings the display back.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    int done = 0;
    QString lastError;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (!com.isOpen()) {
            const QString reopen = com.OpenBoxLink(name, 19200);
            if (!reopen.isEmpty() && reopen != lastError)
                err() << "vindra-cli: " << reopen << Qt::endl;
            lastError = reopen;
        }
        statusCycle(com, show);
        const QString portError = com.takePortError();
        if (!portError.isEmpty() && portError != lastError) {
            err() << "vindra-cli: " << portError << Qt::endl;
            lastError = portError;
        }
        if (count > 0 && ++done >= count)
            loop.quit();
        else
            timer.start(200);
    });
    QObject::connect(&com, &TCom::portFailed, &loop, [&](const QString &text) {
        if (text != lastError)
            err() << "vindra-cli: " << text << Qt::endl;
        lastError = text;
    });
    timer.start(0);
    loop.exec();
    return 0;
}
