// A recording of the live status as time plots, without windows: the graph reads back the
// numbers the writer wrote, with a gap for every cycle without an answer; the columns a
// user names; the lanes, each fitted to its own column; the shared axis; and what is
// refused, with the line it is on.

#include "../shared/movingstatus.h"
#include "../shared/pixels.h"
#include "../shared/recordingheader.h"
#include "../shared/recordvalues.h"
#include "../shared/testfiles.h"
#include "driveread.h"
#include "grafmarkers.h"
#include "grafrender.h"
#include "grafticks.h"
#include "recordingwriter.h"
#include "replayplot.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

class TestReplayPlot : public QObject
{
    Q_OBJECT
private slots:
    void readsBackWhatTheRecorderWrote();
    void chooseColumns_data();
    void chooseColumns();
    void axes_data();
    void axes();
    void lanesFitTheirOwnColumns();
    void computedChannels();
    void refusals_data();
    void refusals();
    void valuesAtTheEndsOfTheDoubles_data();
    void valuesAtTheEndsOfTheDoubles();
    void markersAtTheirRows();
    void firstLook_data();
    void firstLook();
    void clockAsWritten_data();
    void clockAsWritten();

private:
    QTemporaryDir dir;
};

namespace {

// A small recording by hand: its value columns, then rows of "elapsed,answered,values".
QByteArray smallRecording(const QStringList &columns, const QStringList &rows)
{
    QByteArray out = recordingLeadingColumns() + ',' + columns.join(',').toUtf8() + "\n";
    int n = 0;
    for (const QString &row : rows)
        out += "2024-05-01T14:03:" + QByteArray::number(10 + n++) + ".000+02:00," + row.toUtf8() + "\n";
    return out;
}

const QStringList kColumns{"Water Temp [Gr C]", "Air Temp [Gr C]", "Lambda [Volt]", "Lambda [AFR]", "RPM [RPM]", "Idle",
                           "Load [%]",          "Choker [%]",      "Dwell [deg]",   "OTError"};
// Air Temp and the air-fuel ratio are never sent.
const QStringList kRows{"0.0,1,80,,0.5,,900,1,10,-100,5,0", "0.2,1,81,,0.6,,1200,0,20,-90,6,0", "0.4,0,,,,,,,,,,",
                        "0.6,1,83,,0.4,,3000,0,60,-50,8,1"};

TPlotTarget targetFor(TGrafModel &g, QString *title = nullptr, int *shown = nullptr)
{
    TPlotTarget t;
    t.graf = &g;
    t.setTitle = [title](const QString &s) {
        if (title)
            *title = s;
    };
    t.show = [shown] {
        if (shown)
            ++*shown;
    };
    return t;
}

} // namespace

