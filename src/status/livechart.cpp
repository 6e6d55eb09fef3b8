#include "livechart.h"

#include "graf.h"
#include "plotoverlay.h"
#include "printpreview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Draws the charted values' bands over the graph's plot area.
class TBandOverlay : public TPlotOverlay
{
public:
    TBandOverlay(TLiveChart &chart, TGraf &graf)
        : TPlotOverlay(graf, QStringLiteral("LiveChartBands"))
        , m_chart(chart)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const TGrafMapping &m = graf().mapping();
        if (m.GrafType != Type2D)
            return;
        QPainter p(this);
        for (const TLiveChart::TBandLine &band : m_chart.bandLines()) {
            QPen pen(TLiveChart::lineColours()[size_t(band.line)], 1, Qt::DashLine);
            p.setPen(pen);
            const int y = m.ToPixelY(band.level);
            if (y >= 0 && y < height())
                p.drawLine(0, y, width() - 1, y);
        }
    }

private:
    TLiveChart &m_chart;
};

} // namespace

const std::array<QColor, kLiveChartLines> &TLiveChart::lineColours()
{
    return liveValueColours();
}

QString TLiveChart::hint()
{
    return tr("Klik på en værdi for at vise den i grafen");
}

TLiveChart::TLiveChart(QWidget *parent)
    : QWidget(parent)
    , m_graf(new TGraf(this))
{
    setObjectName(QStringLiteral("LiveChart"));
    setFocusPolicy(Qt::ClickFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_graf);
    m_graf->setObjectName(QStringLiteral("LiveChartView"));
    m_graf->setFocusProxy(this);

    // The plot window's look: white, with black text and grid.
    TGrafModel &g = m_graf->model();
    g.Color = Qt::white;
    g.GridColor = Qt::black;
    g.FontColor = Qt::black;
    QFont small = font();
    small.setPixelSize(12);
    small.setBold(true);
    m_graf->setFont(small);
    g.Font = small;
    std::copy(lineColours().begin(), lineColours().end(), g.LineColors.begin());
    g.SetCaption(hint());
    g.RoundTicks = true; // ticks and labels on round numbers, however the axes are zoomed
    // X: seconds before the newest sample. Y: in the values' own units, which the line
    // names carry, so the axis has no label of its own.
    TAxis &x = g.XAxis(), &y = g.YAxis();
    x.SetAxisLabel(QStringLiteral("s"));
    x.SetValue(TAxis::iStart, -kLiveChartSeconds);
    x.SetValue(TAxis::iSlut, 0);
    x.SetValue(TAxis::iResolution, 10);
    y.SetAxisLabel(QString());
    y.SetValue(TAxis::iStart, 0);
    y.SetValue(TAxis::iSlut, 100);
    y.SetValue(TAxis::iResolution, 10);
    m_setY = TLiveRange{y.Start(), y.Slut(), y.Resolution()};
    m_data.fillModel(g);

    // "Print" puts the picture on a print preview of the chart's own.
    connect(m_graf, &TGraf::pictureToPrint, this, [this](const QImage &picture) {
        if (!m_preview)
            m_preview = new TPrintPreview(this);
        m_preview->AddPicture(picture);
    });
    m_bands = new TBandOverlay(*this, *m_graf);
    m_clock.start();
}

void TLiveChart::setLimits(const TStatusLimits &limits)
{
    m_limits = limits;
    m_bands->update();
}

std::vector<TLiveChart::TBandLine> TLiveChart::bandLines() const
{
    std::vector<TBandLine> out;
    for (int line = 0; line < kLiveChartLines; ++line) {
        const int column = m_data.lineColumn(line);
        if (column < 0)
            continue;
        const TStatusLimit &l = m_limits[size_t(column)];
        for (const std::optional<double> &level : {l.low, l.high})
            if (level)
                out.push_back({line, *level});
    }
    return out;
}

TLiveChart::~TLiveChart() = default;

TLiveChartData::TToggle TLiveChart::toggleRow(int row)
{
    const TLiveChartData::TToggle result = m_data.toggleRow(row);
    if (result != TLiveChartData::TToggle::Full)
        refresh();
    return result;
}

QList<QColor> TLiveChart::rowColours(int row) const
{
    QList<QColor> colours;
    for (const int line : m_data.linesOfRow(row))
        colours << lineColours()[size_t(line)];
    return colours;
}

void TLiveChart::addCycle(bool answered, const QByteArray &record)
{
    m_data.addCycle(double(m_clock.nsecsElapsed()) / 1e9, answered ? statusValues(record) : noStatusValues());
    refresh();
}

void TLiveChart::refresh()
{
    m_graf->hostChange([this] {
        TGrafModel &g = m_graf->model();
        m_data.fillModel(g);
        g.Caption = m_data.linesUsed() == 0 ? hint() : QStringLiteral(" ");
        // An axis the user zoomed or moved stays so; at the chart's own range it follows.
        TAxis &y = g.YAxis();
        const bool followY = y.Start() == m_setY.start && y.Slut() == m_setY.end;
        const std::optional<TLiveRange> fitted = m_data.fittedY();
        if (followY && fitted && *fitted != m_setY) {
            y.SetValue(TAxis::iStart, fitted->start);
            y.SetValue(TAxis::iSlut, fitted->end);
            y.SetValue(TAxis::iResolution, fitted->step);
            m_setY = *fitted;
        }
    });
}

void TLiveChart::keyPressEvent(QKeyEvent *event)
{
    // The graph's keys (zoom, move, print, save) work while the chart has the focus.
    if (!m_graf->hostKeyDown(this, event))
        QWidget::keyPressEvent(event);
}
