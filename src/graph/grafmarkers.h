#pragma once

#include "grafmapping.h"
#include "grafmodel.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QFontMetrics;
class QPainter;

// The vertical markers of a 2D graph (TGrafModel::VMarkers): drawn over the lines, across
// every band in lane mode, each a one-pixel line in the marker colour; their texts stand
// once, in the strip above the plot area (TGrafMapping::MarkerTexts), never over a line.
// Markers closer together than the first one's text is wide are drawn as one, with one
// line and the first text and how many more there are ("Knock 1 +11"), so that no two
// texts overlap and a day of markers is no solid block. A marker outside the visible X
// range is not drawn.
void paintVMarkers(QPainter &painter, const TGrafModel &model, const TGrafMapping &mapping, const QFontMetrics &fm);

// The markers as drawn: groups of visible markers, left to right, each with the pixel
// column of its line (graph pixels), its text ("Knock 1 +11") and where that text lies
// in the strip (empty when it has no room or no text).
struct TMarkerGroup {
    int x = 0;
    int first = 0; // index into VMarkers of the group's first marker
    int count = 0; // markers in the group
    QString text;
    QRect textRect;
};
std::vector<TMarkerGroup> markerGroups(const TGrafModel &model, const TGrafMapping &mapping, const QFontMetrics &fm);

// The colour the markers are drawn in: MarkerColor, unless a line drawn is too like it;
// then the first of a few that stand apart from every line drawn and from the grid.
QColor markerColourOf(const TGrafModel &model);

// The X of the marker after (forward) or before the centre of the visible X range, for N
// and Shift+N; nothing when there is none that way. A marker at the centre itself (within
// a millionth of the view) is the one shown, not the next.
std::optional<double> adjacentMarkerX(const TGrafModel &model, bool forward);
