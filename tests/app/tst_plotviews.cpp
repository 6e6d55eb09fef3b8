// The plot commands: what each puts into the graph, when it says "Ingen data...", and the
// plot window they draw in.

#include "../shared/fixtures.h"
#include "graf.h"
#include "grafrender.h"
#include "pictureitem.h"
#include "plotviews.h"
#include "printpreview.h"
#include "winplot.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// QtTest runs each private slot as a test and calls init before every one, so each test starts
// from the same fresh data.
class TestPlotViews : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void timeAxisExample();
    void timePlots_data();
    void timePlots();
    void noData();
    void fullLoadPlots();
    void fullLoadNeedsTwoPoints();
    void plotWindow();
    void legendInThePicture_data();
    void legendInThePicture();

private:
    // Stands in for a window: it keeps the last caption, counts show calls and keeps every message
    // a plot command sends.
    struct Recorder {
        QString title;
        int shown = 0;
        QStringList messages;
    };
    // Each call builds a new target, but all of its callbacks write into the same Recorder by
    // reference, so g and r must outlive every plot call made with it.
    TPlotTarget target(TGrafModel &g, Recorder &r)
    {
        TPlotTarget t;
        t.graf = &g;
        t.setTitle = [&r](const QString &s) { r.title = s; };
        t.show = [&r] { ++r.shown; };
        t.message = [&r](const QString &s) { r.messages << s; };
        return t;
    }
    // Replaced in init, so changes to sample counts or curves in one test never reach the next.
    std::unique_ptr<TMainData> d;
};

// 500 box samples, 300 reference samples, LogInterval 20.
void TestPlotViews::init()
{
    d = std::make_unique<TMainData>();
    d->BoxData.SampleCount = 500;
    d->RefData.SampleCount = 300;
    // The sample-number channel holds its own index, so box X values run 0..499 and reference
    // values 0..299.
    for (int k = 0; k < 500; ++k)
        d->BoxData.Ch[chSampleNo][k] = qint16(k);
    for (int k = 0; k < 300; ++k)
        d->RefData.Ch[chSampleNo][k] = qint16(k);
    // The log interval is read from the reference image as a little-endian 16-bit value; the time
    // scale checked below is derived from it.
    qToLittleEndian(quint16(20), d->RefImage.bytes.data() + TRefImage::kLogIntervalOffset);
}

void TestPlotViews::timeAxisExample()
{
    TGrafModel g;
    // The return is the box set's 500 samples; the reference's 300 do not set it.
    QCOMPARE(SetTidsXAkse(*d, g), 500);
    QCOMPARE(g.XAxis().AxisLabel(), QStringLiteral("Min"));
    QCOMPARE(g.XAxis().Start(), 0.0);
    // Scale 20/6000 is 1/300 minute a sample, so 500 samples end the axis at 500/300 ≈ 1.667
    // minutes.
    QVERIFY(qAbs(g.XAxis().Slut() - 20.0 / 6000 * 500) < 1e-12);
    QCOMPARE(g.XAxis().Resolution(), 0.0);
    QCOMPARE(g.XData[0].Count, 500);
    QCOMPARE(g.XData[0].Scale, 20.0 / 6000);
    QCOMPARE(g.XData[0].Data, static_cast<const void *>(d->BoxData.Ch[chSampleNo].data()));
    QCOMPARE(g.XData[1].Count, 300);
    // The reference line ends at 299/300 of a minute.
    QVERIFY(qAbs(g.XData[1].Scale * 299 - 299.0 / 300) < 1e-12);
    QCOMPARE(g.XData[2].Count, 0);
    QVERIFY(!g.YData[2].Data);
}

// Each row carries a plot command as void*, cast back to its exact function type before the call.
void TestPlotViews::timePlots_data()
{
    using Command = void (*)(const TMainData &, const TPlotTarget &);
    QTest::addColumn<void *>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("yLabel");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("slut");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("scale");
    const auto row = [](const char *name, Command c, const char *title, const char *label, double a, double b, double r,
                        TChannel ch, double scale) {
        QTest::newRow(name) << reinterpret_cast<void *>(c) << QString::fromUtf8(title) << QString::fromUtf8(label) << a
                            << b << r << int(ch) << scale;
    };
    row("water", plotWaterTemp, "Vandtemperatur / tids log", "Gr C", -30, 130, 10, chWaterTemp, 0.1);
    row("air", plotAirTemp, "Lufttemperatur / tids log", "Gr C", -30, 130, 10, chAirTemp, 0.1);
    // With scale 0.390625, a raw 128 plots as 50 %.
    row("load", plotLoad, "Belastning / tids log", "%", 0, 100, 10, chLoad, 0.390625);
    row("kl87", plotKL87, "Klemme 87 / tids log", "Volt", 0, 20, 1, chKL87, 16.0 / 210);
    row("lambda", plotLambda, "Lambda spænding / tids log", "Volt", 0, 1.5, 0.1, chLambda, 1.0 / 150);
    // With scale 64, a raw 31 plots as 1984 RPM.
    row("rpm", plotRpm, "Omdrejninger / tids log", "RPM", 0, 8000, 1000, chRpm, 64);
    row("pot", plotPotmeter, "Potmeter / tids log", "%", 0, 100, 10, chPot, 0.390625);
}

