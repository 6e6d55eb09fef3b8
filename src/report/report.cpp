// The report built from a drive: the drive, its values, events, pulls and cell tables, a
// workspace's views and a second drive's differences. The events, the pulls and the
// workspace's views are built in reportevents.cpp, reportpulls.cpp and reportviews.cpp.

#include "report.h"

#include "drivestats.h"
#include "expressions.h"
#include "reportparts.h"
#include "scatterdata.h"
#include "textformats.h"

#include <QTimeZone>

#include <cmath>

namespace reportparts {

QString number(double v, int decimals)
{
    if (!std::isfinite(v))
        return QStringLiteral("\u2013");
    const QString text = QString::number(v, 'f', decimals);
    return text.toDouble() == 0 && text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
}

QDateTime clockOf(const TDrive &drive, qsizetype row)
{
    if (drive.times.empty() || row < 0 || row >= qsizetype(drive.times.size()))
        return {};
    return QDateTime::fromMSecsSinceEpoch(drive.times[size_t(row)], Qt::OffsetFromUTC, drive.clockOffset.value_or(0));
}

QString clockText(const TDrive &drive, qsizetype row)
{
    const QDateTime t = clockOf(drive, row);
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss.")) + QString::number(t.time().msec() / 100) : QString();
}

TReportTable tableOf(const QString &title, const TGridPicture &grid)
{
    TReportTable t;
    t.title = title;
    t.picture.title = title;
    t.picture.image = gridPicture(title, grid);
    const int nx = int(grid.xEdges.size()) - 1, ny = int(grid.yEdges.size()) - 1;
    for (int xi = 0; xi < nx; ++xi)
        t.columns << QString::number(grid.xEdges[size_t(xi)], 'g', 6);
    // The highest Y first, as the picture shows it.
    for (int yi = ny - 1; yi >= 0; --yi) {
        t.rows << QString::number(grid.yEdges[size_t(yi)], 'g', 6);
        QStringList line;
        for (int xi = 0; xi < nx; ++xi) {
            const std::optional<double> v = grid.values[size_t(yi * nx + xi)];
            line << (v && std::isfinite(*v) ? number(*v, grid.decimals) : QString());
        }
        t.cells.push_back(line);
    }
    return t;
}

TGridPicture gridOf(const TCellTable &table, int decimals)
{
    TGridPicture g;
    g.xEdges = table.xEdges;
    g.yEdges = table.yEdges;
    g.xName = table.xName;
    g.yName = table.yName;
    g.decimals = decimals;
    for (int yi = 0; yi < table.ny(); ++yi)
        for (int xi = 0; xi < table.nx(); ++xi)
            g.values.push_back(table.value(xi, yi));
    return g;
}

} // namespace reportparts

using namespace reportparts;

