#include "power.h"

#include "expressions.h"
#include "textescape.h"
#include "textformats.h"

#include <algorithm>
#include <cmath>
#include <numbers>

QString TCar::problem() const
{
    if (!(mass > 0) || !std::isfinite(mass))
        return tr("massen skal være over 0 kg");
    if (!(cda >= 0) || !std::isfinite(cda))
        return tr("luftmodstanden CdA skal være 0 m\u00b2 eller mere");
    if (!(crr >= 0) || !std::isfinite(crr))
        return tr("rullemodstandens koefficient skal være 0 eller mere");
    if (!(pressure > 0) || !std::isfinite(pressure))
        return tr("lufttrykket skal være over 0 hPa");
    if (speed.trimmed().isEmpty())
        return tr("hastigheden skal have et udtryk");
    return QString();
}

double airDensity(double pressureHpa, double celsius)
{
    return pressureHpa * 100 / (kDryAirConstant * (celsius + 273.15));
}

namespace {

// The least-squares parabola through (x, y), x centred on the row fitted: c0 is its value
// at the row, c1 its slope there. False when the points do not fix a parabola.
bool fitParabola(const double *x, const double *y, size_t n, double &c0, double &c1)
{
    double s[5] = {}, b[3] = {};
    for (size_t k = 0; k < n; ++k) {
        double p = 1;
        for (int e = 0; e < 5; ++e) {
            s[e] += p;
            if (e < 3)
                b[e] += p * y[k];
            p *= x[k];
        }
    }
    // The normal equations [s0 s1 s2; s1 s2 s3; s2 s3 s4] c = b, by Cramer's rule.
    const auto det3 = [](double a, double b_, double c, double d, double e, double f, double g, double h, double i) {
        return a * (e * i - f * h) - b_ * (d * i - f * g) + c * (d * h - e * g);
    };
    const double d = det3(s[0], s[1], s[2], s[1], s[2], s[3], s[2], s[3], s[4]);
    // The scale of the determinant: a set of points that (nearly) share their times has none.
    const double scale = s[0] * s[2] * s[4];
    if (!(std::abs(d) > 1e-12 * scale))
        return false;
    c0 = det3(b[0], s[1], s[2], b[1], s[2], s[3], b[2], s[3], s[4]) / d;
    c1 = det3(s[0], b[0], s[2], s[1], b[1], s[3], s[2], b[2], s[4]) / d;
    return std::isfinite(c0) && std::isfinite(c1);
}

QByteArray number(double v)
{
    QByteArray out;
    appendShortestNumber(out, v);
    return out;
}

// A figure rounded to `decimals` as a file writes it.
QByteArray rounded(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return number(std::round(v * scale) / scale + 0.0);
}

} // namespace

void smoothSpeed(const std::vector<double> &seconds, const std::vector<double> &speeds, std::vector<double> &smoothed,
                 std::vector<double> &rate)
{
    const size_t n = seconds.size();
    smoothed.assign(n, kMissing);
    rate.assign(n, kMissing);
    std::vector<double> x, y;
    size_t lo = 0, hi = 0; // the window [lo, hi) of rows within reach of row i
    for (size_t i = 0; i < n; ++i) {
        const double t = seconds[i];
        // A millisecond of slack, so that rows stamped at exactly half a second count.
        while (lo < i && seconds[lo] < t - kSmoothingSeconds - 1e-3)
            ++lo;
        hi = std::max(hi, i + 1);
        while (hi < n && seconds[hi] <= t + kSmoothingSeconds + 1e-3)
            ++hi;
        // Too few rows within reach (at the ends of a pull, or around rows without an
        // answer): the nearest rows are added, whichever side is closer first.
        size_t from = lo, to = hi;
        while (to - from < size_t(kSmoothingLeastRows) && (from > 0 || to < n)) {
            if (from == 0)
                ++to;
            else if (to == n)
                --from;
            else if (t - seconds[from - 1] <= seconds[to] - t)
                --from;
            else
                ++to;
        }
        x.clear();
        y.clear();
        for (size_t j = from; j < to; ++j) {
            x.push_back(seconds[j] - t);
            y.push_back(speeds[j]);
        }
        double c0, c1;
        if (x.size() >= 3 && fitParabola(x.data(), y.data(), x.size(), c0, c1)) {
            smoothed[i] = c0;
            rate[i] = c1;
        }
    }
}

