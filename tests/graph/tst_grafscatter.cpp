// The scatter layer: marks coloured on the viridis scale, points on one pixel drawn once
// in the colour of their mean, the colour bar, the readout and the CSV of what is visible.

#include "graf.h"
#include "grafexport.h"
#include "grafrender.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <vector>

namespace {

// Columns of a scatter as a host holds them: floats, gaps as NaN.
struct Points {
    std::vector<float> x, y, z, t;
    void add(double px, double py, double pz, double pt = 0)
    {
        x.push_back(float(px));
        y.push_back(float(py));
        z.push_back(float(pz));
        t.push_back(float(pt));
    }
    TScatterSet set(TMarkShape shape = MarkSquare, bool times = false) const
    {
        const qint64 n = qint64(x.size());
        const auto series = [n](const std::vector<float> &v) { return TSeries{v.data(), n, TSingle, 0, 1}; };
        TScatterSet s{series(x), series(y), series(z), times ? series(t) : TSeries{}, QString(), shape};
        return s;
    }
};

// X and Y from 0 to 100, Z from 0 to 10, white beneath.
void scatterLook(TGrafModel &m, double zMax = 10)
{
    m.Color = Qt::white;
    m.GridColor = QColor(200, 200, 200);
    m.FontColor = Qt::black;
    m.Caption = QStringLiteral(" ");
    for (TAxis *a : {&m.XAxis(), &m.YAxis()}) {
        a->SetValue(TAxis::iStart, 0);
        a->SetValue(TAxis::iSlut, 100);
        a->SetValue(TAxis::iResolution, 50);
    }
    m.Scatter.Enabled = true;
    m.Scatter.ZMin = 0;
    m.Scatter.ZMax = zMax;
    m.Scatter.ZLabel = QStringLiteral("Lambda");
}

QImage render(const TGrafModel &m, TGrafMapping &map, QSize size = {500, 400})
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    map = PaintGraf(p, m, size);
    return img;
}

QPoint pixelOf(const TGrafMapping &map, double x, double y)
{
    return QPoint(map.PlotBox.left() + map.ToPixelX(x), map.PlotBox.top() + map.ToPixelY(y));
}

QRgb rgb(const QImage &img, QPoint at)
{
    return img.pixel(at) & 0xffffff;
}

} // namespace

class TestGrafScatter : public QObject
{
    Q_OBJECT
private slots:
    void knownPoints();
    void mergedPixels();
    void readoutAndCsvAfterZoom();
};

// Single points in the colours of the published viridis scale at its ends and middle, grey
// without a Z, nothing for a point without X or Y; a second set in a different mark; the
// colour bar from the top colour to the bottom one; the legend's note.
void TestGrafScatter::knownPoints()
{
    Points a, b;
    a.add(20, 20, 0);
    a.add(80, 80, 10);
    a.add(50, 50, 5);
    a.add(30, 70, NAN); // no Z: grey
    a.add(NAN, 40, 5);  // no X, and below no Y: not drawn
    a.add(60, NAN, 5);
    b.add(70, 30, 10);
    TGrafModel m;
    scatterLook(m);
    m.Scatter.Sets = {a.set(MarkSquare), b.set(MarkPlus)};
    TGrafMapping map;
    const QImage img = render(m, map);
    struct Case {
        double x, y;
        QRgb colour;
    };
    const Case cases[] = {{20, 20, 0x440154}, {80, 80, 0xfde725}, {50, 50, 0x21918c}, {30, 70, 0x808080}};
    for (const Case &c : cases) {
        const QPoint at = pixelOf(map, c.x, c.y);
        // A 3 x 3 square about the point's pixel.
        for (const QPoint d : {QPoint(0, 0), QPoint(-1, -1), QPoint(1, 1)})
            QVERIFY2(
                rgb(img, at + d) == c.colour,
                qPrintable(
                    QStringLiteral("(%1, %2)%3: %4").arg(c.x).arg(c.y).arg(d.x()).arg(rgb(img, at + d), 6, 16, QLatin1Char('0'))));
        QVERIFY(rgb(img, at + QPoint(2, 0)) != c.colour);
    }
    // The second set's plus: arms two pixels long, nothing on the diagonal.
    const QPoint plus = pixelOf(map, 70, 30);
    QCOMPARE(rgb(img, plus + QPoint(2, 0)), QRgb(0xfde725));
    QCOMPARE(rgb(img, plus + QPoint(0, -2)), QRgb(0xfde725));
    QVERIFY(rgb(img, plus + QPoint(1, 1)) != 0xfde725);
    // The points without X or Y draw nothing: only the five marks' colours are in the area
    // (away from the legend, the grid and the frame).
    int marked = 0;
    const QRect inner = map.PlotBox.adjusted(3, 3, -3, -3);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (!map.Legend.contains(x, y) && QColor(img.pixel(x, y)).saturation() > 0 && rgb(img, QPoint(x, y)) != 0x808080)
                ++marked;
    QCOMPARE(marked, 3 * 9 + 9);
    // The colour bar: Z's top colour at the top, its bottom colour at the bottom.
    const QRect bar = map.ColourBar;
    QVERIFY(bar.left() > map.PlotBox.right() && bar.height() > 100);
    // (one row inside the bar's frame: within a few levels of the ends)
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 && std::abs(qBlue(a) - qBlue(b)) <= 4;
    };
    QVERIFY(close(rgb(img, QPoint(bar.center().x(), bar.top() + 1)), 0xfde725));
    QVERIFY(close(rgb(img, QPoint(bar.center().x(), bar.bottom() - 1)), 0x440154));
    QVERIFY(close(rgb(img, QPoint(bar.center().x(), bar.center().y())), 0x21918c));
    QVERIFY(!map.Legend.isEmpty());
    // A vector file carries the marks as a picture of their pixels beside its vector text.
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("scatter.svg"));
    QCOMPARE(savePicture(m, QSize(500, 400), TRenderOptions::printLook(QStringLiteral("Drive")), svg), QString());
    QFile f(svg);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("<image"));
    QVERIFY(text.contains("Mærker på ét billedpunkt viser deres middel"));
}

