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
#include "powercommand.h"
#include "pullscommand.h"
#include "statscommand.h"
#include "tablecommand.h"

#include <QCoreApplication>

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
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Options before the command are the program's own: --help, --version.
    if (args.isEmpty() || args[0].startsWith(QLatin1Char('-'))) {
        QCommandLineParser parser;
        parser.addPositionalArgument(QStringLiteral("COMMAND"),
                                     QStringLiteral("inspect, ports, fetch, status, table, pulls, stats or power."));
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
    return usage(QStringLiteral("unknown command %1").arg(command));
}