namespace {

QString say(const char *text)
{
    return QCoreApplication::translate("TPowerCurve", text);
}

// The speed and the RPM of every row of the drive; a text saying which cannot be read, or
// an empty one.
QString evaluateInputs(const TDrive &drive, const TCar &car, const TPullSettings &settings, std::vector<double> &speed,
                       std::vector<double> &rpm)
{
    TExprFault fault;
    if (!evaluateExpression(drive, car.speed, speed, &fault))
        return say(QT_TRANSLATE_NOOP("TPowerCurve", "ingen hastighed: \"%1\": %2")).arg(car.speed, fault.text());
    if (!evaluateExpression(drive, settings.rpm, rpm, &fault))
        return say(QT_TRANSLATE_NOOP("TPowerCurve", "ingen RPM: \"%1\": %2")).arg(settings.rpm, fault.text());
    return QString();
}

// The pull's rows that have both a speed and an RPM, with their times and speeds in m/s.
struct TPullRows {
    std::vector<qsizetype> rows;
    std::vector<double> seconds, metres;
};

TPullRows pullRows(const TDrive &drive, const TPull &pull, const std::vector<double> &speed, const std::vector<double> &rpm)
{
    TPullRows out;
    for (const qsizetype r : pull.rows) {
        if (r < 0 || r >= drive.rowCount() || !std::isfinite(speed[size_t(r)]) || !std::isfinite(rpm[size_t(r)]))
            continue;
        out.rows.push_back(r);
        out.seconds.push_back(drive.seconds[size_t(r)]);
        out.metres.push_back(speed[size_t(r)] / 3.6);
    }
    return out;
}

QString tooFewRowsProblem(const TCar &car, size_t rows)
{
    if (rows == 0)
        return say(QT_TRANSLATE_NOOP("TPowerCurve", "ingen hastighed: \"%1\" har ingen værdi i trækket")).arg(car.speed);
    return say(QT_TRANSLATE_NOOP("TPowerCurve", "ingen hastighed: \"%1\" har kun en værdi i %2 af trækkets rækker"))
        .arg(car.speed, QString::number(rows));
}

// Why the smoothed speed `v` does not make a pull, or an empty text when it rises enough.
QString speedRiseProblem(const std::vector<double> &v)
{
    // The first smoothed speed, and the highest after it (a row whose fit failed has none).
    double first = kMissing, highest = kMissing;
    for (const double value : v) {
        if (!std::isfinite(value))
            continue;
        if (std::isnan(first))
            first = value;
        if (std::isnan(highest) || value > highest)
            highest = value;
    }
    if ((highest - first) * 3.6 >= kLeastSpeedRiseKmh)
        return QString();
    return say(QT_TRANSLATE_NOOP("TPowerCurve", "hastigheden stiger ikke (%1 til højst %2 km/t)"))
        .arg(QString::number(first * 3.6, 'f', 1), QString::number(highest * 3.6, 'f', 1));
}

// The pull's mean air temperature, or the standard one where the recording has none;
// `measured` says which.
double pullCelsius(const TDrive &drive, const std::vector<qsizetype> &rows, bool &measured)
{
    measured = false;
    const int c = drive.find(QStringLiteral("Air_Temp"));
    if (c < 0)
        return kStandardAirCelsius;
    double sum = 0;
    int count = 0;
    for (const qsizetype r : rows) {
        const double value = drive.columns[size_t(c)].value(r);
        if (std::isfinite(value)) {
            sum += value;
            ++count;
        }
    }
    if (count == 0)
        return kStandardAirCelsius;
    measured = true;
    return sum / count;
}

// The power one row of the pull puts down, at its RPM and time.
struct TRowPower {
    double rpm, watts, seconds;
};

std::vector<TRowPower> rowPowers(const TCar &car, double density, const TPullRows &pull, const std::vector<double> &rpm,
                                 const std::vector<double> &v, const std::vector<double> &a)
{
    std::vector<TRowPower> out;
    const double rolling = car.crr * car.mass * kGravity;
    for (size_t k = 0; k < pull.rows.size(); ++k) {
        if (!std::isfinite(v[k]) || !std::isfinite(a[k]))
            continue;
        const double force = car.mass * a[k] + 0.5 * density * car.cda * v[k] * v[k] + rolling;
        out.push_back({rpm[size_t(pull.rows[k])], v[k] * force, pull.seconds[k]});
    }
    return out;
}

struct TRpmSpan {
    double low = INFINITY, high = -INFINITY;
};

// The rows within the first or last half second are not inner; the RPM the inner rows
// span marks the inner points of the curve.
TRpmSpan innerRpm(const std::vector<TRowPower> &samples)
{
    const double innerFrom = samples.front().seconds + kSmoothingSeconds;
    const double innerTo = samples.back().seconds - kSmoothingSeconds;
    TRpmSpan span;
    for (const TRowPower &s : samples)
        if (s.seconds >= innerFrom - 1e-3 && s.seconds <= innerTo + 1e-3) {
            span.low = std::min(span.low, s.rpm);
            span.high = std::max(span.high, s.rpm);
        }
    return span;
}

// In RPM order, rows of one RPM as their mean.
std::vector<TRowPower> mergedByRpm(std::vector<TRowPower> samples)
{
    std::stable_sort(samples.begin(), samples.end(), [](const TRowPower &x, const TRowPower &y) { return x.rpm < y.rpm; });
    std::vector<TRowPower> merged;
    size_t same = 0;
    for (const TRowPower &s : samples) {
        if (!merged.empty() && merged.back().rpm == s.rpm) {
            ++same;
            merged.back().watts += (s.watts - merged.back().watts) / double(same);
        } else {
            merged.push_back(s);
            same = 1;
        }
    }
    return merged;
}

// The power and torque at every multiple of 100 RPM within `merged` (at least two rows),
// interpolated linearly between its rows.
std::vector<TPowerPoint> curvePoints(const std::vector<TRowPower> &merged, const TRpmSpan &inner)
{
    std::vector<TPowerPoint> points;
    const double lowestStep = std::ceil(merged.front().rpm / kCurveStepRpm) * kCurveStepRpm;
    size_t k = 0;
    for (double r = lowestStep; r <= merged.back().rpm; r += kCurveStepRpm) {
        while (k + 2 < merged.size() && merged[k + 1].rpm < r)
            ++k;
        const TRowPower &p = merged[k], &q = merged[k + 1];
        const double f = std::clamp((r - p.rpm) / (q.rpm - p.rpm), 0.0, 1.0);
        TPowerPoint point;
        point.rpm = r;
        point.kw = (p.watts + f * (q.watts - p.watts)) / 1000;
        point.nm = r > 0 ? point.kw * 1000 / (2 * std::numbers::pi * r / 60) : kMissing;
        point.inner = r >= inner.low && r <= inner.high;
        points.push_back(point);
    }
    return points;
}

// The curve's peaks from its inner points only, or from all of them; false when there
// was no point to take them from.
bool takePeaks(TPowerCurve &curve, bool innerOnly)
{
    bool any = false;
    for (const TPowerPoint &p : curve.points) {
        if (innerOnly && !p.inner)
            continue;
        if (!any || p.kw > curve.peakKw) {
            curve.peakKw = p.kw;
            curve.peakKwRpm = p.rpm;
        }
        if (!any || p.nm > curve.peakNm) {
            curve.peakNm = p.nm;
            curve.peakNmRpm = p.rpm;
        }
        any = true;
    }
    return any;
}

void setPeaks(TPowerCurve &curve)
{
    // A pull too short for an inner part: the peaks come from all of it.
    if (!takePeaks(curve, true))
        takePeaks(curve, false);
}

} // namespace

