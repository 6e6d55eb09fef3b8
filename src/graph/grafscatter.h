#pragma once

#include "grafdata.h"

#include <QRgb>
#include <QString>
#include <vector>

struct TGrafModel;

// The scatter layer of a 2D graph (TGrafModel::Scatter). When enabled, the plot draws the
// marks of its sets instead of lines 1 to 8; axes, grid, labels, caption, zoom, pan,
// readout, export and print work as for lines. Every point is mapped to a pixel of the
// device drawn on; the points of one set that fall on one pixel are drawn once, as one mark
// coloured by the mean of their Z (the legend says so), so the cost of a paint follows the
// points only in one cheap pass and a lone outlier still shows. Colours follow the viridis
// scale from ZMin to ZMax, shown by a colour bar at the right of the plot area. A point with
// a missing (non-finite) X or Y is not drawn; a missing Z draws grey.
//
// A host shows RPM against load coloured by lambda, with each point's time:
//   TGrafModel &m = graf.model();
//   graf.hostChange([&] {
//       m.XAxis().SetAxisLabel("RPM");
//       m.YAxis().SetAxisLabel("Load [%]");
//       m.Scatter.Sets = {TScatterSet{{rpm, n, TSingle, 0, 1}, {load, n, TSingle, 0, 1},
//                                     {lambda, n, TSingle, 0, 1}, {time, n, TReal48, 0, 1}, "Drive", MarkSquare}};
//       m.Scatter.ZLabel = "Lambda";
//       m.Scatter.TLabel = "Time [s]";
//       m.Scatter.Enabled = true;
//       fitScatterRanges(m); // or set the axes' ranges and ZMin/ZMax
//   });
// The arrays stay the host's and must outlive their use by the graph.
enum TMarkShape : quint8 {
    MarkSquare = 0, // a filled 3 x 3 square
    MarkPlus = 1,   // a plus 5 pixels across
    MarkRing = 2    // the outline of a 5 x 5 square
};

// One set of points, borrowed from the host like a line's series (never copied or freed).
// X, Y and Z are read with their own type, offset and scale (TSingle and TReal48 hold
// gaps as NaN); T, when its Data is set, is the time of each point, shown by the readout
// and written to the CSV of the visible points. A Z without Data draws every point grey.
struct TScatterSet {
    TSeries X, Y, Z, T;
    QString Name;
    TMarkShape Shape = MarkSquare;
    // Points of the set: the smallest Count of X, Y and of Z and T where they have data.
    qint64 count() const;
};

struct TScatter {
    bool Enabled = false;
    std::vector<TScatterSet> Sets; // drawn in order, the last on top
    double ZMin = 0, ZMax = 1;     // the ends of the colour scale
    QString ZLabel;                // Z's name with its unit, beside the colour bar
    QString TLabel;                // the time's name with its unit, for readout and CSV
};

// The legend's line that tells how merged marks are coloured.
QString scatterMergeNote();

// The colour of a Z on the scale from zMin to zMax (viridis, clamped at both ends); grey for
// a Z that is not a number, and the middle of the scale when zMin equals zMax.
QRgb scatterColour(double z, double zMin, double zMax);
constexpr QRgb kScatterMissingZ = 0xff808080;

// Sets the X and Y axes' ranges and ZMin/ZMax to the finite extents of every set, with a
// margin of 5 % of the span on X and Y. Does not repaint (as fitLaneRanges).
void fitScatterRanges(TGrafModel &model);
