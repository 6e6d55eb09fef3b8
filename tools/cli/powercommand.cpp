#include "powercommand.h"

#include "carfile.h"
#include "carstore.h"
#include "clicommands.h"
#include "clistreams.h"
#include "cmdline.h"
#include "driveoptions.h"
#include "power.h"
#include "textescape.h"

#include <QTextStream>

// vindra-cli power: each file's pulls and the analysis core's estimate of their power,
// written once every file has been read, so a damaged file (exit 1) or an expression that
// does not fit a file (exit 2) leaves no half list behind. The car comes from the
// configuration (car.json), each value given on the command line in place of its own.

namespace {

int usage(const QString &problem)
{
    return commandLineError(QStringLiteral("vindra-cli power"), problem);
}

} // namespace

int powerCommand(const QStringList &args)
{
    const TCliArguments parsed = parseCliArguments(powerCommandLine(), args);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    if (parsed.positional.isEmpty())
        return usage(QStringLiteral("no file given"));
    QString format;
    if (const std::optional<int> status = formatFromArguments(parsed, QStringLiteral("vindra-cli power"), format))
        return *status;

    // The configuration's car, if any; a car file that cannot be read is said, never
    // passed over for the defaults.
    const QString carPath = carFilePath();
    const TCarStoreRead stored = loadCar(carPath);
    if (!stored.ok())
        return cliFailure(stored.error, kExitFailure);
    TCar car = stored.car.value_or(TCar());
    for (const char *key : {"mass", "cda", "crr", "pressure", "speed"}) {
        const QString option = QStringLiteral("--") + QLatin1String(key);
        if (!parsed.values.contains(option))
            continue;
        QString why;
        if (!setCarValue(car, QLatin1String(key), parsed.values.value(option), &why))
            return usage(QStringLiteral("%1: %2").arg(option, why));
    }
    if (!car.isSet() && !parsed.values.contains(QStringLiteral("--mass")))
        return usage(QStringLiteral("--mass KG is needed: no car is kept in %1").arg(carPath));
    if (const QString why = car.problem(); !why.isEmpty())
        return usage(why);

    QList<TChannelDef> channels;
    if (const std::optional<int> status = channelsFromArguments(parsed, channels))
        return *status;
    TPullSettings settings;
    if (parsed.values.contains(QStringLiteral("--pedal")))
        settings.pedal = parsed.values.value(QStringLiteral("--pedal"));

    std::vector<TPull> all;
    std::vector<TPowerCurve> curves;
    for (const QString &path : parsed.positional) {
        std::unique_ptr<TDrive> drive;
        if (const std::optional<int> status = readDriveWithChannels(path, channels, drive))
            return *status;
        if (drive->find(settings.rpm) < 0)
            return expressionFault(QStringLiteral("%1 has no %2 column").arg(path, settings.rpm));
        if (const std::optional<TExprFault> fault = checkExpression(*drive, car.speed))
            return expressionFault(QStringLiteral("--speed \"%1\" on %2: %3").arg(car.speed, path, fault->text()));
        const size_t before = all.size();
        if (const std::optional<int> status = findPullsOf(*drive, path, settings, all))
            return *status;
        for (size_t i = before; i < all.size(); ++i)
            curves.push_back(estimatePower(*drive, all[i], car, settings));
    }
    if (format == QLatin1String("csv")) {
        // CSV has no place for a pull without a curve: standard error says which and why.
        QTextStream err(stderr);
        for (size_t i = 0; i < all.size(); ++i)
            if (!curves[i].ok())
                err << "vindra-cli power: no curve for " << escapedText(all[i].source) << " at " << all[i].startSeconds
                    << " s: " << escapedText(curves[i].problem) << "\n";
    }
    const QByteArray text = format == QLatin1String("csv") ? powerCsv(all, curves)
        : format == QLatin1String("json")                  ? powerJson(all, curves, car, settings)
                                                           : powerText(all, curves, car, settings);
    return writeOutput(text);
}
