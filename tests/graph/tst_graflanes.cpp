// Lane mode: every line in a band of its own with its own Y range, over one shared time
// axis; zoom and readout across the bands.

#include "graf.h"
#include "grafexport.h"
#include "grafmarkers.h"
#include "grafrender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <vector>

namespace {

constexpr int kSamples = 600;
constexpr int kSpikeAt = 450;               // every column peaks at this time
constexpr int kGapFrom = 300, kGapTo = 340; // the second column is missing here
const QColor kColours[3] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255)};

// Three columns of very different scale, as a drive's RPM, load and water temperature:
// 0 to 7000, 0 to 100 and 80 to 95, each at its lowest at the start and its highest at
// kSpikeAt, held as floats (as a recording's columns are).
struct Drive {
    std::vector<float> t, rpm, load, water;
    Drive()
    {
        for (int j = 0; j < kSamples; ++j) {
            const double wave = (1 + std::sin(j / 40.0)) / 2; // 0 to 1
            t.push_back(float(j));
            rpm.push_back(j == 0 ? 0.f : j == kSpikeAt ? 7000.f : float(1000 + 4000 * wave));
            const bool gap = j >= kGapFrom && j < kGapTo;
            load.push_back(j == 0 ? 0.f : j == kSpikeAt ? 100.f : gap ? NAN : float(20 + 60 * wave));
            water.push_back(j == 0 ? 80.f : j == kSpikeAt ? 95.f : float(82 + 8 * wave));
        }
    }
    // The lanes with their ranges fitted to the columns.
    void into(TGrafModel &m) const
    {
        m.Color = Qt::white;
        m.GridColor = Qt::lightGray;
        m.FontColor = Qt::black;
        m.Caption = QStringLiteral(" ");
        m.XAxis().SetDataType(TSingle);
        m.YAxis().SetDataType(TSingle);
        m.XAxis().SetValue(TAxis::iStart, 0);
        m.XAxis().SetValue(TAxis::iSlut, kSamples - 1);
        m.XAxis().SetAxisLabel(QStringLiteral("s"));
        const void *ys[3] = {rpm.data(), load.data(), water.data()};
        const char *names[3] = {"RPM", "Load", "Water Temp"};
        const char *units[3] = {"1/min", "%", "°C"};
        for (int i = 0; i < 3; ++i) {
            m.XData[i] = {1.0, 0, kSamples, t.data()};
            m.YData[i] = {1.0, 0, kSamples, ys[i]};
            m.LineColors[i] = kColours[i];
            m.LineNames[i] = QString::fromUtf8(names[i]);
            m.Lane[i].Unit = QString::fromUtf8(units[i]);
        }
        m.Lanes = true;
        fitLaneRanges(m);
    }
};

