// The graph's rules and its picture: grid steps and labels, the 2D frame, grid, lines and
// caption at computed pixels, the 3D mesh and its hidden parts, the per-column drawing of
// long lines, and settings that give no usable scale.

#include "../shared/pixels.h"
#include "grafrender.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

class TestGrafRender : public QObject
{
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void xTicks_data();
    void xTicks();
    void xLabelsNeverOverlap_data();
    void xLabelsNeverOverlap();
    void yLabels_data();
    void yLabels();
    void modelAtCreation();
    void frameGridLinesCaption();
    void lineOrderAndClippedRightEdge();
    void evenlySpacedLine();
    void gapsInALine_data();
    void gapsInALine();
    void dashedLine_data();
    void dashedLine();
    void sharpOnHighDensity();
    void captionOfOneBlankIsNotDrawn();
    void gridValue_data();
    void gridValue();
    void flatMeshAndHiddenSurface();
    void perColumnDrawingIsTheSamePicture_data();
    void perColumnDrawingIsTheSamePicture();
    void unusableSettingsNeverHang_data();
    void unusableSettingsNeverHang();
    void axesBeyondTheDoubleRange_data();
    void axesBeyondTheDoubleRange();

private:
    static QImage render(const TGrafModel &m, QSize size = {400, 300}, bool decimate = true,
                         TGrafMapping *mapping = nullptr, bool vector = false);
};

// A model as the plot window sets it up: white, black grid and text.
static void plotWindowLook(TGrafModel &m)
{
    m.Color = Qt::white;
    m.GridColor = Qt::black;
    m.FontColor = Qt::black;
    m.Caption = QStringLiteral(" ");
}

static void setRange(TAxis &a, double start, double slut, double resolution)
{
    a.SetValue(TAxis::iStart, start);
    a.SetValue(TAxis::iSlut, slut);
    a.SetValue(TAxis::iResolution, resolution);
    a.SetValue(TAxis::iZero, start);
}

// An axis's scale: from `start` to `slut` with a grid step of `resolution`.
struct Scale {
    double start, slut, resolution;
};

// The plot window's look over the X and Y scales given (both 0 to 100 in steps of 10 unless
// said otherwise), as most pictures below are drawn.
static void plotWindow(TGrafModel &m, Scale x = {0, 100, 10}, Scale y = {0, 100, 10})
{
    plotWindowLook(m);
    setRange(m.XAxis(), x.start, x.slut, x.resolution);
    setRange(m.YAxis(), y.start, y.slut, y.resolution);
}

QImage TestGrafRender::render(const TGrafModel &m, QSize size, bool decimate, TGrafMapping *mapping, bool vector)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    TRenderOptions options;
    options.decimate = decimate;
    options.vector = vector;
    const TGrafMapping map = PaintGraf(p, m, size, options);
    if (mapping)
        *mapping = map;
    return img;
}

void TestGrafRender::steps_data()
{
    QTest::addColumn<double>("resolution");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("slut");
    QTest::addColumn<bool>("yAxis");
    QTest::addColumn<double>("expected");
    QTest::newRow("x 30..200 keeps 10") << 10.0 << 30.0 << 200.0 << false << 10.0;
    QTest::newRow("y 30..200 doubles to 20") << 10.0 << 30.0 << 200.0 << true << 20.0;
    QTest::newRow("x 0..15 keeps 1") << 1.0 << 0.0 << 15.0 << false << 1.0;
    QTest::newRow("0.5 over 0..10") << 0.5 << 0.0 << 10.0 << false << 0.5;
    QTest::newRow("0.5 over 0..100 doubles to 8") << 0.5 << 0.0 << 100.0 << false << 8.0;
    QTest::newRow("automatic, halved into the band") << 0.0 << 0.0 << 100.0 << false << 5.0;
    QTest::newRow("too coarse, halved") << 1000.0 << 0.0 << 1000.0 << false << 62.5;
    QTest::newRow("reversed range") << 10.0 << 200.0 << 30.0 << false << 10.0;
    QTest::newRow("negative step gets the automatic one") << -1.0 << 0.0 << 100.0 << false << 5.0;
    QTest::newRow("no range") << 1.0 << 5.0 << 5.0 << false << 0.0;
    QTest::newRow("not a number") << 1.0 << 0.0 << std::numeric_limits<double>::quiet_NaN() << false << 0.0;
    QTest::newRow("infinite range") << 1.0 << 0.0 << std::numeric_limits<double>::infinity() << false << 0.0;
    // Finite ends further apart than a double holds: the step the range would have.
    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("the largest doubles, automatic") << 0.0 << -largest << largest << false << largest / 10;
    QTest::newRow("-1e308..1e308 keeps 1e307") << 1e307 << -1e308 << 1e308 << false << 1e307;
    QTest::newRow("-1e308..1e308 on y doubles to 2e307") << 1e307 << -1e308 << 1e308 << true << 2e307;
}

