/*
 * The graph widget's behaviour outside the mouse and keys: the constructor hooks the model's
 * callbacks (repaint, messages, key capture) and the save dialog, and the paint keeps one cached
 * picture that is redrawn only when the model changed or the whole widget is painted. The readout
 * and the one-shot cursor mark are drawn over that picture on screen only. hostChange wraps a
 * host's edits so the model's repaints wait and the view a double-click returns to survives, and
 * showReadout repaints just the plot area while hovering.
 */
#include "graf.h"

#include "grafexport.h"
#include "grafreadout.h"
#include "grafrender.h"
#include "keycapture.h"

#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <cmath>

TGraf::TGraf(QWidget *owner)
    : QWidget(owner)
    , m_plotBox(new QWidget(this))
{
    m_plotBox->setObjectName(QStringLiteral("PlotBox"));
    // The box draws nothing and lets the mouse through, so the graph's own picture shows and the
    // graph itself gets every press, move and wheel over the plot.
    m_plotBox->setAttribute(Qt::WA_NoSystemBackground);
    m_plotBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_model.Font = font();
    if (owner)
        resize(owner->width() / 2, owner->height() / 2);
    // Every model change lands here: a change not made by the user becomes the host's view, and
    // inside hostChange only a flag is set, so the one update at its end does the painting instead
    // of a synchronous repaint per axis.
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
    // Moves without a button held must reach the graph, or the readout would follow only drags.
    setMouseTracking(true);
    m_model.Message = [this](const QString &text) { QMessageBox::warning(this, tr("Graf"), text); };
    for (TAxis *axis : {&m_model.XAxis(), &m_model.YAxis(), &m_model.ZAxis()})
        axis->CaptureKey = [this](TAxis &, int) { return TKeyCapture::capture(this); };
    SaveDialog = [this](const QString &fileName) -> std::optional<QString> {
        // Pictures are saved in the format their name's ending says; the data as CSV.
        const QString filters = fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
            ? tr("CSV (*.csv *.CSV);;Alle filer (*)")
            : tr("Bitmap (*.bmp *.Bmp *.BMP);;PNG (*.png *.PNG);;SVG (*.svg *.SVG);;PDF (*.pdf *.PDF);;Alle filer (*)");
        // Qt's own dialog, so the default suffix and the filterSelected signal work as set up
        // below.
        QFileDialog dialog(this, QString(), fileName, filters);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an ending gets the one of the type chosen.
        const auto suffixOf = [](const QString &filter) {
            // Takes the first "*.ext" of a filter: "Bitmap (*.bmp *.Bmp *.BMP)" gives "bmp".
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
            return m.hasMatch() ? m.captured(1) : QString();
        };
        // The first filter sets the starting suffix: "csv" for a CSV name, "bmp" otherwise.
        dialog.setDefaultSuffix(suffixOf(filters.section(QStringLiteral(";;"), 0, 0)));
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog, suffixOf](const QString &filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
        dialog.selectFile(fileName);
        // A cancel or an empty selection gives nothing, and the caller saves nothing.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    };
    buildPopupMenu();
    KeyHandler = [this](QObject *sender, quint16 &key, Qt::KeyboardModifiers shift) { GrafKeyDown(sender, key, shift); };
}

TGraf::~TGraf() = default;

std::optional<TGraf::CursorMark> TGraf::cursorMark2D() const
{
    // Only the first line that has X data is used; the loop returns on it.
    for (int i = 0; i < 8; ++i) {
        if (!m_model.XData[size_t(i)].Data)
            continue;
        // The cursor's X is an index into the series, rounded: 2.5 reads element 3.
        const qint64 n = std::llround(m_model.CursorX);
        // Only the two integer types are read (others, and a line without Y data, read 0);
        // and never an element past the series' end.
        const auto value = [n](const TSeries &s) -> std::optional<double> {
            // Starting at 0, an unread series still yields (0 - Offset) * Scale, while an index
            // outside the series yields nothing and so no mark.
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
    // The 3D mark sits on the nearest grid point, its height read from the grid there.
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
    // Without a dialog nothing is saved.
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
    // The ranges before the change tell which ones it sets; the host views are kept because the
    // model's repaints inside the change overwrite them with the current ranges.
    const std::array<double, 2> x = rangeOf(m_model.XAxis()), y = rangeOf(m_model.YAxis());
    const TRange hostX = m_hostX, hostY = m_hostY;
    const std::optional<TView3D> host3D = m_host3D;
    std::array<TRange, 8> lanesBefore;
    for (size_t i = 0; i < lanesBefore.size(); ++i)
        lanesBefore[i] = {m_model.Lane[i].Start, m_model.Lane[i].Slut};
    const std::array<TRange, 8> hostLanes = m_hostLanes;
    {
        // The flag goes back to false when the change returns or throws.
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
    // Likewise each lane's range.
    for (size_t i = 0; i < lanesBefore.size(); ++i) {
        const TLane &lane = m_model.Lane[i];
        // A lane counts as set by the host when either bound moved.
        const bool set = lane.Start != lanesBefore[i].start || lane.Slut != lanesBefore[i].slut;
        m_hostLanes[i] = set ? TRange{lane.Start, lane.Slut} : hostLanes[i];
    }
    // The series may have changed without an axis knowing.
    m_pictureStale = true;
    m_readoutIndex.invalidate();
    // Recomputed at the last hover point, since the samples there may differ now.
    if (m_readout)
        showReadout(m_hoverAt); // the samples under the mouse have moved on
    // One queued paint for the whole change, not one per axis.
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
    // Device pixels, at least 1×1: a 300×200 widget at ratio 1.5 needs a 450×300 picture.
    const QSize pixels = (QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1));
    // Whole means the region to paint covers the widget's entire rectangle.
    const bool whole = (QRegion(rect()) - event->region()).isEmpty();
    if (m_pictureStale || whole || m_picture.size() != pixels || m_picture.devicePixelRatio() != dpr) {
        ++m_paints;
        // The buffer is reallocated only when its size changes; otherwise it is drawn over.
        if (m_picture.size() != pixels)
            m_picture = QImage(pixels, QImage::Format_RGB32);
        m_picture.setDevicePixelRatio(dpr);
        QPainter ip(&m_picture);
        // The mapping kept here places the readout and the cursor mark and turns mouse pixels into
        // values.
        m_mapping = PaintGraf(ip, m_model, size());
        m_pictureStale = false;
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_picture);
    // In 3D the plot box gets an empty geometry.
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
        // A font set in points reports no pixel size, so the matching size is doubled.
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
            // The mapping gives pixels inside the plot area; the mark is moved by the area's
            // corner and nudged up and left so the star sits on the point.
            at += QPointF(plot.left() - h / 6, plot.top() - h / 3);
            p.setClipRect(plot);
        } else {
            at = QPointF(m_mapping.ScreenX3D(m_mark->x, m_mark->z, m_mark->y),
                         m_mapping.ScreenY3D(m_mark->x, m_mark->z, m_mark->y));
            at -= QPointF(h / 3, h / 3);
        }
        // drawText takes the baseline, so the ascent puts the glyph's top at the point.
        p.drawText(at + QPointF(0, fm.ascent()), QStringLiteral("*"));
        // Gone after this paint; the cached picture never contains it.
        m_mark.reset();
    }
}

void TGraf::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_model.Font = font();
    // Any change (font, palette, style) may change the look, so the next paint redraws.
    m_pictureStale = true;
    QWidget::changeEvent(event);
}

