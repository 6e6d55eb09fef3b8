// A recording opened from the plot window's File menu and by vindra-plotview, as a user
// meets it: the lines in lanes or on one axis (the View menu), in their colours with a gap
// where the box was silent, a damaged file refused with its line, and the plot commands
// taking the window back afterwards.

#include "../shared/paintcounter.h"
#include "../shared/pixels.h"
#include "../shared/plotprogram.h"
#include "../shared/scripteddialogs.h"
#include "../shared/testfiles.h"
#include "config.h"
#include "graf.h"
#include "grafreadout.h"
#include "program.h"
#include "recordingwriter.h"
#include "replayplot.h"
#include "scatterdata.h"
#include "winplot.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

class TestReplayWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void openFromTheMenu();
    void programsMenuAsksThroughItsDialogs();
    void scatterOfTwoSets();
    void idleWindowPaintsNothing_data();
    void idleWindowPaintsNothing();
    void plotview_data();
    void plotview();
    void viewKeepsTheTimeShown();
    void shortcutsInTheMenu_data();
    void shortcutsInTheMenu();
    void filterUnderTheTitle_data();
    void filterUnderTheTitle();

private:
    QTemporaryDir dir;
    QString drive;
};

namespace {

constexpr int kCycles = 30;
// The box is silent in cycles 10 to 14: from 1.8 s to 3.0 s nothing is known.
bool silent(int cycle)
{
    return cycle >= 10 && cycle <= 14;
}

// Four columns far apart on one axis, so each line can be found by its colour.
const QStringList kColumns{"Water Temp [Gr C]", "Air Temp [Gr C]", "AirMass Volt [Volt]", "Load [%]"};
double valueAt(int column, int cycle)
{
    static const double base[] = {80, 20, 2, 50};
    return base[column] + 0.2 * cycle;
}

} // namespace

void TestReplayWindow::initTestCase()
{
    drive = dir.filePath("drive.csv");
    TRecordingWriter writer;
    QVERIFY(writer.start(drive));
    const QDateTime start = QDateTime::currentDateTime();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        TRecordingRow c;
        c.time = start.addMSecs(200 * cycle);
        c.elapsedMs = 200 * cycle;
        c.answered = !silent(cycle);
        if (c.answered) {
            for (int k = 0; k < kColumns.size(); ++k) {
                for (int s = 0; s < kStatusColumnCount; ++s)
                    if (statusColumns()[size_t(s)].name == kColumns[k])
                        c.values[size_t(s)] = valueAt(k, cycle);
            }
        }
        QVERIFY(writer.addRow(c));
    }
    QVERIFY(writer.stop());
}

