#include "livechart.h"

#include "graf.h"
#include "printpreview.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

const QString kHint = QStringLiteral("Click a value to chart it");

} // namespace

const std::array<QColor, kLiveChartLines> &TLiveChart::lineColours()
{
    return liveValueColours();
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
    g.SetCaption(kHint);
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
    m_clock.start();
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
        g.Caption = m_data.linesUsed() == 0 ? kHint : QStringLiteral(" ");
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