void TestGrafRender::steps()
{
    QFETCH(double, resolution);
    QFETCH(double, start);
    QFETCH(double, slut);
    QFETCH(bool, yAxis);
    QTEST(gridStep(resolution, start, slut, yAxis ? 16 : 25, yAxis ? 8 : 10), "expected");
}

void TestGrafRender::xTicks_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole step") << 1.0 << 3.0 << 15.0 << "3";
    QTest::newRow("whole step of 8") << 8.0 << 16.0 << 100.0 << "16";
    QTest::newRow("fraction, range up to 10") << 0.5 << 0.5 << 10.0 << "0.50";
    QTest::newRow("fraction, range above 10") << 0.5 << 10.5 << 12.0 << "10.5";
    QTest::newRow("no minus zero") << 1.0 << -0.2 << 10.0 << "0";
    QTest::newRow("below 1e15 plain") << 1e14 << 3e14 << 1e15 << "300000000000000";
    QTest::newRow("from 1e15 in exponents") << 1e15 << 3e15 << 1e16 << "3e+15";
    QTest::newRow("the largest double") << 1e307 << -1.7976931348623157e308 << 1e308 << "-1.79769e+308";
}

void TestGrafRender::xTicks()
{
    QFETCH(double, step);
    QFETCH(double, value);
    QFETCH(double, high);
    QTEST(xTickText(step, value, high), "text");
}

void TestGrafRender::xLabelsNeverOverlap_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("slut");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<int>("width");
    QTest::newRow("0..25000 by 5000, narrow") << 0.0 << 25000.0 << 5000.0 << 300;
    QTest::newRow("0..25000 automatic, the plot window") << 0.0 << 25000.0 << 0.0 << 484;
    QTest::newRow("RPM 2000..7500") << 2000.0 << 7500.0 << 1000.0 << 484;
    QTest::newRow("RPM zoomed out 2000..18000") << 2000.0 << 18000.0 << 1000.0 << 484;
    QTest::newRow("minutes 0..4.7") << 0.0 << 4.7 << 0.0 << 484;
    QTest::newRow("minutes moved to 100..104.7") << 100.0 << 104.7 << 0.0 << 484;
    QTest::newRow("large 0..1e7") << 0.0 << 1e7 << 0.0 << 900;
    QTest::newRow("reversed 25000..0") << 25000.0 << 0.0 << 0.0 << 484;
    QTest::newRow("negative -25000..-5000") << -25000.0 << -5000.0 << 1000.0 << 484;
}

// The X tick labels keep at least a blank between each other on every range, and some are
// still written.
void TestGrafRender::xLabelsNeverOverlap()
{
    QFETCH(double, start);
    QFETCH(double, slut);
    QFETCH(double, resolution);
    QFETCH(int, width);
    TGrafModel m;
    plotWindow(m, {start, slut, resolution});
    QFont bold = m.Font;
    bold.setBold(true);
    m.Font = bold;
    m.XAxis().SetAxisLabel(QStringLiteral("RPM"));
    const QSize size(width, 300);
    TGrafMapping map;
    const QImage img = render(m, size, true, &map);
    const QFontMetrics fm(m.Font, &img);
    const TGridTicks ticks = gridTicks2D(m, map, size, fm);
    QList<QPair<int, int>> spans;
    for (const TTickLabel &l : ticks.labels)
        if (l.at.y() == size.height() - fm.height())
            spans.append({l.at.x(), l.at.x() + fm.horizontalAdvance(l.text)});
    QVERIFY2(spans.size() >= 2, "the axis keeps labels to read");
    std::sort(spans.begin(), spans.end());
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    for (qsizetype i = 1; i < spans.size(); ++i)
        QVERIFY2(spans[i].first >= spans[i - 1].second + blank,
                 qPrintable(QStringLiteral("labels at %1..%2 and %3..%4")
                                .arg(spans[i - 1].first)
                                .arg(spans[i - 1].second)
                                .arg(spans[i].first)
                                .arg(spans[i].second)));
}

