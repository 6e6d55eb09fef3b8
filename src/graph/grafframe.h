#pragma once

#include "graflook.h"

#include <QSize>

class QFontMetrics;
class QPainter;

// Draws the 2D graph up to its lines: the label strips with the axis labels, the plot
// area's background and frame, and the grid with its tick labels. Fills in the 2D part of
// `mapping` (factors and origins; the margins and the plot area must already be set) and
// returns whether the axes give a usable scale, without which no grid or line is drawn.
bool paintFrame2D(QPainter &painter, const TGrafModel &model, const TGrafLook &look, const QSize &size,
                  const QFontMetrics &fm, TGrafMapping &mapping);
