/*
 * Builds what the cell grid shows from a cell table or from a difference of two, and draws it as a
 * widget with a colour legend and a tooltip per cell. The cellGrid functions copy the edges and
 * names, give each cell its value, its grey count text and its hover text, and then let fitScale
 * set the colour scale's ends from the finite values. setData stores that result and asks for a
 * repaint. geometry() derives the margins and the cell size from the font and the widget's size on
 * every call, and cellRect, cellAt, legendRect and paintEvent all go through it, so drawing and
 * hit-testing agree on where each cell is. fill and number turn a value into the colour and the
 * text that both the cells and the legend use.
 */
#include "cellgrid.h"

#include "fittingfont.h"
#include "textformats.h"

#include "cellcolours.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Translates under the context "TCellGrid", the same context the QT_TRANSLATE_NOOP marks name, so
// the marked strings find their translations when the grid is built.
QString say(const char *text)
{
    return QCoreApplication::translate("TCellGrid", text);
}

// Up to six significant digits: 1500 stays "1500", 0.1234567 becomes "0.123457", and 1234567 turns
// to exponent form, "1.23457e+06".
QString edge(double v)
{
    return QString::number(v, 'g', 6);
}

// Cell i runs from edges[i] to edges[i + 1], so i must be below edges.size() - 1. For example,
// edges {0, 500, 1000} with i 1 give "500–1000".
QString range(const std::vector<double> &edges, int i)
{
    return QStringLiteral("%1\u2013%2").arg(edge(edges[size_t(i)]), edge(edges[size_t(i) + 1]));
}

// Sets the colour scale's ends that fill and the legend read; it must run after every cell has its
// value. For example, a difference whose finite values run from -0.4 to 1.2 gets ends of -1.2 and
// 1.2.
void fitScale(TCellGridData &g)
{
    double low = INFINITY, high = -INFINITY;
    // The scale spans the finite values; inf and -inf take its ends.
    for (const TCellGridData::Cell &c : g.cells)
        if (c.value && std::isfinite(*c.value)) {
            low = std::min(low, *c.value);
            high = std::max(high, *c.value);
        }
    // Low still at infinity means no finite value was seen (no rows, or only inf and nan). Both
    // ends become 0, which makes fill give the middle of the sequential scale and white on the
    // diverging one.
    if (!std::isfinite(low)) {
        g.low = g.high = 0;
        return;
    }
    if (g.diverging) {
        // Symmetric about zero, so that white is no difference and equal rises and falls
        // are equally deep.
        const double m = std::max(std::fabs(low), std::fabs(high));
        g.low = -m;
        g.high = m;
    } else {
        g.low = low;
        g.high = high;
    }
}

} // namespace

// A count, or a difference of counts, is a whole number and is rounded to one. Any other value
// goes through cellNumber.
QString TCellGridData::number(double v) const
{
    return countValues ? QString::number(qRound64(v)) : cellNumber(v);
}

// The nan test comes first, because a nan would otherwise reach the scale arithmetic below. An inf
// takes the scale's end on its side. On the diverging scale, v / high maps high 2 and v -1 to
// -0.5. On the sequential scale, low 10, high 30 and v 25 give (12.5 - 5) / (15 - 5) = 0.75. When
// both ends are equal, the colour is the middle of the scale.
QColor TCellGridData::fill(int xi, int yi) const
{
    const Cell &c = cell(xi, yi);
    if (c.value && std::isnan(*c.value))
        return kFewRowsFill;
    if (c.value) {
        const double v = *c.value;
        if (std::isinf(v))
            return diverging ? divergingColour(v > 0 ? 1 : -1) : sequentialColour(v > 0 ? 1 : 0);
        if (diverging)
            return divergingColour(high > 0 ? v / high : 0);
        // Halves first: the span of -1e308 to 1e308 is more than a double holds.
        return sequentialColour(high > low ? (v / 2 - low / 2) / (high / 2 - low / 2) : 0.5);
    }
    // A cell without a value has counts text only when rows fell in but fewer than the minimum, so
    // an empty counts string means white.
    return c.counts.isEmpty() ? QColor(Qt::white) : kFewRowsFill;
}

