// The graph worked with the keyboard and its popup menu: the axes' key bindings, the menu's
// moves and zooms (each the key press it stands for) and the keys the host window passes on.

#include "graf.h"

#include "grafmarkers.h"
#include "shortcut.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>

#include <cmath>

namespace {

// Packs a key and its modifiers into one shortcut value: the key's low byte plus one flag bit for
// each of Shift, Ctrl and Alt. For example, N with Shift gives kKeyN | ShortcutShift, which is the
// form the axes' KeyValue bindings are compared in.
quint16 shortcutOf(quint16 key, Qt::KeyboardModifiers shift)
{
    quint16 sc = key & 0xFF;
    if (shift & Qt::ShiftModifier)
        sc |= ShortcutShift;
    if (shift & Qt::ControlModifier)
        sc |= ShortcutCtrl;
    if (shift & Qt::AltModifier)
        sc |= ShortcutAlt;
    return sc;
}

// The reverse of shortcutOf for the modifier bits only. The caller takes the key from the low byte
// itself.
Qt::KeyboardModifiers modifiersOf(quint16 sc)
{
    Qt::KeyboardModifiers m;
    if (sc & ShortcutShift)
        m |= Qt::ShiftModifier;
    if (sc & ShortcutCtrl)
        m |= Qt::ControlModifier;
    if (sc & ShortcutAlt)
        m |= Qt::AltModifier;
    return m;
}

// Key codes compared against the low byte of a shortcut value.
constexpr quint16 kKeyN = 0x4E, kKeyP = 0x50, kKeyS = 0x53, kSpace = 0x20, kLeft = 0x25, kUp = 0x26, kRight = 0x27,
                  kDown = 0x28;

} // namespace

// Each move and zoom item carries an object name that MenuClick looks up. Renaming one here
// without changing the table there leaves that item doing nothing.
void TGraf::buildPopupMenu()
{
    m_popup = new QMenu(this);
    connect(m_popup->addAction(tr("&Print")), &QAction::triggered, this, [this] { PrintGraf(); });
    connect(m_popup->addAction(tr("&Save")), &QAction::triggered, this, [this] { SaveGraf(); });
    connect(m_popup->addAction(tr("Gem data som CSV\u2026")), &QAction::triggered, this, [this] { SaveDataCsv(); });
    m_popup->addSeparator();
    const auto item = [this](QMenu *menu, const char *caption, const char *name) {
        QAction *a = menu->addAction(tr(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, a] { MenuClick(a); });
    };
    item(m_popup, QT_TR_NOOP("Move &Left"), "M_MoveLeft");
    item(m_popup, QT_TR_NOOP("Move &Right"), "M_MoveRight");
    item(m_popup, QT_TR_NOOP("Move &Up"), "M_MoveUp");
    item(m_popup, QT_TR_NOOP("Move &Down"), "M_MoveDown");
    m_popup->addSeparator();
    QMenu *zoomIn = m_popup->addMenu(tr("Zoom &In"));
    item(zoomIn, QT_TR_NOOP("On &X-Axis"), "M_ZoomIn_X");
    item(zoomIn, QT_TR_NOOP("On &Y-Axis"), "M_ZoomIn_Y");
    QMenu *zoomOut = m_popup->addMenu(tr("Zoom &Out"));
    item(zoomOut, QT_TR_NOOP("On &X-Axis"), "M_ZoomOut_X");
    item(zoomOut, QT_TR_NOOP("On &Y-Axis"), "M_ZoomOut_Y");
}

void TGraf::contextMenuEvent(QContextMenuEvent *event)
{
    // The readout is cleared before exec, which blocks until the menu is closed.
    showReadout(std::nullopt); // the menu covers the plot; the readout would only clutter it
    m_popup->exec(event->globalPos());
}

