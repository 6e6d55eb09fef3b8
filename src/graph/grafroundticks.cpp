#include "grafroundticks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Past these a label in plain decimals would be wider than any graph.
constexpr double kPlainLimit = 1e15;
constexpr double kSmallestPlainStep = 1e-9;
// Finer than this a time label gains no decimals: a recording's clock counts milliseconds.
constexpr int kMostTimeDecimals = 6;

// The tick values of a step: every multiple of it, shifted by `base`, inside [lo, hi].
// A value computed from an integer multiple, never summed step by step, so no error
// creeps in along the axis. Nothing when there would be more than `most` + 1.
bool multiples(double lo, double hi, double step, double base, int most, std::vector<double> &out)
{
    out.clear();
    const double first = std::ceil((lo + base) / step - 1e-9), last = std::floor((hi + base) / step + 1e-9);
    if (!std::isfinite(first) || !std::isfinite(last))
        return false;
    if (last - first + 1 > most + 1)
        return false;
    for (double k = first; k <= last; ++k) {
        const double v = k * step - base;
        out.push_back(v == 0 ? 0.0 : v); // never -0
    }
    return true;
}

} // namespace

double roundStepAtLeast(double least)
{
    if (!(least > 0) || !std::isfinite(least))
        return 0;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double m : {1.0, 2.0, 5.0, 10.0, 20.0}) {
        const double s = m * power;
        if (s >= least * (1 - 1e-12))
            return std::isfinite(s) && s > 0 ? s : 0;
    }
    return 0;
}

TRoundTicks roundTicks(double lo, double hi, int most)
{
    TRoundTicks ticks;
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo == hi)
        return ticks;
    if (lo > hi)
        std::swap(lo, hi);
    most = std::max(1, most);
    const double span = hi - lo;
    // Ends further apart than a double holds: each end's share of the step, summed.
    double step = roundStepAtLeast(std::isfinite(span) ? span / most : hi / most - lo / most);
    // The multiples may come out one more than the span says where the ends lie on them;
    // the next round step then does.
    for (int tries = 0; tries < 4 && step > 0; ++tries) {
        if (multiples(lo, hi, step, 0, most, ticks.values)) {
            ticks.step = step;
            return ticks;
        }
        step = roundStepAtLeast(step * 1.5);
    }
    ticks.values.clear();
    return ticks;
}

int roundStepDecimals(double step)
{
    if (!(step > 0) || !std::isfinite(step) || step >= 1)
        return 0;
    return std::max(0, -int(std::floor(std::log10(step) + 1e-9)));
}

QString roundTickText(double value, double step)
{
    if (std::abs(value) < std::abs(step) * 1e-6)
        value = 0; // a multiple that came out a hair beside zero
    if (std::abs(value) >= kPlainLimit || (step > 0 && step < kSmallestPlainStep) || !std::isfinite(step)) {
        if (value == 0)
            return QStringLiteral("0");
        // The significant digits from the value's first down to the step's.
        const double top = std::floor(std::log10(std::max(std::abs(value), std::abs(step))));
        const double bottom = std::isfinite(step) && step > 0 ? std::floor(std::log10(step) + 1e-9) : top;
        const int digits = int(std::clamp(top - bottom + 1, 1.0, 17.0));
        return QString::number(value, 'g', digits);
    }
    QString text = QString::number(value, 'f', roundStepDecimals(step));
    if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size() - 1)
        text.remove(0, 1); // "-0.00"
    return text;
}

namespace {

// A round time step of at least `least` seconds.
double timeStepAtLeast(double least)
{
    if (!(least > 0) || !std::isfinite(least))
        return 0;
    if (least <= 1)
        return std::min(1.0, roundStepAtLeast(least));
    static constexpr std::array<double, 18> kSteps{1,   2,   5,    10,   15,   30,    60,    120,   300,
                                                   600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
    for (const double s : kSteps) {
        if (s >= least)
            return s;
    }
    const double days = roundStepAtLeast(least / 86400) * 86400; // 1, 2, 5, 10 ... days
    return std::isfinite(days) ? days : 0;
}

} // namespace

TRoundTicks timeTicks(double lo, double hi, int most, const TTimeAxis &time)
{
    if (!time.on())
        return roundTicks(lo, hi, most);
    TRoundTicks ticks;
    if (!std::isfinite(lo) || !std::isfinite(hi) || lo == hi)
        return ticks;
    if (lo > hi)
        std::swap(lo, hi);
    most = std::max(1, most);
    const double base = time.mode == TTimeAxis::Clock && std::isfinite(time.clockAtZero) ? time.clockAtZero : 0;
    const double span = hi - lo;
    if (!std::isfinite(span) || !std::isfinite(lo + base) || !std::isfinite(hi + base))
        return roundTicks(lo, hi, most); // no time a clock shows: the plain round ticks
    double step = timeStepAtLeast(span / most);
    for (int tries = 0; tries < 4 && step > 0; ++tries) {
        if (multiples(lo, hi, step, base, most, ticks.values)) {
            ticks.step = step;
            return ticks;
        }
        step = timeStepAtLeast(step * 1.01);
    }
    ticks.values.clear();
    return ticks;
}

QString timeTickText(double value, double step, const TTimeAxis &time)
{
    const double t = time.mode == TTimeAxis::Clock ? time.clockAtZero + value : value;
    // A time further away than some thirty thousand years is no time a recording has: its
    // number, as the plain axis writes it.
    if (!time.on() || !std::isfinite(t) || std::abs(t) >= 1e12)
        return roundTickText(value, step);
    const int decimals = std::min(kMostTimeDecimals, roundStepDecimals(step));
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Whole units of the last decimal, so 59.96 s with one decimal is 1:00.0, never 0:60.0.
    qint64 units = std::llround(t * double(scale));
    QString sign;
    if (time.mode == TTimeAxis::Clock) {
        const qint64 day = 86400 * scale;
        units = ((units % day) + day) % day;
    } else if (units < 0) {
        sign = QStringLiteral("-");
        units = -units;
    }
    const qint64 fraction = units % scale, seconds = units / scale;
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString text;
    if (time.mode == TTimeAxis::Clock)
        text = two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s);
    else if (h > 0)
        text = QString::number(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s);
    else
        text = two(m) + QLatin1Char(':') + two(s);
    if (decimals > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    return sign + text;
}
