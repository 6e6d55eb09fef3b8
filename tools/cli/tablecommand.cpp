/*
 * Builds the table command's cell table. Options that need no file are checked first: one path,
 * the statistic, --min-count, channels, workspace, and the edges with their cell count. Then the
 * drive is read through the workspace, and the x, y and value columns are resolved through its
 * aliases before the rows are filtered and binned. With --against, a second drive is read with the
 * same options but its own aliases and filter, and the difference of the two tables is written.
 * --list instead prints each column's identifier and name and stops.
 */
#include "tablecommand.h"

#include "driveoptions.h"

#include "celltable.h"
#include "clicommands.h"
#include "clistreams.h"
#include "cmdline.h"
#include "expressions.h"
#include "logdrives.h"
#include "textescape.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

// vindra-cli table: the analysis core's cell table of a recording or a log, for scripts.
// A fault in what the user typed (an expression, a column that is not there, an option's
// value) is one line on standard error and exit status 2; a file that cannot be read or is
// damaged is its reason (with its line) and exit status 1.

namespace {

int usage(const QString &problem)
{
    return commandLineError(QStringLiteral("vindra-cli table"), problem);
}

} // namespace

int tableCommand(const QStringList &args)
{
    const TCliArguments parsed = parseCliArguments(tableCommandLine(), args);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    if (parsed.positional.size() > 1)
        return usage(QStringLiteral("only one file at a time (the other goes with --against)"));
    const QString file = parsed.positional.value(0);
    if (file.isEmpty())
        return usage(QStringLiteral("no file given"));
    QString format;
    if (const std::optional<int> status = formatFromArguments(parsed, QStringLiteral("vindra-cli table"), format))
        return *status;
    const std::optional<TCellStat> stat =
        cellStatFromName(parsed.values.value(QStringLiteral("--stat"), QStringLiteral("mean")));
    if (!stat)
        return usage(
            QStringLiteral("unknown statistic %1 (mean, min, max or count)").arg(parsed.values.value(QStringLiteral("--stat"))));
    int minCount = 3;
    if (parsed.values.contains(QStringLiteral("--min-count"))) {
        bool ok = false;
        // toInt fails on text such as "2.5" or an empty value, and the range check refuses 0 and
        // negatives.
        minCount = parsed.values.value(QStringLiteral("--min-count")).toInt(&ok);
        if (!ok || minCount < 1)
            return usage(QStringLiteral("--min-count must be a whole number of at least 1"));
    }
    QList<TChannelDef> channels;
    if (const std::optional<int> status = channelsFromArguments(parsed, channels))
        return *status;
    std::optional<TWorkspace> workspace;
    if (const std::optional<int> status = workspaceFromArguments(parsed, workspace))
        return *status;
    std::optional<std::vector<double>> xEdges, yEdges;
    for (const auto &[option, edges] :
         {std::pair{QStringLiteral("--x-edges"), &xEdges}, std::pair{QStringLiteral("--y-edges"), &yEdges}}) {
        if (!parsed.values.contains(option))
            continue;
        QString why;
        *edges = parseEdges(parsed.values.value(option), &why);
        if (!*edges)
            return usage(QStringLiteral("%1: %2").arg(option, why));
    }
    // Too many cells are refused before the file is read: a grid of 20 000 edges each way
    // would take gigabytes. An axis on its default edges has at most 16 cells.
    const auto tooLarge = [&](size_t xCount, size_t yCount) {
        // The arguments are edge counts, so each axis has one cell fewer: 11 x-edges and 5 y-edges
        // are reported as 10 x 4.
        return usage(QStringLiteral("the edges make %1 x %2 = %3 cells; a table has at most %4")
                         .arg(xCount - 1)
                         .arg(yCount - 1)
                         .arg(cellCount(xCount, yCount))
                         .arg(kMaxCells));
    };
    // Only when both axes are typed can the count be known before the read. Otherwise it is
    // checked again once default edges come from the drive.
    if (xEdges && yEdges && !cellCountFits(xEdges->size(), yEdges->size()))
        return tooLarge(xEdges->size(), yEdges->size());

    std::unique_ptr<TDrive> drive;
    TWorkspaceApplied applied;
    QMap<QString, QString> aliases;
    if (const std::optional<int> status = readDriveWithWorkspace(file, workspace, channels, drive, &applied, &aliases))
        return *status;

    // Listing ends here, before any column is resolved, so it needs no --value.
    if (parsed.values.contains(QStringLiteral("--list"))) {
        // A column's name comes from the file; its identifier holds letters, digits and _.
        QString list;
        for (const TDriveColumn &c : drive->columns)
            list += c.identifier + QLatin1Char('\t') + escapedText(c.name) + QLatin1Char('\n');
        return writeOutput(list.toUtf8());
    }

    // A name the drive lacks goes through the workspace's aliases that hold on it.
    auto column = [&](const QString &option, const QString &fallback, const TDrive &d, const QString &path, int &index,
                      const QMap<QString, QString> &aliasesThere) {
        const QString name = parsed.values.value(option, fallback);
        // --value has no fallback, so leaving it out gives "no --value given"; --x and --y fall
        // back to RPM and Load.
        if (name.isEmpty())
            return std::optional<int>(usage(QStringLiteral("no %1 given").arg(option)));
        return columnNamed(d, option, name, path, index, aliasesThere);
    };
    TCellChoice choice;
    choice.stat = *stat;
    choice.minCount = minCount;
    if (auto s = column(QStringLiteral("--x"), QStringLiteral("RPM"), *drive, file, choice.x, aliases))
        return *s;
    if (auto s = column(QStringLiteral("--y"), QStringLiteral("Load"), *drive, file, choice.y, aliases))
        return *s;
    if (auto s = column(QStringLiteral("--value"), QString(), *drive, file, choice.value, aliases))
        return *s;
    // Default edges come from the drive's own values in the chosen column.
    choice.xEdges = xEdges ? *xEdges : tableDefaultEdges(*drive, choice.x);
    choice.yEdges = yEdges ? *yEdges : tableDefaultEdges(*drive, choice.y);
    if (!cellCountFits(choice.xEdges.size(), choice.yEdges.size()))
        return tooLarge(choice.xEdges.size(), choice.yEdges.size());

    // The workspace's filter and the one typed, both.
    const QString typed = parsed.values.value(QStringLiteral("--filter"));
    // The typed filter is first renamed through this drive's aliases, so old names still match its
    // columns.
    const QString filter = joinFilters(applied.filter, renameIdentifiers(typed, aliases));
    std::vector<quint8> keep;
    TExprFault exprFault;
    if (!filterRows(*drive, filter, keep, &exprFault))
        return expressionFault(QStringLiteral("--filter \"%1\": %2").arg(filter, exprFault.text()));
    // The keep flags decide which rows the table takes.
    const TCellTable table = buildCellTable(*drive, choice, &keep);

    QByteArray text;
    if (parsed.values.contains(QStringLiteral("--against"))) {
        const QString otherPath = parsed.values.value(QStringLiteral("--against"));
        std::unique_ptr<TDrive> other;
        TWorkspaceApplied otherApplied;
        QMap<QString, QString> otherAliases;
        if (const std::optional<int> status =
                readDriveWithWorkspace(otherPath, workspace, channels, other, &otherApplied, &otherAliases))
            return *status;
        // The typed filter is renamed with the second drive's own aliases, since the workspace may
        // map other names there.
        const QString otherFilter = joinFilters(otherApplied.filter, renameIdentifiers(typed, otherAliases));
        // The copy keeps the statistic, minimum count and edges, so both tables share one grid;
        // only the column indexes are resolved again.
        TCellChoice otherChoice = choice;
        if (auto s = column(QStringLiteral("--x"), QStringLiteral("RPM"), *other, otherPath, otherChoice.x, otherAliases))
            return *s;
        if (auto s = column(QStringLiteral("--y"), QStringLiteral("Load"), *other, otherPath, otherChoice.y, otherAliases))
            return *s;
        if (auto s = column(QStringLiteral("--value"), QString(), *other, otherPath, otherChoice.value, otherAliases))
            return *s;
        std::vector<quint8> otherKeep;
        // The fault object from the first filter is reused here.
        if (!filterRows(*other, otherFilter, otherKeep, &exprFault))
            return expressionFault(QStringLiteral("--filter \"%1\" on %2: %3").arg(otherFilter, otherPath, exprFault.text()));
        // The --against table is passed first and the main one second.
        const TCellDiff diff = differenceTable(buildCellTable(*other, otherChoice, &otherKeep), table);
        text = format == QLatin1String("csv") ? cellDiffCsv(diff)
            : format == QLatin1String("json") ? cellDiffJson(diff)
                                              : cellDiffText(diff);
    } else {
        text = format == QLatin1String("csv") ? cellTableCsv(table)
            : format == QLatin1String("json") ? cellTableJson(table)
                                              : cellTableText(table);
    }
    // Nothing is written until both tables, when asked for, have been made.
    return writeOutput(text);
}
