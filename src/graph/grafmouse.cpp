// The graph worked with the mouse.

#include "graf.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One wheel notch zooms as much as one zoom key press.
constexpr double kNotchFactor = 1.2;
// Turning the 3D view: radians of the depth axis per pixel across, rise of the X axis per
// pixel up, and how far each may go before the view folds up.
constexpr double kTurnPerPixel = 0.01, kTiltPerPixel = 0.002;
constexpr double kMinAngle = 0.05, kMaxAngle = 1.52, kMaxSlope = 0.8;
// A rubber band smaller than this is taken for a slip of the hand.
constexpr int kMinBand = 4;

// The range zoomed by `factor` (above 1 in, below 1 out) about `at`, which stays put.
double zoomEnd(double end, double at, double factor)
{
    const double d = end - at;
    if (std::isfinite(d))
        return at + d / factor;
    // Ends further apart than a double holds: the same point, reckoned without the distance.
    return at * (1 - 1 / factor) + end / factor;
}

bool usable(double start, double slut)
{
    return std::isfinite(start) && std::isfinite(slut) && start != slut;
}

} // namespace

template <typename F> void TGraf::changeView(F change)
{
    if (m_batch && m_interacting) { // part of a larger change of the view, painted at its end
        change();
        return;
    }
    const QScopedValueRollback<bool> byTheUser(m_interacting, true);
    {
        const QScopedValueRollback<bool> batch(m_batch, true);
        m_batchChanged = false;
        change();
    }
    if (m_batchChanged && isVisible())
        repaint();
    m_batchChanged = false;
}

void TGraf::showXRange(double start, double slut)
{
    if (!std::isfinite(start) || !std::isfinite(slut) || start == slut)
        return;
    changeView([&] {
        m_model.XAxis().SetValue(TAxis::iStart, start);
        m_model.XAxis().SetValue(TAxis::iSlut, slut);
    });
}

void TGraf::rememberHostView()
{
    m_hostX = {m_model.XAxis().Start(), m_model.XAxis().Slut()};
    m_hostY = {m_model.YAxis().Start(), m_model.YAxis().Slut()};
    for (size_t i = 0; i < m_hostLanes.size(); ++i)
        m_hostLanes[i] = {m_model.Lane[i].Start, m_model.Lane[i].Slut};
    m_host3D.reset();
}

const TLaneMapping *TGraf::laneAt(const QPointF &pixel) const
{
    for (const TLaneMapping &lane : m_mapping.Lanes)
        if (QRectF(lane.Band).contains(pixel))
            return &lane;
    return nullptr;
}

void TGraf::setLaneRange(int line, const TRange &y)
{
    TLane &lane = m_model.Lane[size_t(line)];
    if (!usable(y.start, y.slut) || (lane.Start == y.start && lane.Slut == y.slut))
        return;
    changeView([&] {
        lane.Start = y.start;
        lane.Slut = y.slut;
        m_model.Repaint();
    });
}

void TGraf::setRanges(const TRange &x, const TRange &y)
{
    // A range that would give no scale (no width, or lost in rounding) is not taken.
    if (!usable(x.start, x.slut) || !usable(y.start, y.slut))
        return;
    changeView([&] {
        TAxis &xa = m_model.XAxis(), &ya = m_model.YAxis();
        if (xa.Start() != x.start || xa.Slut() != x.slut) {
            xa.SetValue(TAxis::iStart, x.start);
            xa.SetValue(TAxis::iSlut, x.slut);
        }
        if (ya.Start() != y.start || ya.Slut() != y.slut) {
            ya.SetValue(TAxis::iStart, y.start);
            ya.SetValue(TAxis::iSlut, y.slut);
        }
    });
}

QPointF TGraf::valueAt(const QPointF &pixel) const
{
    const QPointF p = pixel - QPointF(m_mapping.PlotBox.topLeft());
    return {m_mapping.FromPixelX(p.x()), m_mapping.FromPixelY(p.y())};
}

void TGraf::wheelEvent(QWheelEvent *event)
{
    // Some systems turn a wheel held with Shift into a sideways one.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0) {
        event->ignore();
        return;
    }
    const double factor = std::pow(kNotchFactor, delta / 120.0);
    event->accept();
    if (m_model.GrafType == Type3D) {
        if (!m_host3D)
            m_host3D = TView3D{m_model.ViewAngle, m_model.ViewZoom, m_model.XSlope};
        m_model.ViewZoom *= factor;
        repaint();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool both = mods & Qt::ControlModifier;
    const bool onX = both || !(mods & Qt::ShiftModifier), onY = both || (mods & Qt::ShiftModifier);
    const QPointF at = valueAt(event->position());
    const TAxis &xa = m_model.XAxis(), &ya = m_model.YAxis();
    TRange x{xa.Start(), xa.Slut()}, y{ya.Start(), ya.Slut()};
    if (onX)
        x = {zoomEnd(x.start, at.x(), factor), zoomEnd(x.slut, at.x(), factor)};
    if (!m_mapping.Lanes.isEmpty()) {
        // Lanes share X; the Y zoom is the one lane's under the mouse (none between bands).
        const TLaneMapping *lane = onY ? laneAt(event->position()) : nullptr;
        changeView([&] {
            setRanges(x, y);
            if (lane) {
                const double ly = lane->FromPixelY(event->position().y() - lane->Band.top());
                const TLane &def = m_model.Lane[size_t(lane->line)];
                setLaneRange(lane->line, {zoomEnd(def.Start, ly, factor), zoomEnd(def.Slut, ly, factor)});
            }
        });
    } else {
        if (onY)
            y = {zoomEnd(y.start, at.y(), factor), zoomEnd(y.slut, at.y(), factor)};
        setRanges(x, y);
    }
    if (m_readout)
        showReadout(event->position().toPoint());
}

