#pragma once

#include <QString>

// Number texts shared by the panels and the status monitor. They never depend on the
// user's locale: the decimal point is always ".".

// Nearest integer, halves to the even neighbour (12.5 -> 12, 37.5 -> 38).
long long roundHalfEven(double v);

// Fixed-point text with `decimals` decimals (no point when 0), halves rounded away from
// zero, a leading "-" when the rounded value is negative, padded on the left with blanks
// to `minWidth` and never cut. The rounding works on the value's 15-significant-digit
// decimal form, so a value such as 0.15 (stored as 0.1499999...) rounds to 0.2 as a
// person reading the number expects.
QString formatFixed(double v, int decimals, int minWidth = 0);

// Eight upper-case hexadecimal digits, as checksums are shown.
QString hex8(quint32 v);