void TestGrafRender::yLabels_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("slut");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("-30..130, room for the sign") << -30.0 << 130.0 << 10.0 << 10.0 << "  10";
    QTest::newRow("0..1.5 by 0.1") << 0.0 << 1.5 << 0.1 << 0.1 << "0.100";
    QTest::newRow("0..100 by 10") << 0.0 << 100.0 << 10.0 << 40.0 << " 40";
    QTest::newRow("0..8000") << 0.0 << 8000.0 << 1000.0 << 500.0 << " 500";
    QTest::newRow("0..20 by 1") << 0.0 << 20.0 << 1.0 << 5.0 << " 5";
    QTest::newRow("automatic step counts as whole") << 0.0 << 1.5 << 0.0 << 0.75 << "1";
    // From 1e15 on plain decimals would be wider than the graph (up to 309 digits): the
    // labels go over to exponent notation, right-aligned in 13 characters.
    QTest::newRow("huge range stays sane") << 0.0 << 1e300 << 1.0 << 1.0 << QString(12, QLatin1Char(' ')) + "1";
    QTest::newRow("huge range, huge value") << 0.0 << 1e300 << 1.0 << 2.5e299 << "     2.5e+299";
    QTest::newRow("the largest doubles") << -1.7976931348623157e308 << 1.7976931348623157e308 << 0.0
                                         << -1.7976931348623157e308 << "-1.79769e+308";
    QTest::newRow("below 1e15 still plain") << 0.0 << 1e14 << 1e13 << 3e13 << " 30000000000000";
}

void TestGrafRender::yLabels()
{
    QFETCH(double, start);
    QFETCH(double, slut);
    QFETCH(double, resolution);
    QFETCH(double, value);
    TGrafModel m;
    setRange(m.YAxis(), start, slut, resolution);
    QTEST(FormatYLabel(m, value), "text");
}

void TestGrafRender::modelAtCreation()
{
    TGrafModel m;
    QCOMPARE(m.Caption, QStringLiteral("NO DATA"));
    QCOMPARE(m.Color, QColor(Qt::black));
    QCOMPARE(m.GridColor, QColor(Qt::red));
    QCOMPARE(m.XAxis().AxisLabel(), QStringLiteral("X-Axis"));
    QCOMPARE(m.ZAxis().AxisLabel(), QStringLiteral("Z-Axis"));
    QCOMPARE(m.XAxis().Slut(), 15.0);
    QCOMPARE(m.YAxis().GetKey(TAxis::iMoveUp), QStringLiteral("Shift+Up"));
    QCOMPARE(m.ZAxis().GetKey(TAxis::iMoveDown), QStringLiteral("Shift+-"));
    QCOMPARE(m.XData[3].Count, 16);
    QCOMPARE(m.XData[3].Scale, 16.0);
    QVERIFY(!m.YData[7].Data);
    QCOMPARE(m.ZData[5].Data, static_cast<const void *>(m.BuiltInGrid.data()));

    int repaints = 0;
    m.Repaint = [&] { ++repaints; };
    m.XAxis().SetValue(TAxis::iStart, 3);
    m.XAxis().SetValue(TAxis::iSlut, 9);
    m.XAxis().SetValue(TAxis::iResolution, 2);
    QCOMPARE(repaints, 3);
    m.XAxis().SetValue(TAxis::iZero, m.XAxis().Start());
    QCOMPARE(m.XAxis().Zero(), 3.0);
    m.XAxis().SetValue(5, 99); // DataType is no value: nothing stored
    QCOMPARE(m.XAxis().DataType(), quint8(TSmallInt));
    m.XAxis().SetKey(TAxis::iZoomIn, QStringLiteral("Shift+Right"));
    QCOMPARE(m.XAxis().KeyValue(TAxis::iZoomIn), quint16(0x2027));
    QCOMPARE(m.XAxis().GetKey(TAxis::iZoomIn), QStringLiteral("Shift+Right"));
    m.XAxis().CaptureKey = [](TAxis &, int) { return quint16(0x49); };
    m.XAxis().SetKey(TAxis::iZoomOut, QString()); // no shortcut: the capture decides
    QCOMPARE(m.XAxis().GetKey(TAxis::iZoomOut), QStringLiteral("I"));
    m.SetCaption(QString());
    QCOMPARE(m.Caption, QStringLiteral(" "));
}

// A graph 0..100 both ways: frame, a grid line, a line in its colour.
void TestGrafRender::frameGridLinesCaption()
{
    TGrafModel m;
    plotWindow(m);
    static const qint16 xs[] = {0, 50, 100};
    static const qint16 ys[] = {50, 50, 50};
    m.XData[0] = {1.0, 0, 3, xs};
    m.YData[0] = {1.0, 0, 3, ys};
    m.LineColors[0] = QColor(0, 0, 255);
    TGrafMapping map;
    const QImage img = render(m, {400, 300}, true, &map);
    const QRect plot = map.PlotBox;
    QVERIFY(map.LeftMargin > 5 && map.BottomMargin > 5);
    QCOMPARE(plot, QRect(map.LeftMargin, 0, 400 - map.LeftMargin, 300 - map.BottomMargin));
    const auto at = [&](int x, int y) { return QColor(img.pixel(x, y)); };
    QCOMPARE(at(plot.left() + 1, plot.center().y() + 7), QColor(Qt::black));  // frame
    QCOMPARE(at(plot.left() + 10, plot.bottom() - 1), QColor(Qt::black));     // frame, bottom
    QCOMPARE(at(plot.left() + 10, plot.center().y() + 7), QColor(Qt::white)); // inside
    // Grid line at x = 20 (step 10 stays), in the plot area's pixels.
    const int gx = plot.left() + map.ToPixelX(20);
    QCOMPARE(at(gx, plot.top() + 20), QColor(Qt::black));
    // The line at y = 50.
    const int ly = map.ToPixelY(50);
    QCOMPARE(at(plot.left() + map.ToPixelX(35), ly), QColor(0, 0, 255));
    QCOMPARE(map.ToPixelY(0), plot.height());
    QCOMPARE(map.ToPixelX(100), plot.width());
}

