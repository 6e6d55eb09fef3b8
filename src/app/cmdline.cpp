#include "cmdline.h"

#include "language.h"
#include "textescape.h"
#include "vindraversion.h"

#include <cerrno>
#include <cstdio>

namespace {

// Writes `text` and flushes it; false, with errno set, when it did not all arrive.
bool print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// Help or the version on standard output: exit status 0, or 1 with one line on standard
// error when it could not be written (a full disk, a closed output), never a silent 0.
int printAnswer(const QString &program, const QString &text)
{
    if (print(stdout, text))
        return 0;
    const QString why = errno ? qt_error_string(errno) : QStringLiteral("nothing was written");
    // The program's own name: "vindra-cli table" answers as vindra-cli.
    print(stderr,
          program.section(QLatin1Char(' '), 0, 0) + QStringLiteral(": Cannot write to standard output: ") + why
              + QLatin1Char('\n'));
    return 1;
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
    // A problem quotes what was typed, which may hold control characters.
    print(stderr, program + QStringLiteral(": ") + escapedText(problem) + QStringLiteral(" (see --help)\n"));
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
    if (parser.isSet(help))
        return printAnswer(about.program, commandLineHelp(parser, about));
    if (parser.isSet(version))
        return printAnswer(about.program, versionLine(about.program));
    if (!parsed && reportErrors) {
        QString problem = parser.errorText();
        if (problem.endsWith(QLatin1Char('.')))
            problem.chop(1);
        return commandLineError(about.program, problem);
    }
    return std::nullopt;
}

QCommandLineOption languageOption()
{
    return QCommandLineOption(
        QStringLiteral("language"),
        QStringLiteral("The windows' language for this run: da (Danish) or en (English). Without it, "
                       "the one chosen in the Sprog (Language) menu, else the desktop's: English "
                       "where the desktop's languages put English before Danish, else Danish."),
        QStringLiteral("da|en"));
}

QString givenLanguage(const QCommandLineParser &parser, const QCommandLineOption &option, const QString &program,
                      std::optional<int> &exitStatus)
{
    if (!parser.isSet(option))
        return {};
    const QString language = parser.value(option);
    if (!isLanguage(language))
        exitStatus = commandLineError(program, QStringLiteral("unknown language %1 (da or en)").arg(language));
    return language;
}
