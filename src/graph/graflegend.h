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

// Lane mode's key (TGrafModel::LaneKey): where it goes in `band` (graph pixels), the corner
// of the band whose box crosses the fewest of `paths` (the band's lines, with the band's
// top-left corner as their origin); empty without a key or without room for it.
QRect laneKeyPlace(const TGrafModel &model, const QRect &band, const TLinePaths &paths, const QFontMetrics &fm);
// Draws the key into `box`: a stroke in each entry's pen and the text colour beside its
// text.
void drawLaneKey(QPainter &painter, const TGrafModel &model, const TGrafLook &look, const QRect &box, const QFontMetrics &fm);