void TestReplayWindow::openFromTheMenu()
{
    TWinPlotForm w;
    w.resize(800, 500);
    ScriptedDialogs dialogs;
    w.setDialogs([&dialogs]() -> TDialogs & { return dialogs; });
    QAction *open = plotMenuAction(w, QStringLiteral("OpenRecording"));
    QVERIFY(open);
    dialogs.answer(drive);
    open->trigger();
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join('\n')));
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("drive.csv"));
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The default columns: those of RPM, Load, Lambda, Ignition_Time and Water_Temp that the
    // recording has, each in a lane of its own.
    TGraf *graf = w.GrafView();
    const TGrafModel &g = graf->model();
    QVERIFY(g.Lanes);
    graf->repaint();
    QCOMPARE(graf->mapping().Lanes.size(), 2);
    QCOMPARE(g.LineNames[0], QStringLiteral("Load [%]"));
    QCOMPARE(g.LineNames[1], QStringLiteral("Water Temp [Gr C]"));
    // All four, each in a lane of its own.
    QVERIFY(w.openRecording(drive, kColumns.join(',')));
    QAction *shared = plotMenuAction(w, QStringLiteral("SharedAxis"));
    QVERIFY(shared && shared->isCheckable() && !shared->isChecked());
    // The silent cycles are a gap: no line crosses it, at any height, and nothing is drawn
    // at zero in their place.
    const auto noLineInTheGap = [&] {
        const QImage picture = graf->MakeBitmap();
        const TGrafMapping &map = graf->mapping();
        for (const double x : {2.0, 2.2, 2.4, 2.6, 2.8}) {
            const int px = map.PlotBox.left() + map.ToPixelX(x);
            for (int y = map.PlotBox.top(); y <= map.PlotBox.bottom(); ++y) {
                const QColor c(picture.pixel(px, y));
                for (const QColor &line : replayLineColors())
                    QVERIFY2(c != line,
                             qPrintable(QStringLiteral("%1 drawn in the gap at %2 s, row %3").arg(line.name()).arg(x).arg(y)));
            }
        }
    };
    graf->repaint();
    QCOMPARE(graf->mapping().Lanes.size(), 4);
    noLineInTheGap();

    // "Shared axis" puts the four on one axis, each line where its values lie.
    shared->trigger();
    QVERIFY(!g.Lanes);
    QVERIFY(w.sharedAxis());
    graf->repaint();
    QVERIFY(graf->mapping().Lanes.isEmpty());
    const TGrafMapping &map = graf->mapping();
    const QImage picture = graf->MakeBitmap();
    const QRect plot = map.PlotBox;
    const auto colourNear = [&](const QColor &c, double x, double y) {
        return hasColourNear(picture, QPoint(plot.left() + map.ToPixelX(x), plot.top() + map.ToPixelY(y)), c, 2);
    };
    for (int k = 0; k < kColumns.size(); ++k) {
        const QColor colour = replayLineColors()[size_t(k)];
        QCOMPARE(g.LineColors[size_t(k)], colour);
        for (const int cycle : {7, 8, 16, 17, 18}) // clear of the legend in a corner
            QVERIFY2(colourNear(colour, 0.2 * cycle + 0.1, valueAt(k, cycle) + 0.02),
                     qPrintable(QStringLiteral("%1 at cycle %2").arg(kColumns[k]).arg(cycle)));
    }
    noLineInTheGap();

    // "Save data as CSV…" writes what was recorded: no row for a silent cycle, and an
    // axis of several units named bare.
    graf->SaveDialog = [&](const QString &preset) -> std::optional<QString> { return dir.filePath(preset); };
    for (QAction *a : w.findChild<QMenuBar *>(QStringLiteral("PlotMenu"))->actions().first()->menu()->actions())
        if (a->text() == QStringLiteral("Gem data som CSV\u2026"))
            a->trigger();
    const QList<QByteArray> saved = readFile(dir.filePath("GrafView.csv")).split('\n');
    QCOMPARE(saved.first(), QByteArray("series,X (s),Y"));
    QCOMPARE(saved.size(), 2 + 4 * (kCycles - 5));
    QCOMPARE(saved[1], QByteArray("Water Temp [Gr C],0,80"));
    const auto rowsAt = [&saved](const QByteArray &start) {
        return std::count_if(saved.cbegin(), saved.cend(), [&](const QByteArray &row) { return row.startsWith(start); });
    };
    QCOMPARE(rowsAt("Load [%],2,"), 0); // cycle 10, silent
    QCOMPARE(rowsAt("Load [%],3,"), 1); // cycle 15

    // A damaged copy is refused with its line, and the recording shown stays.
    QList<QByteArray> lines = readFile(drive).split('\n');
    lines[6].replace(",1,", ",yes,");
    const QString bad = dir.filePath("bad.csv");
    QVERIFY(writeFile(bad, lines.join('\n')));
    const TReplay *shown = w.replay();
    dialogs.answer(bad);
    open->trigger();
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first(),
             QStringLiteral("Optagelsen kan ikke vises:\nbad.csv: linje 7: \"Answered\" er \"yes\", ikke 1 eller 0"));
    QCOMPARE(w.replay(), shown);
    QCOMPARE(w.windowTitle(), QStringLiteral("drive.csv"));
    QVERIFY(!g.Lanes);
    // And back to lanes.
    shared->trigger();
    QVERIFY(g.Lanes);
    QVERIFY(!w.sharedAxis());
    // The dialog opened where the last recording lay, with it chosen.
    QCOMPARE(dialogs.asked.size(), 2);
    QCOMPARE(dialogs.asked[1], "open " + drive + " Statusoptagelse|*.csv");

    // A plot command takes the window back: the replay's lines go, the plot window's look
    // returns.
    auto data = std::make_unique<TMainData>();
    data->BoxData.SampleCount = 100;
    for (int k = 0; k < 100; ++k) {
        data->BoxData.Ch[chSampleNo][k] = qint16(k);
        data->BoxData.Ch[chRpm][k] = qint16(40 + k % 30);
    }
    plotRpm(*data, w.target([&](const QString &text) { dialogs.messages << text; }));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(!w.replay());
    QCOMPARE(w.windowTitle(), QStringLiteral("Omdrejninger / tids log"));
    for (int i = 2; i < 8; ++i) {
        QCOMPARE(g.XData[size_t(i)].Data, nullptr);
        QCOMPARE(g.YData[size_t(i)].Data, nullptr);
    }
    QCOMPARE(g.LineColors[3], QColor(0, 255, 0));
    QCOMPARE(g.LineNames[0], QStringLiteral("Boks"));
    QCOMPARE(g.LineNames[3], QString());
    QCOMPARE(g.YAxis().DataType(), quint8(TSmallInt));
    QCOMPARE(g.XAxis().DataType(), quint8(TSmallInt));
    QVERIFY(!g.Lanes);
    graf->repaint(); // reads only the box's arrays now
}