// The replay of a recording made by the writer: each line of the graph reads, row for
// row, the numbers of the status records, and nothing where the box did not answer.
void TestReplayPlot::readsBackWhatTheRecorderWrote()
{
    const QString path = dir.filePath("drive.csv");
    const QDateTime start = QDateTime::currentDateTime();
    constexpr int kCycles = 40;
    {
        TRecordingWriter writer;
        QVERIFY(writer.start(path));
        for (int cycle = 0; cycle < kCycles; ++cycle)
            QVERIFY(writer.addRow(movingRecordingRow(cycle, start.addMSecs(200 * cycle), 200 * cycle)));
        QVERIFY(writer.stop());
    }
    // Eight columns, the lambda pair among them (each cycle fills one of the two).
    const TReplayLoad load = loadReplay(path, "Water Temp,Lambda,RPM,Camshaft Angle 2,Choker,Brake,OTError");
    QVERIFY2(load.replay, qPrintable(load.error));
    const TReplay &r = *load.replay;
    QCOMPARE(r.columns.size(), 8);
    QCOMPARE(r.title, QStringLiteral("drive.csv"));

    TGrafModel g;
    QString title;
    int shown = 0;
    plotReplay(r, targetFor(g, &title, &shown), TReplayLayout::SharedAxis);
    QCOMPARE(title, QStringLiteral("drive.csv"));
    QCOMPARE(shown, 1);
    // Seconds since the start, read as the clock showed them in the recording's offset.
    const int offset = start.offsetFromUtc();
    QCOMPARE(g.XAxis().AxisLabel(),
             QStringLiteral("Klokken (UTC%1%2:%3)")
                 .arg(offset < 0 ? '-' : '+')
                 .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                 .arg(std::abs(offset) / 60 % 60, 2, 10, QLatin1Char('0')));
    QCOMPARE(g.XTime.mode, TTimeAxis::Clock);
    QCOMPARE(timeTickText(0, 0.001, g.XTime), start.toString(QStringLiteral("HH:mm:ss.zzz")));
    int gaps = 0;
    for (int line = 0; line < 8; ++line) {
        const TDriveColumn &column = r.drive->columns[size_t(r.columns[line])];
        const QString name = column.name;
        int statusColumn = -1;
        for (int c = 0; c < kStatusColumnCount; ++c) {
            if (statusColumns()[size_t(c)].name == name)
                statusColumn = c;
        }
        QVERIFY(statusColumn >= 0);
        QCOMPARE(g.LineNames[size_t(line)], name); // mixed units: each name keeps its own
        QCOMPARE(g.LineColors[size_t(line)], replayLineColors()[size_t(line)]);
        const TSeries xs = g.XSeries(line), ys = g.YSeries(line);
        QCOMPARE(xs.Count, kCycles);
        for (int row = 0; row < kCycles; ++row) {
            QCOMPARE(*xs.value(row), 0.2 * row);
            double expected = movingStatusSilent(row) ? NAN : statusValues(movingStatusRecord(row))[size_t(statusColumn)];
            if (column.isFloat()) // kept as the nearest float, which the drive found enough
                expected = double(float(expected));
            const double got = *ys.value(row);
            QVERIFY2(sameValue(got, expected),
                     qPrintable(QStringLiteral("%1, row %2: %3, not %4").arg(name).arg(row).arg(got).arg(expected)));
            gaps += std::isnan(got) && movingStatusSilent(row);
        }
    }
    QCOMPARE(gaps, 8 * 6); // rows 3, 10, 17, 24, 31 and 38 of every line
    // The value axis holds every value drawn.
    for (int line = 0; line < 8; ++line) {
        for (int row = 0; row < kCycles; ++row) {
            const double v = *g.YSeries(line).value(row);
            QVERIFY(std::isnan(v) || (v >= g.YAxis().Start() && v <= g.YAxis().Slut()));
        }
    }
}

void TestReplayPlot::chooseColumns_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("error");
    QTest::newRow("default: those of the first look it has")
        << "" << QStringList{"RPM [RPM]", "Load [%]", "Lambda [Volt]", "Water Temp [Gr C]"} << "";
    QTest::newRow("blanks and commas alone are no names")
        << " , ," << QStringList{"RPM [RPM]", "Load [%]", "Lambda [Volt]", "Water Temp [Gr C]"} << "";
    QTest::newRow("names without units, in the order given")
        << "rpm, WATER TEMP" << QStringList{"RPM [RPM]", "Water Temp [Gr C]"} << "";
    QTest::newRow("the whole name") << "Load [%]" << QStringList{"Load [%]"} << "";
    QTest::newRow("a name without a unit") << "OTError" << QStringList{"OTError"} << "";
    QTest::newRow("identifiers") << "Water_Temp,lambda_afr" << QStringList{"Water Temp [Gr C]", "Lambda [AFR]"} << "";
    QTest::newRow("lambda: the one with numbers") << "Lambda" << QStringList{"Lambda [Volt]"} << "";
    QTest::newRow("lambda by its whole name, though empty") << "Lambda [AFR]" << QStringList{"Lambda [AFR]"} << "";
    QTest::newRow("each column once") << "RPM,rpm [RPM],RPM" << QStringList{"RPM [RPM]"} << "";
    QTest::newRow("eight") << "Water Temp,Air Temp,Lambda [Volt],Lambda [AFR],RPM,Idle,Load,Choker"
                           << QStringList{"Water Temp [Gr C]", "Air Temp [Gr C]", "Lambda [Volt]",
                                          "Lambda [AFR]",      "RPM [RPM]",       "Idle",
                                          "Load [%]",          "Choker [%]"}
                           << "";
    QTest::newRow("nine") << "Water Temp,Air Temp,Lambda [Volt],Lambda [AFR],RPM,Idle,Load,Choker,Dwell"
                          << QStringList{} << "9 kolonner valgt; et plot viser højst 8";
    QTest::newRow("unknown name") << "RPM,Boost"
                                  << QStringList{} << "ingen kolonne »Boost«; optagelsens kolonner er: Water Temp [Gr C], Air Temp [Gr C], ";
    QTest::newRow("a unit that is not the column's") << "RPM [%]" << QStringList{} << "ingen kolonne »RPM [%]«";
}

