/*
 * Turns the page margin into pixels and rounds pixel measures.
 */
#include "pagegeometry.h"

#include <cmath>

int roundPixels(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double result = lower;
    // A half moves up only from an odd floor, so 2.5 gives 2 and 3.5 gives 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        result = lower + 1.0;
    return static_cast<int>(result);
}

double marginPixels(int ppi)
{
    return TPageGeometry::kMarginInch * ppi;
}

int marginPixelsRounded(int ppi)
{
    return roundPixels(marginPixels(ppi));
}
