#pragma once

#include <QString>
#include <vector>

struct TGrafModel;

// Lane mode of a 2D graph (TGrafModel::Lanes): every line that has data gets a horizontal
// band of the plot area of its own, top to bottom in line order, with its own Y axis (grid,
// tick labels, the line's name and its lane's unit); all bands share the X axis, which is
// drawn once at the bottom, and a thin gap lies between two bands. The Y range of a lane is
// its TLane's, not the Y axis's; the Y axis's data type and offset still say how the
// series are read. X zoom and pan move every lane alike; Shift+wheel over a lane zooms that
// lane's Y range only.
//
// A host shows its chosen columns in lanes:
//   graf.hostChange([&] {
//       for (int i = 0; i < columns; ++i) {   // XData/YData/LineNames/LineColors as for lines
//           m.Lane[i].Unit = unitOf(i);
//           m.Lane[i].AutoFit = true;
//       }
//       m.Lanes = true;
//       fitLaneRanges(m);
//   });
// The picture's mapping (TGraf::mapping().Lanes) tells where each band lies; its PlotBox
// spans all bands, so a mark over the full height of PlotBox crosses every lane.
struct TLane {
    QString Unit;               // the unit of the lane's values, on its axis label and readout
    double Start = 0, Slut = 1; // the lane's Y range, Slut the upper end
    bool AutoFit = true;        // fitLaneRanges fits this lane; false keeps the range set
    // The line (0 is line 1) whose band this line is drawn in, with that band's range and
    // unit, as a second drive's line beside the first's; -1 (or a line that has no band of
    // its own) gives it a band of its own.
    int Host = -1;
};

// Pixels between two bands.
constexpr int kLaneGap = 6;

// The lines (0 is line 1) that get a lane, in the order of their bands, top first: those
// with data, as the picture draws them, less those drawn in another line's band.
std::vector<int> laneLines(const TGrafModel &model);
// The line whose band `line` is drawn in: its TLane's Host when that line has data and a
// band of its own, else `line` itself.
int laneHostOf(const TGrafModel &model, int line);

// Fits the range of every lane with AutoFit to its line's finite values over the whole
// series, with a margin of 5 % of the span at either end (a flat line gets one unit either
// side). A line without a finite value keeps its range. Does not repaint: call it inside
// TGraf::hostChange, or call the model's Repaint after it.
void fitLaneRanges(TGrafModel &model);