// Fills the cells in yi * nx + xi order, the order cell() reads them in, and fits the scale last,
// once every value is known. A count table's legend is a plain title. Any other statistic names
// the value column and the statistic, with the unit.
TCellGridData cellGrid(const TCellTable &table)
{
    TCellGridData g;
    g.xEdges = table.xEdges;
    g.yEdges = table.yEdges;
    g.xName = table.xName;
    g.yName = table.yName;
    g.minCount = table.minCount;
    g.countValues = table.stat == TCellStat::Count;
    g.legend = table.stat == TCellStat::Count
        ? say(QT_TRANSLATE_NOOP("TCellGrid", "Rækker"))
        //: The legend's title: a value's name, then its statistic ("Lambda_Volt middel").
        : nameWithUnit(say(QT_TRANSLATE_NOOP("TCellGrid", "%1 %2")).arg(table.valueName, cellStatTitle(table.stat)),
                       table.valueUnit);
    g.cells.resize(table.cells.size());
    for (int yi = 0; yi < table.ny(); ++yi)
        for (int xi = 0; xi < table.nx(); ++xi) {
            const TCell &t = table.cell(xi, yi);
            TCellGridData::Cell &c = g.cells[size_t(yi * g.nx() + xi)];
            c.count = t.count;
            c.value = table.value(xi, yi);
            // The grey count text is set only for a cell that has rows but no value. A cell that
            // has a value draws the value instead.
            if (t.count > 0 && !c.value)
                c.counts = QString::number(t.count);
            QString hover =
                //: A cell's place: the X column's name and range, then the Y column's.
                say(QT_TRANSLATE_NOOP("TCellGrid", "%1 %2, %3 %4"))
                    .arg(table.xName, range(g.xEdges, xi), table.yName, range(g.yEdges, yi))
                + QLatin1Char('\n') + say(QT_TRANSLATE_NOOP("TCellGrid", "Antal: %1")).arg(t.count);
            // Mean, smallest and largest are added for any cell with rows, even one under the
            // minimum count, so hovering shows the numbers the cell itself leaves out.
            if (t.count > 0)
                hover += QLatin1Char('\n') + say(QT_TRANSLATE_NOOP("TCellGrid", "Middel: %1")).arg(cellNumber(t.mean()))
                    + QLatin1Char('\n') + say(QT_TRANSLATE_NOOP("TCellGrid", "Mindst: %1")).arg(cellNumber(t.min))
                    + QLatin1Char('\n') + say(QT_TRANSLATE_NOOP("TCellGrid", "Størst: %1")).arg(cellNumber(t.max));
            // The note is only for 0 < count < minCount. An empty cell shows its place and "0"
            // only.
            if (t.count > 0 && t.count < table.minCount)
                hover += QLatin1Char('\n')
                    + say(QT_TRANSLATE_NOOP("TCellGrid", "Færre end %1 rækker: ingen værdi vist")).arg(table.minCount);
            c.hover = hover;
        }
    fitScale(g);
    return g;
}

// Always diverging. countValues is set before the loop because g.number reads it for the hover
// text, so a difference of counts shows no decimals there.
TCellGridData cellGrid(const TCellDiff &diff, const QString &nameA, const QString &nameB)
{
    TCellGridData g;
    g.xEdges = diff.xEdges;
    g.yEdges = diff.yEdges;
    g.xName = diff.xName;
    g.yName = diff.yName;
    g.minCount = diff.minCount;
    g.countValues = diff.stat == TCellStat::Count;
    g.diverging = true;
    const QString what = diff.stat == TCellStat::Count
        ? say(QT_TRANSLATE_NOOP("TCellGrid", "rækker"))
        : nameWithUnit(say(QT_TRANSLATE_NOOP("TCellGrid", "%1 %2")).arg(diff.valueName, cellStatTitle(diff.stat)),
                       diff.valueUnit);
    //: The difference's legend: the second drive's name minus the first's, then what is compared.
    g.legend = say(QT_TRANSLATE_NOOP("TCellGrid", "%1 \u2212 %2: %3")).arg(nameB, nameA, what);
    g.cells.resize(diff.cells.size());
    for (int yi = 0; yi < diff.ny(); ++yi)
        for (int xi = 0; xi < diff.nx(); ++xi) {
            const TCellDiff::Cell &d = diff.cell(xi, yi);
            TCellGridData::Cell &c = g.cells[size_t(yi * g.nx() + xi)];
            // The smaller of the two counts, so a cell counts as full only when both drives are.
            c.count = std::min(d.countA, d.countB);
            c.value = d.value;
            // For example, countA 2 and countB 5 under a minimum of 3 give no value and the grey
            // text "2 | 5".
            if (!d.value && (d.countA > 0 || d.countB > 0))
                c.counts = QStringLiteral("%1 | %2").arg(d.countA).arg(d.countB);
            QString hover =
                QStringLiteral("%1 %2, %3 %4\n").arg(diff.xName, range(g.xEdges, xi), diff.yName, range(g.yEdges, yi))
                + say(QT_TRANSLATE_NOOP("TCellGrid", "Antal %1: %2, %3: %4"))
                      .arg(nameA, QString::number(d.countA), nameB, QString::number(d.countB));
            if (d.value)
                hover += QStringLiteral("\n%1 \u2212 %2: %3").arg(nameB, nameA, g.number(*d.value));
            else if (d.countA > 0 || d.countB > 0)
                hover += QLatin1Char('\n')
                    + say(QT_TRANSLATE_NOOP("TCellGrid", "Ingen forskel: hver side skal have %1 rækker")).arg(diff.minCount);
            c.hover = hover;
        }
    fitScale(g);
    return g;
}

