// The status monitor as the program opens it, with its live chart, against the box
// emulator's moving engine: rows clicked onto the chart and off again, seen in the chart's
// pixels and in the rows' marks; the limit of eight lines; and a recording started through
// the program's save dialog.

#include "../shared/emulatedprogram.h"
#include "../shared/movingstatus.h"
#include "../shared/pixels.h"
#include "driveread.h"
#include "graf.h"
#include "livechart.h"
#include "program.h"
#include "statmonitor.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace {

// The program as main() makes it, on a port COM3 that is the emulator's moving engine.
struct Program : EmulatedProgram {
    TStat *stat = &program.Stat;
    TLiveChart *chart = &program.LiveChart;

    explicit Program(const QStringList &emulatorOptions = {"--no-pace"})
        : EmulatedProgram(emulatorOptions)
    {
    }

    // Opens the monitor from the main window's menu and runs `scenario` while it is open,
    // then closes it. False when the monitor did not open or the scenario failed.
    bool withMonitor(const std::function<void()> &scenario)
    {
        bool ran = false;
        QTimer::singleShot(0, stat, [&] {
            const auto close = qScopeGuard([&] { stat->close(); });
            if (!stat->isVisible())
                return;
            scenario();
            ran = true;
        });
        program.VindraMain.Status1->trigger();
        return ran && !QTest::currentTestFailed();
    }

    void clickRow(const char *caption) { QTest::mouseClick(stat->captionLabel(statusRowOf(caption)), Qt::LeftButton); }
};

// The chart as it is on screen, with the mapping its picture was drawn by.
struct ChartPicture {
    QImage image;
    TGrafMapping mapping;
};
ChartPicture chartPicture(TLiveChart &chart)
{
    TGraf *g = chart.GrafView();
    g->repaint(); // the picture of the samples as they are now
    return {g->grab().toImage(), g->mapping()};
}

// The share of a line's samples, among those visible and clear of the legend, at whose
// place the picture shows the line's colour.
double shareDrawn(const ChartPicture &pic, const TLiveChartData &data, int line, const QColor &colour)
{
    const std::vector<double> &t = data.times(), &v = data.lineValues(line);
    const QRect plot = pic.mapping.PlotBox;
    int seen = 0, drawn = 0;
    for (size_t i = 0; i < t.size() && i < v.size(); ++i) {
        const QPoint at = plot.topLeft() + QPoint(pic.mapping.ToPixelX(t[i] - t.back()), pic.mapping.ToPixelY(v[i]));
        if (!std::isfinite(v[i]) || !plot.adjusted(3, 3, -3, -3).contains(at)
            || pic.mapping.Legend.adjusted(-3, -3, 3, 3).contains(at))
            continue;
        ++seen;
        drawn += hasColourNear(pic.image, at, colour, 2);
    }
    return seen >= 5 ? double(drawn) / seen : 0;
}

int pixelsOf(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

class TestLiveMonitor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chartShowsTheClickedValues();
    void atMostEightLines();
    void zoomHoldsUntilDoubleClick();
    void recordingThroughTheProgramsDialog();
    void autoRecordThroughTheProgram();

private:
    QTemporaryDir dir;
};