// In the program the plot window's menu asks through the main window's dialogs.
void TestReplayWindow::programsMenuAsksThroughItsDialogs()
{
    TCnfVars cfg;
    setConfigDefaults(cfg);
    ScriptedDialogs dialogs;
    TProgram::Options wiring;
    wiring.ports = QList<TPortEntry>{};
    wiring.dialogs = &dialogs;
    TProgram program(cfg, wiring);
    dialogs.answer(drive);
    plotMenuAction(program.WinPlotForm, QStringLiteral("OpenRecording"))->trigger();
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY(program.WinPlotForm.replay());
    QVERIFY(program.WinPlotForm.isVisible());
}

// Two sets of points (as the box's and the reference's logs are) in the plot window: one
// colour scale over both, each point drawn in the colour of its Z where it lies, the sets
// told apart by their marks; the View menu takes the window back to the recording's lines
// and a plot command takes it back for itself.
void TestReplayWindow::scatterOfTwoSets()
{
    TWinPlotForm w;
    w.resize(800, 500);
    QVERIFY(w.openRecording(drive));
    const TDrive &d = *w.replay()->drive;
    // Cycles 0 to 9 as one set, 15 to 29 as the other; Air Temp colours them.
    std::optional<TScatterData> early = makeScatter(d, "Water_Temp", "Load", "Air_Temp", "Load < 52");
    std::optional<TScatterData> late = makeScatter(d, "Water_Temp", "Load", "Air_Temp", "Load >= 52");
    QVERIFY(early && late);
    QCOMPARE(early->size(), 10);
    QCOMPARE(late->size(), 15);
    early->name = QStringLiteral("Boks");
    late->name = QStringLiteral("Reference");
    std::vector<TScatterData> sets;
    sets.push_back(*early);
    sets.push_back(*late);
    w.showScatter(std::move(sets), QStringLiteral("Water against load"));
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    TGraf *graf = w.GrafView();
    const TGrafModel &g = graf->model();
    QCOMPARE(w.windowTitle(), QStringLiteral("Water against load"));
    QVERIFY(g.Scatter.Enabled && !g.Lanes);
    QCOMPARE(g.Scatter.Sets.size(), size_t(2));
    QCOMPARE(g.Scatter.Sets[0].Name, QStringLiteral("Boks"));
    QVERIFY(g.Scatter.Sets[0].Shape != g.Scatter.Sets[1].Shape);
    QCOMPARE(g.Scatter.ZLabel, QStringLiteral("Air Temp [Gr C]"));
    QCOMPARE(g.XAxis().AxisLabel(), QStringLiteral("Water Temp [Gr C]"));
    QCOMPARE(g.YAxis().AxisLabel(), QStringLiteral("Load [%]"));
    // The scale spans both sets: the first set's lowest Z to the second's highest.
    QVERIFY2(g.Scatter.ZMin <= early->zs.front() && g.Scatter.ZMax >= late->zs.back(),
             qPrintable(QStringLiteral("%1..%2").arg(g.Scatter.ZMin).arg(g.Scatter.ZMax)));
    QVERIFY(w.replay()); // the recording stays the window's

    graf->repaint();
    const QImage picture = graf->MakeBitmap();
    const TGrafMapping &map = graf->mapping();
    // The graph may take a mark's colour from a table of the scale: within a few levels.
    const auto colourNear = [&picture](QPoint at, QRgb colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb p = picture.pixel(at + QPoint(dx, dy));
                if (std::abs(qRed(p) - qRed(colour)) <= 4 && std::abs(qGreen(p) - qGreen(colour)) <= 4
                    && std::abs(qBlue(p) - qBlue(colour)) <= 4)
                    return true;
            }
        return false;
    };
    for (const TScatterData *set : {&*early, &*late}) {
        for (qsizetype i = 0; i < set->size(); ++i) {
            const QPoint at(map.PlotBox.left() + map.ToPixelX(set->xs[size_t(i)]),
                            map.PlotBox.top() + map.ToPixelY(set->ys[size_t(i)]));
            const QRgb colour = scatterColour(set->zs[size_t(i)], g.Scatter.ZMin, g.Scatter.ZMax);
            QVERIFY2(colourNear(at, colour),
                     qPrintable(QStringLiteral("%1, point %2: %3 not at (%4, %5)")
                                    .arg(set->name)
                                    .arg(i)
                                    .arg(QColor(colour).name())
                                    .arg(at.x())
                                    .arg(at.y())));
        }
    }

    // View > Shared axis draws the recording's lines again, the points let go.
    plotMenuAction(w, QStringLiteral("SharedAxis"))->trigger();
    QVERIFY(!g.Scatter.Enabled && g.Scatter.Sets.empty() && w.scatter().empty());
    QVERIFY(g.XData[0].Data && !g.Lanes);

    // A plot command ends the scatter as it ends a replay.
    std::vector<TScatterData> again;
    again.push_back(*early);
    w.showScatter(std::move(again));
    QCOMPARE(w.windowTitle(), QStringLiteral("Boks"));
    auto data = std::make_unique<TMainData>();
    data->BoxData.SampleCount = 100;
    for (int k = 0; k < 100; ++k) {
        data->BoxData.Ch[chSampleNo][k] = qint16(k);
        data->BoxData.Ch[chRpm][k] = qint16(40 + k % 30);
    }
    QStringList messages;
    plotRpm(*data, w.target([&](const QString &text) { messages << text; }));
    QVERIFY(!g.Scatter.Enabled && g.Scatter.Sets.empty() && w.scatter().empty() && !w.replay());
    QCOMPARE(w.windowTitle(), QStringLiteral("Omdrejninger / tids log"));
    QCOMPARE(g.YAxis().DataType(), quint8(TSmallInt));
    graf->repaint();
}