void TestReplayPlot::chooseColumns()
{
    QFETCH(QString, asked);
    QFETCH(QStringList, chosen);
    QFETCH(QString, error);
    const TDriveRead read = parseDrive(smallRecording(kColumns, kRows));
    QVERIFY2(read.ok(), qPrintable(read.error));
    QString why;
    const QList<int> columns = replayColumns(*read.drive, asked, &why);
    QStringList names;
    for (const int c : columns)
        names << read.drive->columns[size_t(c)].name;
    QCOMPARE(names, chosen);
    QVERIFY2(error.isEmpty() ? why.isEmpty() : why.startsWith(error), qPrintable(why));
}

void TestReplayPlot::axes_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("yLabel");
    QTest::addColumn<QStringList>("lineNames");
    QTest::newRow("mixed units") << kColumns << kRows << "Water Temp,Lambda,RPM"
                                 << "" << QStringList{"Water Temp [Gr C]", "Lambda [Volt]", "RPM [RPM]"};
    QTest::newRow("one unit: on the axis") << QStringList{"Water Temp [Gr C]", "Air Temp [Gr C]"}
                                           << QStringList{"0,1,80,20", "100,1,85,21", "200,1,90,22"} << "Water Temp,Air Temp"
                                           << "Gr C" << QStringList{"Water Temp", "Air Temp"};
    QTest::newRow("over five minutes: seconds all the same")
        << QStringList{"RPM [RPM]"} << QStringList{"0,1,900", "200,1,950", "300.2,1,1000"} << ""
        << "RPM" << QStringList{"RPM"};
    QTest::newRow("without units") << QStringList{"Idle", "OTError"} << QStringList{"0,1,1,0", "1,1,0,3", "2,1,1,1"} << ""
                                   << "" << QStringList{"Idle", "OTError"};
    QTest::newRow("one value throughout") << QStringList{"RPM [RPM]"} << QStringList{"0,1,900", "1,1,900", "2,1,900"} << ""
                                          << "RPM" << QStringList{"RPM"};
    QTest::newRow("values below zero") << QStringList{"Choker [%]"} << QStringList{"0,1,-100", "1,1,-40", "2,1,-70"} << ""
                                       << "%" << QStringList{"Choker"};
}

// On the shared axis: the time axis in seconds from 0 to the end of the recording, read as
// time with round ticks; the value axis around every value shown, on round numbers; the
// unit on the axis where the lines share one, else with each line's name.
void TestReplayPlot::axes()
{
    QFETCH(QStringList, columns);
    QFETCH(QStringList, rows);
    QFETCH(QString, asked);
    const QString path = dir.filePath("axes.csv");
    QVERIFY(writeFile(path, smallRecording(columns, rows)));
    const TReplayLoad load = loadReplay(path, asked);
    QVERIFY2(load.replay, qPrintable(load.error));
    TGrafModel g;
    // Lines left over from an earlier plot are cleared.
    static const qint16 old[] = {1, 2, 3, 4};
    for (TGrafData &d : g.XData)
        d = {1.0, 0, 4, old};
    plotReplay(*load.replay, targetFor(g), TReplayLayout::SharedAxis);
    QVERIFY(!g.Lanes);

    const TDrive &rec = *load.replay->drive;
    const TAxis &xa = g.XAxis(), &ya = g.YAxis();
    QCOMPARE(xa.AxisLabel(), QStringLiteral("Klokken (UTC+02:00)"));
    QVERIFY(g.RoundTicks);
    QCOMPARE(xa.Start(), 0.0);
    QCOMPARE(xa.Slut(), rec.seconds.back());
    const double xScale = 1.0;
    QTEST(ya.AxisLabel(), "yLabel");
    QFETCH(QStringList, lineNames);
    double lo = INFINITY, hi = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(g.LineNames[size_t(i)], lineNames.value(i));
        if (i >= lineNames.size()) {
            QCOMPARE(g.XData[size_t(i)].Count, 0);
            QCOMPARE(g.XData[size_t(i)].Data, nullptr);
            continue;
        }
        QCOMPARE(g.XData[size_t(i)].Scale, xScale);
        for (int row = 0; row < rec.rowCount(); ++row) {
            const double v = *g.YSeries(i).value(row);
            if (!std::isnan(v))
                lo = std::min(lo, v), hi = std::max(hi, v);
        }
    }
    // Every value inside the axis, none on its frame, and the axis not past zero where
    // the values do not go.
    QVERIFY2(ya.Start() < lo && ya.Slut() > hi,
             qPrintable(QStringLiteral("%1..%2 for %3..%4").arg(ya.Start()).arg(ya.Slut()).arg(lo).arg(hi)));
    QVERIFY(lo <= 0 || ya.Start() >= 0);
    QVERIFY(hi >= 0 || ya.Slut() <= 0);
    // Round ends: whole multiples of the grid step.
    const double step = ya.Resolution();
    QVERIFY(step > 0);
    QCOMPARE(std::remainder(ya.Start(), step) + 1.0, 1.0);
    QCOMPARE(std::remainder(ya.Slut(), step) + 1.0, 1.0);
    const double steps = (ya.Slut() - ya.Start()) / step;
    QVERIFY2(steps >= 8 && steps <= 16, qPrintable(QString::number(steps)));
    QCOMPARE(xa.DataType(), quint8(TReal48));
    bool floats = true;
    for (const int c : load.replay->columns)
        floats = floats && rec.columns[size_t(c)].isFloat();
    QCOMPARE(ya.DataType(), quint8(floats ? TSingle : TReal48));
}

