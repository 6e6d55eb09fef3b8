#pragma once

#include "graflook.h"
#include "grafticks.h"

#include <QSize>

class QPainter;

// Draws the graph on any paint device: a widget, an image for a test, a bitmap to save or
// print. Reads the model and changes nothing in it; returns the mapping the picture was
// drawn with (margins, plot area, factors, origins, the 3D projection).
TGrafMapping PaintGraf(QPainter &painter, const TGrafModel &model, const QSize &size, const TRenderOptions &options = {});
