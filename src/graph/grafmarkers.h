#pragma once

#include "grafmapping.h"
#include "grafmodel.h"

#include <optional>

class QFontMetrics;
class QPainter;

// The vertical markers of a 2D graph (TGrafModel::VMarkers): drawn over the lines, band by
// band in lane mode, each a one-pixel line in the marker colour with its text beside its
// top (the texts of markers close together one under the other, a few rows deep, a text
// with no room left out); a marker outside the visible X range is not drawn.
void paintVMarkers(QPainter &painter, const TGrafModel &model, const TGrafMapping &mapping, const QFontMetrics &fm);

// The X of the marker after (forward) or before the centre of the visible X range, for N
// and Shift+N; nothing when there is none that way. A marker at the centre itself (within
// a millionth of the view) is the one shown, not the next.
std::optional<double> adjacentMarkerX(const TGrafModel &model, bool forward);
