#pragma once

#include "graflook.h"

#include <QList>
#include <QString>

#include <QSize>

class QFontMetrics;
class QPainter;

// Draws the 2D graph up to its lines: the label strips with the axis labels, the plot
// area's background and frame, and the grid with its tick labels. Fills in the 2D part of
// `mapping` (factors and origins; the margins and the plot area must already be set) and
// returns whether the axes give a usable scale, without which no grid or line is drawn.
bool paintFrame2D(QPainter &painter, const TGrafModel &model, const TGrafLook &look, const QSize &size,
                  const QFontMetrics &fm, TGrafMapping &mapping);

// Lane mode (graflanes.cpp). The title beside a lane: the line's name and its lane's unit.
QString laneTitle(const TGrafModel &model, int line);
// The width of the label strip left of the bands: the widest tick label or lane title.
int laneLeftMargin(const TGrafModel &model, const QFontMetrics &fm, int plotHeight);
// The bands of the lanes inside the plot area `plot`, top first, a gap between two.
QList<TLaneMapping> layLanes(const TGrafModel &model, const QRect &plot);
// The whole picture's mapping narrowed to one band: PlotBox the band, Y the lane's.
TGrafMapping laneMapping(const TGrafMapping &whole, const TLaneMapping &lane);
// Draws the label strips, every band with its frame, grid, labels and line, and the shared
// X axis's labels below the last band. Fills in X's mapping and `mapping.Lanes`; returns
// whether X gives a usable scale.
bool paintLanes2D(QPainter &painter, const TGrafModel &model, const TGrafLook &look, const QSize &size,
                  const QFontMetrics &fm, TGrafMapping &mapping, const TRenderOptions &options);
