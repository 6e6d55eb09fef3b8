#pragma once

#include "grafdata.h"
#include "graflanes.h"
#include "grafmapping.h"
#include "grafroundticks.h"
#include "grafscatter.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// One axis of the graph: its label, visible range (Start to Slut, Slut the upper end),
// grid step (0: automatic), the point where the other axes cross it in 3D, how its series
// are read, and four key bindings. Every change calls OnChange, which repaints the graph.
class TAxis
{
public:
    // Property indices as the setters receive them.
    enum Index {
        iAxisLabel = 0,
        iStart = 1,
        iSlut = 2,
        iResolution = 3,
        iZero = 4,
        iDataType = 5,
        iDataOffset = 6,
        iZoomIn = 7,
        iZoomOut = 8,
        iMoveUp = 9,
        iMoveDown = 10
    };

    const QString &AxisLabel() const { return m_label; }
    double Start() const { return m_start; }
    double Slut() const { return m_slut; }
    double Resolution() const { return m_resolution; }
    double Zero() const { return m_zero; }
    quint8 DataType() const { return m_dataType; }
    double DataOffset() const { return m_dataOffset; }

    void SetAxisLabel(const QString &label); // at most 255 characters
    // 1 Start, 2 Slut, 3 Resolution, 4 Zero, 6 DataOffset; other indices change nothing.
    void SetValue(int index, double value);
    double GetValue(int index) const;
    void SetDataType(quint8 type);
    // 7 zoom in, 8 zoom out, 9 move up, 10 move down. A text that is no shortcut asks
    // CaptureKey for the key (0 when there is no one to ask or the user cancels).
    void SetKey(int index, const QString &text);
    QString GetKey(int index) const;
    quint16 KeyValue(int index) const;
    void SetKeyValue(int index, quint16 value);
    void Changed();
    // Copies label, range, step, zero, data type, offset and bindings, then Changed.
    void Assign(const TAxis &other);

    std::function<void(TAxis *sender)> OnChange;
    std::function<quint16(TAxis &axis, int index)> CaptureKey;

private:
    QString m_label = QStringLiteral("----");
    double m_start = 0, m_slut = 15, m_resolution = 1, m_zero = 0, m_dataOffset = 0;
    quint8 m_dataType = TSmallInt;
    std::array<quint16, 4> m_keys{0x49, 0x4F, 0x55, 0x44}; // I, O, U, D
};

// The three axes; copying a TAxisDef shares the same axis objects.
struct TAxisDef {
    std::shared_ptr<TAxis> XAxis = std::make_shared<TAxis>();
    std::shared_ptr<TAxis> YAxis = std::make_shared<TAxis>();
    std::shared_ptr<TAxis> ZAxis = std::make_shared<TAxis>();
};

// A vertical marker of a 2D graph: a moment on the X axis with its text (a note of a
// recording, say).
struct TVMarker {
    double X = 0;
    QString Text;
};

// Everything a graph holds apart from its window: look, axes, borrowed series, the data
// cursor and the 3D view. The graph widget owns one; a paint only reads it.
struct TGrafModel {
    TGrafModel();

    TAxisDef Axises;
    TAxis &XAxis() { return *Axises.XAxis; }
    TAxis &YAxis() { return *Axises.YAxis; }
    TAxis &ZAxis() { return *Axises.ZAxis; }
    const TAxis &XAxis() const { return *Axises.XAxis; }
    const TAxis &YAxis() const { return *Axises.YAxis; }
    const TAxis &ZAxis() const { return *Axises.ZAxis; }

    // Look.
    QColor Color = Qt::black;      // background
    QColor GridColor = Qt::red;    // frame and grid
    QColor FontColor = Qt::yellow; // labels and caption
    QFont Font;
    QString Caption; // "NO DATA" at creation, in the windows' language
    TPlotType GrafType = Type2D;
    TDirection Direction = Deg0;
    TDirection PrevDirection = Deg0;
    std::array<QColor, 8> LineColors; // Line1 .. Line8, black at first
    // The pen of each line: solid at first; a dashed line (a reference under measured
    // lines) is drawn as one stroke along the line, so its dashes run on across points.
    std::array<Qt::PenStyle, 8> LineStyles;
    // Names of lines 1 to 8 for the legend and the value readout; a line without a name
    // has no place in the legend.
    std::array<QString, 8> LineNames;

    // Lane mode (graflanes.h): each line with data in its own band, with its own Y range
    // and unit (Lane[0] is line 1's lane). Changing these does not repaint by itself.
    bool Lanes = false;
    std::array<TLane, 8> Lane;
    // In lane mode, where lines share bands (TLane::Host) and the colours name the lanes, a
    // key to what the lines' pens mean (solid: the first drive, dashed: the second), drawn
    // as a small legend in a corner of the plot; empty for none.
    struct TKeyEntry {
        Qt::PenStyle Style = Qt::SolidLine;
        QString Text;
    };
    std::vector<TKeyEntry> LaneKey;
    // The scatter layer (grafscatter.h): marks instead of lines 1 to 8 while enabled.
    TScatter Scatter;

    // Vertical markers of a 2D plot (not the scatter layer), rising by X: a thin line in
    // MarkerColor over the whole plot area, or over every lane, with its text at the top,
    // in every picture (screen, print, saved). N and Shift+N centre the view on the next
    // and the previous one, keeping the zoom. Changing these does not repaint by itself.
    std::vector<TVMarker> VMarkers;
    QColor MarkerColor = QColor(0xFF, 0x8C, 0x00);

    // Round ticks (grafroundticks.h) on both axes and in every lane, placed by how much
    // room their labels need, instead of the grid step rule that doubles and halves the
    // axes' Resolution. The views of recordings, scatters and pulls turn them on; the
    // logger plots keep the step rule.
    bool RoundTicks = false;
    // With RoundTicks: X is seconds, labelled and stepped as time (a clock or the time
    // elapsed), in the ticks and the readout alike; a scatter's times are read the same way.
    TTimeAxis XTime;
    // A line under the caption, at the top right, on screen and in every picture (a
    // scatter's filter); empty for none.
    QString Subtitle;

    // Series of lines 1 to 8 (index 0 is line 1), borrowed from the host.
    std::array<TGrafData, 8> XData, YData, ZData;
    // The Z grid every ZData entry shows at first: 16 x 16 zeros.
    std::array<qint16, 256> BuiltInGrid{};

    // Data cursor and 3D view.
    double CursorX = 0, CursorY = 0;
    double ViewAngle = 1.35, ViewZoom = 1.0, XSlope = -0.202;

    // Called whenever a change needs a new picture; the widget repaints at once.
    std::function<void()> Repaint;
    // Shows a message box (the widget's; nothing when unset).
    std::function<void(const QString &)> Message;

    void SetCaption(const QString &caption); // empty is stored as one blank
    void SetGrafType(TPlotType type);
    void SetGridColor(const QColor &color);

    // Line i's series (0 is line 1), each with the element type, offset and scale that its
    // axis and entry give it.
    TSeries XSeries(int line) const { return seriesOf(XData[size_t(line)], XAxis()); }
    TSeries YSeries(int line) const { return seriesOf(YData[size_t(line)], YAxis()); }
    static TSeries seriesOf(const TGrafData &data, const TAxis &axis);
    // Element of line 1's Z grid for a view position, raw; 0 outside the grid.
    double GridValue(int row, int column) const;
    // Rows and columns of the 3D view for the current direction.
    int ViewRows() const;
    int ViewColumns() const;
};