void TestLiveMonitor::initTestCase()
{
    QVERIFY(dir.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    qputenv("HOME", QFile::encodeName(dir.path()));
}

// Two values clicked onto the chart are drawn where their samples lie, each in the colour
// its row is marked with; a second click takes a value off the chart and its row's mark.
void TestLiveMonitor::chartShowsTheClickedValues()
{
    Program p;
    QVERIFY(p.sim.started());
    const bool done = p.withMonitor([&] {
        QTRY_VERIFY_WITH_TIMEOUT(p.chart->data().sampleCount() >= 3, 3000);
        QCOMPARE(p.chart->GrafView()->model().Caption, QStringLiteral("Klik på en værdi for at vise den i grafen"));
        p.clickRow("RPM");
        p.clickRow("Water Temp");
        const auto &colours = TLiveChart::lineColours();
        const int rpm = statusRowOf("RPM"), water = statusRowOf("Water Temp");
        QCOMPARE(p.stat->rowMark(rpm), QList<QColor>{colours[0]});
        QCOMPARE(p.stat->rowMark(water), QList<QColor>{colours[1]});
        QVERIFY(p.stat->rowMark(statusRowOf("Load")).isEmpty());
        // The engine sweeps its RPM, the water warms: both lines move over 3 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(p.chart->data().sampleCount() >= 18, 6000);

        ChartPicture pic = chartPicture(*p.chart);
        QVERIFY(!pic.mapping.Legend.isEmpty());
        const double rpmShare = shareDrawn(pic, p.chart->data(), 0, colours[0]);
        const double waterShare = shareDrawn(pic, p.chart->data(), 1, colours[1]);
        QVERIFY2(rpmShare > 0.8 && waterShare > 0.8, qPrintable(QString("%1 %2").arg(rpmShare).arg(waterShare)));
        // The Y axis reaches over both: the RPM near its top, the water near its foot.
        const TAxis &y = p.chart->GrafView()->model().YAxis();
        QVERIFY(y.Start() <= 20 && y.Slut() >= 800);

        p.clickRow("RPM");
        QVERIFY(p.stat->rowMark(rpm).isEmpty());
        QCOMPARE(p.chart->data().linesUsed(), 1);
        pic = chartPicture(*p.chart);
        QCOMPARE(pixelsOf(pic.image, colours[0]), 0); // no line, no legend row
        QVERIFY(shareDrawn(pic, p.chart->data(), 1, colours[1]) > 0.8);
    });
    QVERIFY(done);
    QVERIFY(p.dialogs.messages.isEmpty());
}

// Up to eight lines: the undriven wheels take two; a value that finds no free line is
// refused with a message and its row stays unmarked.
void TestLiveMonitor::atMostEightLines()
{
    Program p;
    QVERIFY(p.sim.started());
    const bool done = p.withMonitor([&] {
        for (const char *caption : {"Undriven Wheels", "RPM", "Load", "Lambda", "Potmeter", "Air Temp", "KL15"})
            p.clickRow(caption);
        QCOMPARE(p.chart->data().linesUsed(), 8);
        const auto &colours = TLiveChart::lineColours();
        QCOMPARE(p.stat->rowMark(statusRowOf("Undriven Wheels")), (QList<QColor>{colours[0], colours[1]}));
        QVERIFY(p.dialogs.messages.isEmpty());
        p.clickRow("Brake");
        QCOMPARE(p.dialogs.messages.size(), 1);
        QVERIFY2(p.dialogs.messages.first().contains("højst 8 værdier"), qPrintable(p.dialogs.messages.first()));
        QVERIFY(p.stat->rowMark(statusRowOf("Brake")).isEmpty());
        QCOMPARE(p.chart->data().linesUsed(), 8);
        // Freeing the wheels' two lines makes room again.
        p.clickRow("Undriven Wheels");
        p.clickRow("Brake");
        QCOMPARE(p.stat->rowMark(statusRowOf("Brake")), QList<QColor>{colours[0]});
    });
    QVERIFY(done);
}

// The wheel zooms the chart and the view stays zoomed while the lines scroll on; a
// double-click goes back to the chart's own view, whose Y follows the values again.
void TestLiveMonitor::zoomHoldsUntilDoubleClick()
{
    Program p;
    QVERIFY(p.sim.started());
    const bool done = p.withMonitor([&] {
        p.clickRow("RPM");
        QTRY_VERIFY_WITH_TIMEOUT(p.chart->data().sampleCount() >= 5, 3000);
        TGraf *g = p.chart->GrafView();
        g->repaint();
        const TAxis &x = g->model().XAxis(), &y = g->model().YAxis();
        const QPoint at = g->mapping().PlotBox.center();
        QWheelEvent wheel(at, g->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(g, &wheel);
        const double xStart = x.Start(), yStart = y.Start(), ySlut = y.Slut(), offset = x.DataOffset();
        QVERIFY(xStart > -60 && x.Slut() < 0);
        QTRY_VERIFY_WITH_TIMEOUT(x.DataOffset() > offset + 1, 3000); // the lines moved on
        QCOMPARE(x.Start(), xStart);
        QCOMPARE(y.Start(), yStart);
        QCOMPARE(y.Slut(), ySlut);

        g->repaint();
        QTest::mouseDClick(g, Qt::LeftButton, Qt::NoModifier, g->mapping().PlotBox.center());
        QCOMPARE(x.Start(), -60.0);
        QCOMPARE(x.Slut(), 0.0);
        // The engine sweeps its RPM: the Y range follows it as it widens.
        QTRY_VERIFY_WITH_TIMEOUT(p.chart->data().fittedY() && y.Start() == p.chart->data().fittedY()->start
                                     && y.Slut() == p.chart->data().fittedY()->end && y.Slut() != ySlut,
                                 5000);
    });
    QVERIFY(done);
}

// "Optag…" asks through the program's dialogs, records while the monitor runs and stops
// when the monitor closes; the folder it recorded in is offered after a restart.
void TestLiveMonitor::recordingThroughTheProgramsDialog()
{
    Program p;
    QVERIFY(p.sim.started());
    QVERIFY(QDir(dir.path()).mkpath("drives"));
    const QString path = dir.filePath("drives/drive.csv");
    p.dialogs.answer(path);
    p.dialogs.choice(1); // "Luk" when closing it asks whether to end the recording
    const bool done = p.withMonitor([&] {
        QTest::mouseClick(p.stat->RecordButton, Qt::LeftButton);
        QCOMPARE(p.dialogs.asked.size(), 1);
        QVERIFY2(p.dialogs.asked.first().startsWith("save " + dir.path() + "/status-")
                     && p.dialogs.asked.first().endsWith(".csv Optagelse|*.csv"),
                 qPrintable(p.dialogs.asked.first()));
        QVERIFY(p.stat->isRecording());
        QTRY_VERIFY_WITH_TIMEOUT(p.stat->recording().rowCount() >= 5, 3000);
    });
    QVERIFY(done);
    QVERIFY(!p.stat->isRecording());
    QCOMPARE(p.dialogs.asked.size(), 2);
    QVERIFY2(p.dialogs.asked.last().startsWith("choose Optagelsen stopper"), qPrintable(p.dialogs.asked.last()));
    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QVERIFY(read.drive->rowCount() >= 5);
    QVERIFY(read.drive->answered.back() == 1);
    QVERIFY(p.dialogs.messages.isEmpty());

    // The program started again offers the next recording in the same folder; once that
    // folder is gone, in the home folder again.
    {
        Program again;
        QVERIFY2(again.stat->defaultRecordingName().startsWith(dir.path() + "/drives/status-"),
                 qPrintable(again.stat->defaultRecordingName()));
    }
    QVERIFY(QDir(dir.filePath("drives")).removeRecursively());
    Program gone;
    QVERIFY2(gone.stat->defaultRecordingName().startsWith(dir.path() + "/status-"),
             qPrintable(gone.stat->defaultRecordingName()));
}

// Auto-recording as the program wires it: its condition compiled by the analysis, its
// folder asked for through the program's dialog at the first arming and kept for the next
// run, and a press of the pedal making a file there.
void TestLiveMonitor::autoRecordThroughTheProgram()
{
    QVERIFY(QDir(dir.path()).mkpath("auto"));
    const QString folder = dir.filePath("auto");
    {
        Program p({"--no-pace", "--pedal", "1-2"});
        QVERIFY(p.sim.started());
        p.dialogs.answer(folder);
        const bool done = p.withMonitor([&] {
            p.stat->autoRecord().setSpans(1000, 1000);
            QTest::mouseClick(p.stat->AutoCheck, Qt::LeftButton);
            QCOMPARE(p.dialogs.asked.size(), 1);
            QVERIFY(p.dialogs.asked.first().startsWith("folder "));
            QVERIFY(p.stat->autoRecord().isArmed());
            QTRY_VERIFY_WITH_TIMEOUT(p.stat->autoRecord().files().size() == 1 && !p.stat->autoRecord().isRecording(), 8000);
        });
        QVERIFY(done);
        const QStringList files = QDir(folder).entryList({"auto-*.csv"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const TDriveRead read = readDrive(QDir(folder).filePath(files.first()));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QVERIFY(read.drive->rowCount() >= 10);
        QVERIFY(p.dialogs.messages.isEmpty());
    }
    Program again;
    const bool done = again.withMonitor([&] {
        QTest::mouseClick(again.stat->AutoCheck, Qt::LeftButton);
        QVERIFY(again.stat->autoRecord().isArmed());
        QCOMPARE(again.stat->autoRecord().folder(), folder);
    });
    QVERIFY(done);
    QVERIFY(again.dialogs.asked.isEmpty());
}

QTEST_MAIN(TestLiveMonitor)
#include "tst_livemonitor.moc"
