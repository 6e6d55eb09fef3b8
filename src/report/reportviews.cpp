// The workspace's views in the report: its lanes, scatters, cell tables, histograms and
// pulls, each a picture or a table under the workspace's heading.

#include "reportparts.h"

namespace reportparts {

namespace {

// Turns a view's filter into the note under its picture; an empty filter gives an empty note, so
// views without a filter show none.
QString filterNote(const QString &filter)
{
    return filter.isEmpty() ? QString() : TReport::tr("Filter: %1").arg(filter);
}

void addLanes(const TDrive &drive, const QStringList &lanes, TReportSection &section)
{
    // Lanes the drive does not have are skipped (find gives a negative index), and at most
    // kMostLines columns are drawn, while the title still names every lane asked for.
    std::vector<int> columns;
    for (const QString &name : lanes)
        if (const int c = drive.find(name); c >= 0 && columns.size() < size_t(kMostLines))
            columns.push_back(c);
    const QString title = TReport::tr("Spor: %1").arg(lanes.join(QStringLiteral(", ")));
    section.pictures.append({title, lanesPicture(title, drive, columns), QString()});
}

bool addScatters(const TDrive &drive, const QList<TWorkspaceScatter> &scatters, TExprFault *fault,
                 TReportSection &section, QString *error)
{
    // Counts from 1 in the workspace's order, so a title and an error name the same scatter the
    // same way.
    int n = 0;
    for (const TWorkspaceScatter &sc : scatters) {
        ++n;
        QString which;
        const std::optional<TScatterData> points = makeScatter(drive, sc.x, sc.y, sc.z, sc.filter, fault, &which);
        // The first scatter that cannot be made stops the section; `which` and the fault say what
        // failed, and the caller drops the section's pictures made so far.
        if (!points) {
            *error = TReport::tr("punktplot %1: %2: %3").arg(QString::number(n), which, fault->text());
            return false;
        }
        const QString title =
            TReport::tr("Punktplot %1: %2 \u00d7 %3").arg(QString::number(n), points->y.label(), points->x.label());
        section.pictures.append({title, scatterPicture(title, *points), filterNote(sc.filter)});
    }
    return true;
}

bool addTables(const TDrive &drive, const QList<TWorkspaceTable> &views, TReportSection &section,
               QList<TCellTable> *tables, QString *error)
{
    int n = 0;
    for (const TWorkspaceTable &t : views) {
        ++n;
        QString why;
        // On failure `why` holds the reason.
        std::optional<TCellTable> table = workspaceTable(drive, t, &why);
        if (!table) {
            *error = TReport::tr("tabel %1: %2").arg(QString::number(n), why);
            return false;
        }
        // The table is named after the view's own x and y before it is handed out in `tables`.
        table->xName = t.x;
        table->yName = t.y;
        // Each table is appended as it is made, so tables made before a later one fails stay in
        // `tables`.
        tables->append(*table);
        const QString title =
            TReport::tr("Celletabel %1: %2 af %3 (%4 \u00d7 %5)").arg(QString::number(n), cellStatTitle(t.stat), t.value, t.x, t.y);
        // Counts are shown without decimals and every other statistic with two.
        TReportTable rt = tableOf(title, gridOf(*table, t.stat == TCellStat::Count ? 0 : 2));
        // The note is set only for a filtered view, leaving the grid's own note otherwise.
        if (!t.filter.isEmpty())
            rt.picture.note = filterNote(t.filter);
        section.tables.append(rt);
    }
    return true;
}

// A histogram as bars and a table of its bands: rows, seconds and share of each.
TReportTable histogramTable(int n, const TWorkspaceHistogram &h, const THistogram &histogram)
{
    TReportTable rt;
    rt.title = TReport::tr("Histogram %1: %2").arg(QString::number(n), h.column);
    rt.picture = {rt.title, barsPicture(rt.title, histogram), filterNote(h.filter)};
    rt.columns = {TReport::tr("rækker"), TReport::tr("sekunder"), TReport::tr("andel %")};
    // Band b spans edges b and b+1, so edges 0, 10, 20 give the rows "0 – 10" and "10 – 20", each
    // printed with up to six significant digits.
    for (int b = 0; b < histogram.size(); ++b) {
        rt.rows << QStringLiteral("%1 \u2013 %2")
                       .arg(QString::number(histogram.edges[size_t(b)], 'g', 6),
                            QString::number(histogram.edges[size_t(b) + 1], 'g', 6));
        // The share is a fraction scaled to percent, e.g. 0.125 shows as 12.5.
        rt.cells.push_back({QString::number(histogram.bands[size_t(b)].rows),
                            number(histogram.bands[size_t(b)].seconds(), 1), number(100 * histogram.share(b), 1)});
    }
    return rt;
}

bool addHistograms(const TDrive &drive, const QList<TWorkspaceHistogram> &views, TReportSection &section, QString *error)
{
    int n = 0;
    for (const TWorkspaceHistogram &h : views) {
        ++n;
        QString why;
        const std::optional<THistogram> histogram = workspaceHistogram(drive, h, &why);
        if (!histogram) {
            *error = TReport::tr("histogram %1: %2").arg(QString::number(n), why);
            return false;
        }
        section.tables.append(histogramTable(n, h, *histogram));
    }
    return true;
}

// The report's pulls with the workspace's value over RPM.
bool addPulls(const TDrive &drive, const QString &value, const std::vector<TReportPull> &pulls,
              const TPullSettings &settings, TExprFault *fault, TReportSection &section, QString *error)
{
    // pullLines takes bare pulls, so the power curves each report pull carries play no part here.
    std::vector<TPull> plain;
    for (const TReportPull &p : pulls)
        plain.push_back(p.pull);
    // The workspace's value is an expression; a value that cannot be evaluated fills `fault` and
    // fails the whole section.
    const std::optional<std::vector<TPullLine>> lines = pullLines(drive, plain, value, settings, fault);
    if (!lines) {
        *error = TReport::tr("træk: værdien \"%1\": %2").arg(value, fault->text());
        return false;
    }
    QString note;
    // More pulls than kMostLines are cut to the first kMostLines, and `note` then says how many of
    // how many are shown.
    const std::vector<TPullLine> shown = limitLines(*lines, &note);
    const QString title = TReport::tr("Træk: %1").arg(value);
    section.pictures.append({title, linesPicture(title, QStringLiteral("RPM"), value, shown), note});
    return true;
}

} // namespace

// Lanes, scatters, tables, histograms and pulls are added in that order; the first failure returns
// nothing, with its message in `error`.
std::optional<TReportSection> workspaceSection(const TDrive &drive, const TWorkspaceApplied &applied, const QString &name,
                                               const std::vector<TReportPull> &pulls, const TPullSettings &settings,
                                               TExprFault *fault, QList<TCellTable> *tables, QString *error)
{
    TReportSection w;
    w.title = TReport::tr("Arbejdsområde: %1").arg(name);
    // Lanes are optional, and an empty list adds no picture.
    if (applied.lanes && !applied.lanes->isEmpty())
        addLanes(drive, *applied.lanes, w);
    // The || stops at the first failing kind, so the kinds after it are not tried and `error`
    // keeps that first message.
    if (!addScatters(drive, applied.scatters, fault, w, error) || !addTables(drive, applied.tables, w, tables, error)
        || !addHistograms(drive, applied.histograms, w, error))
        return std::nullopt;
    // Pulls are drawn only where the workspace asks for them.
    if (applied.pulls && !addPulls(drive, applied.pulls->value, pulls, settings, fault, w, error))
        return std::nullopt;
    return w;
}

} // namespace reportparts
