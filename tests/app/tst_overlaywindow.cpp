// A second recording laid over a replay in the plot window, as a user meets it: added from
// the File menu and lined up by a marker or a pull, its lines dashed in the first drive's
// lanes and named with its shift in the readout; `[` and `]` moving it; a marker or a pull
// that is not there refused with a message; the statistics of both drives over a stretch;
// the lanes past the graph's eight lines said; and vindra-plotview --overlay read back.

#include "../shared/plotprogram.h"
#include "../shared/recordingheader.h"
#include "../shared/testfiles.h"
#include "expressionedit.h"
#include "graf.h"
#include "grafreadout.h"
#include "grafrender.h"
#include "replaystretch.h"
#include "statspanel.h"
#include "winplot.h"

#include <QMenuBar>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cmath>

class TestOverlayWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void addedFromTheMenu_data();
    void addedFromTheMenu();
    void keysMoveTheSecond();
    void missingMarkerOrPull_data();
    void missingMarkerOrPull();
    void statisticsOfBoth();
    void moreLanesThanLines();
    void plotviewExport();
    void plotviewRefusals_data();
    void plotviewRefusals();

private:
    QTemporaryDir dir;
    QString first, second;
};

namespace {

// a.csv: 60 rows every 0.2 s, a pull from row 10 for 20 rows, "Knock 1" at row 22 (4.4 s).
// b.csv: 80 rows, a pull from row 30 (6.0 s), "Markør 1" at row 3 and "Knock 1" among the
// notes of row 44 (8.8 s), idling higher than a. By the marker b lies 4.4 s earlier, by the
// pull 4.0 s.
constexpr int kRowsA = 60, kRowsB = 80, kPullA = 10, kPullB = 30, kKnockA = 22, kKnockB = 44;

double rpmA(int r)
{
    return r >= kPullA && r < kPullA + 20 ? 2500 + 100.0 * (r - kPullA) : 900;
}
double rpmB(int r)
{
    return r >= kPullB && r < kPullB + 20 ? 2600 + 100.0 * (r - kPullB) : 2000;
}
double loadA(int r)
{
    return r >= kPullA && r < kPullA + 20 ? 95 : 50;
}
double loadB(int r)
{
    return r >= kPullB && r < kPullB + 20 ? 90 : 55;
}

QByteArray recording(int rows, int pull, double (*rpm)(int), double (*load)(int), double ignition,
                     const QMap<int, QString> &markers)
{
    QByteArray csv =
        recordingHeader({"RPM", "Load", "Ignition Time", "Wide open Trottle", "Knock Sensor 1"}, TMarkerColumn::With);
    const QDateTime start(QDate(2024, 5, 1), QTime(14, 0), QTimeZone(7200));
    int knock = 0;
    for (int r = 0; r < rows; ++r) {
        if (markers.value(r).contains(QLatin1String("Knock")))
            ++knock;
        const bool pedal = r >= pull && r < pull + 20;
        csv += start.addMSecs(200 * r).toString(Qt::ISODateWithMs).toUtf8() + ',' + QByteArray::number(0.2 * r, 'f', 3)
            + ",1," + QByteArray::number(rpm(r)) + ',' + QByteArray::number(load(r)) + ',' + QByteArray::number(ignition)
            + ',' + (pedal ? "1" : "0") + ',' + QByteArray::number(knock) + ',' + markers.value(r).toUtf8() + '\n';
    }
    return csv;
}

TAlignment alignment(const QString &text)
{
    const std::optional<TAlignment> a = parseAlignment(text);
    if (!a)
        qFatal("alignment %s", qPrintable(text));
    return *a;
}

// The window with a.csv replayed, its dialogs scripted.
struct Window {
    TWinPlotForm w;
    ScriptedDialogs dialogs;
    explicit Window(const QString &path, const QString &columns = {})
    {
        w.setViewSettingsPath(QDir::temp().filePath(QStringLiteral("vindra-overlay-test-view.json")));
        w.setChannelsPath(QStringLiteral("/nonexistent/channels.json"));
        w.resize(900, 600);
        w.setDialogs([this]() -> TDialogs & { return dialogs; });
        if (!w.openRecording(path, columns))
            qFatal("cannot open %s", qPrintable(path));
    }
    TGrafModel &model() { return w.GrafView()->model(); }
};

// The picture of the graph and the mapping it was drawn with.
TGrafMapping paint(const TGrafModel &model, QImage *picture = nullptr)
{
    QImage image(900, 560, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const TGrafMapping map = PaintGraf(p, model, image.size(), {});
    if (picture)
        *picture = image;
    return map;
}

} // namespace

void TestOverlayWindow::initTestCase()
{
    first = dir.filePath("a.csv");
    second = dir.filePath("b.csv");
    QVERIFY(writeFile(
        first, recording(kRowsA, kPullA, rpmA, loadA, 30, {{5, "Markør 1"}, {kKnockA, "Knock 1"}, {40, "Grænse: Load"}})));
    QVERIFY(writeFile(second,
                      recording(kRowsB, kPullB, rpmB, loadB, 28, {{3, "Markør 1"}, {kKnockB, "Grænse: RPM; Knock 1"}})));
}

void TestOverlayWindow::addedFromTheMenu_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("shift");
    QTest::addColumn<QString>("label");
    QTest::newRow("by marker") << "marker:Knock" << 0.2 * kKnockA - 0.2 * kKnockB << "b.csv -4.4 s";
    QTest::newRow("by pull") << "pull:1" << 0.2 * kPullA - 0.2 * kPullB << "b.csv -4 s";
}

