/*
 * Keeps a rolling minute of samples for every chartable value, records which series each graph
 * line shows, and derives the Y range and the graph model from them. addCycle appends one time and
 * one value per series, then trims old samples, so m_times and each m_values vector keep the same
 * length. toggleRow assigns series to lines; fittedY and fillModel read both the samples and the
 * line assignment.
 */
#include "livechartdata.h"

#include <algorithm>
#include <cmath>

TLiveRange fitLiveRange(double lo, double hi)
{
    // Non-finite bounds get a fixed range of 0 to 1 in steps of 0.2.
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return {0, 1, 0.2};
    if (lo > hi)
        std::swap(lo, hi);
    if (hi - lo <= 0) {
        // One value: a range around it, wide enough to read its labels by.
        const double pad = std::max(std::abs(hi) * 0.05, 0.5);
        lo -= pad;
        hi += pad;
    }
    const double margin = (hi - lo) * 0.05;
    lo -= margin;
    hi += margin;
    // The smallest step of 1, 2 or 5 times a power of ten that divides the range into at
    // most eight parts.
    const double least = (hi - lo) / 8;
    // Example for 2 to 10: the 5% margins give 1.6 to 10.4, so least is 1.1 and power is 1. The
    // first multiple not below 1.1 is 2, giving 0 to 12 in steps of 2. When least exceeds 5 times
    // power (for example 7), the step stays at 10 times power.
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * power >= least) {
            step = m * power;
            break;
        }
    }
    // Adding 0.0 turns a negative zero from floor or ceil into plain zero.
    return {std::floor(lo / step) * step + 0.0, std::ceil(hi / step) * step + 0.0, step};
}

TLiveChartData::TLiveChartData()
{
    m_lineSeries.fill(-1);
    const auto &columns = statusColumns();
    const auto &rows = statusRows();
    for (int c = 0; c < kStatusColumnCount; ++c) {
        const TStatusColumn &col = columns[size_t(c)];
        const bool lambda = rows[size_t(col.row)].converter == TStatusConverter::Lambda;
        if (lambda && col.part == 1)
            continue; // lambda's air-fuel ratio shares the line of its volts
        // A lambda series keeps the first of its two columns; addCycle reads the next column as
        // its air-fuel ratio.
        m_series.push_back({col.row, c, lambda});
    }
    m_values.resize(m_series.size());
}

TLiveChartData::TToggle TLiveChartData::toggleRow(int row)
{
    const QList<int> charted = linesOfRow(row);
    if (!charted.isEmpty()) {
        for (const int line : charted)
            m_lineSeries[size_t(line)] = -1;
        return TToggle::Removed;
    }
    std::vector<int> wanted;
    for (int s = 0; s < int(m_series.size()); ++s)
        if (m_series[size_t(s)].row == row)
            wanted.push_back(s);
    if (wanted.empty())
        return TToggle::Full; // no such row: nothing to chart
    // A row is charted whole or not at all: a row needing two lines is refused when only one line
    // is free.
    if (kLiveChartLines - linesUsed() < int(wanted.size()))
        return TToggle::Full;
    size_t next = 0;
    for (int line = 0; line < kLiveChartLines && next < wanted.size(); ++line)
        if (m_lineSeries[size_t(line)] < 0)
            m_lineSeries[size_t(line)] = wanted[next++];
    return TToggle::Added;
}

QList<int> TLiveChartData::linesOfRow(int row) const
{
    QList<int> lines;
    for (int line = 0; line < kLiveChartLines; ++line) {
        const int s = seriesOf(line);
        if (s >= 0 && m_series[size_t(s)].row == row)
            lines << line;
    }
    return lines;
}

int TLiveChartData::linesUsed() const
{
    return int(std::count_if(m_lineSeries.begin(), m_lineSeries.end(), [](int s) { return s >= 0; }));
}

