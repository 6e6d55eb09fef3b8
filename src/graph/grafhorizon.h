#pragma once

#include "graflook.h"

#include <QSize>

class QFontMetrics;
class QPainter;

// Draws the 3D view on the whole graph: the three axes with their labels, the X and depth
// grids, and the surface of line 1's Z grid, front row first, each row hidden where an
// earlier one already rose above it (a floating horizon, one entry a pixel column).
// Fills in the 3D part of `mapping`; `mapping.BottomMargin` must already be set.
void paint3D(QPainter &painter, const TGrafModel &model, const TGrafLook &look, const QSize &size,
             const QFontMetrics &fm, TGrafMapping &mapping);
