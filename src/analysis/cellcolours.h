#pragma once

#include <QColor>
#include <QString>

// The colours of the cell tables' cells. Values run on the scatter's perceptual scale
// (viridis: dark violet through teal to yellow), so that equal steps of a value look like
// equal steps of colour and the scale reads the same in grey print. Differences run on a
// diverging scale: blue below zero, white at zero, red above, deeper the larger the
// difference.

// `t` from 0 (the lowest value) to 1 (the highest); clamped.
QColor sequentialColour(double t);
// `t` from -1 (the largest fall) through 0 to 1 (the largest rise); clamped.
QColor divergingColour(double t);
// Black or white, whichever reads better on `background`.
QColor textColourOn(const QColor &background);

// A cell's number as the grid shows it: fewer decimals the larger the value, in exponent
// notation from 1e15 on; inf, -inf or nan for a value that is not finite.
QString cellNumber(double v);
