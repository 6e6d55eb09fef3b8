#include "pullscommand.h"

#include "clicommands.h"
#include "clistreams.h"
#include "cmdline.h"
#include "driveoptions.h"
#include "pulls.h"

// vindra-cli pulls: the analysis core's pulls of each file in turn, written once every file
// has been read, so a damaged file (exit 1) or a pedal condition that does not fit a file
// (exit 2) leaves no half list behind.

int pullsCommand(const QStringList &args)
{
    const TCliArguments parsed = parseCliArguments(pullsCommandLine(), args);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    if (parsed.positional.isEmpty())
        return commandLineError(QStringLiteral("vindra-cli pulls"), QStringLiteral("no file given"));
    QString format;
    if (const std::optional<int> status = formatFromArguments(parsed, QStringLiteral("vindra-cli pulls"), format))
        return *status;
    QList<TChannelDef> channels;
    if (const std::optional<int> status = channelsFromArguments(parsed, channels))
        return *status;
    TPullSettings settings;
    if (parsed.values.contains(QStringLiteral("--pedal")))
        settings.pedal = parsed.values.value(QStringLiteral("--pedal"));

    std::vector<TPull> all;
    for (const QString &path : parsed.positional) {
        std::unique_ptr<TDrive> drive;
        if (const std::optional<int> status = readDriveWithChannels(path, channels, drive))
            return *status;
        if (drive->find(settings.rpm) < 0)
            return expressionFault(QStringLiteral("%1 has no %2 column").arg(path, settings.rpm));
        if (const std::optional<int> status = findPullsOf(*drive, path, settings, all))
            return *status;
    }
    const QByteArray text = format == QLatin1String("csv") ? pullsCsv(all)
        : format == QLatin1String("json")                  ? pullsJson(all, settings)
                                                           : pullsText(all, settings);
    return writeOutput(text);
}