void TGraf::showReadout(std::optional<QPoint> at)
{
    std::optional<TReadout> readout;
    // The reciprocals test that both axis factors are non-zero, so a pixel can be turned back into
    // a value.
    if (at && m_model.GrafType == Type2D && m_drag == TDrag::None && m_mapping.PlotBox.contains(*at)
        && std::isfinite(1 / m_mapping.XFactor) && std::isfinite(1 / m_mapping.YFactor)) {
        readout = m_model.Scatter.Enabled
            ? m_readoutIndex.lookupScatter(m_model, m_mapping, QPointF(*at - m_mapping.PlotBox.topLeft()))
            : m_readoutIndex.lookup(m_model, m_mapping, valueAt(*at).x());
        // With scatter on and no point near enough, nothing is shown.
        if (m_model.Scatter.Enabled && !readout->scatter)
            readout.reset(); // no mark drawn
        m_hoverAt = *at;
    }
    // Nothing shown before or now: no paint.
    if (!readout && !m_readout)
        return;
    m_readout = readout;
    // Only the plot area is repainted, which reuses the cached picture unless the model changed.
    update(m_mapping.PlotBox);
}

void TGraf::leaveEvent(QEvent *event)
{
    showReadout(std::nullopt);
    QWidget::leaveEvent(event);
}