void TestReplayWindow::idleWindowPaintsNothing_data()
{
    QTest::addColumn<bool>("replay");
    QTest::newRow("a recording") << true;
    QTest::newRow("a plot command") << false;
}

// A plot window nobody touches paints nothing after it has settled: no paint asks for
// another. What changes the picture still paints it.
void TestReplayWindow::idleWindowPaintsNothing()
{
    QFETCH(bool, replay);
    TWinPlotForm w;
    w.resize(800, 500);
    ScriptedDialogs dialogs;
    w.setDialogs([&dialogs]() -> TDialogs & { return dialogs; });
    auto data = std::make_unique<TMainData>();
    data->BoxData.SampleCount = 100;
    for (int k = 0; k < 100; ++k) {
        data->BoxData.Ch[chSampleNo][k] = qint16(k);
        data->BoxData.Ch[chRpm][k] = qint16(40 + k % 30);
    }
    const auto message = [&](const QString &text) { dialogs.messages << text; };
    if (replay)
        QVERIFY(w.openRecording(drive));
    else
        plotRpm(*data, w.target(message));
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join('\n')));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(300); // shown and laid out

    TGraf *graf = w.GrafView();
    PaintCounter graphPaints(graf), windowPaints(&w);
    QTest::qWait(1000);
    QCOMPARE(graphPaints.paints, 0);
    QCOMPARE(windowPaints.paints, 0);

    // A zoom key and a plot command each paint the graph anew, and then it rests again.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    w.FormKeyDown(&left);
    QTRY_VERIFY(graphPaints.paints > 0);
    plotLoad(*data, w.target(message));
    const int afterZoom = graf->paintCount();
    QTRY_VERIFY(graf->paintCount() > afterZoom);
    QCOMPARE(w.windowTitle(), QStringLiteral("Belastning / tids log"));
    QTest::qWait(300);
    const int settled = graphPaints.paints;
    QTest::qWait(500);
    QCOMPARE(graphPaints.paints, settled);
}