void TestOverlayWindow::addedFromTheMenu()
{
    QFETCH(QString, how);
    QFETCH(double, shift);
    QFETCH(QString, label);
    Window win(first);
    QStringList asked;
    win.w.setAlignmentAsker([&](const TAlignment &) {
        asked << QStringLiteral("asked");
        return std::optional<TAlignment>(alignment(how));
    });
    QAction *add = plotMenuAction(win.w, QStringLiteral("AddComparison"));
    QVERIFY(add);
    QVERIFY(!plotMenuAction(win.w, QStringLiteral("RemoveComparison"))->isEnabled());
    win.dialogs.answer(second);
    add->trigger();
    QVERIFY2(win.dialogs.messages.isEmpty(), qPrintable(win.dialogs.messages.join('\n')));
    QCOMPARE(asked.size(), 1);
    QVERIFY(win.w.comparison());
    QVERIFY(std::abs(win.w.comparison()->shift() - shift) < 1e-9);
    QVERIFY(plotMenuAction(win.w, QStringLiteral("RemoveComparison"))->isEnabled());

    // a's three lanes (RPM, Load, Ignition) and b's lines beside them, dashed, in their
    // colours, named by file and shift.
    const TGrafModel &g = win.model();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(g.Lane[size_t(3 + i)].Host, i);
        QCOMPARE(g.LineStyles[size_t(3 + i)], Qt::DashLine);
        QCOMPARE(g.LineStyles[size_t(i)], Qt::SolidLine);
        QCOMPARE(g.LineColors[size_t(3 + i)], g.LineColors[size_t(i)]);
        QCOMPARE(g.LineNames[size_t(3 + i)], label + QStringLiteral(": ") + g.LineNames[size_t(i)]);
    }
    QCOMPARE(g.LaneKey.size(), size_t(2));
    QCOMPARE(g.LaneKey[1].Text, label);

    // The picture: three bands, each with b's line as its guest; the readout at the moment
    // lined up gives b's value of the row lined up there.
    QImage picture;
    const TGrafMapping map = paint(g, &picture);
    QCOMPARE(map.Lanes.size(), 3);
    QCOMPARE(map.Lanes[0].guests, QList<int>{3});
    QVERIFY(!map.Legend.isEmpty()); // the key
    const bool byMarker = how.startsWith("marker");
    const int rowA = byMarker ? kKnockA : kPullA, rowB = byMarker ? kKnockB : kPullB;
    TReadoutIndex index;
    const TReadout r = index.lookup(g, map, 0.2 * rowA);
    QCOMPARE(r.points.size(), 6);
    QCOMPARE(r.points[0].line, 0); // band by band, b's line after a's
    QCOMPARE(r.points[1].line, 3);
    QCOMPARE(r.points[0].y, rpmA(rowA));
    QCOMPARE(r.points[1].y, rpmB(rowB));
    QCOMPARE(r.points[3].y, loadB(rowB));
    const QStringList texts = readoutTexts(g, map, r);
    QVERIFY2(texts.contains(label + QStringLiteral(": RPM [RPM]  %1 RPM").arg(rpmB(rowB))), qPrintable(texts.join('\n')));

    // b's dashed line in the RPM band: its row 20 idles at 2000 RPM, at a's -0.4 s (before
    // a begins) or 0 s (a idling at 900).
    const TLaneMapping &rpmBand = map.Lanes[0];
    const QColor colour = g.LineColors[0];
    int found = 0;
    const int row = 20;
    const int px = map.PlotBox.left() + map.ToPixelX(0.2 * row + win.w.comparison()->shift());
    const int py = rpmBand.Band.top() + rpmBand.ToPixelY(rpmB(row));
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            found += QColor(picture.pixel(px + dx, py + dy)) == colour ? 1 : 0;
    QVERIFY2(found > 0, qPrintable(QStringLiteral("no line at %1,%2").arg(px).arg(py)));

    // Removed: a's lanes alone again, the key gone.
    plotMenuAction(win.w, QStringLiteral("RemoveComparison"))->trigger();
    QVERIFY(!win.w.comparison());
    QCOMPARE(win.model().XData[3].Count, 0);
    QVERIFY(win.model().LaneKey.empty());
    QCOMPARE(paint(win.model()).Lanes[0].guests, QList<int>{});
}