void TestPlotViews::timePlots()
{
    QFETCH(void *, command);
    QFETCH(int, channel);
    QFETCH(double, scale);
    TGrafModel g;
    Recorder r;
    // After "RPM/Belastning" a time plot clears line 3.
    d->BoxCurve.PointCount = 2;
    // Two box points are enough for the RPM/load plot to draw and show, which is why shown ends at
    // 2 after the time command.
    plotRpmLoad(*d, target(g, r));
    QCOMPARE(g.XData[2].Count, 0); // the reference curve is empty
    g.XData[2] = {64, 0, 5, d->RefCurve.Rpm.data()};
    g.YData[2] = {0.40625, 0, 5, d->RefCurve.Load.data()};

    reinterpret_cast<void (*)(const TMainData &, const TPlotTarget &)>(command)(*d, target(g, r));
    QTEST(r.title, "title");
    QCOMPARE(r.shown, 2);
    QVERIFY(r.messages.isEmpty());
    QTEST(g.YAxis().AxisLabel(), "yLabel");
    QTEST(g.YAxis().Start(), "start");
    QTEST(g.YAxis().Slut(), "slut");
    QTEST(g.YAxis().Resolution(), "resolution");
    // The Y axis zero sits at its start value, for negative temperature ranges too.
    QCOMPARE(g.YAxis().Zero(), g.YAxis().Start());
    QCOMPARE(g.YAxis().DataType(), quint8(TSmallInt));
    QCOMPARE(g.YData[0].Data, static_cast<const void *>(d->BoxData.Ch[channel].data()));
    QCOMPARE(g.YData[0].Count, 500);
    QCOMPARE(g.YData[0].Scale, scale);
    QCOMPARE(g.YData[1].Data, static_cast<const void *>(d->RefData.Ch[channel].data()));
    QCOMPARE(g.YData[1].Count, 300);
    QCOMPARE(g.XData[2].Count, 0);
    QVERIFY(!g.YData[2].Data);
}

void TestPlotViews::noData()
{
    TGrafModel g;
    Recorder r;
    // One box sample and no reference samples are too few to draw, so the command only reports.
    d->BoxData.SampleCount = 1;
    d->RefData.SampleCount = 0;
    plotRpm(*d, target(g, r));
    QCOMPARE(r.messages, QStringList{"Ingen data..."});
    QCOMPARE(r.shown, 0);
    // The caption and the time axis are set all the same; the Y axis is not.
    QCOMPARE(r.title, QStringLiteral("Omdrejninger / tids log"));
    QCOMPARE(g.XAxis().AxisLabel(), QStringLiteral("Min"));
    QCOMPARE(g.YAxis().AxisLabel(), QStringLiteral("Y-Axis"));

    // A box set alone is plotted: line 2 has no points.
    d->BoxData.SampleCount = 2;
    // Cleared so that shown counts only the second call.
    r = {};
    plotRpm(*d, target(g, r));
    QCOMPARE(r.shown, 1);
    QCOMPARE(g.YData[1].Count, 0);
}