void TestReplayWindow::plotview_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode"); // -1: the window stays open
    QTest::addColumn<QString>("message");
    QTest::newRow("recording") << QStringList{"DRIVE"} << -1 << "";
    QTest::newRow("chosen columns, without units") << QStringList{"DRIVE", "--columns", "load,water temp"} << -1 << "";
    QTest::newRow("damaged") << QStringList{"BAD"} << 1
                             << "vindra-plotview: bad.csv: line 4: \"Choker [%]\" is \"x\", not a number\n";
    QTest::newRow("no such file") << QStringList{"NONE"} << 1 << "vindra-plotview: Cannot open ";
    QTest::newRow("a column it does not have")
        << QStringList{"DRIVE", "--columns", "Boost"} << 2
        << "vindra-plotview: drive.csv: no column \"Boost\"; the recording's columns are: ";
    QTest::newRow("nine columns") << QStringList{"DRIVE", "--columns",
                                                 "Water Temp,Air Temp,AirMass Volt,Load,Potmeter,Idle,RPM,Dwell,Brake"}
                                  << 2 << "vindra-plotview: drive.csv: 9 columns chosen; a plot shows at most 8\n";
    QTest::newRow("--plot for a recording") << QStringList{"DRIVE", "--plot", "rpm"} << 2 << "vindra-plotview: --plot is for";
    QTest::newRow("--columns for a comparison")
        << QStringList{"x.cmp", "--columns", "RPM"} << 2 << "vindra-plotview: --columns is for a recording";
}

// vindra-plotview FILE.csv: what it cannot show is said on standard error with the line it
// is on; a recording it can show stays open until closed.
void TestReplayWindow::plotview()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QList<QByteArray> lines = readFile(drive).split('\n');
    // The last value of a row, before its (empty) marker, is no number.
    QList<QByteArray> fields = lines[3].split(',');
    fields[fields.size() - 2] = "x";
    lines[3] = fields.join(',');
    QVERIFY(writeFile(dir.filePath("bad.csv"), lines.join('\n')));
    args.replaceInStrings(QRegularExpression("^DRIVE$"), drive);
    args.replaceInStrings(QRegularExpression("^BAD$"), dir.filePath("bad.csv"));
    args.replaceInStrings(QRegularExpression("^NONE$"), dir.filePath("none.csv"));
    // Its messages follow the windows' language: these are checked in English.
    args << "--language"
         << "en";

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VINDRA_PLOTVIEW),
            args << "--language"
                 << "en");
    QVERIFY(p.waitForStarted());
    if (exitCode < 0) {
        QVERIFY2(!p.waitForFinished(1500), qPrintable(p.readAllStandardError()));
        p.terminate();
        QVERIFY(p.waitForFinished(5000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(!err.contains("vindra-plotview:"), qPrintable(err));
        return;
    }
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(message) && err.count(QStringLiteral("vindra-plotview:")) == 1, qPrintable(err));
}

