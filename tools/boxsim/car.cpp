/*
 * Simulates a car accelerating along a straight road. A power curve maps engine RPM to kilowatts
 * through a smooth monotone interpolation. `parsePowerCurve` builds the curve from text.
 * `CarModel` integrates speed forward in time from it: pedal down drives with the curve's power
 * against drag and rolling resistance, and pedal up slows at a fixed rate. Speed always stays
 * between the speeds of the curve's lowest and highest RPM.
 */
#include "car.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace boxsim {

namespace {

constexpr double kGravity = 9.80665;
constexpr double kDryAirConstant = 287.05;
constexpr double kStep = 0.001; // seconds

} // namespace

// On any rejection the old curve is left untouched, since the members are assigned only at the
// end.
bool PowerCurve::set(std::vector<std::pair<double, double>> points)
{
    const size_t n = points.size();
    if (n < 2)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (!(points[i].first > 0) || !(points[i].second >= 0) || !std::isfinite(points[i].first)
            || !std::isfinite(points[i].second))
            return false;
        if (i > 0 && !(points[i].first > points[i - 1].first))
            return false;
    }
    // Fritsch-Carlson: the mean of the neighbouring secants, zero where they change sign,
    // cut back where they would make the piece overshoot.
    std::vector<double> d(n - 1), m(n);
    for (size_t i = 0; i + 1 < n; ++i)
        d[i] = (points[i + 1].second - points[i].second) / (points[i + 1].first - points[i].first);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    for (size_t i = 1; i + 1 < n; ++i)
        m[i] = d[i - 1] * d[i] <= 0 ? 0 : (d[i - 1] + d[i]) / 2;
    // Example: points (1000,10), (2000,30), (3000,30) give secants 0.02 and 0. The middle slope is
    // 0 because their product is 0. The flat second piece then zeroes both its ends, so the curve
    // never rises above 30.
    for (size_t i = 0; i + 1 < n; ++i) {
        if (d[i] == 0) {
            m[i] = m[i + 1] = 0;
            continue;
        }
        const double a = m[i] / d[i], b = m[i + 1] / d[i];
        if (a * a + b * b > 9) {
            const double tau = 3 / std::sqrt(a * a + b * b);
            m[i] = tau * a * d[i];
            m[i + 1] = tau * b * d[i];
        }
    }
    points_ = std::move(points);
    slopes_ = std::move(m);
    return true;
}

// Needs a curve that `set` accepted. Outside its range the end power is held.
double PowerCurve::kwAt(double rpm) const
{
    if (rpm <= points_.front().first)
        return points_.front().second;
    if (rpm >= points_.back().first)
        return points_.back().second;
    size_t i = 0;
    while (rpm > points_[i + 1].first)
        ++i;
    const double h = points_[i + 1].first - points_[i].first, t = (rpm - points_[i].first) / h;
    const double t2 = t * t, t3 = t2 * t;
    // Hermite basis: with the example's first piece at 1500 rpm (t = 0.5), this gives 0.5·10 +
    // 0.125·1000·0.02 + 0.5·30 − 0.125·1000·0 = 22.5 kW.
    return (2 * t3 - 3 * t2 + 1) * points_[i].second + (t3 - 2 * t2 + t) * h * slopes_[i]
        + (-2 * t3 + 3 * t2) * points_[i + 1].second + (t3 - t2) * h * slopes_[i + 1];
}

// Reads "rpm:kw" pairs separated by commas, each number filling its side exactly. Because the text
// left after a trailing comma is empty, the loop ends and a trailing comma is accepted. An empty
// part between two commas is rejected.
bool parsePowerCurve(std::string_view text, PowerCurve &out)
{
    std::vector<std::pair<double, double>> points;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string part(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t colon = part.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 >= part.size())
            return false;
        char *end = nullptr;
        const double rpm = std::strtod(part.c_str(), &end);
        if (end != part.c_str() + colon)
            return false;
        const double kw = std::strtod(part.c_str() + colon + 1, &end);
        if (end != part.c_str() + part.size())
            return false;
        points.emplace_back(rpm, kw);
    }
    return out.set(std::move(points));
}

CarModel::CarModel(CarSetup setup)
    : setup_(std::move(setup))
{
    // Starts at the speed of the lowest RPM: 1000 rpm at 40 rpm per km/h is 25 km/h, about 6.94
    // m/s.
    v_ = setup_.curve.lowestRpm() / setup_.rpmPerKmh / 3.6;
}

double CarModel::acceleration(double v, double rho) const
{
    const double rpm = v * 3.6 * setup_.rpmPerKmh;
    // Near standstill the force of a finite power grows without bound: it is held at that of
    // half a metre a second.
    const double drive = setup_.curve.kwAt(rpm) * 1000 / std::max(v, 0.5);
    return (drive - 0.5 * rho * setup_.cda * v * v - setup_.crr * setup_.mass * kGravity) / setup_.mass;
}

void CarModel::advanceTo(double seconds, bool pedal, double airCelsius)
{
    // Air density from the ideal gas law at the given temperature.
    const double rho = kPressureHpa * 100 / (kDryAirConstant * (airCelsius + 273.15));
    const double lowest = setup_.curve.lowestRpm() / setup_.rpmPerKmh / 3.6;
    const double highest = setup_.curve.highestRpm() / setup_.rpmPerKmh / 3.6;
    // Time only moves forward; a target at or before `t_` leaves the car as it is. The last step
    // is shortened to land exactly on `seconds`.
    while (t_ < seconds) {
        const double dt = std::min(kStep, seconds - t_);
        if (pedal) {
            // Fourth-order Runge-Kutta in steps of at most one millisecond.
            const double k1 = acceleration(v_, rho), k2 = acceleration(v_ + dt / 2 * k1, rho),
                         k3 = acceleration(v_ + dt / 2 * k2, rho), k4 = acceleration(v_ + dt * k3, rho);
            v_ = std::min(highest, v_ + dt / 6 * (k1 + 2 * k2 + 2 * k3 + k4));
        } else {
            v_ = std::max(lowest, v_ - kBrakingMs2 * dt);
        }
        v_ = std::max(v_, 0.0);
        t_ += dt;
    }
}

} // namespace boxsim
