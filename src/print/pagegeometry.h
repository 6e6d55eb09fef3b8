#pragma once

// The print preview's page: A4 landscape with 10 mm margins, measured in page pixels of
// 96 per inch (1123 by 794). Margins in pixels depend on the pixels per inch they are
// taken at, which on screen is the preview window's.
struct TPageGeometry {
    static constexpr int kDpi = 96;
    static constexpr int kWidth = 1123;
    static constexpr int kHeight = 794;
    static constexpr double kMarginMm = 10.0;
    static constexpr double kMarginInch = kMarginMm / 25.4;
};

// Rounds a pixel measure to the nearest integer, an exact half to the even neighbour.
int roundPixels(double value);

// One margin in pixels at `ppi`, unrounded: the layout compares against this exact edge.
double marginPixels(int ppi);

// One margin in whole pixels at `ppi` (38 at 96 pixels per inch).
int marginPixelsRounded(int ppi);
