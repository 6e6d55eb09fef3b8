// The scatter layer: binning points into pixels, the colour scale, the marks, the colour
// bar and the legend.

#include "grafscatter.h"

#include "grafmodel.h"
#include "grafscatterpaint.h"
#include "grafticks.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// The viridis scale as nine knots, at 0, 1/8, ..., 1, with straight lines between them in
// RGB (within a few levels of the full 256-entry table everywhere).
constexpr std::array<QRgb, 9> kViridis = {0x440154, 0x472d7b, 0x3b528b, 0x2c728e, 0x21918c,
                                          0x28ae80, 0x5ec962, 0xaddc30, 0xfde725};

constexpr qint64 kBlock = 4096;

// Values of a series from `from` on, `n` of them, in axis units; the element type picks
// one loop per block, not one branch per element.
template <typename T> void readTyped(const TSeries &s, qint64 from, int n, double *out)
{
    const auto *base = static_cast<const uchar *>(s.Data) + from * qint64(sizeof(T));
    for (int k = 0; k < n; ++k) {
        T v;
        std::memcpy(&v, base + k * qint64(sizeof(T)), sizeof(T));
        out[k] = (double(v) - s.Offset) * s.Scale;
    }
}

void readBlock(const TSeries &s, qint64 from, int n, double *out)
{
    switch (s.Type) {
    case TSingle: readTyped<float>(s, from, n, out); break;
    case TReal48: readTyped<double>(s, from, n, out); break;
    case TInteger: readTyped<qint32>(s, from, n, out); break;
    case TSmallInt: readTyped<qint16>(s, from, n, out); break;
    case TWord: readTyped<quint16>(s, from, n, out); break;
    case TByte: readTyped<quint8>(s, from, n, out); break;
    default:
        for (int k = 0; k < n; ++k)
            out[k] = s.value(from + k).value_or(NAN);
        break;
    }
}