void TestPlotViews::fullLoadPlots()
{
    d->BoxCurve.PointCount = 3;
    d->RefCurve.PointCount = 4;
    TGrafModel g;
    Recorder r;
    plotRpmLoad(*d, target(g, r));
    QCOMPARE(r.title, QStringLiteral("Belastnings kontrol"));
    QCOMPARE(g.XAxis().AxisLabel(), QStringLiteral("RPM"));
    // The RPM axis is fixed at 2000..7500 whatever the curves hold.
    QCOMPARE(g.XAxis().Start(), 2000.0);
    QCOMPARE(g.XAxis().Slut(), 7500.0);
    QCOMPARE(g.XAxis().Resolution(), 1000.0);
    QCOMPARE(g.YAxis().AxisLabel(), QStringLiteral("%"));
    QCOMPARE(g.XData[0].Data, static_cast<const void *>(d->BoxCurve.Rpm.data()));
    QCOMPARE(g.XData[0].Scale, 64.0);
    QCOMPARE(g.XData[0].Count, 3);
    QCOMPARE(g.YData[0].Data, static_cast<const void *>(d->BoxCurve.Load.data()));
    QCOMPARE(g.YData[1].Count, 4);
    QCOMPARE(g.XData[2].Data, static_cast<const void *>(d->RefCurve.Rpm.data()));
    QCOMPARE(g.YData[2].Data, static_cast<const void *>(d->RefCurve.Load.data()));
    QCOMPARE(g.YData[2].Scale, 0.40625);
    QCOMPARE(g.YData[2].Count, 4);

    plotRpmLambda(*d, target(g, r));
    QCOMPARE(r.title, QStringLiteral("Lambda Kontrol"));
    QCOMPARE(g.YAxis().AxisLabel(), QStringLiteral("Volt"));
    QCOMPARE(g.YAxis().Slut(), 1.5);
    QCOMPARE(g.YData[0].Data, static_cast<const void *>(d->BoxCurve.Lambda.data()));
    QCOMPARE(g.YData[0].Scale, 1.0 / 150);
    QCOMPARE(g.XData[2].Count, 0);
    QCOMPARE(g.YData[2].Count, 0);
    QCOMPARE(r.shown, 2);
}

// Neither full-load command draws unless the two curves together have at least two points; here 1
// + 0 fails and 1 + 1 draws.
void TestPlotViews::fullLoadNeedsTwoPoints()
{
    TGrafModel g;
    Recorder r;
    d->BoxCurve.PointCount = 1;
    d->RefCurve.PointCount = 0;
    plotRpmLoad(*d, target(g, r));
    plotRpmLambda(*d, target(g, r));
    QCOMPARE(r.messages, (QStringList{"Ingen data...", "Ingen data..."}));
    // A refused command leaves the caption and the axes untouched, so the default "X-Axis" label
    // is still there.
    QCOMPARE(r.title, QString()); // nothing changed
    QCOMPARE(g.XAxis().AxisLabel(), QStringLiteral("X-Axis"));
    d->RefCurve.PointCount = 1;
    plotRpmLoad(*d, target(g, r));
    QCOMPARE(r.shown, 1);
}

// The window as the user meets it: its set-up, a plot, every axis change painting, and
// closing that only hides it.
void TestPlotViews::plotWindow()
{
    TWinPlotForm w;
    QCOMPARE(w.windowTitle(), QStringLiteral("WinPlotForm"));
    TGraf *graf = w.GrafView();
    const TGrafModel &g = graf->model();
    QCOMPARE(g.Color, QColor(Qt::white));
    QCOMPARE(g.GridColor, QColor(Qt::black));
    QCOMPARE(g.LineColors[0], QColor(0, 0, 255));
    QCOMPARE(g.LineColors[1], QColor(0, 255, 0));
    QCOMPARE(g.LineColors[2], QColor(255, 0, 0));
    // The form sets its own Y start of 30 before any plot is drawn.
    QCOMPARE(g.YAxis().Start(), 30.0);
    QVERIFY(graf->font().bold());

    QStringList messages;
    // The form supplies caption and show itself; only messages are routed to the test.
    const TPlotTarget t = w.target([&](const QString &s) { messages << s; });
    for (int k = 0; k < 500; ++k)
        d->BoxData.Ch[chRpm][k] = qint16(20 + (k % 80));
    plotRpm(*d, t);
    QVERIFY(messages.isEmpty());
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("Omdrejninger / tids log"));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const TGrafMapping &map = graf->mapping();
    // The margins hold the axis labels; the plot box takes the rest, from the top edge to the
    // right edge.
    QVERIFY(map.LeftMargin > 5 && map.BottomMargin > 5);
    QCOMPARE(graf->PlotBox()->geometry(),
             QRect(map.LeftMargin, 0, graf->width() - map.LeftMargin, graf->height() - map.BottomMargin));

    // "P" puts the graph's picture on the window's print preview.
    QTest::keyClick(&w, Qt::Key_P);
    QCOMPARE(w.PrintPreview()->Pictures().size(), 1);
    QCOMPARE(w.PrintPreview()->Pictures()[0]->Picture().size(), graf->size());

    // Each single axis change must repaint once, so three changes give exactly three paints.
    const int before = graf->paintCount();
    graf->model().YAxis().SetValue(TAxis::iStart, 100);
    graf->model().YAxis().SetValue(TAxis::iSlut, 7000);
    graf->model().YAxis().SetValue(TAxis::iResolution, 500);
    QCOMPARE(graf->paintCount() - before, 3);

    // The window's menu saves the data shown, as the graph's popup menu does.
    QTemporaryDir dir;
    // Replaces the file dialog: the suggested name is saved into the temporary folder, and the
    // test expects it to be GrafView.csv.
    graf->SaveDialog = [&](const QString &preset) -> std::optional<QString> { return dir.filePath(preset); };
    QAction *csv = nullptr;
    // Finds the action by its visible text, ellipsis included, in the first menu of the bar named
    // PlotMenu.
    for (QAction *a : w.findChild<QMenuBar *>(QStringLiteral("PlotMenu"))->actions().first()->menu()->actions())
        if (a->text() == QStringLiteral("Gem data som CSV\u2026"))
            csv = a;
    QVERIFY(csv);
    csv->trigger();
    QFile saved(dir.filePath(QStringLiteral("GrafView.csv")));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The header names the series column, then X and Y with their axis labels.
    QCOMPARE(saved.readLine(), QByteArray("series,X (Min),Y (RPM)\n"));
    QVERIFY(saved.readLine().startsWith("Boks,"));

    // Closing only hides the form; the same target's show callback brings it back on the next plot
    // command.
    w.close();
    QVERIFY(!w.isVisible());
    plotLoad(*d, t);
    QVERIFY(w.isVisible());
}

