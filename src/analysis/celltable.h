#pragma once

#include "drive.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

// A table of cells over two columns of a drive (RPM across, load down by default) with a
// statistic of a third column in each cell. A row counts in a cell when its X, Y and value
// are all present and it passes the filter. A value equal to an edge belongs to the cell
// that starts at that edge; the last edge closes the range, so a value equal to it is in
// the last cell; a value outside the edges is in no cell. A cell with fewer rows than the
// minimum count shows its count but no value.

enum class TCellStat { Mean, Min, Max, Count };

// The cell of `v` among rising `edges` (at least two): a value on an edge belongs to the
// cell that starts there, the last edge closes the range; -1 outside (and for a missing
// value). A histogram's bands follow the same rule.
inline int edgeCell(const std::vector<double> &edges, double v)
{
    if (!(v >= edges.front() && v <= edges.back()))
        return -1;
    if (v == edges.back())
        return int(edges.size()) - 2;
    return int(std::upper_bound(edges.begin(), edges.end(), v) - edges.begin()) - 1;
}

// The most cells a table may have. Each cell costs some 32 bytes to count and more to
// show, so a grid of 20 000 x 20 000 edges would take gigabytes; edges past this are
// refused before anything is built, on the command line and in the window alike.
inline constexpr qint64 kMaxCells = 1'000'000;
// The cells a grid of these edges has (edges.size() - 1 across times down; 0 for an axis
// of fewer than two edges), counted without overflow.
qint64 cellCount(size_t xEdges, size_t yEdges);
inline bool cellCountFits(size_t xEdges, size_t yEdges)
{
    return cellCount(xEdges, yEdges) <= kMaxCells;
}

// The statistic's name in the files and on the command line: "mean", "min", "max", "count".
QString cellStatName(TCellStat stat);
// The statistic as the windows name it, in their language: "middel", "mindst", "størst",
// "antal".
QString cellStatTitle(TCellStat stat);
std::optional<TCellStat> cellStatFromName(const QString &name);

struct TCellChoice {
    int x = -1, y = -1, value = -1; // columns of the drive
    std::vector<double> xEdges, yEdges;
    TCellStat stat = TCellStat::Mean;
    int minCount = 3;
};

struct TCell {
    int count = 0;
    double min = kMissing;
    double max = kMissing;
    // The sum of the values times 2^-32. A value may be as large as a double holds (1.8e308),
    // and a plain sum of two such overflows; scaled down by a power of two the sum of any
    // number of rows a table can hold (fewer than 2^31) stays finite, and the mean keeps
    // every bit that sum / count gives (the scaling is exact for all but values below 1e-298).
    double scaledSum = 0;
    static constexpr double kScaleDown = 0x1p-32, kScaleUp = 0x1p32;

    void add(double v);
    // The mean of the values; not finite only when a value is not (inf, or inf and -inf).
    double mean() const;
};

struct TCellTable {
    std::vector<double> xEdges, yEdges;
    std::vector<TCell> cells; // [yi * nx + xi], nx = xEdges.size() - 1
    TCellStat stat = TCellStat::Mean;
    int minCount = 3;
    // For titles and the formats.
    QString xName, yName, valueName, valueUnit;

    int nx() const { return int(xEdges.size()) - 1; }
    int ny() const { return int(yEdges.size()) - 1; }
    const TCell &cell(int xi, int yi) const { return cells[size_t(yi * nx() + xi)]; }
    // The statistic of the cell; nothing when it has fewer rows than the minimum count.
    std::optional<double> value(int xi, int yi) const;
};

// `keep` (a filter's result, one per row) may be null: every row passes. Edges of more
// than kMaxCells cells give the empty table of unusable edges.
TCellTable buildCellTable(const TDrive &drive, const TCellChoice &choice, const std::vector<quint8> *keep = nullptr);

// B - A per cell, where both cells have the minimum count; the two tables must have the same
// edges.
struct TCellDiff {
    std::vector<double> xEdges, yEdges;
    struct Cell {
        int countA = 0, countB = 0;
        std::optional<double> value; // B - A
    };
    std::vector<Cell> cells; // [yi * nx + xi]
    TCellStat stat = TCellStat::Mean;
    int minCount = 3;
    QString xName, yName, valueName, valueUnit;

    int nx() const { return int(xEdges.size()) - 1; }
    int ny() const { return int(yEdges.size()) - 1; }
    const Cell &cell(int xi, int yi) const { return cells[size_t(yi * nx() + xi)]; }
};
TCellDiff differenceTable(const TCellTable &a, const TCellTable &b);

std::vector<double> defaultRpmEdges();  // 0, 500, ..., 8000
std::vector<double> defaultLoadEdges(); // 0, 10, ..., 100
// `cells` equal cells from `low` to `high` (finite), rising strictly: where the numbers are so
// large or the range so narrow that neighbouring edges would meet, those cells merge; one
// value alone (low == high) gets one cell that holds it. A range wider than the largest
// double (-1e308 to 1e308) is divided without overflow.
std::vector<double> evenEdgesOver(double low, double high, int cells = 10);
// "0,500,1000" -> edges; nothing, with `error` set, unless at least two strictly rising
// finite numbers.
std::optional<std::vector<double>> parseEdges(const QString &text, QString *error = nullptr);
// The edges the cell table window offers for an axis on `column`: RPM 0 to 8000 by 500, load
// 0 to 100 by 10, any other column ten even steps of a round size over its range.
std::vector<double> defaultRoundEdges(const TDrive &drive, int column);
// "0,500,1000": the edges as the user edits them.
QString edgesText(const std::vector<double> &edges);

// The formats. Text: the grid as a person reads it, X across, Y down. CSV and JSON: one
// entry per cell with at least one row, as X from, X to, Y from, Y to, count, value (the
// value empty / null under the minimum count), numbers as the recordings write them. A
// statistic that is not finite (a difference beyond the largest double, a value that is
// not finite) is empty in CSV, null in JSON, and inf, -inf or nan in the text, whose last
// line then says what they mean.
// Tab-separated: the grid for a spreadsheet, as the window copies it.
QByteArray cellTableText(const TCellTable &table);
QByteArray cellTableCsv(const TCellTable &table);
QByteArray cellTableJson(const TCellTable &table);
QByteArray cellTableTabs(const TCellTable &table);
QByteArray cellDiffText(const TCellDiff &diff);
QByteArray cellDiffCsv(const TCellDiff &diff);
QByteArray cellDiffJson(const TCellDiff &diff);
QByteArray cellDiffTabs(const TCellDiff &diff);