void TGraf::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    showReadout(std::nullopt);
    m_pressAt = event->position().toPoint();
    m_pressMapping = m_mapping;
    m_pressX = {m_model.XAxis().Start(), m_model.XAxis().Slut()};
    m_pressY = {m_model.YAxis().Start(), m_model.YAxis().Slut()};
    m_press3D = {m_model.ViewAngle, m_model.ViewZoom, m_model.XSlope};
    if (m_model.GrafType == Type3D) {
        m_drag = TDrag::Turn;
    } else if (event->modifiers() & Qt::ControlModifier) {
        m_drag = m_spanMarking ? TDrag::Span : TDrag::Band;
        if (!m_band)
            m_band = new QRubberBand(QRubberBand::Rectangle, this);
        m_band->setGeometry(QRect(m_pressAt, QSize()));
        m_band->show();
        setCursor(m_spanMarking ? Qt::SizeHorCursor : Qt::CrossCursor);
    } else {
        m_drag = TDrag::Pan;
        setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
}

void TGraf::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - m_pressAt;
    switch (m_drag) {
    case TDrag::Pan: {
        // The point grabbed stays under the mouse: the ranges move by what the mouse moved,
        // in the units of the picture the drag began on.
        // Lanes move along X only: each keeps its own Y range.
        const double dx = moved.x() / m_pressMapping.XFactor;
        const double dy = m_pressMapping.Lanes.isEmpty() ? moved.y() / m_pressMapping.YFactor : 0.0;
        setRanges({m_pressX.start - dx, m_pressX.slut - dx}, {m_pressY.start + dy, m_pressY.slut + dy});
        break;
    }
    case TDrag::Band: m_band->setGeometry(QRect(m_pressAt, at).normalized().intersected(m_mapping.PlotBox)); break;
    case TDrag::Span: {
        // A span of X: the band from the top of the plot to its bottom.
        const QRect box = m_mapping.PlotBox;
        m_band->setGeometry(QRect(QPoint(std::min(m_pressAt.x(), at.x()), box.top()),
                                  QPoint(std::max(m_pressAt.x(), at.x()), box.bottom()))
                                .intersected(box));
        break;
    }
    case TDrag::Turn:
        if (!m_host3D)
            m_host3D = m_press3D;
        m_model.ViewAngle = std::clamp(m_press3D.angle + moved.x() * kTurnPerPixel, kMinAngle, kMaxAngle);
        m_model.XSlope = std::clamp(m_press3D.slope + moved.y() * kTiltPerPixel, -kMaxSlope, kMaxSlope);
        repaint();
        break;
    case TDrag::None:
        showReadout(at);
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void TGraf::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == TDrag::None) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const TDrag drag = std::exchange(m_drag, TDrag::None);
    unsetCursor();
    const QPoint at = event->position().toPoint();
    if (drag == TDrag::Span) {
        const QRect band = m_band->geometry();
        m_band->hide();
        if (band.width() >= kMinBand)
            emit spanMarked(valueAt(QPointF(band.left(), band.top())).x(),
                            valueAt(QPointF(band.right() + 1, band.top())).x());
        else
            emit spanCleared(); // a click with Ctrl held, not a drag
    } else if (drag == TDrag::Pan && m_spanMarking && (at - m_pressAt).manhattanLength() < kMinBand) {
        emit spanCleared();
    }
    if (drag == TDrag::Band) {
        const QRect band = m_band->geometry();
        m_band->hide();
        if (band.width() >= kMinBand && band.height() >= kMinBand) {
            // The band's left edge becomes Start, its right edge Slut; its bottom edge Start
            // and its top edge Slut: the axes keep the way they point.
            const QPointF lowLeft = valueAt(QPointF(band.left(), band.bottom() + 1));
            const QPointF highRight = valueAt(QPointF(band.right() + 1, band.top()));
            if (m_mapping.Lanes.isEmpty())
                setRanges({lowLeft.x(), highRight.x()}, {lowLeft.y(), highRight.y()});
            else // lanes: the band picks a time span for all of them
                setRanges({lowLeft.x(), highRight.x()}, {m_model.YAxis().Start(), m_model.YAxis().Slut()});
        }
    }
    showReadout(at);
    event->accept();
}

void TGraf::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    m_drag = TDrag::None;
    if (m_model.GrafType == Type3D) {
        if (m_host3D) {
            m_model.ViewAngle = m_host3D->angle;
            m_model.ViewZoom = m_host3D->zoom;
            m_model.XSlope = m_host3D->slope;
            m_host3D.reset();
            repaint();
        }
    } else {
        changeView([&] {
            setRanges(m_hostX, m_hostY);
            for (size_t i = 0; i < m_hostLanes.size(); ++i)
                setLaneRange(int(i), m_hostLanes[i]);
        });
    }
    event->accept();
}