void TLiveChartData::addCycle(double seconds, const TStatusValues &values)
{
    m_times.push_back(seconds);
    for (size_t s = 0; s < m_series.size(); ++s) {
        const Series &series = m_series[s];
        double v = values[size_t(series.column)];
        if (series.lambda) {
            const double afr = values[size_t(series.column) + 1];
            // When both are NaN the previous quantity is kept, so the line's column and name do
            // not flip on an unanswered cycle.
            if (std::isfinite(v) || std::isfinite(afr))
                m_lambdaAfr = !std::isfinite(v);
            if (!std::isfinite(v))
                v = afr;
        }
        m_values[s].push_back(v);
    }
    // Keep the last minute and the sample before it, from which the oldest line enters
    // the chart at its left edge.
    const auto firstInside = std::lower_bound(m_times.begin(), m_times.end(), seconds - kLiveChartSeconds);
    const auto drop = std::max<std::ptrdiff_t>(0, (firstInside - m_times.begin()) - 1);
    if (drop > 0) {
        m_times.erase(m_times.begin(), m_times.begin() + drop);
        for (std::vector<double> &v : m_values)
            v.erase(v.begin(), v.begin() + drop);
    }
}

const std::vector<double> &TLiveChartData::lineValues(int line) const
{
    // A free or out-of-range line gets a shared empty vector, so callers always receive a valid
    // reference.
    static const std::vector<double> none;
    if (line < 0 || line >= kLiveChartLines || seriesOf(line) < 0)
        return none;
    return m_values[size_t(seriesOf(line))];
}

int TLiveChartData::lineColumn(int line) const
{
    if (line < 0 || line >= kLiveChartLines || seriesOf(line) < 0)
        return -1;
    const Series &s = m_series[size_t(seriesOf(line))];
    return s.column + (s.lambda && m_lambdaAfr ? 1 : 0);
}

QString TLiveChartData::lineName(int line) const
{
    const int column = lineColumn(line);
    return column < 0 ? QString() : statusColumns()[size_t(column)].name;
}

std::optional<TLiveRange> TLiveChartData::fittedY() const
{
    if (m_times.empty())
        return std::nullopt;
    const double from = m_times.back() - kLiveChartSeconds;
    double lo = INFINITY, hi = -INFINITY;
    for (int line = 0; line < kLiveChartLines; ++line) {
        const std::vector<double> &v = lineValues(line);
        for (size_t i = 0; i < v.size(); ++i) {
            // This skips the one sample kept from before the minute, as well as gaps.
            if (m_times[i] < from || !std::isfinite(v[i]))
                continue;
            lo = std::min(lo, v[i]);
            hi = std::max(hi, v[i]);
        }
    }
    if (lo > hi)
        return std::nullopt;
    return fitLiveRange(lo, hi);
}

void TLiveChartData::fillModel(TGrafModel &model) const
{
    TAxis &x = model.XAxis(), &y = model.YAxis();
    if (x.DataType() != TReal48)
        x.SetDataType(TReal48);
    if (y.DataType() != TReal48)
        y.SetDataType(TReal48);
    const double newest = m_times.empty() ? 0 : m_times.back();
    if (x.DataOffset() != newest)
        x.SetValue(TAxis::iDataOffset, newest);
    const qint32 n = qint32(m_times.size());
    for (int line = 0; line < kLiveChartLines; ++line) {
        TGrafData &xs = model.XData[size_t(line)], &ys = model.YData[size_t(line)];
        const bool charted = seriesOf(line) >= 0 && n > 0;
        // The graph gets pointers into m_times and m_values, which addCycle may grow or shrink, so
        // fillModel must run again after each cycle before the graph reads them. A free line, or
        // an empty history, gets a count of zero and a null pointer.
        xs = {1.0, 0, charted ? n : 0, charted ? m_times.data() : nullptr};
        ys = {1.0, 0, charted ? n : 0, charted ? lineValues(line).data() : nullptr};
        model.LineNames[size_t(line)] = charted ? lineName(line) : QString();
    }
}
