#pragma once

#include <QRect>

// The print preview's page: A4 landscape at 96 pixels per inch with 10 mm margins.
struct TPageGeometry {
    static constexpr int kDpi = 96;
    static constexpr int kWidth = 1123;
    static constexpr int kHeight = 794;
    static constexpr double kMarginMm = 10.0;
};

// Millimetres to page pixels, rounded to the nearest pixel.
int mmToPagePixels(double mm);

// The printable area inside the margins, in page pixels.
QRect pagePrintableArea();
