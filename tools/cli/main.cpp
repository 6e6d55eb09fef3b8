// vindra-cli: the program's companion for the command line.
//   vindra-cli inspect FILE [--format text|json|csv]
//   vindra-cli ports
//   vindra-cli fetch --port COMn --out FILE.cmp [--ref FILE.prm]   (password on stdin)
//   vindra-cli status --port COMn [--count N] [--max-silent N]       (password on stdin)

#include "boxcommands.h"
#include "clistreams.h"
#include "filereport.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr const char *kUsage =
    "usage: vindra-cli inspect FILE [--format text|json|csv]\n"
    "         FILE is a reference file (.prm) or a comparison file (.cmp)\n"
    "       vindra-cli ports\n"
    "       vindra-cli fetch --port COMn --out FILE.cmp [--ref FILE.prm]\n"
    "       vindra-cli status --port COMn [--count N] [--max-silent N]\n"
    "       fetch and status read the password from standard input.\n";

int usage(const QString &problem = QString())
{
    if (!problem.isEmpty())
        err() << "vindra-cli: " << problem << "\n";
    err() << kUsage;
    return kExitUsage;
}

int reportCommand(const QStringList &args)
{
    QString file;
    QString format = QStringLiteral("text");
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--format") || a == QLatin1String("-f")) {
            if (i + 1 >= args.size())
                return usage(QStringLiteral("--format needs a value"));
            format = args[++i];
        } else if (a.startsWith(QLatin1String("--format="))) {
            format = a.mid(9);
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return usage(QStringLiteral("unknown option %1").arg(a));
        } else if (file.isEmpty()) {
            file = a;
        } else {
            return usage(QStringLiteral("only one file at a time"));
        }
    }
    if (file.isEmpty())
        return usage(QStringLiteral("no file given"));
    if (format != QLatin1String("text") && format != QLatin1String("json") && format != QLatin1String("csv"))
        return usage(QStringLiteral("unknown format %1 (text, json or csv)").arg(format));
    const auto kind = fileKindOf(file);
    if (!kind) {
        err() << "vindra-cli: " << file << ": not a reference (.prm) or comparison (.cmp) file\n";
        return kExitUsage;
    }
    QString error;
    const auto in = loadFileReport(file, *kind, error);
    if (!in) {
        err() << "vindra-cli: " << error << "\n";
        return kExitFailure;
    }
    if (format == QLatin1String("json"))
        out() << reportJson(*in);
    else if (format == QLatin1String("csv"))
        out() << reportCsv(*in);
    else
        out() << reportText(*in);
    out().flush();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        out() << kUsage;
        return 0;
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
    return usage(QStringLiteral("unknown command %1").arg(command));
}