void TestGrafRender::lineOrderAndClippedRightEdge()
{
    TGrafModel m;
    plotWindow(m);
    static const qint16 xs[] = {0, 50, 100};
    static const qint16 flat[] = {30, 30, 30};
    // Line 2 runs past the right end and goes on up and down out there.
    static const qint16 beyondX[] = {0, 60, 150, 200, 300, 400};
    static const qint16 wild[] = {60, 70, 80, 10, 95, 5};
    for (int i = 0; i < 8; ++i) {
        m.XData[i] = {1.0, 0, 3, xs};
        m.YData[i] = {1.0, 0, 3, flat};
        m.LineColors[i] = QColor(10 * i, 200, 20 * i);
    }
    m.XData[1] = {1.0, 0, 6, beyondX};
    m.YData[1] = {1.0, 0, 6, wild};
    m.LineColors[1] = QColor(255, 0, 0);
    m.XData[2].Count = 2; // two points are no line
    m.YData[2] = {1.0, 0, 3, wild};
    TGrafMapping map;
    const QImage img = render(m, {400, 300}, true, &map);
    const QRect plot = map.PlotBox;
    // Lines 1 and 3..8 lie on top of each other: line 8 shows.
    QCOMPARE(QColor(img.pixel(plot.left() + map.ToPixelX(25), map.ToPixelY(30))), m.LineColors[7]);
    // Line 2 leaves the plot area where its segment from (60, 70) to (150, 80) crosses
    // X = 100, near 74.4; what lies beyond is cut off, not drawn down the border column.
    const int edge = plot.left() + plot.width() - 1;
    const int leaves = map.ToPixelY(70 + 10.0 * 40 / 90);
    QList<int> redRows;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        if (QColor(img.pixel(edge, y)) == QColor(255, 0, 0))
            redRows << y;
    QVERIFY2(!redRows.isEmpty(), "the line reaches the border where it crosses it");
    for (int y : redRows)
        QVERIFY2(std::abs(y - leaves) <= 2, qPrintable(QStringLiteral("red at row %1 of the border column").arg(y)));
    // And it climbs straight towards (150, 80): at X = 80 it is near 72.2.
    const auto redNear = [&](int x, int y) { return hasColourNear(img, QPoint(x, y), QColor(255, 0, 0), QSize(0, 2)); };
    QVERIFY(redNear(plot.left() + map.ToPixelX(80), map.ToPixelY(70 + 10.0 * 20 / 90)));
}

// A line with Y values only is spread evenly over the X range.
void TestGrafRender::evenlySpacedLine()
{
    TGrafModel m;
    plotWindow(m);
    static const qint16 ys[] = {10, 90, 10};
    m.XData[0] = {1.0, 0, 3, nullptr};
    m.YData[0] = {1.0, 0, 3, ys};
    m.LineColors[0] = QColor(0, 0, 255);
    TGrafMapping map;
    const QImage img = render(m, {400, 300}, true, &map);
    const QRect plot = map.PlotBox;
    const auto blueNear = [&](int x, int y) {
        return hasColourNear(img, QPoint(plot.left() + x, y), QColor(0, 0, 255), QSize(0, 2));
    };
    QVERIFY(blueNear(map.ToPixelX(50), map.ToPixelY(90))); // the peak in the middle
    QVERIFY(blueNear(map.ToPixelX(25), map.ToPixelY(50)));
    QVERIFY(!blueNear(map.ToPixelX(50), map.ToPixelY(50)));
}

void TestGrafRender::gapsInALine_data()
{
    QTest::addColumn<bool>("vector");
    QTest::addColumn<int>("type");
    QTest::newRow("raster") << false << int(TReal48);
    QTest::newRow("vector") << true << int(TReal48);
    QTest::newRow("raster, floats") << false << int(TSingle);
    QTest::newRow("vector, floats") << true << int(TSingle);
}

