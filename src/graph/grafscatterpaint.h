#pragma once

// The scatter layer's pixels, shared by the paint, the readout and nothing outside the
// graph: every set's points binned into the pixels of a plot area, per pixel their count
// and the sum of their Z.

#include "graflook.h"

#include <QImage>
#include <QRect>
#include <vector>

class QFontMetrics;
class QPainter;

// How points map to the pixels of one picture's plot area: `scale` device pixels to one of
// the picture's (1 for a readout or a vector file, the screen's ratio on a dense screen).
struct TScatterGrid {
    int width = 0, height = 0;
    double xFactor = 0, yFactor = 0;
    int xOrigin = 0, yOrigin = 0;
    TScatterGrid(const TGrafMapping &mapping, double scale);
    // The pixel of a point, false when it lies outside the area or X or Y is missing.
    bool cell(double x, double y, int &cx, int &cy) const;
};

// One occupied pixel of a set.
struct TScatterCell {
    qint32 index = 0;  // the pixel, row by row
    qint32 first = -1; // index of the first point in the pixel
    quint32 count = 0, zCount = 0;
    double zSum = 0;
};

// Bins every point of `set` (points beyond 2^31 are not drawn): the occupied pixels in the
// order first met.
std::vector<TScatterCell> binScatterSet(const TScatterSet &set, const TScatterGrid &grid);

// Draws the marks of every set, the colour bar with its ticks and label, and the legend
// (each set's mark and name, and the note on merged marks). The frame is drawn already; the
// plot area and colour bar are in `mapping`. Returns where the legend lies.
QRect paintScatter(QPainter &painter, const TGrafModel &model, const TGrafLook &look, const TGrafMapping &mapping,
                   const QFontMetrics &fm, const QRect &avoid);

// The width the colour bar and its labels take right of the plot area.
int colourBarStrip(const TGrafModel &model, const QFontMetrics &fm);
