#include "driveoptions.h"

#include "clistreams.h"
#include "cmdline.h"
#include "logdrives.h"

int expressionFault(const QString &what)
{
    return cliFailure(what, kExitCommandLine);
}

std::optional<int> channelsFromArguments(const TCliArguments &parsed, QList<TChannelDef> &channels)
{
    for (const QString &text : parsed.repeated.value(QStringLiteral("--channel"))) {
        QString why;
        const std::optional<TChannelDef> def = parseChannelText(text, &why);
        if (!def)
            return expressionFault(QStringLiteral("--channel \"%1\": %2").arg(text, why));
        channels << *def;
    }
    return std::nullopt;
}

std::optional<int> readDriveWithChannels(const QString &path, const QList<TChannelDef> &channels, std::unique_ptr<TDrive> &drive)
{
    TDriveRead read = readDriveOrLog(path);
    if (!read.ok()) {
        // A damaged recording's reason begins with its line: name the file before it.
        return cliFailure(read.errorLine > 0 ? QStringLiteral("%1: %2").arg(path, read.error) : read.error, kExitFailure);
    }
    TExprFault fault;
    QString which;
    if (!addChannels(*read.drive, channels, &fault, &which))
        return expressionFault(QStringLiteral("channel %1 on %2: %3").arg(which, path, fault.text()));
    drive = std::move(read.drive);
    return std::nullopt;
}