// Points on one pixel are drawn once, in the colour of their mean Z; a lone point beside a
// thousand others on one pixel still shows in its own colour.
void TestGrafScatter::mergedPixels()
{
    Points a;
    a.add(40, 40, 0);
    a.add(40, 40, 1);
    for (int k = 0; k < 1000; ++k)
        a.add(60, 60, 0);
    a.add(61.5, 61.5, 1); // the outlier, a few pixels off the crowd
    TGrafModel m;
    scatterLook(m, 1);
    m.Scatter.Sets = {a.set()};
    TGrafMapping map;
    const QImage img = render(m, map);
    QCOMPARE(rgb(img, pixelOf(map, 40, 40)), scatterColour(0.5, 0, 1) & 0xffffff);
    QCOMPARE(rgb(img, pixelOf(map, 40, 40)), QRgb(0x21918c));
    QCOMPARE(rgb(img, pixelOf(map, 60, 60)), QRgb(0x440154));
    QCOMPARE(rgb(img, pixelOf(map, 61.5, 61.5)), QRgb(0xfde725));
}

// After a wheel zoom, the readout names the nearest drawn point with its time and "Save data
// as CSV" writes exactly the drawn points inside the new ranges.
void TestGrafScatter::readoutAndCsvAfterZoom()
{
    Points a;
    for (int k = 0; k <= 20; ++k)
        a.add(k * 5, 100 - k * 5, k / 2.0, 1000 + k);
    a.add(NAN, 50, 1, 2000);
    TGraf g;
    g.resize(600, 400);
    g.hostChange([&] {
        scatterLook(g.model());
        g.model().XAxis().SetAxisLabel(QStringLiteral("RPM"));
        g.model().YAxis().SetAxisLabel(QStringLiteral("Load [%]"));
        g.model().Scatter.TLabel = QStringLiteral("Time [s]");
        g.model().Scatter.Sets = {a.set(MarkSquare, true)};
    });
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Two notches in about (50, 50): X and Y (Ctrl) from about 15 to 85.
    const QPointF at = pixelOf(g.mapping(), 50, 50);
    QWheelEvent wheel(at, g.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&g, &wheel);
    const TAxis &xa = g.model().XAxis(), &ya = g.model().YAxis();
    QVERIFY(xa.Start() > 10 && xa.Slut() < 90 && ya.Start() > 10 && ya.Slut() < 90);

    const QPointF near = pixelOf(g.mapping(), 60, 40) + QPointF(3, -2);
    QMouseEvent move(QEvent::MouseMove, near, g.mapToGlobal(near), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&g, &move);
    QVERIFY(g.readout() && g.readout()->scatter);
    const TScatterHit &hit = *g.readout()->scatter;
    QCOMPARE(hit.index, qint64(12));
    QCOMPARE(hit.x, 60.0);
    QCOMPARE(hit.y, 40.0);
    QCOMPARE(hit.z, 6.0);
    QCOMPARE(hit.t, std::optional<double>(1012));
    const QStringList texts = readoutTexts(g.model(), g.mapping(), *g.readout());
    QVERIFY2(texts.contains(QStringLiteral("Time [s]: 1012")), qPrintable(texts.join(QLatin1Char('|'))));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("points.csv"));
    g.SaveDialog = [&](const QString &) { return std::optional<QString>(file); };
    g.SaveDataCsv();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = f.readAll().trimmed().split('\n');
    QCOMPARE(rows.first(), QByteArray("RPM,Load [%],Lambda,Time [s]"));
    QList<QByteArray> expected;
    for (int k = 0; k <= 20; ++k) {
        const double x = k * 5, y = 100 - k * 5;
        if (x >= xa.Start() && x <= xa.Slut() && y >= ya.Start() && y <= ya.Slut())
            expected << QStringLiteral("%1,%2,%3,%4").arg(x).arg(y).arg(k / 2.0).arg(1000 + k).toLatin1();
    }
    QVERIFY(expected.size() >= 10 && expected.size() < 21);
    QCOMPARE(rows.mid(1), expected);
}

QTEST_MAIN(TestGrafScatter)
#include "tst_grafscatter.moc"