// Turns a menu item into the key press its axis binding names, so the menu follows the user's own
// bindings and runs through GrafKeyDown. A null item or an unknown name does nothing.
void TGraf::MenuClick(QObject *item)
{
    const QString name = item ? item->objectName() : QString();
    const struct {
        const char *name;
        TAxis *axis;
        int binding;
    } items[] = {
        {"M_MoveLeft", &m_model.XAxis(), TAxis::iMoveDown}, {"M_MoveRight", &m_model.XAxis(), TAxis::iMoveUp},
        {"M_MoveUp", &m_model.YAxis(), TAxis::iMoveUp},     {"M_MoveDown", &m_model.YAxis(), TAxis::iMoveDown},
        {"M_ZoomIn_X", &m_model.XAxis(), TAxis::iZoomIn},   {"M_ZoomIn_Y", &m_model.YAxis(), TAxis::iZoomIn},
        {"M_ZoomOut_X", &m_model.XAxis(), TAxis::iZoomOut}, {"M_ZoomOut_Y", &m_model.YAxis(), TAxis::iZoomOut},
    };
    for (const auto &i : items) {
        if (name == QLatin1String(i.name)) {
            // The binding is split back into a key and modifiers; GrafKeyDown rebuilds the same
            // shortcut value from them with shortcutOf.
            const quint16 sc = i.axis->KeyValue(i.binding);
            quint16 key = sc & 0xFF;
            GrafKeyDown(item, key, modifiersOf(sc));
            return;
        }
    }
}

