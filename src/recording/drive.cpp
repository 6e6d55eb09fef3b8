#include "drive.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// 10^k for k from -50 to 50: every float's decimal exponent lies inside.
constexpr int kLowestPower = -50;
const std::array<double, 101> &powersOfTen()
{
    static const std::array<double, 101> table = [] {
        std::array<double, 101> t{};
        for (int k = kLowestPower; k <= 50; ++k)
            t[size_t(k - kLowestPower)] = std::stod("1e" + std::to_string(k)); // each correctly rounded
        return t;
    }();
    return table;
}

} // namespace

double floatAsWritten(float value)
{
    const double v = value;
    if (!std::isfinite(v) || v == 0)
        return v;
    const auto &p10 = powersOfTen();
    const double a = std::fabs(v);
    // The decimal exponent e (10^e <= a < 10^(e+1)) from the binary one, then corrected.
    int e = (std::ilogb(a) * 1233) >> 12; // 1233 / 4096 is just above log10(2)
    while (e > kLowestPower && a < p10[size_t(e - kLowestPower)])
        --e;
    while (e < 49 && a >= p10[size_t(e + 1 - kLowestPower)])
        ++e;
    // kFloatSignificantDigits (d) significant digits: n = round(v * 10^(d - 1 - e)), a whole
    // number below 10^d, then n / 10^(e - d + 1) divided (or multiplied) by an exact power of
    // ten where one exists, so the result is the double nearest to the decimal.
    const int k = kFloatSignificantDigits - 1 - e;
    if (k >= 0 && k <= 22)
        return std::nearbyint(v * p10[size_t(k - kLowestPower)]) / p10[size_t(k - kLowestPower)];
    if (k < 0 && k >= -22)
        return std::nearbyint(v / p10[size_t(-k - kLowestPower)]) * p10[size_t(-k - kLowestPower)];
    return v; // beyond 1e-17 and 1e27, where no status value lies: the float as it is
}

bool TDriveColumn::holdsNumber() const
{
    for (const float v : floats) {
        if (std::isfinite(v))
            return true;
    }
    for (const double v : doubles) {
        if (std::isfinite(v))
            return true;
    }
    return false;
}

std::optional<double> TDrive::clockAtZero() const
{
    if (times.empty() || seconds.empty() || !clockOffset)
        return std::nullopt;
    return double(times.front()) / 1000 + *clockOffset - seconds.front();
}

QList<int> TDrive::columnsNamed(const QString &name) const
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].identifier.compare(wanted, Qt::CaseInsensitive) == 0)
            return {int(i)};
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return {int(i)};
    }
    QList<int> out;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].caption.compare(wanted, Qt::CaseInsensitive) == 0)
            out << int(i);
    }
    return out;
}

int TDrive::find(const QString &nameOrIdentifier) const
{
    const QList<int> found = columnsNamed(nameOrIdentifier);
    return found.size() == 1 ? found.first() : -1;
}

QString TDrive::markerOf(qsizetype row) const
{
    const auto it = std::lower_bound(markers.begin(), markers.end(), row,
                                     [](const TDriveMarker &m, qsizetype r) { return m.row < r; });
    return it != markers.end() && it->row == row ? it->text : QString();
}

QStringList TDrive::names() const
{
    QStringList out;
    out.reserve(qsizetype(columns.size()));
    for (const TDriveColumn &c : columns)
        out << c.name;
    return out;
}

QStringList TDrive::identifiers() const
{
    QStringList out;
    out.reserve(qsizetype(columns.size()));
    for (const TDriveColumn &c : columns)
        out << c.identifier;
    return out;
}
