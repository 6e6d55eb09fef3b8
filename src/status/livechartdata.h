#pragma once

#include "grafmodel.h"
#include "livecolours.h"
#include "statusvalues.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// What the live chart under the status monitor holds, without a window: the last minute
// of every value the monitor shows, which of them are charted on which of the graph's
// eight lines, and the view that shows them.
//
// A row of the monitor is charted as the values it shows: most rows as one line, the
// undriven wheels as two (one per wheel, as a recording has them). Lambda is one line in
// whichever quantity the box sends, volts or air-fuel ratio. Every value is kept whether
// charted or not, so a value charted now shows its last minute at once.

constexpr double kLiveChartSeconds = 60;

// A Y range for the chart: whole steps of 1, 2 or 5 times a power of ten, with room above
// and below the values so that no line runs along the frame.
struct TLiveRange {
    double start = 0, end = 0, step = 0;
    bool operator==(const TLiveRange &) const = default;
};
// The range for values from `lo` to `hi`; a single value gets a range around it.
TLiveRange fitLiveRange(double lo, double hi);

class TLiveChartData
{
public:
    TLiveChartData();

    enum class TToggle { Added, Removed, Full };
    // A click on `row`: charts its values on the lowest free lines, or takes them off when
    // they are charted. Full when there are not enough free lines; nothing changes then.
    TToggle toggleRow(int row);
    // The lines (0 is line 1) a row is charted on; empty when it is not charted.
    QList<int> linesOfRow(int row) const;
    int linesUsed() const;

    // One cycle of the monitor at `seconds` on a steady clock: the values of an answered
    // cycle, NaN for one without an answer (the lines break there). Samples older than a
    // minute before it are let go.
    void addCycle(double seconds, const TStatusValues &values);

    qsizetype sampleCount() const { return qsizetype(m_times.size()); }
    // The sample times and line `line`'s values, oldest first; empty for a free line.
    const std::vector<double> &times() const { return m_times; }
    const std::vector<double> &lineValues(int line) const;
    // The status column line `line` shows now (for lambda, the quantity the box sent
    // last), or -1 for a free line.
    int lineColumn(int line) const;
    // The name of line `line` for the legend and the readout, with its unit in brackets.
    QString lineName(int line) const;

    // The Y range that fits the charted values of the last minute; nothing when no charted
    // value has a number there.
    std::optional<TLiveRange> fittedY() const;

    // Points the model's lines at the charted values (the arrays stay this object's and
    // change with the next cycle) and names them. X is read as seconds before the newest
    // sample, so the chart runs from -60 to 0 and the lines move left as samples come.
    void fillModel(TGrafModel &model) const;

private:
    // A value the chart can draw: a status column, or for lambda the one of its two
    // columns that holds a number.
    struct Series {
        int row;
        int column;
        bool lambda;
    };
    int seriesOf(int line) const { return m_lineSeries[size_t(line)]; }

    std::vector<Series> m_series;
    std::vector<double> m_times;
    std::vector<std::vector<double>> m_values;     // per series, parallel to m_times
    std::array<int, kLiveChartLines> m_lineSeries; // -1: line free
    bool m_lambdaAfr = false;                      // the box's last lambda was an air-fuel ratio
};
