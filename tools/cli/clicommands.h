#pragma once

#include "cmdline.h"

#include <QCommandLineOption>
#include <QList>
#include <QMap>
#include <QStringList>
#include <optional>

// vindra-cli's commands as its help and its parsers know them: synopsis, what the command
// does, and its options.
struct TCliOption {
    QStringList names; // long name last, e.g. {"f", "format"}
    QString valueName; // empty for a switch
    QString description;
};

struct TCliCommand {
    QString name;
    QString synopsis;
    QString description;
    QList<TCliOption> options;
    QString argument; // the positional argument's name, empty for none
    QString argumentHelp;

    TCommandLine about() const;
};

const TCliCommand &inspectCommand();
const TCliCommand &portsCommandLine();
const TCliCommand &fetchCommandLine();
const TCliCommand &statusCommandLine();
const TCliCommand &tableCommandLine();
const TCliCommand &pullsCommandLine();
const TCliCommand &statsCommandLine();
const TCliCommand &powerCommandLine();
const TCliCommand &reportCommandLine();
// All of them, in the order the help lists them.
QList<const TCliCommand *> cliCommands();

// The program's own help (vindra-cli --help): the commands and the exit statuses.
TCommandLine cliAbout();

// A command's arguments as parsed: each option's value under its long name with "--"
// ("--port"), the positional arguments, or the exit status when the command is not to run
// (its --help, or a wrong command line, already reported).
struct TCliArguments {
    QMap<QString, QString> values;       // the last value of each option given
    QMap<QString, QStringList> repeated; // every value of each option given, in order
    QStringList positional;
    std::optional<int> exitStatus;
};
TCliArguments parseCliArguments(const TCliCommand &command, const QStringList &args);
