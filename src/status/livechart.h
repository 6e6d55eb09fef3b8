#pragma once

#include "livechartdata.h"
#include "statuslimits.h"

#include <QByteArray>
#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QWidget>
#include <optional>

class TGraf;
class TPrintPreview;

// The live chart under the status monitor's values: the program's graph control showing
// the last 60 seconds of the values the user chose, scrolling as the cycles come, its Y
// axis fitted to those values, with the graph's legend and value readout.
//
// A charted value with limits has its band drawn as two thin dashed lines in its line's
// colour (one for a band open at one end), over the graph's picture.
//
// The mouse may zoom or move the view: an axis the user changed stays as the user left it
// (its lines still scroll) until a double-click goes back to the chart's own view.
class TLiveChart : public QWidget
{
    Q_OBJECT
public:
    explicit TLiveChart(QWidget *parent = nullptr);
    ~TLiveChart() override;

    TGraf *GrafView() const { return m_graf; }
    const TLiveChartData &data() const { return m_data; }

    // The line colours, line 1 first; a charted row is marked with its lines' colours.
    static const std::array<QColor, kLiveChartLines> &lineColours();
    // The chart's caption while no value is charted: how to chart one.
    static QString hint();

    // A click on a monitor row: charts its values or takes them off (see TLiveChartData).
    TLiveChartData::TToggle toggleRow(int row);
    // The colours of a row's lines; empty when it is not charted.
    QList<QColor> rowColours(int row) const;

    // The bands of the values, drawn for those charted.
    void setLimits(const TStatusLimits &limits);
    const TStatusLimits &limits() const { return m_limits; }
    // The band lines the chart draws now: each one's chart line and level.
    struct TBandLine {
        int line;
        double level;
        bool operator==(const TBandLine &) const = default;
    };
    std::vector<TBandLine> bandLines() const;

    // One cycle of the monitor: the record of an answered cycle, or a gap. Stores the
    // values and asks for a paint on the event loop, so the cycle is not held up by it.
    void addCycle(bool answered, const QByteArray &record);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Hands the values to the graph and, where the user has not changed it, the view.
    void refresh();

    TGraf *m_graf;
    TLiveChartData m_data;
    QElapsedTimer m_clock;
    // The Y range the chart set last: while the axis is still there, it follows the values.
    TLiveRange m_setY;
    TPrintPreview *m_preview = nullptr;
    TStatusLimits m_limits{};
    QWidget *m_bands = nullptr; // over the graph's plot area
};