// A value that is not a number (a cycle in which the box did not answer) breaks the line:
// nothing is drawn across the gap, and a value alone between two gaps is still drawn, as
// a dot.
void TestGrafRender::gapsInALine()
{
    QFETCH(bool, vector);
    QFETCH(int, type);
    TGrafModel m;
    plotWindow(m, {0, 60, 10});
    m.XAxis().SetDataType(quint8(type));
    m.YAxis().SetDataType(quint8(type));
    const double gap = std::numeric_limits<double>::quiet_NaN();
    static const double xs[] = {0, 10, 20, 30, 40, 50, 60};
    const double ys[] = {20, 20, gap, 50, gap, 80, 80};
    float xf[7], yf[7];
    std::copy(std::begin(xs), std::end(xs), xf);
    std::copy(std::begin(ys), std::end(ys), yf);
    const bool f = type == TSingle;
    m.XData[0] = {1.0, 0, 7, f ? static_cast<const void *>(xf) : xs};
    m.YData[0] = {1.0, 0, 7, f ? static_cast<const void *>(yf) : ys};
    const QColor blue(0, 0, 255);
    m.LineColors[0] = blue;
    TGrafMapping map;
    const QImage img = render(m, {400, 300}, true, &map, vector);
    const QRect plot = map.PlotBox;
    const auto blueNear = [&](double x, double y) {
        return hasColourNear(img, QPoint(plot.left() + map.ToPixelX(x), map.ToPixelY(y)), blue, 1);
    };
    const auto blueInColumn = [&](double x) {
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            if (QColor(img.pixel(plot.left() + map.ToPixelX(x), y)) == blue)
                return true;
        return false;
    };
    QVERIFY(blueNear(5, 20));
    QVERIFY(blueNear(55, 80));
    QVERIFY(blueNear(30, 50)); // the lone value
    for (const double x : {15.0, 20.0, 25.0, 35.0, 40.0, 45.0})
        QVERIFY2(!blueInColumn(x), qPrintable(QStringLiteral("line drawn across the gap at %1").arg(x)));
}

void TestGrafRender::dashedLine_data()
{
    QTest::addColumn<bool>("vector");
    QTest::newRow("raster") << false;
    QTest::newRow("vector") << true;
}

