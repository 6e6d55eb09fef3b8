/*
 * Turns parsed command-line options into drives ready for a command: --channel texts become
 * channel definitions, --workspace and --alias become a workspace, and a file is read with the
 * workspace's channels and then the user's added to it. Each function returns nothing on success
 * and otherwise the exit status after one line on standard error, so a caller returns that status
 * as soon as it gets one. Faults in what the user typed go through expressionFault with
 * kExitCommandLine; files that cannot be read use kExitFailure.
 */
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
    // Stops at the first text that does not parse; definitions parsed before it stay appended to
    // channels.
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
    // On any failure drive is left as it was; the read drive is moved in only after its channels
    // were added.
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

std::optional<int> workspaceFromArguments(const TCliArguments &parsed, std::optional<TWorkspace> &workspace)
{
    if (parsed.values.contains(QStringLiteral("--workspace"))) {
        QString error;
        workspace = loadWorkspace(parsed.values.value(QStringLiteral("--workspace")), &error);
        if (!workspace)
            return cliFailure(error, kExitFailure);
    }
    for (const QString &text : parsed.repeated.value(QStringLiteral("--alias"))) {
        // Splits at the first '=': "Lambda1 = AFR" gives name Lambda1 and meaning AFR, and "a=b=c"
        // gives a and b=c. With no '=', eq is -1 and the check below rejects the text.
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        const QString name = text.left(eq).trimmed(), meaning = text.mid(eq + 1).trimmed();
        if (eq < 0 || name.isEmpty() || meaning.isEmpty())
            return cliFailure(
                QStringLiteral("--alias \"%1\": give OLD=NEW, the name the workspace uses and the drive's").arg(text),
                kExitCommandLine);
        // An --alias without --workspace starts a workspace that holds only aliases.
        if (!workspace)
            workspace = emptyWorkspace();
        setWorkspaceAlias(*workspace, name, meaning);
    }
    return std::nullopt;
}

std::optional<int> readDriveWithWorkspace(const QString &path, const std::optional<TWorkspace> &workspace,
                                          const QList<TChannelDef> &channels, std::unique_ptr<TDrive> &drive,
                                          TWorkspaceApplied *applied, QMap<QString, QString> *aliases)
{
    if (!workspace)
        return readDriveWithChannels(path, channels, drive);
    // The drive is read bare first so that the workspace's channels go on before those of
    // --channel, which can then use them; from here on a failure leaves the read drive in drive.
    if (const std::optional<int> status = readDriveWithChannels(path, {}, drive))
        return status;
    // Checked before resolving, so the user gets every lacking name in one line.
    const QStringList missing = missingWorkspaceNames(*workspace, *drive);
    if (!missing.isEmpty())
        return expressionFault(QStringLiteral("%1 lacks what the workspace names: %2 (give --alias OLD=NEW for each)")
                                   .arg(path, missing.join(QStringLiteral(", "))));
    const TWorkspaceApplied resolved = resolveWorkspace(*workspace, *drive);
    QString error;
    if (!addWorkspaceChannels(*drive, resolved, {}, &error))
        return expressionFault(QStringLiteral("workspace %1 on %2").arg(error, path));
    TExprFault fault;
    QString which;
    if (!addChannels(*drive, channels, &fault, &which))
        return expressionFault(QStringLiteral("channel %1 on %2: %3").arg(which, path, fault.text()));
    // The optional outputs are written only when everything above succeeded.
    if (applied)
        *applied = resolved;
    if (aliases)
        *aliases = workspaceAliasesOn(*workspace, *drive);
    return std::nullopt;
}

// The column a user names, or the exit status after saying why there is none.
std::optional<int> columnNamed(const TDrive &drive, const QString &option, const QString &name, const QString &path,
                               int &index, const QMap<QString, QString> &aliases)
{
    // A name the drive lacks goes through the workspace's aliases that hold on it.
    index = drive.find(name);
    // The alias is looked up by the trimmed name, and only when the name as given finds no column.
    if (index < 0 && aliases.contains(name.trimmed()))
        index = drive.find(aliases.value(name.trimmed()));
    if (index >= 0)
        return std::nullopt;
    // A caption that several columns share ("Lambda") names none of them for sure.
    QStringList sharing;
    for (const TDriveColumn &c : drive.columns) {
        if (c.caption.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            sharing << c.identifier;
    }
    // With one caption match or none, the name is reported as no such column; index stays negative
    // either way.
    if (sharing.size() > 1)
        return expressionFault(QStringLiteral("%1 %2: %3 has %4 such columns; name one: %5")
                                   .arg(option, name, path)
                                   .arg(sharing.size())
                                   .arg(sharing.join(QStringLiteral(", "))));
    return expressionFault(
        QStringLiteral("%1 %2: %3 has no such column (vindra-cli table %3 --list names them)").arg(option, name, path));
}

std::optional<int> formatFromArguments(const TCliArguments &parsed, const QString &command, QString &format)
{
    // Matched exactly, so "JSON" or "Text" is refused.
    format = parsed.values.value(QStringLiteral("--format"), QStringLiteral("text"));
    if (format != QLatin1String("text") && format != QLatin1String("csv") && format != QLatin1String("json"))
        return commandLineError(command, QStringLiteral("unknown format %1 (text, csv or json)").arg(format));
    return std::nullopt;
}

std::optional<int> findPullsOf(const TDrive &drive, const QString &path, const TPullSettings &settings, std::vector<TPull> &pulls)
{
    TExprFault fault;
    std::optional<std::vector<TPull>> found = findPulls(drive, settings, &fault);
    if (!found)
        return expressionFault(QStringLiteral("--pedal \"%1\" on %2: %3").arg(settings.pedal, path, fault.text()));
    // Pulls are appended after any already in pulls, each tagged with path as the user gave it; on
    // a fault pulls is left unchanged.
    for (TPull &p : *found) {
        p.source = path;
        pulls.push_back(std::move(p));
    }
    return std::nullopt;
}
