#include "workspace.h"

#include "drive.h"
#include "drivestats.h"
#include "identifiers.h"
#include "pulls.h"
#include "scatterdata.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

// A workspace on a drive: its aliases and the names it misses there, its views resolved
// with the aliases, and its tables and histograms computed.

namespace {

bool isIdentifierChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}

// Whether the drive has a column by this name: drive.find's way, or a caption two columns
// share (the replay's lanes take that as the one of them that holds numbers).
bool hasColumn(const TDrive &drive, const QString &name)
{
    if (drive.find(name) >= 0)
        return true;
    return std::any_of(drive.columns.begin(), drive.columns.end(), [&name](const TDriveColumn &c) {
        return c.caption.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
}

// A column with only its identifier: what an expression is checked against.
void addNameOnly(TDrive &drive, const QString &identifier)
{
    TDriveColumn c;
    c.name = c.caption = c.identifier = identifier;
    c.computed = true;
    drive.columns.push_back(std::move(c));
}

// The names an expression uses that the drive lacks; each is then added to `probe` as a
// column, so that it is found once. A fault other than an unknown name ends the search
// (it is told where the expression is used).
void collectUnknown(TDrive &probe, const QString &expression, QStringList &missing)
{
    for (int guard = 0; guard < 256 && !expression.trimmed().isEmpty(); ++guard) {
        const std::optional<TExprFault> fault = checkExpression(probe, expression);
        if (!fault || fault->name.isEmpty())
            return;
        QString name = fault->name;
        if (name.startsWith(QLatin1String("d_")) && name.size() > 2)
            name = name.mid(2); // the rate of a column that is not there
        if (!missing.contains(name))
            missing << name;
        addNameOnly(probe, name);
    }
}

// Where a workspace meets a drive: the aliases that hold there (the drive lacks the name
// and has what it stands for), and a probe of the drive's columns with the workspace's
// channels among them, for the expressions.
struct Meeting {
    TWorkspaceViews views;
    QMap<QString, QString> aliases;
    TDrive probe;
};

Meeting meet(const TWorkspace &workspace, const TDrive &drive)
{
    Meeting m;
    m.views = workspaceViews(workspace);
    m.probe = driveColumnsOnly(drive);
    // The workspace's channels replace computed columns the drive had.
    m.probe.columns.erase(
        std::remove_if(m.probe.columns.begin(), m.probe.columns.end(), [](const TDriveColumn &c) { return c.computed; }),
        m.probe.columns.end());
    TDrive named = m.probe;
    for (const TChannelDef &c : std::as_const(m.views.channels))
        addNameOnly(named, columnIdentifier(c.name));
    for (auto it = m.views.aliases.begin(); it != m.views.aliases.end(); ++it)
        if (!hasColumn(named, it.key()) && hasColumn(named, it.value()))
            m.aliases.insert(it.key(), it.value());
    return m;
}

QString resolvedName(const Meeting &m, const QString &name)
{
    return m.aliases.value(name, name);
}

} // namespace

QString joinFilters(const QString &workspaceFilter, const QString &ownFilter)
{
    const QString a = workspaceFilter.trimmed(), b = ownFilter.trimmed();
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return QStringLiteral("(%1) && (%2)").arg(a, b);
}

QString renameIdentifiers(const QString &expression, const QMap<QString, QString> &renames)
{
    if (renames.isEmpty())
        return expression;
    QString out;
    qsizetype i = 0;
    while (i < expression.size()) {
        if (!isIdentifierChar(expression[i])) {
            out += expression[i++];
            continue;
        }
        const qsizetype start = i;
        while (i < expression.size() && isIdentifierChar(expression[i]))
            ++i;
        QString token = expression.mid(start, i - start);
        const bool number = token[0].isDigit() || (start > 0 && expression[start - 1] == QLatin1Char('.'));
        // A function's name is followed by its bracket; a number may hold letters (1e5).
        qsizetype next = i;
        while (next < expression.size() && expression[next].isSpace())
            ++next;
        const bool function = next < expression.size() && expression[next] == QLatin1Char('(');
        if (!number && !function) {
            if (renames.contains(token))
                token = renames.value(token);
            else if (token.startsWith(QLatin1String("d_")) && renames.contains(token.mid(2)))
                token = QStringLiteral("d_") + renames.value(token.mid(2));
        }
        out += token;
    }
    return out;
}

QMap<QString, QString> workspaceAliasesOn(const TWorkspace &workspace, const TDrive &drive)
{
    return meet(workspace, drive).aliases;
}

QStringList missingWorkspaceNames(const TWorkspace &workspace, const TDrive &drive)
{
    Meeting m = meet(workspace, drive);
    QStringList missing;
    TDrive &probe = m.probe;
    const auto expression = [&](const QString &e) { collectUnknown(probe, renameIdentifiers(e, m.aliases), missing); };
    const auto column = [&](const QString &name) {
        if (!name.isEmpty() && !hasColumn(probe, resolvedName(m, name)) && !missing.contains(name))
            missing << name;
    };
    // A column, or else an expression over the columns.
    const auto columnOrExpression = [&](const QString &text) {
        if (!text.isEmpty() && !hasColumn(probe, resolvedName(m, text)))
            expression(text);
    };
    for (const TChannelDef &c : std::as_const(m.views.channels)) {
        expression(c.expression);
        addNameOnly(probe, columnIdentifier(c.name));
    }
    expression(m.views.filter);
    for (const QString &lane : m.views.lanes.value_or(QStringList()))
        column(lane);
    for (const TWorkspaceScatter &s : std::as_const(m.views.scatters)) {
        for (const QString &axis : {s.x, s.y, s.z})
            columnOrExpression(axis);
        expression(s.filter);
    }
    for (const TWorkspaceTable &t : std::as_const(m.views.tables)) {
        for (const QString &name : {t.x, t.y, t.value})
            column(name);
        expression(t.filter);
    }
    for (const TWorkspaceHistogram &h : std::as_const(m.views.histograms)) {
        column(h.column);
        expression(h.filter);
    }
    if (m.views.pulls) {
        columnOrExpression(m.views.pulls->value);
        expression(m.views.pulls->pedal);
    }
    return missing;
}

TWorkspaceApplied resolveWorkspace(const TWorkspace &workspace, const TDrive &drive)
{
    const Meeting m = meet(workspace, drive);
    const auto expression = [&m](const QString &e) { return renameIdentifiers(e, m.aliases); };
    const auto name = [&m](const QString &n) { return resolvedName(m, n); };
    const auto columnOrExpression = [&](const QString &text) {
        return m.aliases.contains(text) ? m.aliases.value(text) : expression(text);
    };
    TWorkspaceApplied a;
    for (TChannelDef c : m.views.channels) {
        c.expression = expression(c.expression);
        a.channels << c;
    }
    a.filter = expression(m.views.filter);
    if (m.views.lanes) {
        QStringList lanes;
        for (const QString &lane : *m.views.lanes)
            lanes << name(lane);
        a.lanes = lanes;
    }
    a.sharedAxis = m.views.sharedAxis;
    // The drive's defaults for what the workspace leaves out.
    const TScatterChoice scatterDefault = defaultScatterChoice(drive);
    for (const TWorkspaceScatter &s : m.views.scatters)
        a.scatters.append({s.x.isEmpty() ? scatterDefault.x : columnOrExpression(s.x),
                           s.y.isEmpty() ? scatterDefault.y : columnOrExpression(s.y),
                           s.z.isEmpty() ? scatterDefault.z : columnOrExpression(s.z),
                           joinFilters(a.filter, expression(s.filter))});
    for (TWorkspaceTable t : m.views.tables) {
        t.x = name(t.x);
        t.y = name(t.y);
        t.value = t.value.isEmpty() ? scatterDefault.z : name(t.value);
        t.filter = joinFilters(a.filter, expression(t.filter));
        a.tables.append(t);
    }
    for (TWorkspaceHistogram h : m.views.histograms) {
        h.column = name(h.column);
        h.filter = joinFilters(a.filter, expression(h.filter));
        a.histograms.append(h);
    }
    if (m.views.pulls) {
        const bool log = drive.timeUnit == QLatin1String("sample");
        TWorkspacePulls p;
        p.value = m.views.pulls->value.isEmpty() ? QStringLiteral("Ignition_Time") : columnOrExpression(m.views.pulls->value);
        const QString pedal = m.views.pulls->pedal.isEmpty() ? (log ? kLogPedalCondition : TPullSettings().pedal)
                                                             : expression(m.views.pulls->pedal);
        // A pull is a stretch in which the pedal is down and every row passes the filter.
        p.pedal = joinFilters(pedal, a.filter);
        a.pulls = p;
    }
    a.timeAxis = m.views.timeAxis;
    if (m.views.car) {
        a.car = m.views.car;
        a.car->speed = columnOrExpression(a.car->speed);
    }
    return a;
}

bool addWorkspaceChannels(TDrive &drive, const TWorkspaceApplied &applied, const QList<TChannelDef> &more, QString *error)
{
    drive.columns.erase(
        std::remove_if(drive.columns.begin(), drive.columns.end(), [](const TDriveColumn &c) { return c.computed; }),
        drive.columns.end());
    TExprFault fault;
    QString which;
    if (!addChannels(drive, applied.channels, &fault, &which)) {
        if (error)
            *error = QCoreApplication::translate("TWorkspace", "kanal %1: %2").arg(which, fault.text());
        return false;
    }
    for (const TChannelDef &c : more) {
        if (drive.find(columnIdentifier(c.name)) < 0)
            addChannels(drive, {c}); // one this drive cannot compute costs only itself
    }
    return true;
}

std::vector<double> tableDefaultEdges(const TDrive &drive, int column)
{
    const TDriveColumn &c = drive.columns[size_t(column)];
    if (c.identifier.compare(QLatin1String("RPM"), Qt::CaseInsensitive) == 0)
        return defaultRpmEdges();
    if (c.identifier.compare(QLatin1String("Load"), Qt::CaseInsensitive) == 0)
        return defaultLoadEdges();
    // Ten equal cells over the column's finite values (one cell when they are all one
    // value, or 0 to 1 when none is there).
    double lo = INFINITY, hi = -INFINITY;
    for (qsizetype r = 0; r < c.size(); ++r) {
        const double v = c.value(r);
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    return evenEdgesOver(lo, hi, 10);
}

std::optional<TCellTable> workspaceTable(const TDrive &drive, const TWorkspaceTable &view, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    TCellChoice choice;
    const std::pair<const QString *, int *> columns[] = {
        {&view.x, &choice.x}, {&view.y, &choice.y}, {&view.value, &choice.value}};
    for (const auto &[name, index] : columns) {
        *index = drive.find(*name);
        if (*index < 0)
            return fail(QCoreApplication::translate("TWorkspace", "%1 har ingen kolonne %2").arg(drive.source, *name));
    }
    choice.stat = view.stat;
    choice.minCount = view.minCount;
    choice.xEdges = view.xEdges.value_or(tableDefaultEdges(drive, choice.x));
    choice.yEdges = view.yEdges.value_or(tableDefaultEdges(drive, choice.y));
    if (!cellCountFits(choice.xEdges.size(), choice.yEdges.size()))
        return fail(QCoreApplication::translate("TWorkspace", "kanterne giver mere end %1 celler").arg(kMaxCells));
    std::vector<quint8> keep;
    TExprFault fault;
    if (!filterRows(drive, view.filter, keep, &fault))
        return fail(QCoreApplication::translate("TWorkspace", "filter \"%1\": %2").arg(view.filter, fault.text()));
    return buildCellTable(drive, choice, &keep);
}

std::optional<THistogram> workspaceHistogram(const TDrive &drive, const TWorkspaceHistogram &view, QString *error)
{
    const int column = drive.find(view.column);
    if (column < 0) {
        if (error)
            *error = QCoreApplication::translate("TWorkspace", "%1 har ingen kolonne %2").arg(drive.source, view.column);
        return std::nullopt;
    }
    std::vector<quint8> keep;
    TExprFault fault;
    if (!filterRows(drive, view.filter, keep, &fault)) {
        if (error)
            *error = QCoreApplication::translate("TWorkspace", "filter \"%1\": %2").arg(view.filter, fault.text());
        return std::nullopt;
    }
    const TRowSet rows = selectRows(drive, rowTimes(drive), TStretch{}, &keep);
    return buildHistogram(drive, column, rows, view.edges ? &*view.edges : nullptr);
}
