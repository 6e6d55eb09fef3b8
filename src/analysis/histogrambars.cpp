/*
 * Draws a THistogram as a bar chart and answers tooltips over its bars. setHistogram stores the
 * histogram and whether bars show per cent, then fitAxis picks the axis top and step from the
 * tallest barValue. plotRect, barRect and bandAt take their geometry from the widget's current
 * size and from m_top, which sets the width of the axis labels, so they are only right after
 * fitAxis has run. paintEvent draws the grid, bars and edge labels from that geometry, and event
 * turns a tooltip request into bandAt and then bandText.
 */
#include "histogrambars.h"
#include "textformats.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 10;
const QColor kBar(70, 130, 180);

QString number(double v)
{
    // Six significant digits in %g style keep axis and edge labels short; 1234567 shows as
    // 1.23457e+06.
    return QString::number(v, 'g', 6);
}

} // namespace

THistogramBars::THistogramBars(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HistogramBars"));
    setMinimumSize(320, 200);
    setMouseTracking(true);
    // paintEvent fills its whole rect white first, so Qt need not erase the background before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void THistogramBars::setHistogram(const THistogram &histogram, bool percent)
{
    m_histogram = histogram;
    m_percent = percent;
    // fitAxis must come before update, because painting and plotRect read m_top and m_step.
    fitAxis();
    update();
}

double THistogramBars::barValue(int band) const
{
    if (band < 0 || band >= m_histogram.size())
        return 0;
    if (!m_percent)
        return m_histogram.bands[size_t(band)].seconds();
    // The share is NaN when the whole has no time; such a bar counts as 0, so it is neither drawn
    // nor sets the axis.
    const double share = m_histogram.share(band);
    return std::isnan(share) ? 0 : share * 100;
}

void THistogramBars::fitAxis()
{
    // A round top over the tallest bar, parted in steps of 1, 2 or 5 times a power of ten.
    double tallest = 0;
    for (int i = 0; i < m_histogram.size(); ++i)
        tallest = std::max(tallest, barValue(i));
    // No positive bar, as with no bands or no time at all: a fixed axis of 0 to 100 per cent or 0
    // to 1, in five steps.
    if (!(tallest > 0)) {
        m_top = m_percent ? 100 : 1;
        m_step = m_top / 5;
        return;
    }
    // Example: tallest 37 s gives rough 7.4 and power 1; 7.4 is over 5, so the step is 10 and the
    // top ceil(3.7) * 10 = 40. Tallest 0.23 gives rough 0.046, power 0.01, ratio 4.6, step 0.05,
    // top 0.25.
    const double rough = tallest / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    m_step = power * (rough / power <= 1 ? 1 : rough / power <= 2 ? 2 : rough / power <= 5 ? 5 : 10);
    m_top = std::ceil(tallest / m_step) * m_step;
}

QRect THistogramBars::plotRect() const
{
    const QFontMetrics fm = fontMetrics();
    // The left margin holds the top's label plus two digits of slack, and one line height for the
    // rotated axis name.
    const int labelWidth = fm.horizontalAdvance(number(m_top) + QStringLiteral("00"));
    const int left = kMargin + fm.height() + labelWidth;
    // Below the plot: 4 px for ticks, one line for the edge labels, one for the column's name.
    const int bottom = kMargin + 2 * fm.height() + 4;
    return QRect(QPoint(left, kMargin), QPoint(width() - 1 - kMargin, height() - 1 - bottom));
}

QRect THistogramBars::barRect(int band) const
{
    const int n = m_histogram.size();
    if (band < 0 || band >= n || !(barValue(band) > 0))
        return {};
    const QRect plot = plotRect();
    // Example: plot 500 px wide with 20 bands gives slot 25; band 3 runs from left+76 to left+99,
    // a pixel of gap on each side. A nonzero bar is at least 1 px tall, and max(left, right) keeps
    // the rect valid when a slot is under 2 px.
    const double slot = double(plot.width()) / n;
    const int left = plot.left() + int(std::round(band * slot)) + 1;
    const int right = plot.left() + int(std::round((band + 1) * slot)) - 1;
    const int height = std::max(1, int(std::round(plot.height() * barValue(band) / m_top)));
    return QRect(QPoint(left, plot.bottom() - height + 1), QPoint(std::max(left, right), plot.bottom()));
}

int THistogramBars::bandAt(const QPoint &at) const
{
    const QRect plot = plotRect();
    const int n = m_histogram.size();
    if (n == 0 || at.x() < plot.left() || at.x() > plot.right() || at.y() < plot.top() || at.y() > plot.bottom())
        return -1;
    // Example: 130 px into a 500 px plot with 20 bands gives 130 * 20 / 500 = 5. max(1, width)
    // avoids dividing by zero in a tiny widget.
    return std::clamp(int((at.x() - plot.left()) * n / std::max(1, plot.width())), 0, n - 1);
}

QString THistogramBars::timeUnitText() const
{
    // A log's rows are samples, each standing for one: its time is counted in them.
    return m_histogram.timeUnit == QLatin1String("sample") ? tr("prøver") : m_histogram.timeUnit;
}

QString THistogramBars::bandText(int band) const
{
    if (band < 0 || band >= m_histogram.size())
        return {};
    const THistogramBand &b = m_histogram.bands[size_t(band)];
    const double share = m_histogram.share(band);
    // Band i runs from edges[i] to edges[i + 1], since edges hold one more than bands.
    QString range =
        QStringLiteral("%1 \u2013 %2").arg(number(m_histogram.edges[size_t(band)]), number(m_histogram.edges[size_t(band) + 1]));
    if (!m_histogram.unit.isEmpty())
        range += QLatin1Char(' ') + m_histogram.unit;
    // A NaN share is shown as a dash instead of a per cent.
    return tr("%1\n%2 rækker\n%3 %4, %5 % af tiden")
        .arg(range, QString::number(b.rows), number(b.seconds()), timeUnitText(),
             std::isnan(share) ? QStringLiteral("\u2013") : QString::number(share * 100, 'f', 1));
}

void THistogramBars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect plot = plotRect();
    const QFontMetrics fm = fontMetrics();
    // The value axis: its grid lines and their labels, and its name along it.
    for (int k = 0; m_step > 0 && k * m_step <= m_top * (1 + 1e-9); ++k) {
        const double v = k * m_step;
        const int y = plot.bottom() - int(std::round(plot.height() * v / m_top));
        p.setPen(QColor(220, 220, 220));
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(Qt::black);
        const QString label = number(v);
        p.drawText(QPoint(plot.left() - 4 - fm.horizontalAdvance(label), y + fm.ascent() / 2), label);
    }
    p.save();
    // After turning by -90 degrees x runs upwards, so shifting by half the text's width centres
    // the name on the plot's middle.
    p.translate(kMargin + fm.ascent(), plot.center().y());
    p.rotate(-90);
    const QString valueName = m_percent ? tr("Andel af tiden [%]") : tr("Tid [%1]").arg(timeUnitText());
    p.drawText(QPoint(-fm.horizontalAdvance(valueName) / 2, 0), valueName);
    p.restore();

    for (int i = 0; i < m_histogram.size(); ++i)
        if (const QRect bar = barRect(i); !bar.isEmpty())
            p.fillRect(bar, kBar);
    p.setPen(Qt::black);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());

    // The edges under the bars, as many as fit without touching.
    const int n = m_histogram.size();
    if (n > 0) {
        int widest = 0;
        for (const double e : m_histogram.edges)
            widest = std::max(widest, fm.horizontalAdvance(number(e)));
        const double slot = double(plot.width()) / n;
        // Example: widest label 40 px and slot 25 px give ceil(48 / 25) = 2, so every second edge
        // is labelled. The loop runs to i == n because there are n + 1 edges.
        const int every = std::max(1, int(std::ceil((widest + 8) / std::max(1.0, slot))));
        for (int i = 0; i <= n; i += every) {
            const int x = plot.left() + int(std::round(i * slot));
            const QString label = number(m_histogram.edges[size_t(i)]);
            p.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
            p.drawText(QPoint(x - fm.horizontalAdvance(label) / 2, plot.bottom() + 4 + fm.ascent()), label);
        }
        const QString name = nameWithUnit(m_histogram.identifier, m_histogram.unit);
        p.drawText(QPoint(plot.center().x() - fm.horizontalAdvance(name) / 2, plot.bottom() + 4 + fm.height() + fm.ascent()),
                   name);
    }
}

bool THistogramBars::event(QEvent *event)
{
    // The event is taken even beside the bands, so hideText clears a tip left over from a bar.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int band = bandAt(help->pos());
        if (band >= 0)
            QToolTip::showText(help->globalPos(), bandText(band), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