// A line with a dashed pen is drawn in dashes that run on across its points (a point every
// 5 units, far shorter than a dash); a solid line beside it has no gap.
void TestGrafRender::dashedLine()
{
    QFETCH(bool, vector);
    TGrafModel m;
    plotWindow(m);
    m.XAxis().SetDataType(TReal48);
    m.YAxis().SetDataType(TReal48);
    static double xs[21], solid[21], dashed[21];
    for (int i = 0; i < 21; ++i) {
        xs[i] = i * 5;
        solid[i] = 35;
        dashed[i] = 65;
    }
    const QColor blue(0, 0, 255), red(255, 0, 0);
    m.XData[0] = {1.0, 0, 21, xs};
    m.YData[0] = {1.0, 0, 21, solid};
    m.XData[1] = {1.0, 0, 21, xs};
    m.YData[1] = {1.0, 0, 21, dashed};
    m.LineColors[0] = blue;
    m.LineColors[1] = red;
    m.LineStyles[1] = Qt::DashLine;
    TGrafMapping map;
    const QImage img = render(m, {400, 300}, true, &map, vector);
    const QRect plot = map.PlotBox;
    // Runs of columns along the line's middle where it shows, from 5 to 95.
    const auto runs = [&](double y, const QColor &colour, int &covered) {
        int count = 0;
        bool in = false;
        covered = 0;
        const int row = map.ToPixelY(y);
        for (int x = plot.left() + map.ToPixelX(5); x <= plot.left() + map.ToPixelX(95); ++x) {
            bool here = false;
            for (int dy = -2; dy <= 2; ++dy)
                here = here || QColor(img.pixel(x, row + dy)) == colour;
            covered += here;
            count += here && !in;
            in = here;
        }
        return count;
    };
    int solidCovered = 0, dashedCovered = 0;
    QCOMPARE(runs(35, blue, solidCovered), 1);
    const int dashes = runs(65, red, dashedCovered);
    QVERIFY2(dashes >= 8, qPrintable(QStringLiteral("%1 dashes").arg(dashes)));
    QVERIFY2(dashedCovered > solidCovered / 3 && dashedCovered < solidCovered * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2 columns").arg(dashedCovered).arg(solidCovered)));
}

// On a screen of two device pixels a pixel, a line is as wide as on an ordinary one and has
// no gaps.
void TestGrafRender::sharpOnHighDensity()
{
    TGrafModel m;
    plotWindow(m);
    static const qint16 xs[] = {0, 50, 100};
    static const qint16 ys[] = {55, 55, 55};
    m.XData[0] = {1.0, 0, 3, xs};
    m.YData[0] = {1.0, 0, 3, ys};
    m.LineColors[0] = QColor(0, 0, 255);
    QImage img(QSize(800, 600), QImage::Format_RGB32);
    img.setDevicePixelRatio(2);
    img.fill(Qt::white);
    TGrafMapping map;
    {
        QPainter p(&img);
        map = PaintGraf(p, m, QSize(400, 300));
    }
    const int x = 2 * (map.LeftMargin + map.ToPixelX(33));
    int run = 0;
    for (int y = 0; y < 600; ++y)
        run += QColor(img.pixel(x, y)) == QColor(0, 0, 255);
    QCOMPARE(run, 4); // two of the graph's pixels, four device pixels, no gap
}

void TestGrafRender::captionOfOneBlankIsNotDrawn()
{
    TGrafModel m;
    plotWindowLook(m);
    m.FontColor = QColor(255, 0, 255);
    m.YAxis().SetAxisLabel(QString()); // keep the corner free of other text
    m.XAxis().SetAxisLabel(QString());
    const auto magentaIn = [&](const QImage &img, const QRect &r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (const QColor c(img.pixel(x, y)); c.red() > 200 && c.blue() > 200 && c.green() < 160)
                    return true; // magenta, or magenta smoothed into the white
        return false;
    };
    m.Caption = QStringLiteral("HHH");
    QImage img = render(m);
    const QFontMetrics fm(m.Font, &img);
    const int tw = fm.horizontalAdvance(m.Caption);
    const QRect where(400 - tw - 5, 5, tw, fm.height());
    QVERIFY(magentaIn(img, where));
    QVERIFY(!magentaIn(img, QRect(where.left() - 40, 5, 30, fm.height()))); // only there
    m.Caption = QStringLiteral(" ");
    img = render(m);
    QVERIFY(!magentaIn(img, where));
}

void TestGrafRender::gridValue_data()
{
    // A grid of 2 rows by 3 columns holding 0..5 row after row.
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("values"); // view row by view row
    QTest::newRow("0") << int(Deg0) << 2 << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("90") << int(Deg90) << 3 << QList<int>{3, 0, 4, 1, 5, 2};
    QTest::newRow("180") << int(Deg180) << 2 << QList<int>{5, 4, 3, 2, 1, 0};
    QTest::newRow("270") << int(Deg270) << 3 << QList<int>{2, 5, 1, 4, 0, 3};
}

void TestGrafRender::gridValue()
{
    QFETCH(int, direction);
    QFETCH(QList<int>, values);
    static const qint16 grid[] = {0, 1, 2, 3, 4, 5};
    TGrafModel m;
    m.XData[0].Count = 3;
    m.YData[0].Count = 2;
    m.ZData[0].Data = grid;
    m.Direction = TDirection(direction);
    QTEST(m.ViewRows(), "rows");
    QList<int> got;
    for (int r = 0; r < m.ViewRows(); ++r)
        for (int k = 0; k < m.ViewColumns(); ++k)
            got << int(m.GridValue(r, k));
    QCOMPARE(got, values);
    QCOMPARE(m.GridValue(-1, 0), 0.0);
    QCOMPARE(m.GridValue(7, 7), 0.0); // past the grid: nothing read
}

void TestGrafRender::flatMeshAndHiddenSurface()
{
    const auto setup3D = [](TGrafModel &m, const qint16 *grid) {
        m.GrafType = Type3D;
        m.Color = Qt::white;
        m.GridColor = Qt::gray;
        setRange(m.XAxis(), 0, 16, 4);
        setRange(m.YAxis(), 0, 16, 4);
        setRange(m.ZAxis(), 0, 100, 10);
        m.ZData[0].Data = grid;
    };
    const QColor blue(0, 0, 255);
    // A stroke ends just short of its end point, so look around a node, not at it.
    const auto blueNear = [&](const QImage &img, const QPoint &p) { return hasColourNear(img, p, blue, 1); };
    TGrafModel flat;
    setup3D(flat, flat.BuiltInGrid.data());
    TGrafMapping flatMap;
    const QImage flatImg = render(flat, {400, 300}, true, &flatMap);
    QCOMPARE(flatMap.HorizonColumns, 800);
    // Every node of the flat mesh lies in the plane z = 0 and is drawn.
    for (int r = 0; r < 16; r += 5)
        for (int k = 0; k < 16; k += 5)
            QVERIFY(blueNear(flatImg, QPoint(flatMap.ScreenX3D(k, 0, r), flatMap.ScreenY3D(k, 0, r))));

    // A ridge along row 2 hides the flat rows behind it.
    static std::array<qint16, 256> ridge{};
    for (int k = 0; k < 16; ++k)
        ridge[2 * 16 + k] = 90;
    TGrafModel hidden;
    setup3D(hidden, ridge.data());
    TGrafMapping hiddenMap;
    const QImage hiddenImg = render(hidden, {400, 300}, true, &hiddenMap);
    const QPoint behind(hiddenMap.ScreenX3D(8, 0, 6), hiddenMap.ScreenY3D(8, 0, 6));
    QVERIFY(blueNear(flatImg, behind));
    QVERIFY(!blueNear(hiddenImg, behind));
    QVERIFY(blueNear(hiddenImg, QPoint(hiddenMap.ScreenX3D(8, 90, 2), hiddenMap.ScreenY3D(8, 90, 2))));
    QVERIFY(blueNear(hiddenImg, QPoint(hiddenMap.ScreenX3D(8, 0, 0), hiddenMap.ScreenY3D(8, 0, 0))));
}

void TestGrafRender::perColumnDrawingIsTheSamePicture_data()
{
    QTest::addColumn<bool>("rising");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("slut");
    QTest::addColumn<bool>("gaps");
    QTest::addColumn<bool>("floats");
    QTest::newRow("rising x, whole range") << true << 0.0 << 200000.0 << false << false;
    QTest::newRow("rising x, zoomed in (most points off the area)") << true << 90000.0 << 95000.0 << false << false;
    QTest::newRow("x back and forth") << false << 0.0 << 200000.0 << false << false;
    QTest::newRow("rising x, gaps") << true << 0.0 << 200000.0 << true << false;
    QTest::newRow("rising x, gaps, zoomed in") << true << 90000.0 << 95000.0 << true << false;
    QTest::newRow("rising x, gaps, zoomed in far") << true << 90000.0 << 90100.0 << true << false;
    QTest::newRow("rising x, gaps, floats") << true << 0.0 << 200000.0 << true << true;
    QTest::newRow("rising x, no gaps, floats") << true << 0.0 << 200000.0 << false << true;
}

// The per-column drawing of a long line gives exactly the picture of drawing every point,
// also where values that are not numbers break the line (a recording's silent cycles,
// here one in seven and a longer stretch now and then).
void TestGrafRender::perColumnDrawingIsTheSamePicture()
{
    QFETCH(bool, rising);
    QFETCH(double, start);
    QFETCH(double, slut);
    QFETCH(bool, gaps);
    QFETCH(bool, floats);
    constexpr int n = 200000;
    std::vector<qint32> xs(n);
    std::vector<double> ys(n);
    QRandomGenerator rng(7);
    int y = 0;
    for (int j = 0; j < n; ++j) {
        xs[j] = rising ? j : int(rng.bounded(n));
        y = std::clamp(y + int(rng.bounded(21)) - 10, -3000, 3000);
        const bool gap = gaps && (j % 7 == 3 || (j / 500) % 40 == 7);
        if (gap) // the value moves on while nothing is known
            y = std::clamp(y + int(rng.bounded(401)) - 200, -3000, 3000);
        ys[j] = gap ? std::numeric_limits<double>::quiet_NaN() : y;
    }
    TGrafModel m;
    plotWindow(m, {start, slut, 0}, {-3000, 3000, 1000});
    m.XAxis().SetDataType(TInteger);
    m.YAxis().SetDataType(floats ? TSingle : TReal48);
    const std::vector<float> yf(ys.begin(), ys.end());
    m.XData[0] = {0.0, 0, n, xs.data()};
    m.YData[0] = {0.0, 0, n, floats ? static_cast<const void *>(yf.data()) : ys.data()};
    m.LineColors[0] = Qt::blue;
    const QImage fast = render(m, {640, 480}, true);
    const QImage full = render(m, {640, 480}, false);
    QCOMPARE(fast, full);
}

void TestGrafRender::unusableSettingsNeverHang_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("slut");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<double>("zoom");
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    QTest::newRow("2d no range") << int(Type2D) << 5.0 << 5.0 << 1.0 << 1.0;
    QTest::newRow("2d not a number") << int(Type2D) << nan << 10.0 << 1.0 << 1.0;
    QTest::newRow("2d infinite") << int(Type2D) << 0.0 << inf << 1.0 << 1.0;
    QTest::newRow("2d step lost in a huge value") << int(Type2D) << 1e20 << 1e20 + 1e5 << 1.0 << 1.0;
    QTest::newRow("3d no range") << int(Type3D) << 5.0 << 5.0 << 1.0 << 1.0;
    QTest::newRow("3d zero resolution") << int(Type3D) << 0.0 << 15.0 << 0.0 << 1.0;
    QTest::newRow("3d negative resolution") << int(Type3D) << 0.0 << 15.0 << -1.0 << 1.0;
    QTest::newRow("3d projected far outside") << int(Type3D) << 0.0 << 15.0 << 1.0 << 1e9;
    QTest::newRow("3d not a number") << int(Type3D) << nan << 15.0 << 1.0 << 1.0;
}

