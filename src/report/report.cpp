#include "report.h"

#include "drivestats.h"
#include "expressions.h"
#include "reportpictures.h"
#include "scatterdata.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMostLines = 8; // a picture's lines, as the graph draws them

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

// "14:03:22.4": the row's clock time to a tenth of a second, as the recording wrote it.
QString clockText(const TDrive &drive, qsizetype row)
{
    const QDateTime t = clockOf(drive, row);
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss.")) + QString::number(t.time().msec() / 100) : QString();
}

double valueAt(const TDrive &drive, int column, qsizetype row)
{
    return column < 0 ? kMissing : drive.columns[size_t(column)].value(row);
}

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
    return column.unit.isEmpty() ? column.identifier : QStringLiteral("%1 [%2]").arg(column.identifier, column.unit);
}

// A cell table as a picture and its numbers.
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
    add(QStringLiteral("Tænding, middel"), drive.find(QStringLiteral("Ignition_Time")), 1);
    add(QStringLiteral("Lambda, middel"), lambdaColumn(drive), 2);

    // Knock events per cell: a count, shown from one event.
    TCellTable knock;
    knock.xEdges = choice.xEdges;
    knock.yEdges = choice.yEdges;
    knock.cells.resize(size_t(knock.nx() * knock.ny()));
    knock.stat = TCellStat::Count;
    knock.minCount = 1;
    knock.xName = QStringLiteral("RPM");
    knock.yName = columnLabel(drive.columns[size_t(load)]);
    knock.valueName = QStringLiteral("knock");
    for (const TReportEvent &e : events) {
        if (e.kind != TReportEvent::Knock)
            continue;
        const int xi = edgeCell(knock.xEdges, e.rpm), yi = edgeCell(knock.yEdges, e.load);
        if (xi >= 0 && yi >= 0)
            knock.cells[size_t(yi * knock.nx() + xi)].add(1);
    }
    out.tables.append({QStringLiteral("Bankehændelser pr. celle"), knock});
    out.decimals.append(0);
    return out;
}

std::vector<TPullLine> limitLines(std::vector<TPullLine> lines, QString *note)
{
    if (lines.size() > size_t(kMostLines)) {
        *note = QStringLiteral("Billedet viser de første %1 af %2 træk.").arg(kMostLines).arg(lines.size());
        lines.resize(size_t(kMostLines));
    }
    return lines;
}

// The lines of a drive's pulls: power where a car is set, ignition otherwise.
std::vector<TPullLine> overlayLines(const TDrive &drive, const std::vector<TReportPull> &pulls, bool power,
                                    const TPullSettings &settings, const QString &prefix = {})
{
    std::vector<TPullLine> lines;
    if (power) {
        for (const TReportPull &p : pulls)
            if (p.power && p.power->ok())
                lines.push_back(powerLine(p.pull, *p.power, TPowerValue::Power));
    } else if (drive.find(QStringLiteral("Ignition_Time")) >= 0) {
        std::vector<TPull> plain;
        for (const TReportPull &p : pulls)
            plain.push_back(p.pull);
        if (std::optional<std::vector<TPullLine>> l = pullLines(drive, plain, QStringLiteral("Ignition_Time"), settings))
            lines = std::move(*l);
    }
    if (!prefix.isEmpty())
        for (TPullLine &l : lines)
            l.name = prefix + l.name;
    return lines;
}

