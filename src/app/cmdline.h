#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

// Our programs' command lines, all alike: --help on standard output, --version with the
// project's version, and a wrong command line as one line on standard error with exit
// status 2.
struct TCommandLine {
    QString program;     // the name the texts use, e.g. "vindra-cli"
    QString synopsis;    // what follows "Usage: program", one line or several
    QString description; // a paragraph under the usage
    QString epilogue;    // text after the options (commands, exit statuses); may be empty
};

// The exit statuses of our command-line programs, one meaning each, as their manual pages
// list them.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;     // a file, a port, a password; output that did not arrive
inline constexpr int kExitCommandLine = 2; // a wrong command line: an option, a name, an expression
inline constexpr int kExitNoBox = 3;       // the box did not answer
inline constexpr int kExitIncomplete = 4;  // a reply came incomplete: written, but not to be trusted

// The whole help text: usage, description, the parser's options, the epilogue.
QString commandLineHelp(const QCommandLineParser &parser, const TCommandLine &about);

// Adds --help and --version to `parser` and parses `arguments` (the program's name first).
// Help and version are printed to standard output (exit status 0; 1, with one line on
// standard error, when it cannot be written), before anything else on the line is judged; then a parse error goes to standard error (exit status 2) unless
// `reportErrors` is false. The status is returned, nothing when the program goes on.
std::optional<int> parseCommandLine(QCommandLineParser &parser, const QStringList &arguments, const TCommandLine &about,
                                    bool reportErrors = true);

// One line on standard error, "program: problem", for errors the caller finds itself; the
// problem's control characters escaped, for it may quote what was typed.
int commandLineError(const QString &program, const QString &problem);

// "program 1.2": the answer to --version.
QString versionLine(const QString &program);

// --language da|en: the windows' language for one run, before the one chosen in the "Sprog"
// menu and the desktop's.
QCommandLineOption languageOption();
// The language given with it, empty when none; one it does not know is a wrong command line:
// its status goes to `exitStatus`.
QString givenLanguage(const QCommandLineParser &parser, const QCommandLineOption &option, const QString &program,
                      std::optional<int> &exitStatus);

// The arguments as main() has them, for reading before the application object exists.
QStringList rawArguments(int argc, char **argv);