// Writes marks of one shape into an image of 32-bit pixels: the image's bits are taken
// once, not once a pixel.
class MarkStamper
{
public:
    MarkStamper(QImage &img, TMarkShape shape)
        : m_bits(img.bits())
        , m_stride(img.bytesPerLine())
        , m_w(img.width())
        , m_h(img.height())
    {
        static const QPoint square[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        static const QPoint plus[] = {{0, -2}, {0, -1}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
        static const QPoint ring[] = {{-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {-2, -1}, {2, -1}, {-2, 0},
                                      {2, 0},   {-2, 1},  {2, 1},  {-2, 2}, {-1, 2}, {0, 2},   {1, 2},  {2, 2}};
        m_offsets = shape == MarkPlus ? plus : shape == MarkRing ? ring : square;
        m_count = shape == MarkRing ? 16 : 9;
    }
    // A mark centred on (cx, cy); the parts outside the image are left out.
    void operator()(int cx, int cy, QRgb colour) const
    {
        if (cx >= 2 && cy >= 2 && cx < m_w - 2 && cy < m_h - 2) { // clear of every edge
            for (int k = 0; k < m_count; ++k)
                pixel(cx + m_offsets[k].x(), cy + m_offsets[k].y()) = colour;
            return;
        }
        for (int k = 0; k < m_count; ++k) {
            const int x = cx + m_offsets[k].x(), y = cy + m_offsets[k].y();
            if (x >= 0 && y >= 0 && x < m_w && y < m_h)
                pixel(x, y) = colour;
        }
    }

private:
    QRgb &pixel(int x, int y) const { return reinterpret_cast<QRgb *>(m_bits + y * m_stride)[x]; }
    uchar *m_bits;
    qsizetype m_stride;
    int m_w, m_h;
    const QPoint *m_offsets;
    int m_count;
};

// Ticks of the colour bar: round steps inside zMin..zMax.
QList<double> barTicks(double lo, double hi, double &step)
{
    QList<double> ticks;
    step = gridStep(0, lo, hi, 8, 3);
    if (!(step > 0))
        return ticks;
    // A round step: 1, 2 or 5 times a power of ten, no larger than the one found.
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double f = step / power;
    step = power * (f < 2 ? 1 : f < 5 ? 2 : 5);
    for (double v = std::ceil(lo / step) * step; v <= hi + step * 1e-9 && ticks.size() < 50; v += step)
        ticks.append(std::abs(v) < step * 1e-9 ? 0.0 : v);
    return ticks;
}

constexpr int kBarGap = 10, kBarWidth = 14, kTick = 4, kPad = 4, kInset = 6;

} // namespace

qint64 TScatterSet::count() const
{
    if (!X.Data || !Y.Data)
        return 0;
    qint64 n = std::min(X.Count, Y.Count);
    if (Z.Data)
        n = std::min(n, Z.Count);
    if (T.Data)
        n = std::min(n, T.Count);
    return std::max<qint64>(n, 0);
}

QString scatterMergeNote()
{
    return QCoreApplication::translate("TGraf", "Mærker på ét billedpunkt viser deres middel");
}

QRgb scatterColour(double z, double zMin, double zMax)
{
    if (!std::isfinite(z))
        return kScatterMissingZ;
    double t = 0.5;
    if (zMax != zMin && std::isfinite(zMax - zMin))
        t = (z - zMin) / (zMax - zMin);
    t = std::clamp(std::isfinite(t) ? t : 0.5, 0.0, 1.0);
    const double at = t * (kViridis.size() - 1);
    const int k = std::min(int(at), int(kViridis.size()) - 2);
    const double f = at - k;
    const QRgb a = kViridis[size_t(k)], b = kViridis[size_t(k) + 1];
    const auto mix = [f](int ca, int cb) { return int(std::lround(ca + (cb - ca) * f)); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

void fitScatterRanges(TGrafModel &m)
{
    double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    std::vector<double> block(size_t(3 * kBlock));
    for (const TScatterSet &set : m.Scatter.Sets) {
        const qint64 n = set.count();
        const TSeries *series[3] = {&set.X, &set.Y, &set.Z};
        for (qint64 from = 0; from < n; from += kBlock) {
            const int len = int(std::min(kBlock, n - from));
            for (int a = 0; a < 3; ++a) {
                if (!series[a]->Data)
                    continue;
                double *v = block.data() + a * kBlock;
                readBlock(*series[a], from, len, v);
                for (int k = 0; k < len; ++k)
                    if (std::isfinite(v[k])) {
                        lo[a] = std::min(lo[a], v[k]);
                        hi[a] = std::max(hi[a], v[k]);
                    }
            }
        }
    }
    TAxis *axes[2] = {&m.XAxis(), &m.YAxis()};
    for (int a = 0; a < 2; ++a) {
        if (!(lo[a] <= hi[a]))
            continue;
        const double margin = hi[a] > lo[a] ? (hi[a] - lo[a]) * 0.05 : 1;
        const auto onChange = std::exchange(axes[a]->OnChange, nullptr); // no paint from here
        axes[a]->SetValue(TAxis::iStart, lo[a] - margin);
        axes[a]->SetValue(TAxis::iSlut, hi[a] + margin);
        axes[a]->OnChange = onChange;
    }
    if (lo[2] <= hi[2]) {
        m.Scatter.ZMin = lo[2];
        m.Scatter.ZMax = hi[2];
    }
}

TScatterGrid::TScatterGrid(const TGrafMapping &map, double scale)
    : width(std::max(0, int(std::lround(map.PlotBox.width() * scale))))
    , height(std::max(0, int(std::lround(map.PlotBox.height() * scale))))
    , xFactor(map.XFactor * scale)
    , yFactor(map.YFactor * scale)
    , xOrigin(roundPixel(map.XOrigin * scale))
    , yOrigin(roundPixel(map.YOrigin * scale))
{
}

bool TScatterGrid::cell(double x, double y, int &cx, int &cy) const
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    cx = roundPixel(xFactor * x) + xOrigin;
    cy = yOrigin - roundPixel(yFactor * y);
    return cx >= 0 && cy >= 0 && cx < width && cy < height;
}

namespace {

// Calls `visit(cell index, z)` for each point of `set` that falls inside the grid, in order.
template <typename Visit> void forEachCell(const TScatterSet &set, const TScatterGrid &grid, Visit visit)
{
    const qint64 n = std::min<qint64>(set.count(), std::numeric_limits<qint32>::max());
    thread_local std::vector<double> xs(kBlock), ys(kBlock), zs(kBlock);
    std::fill(zs.begin(), zs.end(), NAN);
    for (qint64 from = 0; from < n; from += kBlock) {
        const int len = int(std::min(kBlock, n - from));
        readBlock(set.X, from, len, xs.data());
        readBlock(set.Y, from, len, ys.data());
        if (set.Z.Data)
            readBlock(set.Z, from, len, zs.data());
        for (int k = 0; k < len; ++k) {
            int cx, cy;
            if (grid.cell(xs[size_t(k)], ys[size_t(k)], cx, cy))
                visit(qint32(from + k), cy * grid.width + cx, zs[size_t(k)]);
        }
    }
}

} // namespace

std::vector<TScatterCell> binScatterSet(const TScatterSet &set, const TScatterGrid &grid)
{
    // Per pixel its place in the answer, in a buffer kept between calls and cleared behind
    // itself, so only the pixels used are touched.
    thread_local std::vector<qint32> slot;
    slot.resize(std::max(slot.size(), size_t(grid.width) * size_t(grid.height)), -1);
    std::vector<TScatterCell> cells;
    forEachCell(set, grid, [&cells](qint32 point, int index, double z) {
        qint32 &at = slot[size_t(index)];
        if (at < 0) {
            at = qint32(cells.size());
            cells.push_back({index, point, 0, 0, 0});
        }
        TScatterCell &c = cells[size_t(at)];
        ++c.count;
        if (std::isfinite(z)) {
            c.zSum += z;
            ++c.zCount;
        }
    });
    for (const TScatterCell &c : cells)
        slot[size_t(c.index)] = -1;
    return cells;
}

int colourBarStrip(const TGrafModel &m, const QFontMetrics &fm)
{
    const TScatter &s = m.Scatter;
    double step = 0;
    int labels = 0;
    for (const double v : barTicks(std::min(s.ZMin, s.ZMax), std::max(s.ZMin, s.ZMax), step))
        labels = std::max(labels, fm.horizontalAdvance(xTickText(step, v, std::max(std::abs(s.ZMin), std::abs(s.ZMax)))));
    return kBarGap + kBarWidth + kTick + 2 + labels + kPad + (s.ZLabel.isEmpty() ? 0 : fm.height() + kPad);
}

namespace {

// The marks, drawn into an image at the device's pixel size; how many marks cover each
// pixel of the plot, to place the legend where it hides the fewest.
std::vector<quint32> paintScatterMarks(QPainter &p, const TGrafModel &m, const TGrafMapping &map)
{
    const TScatter &s = m.Scatter;
    const QRect plot = map.PlotBox;
    const qreal dpr = p.device() ? std::max<qreal>(1, p.device()->devicePixelRatioF()) : 1;
    const TScatterGrid grid(map, dpr);
    std::vector<quint32> coverage; // occupied pixels per picture pixel, to place the legend
    if (grid.width > 0 && grid.height > 0) {
        QImage marks(grid.width, grid.height, QImage::Format_ARGB32_Premultiplied);
        marks.fill(Qt::transparent);
        coverage.assign(size_t(plot.width()) * size_t(plot.height()), 0);
        // Per pixel the sum of the Zs and how many there are, in a buffer kept from paint to
        // paint and cleared behind itself (only the pixels used), so a paint touches no
        // more memory than its points do. The colours come from a table of the scale.
        struct Cell {
            float zSum = 0;
            quint32 n = 0; // points with a Z; the top bit marks a pixel in use
        };
        constexpr quint32 kUsed = 0x80000000u;
        thread_local std::vector<Cell> cells;
        thread_local std::vector<qint32> occupied;
        cells.resize(std::max(cells.size(), size_t(grid.width) * size_t(grid.height)));
        constexpr int kSteps = 1024;
        std::array<QRgb, kSteps + 1> table;
        for (int k = 0; k <= kSteps; ++k)
            table[size_t(k)] = scatterColour(double(k) / kSteps, 0, 1);
        const double span = s.ZMax - s.ZMin;
        const double toStep = span != 0 && std::isfinite(span) ? kSteps / span : 0;
        for (const TScatterSet &set : s.Sets) {
            occupied.clear();
            forEachCell(set, grid, [](qint32, int index, double z) {
                Cell &c = cells[size_t(index)];
                if (!c.n) {
                    c.n = kUsed;
                    occupied.push_back(index);
                }
                if (std::isfinite(z)) {
                    c.zSum += float(z);
                    ++c.n;
                }
            });
            const MarkStamper stamp(marks, set.Shape);
            for (const qint32 index : occupied) {
                Cell &c = cells[size_t(index)];
                const quint32 count = c.n & ~kUsed;
                QRgb colour = kScatterMissingZ;
                if (count) {
                    double step = toStep != 0 ? (double(c.zSum) / count - s.ZMin) * toStep : kSteps / 2.0;
                    if (!std::isfinite(step))
                        step = kSteps / 2.0;
                    colour = table[size_t(std::clamp(step, 0.0, double(kSteps)) + 0.5)];
                }
                c = Cell();
                const int cx = index % grid.width, cy = index / grid.width;
                stamp(cx, cy, colour);
                const int px = std::min(plot.width() - 1, int(cx / dpr)), py = std::min(plot.height() - 1, int(cy / dpr));
                ++coverage[size_t(py) * size_t(plot.width()) + size_t(px)];
            }
        }
        marks.setDevicePixelRatio(dpr);
        p.save();
        p.setClipRect(plot.adjusted(2, 2, -2, -2)); // inside the frame
        p.drawImage(plot.topLeft(), marks);
        p.restore();
    }
    return coverage;
}

// The colour bar: zMax at the top, zMin at the bottom, ticks at round values, its label along it.
void paintColourBar(QPainter &p, const TGrafModel &m, const TGrafLook &look, const TGrafMapping &map, const QFontMetrics &fm)
{
    const TScatter &s = m.Scatter;
    const QRect bar = map.ColourBar;
    if (bar.height() > 1) {
        QImage scale(1, bar.height(), QImage::Format_RGB32);
        for (int y = 0; y < bar.height(); ++y) {
            const double t = 1 - double(y) / (bar.height() - 1);
            scale.setPixel(0, y, scatterColour(s.ZMin + t * (s.ZMax - s.ZMin), s.ZMin, s.ZMax));
        }
        p.drawImage(bar, scale);
        p.setPen(QPen(look.GridColor, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(bar.adjusted(0, 0, -1, -1));
        double step = 0;
        const double lo = std::min(s.ZMin, s.ZMax), hi = std::max(s.ZMin, s.ZMax);
        const double span = s.ZMax - s.ZMin;
        for (const double v : barTicks(lo, hi, step)) {
            const double t = span != 0 ? (v - s.ZMin) / span : 0.5;
            const int y = bar.bottom() - int(std::lround(t * (bar.height() - 1)));
            p.setPen(QPen(look.FontColor, 1));
            p.drawLine(bar.right() + 1, y, bar.right() + kTick, y);
            const QString text = xTickText(step, v, std::max(std::abs(lo), std::abs(hi)));
            textOut(p, fm, bar.right() + kTick + 2, y - fm.height() / 2, text);
        }
        if (!s.ZLabel.isEmpty()) {
            // Along the bar, read from the bottom up, at the picture's right edge.
            p.save();
            p.setPen(look.FontColor);
            const int x = map.ColourBar.right() + 1 + (colourBarStrip(m, fm) - kBarGap - kBarWidth) - kPad;
            p.translate(x, bar.center().y() + fm.horizontalAdvance(s.ZLabel) / 2);
            p.rotate(-90);
            p.drawText(0, -fm.descent(), s.ZLabel);
            p.restore();
        }
    }
}

// The legend: each set's mark and name, then how merged marks are coloured, in the corner
// that hides the fewest marks (`coverage`) and is clear of `avoid` where it can be.
QRect paintScatterLegend(QPainter &p, const TGrafModel &m, const TGrafLook &look, const TGrafMapping &map,
                         const QFontMetrics &fm, const QRect &avoid, const std::vector<quint32> &coverage)
{
    const TScatter &s = m.Scatter;
    const QRect plot = map.PlotBox;
    QStringList names;
    for (const TScatterSet &set : s.Sets)
        names << set.Name;
    const bool named = std::any_of(names.cbegin(), names.cend(), [](const QString &n) { return !n.isEmpty(); });
    QStringList lines = named ? names : QStringList();
    lines << scatterMergeNote();
    int textWidth = 0;
    for (const QString &t : lines)
        textWidth = std::max(textWidth, fm.horizontalAdvance(t));
    const int swatch = named ? 7 + kPad : 0;
    const QSize size(kPad + swatch + textWidth + kPad, kPad + int(lines.size()) * fm.height() + kPad);
    if (plot.width() < size.width() + 2 * kInset || plot.height() < size.height() + 2 * kInset)
        return {};
    const int left = plot.left() + kInset, right = plot.right() - kInset - size.width() + 1;
    const int top = plot.top() + kInset, bottom = plot.bottom() - kInset - size.height() + 1;
    QRect best;
    quint64 bestScore = std::numeric_limits<quint64>::max();
    for (const QPoint corner : {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)}) {
        const QRect box(corner, size);
        // The corner that hides the fewest marks, clear of the caption where it can.
        quint64 score = box.intersects(avoid) ? (quint64(1) << 40) : 0;
        if (!coverage.empty()) {
            const QRect in = box.translated(-plot.topLeft()).intersected(QRect(0, 0, plot.width(), plot.height()));
            for (int y = in.top(); y <= in.bottom(); ++y)
                for (int x = in.left(); x <= in.right(); ++x)
                    score += coverage[size_t(y) * size_t(plot.width()) + size_t(x)];
        }
        if (score < bestScore) {
            bestScore = score;
            best = box;
        }
    }
    p.save();
    p.fillRect(best, look.Color);
    p.setPen(QPen(look.GridColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(best.adjusted(0, 0, -1, -1));
    int y = best.top() + kPad;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (named && k < qsizetype(s.Sets.size())) {
            // The set's mark in the middle of the scale's colours.
            QImage mark(5, 5, QImage::Format_ARGB32_Premultiplied);
            mark.fill(Qt::transparent);
            MarkStamper(mark, s.Sets[size_t(k)].Shape)(2, 2, scatterColour(0.5, 0, 1));
            p.drawImage(QPoint(best.left() + kPad + 1, y + (fm.height() - 5) / 2), mark);
        }
        p.setPen(look.FontColor);
        p.drawText(best.left() + kPad + swatch, y + fm.ascent(), lines[k]);
        y += fm.height();
    }
    p.restore();
    return best;
}

} // namespace

QRect paintScatter(QPainter &p, const TGrafModel &m, const TGrafLook &look, const TGrafMapping &map,
                   const QFontMetrics &fm, const QRect &avoid)
{
    const std::vector<quint32> coverage = paintScatterMarks(p, m, map);
    paintColourBar(p, m, look, map, fm);
    return paintScatterLegend(p, m, look, map, fm, avoid, coverage);
}
