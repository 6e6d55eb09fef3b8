#include "grafmodel.h"

#include "shortcut.h"

#include <QCoreApplication>

void TAxis::SetAxisLabel(const QString &label)
{
    m_label = label.left(255);
    Changed();
}

void TAxis::SetValue(int index, double value)
{
    switch (index) {
    case iStart: m_start = value; break;
    case iSlut: m_slut = value; break;
    case iResolution: m_resolution = value; break;
    case iZero: m_zero = value; break;
    case iDataOffset: m_dataOffset = value; break;
    default: break;
    }
    // Changed runs even for an index that stores nothing.
    Changed();
}

double TAxis::GetValue(int index) const
{
    switch (index) {
    case iStart: return m_start;
    case iSlut: return m_slut;
    case iResolution: return m_resolution;
    case iZero: return m_zero;
    case iDataOffset: return m_dataOffset;
    default: return 0;
    }
}

void TAxis::SetDataType(quint8 type)
{
    m_dataType = type;
    Changed();
}

void TAxis::SetKey(int index, const QString &text)
{
    // An index outside the four key slots stores nothing but still reports a change.
    if (index < iZoomIn || index > iMoveDown) {
        Changed();
        return;
    }
    const std::optional<quint16> value = textToShortcut(text);
    // A text that parses as a shortcut wins; otherwise CaptureKey is asked, and with no CaptureKey
    // set the key becomes 0.
    m_keys[index - iZoomIn] = value ? *value : (CaptureKey ? CaptureKey(*this, index) : 0);
    Changed();
}

QString TAxis::GetKey(int index) const
{
    return shortcutToText(KeyValue(index));
}

quint16 TAxis::KeyValue(int index) const
{
    // Slot is index minus iZoomIn (iMoveUp, 9, is slot 2); any other index reads 0.
    return index >= iZoomIn && index <= iMoveDown ? m_keys[index - iZoomIn] : 0;
}

void TAxis::SetKeyValue(int index, quint16 value)
{
    if (index >= iZoomIn && index <= iMoveDown)
        m_keys[index - iZoomIn] = value;
    Changed();
}

void TAxis::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TAxis::Assign(const TAxis &other)
{
    m_label = other.m_label;
    m_start = other.m_start;
    m_slut = other.m_slut;
    m_resolution = other.m_resolution;
    m_zero = other.m_zero;
    m_dataType = other.m_dataType;
    m_dataOffset = other.m_dataOffset;
    m_keys = other.m_keys;
    // OnChange and CaptureKey are not copied, and Changed fires once, after every field is set.
    Changed();
}

TGrafModel::TGrafModel()
{
    Caption = QCoreApplication::translate("TGraf", "NO DATA");
    LineColors.fill(QColor(Qt::black));
    LineStyles.fill(Qt::SolidLine);
    for (int i = 0; i < 8; ++i) {
        XData[i] = TGrafData{16.0, 0, 16, nullptr};
        YData[i] = TGrafData{16.0, 0, 16, nullptr};
        // Every line's Z entry points at the model's own zero grid until the host lends one.
        ZData[i] = TGrafData{16.0, 0, 0, BuiltInGrid.data()};
    }
    struct Setup {
        TAxis *axis;
        const char *label;
        quint16 keys[4];
    };
    // Zoom in, zoom out, move up, move down: arrows for X and Y, plus and minus for Z.
    const Setup setups[] = {
        {Axises.XAxis.get(), QT_TRANSLATE_NOOP("TGraf", "X-Axis"), {0x25, 0x27, 0x2027, 0x2025}},
        {Axises.YAxis.get(), QT_TRANSLATE_NOOP("TGraf", "Y-Axis"), {0x28, 0x26, 0x2026, 0x2028}},
        {Axises.ZAxis.get(), QT_TRANSLATE_NOOP("TGraf", "Z-Axis"), {0xBB, 0xBD, 0x20BB, 0x20BD}},
    };
    for (const Setup &s : setups) {
        // The lambda holds this, so any copy of Axises shares axes that repaint this model. It is
        // set before the calls below, which already go through Changed.
        s.axis->OnChange = [this](TAxis *) {
            if (Repaint)
                Repaint();
        };
        for (int k = 0; k < 4; ++k)
            s.axis->SetKeyValue(TAxis::iZoomIn + k, s.keys[k]);
        s.axis->SetAxisLabel(QCoreApplication::translate("TGraf", s.label));
    }
}

void TGrafModel::SetCaption(const QString &caption)
{
    Caption = caption.isEmpty() ? QStringLiteral(" ") : caption;
    if (Repaint)
        Repaint();
}

void TGrafModel::SetGrafType(TPlotType type)
{
    GrafType = type;
    if (Repaint)
        Repaint();
}

void TGrafModel::SetGridColor(const QColor &color)
{
    GridColor = color;
    if (Repaint)
        Repaint();
}

TSeries TGrafModel::seriesOf(const TGrafData &data, const TAxis &axis)
{
    // A scale of 0 is read as 1, so a series is never multiplied down to nothing.
    return TSeries{data.Data, data.Count, axis.DataType(), axis.DataOffset(), data.Scale == 0 ? 1.0 : data.Scale};
}

int TGrafModel::ViewRows() const
{
    const int xc = qMax(0, XData[0].Count), yc = qMax(0, YData[0].Count);
    // At 0 and 180 degrees rows follow Y and columns follow X; at 90 and 270 they swap.
    return (Direction == Deg0 || Direction == Deg180) ? yc : xc;
}

int TGrafModel::ViewColumns() const
{
    const int xc = qMax(0, XData[0].Count), yc = qMax(0, YData[0].Count);
    return (Direction == Deg0 || Direction == Deg180) ? xc : yc;
}

double TGrafModel::GridValue(int row, int column) const
{
    if (row < 0 || row >= ViewRows() || column < 0 || column >= ViewColumns())
        return 0;
    // Counts widened to 64 bits so that row times xc cannot overflow int.
    const qint64 xc = qMax(0, XData[0].Count), yc = qMax(0, YData[0].Count);
    qint64 index = 0;
    switch (Direction) {
    case Deg0: index = row * xc + column; break;
    // With xc 3 and yc 2, row 0 and column 0 give (2-1-0)*3+0 = 3, the start of the grid's last
    // row.
    case Deg90: index = (yc - 1 - column) * xc + row; break;
    // Same grid: row 0 and column 0 give 2*3-1-0 = 5, the last element.
    case Deg180: index = (yc - row) * xc - 1 - column; break;
    // Same grid: row 0 and column 0 give 1*3-0-1 = 2, the end of the first row.
    case Deg270: index = (column + 1) * xc - row - 1; break;
    }
    if (index < 0 || index >= xc * yc)
        return 0; // never past the grid the host described
    // The grid holds xc * yc elements whatever ZData's own count says.
    return readElement(ZData[0].Data, xc * yc, ZAxis().DataType(), index).value_or(0.0);
}