TPowerCurve estimatePower(const TDrive &drive, const TPull &pull, const TCar &car, const TPullSettings &settings)
{
    TPowerCurve curve;
    if (const QString why = car.problem(); !why.isEmpty()) {
        curve.problem = say(QT_TRANSLATE_NOOP("TPowerCurve", "ingen bil: %1")).arg(why);
        return curve;
    }
    std::vector<double> speed, rpm;
    if (curve.problem = evaluateInputs(drive, car, settings, speed, rpm); !curve.problem.isEmpty())
        return curve;
    const TPullRows rows = pullRows(drive, pull, speed, rpm);
    if (rows.rows.size() < size_t(kSmoothingLeastRows)) {
        curve.problem = tooFewRowsProblem(car, rows.rows.size());
        return curve;
    }
    std::vector<double> v, a;
    smoothSpeed(rows.seconds, rows.metres, v, a);
    if (curve.problem = speedRiseProblem(v); !curve.problem.isEmpty())
        return curve;
    curve.density = airDensity(car.pressure, pullCelsius(drive, rows.rows, curve.airTemperature));
    std::vector<TRowPower> samples = rowPowers(car, curve.density, rows, rpm, v, a);
    if (samples.size() < 2) {
        curve.problem = say(QT_TRANSLATE_NOOP("TPowerCurve", "ingen hastighed: for få rækker til at følge dens ændring"));
        return curve;
    }
    const TRpmSpan inner = innerRpm(samples);
    const std::vector<TRowPower> merged = mergedByRpm(std::move(samples));
    if (merged.size() < 2) {
        curve.problem = say(QT_TRANSLATE_NOOP("TPowerCurve", "RPM ændrer sig ikke i trækket"));
        return curve;
    }
    curve.points = curvePoints(merged, inner);
    if (curve.points.empty()) {
        curve.problem = say(QT_TRANSLATE_NOOP("TPowerCurve", "trækket spænder ikke over noget helt hundrede RPM"));
        return curve;
    }
    setPeaks(curve);
    return curve;
}

QByteArray powerCsv(const std::vector<TPull> &pulls, const std::vector<TPowerCurve> &curves)
{
    QByteArray out = "file,start,rpm,power_kw,torque_nm\n";
    for (size_t i = 0; i < pulls.size() && i < curves.size(); ++i) {
        const QByteArray head = csvField(pulls[i].source) + ',' + number(pulls[i].startSeconds) + ',';
        for (const TPowerPoint &p : curves[i].points)
            out += head + number(p.rpm) + ',' + rounded(p.kw, 2) + ',' + rounded(p.nm, 1) + '\n';
    }
    return out;
}

