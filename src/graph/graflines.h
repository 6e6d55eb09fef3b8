#pragma once

#include "grafmodel.h"

#include <QColor>
#include <QList>
#include <QPolygon>
#include <QSize>
#include <optional>
#include <vector>

class QPainter;

// One line of a 2D graph as it is drawn: polylines in plot-area units (unitsPerPixel of
// them to a pixel, the origin at the plot area's top-left corner).
struct TLinePath {
    int line = 0; // 0 is line 1
    QColor colour;
    QList<QPolygon> polylines;
    Qt::PenStyle style = Qt::SolidLine;
};
struct TLinePaths {
    int unitsPerPixel = 1;
    std::vector<TLinePath> lines; // in the order they are drawn, line 1 first
};

// Whether the first `count` values of an X series never fall and are all numbers (what a
// log's time or a full-load curve's RPM is); read as fast as the paint reads it.
bool seriesRises(const TSeries &x, qint64 count);

// Reads lines 1 to 8 straight from the host's arrays and maps them into plot-area units.
// With `decimate`, a line of far more points than columns keeps only the first, lowest,
// highest and last point of each column (a pixel, or a unit of the finer grid of a vector
// picture): on a raster the same picture as every point.
// `onlyLine` (0 is line 1) builds that line alone, as a lane draws it.
TLinePaths buildLines2D(const TGrafModel &model, const TGrafMapping &mapping, bool decimate, int unitsPerPixel = 1,
                        int onlyLine = -1);

// Several lines, each by a mapping of its own (a lane's band): the path of each job's line,
// in the jobs' order, none for a line without data. Long lines are built on two threads.
struct TLineJob {
    int line = 0; // 0 is line 1
    TGrafMapping mapping;
};
std::vector<std::optional<TLinePath>> buildLinePaths(const TGrafModel &model, const std::vector<TLineJob> &jobs,
                                                     bool decimate, int unitsPerPixel = 1);

// Draws the lines, each in its colour with a pen two pixels wide, line 8 on top. The
// painter's origin is the plot area's top-left corner and, on a raster, its clip the plot
// area; `vector` draws whole polylines cut to the plot area instead of pixel strokes.
void drawLines2D(QPainter &painter, const TLinePaths &paths, const QSize &plotSize, bool vector);
