/*
 * Converts between axis values and pixels for the 2D plot, lane bands and the 3D projection,
 * clamping pixel results so extreme or non-finite values still give usable integers.
 */
#include "grafmapping.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPixelLimit = 1 << 24; // far outside any screen, still exact in float math
}

double halfSpan(double start, double slut)
{
    return std::fabs(slut / 2 - start / 2);
}

double axisFactor(double pixels, double start, double slut)
{
    const double span = slut - start;
    // When both ends are finite but their difference overflows, halving each end first keeps the
    // span finite: from -1e308 to 1e308 gives pixels/2 over 1e308.
    if (std::isinf(span) && std::isfinite(start) && std::isfinite(slut))
        return (pixels / 2) / (slut / 2 - start / 2);
    return pixels / span;
}

int truncPixel(double v)
{
    // NaN maps to pixel 0, since clamp cannot order it.
    if (std::isnan(v))
        return 0;
    return int(std::clamp(std::trunc(v), -kPixelLimit, kPixelLimit));
}

int TGrafMapping::ToPixelX(double x) const
{
    return roundPixel(XFactor * x) + XOrigin;
}

int TGrafMapping::ToPixelY(double y) const
{
    // Subtracted because pixel rows grow downward while axis values grow upward.
    return YOrigin - roundPixel(YFactor * y);
}

double TGrafMapping::FromPixelX(double px) const
{
    return (px - XOrigin) / XFactor;
}

double TGrafMapping::FromPixelY(double py) const
{
    return (YOrigin - py) / YFactor;
}

int TGrafMapping::ScreenX3D(double x, double z, double y) const
{
    Q_UNUSED(z);
    return roundPixel((XFactor * x - DepthX * y + XOrigin) * ViewZoom);
}

int TGrafMapping::ScreenY3D(double x, double z, double y) const
{
    return roundPixel(YOrigin - (YFactor * z + DepthY * y) + XFactor * x * XSlope);
}

int TLaneMapping::ToPixelY(double y) const
{
    return YOrigin - roundPixel(YFactor * y);
}

double TLaneMapping::FromPixelY(double py) const
{
    return (YOrigin - py) / YFactor;
}