QByteArray powerJson(const std::vector<TPull> &pulls, const std::vector<TPowerCurve> &curves, const TCar &car,
                     const TPullSettings &settings)
{
    QByteArray out = "{\n  \"car\": {\"mass\": " + number(car.mass) + ", \"cda\": " + number(car.cda)
        + ", \"crr\": " + number(car.crr) + ", \"pressure\": " + number(car.pressure)
        + ", \"speed\": " + jsonString(car.speed) + "},\n  \"pedal\": " + jsonString(settings.pedal) + ",\n  \"pulls\": [";
    for (size_t i = 0; i < pulls.size() && i < curves.size(); ++i) {
        const TPull &p = pulls[i];
        const TPowerCurve &c = curves[i];
        out += i == 0 ? "\n    " : ",\n    ";
        out += "{\"file\": " + jsonString(p.source) + ", \"start\": " + number(p.startSeconds);
        if (!c.ok()) {
            out += ", \"problem\": " + jsonString(c.problem) + '}';
            continue;
        }
        out += ", \"airDensity\": " + rounded(c.density, 4) + ", \"peakKw\": " + rounded(c.peakKw, 2)
            + ", \"peakHk\": " + rounded(c.peakHk(), 1) + ", \"peakKwRpm\": " + number(c.peakKwRpm) + ", \"peakNm\": "
            + rounded(c.peakNm, 1) + ", \"peakNmRpm\": " + number(c.peakNmRpm) + ",\n     \"points\": [";
        for (size_t k = 0; k < c.points.size(); ++k) {
            const TPowerPoint &q = c.points[k];
            out += (k == 0 ? "" : ", ") + QByteArray("{\"rpm\": ") + number(q.rpm) + ", \"kw\": " + rounded(q.kw, 2)
                + ", \"nm\": " + rounded(q.nm, 1) + '}';
        }
        out += "]}";
    }
    out += pulls.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

QByteArray powerText(const std::vector<TPull> &pulls, const std::vector<TPowerCurve> &curves, const TCar &car,
                     const TPullSettings &settings)
{
    // Texts from the command line and file names are shown with control characters escaped.
    QString out = QStringLiteral("Pulls where %1; car %2 kg, CdA %3 m\u00b2, Crr %4, %5 hPa, speed %6\n")
                      .arg(escapedText(settings.pedal), QString::fromLatin1(number(car.mass)),
                           QString::fromLatin1(number(car.cda)), QString::fromLatin1(number(car.crr)),
                           QString::fromLatin1(number(car.pressure)), escapedText(car.speed));
    if (pulls.empty())
        return (out + QStringLiteral("none found\n")).toUtf8();
    QList<QStringList> rows{{QStringLiteral("File"), QStringLiteral("Start [s]"), QStringLiteral("Time"),
                             QStringLiteral("Power [kW]"), QStringLiteral("[hk]"), QStringLiteral("at RPM"),
                             QStringLiteral("Torque [Nm]"), QStringLiteral("at RPM")}};
    QStringList problems;
    for (size_t i = 0; i < pulls.size() && i < curves.size(); ++i) {
        const TPull &p = pulls[i];
        const TPowerCurve &c = curves[i];
        QStringList row{escapedText(p.source), QString::fromLatin1(number(p.startSeconds)), pullClockTime(p)};
        if (c.ok())
            row << QString::number(c.peakKw, 'f', 1) << QString::number(c.peakHk(), 'f', 0)
                << QString::number(c.peakKwRpm, 'f', 0) << QString::number(c.peakNm, 'f', 0)
                << QString::number(c.peakNmRpm, 'f', 0);
        else
            row << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-")
                << QStringLiteral("-");
        rows.append(row);
        if (!c.ok())
            problems << QStringLiteral("%1 at %2 s: %3")
                            .arg(escapedText(p.source), QString::fromLatin1(number(p.startSeconds)), escapedText(c.problem));
    }
    for (const QString &line : columnLines(rows, 1))
        out += line.trimmed() + QLatin1Char('\n');
    for (const QString &problem : problems)
        out += QStringLiteral("No curve: %1\n").arg(problem);
    return out.toUtf8();
}

TPullLine powerLine(const TPull &pull, const TPowerCurve &curve, TPowerValue value)
{
    TPullLine line;
    line.name = pullLineName(pull);
    for (const TPowerPoint &p : curve.points) {
        line.xs.push_back(p.rpm);
        line.ys.push_back(value == TPowerValue::Torque ? p.nm : p.kw);
    }
    return line;
}
