// A recording opened from the plot window's File menu and by vindra-plotview, as a user
// meets it: the lines in their colours with a gap where the box was silent, a damaged file
// refused with its line, and the plot commands taking the window back afterwards.

#include "../common/paintcounter.h"
#include "../common/pixels.h"
#include "../common/scripteddialogs.h"
#include "../common/testfiles.h"
#include "config.h"
#include "graf.h"
#include "program.h"
#include "replayplot.h"
#include "statusrecorder.h"
#include "winplot.h"

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

class TestReplayWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void openFromTheMenu();
    void programsMenuAsksThroughItsDialogs();
    void idleWindowPaintsNothing_data();
    void idleWindowPaintsNothing();
    void plotview_data();
    void plotview();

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

QAction *menuAction(QWidget &window, const QString &name)
{
    const auto *bar = window.findChild<QMenuBar *>(QStringLiteral("PlotMenu"));
    for (QAction *a : bar->actions().first()->menu()->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

} // namespace

void TestReplayWindow::initTestCase()
{
    drive = dir.filePath("drive.csv");
    StatusRecorder recorder;
    QVERIFY(recorder.start(drive));
    const QDateTime start = QDateTime::currentDateTime();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        RecordingRow c;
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
        QVERIFY(recorder.addCycle(c));
    }
    QVERIFY(recorder.stop());
}

void TestReplayWindow::openFromTheMenu()
{
    TWinPlotForm w;
    w.resize(800, 500);
    ScriptedDialogs dialogs;
    w.setDialogs([&dialogs]() -> TDialogs & { return dialogs; });
    QAction *open = menuAction(w, QStringLiteral("OpenRecording"));
    QVERIFY(open);
    dialogs.answer(drive);
    open->trigger();
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join('\n')));
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("drive.csv"));
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The default columns: the first four that hold a number, which here are the four.
    TGraf *graf = w.GrafView();
    const TGrafModel &g = graf->model();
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
    // The silent cycles are a gap: no line crosses it, at any height, and nothing is drawn
    // at zero in their place.
    for (const double x : {2.0, 2.2, 2.4, 2.6, 2.8}) {
        const int px = plot.left() + map.ToPixelX(x);
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            const QColor c(picture.pixel(px, y));
            for (const QColor &line : replayLineColors())
                QVERIFY2(c != line,
                         qPrintable(QStringLiteral("%1 drawn in the gap at %2 s, row %3").arg(line.name()).arg(x).arg(y)));
        }
    }

    // "Save data as CSV…" writes what was recorded: no row for a silent cycle, and an
    // axis of several units named bare.
    graf->SaveDialog = [&](const QString &preset) -> std::optional<QString> { return dir.filePath(preset); };
    for (QAction *a : w.findChild<QMenuBar *>(QStringLiteral("PlotMenu"))->actions().first()->menu()->actions())
        if (a->text() == QStringLiteral("Save data as CSV\u2026"))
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
             QStringLiteral("Cannot show the recording:\nbad.csv: line 7: \"Answered\" is \"yes\", not 1 or 0"));
    QCOMPARE(w.replay(), shown);
    QCOMPARE(w.windowTitle(), QStringLiteral("drive.csv"));
    // The dialog opened where the last recording lay, with it chosen.
    QCOMPARE(dialogs.asked.size(), 2);
    QCOMPARE(dialogs.asked[1], "open " + drive + " Status recording|*.csv");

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
    menuAction(program.WinPlotForm, QStringLiteral("OpenRecording"))->trigger();
    QCOMPARE(dialogs.asked.size(), 1);
    QVERIFY(program.WinPlotForm.replay());
    QVERIFY(program.WinPlotForm.isVisible());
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

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VINDRA_PLOTVIEW), args);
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

QTEST_MAIN(TestReplayWindow)
#include "tst_replaywindow.moc"
