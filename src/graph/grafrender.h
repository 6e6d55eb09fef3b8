#pragma once

#include "grafmodel.h"

#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

struct TRenderOptions {
    // Draw long lines per pixel column (first, lowest, highest and last point of each
    // column): the same picture as drawing every point, at a cost that follows the width.
    bool decimate = true;
};

// Draws the graph on any paint device: a widget, an image for a test, a bitmap to save or
// print. Updates the model's mapping (margins, factors, origins, the 3D horizon).
void PaintGraf(QPainter &painter, TGrafModel &model, const QSize &size, const TRenderOptions &options = {});

// The plot area of a 2D graph of this size after the margins of the last paint.
QRect plotBoxRect(const TGrafModel &model, const QSize &size);

// Text of a Y tick label: wide enough for the axis's largest magnitude and its sign, with
// up to 4 significant places of decimals when the step has a fraction.
QString FormatYLabel(const TGrafModel &model, double value);

// Text of an X tick label: an integer when the step is whole, else one decimal when the
// range reaches above 10 and two below.
QString xTickText(double step, double value, double high);

// The grid step for a range: the stored resolution (or a tenth of the range when it is 0),
// doubled while the range holds `many` steps or more, halved while it holds `few` or
// fewer. 0 when the range or the step gives no usable grid.
double gridStep(double resolution, double start, double slut, double many, double few);
