#include "reportcommand.h"

#include "carfile.h"
#include "carstore.h"
#include "clicommands.h"
#include "clistreams.h"
#include "cmdline.h"
#include "config.h"
#include "driveoptions.h"
#include "filesave.h"
#include "limitsbyname.h"
#include "report.h"
#include "textescape.h"

#include <QDateTime>
#include <QFileInfo>

// vindra-cli report: the drive report of a recording as HTML or PDF, told by the name of
// --out. Every file is read and the report made before anything is written, and it is
// written through the atomic save, so a report that cannot be made or saved leaves no file
// behind, and an old one whole.

namespace {

int usage(const QString &problem)
{
    return commandLineError(QStringLiteral("vindra-cli report"), problem);
}

// A recording read with its name as the report shows it; the exit status when it cannot be.
std::optional<int> readRecording(const QString &path, std::unique_ptr<TDrive> &drive)
{
    if (const std::optional<int> status = readDriveWithChannels(path, {}, drive))
        return status;
    if (drive->timeUnit != QLatin1String("s"))
        return usage(QStringLiteral("%1 is no status recording (.csv): a report is of a recording").arg(path));
    drive->source = QFileInfo(path).fileName();
    if (drive->lastRowCut)
        err() << "vindra-cli report: " << escapedText(drive->source) << ": the last row is cut off and is left out\n";
    return std::nullopt;
}

} // namespace

int driveReportCommand(const QStringList &args)
{
    const TCliArguments parsed = parseCliArguments(reportCommandLine(), args);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    if (parsed.positional.size() != 1)
        return usage(parsed.positional.isEmpty() ? QStringLiteral("no recording given")
                                                 : QStringLiteral("one recording only (a second one with --against)"));
    const QString out = parsed.values.value(QStringLiteral("--out"));
    if (out.isEmpty())
        return usage(QStringLiteral("--out REPORT.html or REPORT.pdf is needed"));
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool pdf = suffix == QLatin1String("pdf");
    if (!pdf && suffix != QLatin1String("html") && suffix != QLatin1String("htm"))
        return usage(QStringLiteral("--out %1: the name must end in .html or .pdf").arg(out));
    // Said before the work, not after it.
    QString why;
    if (!checkSavable(out, &why))
        return cliFailure(QStringLiteral("Cannot save %1: %2").arg(out, why), kExitFailure);

    TReportOptions options;
    // The car: the configuration's, each value given in place of its own; none without a
    // kept car or --mass (the report then has no power).
    const TCarStoreRead stored = loadCar(carFilePath());
    if (!stored.ok())
        return cliFailure(stored.error, kExitFailure);
    TCar car = stored.car.value_or(TCar());
    bool carGiven = false;
    for (const char *key : {"mass", "cda", "crr", "pressure", "speed"}) {
        const QString option = QStringLiteral("--") + QLatin1String(key);
        if (!parsed.values.contains(option))
            continue;
        carGiven = true;
        if (!setCarValue(car, QLatin1String(key), parsed.values.value(option), &why))
            return usage(QStringLiteral("%1: %2").arg(option, why));
    }
    if (carGiven && !car.isSet())
        return usage(QStringLiteral("--mass KG is needed: no car is kept in %1").arg(carFilePath()));
    if (car.isSet()) {
        if (const QString problem = car.problem(); !problem.isEmpty())
            return usage(problem);
        options.car = car;
    }
    // The monitor's limits; limits that cannot be read are said, and the rest are used.
    const TStatusLimitsRead limits = loadStatusLimits(statusLimitsFilePath());
    if (!limits.error.isEmpty())
        err() << "vindra-cli report: " << escapedText(limits.error) << "\n";
    options.limits = columnLimitsByName(limits.limits);
    if (const std::optional<int> status = workspaceFromArguments(parsed, options.workspace))
        return *status;
    if (options.workspace)
        options.workspaceName = QFileInfo(parsed.values.value(QStringLiteral("--workspace"))).fileName();
    if (parsed.values.contains(QStringLiteral("--stamp")))
        options.stamp = QDateTime::currentDateTime();

    std::unique_ptr<TDrive> drive, against;
    if (const std::optional<int> status = readRecording(parsed.positional.first(), drive))
        return *status;
    if (parsed.values.contains(QStringLiteral("--against")))
        if (const std::optional<int> status = readRecording(parsed.values.value(QStringLiteral("--against")), against))
            return *status;

    const std::optional<TReport> report = buildReport(*drive, against.get(), options, &why);
    if (!report)
        return expressionFault(why);
    const QByteArray bytes = pdf ? reportPdf(*report) : reportHtml(*report);
    if (!writeFileAtomically(out, bytes, &why))
        return cliFailure(QStringLiteral("Cannot save %1: %2").arg(out, why), kExitFailure);
    return 0;
}