// The pull's power estimated on a copy of its own rows (and the row before, which a
// rate in the speed's expression looks back to): the estimate evaluates the speed over the
// drive it is given, and a day's drive has hundreds of pulls.
TPowerCurve powerOfPull(const TDrive &drive, const TPull &pull, const TCar &car, const TPullSettings &settings)
{
    const qsizetype from = std::max<qsizetype>(0, pull.firstRow - 1), to = pull.lastRow + 1;
    TDrive part;
    part.source = drive.source;
    part.timeUnit = drive.timeUnit;
    part.clockOffset = drive.clockOffset;
    part.seconds.assign(drive.seconds.begin() + from, drive.seconds.begin() + to);
    if (!drive.times.empty())
        part.times.assign(drive.times.begin() + from, drive.times.begin() + to);
    if (!drive.answered.empty())
        part.answered.assign(drive.answered.begin() + from, drive.answered.begin() + to);
    // Only the columns the estimate reads: the speed's and the RPM's expressions' names and
    // the air temperature (each column costs the expressions a variable).
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QSet<QString> names{QStringLiteral("Air_Temp")};
    for (const QString &expression : {car.speed, settings.rpm})
        for (auto m = word.globalMatch(expression); m.hasNext();) {
            const QString name = m.next().captured();
            names << name << (name.startsWith(QLatin1String("d_")) ? name.mid(2) : name);
        }
    for (const TDriveColumn &c : drive.columns) {
        if (!names.contains(c.identifier))
            continue;
        TDriveColumn copy;
        copy.name = c.name;
        copy.caption = c.caption;
        copy.unit = c.unit;
        copy.identifier = c.identifier;
        copy.computed = c.computed;
        if (c.isFloat())
            copy.floats.assign(c.floats.begin() + from, c.floats.begin() + to);
        else
            copy.doubles.assign(c.doubles.begin() + from, c.doubles.begin() + to);
        part.columns.push_back(std::move(copy));
    }
    TPull shifted = pull;
    shifted.firstRow -= from;
    shifted.lastRow -= from;
    for (qsizetype &r : shifted.rows)
        r -= from;
    return estimatePower(part, shifted, car, settings);
}

std::vector<TReportPull> pullsOf(const TDrive &drive, const TPullSettings &settings, const std::optional<TCar> &car,
                                 QString *note)
{
    std::vector<TReportPull> out;
    TExprFault fault;
    const std::optional<std::vector<TPull>> pulls = findPulls(drive, settings, &fault);
    if (!pulls) {
        *note = QStringLiteral("Ingen træk: fuld last \"%1\" kan ikke bruges: %2").arg(settings.pedal, fault.text());
        return out;
    }
    for (const TPull &p : *pulls) {
        TReportPull r{p, std::nullopt};
        if (car)
            r.power = powerOfPull(drive, p, *car, settings);
        out.push_back(std::move(r));
    }
    if (out.empty())
        *note = QStringLiteral("Ingen træk, hvor %1.").arg(settings.pedal);
    return out;
}

} // namespace

std::vector<TReportEvent> reportEvents(const TDrive &drive, const TColumnLimits &limits)
{
    std::vector<TReportEvent> events;
    const int rpm = drive.find(QStringLiteral("RPM")), load = drive.find(QStringLiteral("Load"));
    const auto event = [&](TReportEvent::Kind kind, qsizetype row, const QString &text) {
        TReportEvent e;
        e.kind = kind;
        e.row = row;
        e.seconds = drive.seconds[size_t(row)];
        e.clock = clockText(drive, row);
        e.rpm = valueAt(drive, rpm, row);
        e.load = valueAt(drive, load, row);
        e.text = text;
        events.push_back(e);
    };
    const qsizetype rows = drive.rowCount();
    const auto answered = [&](qsizetype r) { return drive.answered.empty() || drive.answered[size_t(r)]; };

    // Knock: a sensor's count above the last answered row's (never in the first: there is
    // nothing to rise from).
    for (int sensor = 1; sensor <= 2; ++sensor) {
        const int c = drive.find(QLatin1String(kKnockIdentifiers[sensor - 1]));
        if (c < 0)
            continue;
        double last = kMissing;
        for (qsizetype r = 0; r < rows; ++r) {
            if (!answered(r))
                continue;
            const double v = valueAt(drive, c, r);
            if (std::isnan(v))
                continue;
            if (!std::isnan(last) && v > last)
                event(TReportEvent::Knock, r, QStringLiteral("Banken %1 (+%2)").arg(sensor).arg(number(v - last, 0)));
            last = v;
        }
    }

    // A value leaving its band: once at the crossing; back in and out again is a new one. A
    // value outside in the first answered row has left its band there.
    for (size_t c = 0; c < drive.columns.size(); ++c) {
        const TValueLimit limit = columnLimit(drive.columns[c], &limits);
        if (!limit.isSet())
            continue;
        bool outside = false;
        for (qsizetype r = 0; r < rows; ++r) {
            if (!answered(r))
                continue;
            const double v = valueAt(drive, int(c), r);
            const bool now = limit.outside(v);
            if (now && !outside) {
                const bool high = limit.high && v > *limit.high;
                event(TReportEvent::Limit, r,
                      QStringLiteral("Grænse: %1 %2 (%3 %4)")
                          .arg(drive.columns[c].caption, QString::number(v, 'g', 6),
                               high ? QStringLiteral("over") : QStringLiteral("under"),
                               QString::number(high ? *limit.high : *limit.low, 'g', 6)));
            }
            outside = now;
        }
    }

    // Markers with their notes. The notes a recording wrote by itself for the knocks and
    // crossings found above ("Knock 1", "Grænse: Water Temp") are those events already.
    std::stable_sort(events.begin(), events.end(),
                     [](const TReportEvent &a, const TReportEvent &b) { return a.row < b.row; });
    for (const TDriveMarker &m : drive.markers) {
        QStringList kept;
        for (const QString &part : m.text.split(QStringLiteral("; "))) {
            bool known = false;
            for (const TReportEvent &e : events) {
                if (e.row != m.row)
                    continue;
                if (e.kind == TReportEvent::Knock && part == QStringLiteral("Knock %1").arg(e.text.mid(7, 1)))
                    known = true;
                if (e.kind == TReportEvent::Limit && e.text.startsWith(part + QLatin1Char(' ')))
                    known = true;
            }
            if (!known && !part.trimmed().isEmpty())
                kept << part;
        }
        if (!kept.isEmpty())
            event(TReportEvent::Marker, m.row, kept.join(QStringLiteral("; ")));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const TReportEvent &a, const TReportEvent &b) { return a.row < b.row; });
    return events;
}

