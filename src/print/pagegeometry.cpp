#include "pagegeometry.h"

#include <cmath>

int mmToPagePixels(double mm)
{
    return static_cast<int>(std::lround(mm / 25.4 * TPageGeometry::kDpi));
}

QRect pagePrintableArea()
{
    const int m = mmToPagePixels(TPageGeometry::kMarginMm);
    return QRect(m, m, TPageGeometry::kWidth - 2 * m, TPageGeometry::kHeight - 2 * m);
}
