/*
 * Keeps the monitor's running figures apart from any window. TStatusPeaks holds each column's high
 * and low in arrays where NaN means no value yet. add() skips NaN readings, and the first real
 * reading sets both ends. TCycleRate keeps the end times of cycles within the last kWindowMs and a
 * count of unanswered cycles, and turns them into a rate and a line of text. Two free functions
 * map columns onto the monitor's rows.
 */
#include "monitorfigures.h"

#include "numberformat.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

std::optional<double> some(double v)
{
    // Turns the NaN that marks no value into an empty optional.
    return std::isnan(v) ? std::nullopt : std::optional(v);
}

} // namespace

void TStatusPeaks::add(const TStatusValues &values)
{
    for (int c = 0; c < kStatusColumnCount; ++c) {
        const double v = values[size_t(c)];
        if (std::isnan(v))
            continue;
        if (std::isnan(m_high[size_t(c)]) || v > m_high[size_t(c)])
            m_high[size_t(c)] = v;
        if (std::isnan(m_low[size_t(c)]) || v < m_low[size_t(c)])
            m_low[size_t(c)] = v;
    }
}

void TStatusPeaks::reset(int column)
{
    // highest(), lowest() and text() expect a column in range; only this method checks.
    if (column < 0 || column >= kStatusColumnCount)
        return;
    m_high[size_t(column)] = kNone;
    m_low[size_t(column)] = kNone;
}

void TStatusPeaks::resetAll()
{
    // The constructor calls this, so both arrays start as NaN rather than the zeros their
    // initialisers give.
    m_high.fill(kNone);
    m_low.fill(kNone);
}

std::optional<double> TStatusPeaks::highest(int column) const
{
    return some(m_high[size_t(column)]);
}

std::optional<double> TStatusPeaks::lowest(int column) const
{
    return some(m_low[size_t(column)]);
}

QString TStatusPeaks::text(int column) const
{
    // High and low are always set together, so a NaN high means the column has had no number yet.
    if (std::isnan(m_high[size_t(column)]))
        return {};
    const int decimals = statusConversion(statusColumns()[size_t(column)].converter).decimals;
    return QStringLiteral("\u25B2 %1\n\u25BC %2")
        .arg(formatFixed(m_high[size_t(column)], decimals), formatFixed(m_low[size_t(column)], decimals));
}

std::vector<int> columnsOfRow(int row)
{
    std::vector<int> out;
    const auto &columns = statusColumns();
    for (int c = 0; c < kStatusColumnCount; ++c)
        if (columns[size_t(c)].row == row)
            out.push_back(c);
    return out;
}

std::array<bool, kStatusRowCount> rowsOutside(const TStatusLimits &limits, const TStatusValues &values)
{
    std::array<bool, kStatusRowCount> out{};
    const auto &columns = statusColumns();
    for (int c = 0; c < kStatusColumnCount; ++c) {
        // A row is flagged once any of its columns is outside; later columns never clear the flag.
        if (limits[size_t(c)].outside(values[size_t(c)]))
            out[size_t(columns[size_t(c)].row)] = true;
    }
    return out;
}

void TCycleRate::add(qint64 ms, bool answered)
{
    m_times.push_back(ms);
    // With kWindowMs 10000 and a cycle at 25000, every time at or before 15000 leaves, so the
    // window holds times in (15000, 25000].
    while (!m_times.empty() && m_times.front() <= ms - kWindowMs)
        m_times.pop_front();
    if (!answered)
        ++m_unanswered;
}

void TCycleRate::reset()
{
    m_times.clear();
    m_unanswered = 0;
}

std::optional<double> TCycleRate::perSecond() const
{
    // Cycles between the first and the last in the window, over the time between them:
    // a steady pace reads the same however the window's edge falls between two cycles.
    if (m_times.size() < 2 || m_times.back() <= m_times.front())
        return std::nullopt;
    // Example: 51 cycles from 0 to 10000 ms give 50 × 1000 / 10000 = 5.0 per second.
    return double(m_times.size() - 1) * 1000.0 / double(m_times.back() - m_times.front());
}

QString TCycleRate::text() const
{
    const std::optional<double> rate = perSecond();
    // The rate is shown with a comma as its decimal sign, or as a dash before two cycles.
    const QString figure = rate ? formatFixed(*rate, 1).replace(QLatin1Char('.'), QLatin1Char(',')) : QStringLiteral("\u2013");
    return tr("%1 cyklusser/s over de sidste 10 s \u00B7 %2 uden svar").arg(figure, QString::number(m_unanswered));
}