void TestGrafRender::unusableSettingsNeverHang()
{
    QFETCH(int, type);
    QFETCH(double, start);
    QFETCH(double, slut);
    QFETCH(double, resolution);
    QFETCH(double, zoom);
    static const double xs[] = {0, 1, std::numeric_limits<double>::quiet_NaN(), 3, 1e300};
    static const double ys[] = {1, std::numeric_limits<double>::infinity(), 2, 3, -1e300};
    TGrafModel m;
    m.GrafType = TPlotType(type);
    m.ViewZoom = zoom;
    for (TAxis *a : {&m.XAxis(), &m.YAxis(), &m.ZAxis()})
        setRange(*a, start, slut, resolution);
    m.XAxis().SetDataType(TReal48);
    m.YAxis().SetDataType(TReal48);
    m.XData[0] = {1.0, 0, 5, xs};
    m.YData[0] = {1.0, 0, 5, ys};
    QElapsedTimer clock;
    clock.start();
    render(m);
    QVERIFY(clock.elapsed() < 10000);
}

void TestGrafRender::axesBeyondTheDoubleRange_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("slut");
    QTest::addColumn<double>("resolution");
    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("the largest doubles, automatic step") << -largest << largest << 0.0;
    QTest::newRow("the largest doubles, step 1e307") << -largest << largest << 1e307;
    QTest::newRow("-1e308..1e308") << -1e308 << 1e308 << 0.0;
}