// On return, `key` is 0 if the press was consumed, and callers such as hostKeyDown read it. The
// rollback keeps m_interacting true only for the length of this call.
void TGraf::GrafKeyDown(QObject *, quint16 &key, Qt::KeyboardModifiers shift)
{
    const QScopedValueRollback<bool> byTheUser(m_interacting, true);
    const quint16 sc = shortcutOf(key, shift);
    TAxis &xa = m_model.XAxis(), &ya = m_model.YAxis(), &za = m_model.ZAxis();
    // The test sc != 0 stops an unbound action, whose KeyValue may be 0, from matching an empty
    // press.
    const auto is = [sc](const TAxis &a, int binding) { return sc != 0 && a.KeyValue(binding) == sc; };
    const bool plain = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    // N and Shift+N go from marker to marker of a 2D plot that has some.
    const bool markerKey = m_model.GrafType == Type2D && !m_model.Scatter.Enabled && !m_model.VMarkers.empty()
        && (sc == kKeyN || sc == (kKeyN | ShortcutShift));

    // sc includes the modifier bits, so only a bare P or S prints or saves.
    if (sc == kKeyP) {
        PrintGraf();
    } else if (sc == kKeyS) {
        SaveGraf();
    } else if (m_model.GrafType == Type3D) {
        // The 3D view answers only unmodified keys. The arrows move the cursor one grid step and
        // stop at 0 and at the last row or column.
        if (plain) {
            // The cursor stays on the grid of the view as it is turned.
            const double lastRow = std::max(0, m_model.ViewRows() - 1);
            const double lastColumn = std::max(0, m_model.ViewColumns() - 1);
            switch (key) {
            case kSpace:
                m_model.PrevDirection = m_model.Direction;
                // Each Space press turns the view a quarter turn. After four presses it is back at
                // the first direction, and PrevDirection keeps the turn RotateCursor needs.
                m_model.Direction = TDirection((int(m_model.Direction) + 1) % 4);
                repaint();
                RotateCursor();
                break;
            case kLeft:
                if (m_model.CursorY < lastRow)
                    m_model.CursorY += 1;
                break;
            case kUp:
                if (m_model.CursorX < lastColumn)
                    m_model.CursorX += 1;
                break;
            case kRight:
                if (m_model.CursorY > 0)
                    m_model.CursorY -= 1;
                break;
            case kDown:
                if (m_model.CursorX > 0)
                    m_model.CursorX -= 1;
                break;
            default: break;
            }
            // The mark is recomputed after every plain key in 3D, even one that matched no case.
            m_mark = cursorMark3D();
            update();
        }
    } else {
        // A move by half the view, or a zoom of its end; one that would take an end past
        // the largest double (an axis already at the end of the doubles) is not made.
        const auto move = [](TAxis &a, double by) {
            // Both new ends are checked before either is set, so a refused move leaves the axis
            // unchanged.
            const double start = a.Start() + by, slut = a.Slut() + by;
            if (!std::isfinite(start) || !std::isfinite(slut))
                return;
            // The end moved towards comes last, as a user sees the view slide.
            if (by >= 0) {
                a.SetValue(TAxis::iStart, start);
                a.SetValue(TAxis::iSlut, slut);
            } else {
                a.SetValue(TAxis::iSlut, slut);
                a.SetValue(TAxis::iStart, start);
            }
        };
        // A zoom changes only the far end, so Start stays fixed. For example, Slut 120 zoomed in
        // becomes 100, and zoomed out becomes 144.
        const auto zoom = [](TAxis &a, double slut) {
            if (std::isfinite(slut))
                a.SetValue(TAxis::iSlut, slut);
        };
        const double hx = halfSpan(xa.Start(), xa.Slut()), hy = halfSpan(ya.Start(), ya.Slut());
        bool acted = true;
        // The axis shifts by the marker's distance from the centre of the view. For example, a
        // view of 0..10 (hx 5) and a marker at 12 give a move of 7, so the view becomes 7..17 with
        // the marker in the middle.
        if (markerKey) {
            // The next or previous marker in the middle of the view, the zoom kept.
            if (const std::optional<double> x = adjacentMarkerX(m_model, sc == kKeyN))
                move(xa, *x - (xa.Start() + hx));
            else
                acted = false;
        } else if (is(xa, TAxis::iMoveUp))
            move(xa, hx);
        else if (is(xa, TAxis::iMoveDown))
            move(xa, -hx);
        else if (is(ya, TAxis::iMoveDown))
            move(ya, -hy);
        else if (is(ya, TAxis::iMoveUp))
            move(ya, hy);
        else if (is(xa, TAxis::iZoomIn))
            zoom(xa, xa.Slut() / 1.2);
        else if (is(ya, TAxis::iZoomIn))
            zoom(ya, ya.Slut() / 1.2);
        else if (is(xa, TAxis::iZoomOut))
            zoom(xa, xa.Slut() * 1.2);
        else if (is(ya, TAxis::iZoomOut))
            zoom(ya, ya.Slut() * 1.2);
        else
            acted = false;
        // The mark shows the cursor's point; a zoom or move repaints it away at once.
        m_mark = acted ? std::nullopt : cursorMark2D();
        update();
    }

    // The key is cleared for every bound axis action, including Z's zooms, in 2D and 3D alike,
    // whether or not the view changed. A marker key is cleared even when there is no further
    // marker.
    const bool consumed = sc == kKeyP || sc == kKeyS || markerKey || is(xa, TAxis::iZoomIn) || is(xa, TAxis::iZoomOut)
        || is(ya, TAxis::iZoomIn) || is(ya, TAxis::iZoomOut) || is(za, TAxis::iZoomIn) || is(za, TAxis::iZoomOut)
        || is(xa, TAxis::iMoveDown) || is(xa, TAxis::iMoveUp) || is(ya, TAxis::iMoveDown) || is(ya, TAxis::iMoveUp);
    if (consumed)
        key = 0;
}

// Turns the cursor a quarter turn with the view: new X = (b − 1) − old Y and new Y = old X, where
// b is the point count of the data that ran along the old direction. For example, b = 10 and
// cursor (2, 3) gives (6, 2); a result below 0 is held at 0.
void TGraf::RotateCursor()
{
    const double x = m_model.CursorX, y = m_model.CursorY;
    const bool wasUpright = m_model.PrevDirection == Deg0 || m_model.PrevDirection == Deg180;
    const int b = wasUpright ? m_model.YData[0].Count : m_model.XData[0].Count;
    m_model.CursorX = std::max(0.0, (b - 1) - y);
    m_model.CursorY = x;
}

bool TGraf::hostKeyDown(QObject *host, QKeyEvent *event)
{
    // Only the low byte of the converted key is passed on; modifiers travel separately in the
    // event.
    quint16 key = shortcutFromKeyEvent(event->key(), event->modifiers()) & 0xFF;
    if (!key || !KeyHandler)
        return false;
    KeyHandler(host, key, event->modifiers());
    // KeyHandler takes `key` by reference, and a handler that consumed the press has set it to 0.
    // Only then is the event accepted and true returned.
    if (key != 0)
        return false;
    event->accept();
    return true;
}