// The default layout: three columns of scales far apart, each in a lane of its own with
// its unit, its range fitted to its own values; in the picture each line stays in its band
// and fills most of its height.
void TestReplayPlot::lanesFitTheirOwnColumns()
{
    QStringList rows;
    // 45 rows (the small recording's clock runs one second a row within a minute), row 20
    // silent.
    for (int i = 0; i < 45; ++i) {
        const double rpm = 800 + 6200.0 * i / 44, load = 100.0 * ((i * 7) % 45) / 44, water = 80 + 15.0 * i / 44;
        const bool silent = i == 20;
        rows << QStringLiteral("%1,%2,%3,%4,%5")
                    .arg(0.2 * i)
                    .arg(silent ? 0 : 1)
                    .arg(silent ? QString() : QString::number(water))
                    .arg(silent ? QString() : QString::number(rpm))
                    .arg(silent ? QString() : QString::number(load));
    }
    const QString path = dir.filePath("lanes.csv");
    QVERIFY(writeFile(path, smallRecording({"Water Temp [Gr C]", "RPM [RPM]", "Load [%]"}, rows)));
    const TReplayLoad load = loadReplay(path, "RPM,Load,Water Temp");
    QVERIFY2(load.replay, qPrintable(load.error));
    TGrafModel g;
    plotReplay(*load.replay, targetFor(g));
    QVERIFY(g.Lanes);
    const struct {
        QString name, unit;
        double lo, hi;
    } lanes[] = {{"RPM [RPM]", "RPM", 800, 7000}, {"Load [%]", "%", 0, 100}, {"Water Temp [Gr C]", "Gr C", 80, 95}};
    for (int i = 0; i < 3; ++i) {
        const TLane &lane = g.Lane[size_t(i)];
        QCOMPARE(g.LineNames[size_t(i)], lanes[i].name);
        QCOMPARE(lane.Unit, lanes[i].unit);
        const double span = lanes[i].hi - lanes[i].lo;
        QVERIFY2(lane.Start <= lanes[i].lo && lane.Slut >= lanes[i].hi && lane.Slut - lane.Start < 1.5 * span,
                 qPrintable(QStringLiteral("%1: %2..%3").arg(lanes[i].name).arg(lane.Start).arg(lane.Slut)));
    }
    QCOMPARE(g.LineNames[3], QString());

    // The plot window's look: no grid or text in a line's colour.
    g.Color = Qt::white;
    g.GridColor = g.FontColor = Qt::black;
    const QSize size(900, 600);
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    const TGrafMapping map = PaintGraf(painter, g, size);
    painter.end();
    QCOMPARE(map.Lanes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QRect band = map.Lanes[i].Band;
        const QColor colour = replayLineColors()[size_t(i)];
        // The rows of the picture where the line's colour shows, inside the plot's columns.
        int top = size.height(), bottom = -1;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = map.PlotBox.left() + 2; x < map.PlotBox.right() - 2; ++x) {
                if (QColor(picture.pixel(x, y)) == colour) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    break;
                }
            }
        }
        QVERIFY2(top >= band.top() - 1 && bottom <= band.bottom() + 1 && bottom - top > band.height() * 2 / 3,
                 qPrintable(QStringLiteral("line %1 on rows %2..%3, its band %4..%5")
                                .arg(i + 1)
                                .arg(top)
                                .arg(bottom)
                                .arg(band.top())
                                .arg(band.bottom())));
    }
}