// The rows and columns of a band where a colour shows.
struct Extent {
    int top = INT_MAX, bottom = -1, topColumn = -1;
    bool any() const { return bottom >= 0; }
};
Extent extentIn(const QImage &img, const QRect &band, const QColor &colour)
{
    Extent e;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (QColor(img.pixel(x, y)) == colour) {
                if (y < e.top) {
                    e.top = y;
                    e.topColumn = x;
                }
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

bool colourInColumn(const QImage &img, const QRect &band, int x, const QColor &colour)
{
    for (int y = band.top(); y <= band.bottom(); ++y)
        if (QColor(img.pixel(x, y)) == colour)
            return true;
    return false;
}

} // namespace

class TestGrafLanes : public QObject
{
    Q_OBJECT
private slots:
    void eachLaneFitsItsColumn();
    void zoomMovesEveryLane();
    void readoutListsEveryLane();
    void markersCrossEveryLane();
    void markerKeysCentreTheView();
    void markersNeverBuryTheData_data();
    void markersNeverBuryTheData();
    void markerColourIsNoLines();
};

// Each column gets a band of its own, top to bottom in line order, with a range fitted to
// its values: each line spans most of its band and shows in no other; the second column's
// gap shows in its band; the shared time axis puts every column's peak in one pixel column.
void TestGrafLanes::eachLaneFitsItsColumn()
{
    const Drive drive;
    TGrafModel m;
    drive.into(m);
    const double expect[3][2] = {{0, 7000}, {0, 100}, {80, 95}};
    for (int i = 0; i < 3; ++i) {
        const TLane &lane = m.Lane[size_t(i)];
        QVERIFY2(lane.Start <= expect[i][0] && lane.Slut >= expect[i][1]
                     && lane.Slut - lane.Start <= 1.3 * (expect[i][1] - expect[i][0]),
                 qPrintable(QStringLiteral("lane %1: %2 to %3").arg(i + 1).arg(lane.Start).arg(lane.Slut)));
    }
    TGrafMapping map;
    QImage img(900, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        map = PaintGraf(p, m, img.size());
    }
    QCOMPARE(map.Lanes.size(), 3);
    const int spikeColumn = map.PlotBox.left() + map.ToPixelX(kSpikeAt);
    for (int k = 0; k < 3; ++k) {
        const TLaneMapping &lane = map.Lanes[k];
        QCOMPARE(lane.line, k);
        if (k > 0)
            QVERIFY(lane.Band.top() > map.Lanes[k - 1].Band.bottom() + 1); // a gap between bands
        const Extent e = extentIn(img, lane.Band, kColours[k]);
        QVERIFY(e.any());
        QVERIFY2(e.bottom - e.top >= 0.7 * lane.Band.height(),
                 qPrintable(
                     QStringLiteral("lane %1 spans %2 of %3 rows").arg(k + 1).arg(e.bottom - e.top).arg(lane.Band.height())));
        QVERIFY2(std::abs(e.topColumn - spikeColumn) <= 2, qPrintable(QString::number(e.topColumn - spikeColumn)));
        for (int other = 0; other < 3; ++other)
            if (other != k)
                QVERIFY(!extentIn(img, lane.Band, kColours[other]).any());
    }
    // The gap in the second column, and its line on either side of it.
    const QRect band = map.Lanes[1].Band;
    const auto column = [&](double t) { return map.PlotBox.left() + map.ToPixelX(t); };
    for (const double t : {kGapFrom + 2.0, (kGapFrom + kGapTo) / 2.0, kGapTo - 3.0})
        QVERIFY2(!colourInColumn(img, band, column(t), kColours[1]), qPrintable(QString::number(t)));
    for (const double t : {kGapFrom - 5.0, kGapTo + 5.0})
        QVERIFY(colourInColumn(img, band, column(t), kColours[1]));
    // The lanes are part of the picture saved or printed (the same renderer, print look).
    const QImage printed = renderPicture(m, img.size(), TRenderOptions::printLook(QStringLiteral("Drive")));
    for (int k = 0; k < 3; ++k)
        QVERIFY(extentIn(printed, map.Lanes[k].Band, kColours[k]).any());
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("lanes.svg"));
    QCOMPARE(savePicture(m, img.size(), TRenderOptions::printLook(QStringLiteral("Drive")), svg), QString());
    QFile f(svg);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const char *title : {"RPM [1/min]", "Load [%]", "Water Temp [°C]"})
        QVERIFY2(text.contains(QString::fromUtf8(title).toHtmlEscaped()), title);
}

// A wheel step over any lane zooms the time axis that every lane shares: each lane's peak
// moves to the same new column. Shift+wheel zooms the Y range of the lane under the mouse
// alone; a double-click brings back the host's view.
void TestGrafLanes::zoomMovesEveryLane()
{
    const Drive drive;
    TGraf g;
    g.resize(900, 600);
    g.hostChange([&] { drive.into(g.model()); });
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const std::array<TLane, 8> fitted = g.model().Lane;
    const QRect third = g.mapping().Lanes[2].Band;
    const QPointF at(g.mapping().PlotBox.left() + g.mapping().ToPixelX(400), third.center().y());
    const auto wheel = [&](QPointF where, Qt::KeyboardModifiers mods) {
        QWheelEvent e(where, g.mapToGlobal(where), QPoint(), QPoint(0, 120), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&g, &e);
    };
    wheel(at, Qt::NoModifier);
    const TAxis &xa = g.model().XAxis();
    QVERIFY(xa.Slut() - xa.Start() < (kSamples - 1) / 1.1);
    QVERIFY(std::abs(xa.Start() - (400 - 400 / 1.2)) < 1);
    const QImage img = g.grab().toImage();
    const TGrafMapping &map = g.mapping();
    const int spikeColumn = map.PlotBox.left() + map.ToPixelX(kSpikeAt);
    for (int k = 0; k < 3; ++k) {
        const Extent e = extentIn(img, map.Lanes[k].Band, kColours[k]);
        QVERIFY2(std::abs(e.topColumn - spikeColumn) <= 2, qPrintable(QStringLiteral("lane %1").arg(k + 1)));
        QCOMPARE(g.model().Lane[size_t(k)].Start, fitted[size_t(k)].Start); // Y untouched
    }
    // Shift: the third lane's Y only, about the value under the mouse.
    const double xStart = xa.Start();
    wheel(at, Qt::ShiftModifier);
    QCOMPARE(xa.Start(), xStart);
    const TLane &zoomed = g.model().Lane[2];
    QVERIFY(zoomed.Slut - zoomed.Start < (fitted[2].Slut - fitted[2].Start) / 1.1);
    for (int k = 0; k < 2; ++k)
        QCOMPARE(g.model().Lane[size_t(k)].Slut, fitted[size_t(k)].Slut);
    QTest::mouseDClick(&g, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(xa.Start(), 0.0);
    QCOMPARE(g.model().Lane[2].Start, fitted[2].Start);
    QCOMPARE(g.model().Lane[2].Slut, fitted[2].Slut);
}

// The readout at a time lists every lane's sample there, each with its lane's unit; a lane
// in a gap has no value to show there.
void TestGrafLanes::readoutListsEveryLane()
{
    const Drive drive;
    TGraf g;
    g.resize(900, 600);
    g.hostChange([&] { drive.into(g.model()); });
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const auto hover = [&](double t, int lane) {
        const TGrafMapping &map = g.mapping();
        const QPointF at(map.PlotBox.left() + map.ToPixelX(t) + 0.5, map.Lanes[lane].Band.center().y());
        QMouseEvent move(QEvent::MouseMove, at, g.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&g, &move);
        return g.readout();
    };
    const std::optional<TReadout> r = hover(200, 0);
    QVERIFY(r);
    QCOMPARE(r->points.size(), 3);
    const QStringList texts = readoutTexts(g.model(), g.mapping(), *r);
    const int j = int(std::lround(r->x)); // the sample nearest to the time under the mouse
    QVERIFY(std::abs(j - 200) <= 1);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(r->points[k].line, k);
        QCOMPARE(r->points[k].x, double(j));
        QCOMPARE(float(r->points[k].y), (k == 0 ? drive.rpm : k == 1 ? drive.load : drive.water)[size_t(j)]);
        QVERIFY2(texts[k + 1].endsWith(g.model().Lane[size_t(k)].Unit), qPrintable(texts[k + 1]));
    }
    const std::optional<TReadout> inGap = hover(320, 2);
    QVERIFY(inGap);
    QCOMPARE(inGap->points.size(), 2);
    QCOMPARE(inGap->points[1].line, 2);
}