void TestOverlayWindow::keysMoveTheSecond()
{
    Window win(first);
    QVERIFY(win.w.addComparison(second, alignment("marker:Knock")));
    const TGrafModel &g = win.model();
    const double aligned = win.w.comparison()->shift();
    const double x0 = g.XSeries(3).value(kKnockB).value_or(NAN);
    QCOMPARE(x0, 0.2 * kKnockA);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double by; // the shift after the key, less the aligned one
        const char *label;
    } keys[] = {
        {Qt::Key_BracketRight, Qt::NoModifier, 0.2, "b.csv -4.2 s"},    // one of b's rows later
        {Qt::Key_BracketRight, Qt::ShiftModifier, 1.2, "b.csv -3.2 s"}, // a second later
        {Qt::Key_BraceRight, Qt::ShiftModifier, 2.2, "b.csv -2.2 s"},   // the brace Shift makes of it
        {Qt::Key_BracketLeft, Qt::NoModifier, 2.0, "b.csv -2.4 s"},
        {Qt::Key_BraceLeft, Qt::ShiftModifier, 1.0, "b.csv -3.4 s"},
        {Qt::Key_BracketRight, Qt::ControlModifier, 1.0, "b.csv -3.4 s"}, // not ours
    };
    for (const auto &k : keys) {
        QTest::keyClick(&win.w, k.key, k.modifiers);
        QVERIFY(std::abs(win.w.comparison()->shift() - (aligned + k.by)) < 1e-9);
        QVERIFY(std::abs(g.XSeries(3).value(kKnockB).value_or(NAN) - (x0 + k.by)) < 1e-9);
        QCOMPARE(g.LineNames[3], QString::fromUtf8(k.label) + QStringLiteral(": RPM [RPM]"));
        QCOMPARE(g.LaneKey[1].Text, QString::fromUtf8(k.label));
    }
    // Lined up anew: the moves forgotten.
    QVERIFY(win.w.realignComparison(alignment("marker:Knock")));
    QCOMPARE(win.w.comparison()->shift(), aligned);

    // Another recording ends the comparison; the keys then move nothing.
    QVERIFY(win.w.openRecording(second));
    QVERIFY(!win.w.comparison());
    QTest::keyClick(&win.w, Qt::Key_BracketRight);
    QCOMPARE(g.XData[3].Count, 0);
}

void TestOverlayWindow::missingMarkerOrPull_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("marker in neither") << "marker:Nope"
                                       << "Ingen markør i a.csv begynder med »Nope«.";
    QTest::newRow("marker in the first only") << "marker:Grænse: Load"
                                              << "Ingen markør i b.csv begynder med »Grænse: Load«.";
    QTest::newRow("pull past the last") << "pull:2"
                                        << "a.csv har ikke træk nr. 2 (den har 1).";
}