// Computed channels are columns of the replay like the file's own, named by their name or
// identifier; a channel with a fault refuses the replay with where it lies.
void TestReplayPlot::computedChannels()
{
    const QString path = dir.filePath("channels.csv");
    QVERIFY(writeFile(path, smallRecording(kColumns, kRows)));
    const QList<TChannelDef> channels{{"Twice", "RPM", "RPM * 2"}, {"Warm", "", "Water_Temp > 81"}};
    TReplayLoad load = loadReplay(path, "Twice,rpm,warm", channels);
    QVERIFY2(load.replay, qPrintable(load.error));
    const TReplay &r = *load.replay;
    QCOMPARE(r.columns.size(), 3);
    TGrafModel g;
    plotReplay(r, targetFor(g), TReplayLayout::SharedAxis);
    const double rpm[] = {900, 1200, NAN, 3000}, warm[] = {0, 0, NAN, 1};
    for (int row = 0; row < 4; ++row) {
        QVERIFY(sameValue(*g.YSeries(0).value(row), rpm[row] * 2));
        QVERIFY(sameValue(*g.YSeries(1).value(row), rpm[row]));
        QVERIFY(sameValue(*g.YSeries(2).value(row), warm[row]));
    }
    QCOMPARE(g.LineNames[0], QStringLiteral("Twice [RPM]"));

    load = loadReplay(path, "", {{"Bad", "", "RPM + Boost"}});
    QVERIFY(!load.replay);
    QVERIFY(load.columnsRefused);
    QVERIFY2(load.error.startsWith("channels.csv: kanal »Bad«: ") && load.error.contains("Boost") && load.error.contains("6"),
             qPrintable(load.error));
}

void TestReplayPlot::refusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("columnsRefused");
    QByteArray damaged = smallRecording(kColumns, kRows);
    damaged.replace("1200", "12OO");
    QTest::newRow("a value that is no number") << damaged << ""
                                               << "bad.csv: linje 3: \"RPM [RPM]\" er \"12OO\", ikke et tal" << false;
    QByteArray shortRow = smallRecording(kColumns, kRows);
    shortRow.replace("0.6,1,83,", "0.6,1,");
    QTest::newRow("a row of too few fields") << shortRow << ""
                                             << "bad.csv: linje 5: 12 felter, hvor overskriften har 13" << false;
    QTest::newRow("not a recording") << QByteArray("series,X (Min),Y (RPM)\nBoks,2.35,4032\n") << ""
                                     << "bad.csv: linje 1: dette er ingen statusoptagelse" << false;
    QTest::newRow("empty") << QByteArray() << ""
                           << "bad.csv: linje 1: filen er tom" << false;
    QTest::newRow("two rows") << smallRecording(kColumns, kRows.mid(0, 2)) << ""
                              << "bad.csv: optagelsen har 2 rækker; et plot kræver mindst 3" << false;
    QTest::newRow("the box never answered") << smallRecording({"RPM [RPM]"}, {"0,0,", "1,0,", "2,0,"}) << ""
                                            << "bad.csv: boksen svarede ikke i nogen cyklus af optagelsen" << false;
    QTest::newRow("columns without values") << smallRecording(kColumns, kRows) << "Air Temp,Lambda [AFR]"
                                            << "bad.csv: de valgte kolonner har ingen værdi i nogen række" << false;
    QTest::newRow("control characters of the file")
        << smallRecording({"RPM\x1b[2J [RPM]"}, {"0,1,9x"}) << ""
        << "bad.csv: linje 1: navnet på kolonne 4, \"RPM?[2J [RPM]\", indeholder et "
           "kontroltegn (U+001B)"
        << false;
    QTest::newRow("a column it does not have") << smallRecording(kColumns, kRows) << "Boost"
                                               << "bad.csv: ingen kolonne »Boost«" << true;
    QTest::newRow("no such file") << QByteArray("MISSING") << ""
                                  << "Kan ikke åbne " << false;
}

void TestReplayPlot::refusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, asked);
    QFETCH(QString, error);
    const QString path = dir.filePath("bad.csv");
    QFile::remove(path);
    if (file != "MISSING")
        QVERIFY(writeFile(path, file));
    const TReplayLoad load = loadReplay(path, asked);
    QVERIFY(!load.replay);
    QVERIFY2(load.error.startsWith(error), qPrintable(load.error));
    QTEST(load.columnsRefused, "columnsRefused");
}