namespace {

using reportparts::gridOf; // beside the differences' own below

// The lambda column the box filled (it fills one of its two).
int lambdaColumn(const TDrive &drive)
{
    for (size_t c = 0; c < drive.columns.size(); ++c) {
        const TDriveColumn &column = drive.columns[c];
        if (!column.computed && column.identifier.startsWith(QLatin1String("Lambda"))
            && column.identifier != QLatin1String("LambdaZ") && column.holdsNumber())
            return int(c);
    }
    return -1;
}

QString columnLabel(const TDriveColumn &column)
{
    return nameWithUnit(column.identifier, column.unit);
}

TGridPicture gridOf(const TCellDiff &diff, int decimals)
{
    TGridPicture g;
    g.xEdges = diff.xEdges;
    g.yEdges = diff.yEdges;
    g.xName = diff.xName;
    g.yName = diff.yName;
    g.decimals = decimals;
    g.diverging = true;
    for (int yi = 0; yi < diff.ny(); ++yi)
        for (int xi = 0; xi < diff.nx(); ++xi)
            g.values.push_back(diff.cell(xi, yi).value);
    return g;
}

// The standard tables of a drive, by name; empty tables for what it lacks.
struct StandardTables {
    QList<QPair<QString, TCellTable>> tables; // title, table
    QList<int> decimals;
};

// Knock events per cell: a count, shown from one event.
TCellTable knockTable(const TDrive &drive, const TCellChoice &choice, const std::vector<TReportEvent> &events)
{
    TCellTable knock;
    knock.xEdges = choice.xEdges;
    knock.yEdges = choice.yEdges;
    knock.cells.resize(size_t(knock.nx() * knock.ny()));
    knock.stat = TCellStat::Count;
    knock.minCount = 1;
    knock.xName = QStringLiteral("RPM");
    knock.yName = columnLabel(drive.columns[size_t(choice.y)]);
    //: The value of the report's cell table of knock events: their count per cell.
    knock.valueName = TReport::tr("bankning");
    for (const TReportEvent &e : events) {
        if (e.kind != TReportEvent::Knock)
            continue;
        const int xi = edgeCell(knock.xEdges, e.rpm), yi = edgeCell(knock.yEdges, e.load);
        if (xi >= 0 && yi >= 0)
            knock.cells[size_t(yi * knock.nx() + xi)].add(1);
    }
    return knock;
}

StandardTables standardTables(const TDrive &drive, const std::vector<TReportEvent> &events)
{
    StandardTables out;
    const int rpm = drive.find(QStringLiteral("RPM")), load = drive.find(QStringLiteral("Load"));
    if (rpm < 0 || load < 0)
        return out;
    TCellChoice choice;
    choice.x = rpm;
    choice.y = load;
    choice.xEdges = defaultRpmEdges();
    choice.yEdges = defaultLoadEdges();
    const auto add = [&](const QString &title, int column, int decimals) {
        if (column < 0)
            return;
        choice.value = column;
        TCellTable table = buildCellTable(drive, choice);
        table.xName = QStringLiteral("RPM");
        table.yName = columnLabel(drive.columns[size_t(load)]);
        table.valueName = drive.columns[size_t(column)].identifier;
        out.tables.append({title, table});
        out.decimals.append(decimals);
    };
    add(TReport::tr("Tænding, middel"), drive.find(QStringLiteral("Ignition_Time")), 1);
    add(TReport::tr("Lambda, middel"), lambdaColumn(drive), 2);
    out.tables.append({TReport::tr("Bankehændelser pr. celle"), knockTable(drive, choice, events)});
    out.decimals.append(0);
    return out;
}

// The workspace applied to each drive: its channels are the drive's for every part of the
// report. False, with `error` set, where a drive lacks what it names or a channel fails.
bool applyWorkspace(const TWorkspace &workspace, TDrive &drive, TDrive *against, std::optional<TWorkspaceApplied> &applied,
                    std::optional<TWorkspaceApplied> &appliedAgainst, QString *error)
{
    for (TDrive *d : {&drive, against}) {
        if (!d)
            continue;
        const QStringList missing = missingWorkspaceNames(workspace, *d);
        if (!missing.isEmpty()) {
            *error =
                TReport::tr("%1 mangler, hvad arbejdsområdet nævner: %2").arg(d->source, missing.join(QStringLiteral(", ")));
            return false;
        }
        TWorkspaceApplied a = resolveWorkspace(workspace, *d);
        QString why;
        if (!addWorkspaceChannels(*d, a, {}, &why)) {
            *error = TReport::tr("%1: arbejdsområde %2").arg(d->source, why);
            return false;
        }
        (d == &drive ? applied : appliedAgainst) = std::move(a);
    }
    return true;
}

// The pulls' settings, with the workspace's full load where it has one.
TPullSettings pullSettings(const std::optional<TWorkspaceApplied> &applied)
{
    TPullSettings settings;
    if (applied && applied->pulls)
        settings.pedal = applied->pulls->pedal;
    return settings;
}

TReportDriveSummary driveSummary(const TDrive &drive)
{
    TReportDriveSummary s;
    s.file = drive.source;
    s.rows = drive.rowCount();
    for (const quint8 a : drive.answered)
        s.unanswered += a ? 0 : 1;
    if (s.rows > 0) {
        s.duration = drive.seconds.back() - drive.seconds.front();
        const QDateTime first = clockOf(drive, 0);
        if (first.isValid())
            s.date = first.toString(QStringLiteral("yyyy-MM-dd"));
        s.firstClock = clockText(drive, 0);
        s.lastClock = clockText(drive, s.rows - 1);
    }
    return s;
}

struct WatchedValue {
    int column;
    int decimals;
    bool fullLoad;
};

// The values, over the answered rows that hold one; lambda and ignition at full load too.
void addValues(const TDrive &drive, const QString &pedal, TExprFault *fault, TReport &report)
{
    std::vector<quint8> fullLoad;
    report.fullLoadCondition = pedal;
    const bool haveFullLoad = filterRows(drive, pedal, fullLoad, fault);
    if (!haveFullLoad)
        report.fullLoadNote = fault->text();
    const WatchedValue watched[] = {
        {drive.find(QStringLiteral("RPM")), 0, false},          {drive.find(QStringLiteral("Load")), 1, false},
        {drive.find(QStringLiteral("Water_Temp")), 1, false},   {drive.find(QStringLiteral("Air_Temp")), 1, false},
        {drive.find(QStringLiteral("KL87_Voltage")), 2, false}, {lambdaColumn(drive), 2, true},
        {drive.find(QStringLiteral("Ignition_Time")), 1, true}};
    // Through the statistics' walk over the rows, which takes a day's columns a block at a
    // time and the numbers as the file wrote them.
    const std::vector<double> times = rowTimes(drive);
    const TRowSet all = selectRows(drive, times);
    TRowSet atFullLoad;
    if (haveFullLoad)
        atFullLoad = selectRows(drive, times, {}, &fullLoad);
    QList<int> columns, fullLoadColumns;
    for (const WatchedValue &w : watched)
        if (w.column >= 0) {
            columns << w.column;
            if (w.fullLoad && haveFullLoad)
                fullLoadColumns << w.column;
        }
    const std::vector<TColumnStats> stats = driveStats(drive, columns, all);
    const std::vector<TColumnStats> fullStats = driveStats(drive, fullLoadColumns, atFullLoad);
    int k = 0, f = 0;
    for (const WatchedValue &w : watched) {
        if (w.column < 0)
            continue;
        const TDriveColumn &column = drive.columns[size_t(w.column)];
        const TColumnStats &c = stats[size_t(k++)];
        TReportValue v;
        v.caption = column.name;
        v.identifier = column.identifier;
        v.present = c.rows > 0;
        v.min = c.min;
        v.max = c.max;
        v.mean = c.mean;
        v.fullLoad = w.fullLoad;
        if (w.fullLoad && haveFullLoad)
            v.fullLoadMean = fullStats[size_t(f++)].mean;
        report.values.push_back(v);
    }
}

QList<TReportTable> cellTablesOf(const StandardTables &tables)
{
    QList<TReportTable> out;
    for (int k = 0; k < tables.tables.size(); ++k)
        out.append(tableOf(tables.tables[k].first, gridOf(tables.tables[k].second, tables.decimals[k])));
    return out;
}

// Each standard table's difference, B - A, where both drives have it.
void addStandardDifferences(const StandardTables &ours, const StandardTables &theirs, TReportSection &section)
{
    for (int k = 0; k < ours.tables.size(); ++k)
        for (int j = 0; j < theirs.tables.size(); ++j)
            if (theirs.tables[j].first == ours.tables[k].first) {
                const TCellDiff diff = differenceTable(ours.tables[k].second, theirs.tables[j].second);
                section.tables.append(tableOf(TReport::tr("Forskel B \u2212 A: %1").arg(ours.tables[k].first),
                                              gridOf(diff, ours.decimals[k])));
            }
}

// Each of the workspace's cell tables' difference, B - A, where both drives' tables have the
// same edges.
bool addWorkspaceDifferences(const TDrive &against, const TWorkspaceApplied &appliedAgainst,
                             const QList<TCellTable> &workspaceTables, TReportSection &section, QString *error)
{
    for (int k = 0; k < workspaceTables.size() && k < appliedAgainst.tables.size(); ++k) {
        QString why;
        std::optional<TCellTable> table = workspaceTable(against, appliedAgainst.tables[k], &why);
        if (!table) {
            *error = TReport::tr("%1: tabel %2: %3").arg(against.source, QString::number(k + 1), why);
            return false;
        }
        if (table->xEdges != workspaceTables[k].xEdges || table->yEdges != workspaceTables[k].yEdges)
            continue; // edges fitted to each drive's range: no cell to cell difference
        section.tables.append(tableOf(TReport::tr("Forskel B \u2212 A: celletabel %1").arg(k + 1),
                                      gridOf(differenceTable(workspaceTables[k], *table), 2)));
    }
    return true;
}

} // namespace

