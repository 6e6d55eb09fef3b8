// vindra-cli: the program's companion for the command line.
//   vindra-cli inspect FILE [--format text|json|csv]
//   vindra-cli ports
//   vindra-cli fetch --port COMn --out FILE.cmp [--ref FILE.prm]   (password on stdin)
//   vindra-cli status --port COMn [--count N] [--max-silent N] [--format text|csv|jsonl] [--out FILE]
//                                                                    (password on stdin)
//   vindra-cli table FILE --value COLUMN [--x COLUMN] [--y COLUMN] [--filter EXPR] [--channel ...]
//                   [--against OTHER] [--format text|csv|json] ...   (or FILE --list)
//   vindra-cli pulls FILE... [--pedal EXPR] [--format text|csv|json]
//   vindra-cli stats FILE [--from S] [--to S] [--columns A,B,...] [--filter EXPR] [--channel ...]
//                   [--format text|csv|json]    (or --histogram COLUMN [--edges E,E,...])
//   vindra-cli power FILE... [--mass KG] [--cda M2] [--crr C] [--pressure HPA] [--speed EXPR] ...

#include "boxcommands.h"
#include "clicommands.h"
#include "clistreams.h"
#include "filereport.h"
#include "language.h"
#include "powercommand.h"
#include "pullscommand.h"
#include "report.h"
#include "reportcommand.h"
#include "statscommand.h"
#include "tablecommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

#include <unistd.h>

namespace {

int usage(const QString &problem)
{
    return commandLineError(QStringLiteral("vindra-cli"), problem);
}

int reportCommand(const QStringList &args)
{
    const TCliArguments parsed = parseCliArguments(inspectCommand(), args);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    if (parsed.positional.size() > 1)
        return usage(QStringLiteral("only one file at a time"));
    const QString file = parsed.positional.value(0);
    const QString format = parsed.values.value(QStringLiteral("--format"), QStringLiteral("text"));
    if (file.isEmpty())
        return usage(QStringLiteral("no file given"));
    if (format != QLatin1String("text") && format != QLatin1String("json") && format != QLatin1String("csv"))
        return usage(QStringLiteral("unknown format %1 (text, json or csv)").arg(format));
    const auto kind = fileKindOf(file);
    if (!kind)
        return cliFailure(QStringLiteral("%1: not a reference (.prm) or comparison (.cmp) file").arg(file), kExitCommandLine);
    QString error;
    const auto in = loadFileReport(file, *kind, error);
    if (!in)
        return cliFailure(error, kExitFailure);
    const QString text = format == QLatin1String("json") ? reportJson(*in)
        : format == QLatin1String("csv")                 ? reportCsv(*in)
                                                         : reportText(*in);
    return writeOutput(text.toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    holdClosedStandardDescriptors();
    // The report draws its pictures and lays out its text, which takes fonts and so a GUI
    // application; it needs no screen, and the same screenless one everywhere draws the
    // same report.
    const bool drawing = argc > 1 && qstrcmp(argv[1], "report") == 0;
    if (drawing) {
        // muparser's threads (OpenMP) spin for a while after each bulk evaluation, and a
        // report makes hundreds of small ones (the power of each pull): left spinning they
        // take half the processor from the report itself. The wait policy is read when
        // the OpenMP library loads, before main, so the program starts itself again with
        // it set, once.
        if (qEnvironmentVariableIsEmpty("OMP_WAIT_POLICY")) {
            qputenv("OMP_WAIT_POLICY", "PASSIVE");
            execv("/proc/self/exe", argv); // returns only when it could not: go on as is
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // One order of Qt's hashes on every run, so that the same recording gives the same PDF.
        useFixedHashOrder();
        // The screenless platform's notes about the session (no runtime folder) are no
        // concern of a report, whose errors are its own single lines.
        static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (!text.startsWith(QLatin1String("QStandardPaths:")))
                previous(type, context, text);
        });
    }
    const std::unique_ptr<QCoreApplication> owned(drawing ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv));
    QCoreApplication &app = *owned;
    // What the commands print is read by scripts, in English, also the messages of the
    // libraries, whose texts are written in the windows' Danish. The report is a document
    // for a person, in the windows' language (see reportcommand.cpp).
    if (!drawing)
        installLanguage(QLatin1String(kEnglish));
    QStringList args = app.arguments().mid(1);
    // Options before the command are the program's own: --help, --version.
    if (args.isEmpty() || args[0].startsWith(QLatin1Char('-'))) {
        QCommandLineParser parser;
        parser.addPositionalArgument(
            QStringLiteral("COMMAND"), QStringLiteral("inspect, ports, fetch, status, table, pulls, stats, power or report."));
        if (const std::optional<int> status = parseCommandLine(parser, app.arguments(), cliAbout()))
            return *status;
        return usage(QStringLiteral("no command given"));
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("inspect"))
        return reportCommand(args);
    if (command == QLatin1String("ports"))
        return portsCommand(args);
    if (command == QLatin1String("fetch"))
        return fetchCommand(args);
    if (command == QLatin1String("status"))
        return statusCommand(args);
    if (command == QLatin1String("table"))
        return tableCommand(args);
    if (command == QLatin1String("pulls"))
        return pullsCommand(args);
    if (command == QLatin1String("stats"))
        return statsCommand(args);
    if (command == QLatin1String("power"))
        return powerCommand(args);
    if (command == QLatin1String("report"))
        return driveReportCommand(args);
    return usage(QStringLiteral("unknown command %1").arg(command));
}