void TestReplayPlot::valuesAtTheEndsOfTheDoubles_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("lanes");
    const QString largest = QString::number(std::numeric_limits<double>::max(), 'g', 17);
    const std::pair<const char *, QStringList> cases[] = {
        {"alternating +-the largest double", {largest, "-" + largest, largest, "-" + largest}},
        {"1e308 throughout", {"1e308", "1e308", "1e308"}},
        {"-1e308 and 1e308", {"-1e308", "1e308", "-1e308"}},
        {"1e308 beside 0", {"0", "1e308", "0", "5"}},
        {"the largest double throughout", {largest, largest, largest}},
        {"minus the largest and 0", {"-" + largest, "0", "-" + largest}},
        {"the smallest subnormal beside 0", {"0", "4.9406564584124654e-324", "0"}},
    };
    for (const bool lanes : {false, true}) {
        for (const auto &[name, values] : cases)
            QTest::addRow("%s, %s", name, lanes ? "in a lane" : "shared axis") << values << lanes;
    }
}

// A column whose values lie as far apart as a double allows, or further than its span
// can hold: the value axis (or the lane's) is finite and covers every value, and a paint of
// the replay maps each of them into the plot, with a grid and labels; nothing overflows on
// the way.
void TestReplayPlot::valuesAtTheEndsOfTheDoubles()
{
    QFETCH(QStringList, values);
    QFETCH(bool, lanes);
    QStringList rows;
    for (int i = 0; i < values.size(); ++i)
        rows << QStringLiteral("%1,1,%2").arg(i).arg(values[i]);
    const QString path = dir.filePath("huge.csv");
    QVERIFY(writeFile(path, smallRecording({"RPM [RPM]"}, rows)));
    const TReplayLoad load = loadReplay(path);
    QVERIFY2(load.replay, qPrintable(load.error));
    TGrafModel g;
    plotReplay(*load.replay, targetFor(g), lanes ? TReplayLayout::Lanes : TReplayLayout::SharedAxis);
    const TDriveColumn &column = load.replay->drive->columns[0];
    const double start = lanes ? g.Lane[0].Start : g.YAxis().Start(), end = lanes ? g.Lane[0].Slut : g.YAxis().Slut();
    QVERIFY2(std::isfinite(start) && std::isfinite(end) && start < end,
             qPrintable(QStringLiteral("%1..%2").arg(start).arg(end)));
    if (!lanes)
        QVERIFY(std::isfinite(g.YAxis().Resolution()) && g.YAxis().Resolution() >= 0);
    for (qsizetype row = 0; row < column.size(); ++row)
        QVERIFY2(column.value(row) >= start && column.value(row) <= end,
                 qPrintable(QStringLiteral("%1 outside %2..%3").arg(column.value(row)).arg(start).arg(end)));

    const QSize size(800, 600);
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    const TGrafMapping map = PaintGraf(painter, g, size);
    const QRect plot = map.PlotBox;
    QVERIFY2(plot.width() > size.width() / 2, qPrintable(QString("the plot is %1 wide").arg(plot.width())));
    if (lanes) {
        QCOMPARE(map.Lanes.size(), 1);
        const TLaneMapping &lane = map.Lanes.first();
        QVERIFY2(std::isfinite(lane.YFactor) && lane.YFactor > 0, qPrintable(QString::number(lane.YFactor)));
        for (qsizetype row = 0; row < column.size(); ++row) {
            const int py = lane.ToPixelY(column.value(row));
            QVERIFY2(py >= -1 && py <= lane.Band.height() + 1, qPrintable(QString::number(column.value(row))));
        }
        return;
    }
    QVERIFY2(std::isfinite(map.YFactor) && map.YFactor > 0,
             qPrintable(QStringLiteral("%1 on %2..%3 by %4")
                            .arg(map.YFactor)
                            .arg(start, 0, 'g', 17)
                            .arg(end, 0, 'g', 17)
                            .arg(g.YAxis().Resolution())));
    for (qsizetype row = 0; row < column.size(); ++row)
        QVERIFY2(map.ToPixelY(column.value(row)) >= -1 && map.ToPixelY(column.value(row)) <= plot.height() + 1,
                 qPrintable(QString::number(column.value(row))));
    const TGridTicks ticks = gridTicks2D(g, map, size, QFontMetrics(g.Font, &picture));
    QVERIFY2(ticks.yLines.size() >= 2, qPrintable(QString::number(ticks.yLines.size())));
}

