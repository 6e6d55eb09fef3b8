#pragma once

#include "clicommands.h"
#include "drive.h"
#include "expressions.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What the commands that read drives (table, pulls) share: their faults, the channels
// given with --channel, and the reading of a file with those channels on it.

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
