// Cell tables: building one from a drive, the difference of two, their edges, and their four
// forms (text, CSV, JSON, tab-separated). It is longer than 500 lines because a table and a
// difference share one grid and its private writers for all four forms; apart, those writers
// would have to become a public interface of their own.

#include "celltable.h"

#include "textescape.h"
#include "textformats.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Needs at least two edges, all finite and strictly rising. {0, 1, 1} fails on the repeated 1.
bool validEdges(const std::vector<double> &edges)
{
    if (edges.size() < 2)
        return false;
    for (size_t i = 0; i < edges.size(); ++i) {
        if (!std::isfinite(edges[i]) || (i > 0 && !(edges[i] > edges[i - 1])))
            return false;
    }
    return true;
}

// Each edge is computed as from + i * step, not by adding step again and again, so rounding does
// not build up. to is included when it lands exactly. step must be above zero for the loop to end.
std::vector<double> evenEdges(double from, double to, double step)
{
    std::vector<double> out;
    for (int i = 0; from + i * step <= to; ++i)
        out.push_back(from + i * step);
    return out;
}

// Gives the shortest text form appendShortestNumber writes, used for every edge and value in the
// CSV, JSON and tab forms.
QByteArray number(double v)
{
    QByteArray out;
    appendShortestNumber(out, v);
    return out;
}

