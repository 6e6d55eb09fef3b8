#pragma once

#include "graflines.h"
#include "graflook.h"

#include <QRect>

class QFontMetrics;
class QPainter;

// The legend of a 2D graph: a framed box in a corner of the plot area with a stroke of each
// named line's colour beside its name (the model's LineNames), for the lines that have
// data. Of the four corners it takes the one whose box crosses the fewest drawn segments,
// and keeps clear of `avoid` (the caption) where it can. Nothing when no named line has
// data. Returns where the box was drawn, in graph pixels.
QRect drawLegend(QPainter &painter, const TGrafModel &model, const TGrafLook &look, const TGrafMapping &mapping,
                 const TLinePaths &paths, const QFontMetrics &fm, const QRect &avoid);