// Switching between lanes and the shared axis, and between the clock and the time elapsed,
// keeps the time range shown; the time choice is kept for the next window; the readouts
// give the time as the axis does.
void TestReplayWindow::viewKeepsTheTimeShown()
{
    const QString settings = dir.filePath("settings/plot-view.json");
    TWinPlotForm w;
    w.setViewSettingsPath(settings);
    w.resize(800, 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.openRecording(drive));
    TGraf *graf = w.GrafView();
    const TGrafModel &g = graf->model();
    QCOMPARE(w.timeAxis(), TTimeAxis::Clock);
    QVERIFY(plotMenuAction(w, "TimeClock")->isChecked());
    // Zoomed in and moved on, as a user looks at a part of the drive.
    graf->showXRange(1.5, 4.25);
    const auto range = [&g] { return std::pair{g.XAxis().Start(), g.XAxis().Slut()}; };
    const std::pair shown{1.5, 4.25};
    QCOMPARE(range(), shown);
    plotMenuAction(w, "SharedAxis")->trigger();
    QVERIFY(!g.Lanes);
    QCOMPARE(range(), shown);
    plotMenuAction(w, "SharedAxis")->trigger();
    QVERIFY(g.Lanes);
    QCOMPARE(range(), shown);

    // The clock: the axis and the readout give the time of day the recording was made.
    const TDrive &d = *w.replay()->drive;
    const QDateTime clockAt1 = QDateTime::fromMSecsSinceEpoch(d.times.front() + 1000, Qt::OffsetFromUTC, *d.clockOffset);
    graf->repaint();
    TReadout r;
    r.x = d.seconds.front() + 1;
    const QString clockText = readoutTexts(g, graf->mapping(), r).first();
    const QTime readBack = QTime::fromString(clockText.left(8), QStringLiteral("HH:mm:ss"));
    QVERIFY2(readBack.isValid() && std::abs(readBack.msecsTo(clockAt1.time())) < 1000, qPrintable(clockText));

    // The time elapsed: kept in the settings, the range shown stays.
    plotMenuAction(w, "TimeElapsed")->trigger();
    QCOMPARE(w.timeAxis(), TTimeAxis::Elapsed);
    QCOMPARE(g.XAxis().AxisLabel(), QStringLiteral("Tid"));
    QCOMPARE(range(), shown);
    QVERIFY2(readoutTexts(g, graf->mapping(), r).first().startsWith(QStringLiteral("00:01")),
             qPrintable(readoutTexts(g, graf->mapping(), r).first()));
    QVERIFY(readFile(settings).contains("\"timeAxis\": \"elapsed\""));
    // A double-click still goes back to the whole drive.
    QTest::mouseDClick(graf, Qt::LeftButton, {}, graf->mapping().PlotBox.center());
    QCOMPARE(g.XAxis().Start(), 0.0);
    QCOMPARE(g.XAxis().Slut(), d.seconds.back());

    // A scatter's readout gives its point's time the same way.
    std::optional<TScatterData> set = makeScatter(d, "Water_Temp", "Load", "Air_Temp", "");
    QVERIFY(set);
    std::vector<TScatterData> sets;
    sets.push_back(*set);
    w.showScatter(std::move(sets));
    TReadout hit;
    TScatterHit point;
    point.index = 5;
    point.x = 81;
    point.y = 51;
    point.z = 21;
    point.t = 1.0;
    hit.scatter = point;
    QVERIFY2(readoutTexts(g, graf->mapping(), hit).contains(QStringLiteral("Tid: 00:01.0")),
             qPrintable(readoutTexts(g, graf->mapping(), hit).join('|')));

    // The next window reads the choice kept.
    TWinPlotForm next;
    next.setViewSettingsPath(settings);
    QCOMPARE(next.timeAxis(), TTimeAxis::Elapsed);
    QVERIFY(plotMenuAction(next, "TimeElapsed")->isChecked());
    next.setTimeAxis(TTimeAxis::Clock);
    QVERIFY(readFile(settings).contains("\"timeAxis\": \"clock\""));
}

// The plot window's menu carries the shortcuts of a desktop program, shown beside the
// items; each does its item once, and the graph's own plain keys (S saves, P prints) still
// do theirs.
void TestReplayWindow::shortcutsInTheMenu_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("open") << "OpenRecording" << int(Qt::Key_O) << "Ctrl+O";
    QTest::newRow("save") << "SavePicture" << int(Qt::Key_S) << "Ctrl+S";
    QTest::newRow("print") << "PrintPlot" << int(Qt::Key_P) << "Ctrl+P";
    QTest::newRow("close") << "CloseWindow" << int(Qt::Key_W) << "Ctrl+W";
}

