#include "replaystretch.h"

#include "graf.h"
#include "plotoverlay.h"
#include "replayplot.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// Shades the stretch over the graph's plot area.
class TStretchOverlay : public TPlotOverlay
{
public:
    TStretchOverlay(TGraf &graf, std::function<std::optional<std::pair<double, double>>()> span)
        : TPlotOverlay(graf, QStringLiteral("ReplayStretch"))
        , m_span(std::move(span))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const TGrafMapping &m = graf().mapping();
        const std::optional<std::pair<double, double>> span = m_span();
        // Only a 2D graph is shaded, and nothing is drawn while no stretch is set or span marking
        // is off.
        if (m.GrafType != Type2D || !span)
            return;
        // Clamping to -1..width draws a stretch that runs past an edge up to that edge; one wholly
        // outside, or under a pixel wide, draws nothing.
        const int left = std::clamp(m.ToPixelX(span->first), -1, width());
        const int right = std::clamp(m.ToPixelX(span->second), -1, width());
        if (right < 0 || left >= width() || right <= left)
            return;
        QPainter p(this);
        p.fillRect(QRect(QPoint(left, 0), QPoint(right, height() - 1)), QColor(255, 160, 0, 60));
        p.setPen(QPen(QColor(230, 120, 0), 1));
        p.drawLine(left, 0, left, height() - 1);
        p.drawLine(right, 0, right, height() - 1);
    }

private:
    std::function<std::optional<std::pair<double, double>>()> m_span;
};

} // namespace

TReplayStretch::TReplayStretch(TGraf &graf, QWidget &window)
    : QObject(&window)
    , m_graf(graf)
{
    m_overlay = new TStretchOverlay(graf, [this]() -> std::optional<std::pair<double, double>> {
        if (!m_stretch || !m_graf.spanMarking())
            return std::nullopt;
        const double scale = xPerSecond();
        return std::pair{m_stretch->from * scale, m_stretch->to * scale};
    });
    window.installEventFilter(this);
    connect(&graf, &TGraf::spanMarked, this, [this](double from, double to) {
        const double scale = xPerSecond();
        // A scale that is not positive cannot turn X into seconds, so the span is ignored.
        if (scale > 0)
            setStretch(TStretch{std::min(from, to) / scale, std::max(from, to) / scale});
    });
    connect(&graf, &TGraf::spanCleared, this, [this] { setStretch(std::nullopt); });
}

double TReplayStretch::xPerSecond() const
{
    // plotReplay puts every line's seconds on X at this scale.
    return m_graf.model().XData[0].Scale;
}

void TReplayStretch::replayShown(const TReplay *replay)
{
    const TDrive *drive = replay ? replay->drive.get() : nullptr;
    m_graf.setSpanMarking(drive != nullptr);
    // Showing the same drive again (as in another layout) keeps the stretch.
    if (drive != m_drive) {
        m_drive = drive;
        setStretch(std::nullopt);
    }
    m_overlay->update();
}

void TReplayStretch::setStretch(const std::optional<TStretch> &stretch)
{
    // An unchanged stretch emits nothing, so listeners hear only real changes.
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    m_overlay->update();
    emit stretchChanged();
}

bool TReplayStretch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_stretch) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a bare Escape, and only while a stretch is set, is consumed; every other key passes
        // on.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            setStretch(std::nullopt);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
