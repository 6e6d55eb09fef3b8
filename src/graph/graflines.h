#pragma once

#include "grafmodel.h"

class QPainter;

// Draws lines 1 to 8 of a 2D graph, each in its colour with a pen two pixels wide, straight
// from the host's arrays. The painter's origin is the plot area's top-left corner and its
// clip the plot area. With `decimate`, a line of far more points than pixel columns is
// drawn from the first, lowest, highest and last point of each column: the same picture.
void drawLines2D(QPainter &painter, const TGrafModel &model, const TGrafMapping &mapping, bool decimate);
