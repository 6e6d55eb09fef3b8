#include "cmdline.h"

#include "vindraversion.h"

#include <cstdio>

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

QStringList rawArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString versionLine(const QString &program)
{
    return program + QLatin1Char(' ') + QStringLiteral(VINDRA_VERSION) + QLatin1Char('\n');
}

QString commandLineHelp(const QCommandLineParser &parser, const TCommandLine &about)
{
    // The parser's own text starts with a usage line of its making; ours replaces it, and
    // the options list is kept from "Options:" on.
    QString options = parser.helpText();
    const qsizetype at = options.indexOf(QLatin1String("Options:"));
    options = at < 0 ? QString() : options.mid(at);
    const QString indent = QString(about.program.size() + 8, QLatin1Char(' '));
    QString synopsis = about.synopsis;
    synopsis.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
    QString text = QStringLiteral("Usage: ") + about.program + QLatin1Char(' ') + synopsis + QStringLiteral("\n\n");
    if (!about.description.isEmpty())
        text += about.description + QStringLiteral("\n\n");
    text += options;
    if (!about.epilogue.isEmpty())
        text += QLatin1Char('\n') + about.epilogue;
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text;
}

int commandLineError(const QString &program, const QString &problem)
{
    print(stderr, program + QStringLiteral(": ") + problem + QStringLiteral(" (see --help)\n"));
    return kExitCommandLine;
}

std::optional<int> parseCommandLine(QCommandLineParser &parser, const QStringList &arguments, const TCommandLine &about,
                                    bool reportErrors)
{
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    const bool parsed = parser.parse(arguments);
    // Asked for help or the version, the user gets it even beside a mistake.
    if (parser.isSet(help)) {
        print(stdout, commandLineHelp(parser, about));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, versionLine(about.program));
        return 0;
    }
    if (!parsed && reportErrors) {
        QString problem = parser.errorText();
        if (problem.endsWith(QLatin1Char('.')))
            problem.chop(1);
        return commandLineError(about.program, problem);
    }
    return std::nullopt;
}
