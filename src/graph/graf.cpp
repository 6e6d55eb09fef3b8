#include "graf.h"

#include "grafexport.h"
#include "grafreadout.h"
#include "grafrender.h"
#include "keycapture.h"
#include "shortcut.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <cmath>

namespace {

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

constexpr quint16 kKeyP = 0x50, kKeyS = 0x53, kSpace = 0x20, kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;

} // namespace

TGraf::TGraf(QWidget *owner)
    : QWidget(owner)
    , m_plotBox(new QWidget(this))
{
    m_plotBox->setObjectName(QStringLiteral("PlotBox"));
    m_plotBox->setAttribute(Qt::WA_NoSystemBackground);
    m_plotBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_model.Font = font();
    if (owner)
        resize(owner->width() / 2, owner->height() / 2);
    m_model.Repaint = [this] {
        m_pictureStale = true;
        if (!m_interacting) {
            rememberHostView();
            m_readoutIndex.invalidate();
        }
        if (m_batch)
            m_batchChanged = true;
        else if (isVisible())
            repaint();
    };
    rememberHostView();
    setMouseTracking(true);
    m_model.Message = [this](const QString &text) { QMessageBox::warning(this, QStringLiteral("Graph"), text); };
    for (TAxis *axis : {&m_model.XAxis(), &m_model.YAxis(), &m_model.ZAxis()})
        axis->CaptureKey = [this](TAxis &, int) { return TKeyCapture::capture(this); };
    SaveDialog = [this](const QString &fileName) -> std::optional<QString> {
        // Pictures are saved in the format their name's ending says; the data as CSV.
        const QString filters = fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                                    ? QStringLiteral("CSV (*.csv *.CSV);;All files (*)")
                                    : QStringLiteral("Bitmap (*.bmp *.Bmp *.BMP);;PNG (*.png *.PNG);;SVG (*.svg *.SVG);;"
                                                     "PDF (*.pdf *.PDF);;All files (*)");
        QFileDialog dialog(this, QString(), fileName, filters);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an ending gets the one of the type chosen.
        const auto suffixOf = [](const QString &filter) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
            return m.hasMatch() ? m.captured(1) : QString();
        };
        dialog.setDefaultSuffix(suffixOf(filters.section(QStringLiteral(";;"), 0, 0)));
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog, suffixOf](const QString &filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
        dialog.selectFile(fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    buildPopupMenu();
    KeyHandler = [this](QObject *sender, quint16 &key, Qt::KeyboardModifiers shift) { GrafKeyDown(sender, key, shift); };
}

TGraf::~TGraf() = default;

void TGraf::buildPopupMenu()
{
    m_popup = new QMenu(this);
    connect(m_popup->addAction(QStringLiteral("&Print")), &QAction::triggered, this, [this] { PrintGraf(); });
    connect(m_popup->addAction(QStringLiteral("&Save")), &QAction::triggered, this, [this] { SaveGraf(); });
    connect(m_popup->addAction(QStringLiteral("Save data as CSV\u2026")), &QAction::triggered, this,
            [this] { SaveDataCsv(); });
    m_popup->addSeparator();
    const auto item = [this](QMenu *menu, const char *caption, const char *name) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, a] { MenuClick(a); });
    };
    item(m_popup, "Move &Left", "M_MoveLeft");
    item(m_popup, "Move &Right", "M_MoveRight");
    item(m_popup, "Move &Up", "M_MoveUp");
    item(m_popup, "Move &Down", "M_MoveDown");
    m_popup->addSeparator();
    QMenu *zoomIn = m_popup->addMenu(QStringLiteral("Zoom &In"));
    item(zoomIn, "On &X-Axis", "M_ZoomIn_X");
    item(zoomIn, "On &Y-Axis", "M_ZoomIn_Y");
    QMenu *zoomOut = m_popup->addMenu(QStringLiteral("Zoom &Out"));
    item(zoomOut, "On &X-Axis", "M_ZoomOut_X");
    item(zoomOut, "On &Y-Axis", "M_ZoomOut_Y");
}

void TGraf::contextMenuEvent(QContextMenuEvent *event)
{
    showReadout(std::nullopt); // the menu covers the plot; the readout would only clutter it
    m_popup->exec(event->globalPos());
}

void TGraf::MenuClick(QObject *item)
{
    const QString name = item ? item->objectName() : QString();
    const struct {
        const char *name;
        TAxis *axis;
        int binding;
    } items[] = {
        {"M_MoveLeft", &m_model.XAxis(), TAxis::iMoveDown},  {"M_MoveRight", &m_model.XAxis(), TAxis::iMoveUp},
        {"M_MoveUp", &m_model.YAxis(), TAxis::iMoveUp},      {"M_MoveDown", &m_model.YAxis(), TAxis::iMoveDown},
        {"M_ZoomIn_X", &m_model.XAxis(), TAxis::iZoomIn},    {"M_ZoomIn_Y", &m_model.YAxis(), TAxis::iZoomIn},
        {"M_ZoomOut_X", &m_model.XAxis(), TAxis::iZoomOut},  {"M_ZoomOut_Y", &m_model.YAxis(), TAxis::iZoomOut},
    };
    for (const auto &i : items) {
        if (name == QLatin1String(i.name)) {
            const quint16 sc = i.axis->KeyValue(i.binding);
            quint16 key = sc & 0xFF;
            GrafKeyDown(item, key, modifiersOf(sc));
            return;
        }
    }
}