std::optional<TReport> buildReport(TDrive &drive, TDrive *against, const TReportOptions &options, QString *error)
{
    QString why;
    const auto fail = [error, &why]() {
        if (error)
            *error = why;
        return std::nullopt;
    };
    TReport report;
    report.title = TReport::tr("Kørselsrapport \u2013 %1").arg(drive.source);
    if (options.stamp)
        report.stamp = options.stamp->toString(Qt::ISODate);

    // The workspace first: its channels are the drive's for every part below.
    std::optional<TWorkspaceApplied> applied, appliedAgainst;
    if (options.workspace && !applyWorkspace(*options.workspace, drive, against, applied, appliedAgainst, &why))
        return fail();
    report.car = applied && applied->car ? applied->car : options.car;
    const TPullSettings settings = pullSettings(applied);

    report.drive = driveSummary(drive);
    TExprFault fault;
    addValues(drive, settings.pedal, &fault, report);
    report.events = reportEvents(drive, options.limits);
    report.pulls = pullsOf(drive, settings, report.car, &report.pullsNote);
    report.pullsPicture = pullsPicture(drive, report.pulls, report.car.has_value(), settings);
    const StandardTables tables = standardTables(drive, report.events);
    report.cellTables = cellTablesOf(tables);

    QList<TCellTable> workspaceTables;
    if (applied) {
        report.workspace = workspaceSection(drive, *applied, options.workspaceName, report.pulls, settings, &fault,
                                            &workspaceTables, &why);
        if (!report.workspace)
            return fail();
    }

    // The second drive: both drives' pulls on one picture, and each cell table's difference.
    if (against) {
        TReportSection a;
        a.title = TReport::tr("Sammenligning: %1 mod %2").arg(against->source, drive.source);
        a.pictures.append(bothDrivesPulls(drive, report.pulls, settings, *against, pullSettings(appliedAgainst), report.car));
        addStandardDifferences(tables, standardTables(*against, reportEvents(*against, options.limits)), a);
        if (appliedAgainst && !addWorkspaceDifferences(*against, *appliedAgainst, workspaceTables, a, &why))
            return fail();
        report.against = a;
    }
    return report;
}
