#pragma once

#include <QString>

#include <vector>

// Ticks a person reads at a glance: steps of 1, 2 or 5 times a power of ten, with labels
// that have as many decimals as the step needs (779.0 / 804.0 / 829.0 becomes 780 / 790 /
// 800). A time axis steps by round times (1, 2, 5, 10, 15, 30 s, 1, 2, 5, 10, 15, 30 min,
// 1, 2, 3, 6, 12 h, days) and is labelled as a clock or as the time elapsed. Widget-free:
// the graph's paint asks this how many ticks its labels leave room for.

// How an axis's values are labelled as time. The values are seconds; a clock shows the
// time of day of `clockAtZero` + value (seconds since 1970 in the offset the clock was
// read in, so the time of day is that value modulo a day); elapsed time shows the value
// itself as mm:ss, or h:mm:ss from an hour on.
struct TTimeAxis {
    enum Mode { Off, Clock, Elapsed };
    Mode mode = Off;
    double clockAtZero = 0;

    bool on() const { return mode != Off; }
    bool operator==(const TTimeAxis &) const = default;
};

// The ticks of one axis: the step and each tick's value, rising.
struct TRoundTicks {
    double step = 0;            // 0: no usable ticks (a range with an end that is no number)
    std::vector<double> values; // multiples of the step (round times of day on a clock)
};

// The smallest step of 1, 2 or 5 times a power of ten that is at least `least` (> 0);
// 0 when there is none (`least` no positive number, or beyond the largest double).
double roundStepAtLeast(double least);

// The ticks of the range from `lo` to `hi` (either order): the smallest round step of
// which the range spans at most `most` (at least 1), a tick at every multiple of it inside
// the range, ends included (so at most `most` + 1 ticks). Ranges whose ends lie further apart than a double holds still get their
// ticks.
TRoundTicks roundTicks(double lo, double hi, int most);

// Decimals that a step of 1, 2 or 5 times 10^n needs: 0 from 1 upwards, -n below.
int roundStepDecimals(double step);

// A tick's label: the value with as many decimals as the step needs ("912.75" for a
// step of 0.05), never "-0"; in exponent notation, with the digits that tell ticks apart,
// for values from 1e15 on and steps below 1e-9, where plain decimals would be too wide.
QString roundTickText(double value, double step);

// The time ticks of the range: the smallest round time step (see above; below a second a
// round step of decimals) of which the range spans at most `most`, each at a multiple of the step
// of the clock's time of day (or of the elapsed time).
TRoundTicks timeTicks(double lo, double hi, int most, const TTimeAxis &time);

// A time tick's label: "hh:mm:ss" on a clock, "mm:ss" or "h:mm:ss" elapsed, with the
// tenths, hundredths ... that a step below a second needs ("14:03:22.5").
QString timeTickText(double value, double step, const TTimeAxis &time);
