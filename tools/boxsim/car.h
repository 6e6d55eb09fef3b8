#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace boxsim {

// The power at the wheels over RPM, through the points the command line gives
// ("1500:40,3000:80,5500:120") as an engine's curve is, without corners: a monotone cubic
// (Fritsch-Carlson), which never overshoots its points and is flat at a peak. Below the
// first point and above the last it holds their power.
class PowerCurve
{
public:
    // Points of rising RPM, each with a power of 0 kW or more; false when they are not.
    bool set(std::vector<std::pair<double, double>> points);
    double kwAt(double rpm) const;
    double lowestRpm() const { return points_.front().first; }
    double highestRpm() const { return points_.back().first; }
    bool empty() const { return points_.empty(); }

private:
    std::vector<std::pair<double, double>> points_;
    std::vector<double> slopes_; // kW per RPM at each point
};

// "RPM:KW,RPM:KW,...": at least two points, RPM rising.
bool parsePowerCurve(std::string_view text, PowerCurve &out);

// The car as --car, --power-curve and --gear-ratio set it up.
struct CarSetup {
    double mass = 0; // kg
    double cda = 0;  // m^2
    double crr = 0;
    double rpmPerKmh = 0; // the gear: engine RPM at 1 km/h
    PowerCurve curve;
};

// The moving engine's car: its speed follows the physics of a car driven by the power
// curve at the wheels while the pedal is down,
//   m * dv/dt = P(RPM) / v - 1/2 * rho * CdA * v^2 - Crr * m * g,  RPM = v * gear,
// integrated by fourth-order Runge-Kutta in steps of at most a millisecond; rho is the air's
// density (dry air at 1013.25 hPa and the engine's air temperature). With the pedal up the
// driver brakes at 3 m/s^2 down to the speed of the curve's lowest RPM and holds it there,
// where the car also starts. At the curve's highest RPM the limiter holds the speed.
class CarModel
{
public:
    explicit CarModel(CarSetup setup);

    // Moves the car on to `seconds` (since the first status request).
    void advanceTo(double seconds, bool pedal, double airCelsius);
    double kmh() const { return v_ * 3.6; }
    double rpm() const { return v_ * 3.6 * setup_.rpmPerKmh; }

    static constexpr double kPressureHpa = 1013.25;
    static constexpr double kBrakingMs2 = 3;

private:
    double acceleration(double v, double rho) const;

    CarSetup setup_;
    double v_ = 0; // m/s
    double t_ = 0;
};

} // namespace boxsim