void TestOverlayWindow::missingMarkerOrPull()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    Window win(first);
    // A comparison shown before stays as it was.
    QVERIFY(win.w.addComparison(second, alignment("start")));
    QVERIFY(!win.w.addComparison(second, alignment(how)));
    QCOMPARE(win.dialogs.messages, QStringList{message});
    QVERIFY(win.w.comparison());
    QCOMPARE(win.w.comparison()->shift(), 0.0);
    QVERIFY(!win.w.realignComparison(alignment(how)));
    QCOMPARE(win.w.comparison()->shift(), 0.0);
    QCOMPARE(win.model().XData[3].Count, kRowsB);

    // Without a comparison, none is made, and the replay stays alone.
    Window plain(first);
    QVERIFY(!plain.w.addComparison(second, alignment(how)));
    QVERIFY(!plain.w.comparison());
    QCOMPARE(plain.model().XData[3].Count, 0);
    // A damaged second file is named with its line.
    const QString bad = dir.filePath("bad.csv");
    QVERIFY(writeFile(bad, recording(5, 0, rpmA, loadA, 30, {}).replace("900", "9x0")));
    QVERIFY(!plain.w.addComparison(bad, alignment("start")));
    QVERIFY2(plain.dialogs.messages.last().contains("bad.csv: linje 2:"), qPrintable(plain.dialogs.messages.last()));
}

void TestOverlayWindow::statisticsOfBoth()
{
    Window win(first);
    QVERIFY(win.w.addComparison(second, alignment("marker:Knock"))); // b at s - 4.4
    win.w.StatisticsClick(true);
    // a's 3.9 to 4.9 s: a's rows 20 to 24 and b's 42 to 46 (8.4 to 9.2 s).
    win.w.replayStretch()->setStretch(TStretch{3.9, 4.9});
    TStatsPanel *panel = win.w.statsPanel();
    QVERIFY(panel && panel->problem().isEmpty());
    QCOMPARE(panel->compared().size(), size_t(3));
    const TStatsComparison &rpm = panel->compared()[0];
    QCOMPARE(rpm.first.identifier, QStringLiteral("RPM"));
    QCOMPARE(rpm.first.rows, 5);
    QCOMPARE(rpm.first.mean, rpmA(22));
    QVERIFY(rpm.second);
    QCOMPARE(rpm.second->rows, 5);
    QCOMPARE(rpm.second->min, rpmB(42));
    QCOMPARE(rpm.second->max, rpmB(46));
    QCOMPARE(rpm.difference.mean, rpmB(44) - rpmA(22));
    // In the table: a's row, b's, and the difference under each column.
    QCOMPARE(panel->table()->rowCount(), 9);
    QCOMPARE(panel->table()->item(1, 0)->text().trimmed(), QStringLiteral("b.csv -4.4 s"));
    QCOMPARE(panel->table()->item(2, 0)->text().trimmed(), QStringLiteral("B \u2212 A"));
    QCOMPARE(panel->table()->item(2, 4)->text(), QString::number(rpmB(44) - rpmA(22)));
    QVERIFY(panel->csv().startsWith("drive,identifier,unit,rows,"));
    QVERIFY2(panel->csv().contains("\nB-A,RPM,RPM,0,300,300,300,0,0,"), panel->csv().constData());

    // One row of b later: b's rows 41 to 45 lie in the stretch now.
    QTest::keyClick(&win.w, Qt::Key_BracketRight);
    QCOMPARE(panel->compared()[0].second->min, rpmB(41));
    QCOMPARE(panel->compared()[0].second->max, rpmB(45));
    // A filter holds for both drives; one b cannot work out is said.
    panel->filterEdit()->setText("Load > 92");
    QCOMPARE(panel->compared()[1].first.rows, 5);
    QCOMPARE(panel->compared()[1].second->rows, 0);
}

void TestOverlayWindow::moreLanesThanLines()
{
    // Five lanes leave three lines for b: the window says how many lanes have it.
    Window win(first, "RPM,Load,Ignition_Time,Wide_open_Trottle,Knock_Sensor_1");
    QVERIFY(win.w.addComparison(second, alignment("start")));
    QCOMPARE(win.w.comparison()->overlaid, 3);
    QCOMPARE(win.model().Subtitle, QStringLiteral("b.csv lagt over 3 af 5 spor (grafen har 8 linjer)"));
    QCOMPARE(win.model().Lane[7].Host, 2);
    QCOMPARE(win.w.windowTitle(), QStringLiteral("a.csv / b.csv"));
    // On one axis the same, in lines.
    win.w.setSharedAxis(true);
    QCOMPARE(win.model().Subtitle, QStringLiteral("b.csv lagt over 3 af 5 linjer (grafen har 8 linjer)"));
    QCOMPARE(win.model().LineStyles[7], Qt::DashLine);
    // Three lanes: all of them overlaid, nothing to say.
    QVERIFY(win.w.openRecording(first));
    QVERIFY(win.w.addComparison(second, alignment("start")));
    QVERIFY(win.model().Subtitle.isEmpty());
}

