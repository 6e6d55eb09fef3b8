#pragma once

#include "grafmapping.h"
#include "grafmodel.h"
#include "grafreadout.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class QKeyEvent;

class QMenu;
class QRubberBand;

// The graph control: a widget that draws its model on every paint, straight from the
// host's arrays. PlotBox is a child lying over the 2D plot area; it draws nothing of its
// own (the graph's picture shows through it). The graph is worked by keys that its host
// forwards to KeyHandler and by its own popup menu: zoom and move the axes, move the 3D
// cursor and turn the view, print and save a bitmap. Printing hands the picture to the
// host (pictureToPrint): the graph knows no printer and no page.
class TGraf : public QWidget
{
    Q_OBJECT
public:
    explicit TGraf(QWidget *owner = nullptr);
    ~TGraf() override;

    TGrafModel &model() { return m_model; }
    const TGrafModel &model() const { return m_model; }
    QWidget *PlotBox() const { return m_plotBox; }
    // The mapping the last paint on screen used; the cursor mark is placed by it.
    const TGrafMapping &mapping() const { return m_mapping; }
    QMenu *popupMenu() const { return m_popup; }

    // The key-down entry for hosts: Key is the key's code (low byte of a shortcut value)
    // and is set to 0 when the graph used or reserved it.
    using KeyHandlerFn = std::function<void(QObject *sender, quint16 &key, Qt::KeyboardModifiers shift)>;
    KeyHandlerFn KeyHandler;
    void GrafKeyDown(QObject *sender, quint16 &key, Qt::KeyboardModifiers shift);
    // A key that reached the graph's host window, handed to KeyHandler as if the graph had
    // it; true when the graph used or reserved it (the event is then accepted).
    bool hostKeyDown(QObject *host, QKeyEvent *event);
    // A move or zoom item of the popup menu: does what its axis binding's key does.
    void MenuClick(QObject *item);

    // The graph in print colours (white background, black text and grid, the window's
    // title as caption), the size of the graph.
    QImage MakeBitmap() const;
    // Hands MakeBitmap's picture to whoever hosts the graph, through pictureToPrint.
    void PrintGraf();
    // Saves the picture in print colours, in the format the chosen name's ending says
    // (.bmp, .png, .svg, .pdf); the dialog offers "<name>.Bmp".
    void SaveGraf();
    // "Save data as CSV…": the samples of the lines inside the visible X range.
    void SaveDataCsv();

    // The save dialog, preset to a file name (its ending picks the dialog's filters);
    // nothing when cancelled. Qt's own dialog unless a test scripts it.
    std::function<std::optional<QString>(const QString &fileName)> SaveDialog;

    // Runs a host's change of its series and axes as one, painted once on the event loop
    // instead of at every axis change: for a host whose data moves on while it is shown (a
    // live chart). A range the change sets becomes the view a double-click goes back to; a
    // range it leaves as it is (new samples, a data offset) keeps the view the user zoomed
    // or moved to, and the view a double-click goes back to.
    void hostChange(const std::function<void()> &change);

    // Shows X from `start` to `slut` as the user's zoom would: the host's view stays the one
    // a double-click returns to. For a host that draws its lines anew and keeps the range
    // the user was looking at.
    void showXRange(double start, double slut);

    // Paints of the whole picture so far; every axis change paints at once.
    int paintCount() const { return m_paints; }

    // Span marking, for a host whose X is time: a drag with Ctrl marks a span of X (the
    // band spans the plot's height) instead of zooming to a rubber band, and a click
    // without a drag clears it. The graph only says so (spanMarked, spanCleared); the host
    // keeps the span and draws it.
    void setSpanMarking(bool on) { m_spanMarking = on; }
    bool spanMarking() const { return m_spanMarking; }

    // The value readout the mouse shows over a 2D plot: the X under it and each drawn
    // line's nearest sample (in lane mode every lane's, the line across every band); with
    // the scatter layer, the drawn point nearest to the mouse. Drawn over the picture on screen only, never into a picture
    // to print or save.
    const std::optional<TReadout> &readout() const { return m_readout; }

signals:
    // "Print": the graph's picture in print colours, for the host's print preview.
    void pictureToPrint(const QImage &picture);
    // Span marking: the X values at the left and the right edge of the span dragged with
    // Ctrl; a click without a drag.
    void spanMarked(double from, double to);
    void spanCleared();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The mouse (grafmouse.cpp): in 2D the wheel zooms about the point under it (X; Y with
    // Shift; both with Ctrl), a drag moves the view, a drag with Ctrl zooms to the rubber
    // band drawn, a double-click goes back to the host's view. In lane mode X is every
    // lane's: the Y that Shift (or Ctrl) zooms is the range of the lane under the mouse,
    // a drag moves X only and a rubber band picks X only. In 3D the wheel zooms and a
    // drag turns the view. With span marking on, a drag with Ctrl marks a span instead.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // An axis range, as Start and Slut.
    struct TRange {
        double start = 0, slut = 0;
    };
    enum class TDrag { None, Pan, Band, Span, Turn };
    // Runs a change of the view made by the user: the host's view stays what a double-click
    // returns to, and all the axis changes inside make one paint.
    template <typename F> void changeView(F change);
    void rememberHostView();
    void setRanges(const TRange &x, const TRange &y);
    // Lane mode: the band under a graph pixel (none in a gap or off the plot), and a lane's
    // Y range set by the user.
    const TLaneMapping *laneAt(const QPointF &pixel) const;
    void setLaneRange(int line, const TRange &y);
    // The axis value at a graph pixel, by the last paint's mapping.
    QPointF valueAt(const QPointF &pixel) const;
    // The readout for the mouse at `at`; none away from the plot area or while dragging.
    void showReadout(std::optional<QPoint> at);

    // The point the cursor mark shows, in axis units; placed by the paint that draws it.
    struct CursorMark {
        bool plotBox; // 2D: on the plot area (x, y); 3D: on the graph (x, z, y)
        double x, y, z;
    };
    void buildPopupMenu();
    void RotateCursor();
    std::optional<CursorMark> cursorMark2D() const;
    std::optional<CursorMark> cursorMark3D() const;

    TGrafModel m_model;
    TGrafMapping m_mapping;
    bool m_interacting = false; // a change comes from the user, not from the host
    bool m_batch = false;       // axis changes wait for one paint at the end
    bool m_batchChanged = false;
    TRange m_hostX, m_hostY; // the view the host set last
    std::array<TRange, 8> m_hostLanes{};
    struct TView3D {
        double angle, zoom, slope;
    };
    std::optional<TView3D> m_host3D; // the 3D view before the user's first turn or zoom
    TDrag m_drag = TDrag::None;
    QPoint m_pressAt;
    TRange m_pressX, m_pressY;
    TGrafMapping m_pressMapping;
    TView3D m_press3D{};
    QRubberBand *m_band = nullptr;
    bool m_spanMarking = false;
    QImage m_picture; // the picture drawn last, for paints of a part
    bool m_pictureStale = true;
    TReadoutIndex m_readoutIndex;
    std::optional<TReadout> m_readout;
    QPoint m_hoverAt;
    QWidget *m_plotBox;
    QMenu *m_popup = nullptr;
    std::optional<CursorMark> m_mark; // drawn by the next paint only
    int m_paints = 0;
};
