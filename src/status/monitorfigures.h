#pragma once

#include "statuslimits.h"
#include "statusvalues.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <deque>
#include <optional>

// What the status monitor shows beside and under its values, without a window.

// The highest and the lowest value of every column since the monitor opened (peak hold),
// from the cycles the box answered.
class TStatusPeaks
{
public:
    TStatusPeaks() { resetAll(); }
    void add(const TStatusValues &values);
    void reset(int column);
    void resetAll();
    std::optional<double> highest(int column) const;
    std::optional<double> lowest(int column) const;
    // "▲ 102.3" over "▼ 85.0", each in the column's unit at the decimals its text shows;
    // empty before the column had a number.
    QString text(int column) const;

private:
    std::array<double, kStatusColumnCount> m_high{}, m_low{}; // NaN: none yet
};

// The row of the monitor whose value is outside its band: any of its columns is.
std::array<bool, kStatusRowCount> rowsOutside(const TStatusLimits &limits, const TStatusValues &values);
// The columns of a row.
std::vector<int> columnsOfRow(int row);

// The pace the monitor achieves: polling cycles per second over the last 10 seconds, and
// the cycles without an answer since it opened.
class TCycleRate
{
    Q_DECLARE_TR_FUNCTIONS(TCycleRate)

public:
    static constexpr qint64 kWindowMs = 10000;
    // One cycle that ended at `ms` on a steady clock.
    void add(qint64 ms, bool answered);
    void reset();
    // Nothing before two cycles.
    std::optional<double> perSecond() const;
    int unanswered() const { return m_unanswered; }
    // "5,0 cyklusser/s over de sidste 10 s · 3 uden svar"
    QString text() const;

private:
    std::deque<qint64> m_times; // of the cycles in the last kWindowMs
    int m_unanswered = 0;
};