std::optional<TReport> buildReport(TDrive &drive, TDrive *against, const TReportOptions &options, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    TReport report;
    report.title = QStringLiteral("Kørselsrapport \u2013 %1").arg(drive.source);
    if (options.stamp)
        report.stamp = options.stamp->toString(Qt::ISODate);

    // The workspace first: its channels are the drive's for every part below.
    std::optional<TWorkspaceApplied> applied, appliedAgainst;
    if (options.workspace) {
        for (TDrive *d : {&drive, against}) {
            if (!d)
                continue;
            const QStringList missing = missingWorkspaceNames(*options.workspace, *d);
            if (!missing.isEmpty())
                return fail(
                    QStringLiteral("%1 lacks what the workspace names: %2").arg(d->source, missing.join(QStringLiteral(", "))));
            TWorkspaceApplied a = resolveWorkspace(*options.workspace, *d);
            QString why;
            if (!addWorkspaceChannels(*d, a, {}, &why))
                return fail(QStringLiteral("%1: workspace %2").arg(d->source, why));
            (d == &drive ? applied : appliedAgainst) = std::move(a);
        }
    }
    report.car = applied && applied->car ? applied->car : options.car;
    TPullSettings settings;
    if (applied && applied->pulls)
        settings.pedal = applied->pulls->pedal;

    // The drive.
    TReportDriveSummary &s = report.drive;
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

    // The values, over the answered rows that hold one; lambda and ignition at full load too.
    std::vector<quint8> fullLoad;
    TExprFault fault;
    report.fullLoadCondition = settings.pedal;
    const bool haveFullLoad = filterRows(drive, settings.pedal, fullLoad, &fault);
    if (!haveFullLoad)
        report.fullLoadNote = fault.text();
    const struct {
        int column;
        int decimals;
        bool fullLoad;
    } watched[] = {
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
    for (const auto &w : watched)
        if (w.column >= 0) {
            columns << w.column;
            if (w.fullLoad && haveFullLoad)
                fullLoadColumns << w.column;
        }
    const std::vector<TColumnStats> stats = driveStats(drive, columns, all);
    const std::vector<TColumnStats> fullStats = driveStats(drive, fullLoadColumns, atFullLoad);
    int k = 0, f = 0;
    for (const auto &w : watched) {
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

    report.events = reportEvents(drive, options.limits);

    // The pulls and their overlay.
    report.pulls = pullsOf(drive, settings, report.car, &report.pullsNote);
    const bool power = report.car.has_value();
    {
        QString note;
        const std::vector<TPullLine> lines = limitLines(overlayLines(drive, report.pulls, power, settings), &note);
        report.pullsPicture.title = power ? QStringLiteral("Træk: effekt") : QStringLiteral("Træk: tænding");
        report.pullsPicture.note = note;
        if (!power && drive.find(QStringLiteral("Ignition_Time")) < 0)
            report.pullsPicture.note = QStringLiteral("Optagelsen har ingen tænding.");
        report.pullsPicture.image =
            linesPicture(report.pullsPicture.title, QStringLiteral("RPM"),
                         power ? QStringLiteral("Effekt [kW]") : QStringLiteral("Ignition_Time [btdc]"), lines);
    }

    // The cell tables.
    const StandardTables tables = standardTables(drive, report.events);
    for (int k = 0; k < tables.tables.size(); ++k)
        report.cellTables.append(tableOf(tables.tables[k].first, gridOf(tables.tables[k].second, tables.decimals[k])));

    // The workspace's views.
    QList<TCellTable> workspaceTables;
    if (applied) {
        TReportSection w;
        w.title = QStringLiteral("Arbejdsområde: %1").arg(options.workspaceName);
        if (applied->lanes && !applied->lanes->isEmpty()) {
            std::vector<int> columns;
            for (const QString &name : *applied->lanes)
                if (const int c = drive.find(name); c >= 0 && columns.size() < size_t(kMostLines))
                    columns.push_back(c);
            const QString title = QStringLiteral("Spor: %1").arg(applied->lanes->join(QStringLiteral(", ")));
            w.pictures.append({title, lanesPicture(title, drive, columns), QString()});
        }
        int n = 0;
        for (const TWorkspaceScatter &sc : applied->scatters) {
            ++n;
            QString which;
            const std::optional<TScatterData> points = makeScatter(drive, sc.x, sc.y, sc.z, sc.filter, &fault, &which);
            if (!points)
                return fail(QStringLiteral("scatter %1: %2: %3").arg(n).arg(which, fault.text()));
            const QString title =
                QStringLiteral("Punktplot %1: %2 \u00d7 %3").arg(n).arg(points->y.label(), points->x.label());
            w.pictures.append({title, scatterPicture(title, *points),
                               sc.filter.isEmpty() ? QString() : QStringLiteral("Filter: %1").arg(sc.filter)});
        }
        n = 0;
        for (const TWorkspaceTable &t : applied->tables) {
            ++n;
            QString why;
            std::optional<TCellTable> table = workspaceTable(drive, t, &why);
            if (!table)
                return fail(QStringLiteral("table %1: %2").arg(n).arg(why));
            table->xName = t.x;
            table->yName = t.y;
            workspaceTables.append(*table);
            const QString title =
                QStringLiteral("Celletabel %1: %2 af %3 (%4 \u00d7 %5)").arg(n).arg(cellStatName(t.stat), t.value, t.x, t.y);
            TReportTable rt = tableOf(title, gridOf(*table, t.stat == TCellStat::Count ? 0 : 2));
            if (!t.filter.isEmpty())
                rt.picture.note = QStringLiteral("Filter: %1").arg(t.filter);
            w.tables.append(rt);
        }
        n = 0;
        for (const TWorkspaceHistogram &h : applied->histograms) {
            ++n;
            QString why;
            const std::optional<THistogram> histogram = workspaceHistogram(drive, h, &why);
            if (!histogram)
                return fail(QStringLiteral("histogram %1: %2").arg(n).arg(why));
            TReportTable rt;
            rt.title = QStringLiteral("Histogram %1: %2").arg(n).arg(h.column);
            rt.picture = {rt.title, barsPicture(rt.title, *histogram),
                          h.filter.isEmpty() ? QString() : QStringLiteral("Filter: %1").arg(h.filter)};
            rt.columns = {QStringLiteral("rækker"), QStringLiteral("sekunder"), QStringLiteral("andel %")};
            for (int b = 0; b < histogram->size(); ++b) {
                rt.rows << QStringLiteral("%1 \u2013 %2")
                               .arg(QString::number(histogram->edges[size_t(b)], 'g', 6),
                                    QString::number(histogram->edges[size_t(b) + 1], 'g', 6));
                rt.cells.push_back({QString::number(histogram->bands[size_t(b)].rows),
                                    number(histogram->bands[size_t(b)].seconds(), 1), number(100 * histogram->share(b), 1)});
            }
            w.tables.append(rt);
        }
        if (applied->pulls) {
            std::vector<TPull> plain;
            for (const TReportPull &p : report.pulls)
                plain.push_back(p.pull);
            const std::optional<std::vector<TPullLine>> lines =
                pullLines(drive, plain, applied->pulls->value, settings, &fault);
            if (!lines)
                return fail(QStringLiteral("pulls: value \"%1\": %2").arg(applied->pulls->value, fault.text()));
            QString note;
            const std::vector<TPullLine> shown = limitLines(*lines, &note);
            const QString title = QStringLiteral("Træk: %1").arg(applied->pulls->value);
            w.pictures.append({title, linesPicture(title, QStringLiteral("RPM"), applied->pulls->value, shown), note});
        }
        report.workspace = w;
    }

    // The second drive: both drives' pulls on one picture, and each cell table's difference.
    if (against) {
        TReportSection a;
        a.title = QStringLiteral("Sammenligning: %1 mod %2").arg(against->source, drive.source);
        TPullSettings otherSettings;
        if (appliedAgainst && appliedAgainst->pulls)
            otherSettings.pedal = appliedAgainst->pulls->pedal;
        QString note;
        const std::vector<TReportPull> other = pullsOf(*against, otherSettings, report.car, &note);
        std::vector<TPullLine> lines = overlayLines(drive, report.pulls, power, settings, QStringLiteral("A: "));
        std::vector<TPullLine> more = overlayLines(*against, other, power, otherSettings, QStringLiteral("B: "));
        // Half the picture's lines for each drive, where both have that many.
        const size_t half = size_t(kMostLines) / 2;
        const size_t fromA = std::min(lines.size(), std::max(half, size_t(kMostLines) - std::min(more.size(), half)));
        lines.resize(fromA);
        for (TPullLine &l : more)
            if (lines.size() < size_t(kMostLines))
                lines.push_back(std::move(l));
        const QString title = power ? QStringLiteral("Træk fra begge kørsler: effekt")
                                    : QStringLiteral("Træk fra begge kørsler: tænding");
        a.pictures.append({title,
                           linesPicture(title, QStringLiteral("RPM"),
                                        power ? QStringLiteral("Effekt [kW]") : QStringLiteral("Ignition_Time [btdc]"), lines),
                           QStringLiteral("A: %1, B: %2. %3").arg(drive.source, against->source, note).trimmed()});
        const StandardTables theirs = standardTables(*against, reportEvents(*against, options.limits));
        for (int k = 0; k < tables.tables.size(); ++k)
            for (int j = 0; j < theirs.tables.size(); ++j)
                if (theirs.tables[j].first == tables.tables[k].first) {
                    const TCellDiff diff = differenceTable(tables.tables[k].second, theirs.tables[j].second);
                    a.tables.append(tableOf(QStringLiteral("Forskel B \u2212 A: %1").arg(tables.tables[k].first),
                                            gridOf(diff, tables.decimals[k])));
                }
        if (appliedAgainst) {
            for (int k = 0; k < workspaceTables.size() && k < appliedAgainst->tables.size(); ++k) {
                QString why;
                std::optional<TCellTable> table = workspaceTable(*against, appliedAgainst->tables[k], &why);
                if (!table)
                    return fail(QStringLiteral("%1: table %2: %3").arg(against->source).arg(k + 1).arg(why));
                if (table->xEdges != workspaceTables[k].xEdges || table->yEdges != workspaceTables[k].yEdges)
                    continue; // edges fitted to each drive's range: no cell to cell difference
                a.tables.append(tableOf(QStringLiteral("Forskel B \u2212 A: celletabel %1").arg(k + 1),
                                        gridOf(differenceTable(workspaceTables[k], *table), 2)));
            }
        }
        report.against = a;
    }
    return report;
}
