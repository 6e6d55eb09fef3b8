#include "boxcommands.h"

#include "boxcom.h"
#include "boxsession.h"
#include "comparisonrun.h"
#include "clistreams.h"
#include "filereport.h"
#include "passwords.h"
#include "password.h"
#include "statuscycle.h"
#include "statustext.h"

#include <QEventLoop>
#include <QFile>
#include <QMap>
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

// Options of the form --name VALUE or --name=VALUE; everything else is an error.
struct Options {
    QMap<QString, QString> values;
    QString error;
};

Options parseOptions(const QStringList &args, const QStringList &known)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i], value;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            o.error = QStringLiteral("%1 needs a value").arg(name);
            return o;
        }
        if (!known.contains(name)) {
            o.error = QStringLiteral("unknown option %1").arg(args[i - (eq > 0 ? 0 : 1)]);
            return o;
        }
        o.values[name] = value;
    }
    return o;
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
        return fail(QStringLiteral("wrong password"));
    if (!takePorts(com))
        return kExitFailure;
    com.AccessCode = *code;
    return 0;
}

} // namespace

int portsCommand(const QStringList &args)
{
    if (!args.isEmpty())
        return fail(QStringLiteral("ports takes no arguments"), kExitUsage);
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
    const Options o = parseOptions(args, {QStringLiteral("--port"), QStringLiteral("--out"), QStringLiteral("--ref")});
    if (!o.error.isEmpty())
        return fail(o.error, kExitUsage);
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
    const Options o = parseOptions(args, {QStringLiteral("--port"), QStringLiteral("--count")});
    if (!o.error.isEmpty())
        return fail(o.error, kExitUsage);
    const QString port = o.values.value(QStringLiteral("--port"));
    bool countOk = true;
    const int count = o.values.contains(QStringLiteral("--count")) ? o.values.value(QStringLiteral("--count")).toInt(&countOk) : -1;
    if (port.isEmpty() || !countOk || (o.values.contains(QStringLiteral("--count")) && count < 1))
        return fail(QStringLiteral("usage: vindra-cli status --port COMn [--count N]"), kExitUsage);
    TCom com;
    if (const int status = prepareLink(com))
        return status;
    const QByteArray name = configuredPortName(port);
    TBoxSession box(com);
    const QString error = box.Open(name);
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
        if (!box.isOpen()) {
            const QString reopen = box.Open(name);
            if (!reopen.isEmpty() && reopen != lastError)
                err() << "vindra-cli: " << reopen << Qt::endl;
            lastError = reopen;
        }
        statusCycle(box, show);
        const QString portError = box.takePortError();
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