// A marker is a line over every band (and over the whole plot without lanes), in the
// picture on screen and the one to print; its text stands once, in the strip above the
// plot, never over a band's lines; one outside the view is not drawn.
void TestGrafLanes::markersCrossEveryLane()
{
    const Drive drive;
    for (const bool lanes : {true, false}) {
        TGraf g;
        g.resize(900, 600);
        g.hostChange([&] {
            drive.into(g.model());
            g.model().Lanes = lanes;
            g.model().YAxis().SetValue(TAxis::iStart, 0);
            g.model().YAxis().SetValue(TAxis::iSlut, 7000);
            g.model().XAxis().SetValue(TAxis::iSlut, 400);
            g.model().VMarkers = {
                {100, QStringLiteral("Knock 1")}, {250, QStringLiteral("pinger")}, {500, QStringLiteral("ude")}};
        });
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QColor colour = g.model().MarkerColor;
        for (const QImage &img : {g.grab().toImage(), g.MakeBitmap()}) {
            const TGrafMapping &map = g.mapping();
            QList<QRect> bands;
            for (const TLaneMapping &lane : map.Lanes)
                bands << lane.Band;
            if (!lanes)
                bands << map.PlotBox;
            QCOMPARE(bands.size(), lanes ? 3 : 1);
            for (const double x : {100.0, 250.0}) {
                const int column = map.PlotBox.left() + map.ToPixelX(x);
                for (const QRect &band : bands) {
                    int rows = 0;
                    for (int y = band.top(); y <= band.bottom(); ++y)
                        rows += QColor(img.pixel(column, y)) == colour;
                    QVERIFY2(rows > band.height() * 3 / 4,
                             qPrintable(QStringLiteral("x %1: %2 of %3 rows").arg(x).arg(rows).arg(band.height())));
                    // No text in the band: nothing of the colour right of the line.
                    QVERIFY(!extentIn(img, QRect(column + 2, band.top(), 40, band.height()), colour).any());
                }
                // The text beside the line's top, above the bands.
                QVERIFY(!map.MarkerTexts.isEmpty() && map.MarkerTexts.bottom() < bands.first().top());
                QVERIFY(extentIn(img, QRect(column + 2, map.MarkerTexts.top(), 40, map.MarkerTexts.height()), colour).any());
            }
            // Nothing of the marker colour away from the markers (the one at 500 is out of view).
            const QRect right(map.PlotBox.left() + map.ToPixelX(300), 0,
                              map.PlotBox.right() - map.PlotBox.left() - map.ToPixelX(300), img.height());
            QVERIFY(!extentIn(img, right, colour).any());
        }
    }
}