// A number for a person: about four significant digits, no trailing zeros.
QString readable(double v)
{
    // nan, inf and zero are handled first because the log10 below gives them no magnitude. For
    // example, 12.5 has magnitude 1, so it is formatted with 2 decimals, "12.50", which trims to
    // "12.5". 0.01234 has magnitude -2, so its 5 decimals are cut to 4, giving "0.0123".
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (v == 0)
        return QStringLiteral("0");
    // From 1e15 on, digits to the point would fill the grid with zeros.
    if (std::fabs(v) >= 1e15)
        return QString::number(v, 'g', 4);
    const int magnitude = int(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::clamp(3 - magnitude, 0, 4);
    QString s = QString::number(v, 'f', decimals);
    // Zeros are trimmed only after a point, so "100" keeps its own.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // A tiny negative such as -0.00001 prints as "-0.0000" and trims to "-0", which reads as "0"
    // here.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// For example, "500..1000", each edge in its shortest form.
QString range(const std::vector<double> &edges, int i)
{
    return QString::fromLatin1(number(edges[size_t(i)])) + QStringLiteral("..")
        + QString::fromLatin1(number(edges[size_t(i) + 1]));
}

// What every format needs of a cell, for a table and for a difference alike.
struct CellOut {
    int count = 0;    // rows in the cell (for a difference: of the second drive, B)
    bool any = false; // a row at all (for a difference: on either side)
    std::optional<double> value;
};

// Holds references to the edges, and gridOf's cell callback captures the table by reference, so a
// GridOut must not outlive the table it came from.
struct GridOut {
    const std::vector<double> &xEdges;
    const std::vector<double> &yEdges;
    QString xName, yName, valueName, valueUnit;
    TCellStat stat;
    int minCount;
    bool difference;
    std::function<CellOut(int, int)> cell;
};

// Marks a cell without rows as "." and one under the minimum as "(count)". The footnote on inf and
// nan is added only when such a value was printed.
QByteArray gridText(const GridOut &g)
{
    const int nx = int(g.xEdges.size()) - 1;
    const int ny = int(g.yEdges.size()) - 1;
    // Names and the unit may come from a channel typed on the command line: shown on a
    // terminal, their control characters are escaped.
    const QString xName = escapedText(g.xName), yName = escapedText(g.yName);
    // A count has no unit to add. A difference also says which drive is subtracted from which.
    QString title = QStringLiteral("%1 of %2").arg(cellStatName(g.stat), escapedText(g.valueName));
    if (g.stat != TCellStat::Count)
        title = nameWithUnit(title, escapedText(g.valueUnit));
    if (g.difference)
        title += QStringLiteral(", this drive minus the other");
    title +=
        QStringLiteral(": %1 across, %2 down; a cell with fewer than %3 rows shows (its count), one without rows \".\"")
            .arg(xName, yName)
            .arg(g.minCount);

    QList<QStringList> rows;
    bool notFinite = false;
    QStringList head{yName + QStringLiteral(" \\ ") + xName};
    for (int xi = 0; xi < nx; ++xi)
        head << range(g.xEdges, xi);
    rows.push_back(head);
    for (int yi = 0; yi < ny; ++yi) {
        QStringList row{range(g.yEdges, yi)};
        for (int xi = 0; xi < nx; ++xi) {
            const CellOut c = g.cell(xi, yi);
            if (c.value) {
                row << readable(*c.value);
                notFinite = notFinite || !std::isfinite(*c.value);
            } else if (!c.any)
                row << QStringLiteral(".");
            else
                row << QStringLiteral("(%1)").arg(c.count);
        }
        rows.push_back(row);
    }
    QString out = title + QLatin1Char('\n');
    for (const QString &line : columnLines(rows, 1))
        out += line + QLatin1Char('\n');
    if (notFinite)
        out += QStringLiteral("inf, -inf, nan: the value is no finite number (beyond about \u00b11.8e308)\n");
    return out.toUtf8();
}

// One line per cell that has any rows, Y outer and X inner. A cell under the minimum keeps its
// count with an empty value field.
QByteArray gridCsv(const GridOut &g)
{
    QByteArray out = "X from,X to,Y from,Y to,count,value\n";
    const int nx = int(g.xEdges.size()) - 1;
    const int ny = int(g.yEdges.size()) - 1;
    for (int yi = 0; yi < ny; ++yi) {
        for (int xi = 0; xi < nx; ++xi) {
            const CellOut c = g.cell(xi, yi);
            if (!c.any)
                continue;
            out += number(g.xEdges[size_t(xi)]) + ',' + number(g.xEdges[size_t(xi) + 1]) + ',' + number(g.yEdges[size_t(yi)])
                + ',' + number(g.yEdges[size_t(yi) + 1]) + ',' + QByteArray::number(c.count) + ',';
            if (c.value)
                appendShortestNumber(out, *c.value); // nothing for a value that is not finite
            out += '\n';
        }
    }
    return out;
}

QByteArray edgesJson(const std::vector<double> &edges)
{
    QByteArray out = "[";
    for (size_t i = 0; i < edges.size(); ++i) {
        if (i)
            out += ',';
        appendShortestNumber(out, edges[i]);
    }
    return out + ']';
}

// Names go through jsonString. The first flag puts commas only between cells, and a grid with no
// rows ends as "[]".
QByteArray gridJson(const GridOut &g)
{
    QByteArray out = "{\n";
    out += "  \"x\": {\"column\": " + jsonString(g.xName) + ", \"edges\": " + edgesJson(g.xEdges) + "},\n";
    out += "  \"y\": {\"column\": " + jsonString(g.yName) + ", \"edges\": " + edgesJson(g.yEdges) + "},\n";
    out += "  \"value\": {\"column\": " + jsonString(g.valueName) + ", \"unit\": " + jsonString(g.valueUnit) + "},\n";
    out += "  \"statistic\": " + jsonString(cellStatName(g.stat)) + ",\n";
    out += "  \"minCount\": " + QByteArray::number(g.minCount) + ",\n";
    out += QByteArray("  \"difference\": ") + (g.difference ? "true" : "false") + ",\n";
    out += "  \"cells\": [";
    bool first = true;
    const int nx = int(g.xEdges.size()) - 1;
    const int ny = int(g.yEdges.size()) - 1;
    for (int yi = 0; yi < ny; ++yi) {
        for (int xi = 0; xi < nx; ++xi) {
            const CellOut c = g.cell(xi, yi);
            if (!c.any)
                continue;
            out += first ? "\n    " : ",\n    ";
            first = false;
            out += "{\"xFrom\": " + number(g.xEdges[size_t(xi)]) + ", \"xTo\": " + number(g.xEdges[size_t(xi) + 1])
                + ", \"yFrom\": " + number(g.yEdges[size_t(yi)]) + ", \"yTo\": " + number(g.yEdges[size_t(yi) + 1])
                + ", \"count\": " + QByteArray::number(c.count) + ", \"value\": ";
            // JSON has no inf or nan: a value that is not finite is null, as one under the
            // minimum count.
            out += c.value && std::isfinite(*c.value) ? number(*c.value) : QByteArray("null");
            out += '}';
        }
    }
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// Every cell writes its tab even when it has no value, so each row has nx + 1 fields. Unlike the
// text form, the names are not escaped here.
QByteArray gridTabs(const GridOut &g)
{
    const int nx = int(g.xEdges.size()) - 1;
    const int ny = int(g.yEdges.size()) - 1;
    QByteArray out = (g.yName + QStringLiteral(" \\ ") + g.xName).toUtf8();
    for (int xi = 0; xi < nx; ++xi)
        out += '\t' + range(g.xEdges, xi).toUtf8();
    out += '\n';
    for (int yi = 0; yi < ny; ++yi) {
        out += range(g.yEdges, yi).toUtf8();
        for (int xi = 0; xi < nx; ++xi) {
            out += '\t';
            if (const CellOut c = g.cell(xi, yi); c.value)
                appendShortestNumber(out, *c.value);
        }
        out += '\n';
    }
    return out;
}

GridOut gridOf(const TCellTable &t)
{
    // any is count > 0, and the value goes through value(), so cells under the minimum have none.
    return {t.xEdges, t.yEdges, t.xName, t.yName, t.valueName, t.valueUnit, t.stat, t.minCount, false, [&t](int xi, int yi) {
                const TCell &c = t.cell(xi, yi);
                return CellOut{c.count, c.count > 0, t.value(xi, yi)};
            }};
}

GridOut gridOf(const TCellDiff &d)
{
    // The count is B's, and any is true when either drive had a row.
    return {d.xEdges, d.yEdges, d.xName, d.yName, d.valueName, d.valueUnit, d.stat, d.minCount, true, [&d](int xi, int yi) {
                const TCellDiff::Cell &c = d.cell(xi, yi);
                return CellOut{c.countB, c.countA > 0 || c.countB > 0, c.value};
            }};
}

// A count is returned as a double. A TCellStat outside the four cases gives kMissing.
double statOf(const TCell &c, TCellStat stat)
{
    switch (stat) {
    case TCellStat::Mean: return c.mean();
    case TCellStat::Min: return c.min;
    case TCellStat::Max: return c.max;
    case TCellStat::Count: return c.count;
    }
    return kMissing;
}

} // namespace

// The first value sets min and max outright rather than comparing them with whatever they held.
// The sum is kept scaled by kScaleDown, and mean() undoes that with kScaleUp.
void TCell::add(double v)
{
    if (count == 0) {
        min = v;
        max = v;
    } else {
        min = std::min(min, v);
        max = std::max(max, v);
    }
    ++count;
    scaledSum += v * kScaleDown;
}

// An empty cell gives kMissing.
double TCell::mean() const
{
    return count ? scaledSum / count * kScaleUp : kMissing;
}

// Fewer than two edges on either axis means no cells. ny is at least 1 here, so the division is
// defined. nx > most / ny is true exactly when nx * ny would pass most, and then the result is
// held at most.
qint64 cellCount(size_t xEdges, size_t yEdges)
{
    if (xEdges < 2 || yEdges < 2)
        return 0;
    // Past what 64 bits hold, the largest number: too many in any case.
    constexpr quint64 most = quint64(std::numeric_limits<qint64>::max());
    const quint64 nx = xEdges - 1, ny = yEdges - 1;
    return nx > most / ny ? qint64(most) : qint64(nx * ny);
}

// These lowercase names go into the text and JSON forms, and cellStatFromName reads them back.
QString cellStatName(TCellStat stat)
{
    switch (stat) {
    case TCellStat::Mean: return QStringLiteral("mean");
    case TCellStat::Min: return QStringLiteral("min");
    case TCellStat::Max: return QStringLiteral("max");
    case TCellStat::Count: return QStringLiteral("count");
    }
    return {};
}

QString cellStatTitle(TCellStat stat)
{
    switch (stat) {
    case TCellStat::Mean: return QCoreApplication::translate("TCellTable", "middel");
    case TCellStat::Min: return QCoreApplication::translate("TCellTable", "mindst");
    case TCellStat::Max: return QCoreApplication::translate("TCellTable", "størst");
    case TCellStat::Count: return QCoreApplication::translate("TCellTable", "antal");
    }
    return {};
}

// Trims and ignores case, so " Mean " gives Mean. An unknown name gives nullopt.
std::optional<TCellStat> cellStatFromName(const QString &name)
{
    for (TCellStat s : {TCellStat::Mean, TCellStat::Min, TCellStat::Max, TCellStat::Count}) {
        if (cellStatName(s).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return s;
    }
    return std::nullopt;
}

// max(minCount, 1) means a minimum of 0 or below still gives an empty cell no value. With a
// minimum of 3, a count of 2 gives none.
std::optional<double> TCellTable::value(int xi, int yi) const
{
    const TCell &c = cell(xi, yi);
    if (c.count < std::max(minCount, 1))
        return std::nullopt;
    return statOf(c, stat);
}

// Always returns a table with a valid grid. Edges that are invalid or too many become {0, 1}, a
// single cell. When a column index or any edge is unusable, the cells stay empty and the names
// stay blank.
TCellTable buildCellTable(const TDrive &drive, const TCellChoice &choice, const std::vector<quint8> *keep)
{
    TCellTable t;
    t.xEdges = choice.xEdges;
    t.yEdges = choice.yEdges;
    t.stat = choice.stat;
    t.minCount = choice.minCount;
    const int columns = int(drive.columns.size());
    const bool fits = cellCountFits(choice.xEdges.size(), choice.yEdges.size());
    const bool usable = choice.x >= 0 && choice.x < columns && choice.y >= 0 && choice.y < columns && choice.value >= 0
        && choice.value < columns && validEdges(choice.xEdges) && validEdges(choice.yEdges) && fits;
    if (!fits || !validEdges(t.xEdges))
        t.xEdges = {0, 1};
    if (!fits || !validEdges(t.yEdges))
        t.yEdges = {0, 1};
    t.cells.assign(size_t(t.nx()) * size_t(t.ny()), TCell{});
    if (!usable)
        return t;
    const TDriveColumn &xc = drive.columns[size_t(choice.x)];
    const TDriveColumn &yc = drive.columns[size_t(choice.y)];
    const TDriveColumn &vc = drive.columns[size_t(choice.value)];
    t.xName = xc.identifier;
    t.yName = yc.identifier;
    t.valueName = vc.identifier;
    t.valueUnit = vc.unit;

    // n is the shortest of the row count and the three columns, so value(r) stays within every
    // column read.
    const qsizetype n = std::min({drive.rowCount(), xc.size(), yc.size(), vc.size()});
    const int nx = t.nx();
    for (qsizetype r = 0; r < n; ++r) {
        // A row past the end of keep, or marked zero in it, is dropped.
        if (keep && (size_t(r) >= keep->size() || !(*keep)[size_t(r)]))
            continue;
        // An empty answered list keeps every row. Otherwise only the rows marked in it are kept.
        if (!drive.answered.empty() && !drive.answered[size_t(r)])
            continue;
        const double v = vc.value(r);
        // Only nan values are skipped. An inf is added, which is how a cell's statistic can become
        // inf.
        if (std::isnan(v))
            continue;
        // A negative index from edgeCell drops the row from the table.
        const int xi = edgeCell(t.xEdges, xc.value(r));
        if (xi < 0)
            continue;
        const int yi = edgeCell(t.yEdges, yc.value(r));
        if (yi < 0)
            continue;
        t.cells[size_t(yi) * size_t(nx) + size_t(xi)].add(v);
    }
    return t;
}

TCellDiff differenceTable(const TCellTable &a, const TCellTable &b)
{
    TCellDiff d;
    d.xEdges = b.xEdges;
    d.yEdges = b.yEdges;
    d.stat = b.stat;
    d.minCount = std::max(a.minCount, b.minCount);
    d.xName = b.xName;
    d.yName = b.yName;
    d.valueName = b.valueName;
    d.valueUnit = b.valueUnit;
    d.cells.resize(b.cells.size());
    const bool sameGrid = a.xEdges == b.xEdges && a.yEdges == b.yEdges && a.cells.size() == b.cells.size();
    for (size_t i = 0; i < d.cells.size(); ++i) {
        TCellDiff::Cell &c = d.cells[i];
        c.countB = b.cells[i].count;
        if (!sameGrid)
            continue;
        c.countA = a.cells[i].count;
        // The flat index is split back into a column and a row with b's column count, the inverse
        // of yi * nx + xi.
        const int xi = int(i) % b.nx();
        const int yi = int(i) / b.nx();
        const std::optional<double> va = a.value(xi, yi);
        const std::optional<double> vb = b.value(xi, yi);
        if (va && vb)
            c.value = *vb - *va;
    }
    return d;
}

// 0 to 8000 in steps of 500: 17 edges, 16 cells.
std::vector<double> defaultRpmEdges()
{
    return evenEdges(0, 8000, 500);
}

// 0 to 100 in steps of 10: 11 edges, 10 cells.
std::vector<double> defaultLoadEdges()
{
    return evenEdges(0, 100, 10);
}

// Non-finite ends give {0, 1}. Equal or falling ends give one cell one unit wide, starting at low.
// The last edge is always high itself. An edge that fails to rise past the one before, through
// rounding, is dropped, so fewer than cells cells can result.
std::vector<double> evenEdgesOver(double low, double high, int cells)
{
    if (!std::isfinite(low) || !std::isfinite(high))
        return {0, 1};
    if (!(low < high)) {
        // Beside the largest numbers low + 1 is low itself; the cell then ends at low instead.
        const double up = low + 1;
        return up > low && std::isfinite(up) ? std::vector<double>{low, up}
                                             : std::vector<double>{std::nextafter(low, -INFINITY), low};
    }
    cells = std::max(cells, 1);
    // For example, 0 to 1e308 over 10 cells makes (high - low) * 10 infinite, so the weighted mix
    // is used.
    const bool plain = std::isfinite((high - low) * cells);
    std::vector<double> edges{low};
    for (int i = 1; i <= cells; ++i) {
        // The plain form keeps the edges a person expects; the other, a mix of the two ends,
        // never leaves the range however far apart they are.
        const double f = double(i) / cells;
        const double e = i == cells ? high : plain ? low + (high - low) * i / cells : low * (1 - f) + high * f;
        if (e > edges.back() && e <= high)
            edges.push_back(e);
    }
    return edges;
}

// Splits on commas, trims each part and parses the whole field with from_chars. An empty field,
// trailing text, or an inf or nan fails. Edges must rise strictly, and there must be at least two.
// "0, 500,1000" gives {0, 500, 1000}, while "0,500,500" fails at the second 500.
std::optional<std::vector<double>> parseEdges(const QString &text, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    std::vector<double> edges;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QByteArray field = part.trimmed().toLatin1();
        double v = 0;
        const auto [end, ec] = std::from_chars(field.constData(), field.constData() + field.size(), v);
        if (field.isEmpty() || ec != std::errc() || end != field.constData() + field.size() || !std::isfinite(v))
            return fail(QCoreApplication::translate("TCellTable", "\"%1\" er ikke et tal").arg(part.trimmed()));
        if (!edges.empty() && !(v > edges.back()))
            return fail(QCoreApplication::translate("TCellTable", "kanterne skal stige: %1 efter %2")
                            .arg(part.trimmed(), QString::fromLatin1(number(edges.back()))));
        edges.push_back(v);
    }
    if (edges.size() < 2)
        return fail(QCoreApplication::translate("TCellTable", "der skal være mindst to kanter"));
    return edges;
}

// gridOf's references last until the whole return expression ends, so they stay valid while the
// writer runs. The seven wrappers below do the same.
QByteArray cellTableText(const TCellTable &table)
{
    return gridText(gridOf(table));
}

QByteArray cellTableCsv(const TCellTable &table)
{
    return gridCsv(gridOf(table));
}

QByteArray cellTableJson(const TCellTable &table)
{
    return gridJson(gridOf(table));
}

QByteArray cellTableTabs(const TCellTable &table)
{
    return gridTabs(gridOf(table));
}

QByteArray cellDiffText(const TCellDiff &diff)
{
    return gridText(gridOf(diff));
}

QByteArray cellDiffCsv(const TCellDiff &diff)
{
    return gridCsv(gridOf(diff));
}

QByteArray cellDiffJson(const TCellDiff &diff)
{
    return gridJson(gridOf(diff));
}

QByteArray cellDiffTabs(const TCellDiff &diff)
{
    return gridTabs(gridOf(diff));
}

// Columns captioned RPM or Load, in any case, get the fixed edges. For example, finite values from
// 3 to 47 give raw 4.4, power 1 and step 5, so the edges run 0, 5, …, 50. Each edge is rounded to
// a whole multiple of the step so that repeated adding does not drift. The loop stops after 41
// edges.
std::vector<double> defaultRoundEdges(const TDrive &drive, int column)
{
    if (column < 0 || column >= int(drive.columns.size()))
        return {0, 1};
    const TDriveColumn &c = drive.columns[size_t(column)];
    if (c.caption.compare(QStringLiteral("RPM"), Qt::CaseInsensitive) == 0)
        return defaultRpmEdges();
    if (c.caption.compare(QStringLiteral("Load"), Qt::CaseInsensitive) == 0)
        return defaultLoadEdges();
    double low = INFINITY, high = -INFINITY;
    for (qsizetype row = 0; row < c.size(); ++row) {
        const double v = c.value(row);
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (!std::isfinite(low))
        return {0, 1};
    // Ten steps of a round size (1, 2 or 5 times a power of ten) that cover the range.
    const double span = std::max(high - low, 1e-9);
    const double raw = span / 10;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    const double start = std::floor(low / step) * step;
    std::vector<double> edges;
    for (double e = start; edges.size() < 2 || edges.back() < high; e += step) {
        edges.push_back(std::round(e / step) * step);
        if (edges.size() > 40)
            break;
    }
    // Round steps need room between the numbers: values near the largest double, or a
    // range wider than it, get ten equal cells instead.
    const bool rising = std::all_of(edges.begin(), edges.end(), [](double e) { return std::isfinite(e); })
        && std::adjacent_find(edges.begin(), edges.end(), std::greater_equal<double>()) == edges.end();
    if (!rising || edges.back() < high)
        return evenEdgesOver(low, high, 10);
    return edges;
}

// Ten significant digits, joined by commas with no spaces, so {0, 500, 1000} becomes "0,500,1000",
// which parseEdges reads back.
QString edgesText(const std::vector<double> &edges)
{
    QStringList parts;
    for (const double e : edges)
        parts << QString::number(e, 'g', 10);
    return parts.join(QLatin1Char(','));
}
