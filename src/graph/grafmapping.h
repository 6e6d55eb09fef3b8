#pragma once

#include "grafdata.h"

#include <QList>
#include <QRect>

#include <cmath>

// One band of a picture in lane mode: the line it shows, where it lies (graph pixels) and
// how its Y values map to pixels of the band (YOrigin counts from the band's top).
struct TLaneMapping {
    int line = 0;      // 0 is line 1
    QList<int> guests; // the lines drawn in this band besides `line` (TLane::Host)
    QRect Band;
    double YFactor = 0;
    qint32 YOrigin = 0;
    double Start = 0, Slut = 0; // the lane's Y range the band shows
    // Band pixels of a Y value, and the value at a band pixel.
    int ToPixelY(double y) const;
    double FromPixelY(double py) const;
};

// The pixel mapping that one paint used, returned by it: the margins and the plot area of
// the 2D graph, pixels per axis unit and the origins, and in 3D the depth axis and the
// projection. It belongs to the picture it came with; whatever marks points on that
// picture (the cursor, the readout) uses it.
struct TGrafMapping {
    TPlotType GrafType = Type2D;
    qint32 LeftMargin = 0, BottomMargin = 0; // widths of the label strips beside the 2D plot
    QRect PlotBox;                           // the 2D plot area, in graph pixels
    double XFactor = 0, YFactor = 0;         // pixels per unit: X, and Y in 2D or Z in 3D
    qint32 XOrigin = 0, YOrigin = 0;
    double DepthX = 0, DepthY = 0;   // 3D: screen x and y per unit of the depth axis
    double ViewZoom = 1, XSlope = 0; // 3D: the view's zoom and the X axis's rise
    int HorizonColumns = 0;          // 3D: pixel columns the hidden-line horizon covered
    QRect Legend;                    // 2D: where the legend lies; empty without one
    // Lane mode: the bands, top first, sharing X (XFactor, XOrigin). PlotBox then spans all
    // of them, so a line over the full height of PlotBox crosses every band.
    QList<TLaneMapping> Lanes;
    QRect ColourBar; // scatter: the colour bar, in graph pixels; empty without one
    // The strip above the plot area where the vertical markers' texts stand, in graph
    // pixels; empty when no marker has a text.
    QRect MarkerTexts;

    // 2D: plot-area pixels of an axis value.
    int ToPixelX(double x) const;
    int ToPixelY(double y) const;
    // 2D: the axis value at a plot-area pixel (the inverse of the above, unrounded).
    double FromPixelX(double px) const;
    double FromPixelY(double py) const;
    // 3D: graph pixels of a point (x across, z up, y into the depth).
    int ScreenX3D(double x, double z, double y) const;
    int ScreenY3D(double x, double z, double y) const;
};

// Pixels per unit of an axis from `start` to `slut` drawn over `pixels`. An axis whose ends
// are finite but lie further apart than a double holds (from -1e308 to 1e308) still gets
// its finite scale; an axis with an end that is not finite gets none (infinite or NaN).
double axisFactor(double pixels, double start, double slut);
// The distance from `start` to `slut` halved, finite whenever both ends are.
double halfSpan(double start, double slut);

// Rounds to the nearest integer, ties to even, clamped to what pixel arithmetic can use.
// Inline: it runs for every point of every line and mark of a paint.
inline int roundPixel(double v)
{
    constexpr double kLimit = 1 << 24; // far outside any screen, still exact in float math
    if (!(v > -kLimit))                // also catches NaN
        return std::isnan(v) ? 0 : -(1 << 24);
    if (v > kLimit)
        return 1 << 24;
    // Adding and taking off 1.5 * 2^52 leaves the nearest integer, ties to even (the
    // rounding of the arithmetic itself), without a call into the maths library. Exact IEEE
    // arithmetic keeps the two steps apart (the build never allows reassociating them).
    constexpr double kShift = 6755399441055744.0;
    return int((v + kShift) - kShift);
}
// Truncates towards zero with the same clamp.
int truncPixel(double v);