// A recording's markers become the graph's vertical markers at their rows' times, in lanes
// and on the shared axis alike; a recording made before markers existed has none and
// draws as before.
void TestReplayPlot::markersAtTheirRows()
{
    const QString marked = dir.filePath("marked.csv"), old = dir.filePath("old.csv");
    {
        QFile f(marked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(smallRecording(kColumns + QStringList{"Marker"},
                               {kRows[0] + ",", kRows[1] + ",Knock 1", kRows[2] + ",", kRows[3] + ",\"pinger; Markør 2\""}));
        QFile g(old);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(smallRecording(kColumns, kRows));
    }
    for (const TReplayLayout layout : {TReplayLayout::Lanes, TReplayLayout::SharedAxis}) {
        const TReplayLoad withMarkers = loadReplay(marked), without = loadReplay(old);
        QVERIFY2(withMarkers.replay && without.replay, qPrintable(withMarkers.error + without.error));
        TGrafModel a, b;
        plotReplay(*withMarkers.replay, targetFor(a), layout);
        QCOMPARE(a.VMarkers.size(), size_t(2));
        QCOMPARE(a.VMarkers[0].X, 0.2);
        QCOMPARE(a.VMarkers[0].Text, QStringLiteral("Knock 1"));
        QCOMPARE(a.VMarkers[1].X, 0.6);
        QCOMPARE(a.VMarkers[1].Text, QStringLiteral("pinger; Markør 2"));
        // The same picture apart from the markers' columns.
        plotReplay(*without.replay, targetFor(b), layout);
        QVERIFY(b.VMarkers.empty());
        QImage withPicture(600, 400, QImage::Format_RGB32), withoutPicture(600, 400, QImage::Format_RGB32);
        TGrafMapping map, plain;
        {
            QPainter p(&withoutPicture);
            plain = PaintGraf(p, b, withoutPicture.size());
        }
        {
            QPainter p(&withPicture);
            map = PaintGraf(p, a, withPicture.size());
        }
        // Without markers, no strip for their texts; with them, the strip above the plot.
        QVERIFY(plain.MarkerTexts.isEmpty());
        QVERIFY(!map.MarkerTexts.isEmpty() && map.MarkerTexts.bottom() < map.PlotBox.top());
        const QColor colour = markerColourOf(a);
        for (const QColor &line : a.LineColors)
            QVERIFY(colour != line);
        const int markerColumns[2] = {map.PlotBox.left() + map.ToPixelX(0.2),
                                      std::min(map.PlotBox.left() + map.ToPixelX(0.6), map.PlotBox.right() - 2)};
        // In the plot: the markers' lines and nothing else of their colour (no text over a
        // line); each runs down most of the plot, every lane or the one axis. The second
        // lies on the last row, at the axis's end, and is drawn just inside the frame.
        for (int x = map.PlotBox.left(); x <= map.PlotBox.right(); ++x) {
            int rows = 0;
            for (int y = map.PlotBox.top(); y <= map.PlotBox.bottom(); ++y)
                rows += QColor(withPicture.pixel(x, y)) == colour;
            if (x == markerColumns[0] || x == markerColumns[1])
                QVERIFY2(rows > map.PlotBox.height() * 2 / 3, qPrintable(QStringLiteral("x %1: %2 rows").arg(x).arg(rows)));
            else
                QVERIFY2(rows == 0, qPrintable(QStringLiteral("x %1: %2 rows of the marker colour").arg(x).arg(rows)));
        }
        // Their texts in the strip, right of the first line (drawn smooth: of the colour's
        // hue, not exactly it).
        int textPixels = 0;
        for (int y = map.MarkerTexts.top(); y <= map.MarkerTexts.bottom(); ++y)
            for (int x = markerColumns[0] + 2; x <= map.MarkerTexts.right(); ++x)
                textPixels += QColor(withPicture.pixel(x, y)) != a.Color;
        QVERIFY(textPixels > 20);
    }
}

// With no columns asked for, a recording shows the columns a tuner reads a drive by, those
// of them it has that hold values (the lambda column the box filled), in that order;
// without any of them, its first four that hold a number.
void TestReplayPlot::firstLook_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("chosen");
    const QStringList all{"Water Temp [Gr C]", "Potmeter [%]", "Lambda [Volt]",       "Lambda [AFR]",
                          "RPM [RPM]",         "Load [%]",     "Ignition Time [Deg]", "Injector Time [ms]"};
    QTest::newRow("all five, lambda as AFR")
        << all
        << QStringList{"0,1,80,10,,14.1,900,20,10,2.5", "0.2,1,81,12,,14.3,950,22,11,2.6", "0.4,1,82,15,,14.7,990,25,12,2.7"}
        << QStringList{"RPM [RPM]", "Load [%]", "Lambda [AFR]", "Ignition Time [Deg]", "Water Temp [Gr C]"};
    QTest::newRow("lambda as volts, ignition never known")
        << all << QStringList{"0,1,80,10,0.5,,900,20,,2.5", "0.2,1,81,12,0.6,,950,22,,2.6", "0.4,0,,,,,,,,"}
        << QStringList{"RPM [RPM]", "Load [%]", "Lambda [Volt]", "Water Temp [Gr C]"};
    QTest::newRow("none of them: the first four with a number")
        << QStringList{"Idle", "Air Temp [Gr C]", "Choker [%]", "Brake", "KL15", "OTError"}
        << QStringList{"0,1,1,,3,0,1,0", "0.2,1,0,,4,1,1,0", "0.4,1,1,,5,0,1,1"}
        << QStringList{"Idle", "Choker [%]", "Brake", "KL15"};
}

