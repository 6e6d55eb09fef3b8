/*
 * Turns doubles into integers and fixed-point texts without the locale. roundHalfEven clamps and
 * rounds through nearbyint. formatFixed takes the 15 significant digits of printf's exponent form,
 * rounds them as decimal text with a carry, and lays them out around the point.
 */
#include "numberformat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

long long roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Just below the long long maximum (about 9.22e18), so the cast below stays defined.
    constexpr double limit = 9.0e18;
    if (v > limit)
        return static_cast<long long>(limit);
    if (v < -limit)
        return static_cast<long long>(-limit);
    // nearbyint follows the default rounding mode, round-to-nearest-even.
    return static_cast<long long>(std::nearbyint(v));
}

QString formatFixed(double v, int decimals, int minWidth)
{
    if (decimals < 0)
        decimals = 0;
    QString text;
    if (!std::isfinite(v)) {
        text = std::isnan(v) ? QStringLiteral("NAN") : (v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"));
    } else {
        const bool negative = v < 0;
        char buf[64];
        // Works on the magnitude, so halves round away from zero and the sign is added last. For
        // example, 0.15 gives "1.50000000000000e-01": digits 150000000000000, exponent -1,
        // pointPos 0.
        std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
        // buf: d.dddddddddddddde[+-]XX -> 15 digits, value = 0.digits x 10^(exp + 1)
        std::string digits;
        digits.push_back(buf[0]);
        digits.append(buf + 2, 14);
        int pointPos = std::atoi(buf + 17) + 1; // digits before the decimal point
        const int keep = pointPos + decimals;   // digits that stay after rounding
        // Every digit lies below the last kept decimal. For example, 0.0004 with two decimals has
        // pointPos -3 and keep -1, and gives 0.00.
        if (keep < 0) {
            digits.clear();
        } else if (keep < static_cast<int>(digits.size())) {
            const bool up = digits[keep] >= '5';
            digits.resize(keep);
            if (up) {
                int i = keep - 1;
                for (; i >= 0; --i) {
                    if (digits[i] == '9') {
                        digits[i] = '0';
                    } else {
                        ++digits[i];
                        break;
                    }
                }
                // The carry ran past the first digit. For example, 0.006 with two decimals has
                // keep 0, becomes digit 1 at pointPos -1, and gives 0.01. Likewise, 9.96 with one
                // decimal gives 10.0.
                if (i < 0) {
                    digits.insert(digits.begin(), '1');
                    ++pointPos;
                }
            }
        }
        // Lay the digits out around the decimal point.
        std::string intPart, fracPart;
        for (int i = 0; i < pointPos; ++i)
            intPart.push_back(i < static_cast<int>(digits.size()) ? digits[i] : '0');
        for (int i = 0; i < decimals; ++i) {
            const int idx = pointPos + i;
            fracPart.push_back(idx >= 0 && idx < static_cast<int>(digits.size()) ? digits[idx] : '0');
        }
        const auto firstNonZero = intPart.find_first_not_of('0');
        intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
        // A value that rounds to all zeros, such as -0.001 with two decimals, loses its sign.
        const bool isZero = intPart == "0" && fracPart.find_first_not_of('0') == std::string::npos;
        std::string out = (negative && !isZero) ? "-" : "";
        out += intPart;
        if (decimals > 0)
            out += "." + fracPart;
        text = QString::fromLatin1(out.c_str());
    }
    if (text.size() < minWidth)
        text = QString(minWidth - text.size(), QLatin1Char(' ')) + text;
    return text;
}

QString hex8(quint32 v)
{
    return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}
