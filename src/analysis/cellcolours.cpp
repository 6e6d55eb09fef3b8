/*
 * Maps values to cell colours and cell text: a sequential scale shared with the scatter, a
 * diverging scale from white to blue or red for signed values, black or white text chosen by the
 * background's brightness, and short number text that fits a cell.
 */
#include "cellcolours.h"

#include "grafscatter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Linear blend of each channel, with f running from 0 (a) to 1 (b), rounded to whole values.
QColor mix(const std::array<int, 3> &a, const std::array<int, 3> &b, double f)
{
    return QColor(int(std::lround(a[0] + (b[0] - a[0]) * f)), int(std::lround(a[1] + (b[1] - a[1]) * f)),
                  int(std::lround(a[2] + (b[2] - a[2]) * f)));
}

} // namespace

QColor sequentialColour(double t)
{
    // The scatter's scale, so that a value looks the same in both windows.
    return QColor::fromRgb(scatterColour(std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0, 0.0, 1.0));
}

QColor divergingColour(double t)
{
    // NaN and infinities show as the neutral white of 0.
    if (!std::isfinite(t))
        t = 0;
    t = std::clamp(t, -1.0, 1.0);
    constexpr std::array<int, 3> white{247, 247, 247}, blue{33, 102, 172}, red{178, 24, 43};
    // -1 is full blue and 1 full red: t = 0.5 gives red 247 + (178 - 247) × 0.5 = 212.5, rounded
    // to 213.
    return t < 0 ? mix(white, blue, -t) : mix(white, red, t);
}

QColor textColourOn(const QColor &background)
{
    const double luminance = 0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    // Weighted brightness: the white 247 gives 247 and black text, while full blue (33, 102, 172)
    // gives about 89 and white text.
    return luminance > 140 ? Qt::black : Qt::white;
}

QString cellNumber(double v)
{
    if (std::isnan(v))
        return QStringLiteral("nan");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    const double a = std::fabs(v);
    // Digits up to the point would not fit a cell from 1e15 on.
    if (a >= 1e15)
        return QString::number(v, 'g', 3);
    // Fewer decimals as the value grows: 3.14159 gives "3.14", 42.37 gives "42.4", 123.6 gives
    // "124".
    const int decimals = a >= 100 ? 0 : a >= 10 ? 1 : 2;
    QString s = QString::number(v, 'f', decimals);
    // Small negatives round to a "-0" form; the sign is dropped, so -0.001 shows as "0.00".
    if (s == QLatin1String("-0") || s == QLatin1String("-0.0") || s == QLatin1String("-0.00"))
        s.remove(0, 1);
    return s;
}