void TestPlotViews::legendInThePicture_data()
{
    QTest::addColumn<bool>("fullLoad");
    QTest::addColumn<bool>("withReference");
    QTest::addColumn<QList<QColor>>("strokes"); // the legend's rows, top to bottom
    const QColor blue(0, 0, 255), lime(0, 255, 0), red(255, 0, 0);
    QTest::newRow("time plot") << false << true << QList<QColor>{blue, lime};
    QTest::newRow("time plot, box only") << false << false << QList<QColor>{blue};
    QTest::newRow("RPM/load") << true << true << QList<QColor>{blue, lime, red};
}

// The saved and printed picture carries the legend: a framed box with a stroke in each
// drawn line's colour; lines without data have no row.
void TestPlotViews::legendInThePicture()
{
    QFETCH(bool, fullLoad);
    QFETCH(bool, withReference);
    QFETCH(QList<QColor>, strokes);
    TWinPlotForm w;
    // A fixed size gives the legend room inside the plot box.
    w.resize(600, 400);
    for (int k = 0; k < 500; ++k)
        d->BoxData.Ch[chRpm][k] = qint16(20 + (k % 80));
    if (!withReference)
        d->RefData.SampleCount = 0;
    // Both curves get 30 points; they are drawn only in the full-load row, and their loads differ
    // by 10 so the lines stay apart.
    d->BoxCurve.PointCount = d->RefCurve.PointCount = 30;
    for (int k = 0; k < 30; ++k) {
        d->BoxCurve.Rpm[k] = d->RefCurve.Rpm[k] = qint16(40 + 2 * k);
        d->BoxCurve.Load[k] = qint16(200 + k);
        d->RefCurve.Load[k] = qint16(190 + k);
    }
    const TPlotTarget t = w.target([](const QString &) {});
    fullLoad ? plotRpmLoad(*d, t) : plotRpm(*d, t);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TGraf *graf = w.GrafView();
    // The picture used for saving and printing, not the on-screen paint.
    const QImage picture = graf->MakeBitmap();
    // Where the legend lies in the print picture: the same paint on a scratch image.
    QImage scratch(graf->size(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    const QRect legend = PaintGraf(painter, graf->model(), graf->size(), TRenderOptions::printLook(w.windowTitle())).Legend;
    QVERIFY(!legend.isEmpty());
    QVERIFY(graf->mapping().PlotBox.contains(legend));
    QCOMPARE(QColor(picture.pixel(legend.topLeft())), QColor(Qt::black)); // its frame
    // The strokes: one a row, at the left of the box, each in its line's colour.
    QList<QColor> found;
    // Walks down a column 10 pixels inside the frame, keeping each colour that is neither
    // background nor frame, and keeping a repeated colour only once so a thick stroke counts as
    // one row.
    for (int y = legend.top() + 1; y < legend.bottom(); ++y) {
        const QColor c(picture.pixel(legend.left() + 10, y));
        if (c != QColor(Qt::white) && c != QColor(Qt::black) && (found.isEmpty() || found.last() != c))
            found << c;
    }
    QCOMPARE(found, strokes);
}

QTEST_MAIN(TestPlotViews)
#include "tst_plotviews.moc"
