#pragma once

#include "drive.h"
#include "pulls.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <vector>

// Power and torque at the wheels estimated from a full-load pull: the car's mass, drag and
// rolling resistance, and the speed's rate, give the force that drives the car; times the
// speed, the power the wheels put down.
//
// - The speed (an expression in km/h, Road_Speed unless told) is smoothed by a local
//   quadratic fit (Savitzky-Golay on the rows' own times): for each row a least-squares
//   parabola through the rows within 0.5 s of it (at least its five nearest rows), whose
//   value is the smoothed speed v and whose slope is the rate a.
// - P = v * (m * a + 1/2 * rho * CdA * v^2 + Crr * m * g), g = 9.80665 m/s^2.
// - rho, the air's density, from the pressure and the pull's mean air temperature (the
//   recording's Air_Temp) as an ideal gas of dry air: rho = p / (R * T), R = 287.05 J/(kg K);
//   20 degrees where the recording has no air temperature (1.2041 kg/m^3 at 1013.25 hPa).
// - The curve: the rows' power in the order of their RPM (rows of one RPM merged into their
//   mean), interpolated linearly at every multiple of 100 RPM from the pull's lowest RPM to
//   its highest. The torque is the engine's that gives that power at that RPM:
//   T = P / (2 pi RPM / 60).
// - The peaks are taken away from the first and last half second of the pull, where the
//   fit sees one side only and the pedal is still moving.

// The car a pull is driven by. A mass of 0 means no car has been given.
struct TCar {
    Q_DECLARE_TR_FUNCTIONS(TCar)

public:
    double mass = 0;                              // kg, with driver and fuel
    double cda = 0.65;                            // drag area, m^2
    double crr = 0.013;                           // rolling resistance coefficient
    double pressure = 1013.25;                    // air pressure, hPa
    QString speed = QStringLiteral("Road_Speed"); // the road speed in km/h: a column or an expression

    bool isSet() const { return mass > 0; }
    // Why the values cannot be used ("massen skal være over 0 kg"); empty when they can.
    QString problem() const;
    bool operator==(const TCar &) const = default;
};

inline constexpr double kGravity = 9.80665;       // m/s^2
inline constexpr double kDryAirConstant = 287.05; // J/(kg K)
inline constexpr double kStandardAirCelsius = 20; // where a recording has no air temperature
inline constexpr double kKwPerHk = 0.73549875;    // one metric horsepower in kW
inline constexpr double kSmoothingSeconds = 0.5;  // the fit's reach on either side of a row
inline constexpr int kSmoothingLeastRows = 5;     // the fewest rows a fit takes
inline constexpr double kCurveStepRpm = 100;
inline constexpr double kLeastSpeedRiseKmh = 1; // less than this over a pull: the speed does not rise

// The density of dry air in kg/m^3 at `pressureHpa` and `celsius`.
double airDensity(double pressureHpa, double celsius);

struct TPowerPoint {
    double rpm = 0;
    double kw = 0;
    double nm = 0;
    bool inner = false; // away from the first and last half second of the pull
};

struct TPowerCurve {
    std::vector<TPowerPoint> points; // every 100 RPM inside the pull, rising
    QString problem;                 // why there is no curve; empty when there is one
    double density = 0;              // the air's, kg/m^3
    bool airTemperature = false;     // the density came from the recording's air temperature
    double peakKw = 0, peakKwRpm = 0;
    double peakNm = 0, peakNmRpm = 0;

    bool ok() const { return problem.isEmpty() && !points.empty(); }
    double peakHk() const { return peakKw / kKwPerHk; }
};

// The smoothed speed (m/s) and its rate (m/s^2) at each of `seconds`, from `speeds` (m/s)
// at those times, by the local quadratic fit above. Both NaN where fewer than three rows
// make the fit.
void smoothSpeed(const std::vector<double> &seconds, const std::vector<double> &speeds, std::vector<double> &smoothed,
                 std::vector<double> &rate);

// The estimate for one pull found in `drive` (its RPM read as `settings.rpm`). A pull with
// no speed, or whose speed does not rise, gives no points and says why in `problem`.
TPowerCurve estimatePower(const TDrive &drive, const TPull &pull, const TCar &car, const TPullSettings &settings = {});

// The curves of pulls as the command line writes them (each pull with its curve, in the
// same order). CSV: file,start,rpm,power_kw,torque_nm, a row per 100 RPM per pull. JSON: the
// car, the pedal condition and each pull with its peaks and points, or its problem. Text:
// each pull's peaks, or why it has none.
QByteArray powerCsv(const std::vector<TPull> &pulls, const std::vector<TPowerCurve> &curves);
QByteArray powerJson(const std::vector<TPull> &pulls, const std::vector<TPowerCurve> &curves, const TCar &car,
                     const TPullSettings &settings);
QByteArray powerText(const std::vector<TPull> &pulls, const std::vector<TPowerCurve> &curves, const TCar &car,
                     const TPullSettings &settings);

// The two values a pulls overlay offers besides the columns.
enum class TPowerValue { None, Power, Torque };

// A pull's curve as an overlay line: RPM as X, kW or Nm as Y. Its rows are empty: a point
// of the curve is no row of the drive.
TPullLine powerLine(const TPull &pull, const TPowerCurve &curve, TPowerValue value);