void TestReplayWindow::shortcutsInTheMenu()
{
    QFETCH(QString, item);
    QFETCH(int, key);
    TWinPlotForm w;
    ScriptedDialogs dialogs;
    w.setDialogs([&dialogs]() -> TDialogs & { return dialogs; });
    w.resize(800, 500);
    QVERIFY(w.openRecording(drive));
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QAction *a = plotMenuAction(w, item);
    QVERIFY(a);
    QTEST(a->shortcut().toString(QKeySequence::NativeText), "shown");
    // Shown in the menu beside the items: the menu makes room for them.
    QMenu *menu = nullptr;
    for (QMenu *m : w.findChild<QMenuBar *>(QStringLiteral("PlotMenu"))->findChildren<QMenu *>())
        if (m->actions().contains(a))
            menu = m;
    QVERIFY(menu);
    const int withKeys = menu->sizeHint().width();
    QList<QKeySequence> keys;
    for (QAction *other : menu->actions()) {
        keys << other->shortcut();
        other->setShortcut({});
    }
    const int without = menu->sizeHint().width();
    for (qsizetype i = 0; i < keys.size(); ++i)
        menu->actions()[i]->setShortcut(keys[i]);
    QVERIFY2(withKeys > without + 20, qPrintable(QStringLiteral("%1 against %2").arg(withKeys).arg(without)));

    int saves = 0, prints = 0;
    w.GrafView()->SaveDialog = [&saves](const QString &) -> std::optional<QString> {
        ++saves;
        return std::nullopt;
    };
    connect(w.GrafView(), &TGraf::pictureToPrint, this, [&prints] { ++prints; });
    QTest::keyClick(&w, Qt::Key(key), Qt::ControlModifier);
    if (item == QLatin1String("OpenRecording")) {
        QCOMPARE(dialogs.asked.size(), 1); // cancelled: the recording shown stays
        QVERIFY(dialogs.asked.first().startsWith("open "));
        QVERIFY(w.replay());
    }
    QCOMPARE(saves, item == QLatin1String("SavePicture") ? 1 : 0);
    QCOMPARE(prints, item == QLatin1String("PrintPlot") ? 1 : 0);
    QCOMPARE(w.isVisible(), item != QLatin1String("CloseWindow"));
    if (!w.isVisible())
        return;
    // The plain letters stay the graph's: S saves and P prints once each.
    QTest::keyClick(&w, Qt::Key_S);
    QTest::keyClick(&w, Qt::Key_P);
    QCOMPARE(saves, item == QLatin1String("SavePicture") ? 2 : 1);
    QCOMPARE(prints, item == QLatin1String("PrintPlot") ? 2 : 1);
}

// A scatter shows its filter under its title: on screen, in the picture to print and in
// every saved picture.
void TestReplayWindow::filterUnderTheTitle_data()
{
    QTest::addColumn<QString>("picture");
    for (const char *p : {"screen", "print", "scatter.png", "scatter.svg", "scatter.pdf"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void TestReplayWindow::filterUnderTheTitle()
{
    QFETCH(QString, picture);
    TWinPlotForm w;
    w.resize(800, 500);
    QVERIFY(w.openRecording(drive));
    QString error;
    QVERIFY(w.showScatterOf(w.analysisSource(), {"Water_Temp", "Load", "Air_Temp", "Load < 52"}, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TGraf *graf = w.GrafView();
    const QString filter = QStringLiteral("Filter: Load < 52");
    QCOMPARE(graf->model().Subtitle, filter);
    // The text's place: right-aligned under the title, above the plot.
    graf->repaint();
    const TGrafMapping map = graf->mapping();
    const QFontMetrics fm(graf->model().Font);
    const QRect at(graf->width() - 5 - fm.horizontalAdvance(filter), 5 + fm.height(), fm.horizontalAdvance(filter),
                   fm.height());
    QVERIFY(at.bottom() < map.PlotBox.top());
    const auto inkIn = [](const QImage &img, const QRect &r) {
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += qGray(img.pixel(x, y)) < 128;
        return ink;
    };
    if (picture == QLatin1String("screen") || picture == QLatin1String("print")) {
        QImage img;
        if (picture == QLatin1String("screen")) {
            img = graf->grab().toImage();
        } else {
            connect(graf, &TGraf::pictureToPrint, this, [&img](const QImage &p) { img = p; });
            graf->PrintGraf();
        }
        QCOMPARE(img.size(), graf->size());
        QVERIFY2(inkIn(img, at) > 30, qPrintable(QString::number(inkIn(img, at))));
        return;
    }
    const QString path = dir.filePath(picture);
    graf->SaveDialog = [&path](const QString &) -> std::optional<QString> { return path; };
    graf->SaveGraf();
    QVERIFY(QFileInfo::exists(path));
    if (picture.endsWith(QLatin1String(".png"))) {
        const QImage img(path);
        QVERIFY(inkIn(img, at) > 30);
    } else if (picture.endsWith(QLatin1String(".svg"))) {
        QVERIFY(readFile(path).contains("Filter: Load &lt; 52"));
    } else {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.waitForFinished(10000), "pdftotext comes with poppler-utils (scripts/setup installs it)");
        QVERIFY2(text.readAllStandardOutput().contains("Filter: Load < 52"), "the filter is not in the PDF");
    }
}

QTEST_MAIN(TestReplayWindow)
#include "tst_replaywindow.moc"