void TestOverlayWindow::plotviewExport()
{
    const QString out = dir.filePath("out.csv");
    const ProcessResult r =
        runProcess(VINDRA_PLOTVIEW, {first, "--overlay", second, "--align", "marker:Knock", "--export", out});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    // Read back: b's samples named by file and shift, at a's time; the knock of b on a's.
    const QList<QByteArray> lines = readFile(out).split('\n');
    QCOMPARE(lines.first(), QByteArray("series,X (s),Y"));
    QMap<double, double> rpmOfB, rpmOfA;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.split(',');
        if (f.size() != 3)
            continue;
        if (f[0] == "b.csv -4.4 s: RPM [RPM]")
            rpmOfB.insert(f[1].toDouble(), f[2].toDouble());
        else if (f[0] == "RPM [RPM]")
            rpmOfA.insert(f[1].toDouble(), f[2].toDouble());
    }
    QCOMPARE(rpmOfA.size(), kRowsA);
    QCOMPARE(rpmOfB.size(), kRowsB);
    QCOMPARE(rpmOfB.firstKey(), -4.4);
    QCOMPARE(rpmOfB.value(0.2 * kKnockA), rpmB(kKnockB));
    QCOMPARE(rpmOfA.value(0.2 * kKnockA), rpmA(kKnockA));

    // A picture of both, lined up by the pull.
    const QString png = dir.filePath("out.png");
    const ProcessResult p = runProcess(VINDRA_PLOTVIEW, {first, "--overlay", second, "--align", "pull:1", "--export", png});
    QCOMPARE(p.exitCode, 0);
    QCOMPARE(QImage(png).size(), QSize(900, 600));
}

void TestOverlayWindow::plotviewRefusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::newRow("no such marker") << QStringList{"A", "--overlay", "B", "--align", "marker:Nope"} << 2
                                    << "vindra-plotview: a.csv: no marker begins with \"Nope\"\n";
    QTest::newRow("no such pull in the first") << QStringList{"A", "--overlay", "B", "--align", "pull:2"} << 2
                                               << "vindra-plotview: a.csv: no pull 2 (it has 1)\n";
    QTest::newRow("a wrong alignment") << QStringList{"A", "--overlay", "B", "--align", "pull:0"} << 2
                                       << "vindra-plotview: --align \"pull:0\": pull: needs the pull's number, "
                                          "counted from 1 (pull:2) (see --help)\n";
    QTest::newRow("--align alone") << QStringList{"A", "--align", "start"} << 2
                                   << "vindra-plotview: --align is for --overlay (see --help)\n";
    QTest::newRow("--overlay with --scatter")
        << QStringList{"A", "--overlay", "B", "--scatter", "RPM,Load,Load"} << 2
        << "vindra-plotview: --overlay is for the time plots of a recording (see --help)\n";
    QTest::newRow("a damaged second") << QStringList{"A", "--overlay", "BAD"} << 1 << "vindra-plotview: bad.csv: line 2: ";
}

void TestOverlayWindow::plotviewRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, err);
    const QString bad = dir.filePath("bad.csv");
    QVERIFY(writeFile(bad, recording(5, 0, rpmA, loadA, 30, {}).replace("900", "9x0")));
    const QString out = dir.filePath("refused.png");
    QFile::remove(out);
    for (QString &a : args)
        a = a == "A" ? first : a == "B" ? second : a == "BAD" ? bad : a;
    const ProcessResult r = runProcess(VINDRA_PLOTVIEW,
                                       args << "--language"
                                            << "en"
                                            << "--export" << out);
    QCOMPARE(r.exitCode, status);
    QVERIFY2(r.err.startsWith(err), qPrintable(r.err));
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(!QFile::exists(out));
}

QTEST_MAIN(TestOverlayWindow)
#include "tst_overlaywindow.moc"