// Base role with auto-fill makes the area around the cells take the palette's base colour before
// paintEvent draws.
TCellGrid::TCellGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CellGrid"));
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

// After the data is moved in, update() schedules a repaint with the new cells, colours and scale.
void TCellGrid::setData(TCellGridData data)
{
    m_data = std::move(data);
    updateGeometry();
    update();
}

// Does not depend on the data. The cells grow or shrink with the widget through geometry().
QSize TCellGrid::sizeHint() const
{
    return QSize(760, 420);
}

// The legend is given room for "-00000.00" plus 30 pixels for the bar and the gap. The left margin
// fits the widest of the Y name and the Y ranges. The top holds two text lines: the X name, then
// the X edges. nx and ny are at least 1 so that empty data cannot divide by zero, and cells never
// shrink below 8 pixels. For example, width 760, left 80 and a legend width of 90 give 16 columns
// (760 - 80 - 90 - 10) / 16 = 36 pixels each.
TCellGrid::Geometry TCellGrid::geometry() const
{
    const QFontMetrics fm(font());
    Geometry g{};
    const int legendWidth = fm.horizontalAdvance(QStringLiteral("-00000.00")) + 30;
    int labelWidth = fm.horizontalAdvance(m_data.yName);
    for (int yi = 0; yi < m_data.ny(); ++yi)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(range(m_data.yEdges, yi)));
    g.left = labelWidth + 10;
    g.top = 2 * fm.height() + 6;
    const int nx = std::max(1, m_data.nx()), ny = std::max(1, m_data.ny());
    g.cellW = std::max(8, (width() - g.left - legendWidth - 10) / nx);
    g.cellH = std::max(8, (height() - g.top - fm.height() - 8) / ny);
    g.legendLeft = g.left + nx * g.cellW + 14;
    return g;
}

QRect TCellGrid::cellRect(int xi, int yi) const
{
    const Geometry g = geometry();
    return QRect(g.left + xi * g.cellW, g.top + yi * g.cellH, g.cellW, g.cellH);
}

// Points left of or above the grid are rejected before the division, because integer division
// truncates toward zero and would put a small negative offset into cell 0. For example, left 80
// and cellW 36 put x 150 in column (150 - 80) / 36 = 1.
std::optional<std::pair<int, int>> TCellGrid::cellAt(QPoint at) const
{
    if (m_data.nx() <= 0 || m_data.ny() <= 0)
        return std::nullopt;
    const Geometry g = geometry();
    if (at.x() < g.left || at.y() < g.top)
        return std::nullopt;
    const int xi = (at.x() - g.left) / g.cellW, yi = (at.y() - g.top) / g.cellH;
    if (xi >= m_data.nx() || yi >= m_data.ny())
        return std::nullopt;
    return std::make_pair(xi, yi);
}

// The bar is 16 pixels wide and as tall as the rows, so its top and bottom line up with the grid's
// first and last rows.
QRect TCellGrid::legendRect() const
{
    const Geometry g = geometry();
    return QRect(g.legendLeft, g.top, 16, std::max(1, m_data.ny()) * g.cellH);
}