// N centres the view on the next marker and Shift+N on the previous one, the zoom kept;
// past the last marker N leaves the view as it is.
void TestGrafLanes::markerKeysCentreTheView()
{
    const Drive drive;
    TGraf g;
    g.hostChange([&] {
        drive.into(g.model());
        g.model().XAxis().SetValue(TAxis::iSlut, 100);
        g.model().VMarkers = {{100, {}}, {250, {}}, {500, {}}};
    });
    const TAxis &xa = g.model().XAxis();
    const auto press = [&](Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_N, mods);
        QVERIFY(g.hostKeyDown(&g, &e));
    };
    const struct {
        Qt::KeyboardModifiers mods;
        double centre;
    } steps[] = {{Qt::NoModifier, 100},    {Qt::NoModifier, 250},    {Qt::NoModifier, 500},   {Qt::NoModifier, 500},
                 {Qt::ShiftModifier, 250}, {Qt::ShiftModifier, 100}, {Qt::ShiftModifier, 100}};
    for (const auto &step : steps) {
        press(step.mods);
        QCOMPARE((xa.Start() + xa.Slut()) / 2, step.centre);
        QCOMPARE(xa.Slut() - xa.Start(), 100.0);
    }
}

// Markers close together are drawn as one with a count, so that no two texts overlap and
// a day of them is no solid block: a 20-minute drive with knocks every few seconds, and a
// day with a marker every ten seconds.
void TestGrafLanes::markersNeverBuryTheData_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("every");
    QTest::newRow("20 minutes, knocks in bursts") << 1200.0 << 3.0;
    QTest::newRow("a day") << 86400.0 << 10.0;
}

void TestGrafLanes::markersNeverBuryTheData()
{
    QFETCH(double, seconds);
    QFETCH(double, every);
    const Drive drive;
    TGrafModel m;
    drive.into(m);
    m.XAxis().SetValue(TAxis::iSlut, seconds);
    std::vector<float> t;
    for (int j = 0; j < kSamples; ++j)
        t.push_back(float(j * seconds / (kSamples - 1)));
    for (int i = 0; i < 3; ++i)
        m.XData[size_t(i)].Data = t.data();
    // Knocks in bursts: a few close together, then a quiet spell.
    for (double x = 0; x <= seconds; x += every) {
        const int n = int(m.VMarkers.size());
        if (n % 7 < 4)
            m.VMarkers.push_back({x, n % 2 ? QStringLiteral("Knock 2") : QStringLiteral("Knock 1")});
    }
    QImage img(900, 600, QImage::Format_RGB32);
    TGrafMapping map;
    {
        QPainter p(&img);
        map = PaintGraf(p, m, img.size());
    }
    const QFontMetrics fm(m.Font, &img);
    const std::vector<TMarkerGroup> groups = markerGroups(m, map, fm);
    QVERIFY(!groups.empty());
    int counted = 0;
    QRect before;
    for (const TMarkerGroup &g : groups) {
        counted += g.count;
        // The first marker's text, with how many more the group holds.
        const QString &first = m.VMarkers[size_t(g.first)].Text;
        QCOMPARE(g.text, g.count > 1 ? QStringLiteral("%1 +%2").arg(first).arg(g.count - 1) : first);
        if (g.textRect.isEmpty())
            continue;
        QVERIFY(map.MarkerTexts.contains(g.textRect));
        QVERIFY2(before.isEmpty() || g.textRect.left() > before.right(),
                 qPrintable(QStringLiteral("%1 overlaps the text before it").arg(g.text)));
        before = g.textRect;
    }
    QCOMPARE(counted, int(m.VMarkers.size()));
    // The marker colour takes a small share of every band's pixel columns.
    const QColor colour = markerColourOf(m);
    for (const TLaneMapping &lane : map.Lanes) {
        int columns = 0;
        for (int x = lane.Band.left(); x <= lane.Band.right(); ++x)
            columns += colourInColumn(img, lane.Band, x, colour);
        QVERIFY2(columns < lane.Band.width() / 10,
                 qPrintable(QStringLiteral("%1 of %2 columns").arg(columns).arg(lane.Band.width())));
    }
}

// The markers' colour is none of the lines': a replay's fifth line is orange, as the
// markers were.
void TestGrafLanes::markerColourIsNoLines()
{
    const Drive drive;
    TGrafModel m;
    drive.into(m);
    QCOMPARE(markerColourOf(m), m.MarkerColor); // red, green and blue leave it as it is
    m.LineColors[1] = m.MarkerColor.darker(105);
    const QColor chosen = markerColourOf(m);
    QVERIFY(chosen != m.MarkerColor);
    for (const int i : laneLines(m))
        QVERIFY(chosen != m.LineColors[size_t(i)]);
    // Every line in one of the chosen colour's neighbours: still one apart from them all.
    for (QColor &c : m.LineColors)
        c = chosen;
    QVERIFY(markerColourOf(m) != chosen);
}

QTEST_MAIN(TestGrafLanes)
#include "tst_graflanes.moc"
