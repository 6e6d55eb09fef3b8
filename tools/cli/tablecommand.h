#pragma once

#include "expressions.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

// vindra-cli table: a cell table (or the difference of two) of a recording or a log.
int tableCommand(const QStringList &args);

// Shared by the commands that read drives. A fault in what the user typed (an expression,
// a column the file does not have): `what` as one line on standard error, exit status 2.
int expressionFault(const QString &what);
// Reads a recording or a log as a drive with the user's channels on it: nothing when read,
// else the exit status after saying why (a damaged file with its line: 1; a channel with a
// fault: 2).
std::optional<int> readDriveWithChannels(const QString &path, const QList<TChannelDef> &channels,
                                         std::unique_ptr<TDrive> &drive);
