#pragma once

#include "clicommands.h"
#include "drive.h"
#include "expressions.h"
#include "pulls.h"
#include "workspace.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What the commands that read drives (table, pulls, stats, power) share: their faults, the
// channels given with --channel, the reading of a file with those channels on it, a column
// named on the command line, and the format of their output.

// A fault in what the user typed (an expression, a column the file does not have): `what`
// as one line on standard error, exit status 2.
int expressionFault(const QString &what);

// The channels of every --channel given, in order, into `channels`: nothing when all of
// them could be read, else the exit status after saying which one could not and why.
std::optional<int> channelsFromArguments(const TCliArguments &parsed, QList<TChannelDef> &channels);

// Reads a recording or a log as a drive with the user's channels on it: nothing when read,
// else the exit status after saying why (a damaged file with its line: 1; a channel with a
// fault: 2).
std::optional<int> readDriveWithChannels(const QString &path, const QList<TChannelDef> &channels,
                                         std::unique_ptr<TDrive> &drive);

// The workspace of --workspace, with the aliases of every --alias OLD=NEW added to it; an
// --alias alone gives a workspace of aliases only. Nothing when neither is given; the exit
// status after saying why when the file cannot be read or is no workspace (1) or an alias is
// not of that shape (2).
std::optional<int> workspaceFromArguments(const TCliArguments &parsed, std::optional<TWorkspace> &workspace);

// Reads a recording or a log as a drive with the workspace applied (when there is one: its
// channels first, then those of --channel): nothing when read, else the exit status after
// saying why. A name the workspace uses that the drive lacks, even through its aliases, is
// exit status 2 with one line naming every such name. `applied` gets the workspace resolved
// on the drive, and `aliases` its aliases that hold there.
std::optional<int> readDriveWithWorkspace(const QString &path, const std::optional<TWorkspace> &workspace,
                                          const QList<TChannelDef> &channels, std::unique_ptr<TDrive> &drive,
                                          TWorkspaceApplied *applied = nullptr, QMap<QString, QString> *aliases = nullptr);

// The column a user names with `option` (through the workspace's `aliases` that hold on the
// drive), or the exit status after saying why there is none: no such column, or a caption
// several columns share.
std::optional<int> columnNamed(const TDrive &drive, const QString &option, const QString &name, const QString &path,
                               int &index, const QMap<QString, QString> &aliases);

// --format as text, csv or json (text when not given), or the exit status after saying that
// `command` knows no such format.
std::optional<int> formatFromArguments(const TCliArguments &parsed, const QString &command, QString &format);

// The pulls of the drive read from `path`, added to `pulls`, each named by the path as the
// user gave it: nothing when found, else the exit status after saying that the pedal
// condition has a fault.
std::optional<int> findPullsOf(const TDrive &drive, const QString &path, const TPullSettings &settings,
                               std::vector<TPull> &pulls);