void TGraf::GrafKeyDown(QObject *, quint16 &key, Qt::KeyboardModifiers shift)
{
    const QScopedValueRollback<bool> byTheUser(m_interacting, true);
    const quint16 sc = shortcutOf(key, shift);
    TAxis &xa = m_model.XAxis(), &ya = m_model.YAxis(), &za = m_model.ZAxis();
    const auto is = [sc](const TAxis &a, int binding) { return sc != 0 && a.KeyValue(binding) == sc; };
    const bool plain = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;

    if (sc == kKeyP) {
        PrintGraf();
    } else if (sc == kKeyS) {
        SaveGraf();
    } else if (m_model.GrafType == Type3D) {
        if (plain) {
            // The cursor stays on the grid of the view as it is turned.
            const double lastRow = std::max(0, m_model.ViewRows() - 1);
            const double lastColumn = std::max(0, m_model.ViewColumns() - 1);
            switch (key) {
            case kSpace:
                m_model.PrevDirection = m_model.Direction;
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
            default:
                break;
            }
            m_mark = cursorMark3D();
            update();
        }
    } else {
        // A move by half the view, or a zoom of its end; one that would take an end past
        // the largest double (an axis already at the end of the doubles) is not made.
        const auto move = [](TAxis &a, double by) {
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
        const auto zoom = [](TAxis &a, double slut) {
            if (std::isfinite(slut))
                a.SetValue(TAxis::iSlut, slut);
        };
        const double hx = halfSpan(xa.Start(), xa.Slut()), hy = halfSpan(ya.Start(), ya.Slut());
        bool acted = true;
        if (is(xa, TAxis::iMoveUp))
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

    const bool consumed = sc == kKeyP || sc == kKeyS || is(xa, TAxis::iZoomIn) || is(xa, TAxis::iZoomOut) ||
                          is(ya, TAxis::iZoomIn) || is(ya, TAxis::iZoomOut) || is(za, TAxis::iZoomIn) ||
                          is(za, TAxis::iZoomOut) || is(xa, TAxis::iMoveDown) || is(xa, TAxis::iMoveUp) ||
                          is(ya, TAxis::iMoveDown) || is(ya, TAxis::iMoveUp);
    if (consumed)
        key = 0;
}

void TGraf::RotateCursor()
{
    const double x = m_model.CursorX, y = m_model.CursorY;
    const bool wasUpright = m_model.PrevDirection == Deg0 || m_model.PrevDirection == Deg180;
    const int b = wasUpright ? m_model.YData[0].Count : m_model.XData[0].Count;
    m_model.CursorX = std::max(0.0, (b - 1) - y);
    m_model.CursorY = x;
}

std::optional<TGraf::CursorMark> TGraf::cursorMark2D() const
{
    for (int i = 0; i < 8; ++i) {
        if (!m_model.XData[size_t(i)].Data)
            continue;
        const qint64 n = std::llround(m_model.CursorX);
        // Only the two integer types are read (others, and a line without Y data, read 0);
        // and never an element past the series' end.
        const auto value = [n](const TSeries &s) -> std::optional<double> {
            std::optional<double> raw = 0.0;
            if (s.Data && (s.Type == TSmallInt || s.Type == TInteger))
                raw = s.raw(n);
            return raw ? std::optional<double>((*raw - s.Offset) * s.Scale) : std::nullopt;
        };
        const std::optional<double> x = value(m_model.XSeries(i)), y = value(m_model.YSeries(i));
        if (!x || !y)
            return std::nullopt;
        return CursorMark{true, *x, *y, 0};
    }
    return std::nullopt;
}

std::optional<TGraf::CursorMark> TGraf::cursorMark3D() const
{
    const int row = int(std::lround(m_model.CursorY)), column = int(std::lround(m_model.CursorX));
    return CursorMark{false, m_model.CursorX, m_model.CursorY, m_model.GridValue(row, column)};
}

QImage TGraf::MakeBitmap() const
{
    return renderPicture(m_model, size(), TRenderOptions::printLook(window()->windowTitle()));
}

void TGraf::PrintGraf()
{
    emit pictureToPrint(MakeBitmap());
}

void TGraf::SaveGraf()
{
    const std::optional<QString> chosen = SaveDialog ? SaveDialog(objectName() + QStringLiteral(".Bmp")) : std::nullopt;
    if (!chosen)
        return;
    // The name's ending says the format: .bmp, .png, .svg or .pdf.
    const QString error = savePicture(m_model, size(), TRenderOptions::printLook(window()->windowTitle()), *chosen);
    if (!error.isEmpty() && m_model.Message)
        m_model.Message(error);
}

void TGraf::hostChange(const std::function<void()> &change)
{
    const auto rangeOf = [](const TAxis &a) { return std::array<double, 2>{a.Start(), a.Slut()}; };
    const std::array<double, 2> x = rangeOf(m_model.XAxis()), y = rangeOf(m_model.YAxis());
    const TRange hostX = m_hostX, hostY = m_hostY;
    const std::optional<TView3D> host3D = m_host3D;
    {
        const QScopedValueRollback<bool> batch(m_batch, true);
        change();
    }
    m_batchChanged = false;
    // A range the host set is the view a double-click returns to; a range it left alone
    // keeps the one it had, also while the user has zoomed away from it.
    if (rangeOf(m_model.XAxis()) == x)
        m_hostX = hostX;
    if (rangeOf(m_model.YAxis()) == y)
        m_hostY = hostY;
    m_host3D = host3D;
    // The series may have changed without an axis knowing.
    m_pictureStale = true;
    m_readoutIndex.invalidate();
    if (m_readout)
        showReadout(m_hoverAt); // the samples under the mouse have moved on
    if (isVisible())
        update();
}

void TGraf::SaveDataCsv()
{
    const std::optional<QString> chosen = SaveDialog ? SaveDialog(objectName() + QStringLiteral(".csv")) : std::nullopt;
    if (!chosen)
        return;
    const QString error = saveVisibleData(m_model, *chosen);
    if (!error.isEmpty() && m_model.Message)
        m_model.Message(error);
}

void TGraf::paintEvent(QPaintEvent *event)
{
    // The picture is drawn anew for every paint of the whole graph. A paint of a part only
    // (the readout moving, a rubber band) shows the picture drawn last, unless the model
    // has changed since: hovering costs nothing however long the lines are.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1));
    const bool whole = (QRegion(rect()) - event->region()).isEmpty();
    if (m_pictureStale || whole || m_picture.size() != pixels
        || m_picture.devicePixelRatio() != dpr) {
        ++m_paints;
        if (m_picture.size() != pixels)
            m_picture = QImage(pixels, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(dpr);
        QPainter ip(&m_picture);
        m_mapping = PaintGraf(ip, m_model, size());
        m_pictureStale = false;
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_picture);
    const QRect plot = m_model.GrafType == Type2D ? m_mapping.PlotBox : QRect();
    if (m_plotBox->geometry() != plot)
        m_plotBox->setGeometry(plot);
    if (m_readout && m_model.GrafType == Type2D) {
        p.save();
        p.setClipRect(plot);
        drawReadout(p, m_model, lookOf(m_model, {}), m_mapping, *m_readout, QFontMetrics(m_model.Font, this), m_hoverAt.y());
        p.restore();
    }
    if (m_mark) {
        // The cursor mark: a "*" in twice the font's size, until the next paint.
        QFont big = m_model.Font;
        if (big.pixelSize() > 0)
            big.setPixelSize(big.pixelSize() * 2);
        else
            big.setPointSizeF(big.pointSizeF() * 2);
        p.setFont(big);
        p.setPen(m_model.FontColor);
        const QFontMetrics fm(big, this);
        const int h = fm.height();
        QPointF at;
        if (m_mark->plotBox) {
            at = QPointF(m_mapping.ToPixelX(m_mark->x), m_mapping.ToPixelY(m_mark->y));
            at += QPointF(plot.left() - h / 6, plot.top() - h / 3);
            p.setClipRect(plot);
        } else {
            at = QPointF(m_mapping.ScreenX3D(m_mark->x, m_mark->z, m_mark->y),
                         m_mapping.ScreenY3D(m_mark->x, m_mark->z, m_mark->y));
            at -= QPointF(h / 3, h / 3);
        }
        p.drawText(at + QPointF(0, fm.ascent()), QStringLiteral("*"));
        m_mark.reset();
    }
}

void TGraf::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_model.Font = font();
    m_pictureStale = true;
    QWidget::changeEvent(event);
}

void TGraf::showReadout(std::optional<QPoint> at)
{
    std::optional<TReadout> readout;
    if (at && m_model.GrafType == Type2D && m_drag == TDrag::None && m_mapping.PlotBox.contains(*at)
        && std::isfinite(1 / m_mapping.XFactor) && std::isfinite(1 / m_mapping.YFactor)) {
        readout = m_readoutIndex.lookup(m_model, m_mapping, valueAt(*at).x());
        m_hoverAt = *at;
    }
    if (!readout && !m_readout)
        return;
    m_readout = readout;
    update(m_mapping.PlotBox);
}

void TGraf::leaveEvent(QEvent *event)
{
    showReadout(std::nullopt);
    QWidget::leaveEvent(event);
}

bool TGraf::hostKeyDown(QObject *host, QKeyEvent *event)
{
    quint16 key = shortcutFromKeyEvent(event->key(), event->modifiers()) & 0xFF;
    if (!key || !KeyHandler)
        return false;
    KeyHandler(host, key, event->modifiers());
    if (key != 0)
        return false;
    event->accept();
    return true;
}
