/*
 * Checks every stats option that needs no file before the drive is read: one path, the --from/--to
 * stretch, how --histogram goes with --columns and --edges, the edges, the channels and the
 * workspace. It then reads the drive through the workspace, resolves columns through its aliases,
 * filters the rows, and writes column statistics or a one-column histogram as text, CSV or JSON.
 * Each failing step returns its exit status at once, so nothing reaches standard output unless
 * every step passed.
 */
#include "statscommand.h"

#include "celltable.h"
#include "clicommands.h"
#include "clistreams.h"
#include "cmdline.h"
#include "driveoptions.h"
#include "drivestats.h"
#include "histogram.h"

#include <charconv>
#include <cmath>

// vindra-cli stats: the analysis core's statistics and histogram of a recording or a log,
// for scripts. What the user typed is checked before the file is read: a wrong option is
// one line on standard error and exit status 2, as are a column the file does not have and
// an expression with a fault (after the read); a file that cannot be read is exit status 1.

namespace {

int usage(const QString &problem)
{
    return commandLineError(QStringLiteral("vindra-cli stats"), problem);
}

// A finite number as the whole of `text`; nothing otherwise.
std::optional<double> numberOf(const QString &text)
{
    const QByteArray field = text.trimmed().toLatin1();
    double v = 0;
    const auto [end, ec] = std::from_chars(field.constData(), field.constData() + field.size(), v);
    // A leftover byte, an empty field, a parse error, an infinity or a NaN all give nothing. So
    // "10s" and "inf" are refused, while " 12.5 " gives 12.5.
    if (field.isEmpty() || ec != std::errc() || end != field.constData() + field.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

int statsCommand(const QStringList &args)
{
    const TCliArguments parsed = parseCliArguments(statsCommandLine(), args);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    if (parsed.positional.size() > 1)
        return usage(QStringLiteral("only one file at a time"));
    // value(0) is empty when no path was typed, so this one check covers both a missing file and
    // an empty argument.
    const QString file = parsed.positional.value(0);
    if (file.isEmpty())
        return usage(QStringLiteral("no file given"));
    QString format;
    if (const std::optional<int> status = formatFromArguments(parsed, QStringLiteral("vindra-cli stats"), format))
        return *status;

    TStretch stretch;
    // Each bound overwrites only its own end of the stretch, through the pointer paired with its
    // option; a bound not given keeps TStretch's default.
    for (const auto &[option, end] :
         {std::pair{QStringLiteral("--from"), &stretch.from}, std::pair{QStringLiteral("--to"), &stretch.to}}) {
        if (!parsed.values.contains(option))
            continue;
        const std::optional<double> v = numberOf(parsed.values.value(option));
        if (!v)
            return usage(QStringLiteral("%1 %2: not a number of seconds").arg(option, parsed.values.value(option)));
        *end = *v;
    }
    // Written as a negated less-than, so equal ends such as --from 5 --to 5 are refused as well as
    // reversed ones.
    if (!(stretch.from < stretch.to))
        return usage(QStringLiteral("--from %1 is not before --to %2: the stretch holds no time")
                         .arg(parsed.values.value(QStringLiteral("--from")), parsed.values.value(QStringLiteral("--to"))));

    const bool histogram = parsed.values.contains(QStringLiteral("--histogram"));
    // A histogram counts one column, so a --columns list is refused with it. --edges without
    // --histogram is refused rather than silently ignored.
    if (histogram && parsed.values.contains(QStringLiteral("--columns")))
        return usage(QStringLiteral("--histogram is of one column: it does not go with --columns"));
    if (!histogram && parsed.values.contains(QStringLiteral("--edges")))
        return usage(QStringLiteral("--edges are the bands of --histogram, which is not given"));
    // Stays empty without --edges, and buildHistogram then gets a null pointer instead of edges.
    std::optional<std::vector<double>> edges;
    if (parsed.values.contains(QStringLiteral("--edges"))) {
        QString why;
        edges = parseEdges(parsed.values.value(QStringLiteral("--edges")), &why);
        if (!edges)
            return usage(QStringLiteral("--edges: %1").arg(why));
    }
    QList<TChannelDef> channels;
    if (const std::optional<int> status = channelsFromArguments(parsed, channels))
        return *status;

    std::optional<TWorkspace> workspace;
    if (const std::optional<int> status = workspaceFromArguments(parsed, workspace))
        return *status;

    std::unique_ptr<TDrive> drive;
    TWorkspaceApplied applied;
    QMap<QString, QString> aliases;
    // The aliases filled here are used later to resolve typed column names and to rename
    // identifiers in the typed filter.
    if (const std::optional<int> status = readDriveWithWorkspace(file, workspace, channels, drive, &applied, &aliases))
        return *status;

    QList<int> columns;
    // Exactly one column comes from --histogram; otherwise the named --columns, or every column
    // when neither is given.
    if (histogram) {
        int c = -1;
        if (const std::optional<int> status = columnNamed(*drive, QStringLiteral("--histogram"),
                                                          parsed.values.value(QStringLiteral("--histogram")), file, c, aliases))
            return *status;
        columns << c;
    } else if (parsed.values.contains(QStringLiteral("--columns"))) {
        for (const QString &name :
             parsed.values.value(QStringLiteral("--columns")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            int c = -1;
            if (const std::optional<int> status = columnNamed(*drive, QStringLiteral("--columns"), name, file, c, aliases))
                return *status;
            columns << c;
        }
        // Empty parts are skipped, so a value of only commas such as ",," names nothing and is
        // refused here.
        if (columns.isEmpty())
            return usage(QStringLiteral("--columns names no column"));
    } else {
        columns = allColumns(*drive);
    }

    // The workspace's filter and the one typed, both.
    const QString filter =
        joinFilters(applied.filter, renameIdentifiers(parsed.values.value(QStringLiteral("--filter")), aliases));
    std::vector<quint8> keep;
    TExprFault fault;
    // Any fault is reported with the whole joined filter, so the workspace's part of it shows too.
    if (!filterRows(*drive, filter, keep, &fault))
        return expressionFault(QStringLiteral("--filter \"%1\": %2").arg(filter, fault.text()));
    // The kept rows are those inside the stretch by their row times that the filter also keeps.
    const TRowSet rows = selectRows(*drive, rowTimes(*drive), stretch, &keep);
    // A drive without a time unit is described in seconds in the output's scope.
    const TStatsScope scope{file, stretch, filter, drive->timeUnit.isEmpty() ? QStringLiteral("s") : drive->timeUnit};

    QByteArray text;
    if (histogram) {
        // In histogram mode the list holds only the column resolved from --histogram.
        const THistogram h = buildHistogram(*drive, columns.first(), rows, edges ? &*edges : nullptr);
        text = format == QLatin1String("csv") ? histogramCsv(h)
            : format == QLatin1String("json") ? histogramJson(h, scope)
                                              : histogramText(h, scope);
    } else {
        // The command line has no status limits: the time past them is the window's.
        const std::vector<TColumnStats> stats = driveStats(*drive, columns, rows);
        text = format == QLatin1String("csv") ? statsCsv(stats)
            : format == QLatin1String("json") ? statsJson(stats, scope)
                                              : statsText(stats, scope);
    }
    // The output is written only once all of the text has been made.
    return writeOutput(text);
}