// A value axis whose ends are finite but lie further apart than a double holds (a
// recording of +-1.8e308) still maps its values into the plot: the line runs from the
// bottom to the top of the plot, the grid lies inside it, and the labels fit the strip
// beside it.
void TestGrafRender::axesBeyondTheDoubleRange()
{
    QFETCH(double, start);
    QFETCH(double, slut);
    QFETCH(double, resolution);
    const double largest = std::numeric_limits<double>::max();
    static const double xs[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    static const double ys[] = {-largest, largest, -largest, largest, -largest, largest, -largest, largest, 0, 0};
    TGrafModel m;
    plotWindow(m, {0, 9, 1}, {start, slut, resolution});
    m.LineColors[0] = QColor(0, 0, 255);
    for (TAxis *a : {&m.XAxis(), &m.YAxis()})
        a->SetDataType(TReal48);
    m.XData[0] = {1.0, 0, 10, xs};
    m.YData[0] = {1.0, 0, 10, ys};
    const QSize size(600, 400);
    TGrafMapping map;
    const QImage img = render(m, size, true, &map);
    const QRect plot = map.PlotBox;
    QVERIFY2(plot.width() > size.width() / 2, qPrintable(QString("plot %1 wide").arg(plot.width())));
    QVERIFY(std::isfinite(map.YFactor) && map.YFactor != 0);
    // The value axis's ends lie on the plot's bottom and top edge.
    QVERIFY(std::abs(map.ToPixelY(std::min(start, slut)) - (slut > start ? plot.height() : 0)) <= 1);
    QVERIFY(std::abs(map.ToPixelY(std::max(start, slut)) - (slut > start ? 0 : plot.height())) <= 1);
    // The line reaches the top and the bottom rows of the plot.
    const auto blueInRow = [&](int y) {
        for (int x = plot.left(); x <= plot.right(); ++x)
            if (QColor(img.pixel(x, y)) == QColor(0, 0, 255))
                return true;
        return false;
    };
    QVERIFY(blueInRow(plot.top() + 3));
    QVERIFY(blueInRow(plot.bottom() - 3));
    // A grid of a few lines, all inside the plot, with labels that say the magnitude.
    QFont font = m.Font;
    const TGridTicks ticks = gridTicks2D(m, map, size, QFontMetrics(font));
    QVERIFY2(ticks.yLines.size() >= 4 && ticks.yLines.size() <= 40, qPrintable(QString::number(ticks.yLines.size())));
    for (const int y : ticks.yLines)
        QVERIFY2(y >= -1 && y <= plot.height() + 1, qPrintable(QString::number(y)));
    int yLabels = 0, inExponents = 0;
    for (const TTickLabel &l : ticks.labels) {
        if (l.at.x() == 0) {
            ++yLabels;
            inExponents += l.text.contains(QLatin1String("e+30")) ? 1 : 0;
            QVERIFY2(l.text.size() <= 13, qPrintable(l.text));
        }
    }
    QVERIFY(yLabels >= 2 && inExponents >= 1);
}

QTEST_MAIN(TestGrafRender)
#include "tst_grafrender.moc"