// Draws in this order: labels, cell fills and texts, grid lines over the fills, then the legend
// and the footer.
void TCellGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_data.nx() <= 0 || m_data.ny() <= 0)
        return;
    const Geometry g = geometry();
    const QFontMetrics fm(font());
    const QColor ink = palette().color(QPalette::Text);

    // The texts of the cells and of the X edges over them share one font, the window's or
    // smaller, in which the widest of them fits its cell: sixteen columns in a narrow
    // window show "-1.13" whole rather than cut off.
    QString widest;
    // Compares the texts by their width in the window's font and keeps the widest. fittingFont
    // then gets cellW - 4 pixels of room for it.
    const auto consider = [&](const QString &text) {
        if (fm.horizontalAdvance(text) > fm.horizontalAdvance(widest))
            widest = text;
    };
    // Only each column's lower edge goes into the header, so those edges are the ones measured
    // here.
    for (int xi = 0; xi < m_data.nx(); ++xi) {
        consider(edge(m_data.xEdges[size_t(xi)]));
        for (int yi = 0; yi < m_data.ny(); ++yi) {
            const TCellGridData::Cell &c = m_data.cell(xi, yi);
            consider(c.value ? m_data.number(*c.value) : c.counts);
        }
    }
    const QFont cellFont = fittingFont(font(), widest, g.cellW - 4, 7);

    // The axes' names and the X edges over the columns; the Y ranges left of the rows.
    p.setPen(ink);
    // The X name is centred over all the columns on the first line. The Y name sits right-aligned
    // in the left margin on the second line.
    p.drawText(QRect(g.left, 0, g.cellW * m_data.nx(), fm.height()), Qt::AlignCenter, m_data.xName);
    p.drawText(QRect(0, fm.height() + 2, g.left - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter, m_data.yName);
    for (int yi = 0; yi < m_data.ny(); ++yi)
        p.drawText(QRect(0, g.top + yi * g.cellH, g.left - 6, g.cellH), Qt::AlignRight | Qt::AlignVCenter,
                   range(m_data.yEdges, yi));
    // The smaller font is set before the X edges are drawn, so the header and the cells share one
    // size.
    p.setFont(cellFont);
    for (int xi = 0; xi < m_data.nx(); ++xi)
        p.drawText(QRect(g.left + xi * g.cellW, fm.height() + 2, g.cellW, fm.height()), Qt::AlignCenter,
                   edge(m_data.xEdges[size_t(xi)]));

    // The cells: a value on its colour, a count too small for a value in grey.
    for (int yi = 0; yi < m_data.ny(); ++yi)
        for (int xi = 0; xi < m_data.nx(); ++xi) {
            const QRect r = cellRect(xi, yi);
            const QColor fill = m_data.fill(xi, yi);
            p.fillRect(r, fill);
            const TCellGridData::Cell &c = m_data.cell(xi, yi);
            if (c.value) {
                // Black or white is chosen against each cell's own fill, so text stays readable on
                // both the dark and the light ends of the scale.
                p.setPen(textColourOn(fill));
                p.drawText(r, Qt::AlignCenter, m_data.number(*c.value));
            } else if (!c.counts.isEmpty()) {
                p.setPen(kFewRowsText);
                p.drawText(r, Qt::AlignCenter, c.counts);
            }
        }
    // nx + 1 vertical and ny + 1 horizontal lines close the grid on every side.
    p.setPen(QColor(160, 160, 160));
    for (int xi = 0; xi <= m_data.nx(); ++xi)
        p.drawLine(g.left + xi * g.cellW, g.top, g.left + xi * g.cellW, g.top + m_data.ny() * g.cellH);
    for (int yi = 0; yi <= m_data.ny(); ++yi)
        p.drawLine(g.left, g.top + yi * g.cellH, g.left + m_data.nx() * g.cellW, g.top + yi * g.cellH);

    // The legend: the scale from its high end at the top to its low end at the bottom.
    p.setFont(font());
    const QRect bar = legendRect();
    // One pixel row at a time, t runs from 1 at the top to 0 at the bottom. The diverging scale
    // maps t to 2t - 1, so the middle row is white. A bar one pixel high gets t 1.
    for (int y = 0; y < bar.height(); ++y) {
        const double t = bar.height() > 1 ? 1.0 - double(y) / (bar.height() - 1) : 1.0;
        const QColor c = m_data.diverging ? divergingColour(2 * t - 1) : sequentialColour(t);
        p.fillRect(QRect(bar.left(), bar.top() + y, bar.width(), 1), c);
    }
    p.setPen(ink);
    // Shrinking by one keeps the outline inside the bar's own pixels.
    p.drawRect(bar.adjusted(0, 0, -1, -1));
    const int textLeft = bar.right() + 4;
    // The high end's baseline sits one ascent below the bar's top, and the low end's at its
    // bottom. The "0" is drawn only for the diverging scale, whose ends fitScale makes symmetric,
    // so zero falls at the centre.
    p.drawText(QPoint(textLeft, bar.top() + fm.ascent()), m_data.number(m_data.high));
    p.drawText(QPoint(textLeft, bar.bottom()), m_data.number(m_data.low));
    if (m_data.diverging)
        p.drawText(QPoint(textLeft, bar.center().y() + fm.ascent() / 2), QStringLiteral("0"));
    p.drawText(QRect(0, height() - fm.height() - 2, width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tr("  %1.   Gråt: færre end %2 rækker (deres antal vises).").arg(m_data.legend, QString::number(m_data.minCount)));
}

// Every tooltip event stops here: inside a cell it shows that cell's hover text, and anywhere else
// it hides the tip. Passing cellRect makes Qt hide the tip once the pointer leaves that cell, so
// the next cell brings a fresh event.
bool TCellGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (const auto cell = cellAt(help->pos()))
            QToolTip::showText(help->globalPos(), m_data.cell(cell->first, cell->second).hover, this,
                               cellRect(cell->first, cell->second));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