void TestReplayPlot::firstLook()
{
    QFETCH(QStringList, columns);
    QFETCH(QStringList, rows);
    const QString path = dir.filePath("firstlook.csv");
    QVERIFY(writeFile(path, smallRecording(columns, rows)));
    const TReplayLoad load = loadReplay(path);
    QVERIFY2(load.replay, qPrintable(load.error));
    QStringList names;
    for (const int c : load.replay->columns)
        names << load.replay->drive->columns[size_t(c)].name;
    QTEST(names, "chosen");
    TGrafModel g;
    plotReplay(*load.replay, targetFor(g));
    QCOMPARE(int(laneLines(g).size()), names.size());
}

// The time axis reads the recording's seconds as its clock showed them, in the offset it
// was written in, whatever the offset of the machine that shows it; or as the time elapsed.
void TestReplayPlot::clockAsWritten_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("texts"); // at 0, 1 and 3725 s
    const int clock = TTimeAxis::Clock, elapsed = TTimeAxis::Elapsed;
    QTest::newRow("+02:00") << "2024-05-01T23:03:10.200+02:00" << clock << "Klokken (UTC+02:00)"
                            << QStringList{"23:03:10", "23:03:11", "00:05:15"};
    QTest::newRow("-05:00") << "2024-05-01T23:03:10.200-05:00" << clock << "Klokken (UTC-05:00)"
                            << QStringList{"23:03:10", "23:03:11", "00:05:15"};
    QTest::newRow("+05:30, no colon") << "2024-05-01T09:03:10.200+0530" << clock << "Klokken (UTC+05:30)"
                                      << QStringList{"09:03:10", "09:03:11", "10:05:15"};
    QTest::newRow("UTC") << "2024-05-01T09:03:10.200Z" << clock << "Klokken (UTC+00:00)"
                         << QStringList{"09:03:10", "09:03:11", "10:05:15"};
    QTest::newRow("elapsed") << "2024-05-01T09:03:10.200+02:00" << elapsed << "Tid"
                             << QStringList{"00:00", "00:01", "1:02:05"};
}

void TestReplayPlot::clockAsWritten()
{
    QFETCH(QString, time);
    QFETCH(int, mode);
    QByteArray file = recordingHeader({"RPM"});
    for (int row = 0; row < 3; ++row)
        file += time.toUtf8() + ',' + QByteArray::number(row * 0.2) + ",1," + QByteArray::number(900 + row) + '\n';
    const QString path = dir.filePath("clock.csv");
    QVERIFY(writeFile(path, file));
    const TReplayLoad load = loadReplay(path);
    QVERIFY2(load.replay, qPrintable(load.error));
    TGrafModel g;
    plotReplay(*load.replay, targetFor(g), TReplayLayout::Lanes, TTimeAxis::Mode(mode));
    QTEST(g.XAxis().AxisLabel(), "label");
    QStringList texts;
    for (const double x : {0.0, 1.0, 3725.0})
        texts << timeTickText(x, 1, g.XTime);
    QTEST(texts, "texts");
}

QTEST_MAIN(TestReplayPlot)
#include "tst_replayplot.moc"
