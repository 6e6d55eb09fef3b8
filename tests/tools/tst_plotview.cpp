// vindra-plotview for scripts: the time plots, the scatter and the plot commands written to
// a file with --export and read back as a reader of that file would (PNG by QImage, SVG by
// an XML reader, PDF by pdfinfo), the data shown as CSV, and every refusal as one line on
// standard error with its exit status and no file left behind, a recording in progress
// never replaced among them.

#include "../shared/recordingheader.h"
#include "../shared/testfiles.h"
#include "driveread.h"
#include "graf.h"
#include "grafexport.h"
#include "replayplot.h"
#include "winplot.h"

#include <QImage>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

class TestPlotview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void exitStatuses_data();
    void exitStatuses();
    void picturesReadBack_data();
    void picturesReadBack();
    void csvIsTheDataShown();
    void exportOntoARecordingInProgress();
    void powerCurves();

private:
    QTemporaryDir dir;
    QString drive, bad, reference;
};

namespace {

// A recording of 40 cycles: the box is silent in every tenth from the eighth; Water Temp
// climbs through 80 at cycle 10; the box fills the lambda in volts, never in AFR.
constexpr int kCycles = 40;
bool silent(int i)
{
    return i % 10 == 7;
}
double water(int i)
{
    return 70 + i;
}
double rpm(int i)
{
    return 1000 + 100 * i;
}
double load(int i)
{
    return (i * 13) % 100;
}
double lambda(int i)
{
    return 0.25 + 0.5 * (i % 4);
}

QByteArray recording()
{
    QByteArray out = recordingHeader({"Water Temp", "RPM", "Load", "Lambda"});
    for (int i = 0; i < kCycles; ++i) {
        out += QStringLiteral("2024-05-01T14:03:%1.%2+02:00,%3,")
                   .arg(10 + i / 5)
                   .arg((i % 5) * 200, 3, 10, QLatin1Char('0'))
                   .arg(0.2 * i)
                   .toUtf8();
        out += silent(i)
            ? QByteArray("0,,,,,\n")
            : QStringLiteral("1,%1,%2,%3,%4,\n").arg(water(i)).arg(rpm(i)).arg(load(i)).arg(lambda(i)).toUtf8();
    }
    return out;
}

QProcessEnvironment offscreen()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the program chooses it for an export
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

ProcessResult plotview(QStringList args, const QString &dir, const QString &drive, const QString &bad, const QString &reference)
{
    args.replaceInStrings(QRegularExpression(QStringLiteral("^DRIVE$")), drive);
    args.replaceInStrings(QRegularExpression(QStringLiteral("^BAD$")), bad);
    args.replaceInStrings(QRegularExpression(QStringLiteral("^REF$")), reference);
    args.replaceInStrings(QRegularExpression(QStringLiteral("^OUT")), dir + QStringLiteral("/out"));
    // Its messages and the names in its pictures follow the windows' language; a script
    // reads them in English.
    args << QStringLiteral("--language") << QStringLiteral("en");
    // A configuration folder of the test's own: no car is kept unless a test keeps one.
    QProcessEnvironment env = offscreen();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    return runProcess(QStringLiteral(VINDRA_PLOTVIEW), args, {}, env, 30000);
}

} // namespace

void TestPlotview::initTestCase()
{
    drive = dir.filePath(QStringLiteral("drive.csv"));
    QVERIFY(writeFile(drive, recording()));
    QList<QByteArray> lines = recording().split('\n');
    lines[4].replace(",1,", ",maybe,");
    bad = dir.filePath(QStringLiteral("bad.csv"));
    QVERIFY(writeFile(bad, lines.join('\n')));
    reference = dir.filePath(QStringLiteral("ref.prm"));
    QCOMPARE(runProcess(QStringLiteral(VINDRA_DEMODATA), {QStringLiteral("--reference"), reference}).exitCode, 0);
}

void TestPlotview::exitStatuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // the one line on standard error, its start
    QTest::addColumn<QString>("written"); // the file the export leaves; empty: none
    const auto row = [](const char *name, const QStringList &args, int code, const QString &message,
                        const QString &written) { QTest::newRow(name) << args << code << message << written; };
    row("lanes as PNG", {"DRIVE", "--export", "OUT.png"}, 0, "", "out.png");
    row("shared axis as SVG", {"DRIVE", "--columns", "RPM,Load", "--shared-axis", "--export", "OUT.svg"}, 0, "", "out.svg");
    row("a computed channel as a column",
        {"DRIVE", "--channel", "Power [kW] = RPM * Load / 1000", "--columns", "Power,RPM", "--export", "OUT.pdf"}, 0,
        "", "out.pdf");
    row("scatter, filtered, as CSV",
        {"DRIVE", "--scatter", "RPM,Load,Lambda", "--filter", "Water_Temp >= 80", "--export", "OUT.csv"}, 0, "", "out.csv");
    row("scatter of expressions", {"DRIVE", "--scatter", "RPM / 1000,max(Load,50),Lambda_Volt", "--export", "OUT.png"},
        0, "", "out.png");
    row("a reference's plot", {"REF", "--plot", "rpm", "--export", "OUT.png", "--size", "640x480"}, 0, "", "out.png");
    // The pedal held from cycle 10 (Water Temp 80) on: one pull of each file, RPM 2000 to 4900.
    const QStringList pulls{"--pulls", "--pedal", "Water_Temp >= 80", "--value", "Load"};
    row("pulls of two recordings", QStringList{"DRIVE", "DRIVE"} + pulls + QStringList{"--export", "OUT.svg"}, 0, "", "out.svg");
    row("no pulls found", {"DRIVE", "--pulls", "--pedal", "Water_Temp > 500", "--value", "Load", "--export", "OUT.png"},
        0, "vindra-plotview: no pulls found where Water_Temp > 500", "out.png");
    row("a filter nothing passes",
        {"DRIVE", "--scatter", "RPM,Load,Lambda", "--filter", "Water_Temp > 500", "--export", "OUT.csv"}, 0,
        "vindra-plotview: drive.csv: no row passes the filter", "out.csv");

    row("damaged file", {"BAD", "--export", "OUT.png"}, 1,
        "vindra-plotview: bad.csv: line 5: \"Answered\" is \"maybe\", not 1 or 0", "");
    row("damaged file, scatter", {"BAD", "--scatter", "RPM,Load,Lambda", "--export", "OUT.png"}, 1,
        "vindra-plotview: bad.csv: line 5: ", "");
    row("damaged file among pulls", QStringList{"DRIVE", "BAD"} + pulls + QStringList{"--export", "OUT.png"}, 1,
        "vindra-plotview: bad.csv: line 5: ", "");
    row("cannot be written", {"DRIVE", "--export", "OUT/none/x.png"}, 1, "vindra-plotview: ", "");
    row("unknown column, scatter", {"DRIVE", "--scatter", "RPM,Load,Boost", "--export", "OUT.png"}, 2,
        "vindra-plotview: drive.csv: Z \"Boost\": unknown name \"Boost\" at position 0", "");
    row("unknown name in the filter",
        {"DRIVE", "--scatter", "RPM,Load,Lambda", "--filter", "RPM > 0 && Boost > 1", "--export", "OUT.png"}, 2,
        "vindra-plotview: drive.csv: filter \"RPM > 0 && Boost > 1\": unknown name \"Boost\" at position 11", "");
    row("syntax of the filter", {"DRIVE", "--scatter", "RPM,Load,Lambda", "--filter", "RPM > ", "--export", "OUT.png"},
        2, "vindra-plotview: drive.csv: filter \"RPM > \": ", "");
    row("a channel's fault", {"DRIVE", "--channel", "Bad = RPM * Boost", "--export", "OUT.png"}, 2,
        "vindra-plotview: drive.csv: channel \"Bad\": unknown name \"Boost\" at position 6", "");
    row("unknown column, lines", {"DRIVE", "--columns", "RPM,Boost", "--export", "OUT.png"}, 2,
        "vindra-plotview: drive.csv: no column \"Boost\"", "");
    row("a channel of no shape", {"DRIVE", "--channel", "RPM * 2", "--export", "OUT.png"}, 2, "vindra-plotview: --channel", "");
    row("unknown export format", {"DRIVE", "--export", "OUT.jpeg"}, 2, "vindra-plotview: --export", "");
    row("an export over the recording", {"DRIVE", "--export", "DRIVE"}, 2, "vindra-plotview: --export", "");
    row("a size of no shape", {"DRIVE", "--export", "OUT.png", "--size", "900*600"}, 2, "vindra-plotview: --size", "");
    row("a size too large", {"DRIVE", "--export", "OUT.png", "--size", "90000x600"}, 2, "vindra-plotview: --size", "");
    row("scatter of two", {"DRIVE", "--scatter", "RPM,Load", "--export", "OUT.png"}, 2, "vindra-plotview: --scatter takes", "");
    row("filter without scatter", {"DRIVE", "--filter", "RPM > 0", "--export", "OUT.png"}, 2,
        "vindra-plotview: --filter is for --scatter", "");
    row("scatter and shared axis", {"DRIVE", "--scatter", "RPM,Load,Lambda", "--shared-axis", "--export", "OUT.png"}, 2,
        "vindra-plotview: --scatter shows no lines", "");
    row("pulls without a pedal column", {"DRIVE", "--pulls", "--export", "OUT.png"}, 2,
        "vindra-plotview: drive.csv: --pedal \"Wide_open_Trottle == 1\": unknown name \"Wide_open_Trottle\"", "");
    row("pulls of an unknown value", {"DRIVE", "--pulls", "--pedal", "Water_Temp >= 80", "--export", "OUT.png"}, 2,
        "vindra-plotview: drive.csv: --value \"Ignition_Time\": unknown name \"Ignition_Time\" at position 0", "");
    row("pulls exported over a file shown", QStringList{"BAD", "DRIVE"} + pulls + QStringList{"--export", "DRIVE"}, 2,
        "vindra-plotview: --export", "");
    row("pulls of a reference", {"REF", "--pulls", "--export", "OUT.png"}, 2, "vindra-plotview: --pulls is for recordings", "");
    row("two files without pulls", {"DRIVE", "DRIVE", "--export", "OUT.png"}, 2, "vindra-plotview: one file at a time", "");
    row("a value without pulls", {"DRIVE", "--value", "Load", "--export", "OUT.png"}, 2,
        "vindra-plotview: --value and --pedal are for --pulls", "");
    row("scatter of a reference", {"REF", "--scatter", "RPM,Load,Lambda", "--export", "OUT.png"}, 2,
        "vindra-plotview: --scatter is for a recording", "");
    // Power and torque need a car; the car's options go with them alone; the speed must fit.
    row("power without a car", {"DRIVE", "--pulls", "--value", "Power", "--export", "OUT.png"}, 2,
        "vindra-plotview: --mass KG is needed for Power", "");
    row("a car without power", {"DRIVE", "--pulls", "--value", "Load", "--mass", "1200", "--export", "OUT.png"}, 2,
        "vindra-plotview: --mass, --cda, --crr, --pressure and --speed are for --pulls --value Power or Torque", "");
    row("torque of a drive without speed",
        {"DRIVE", "--pulls", "--pedal", "Water_Temp >= 80", "--value", "Torque", "--mass", "1200", "--export", "OUT.png"},
        2, "vindra-plotview: drive.csv: --speed \"Road_Speed\": unknown name", "");
}

// Every outcome as a script meets it: the exit status, at most one line on standard error
// (the one named), and the file written only on success.
void TestPlotview::exitStatuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QString, written);
    for (const QString &name : QDir(dir.path()).entryList({QStringLiteral("out*")}, QDir::Files))
        QFile::remove(dir.filePath(name));
    const ProcessResult r =
        plotview(args + QStringList{QStringLiteral("--language"), QStringLiteral("en")}, dir.path(), drive, bad, reference);
    QVERIFY2(r.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err)));
    if (message.isEmpty())
        QVERIFY2(r.err.isEmpty() || !r.err.contains(QStringLiteral("vindra-plotview")), qPrintable(r.err));
    else
        QVERIFY2(r.err.startsWith(message) && r.err.count(QLatin1Char('\n')) == 1, qPrintable(r.err));
    const QStringList left = QDir(dir.path()).entryList({QStringLiteral("out*")}, QDir::Files);
    QCOMPARE(left, written.isEmpty() ? QStringList() : QStringList{written});
    if (!written.isEmpty())
        QVERIFY(QFileInfo(dir.filePath(written)).size() > 0);
    QCOMPARE(readFile(drive), recording()); // the recording itself never written to
}

void TestPlotview::picturesReadBack_data()
{
    QTest::addColumn<QStringList>("view");
    const QStringList lanes{"DRIVE", "--columns", "RPM,Load,Water Temp"};
    const QStringList shared{"DRIVE", "--columns", "RPM,Load", "--shared-axis"};
    const QStringList scatter{"DRIVE", "--scatter", "RPM,Load,Lambda"};
    const QStringList plot{"REF", "--plot", "fullload"};
    const QStringList pulls{"DRIVE", "DRIVE", "--pulls", "--pedal", "Water_Temp >= 80", "--value", "Load"};
    for (const auto &[name, view] :
         {std::pair{"lanes", lanes}, {"shared axis", shared}, {"scatter", scatter}, {"a plot command", plot}, {"pulls", pulls}})
        QTest::newRow(name) << view;
}

// Each view exported in each format at a size of its own, read back: the PNG of that size
// and not blank, the SVG well-formed and drawable at that size, the PDF one page of its
// proportions.
void TestPlotview::picturesReadBack()
{
    QFETCH(QStringList, view);
    const QSize size(1000, 640);
    for (const QString &format : {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")}) {
        const QString out = dir.filePath(QStringLiteral("picture.") + format);
        QFile::remove(out);
        const ProcessResult r =
            plotview(view + QStringList{"--export", out, "--size", "1000x640"}, dir.path(), drive, bad, reference);
        QVERIFY2(r.exitCode == 0, qPrintable(format + ": " + r.err));
        if (format == QLatin1String("png")) {
            const QImage image(out);
            QCOMPARE(image.size(), size);
            // More than a background and a frame: the lines or marks in their colours.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() > 6, qPrintable(QString::number(colours.size())));
        } else if (format == QLatin1String("svg")) {
            QFile file(out);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            int drawn = 0;
            QString root;
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement) {
                    if (root.isEmpty())
                        root = xml.name().toString();
                    drawn += xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline")
                        || xml.name() == QLatin1String("image");
                }
            }
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            QCOMPARE(root, QStringLiteral("svg"));
            QVERIFY(drawn > 0);
            QSvgRenderer svg(out);
            QVERIFY(svg.isValid());
            QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), size));
        } else {
            const ProcessResult info = runProcess(QStringLiteral("pdfinfo"), {out});
            QVERIFY2(info.exitCode == 0, qPrintable(info.err));
            QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info.out));
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info.out);
            QVERIFY2(m.hasMatch(), qPrintable(info.out));
            QVERIFY2(std::abs(m.captured(1).toDouble() / m.captured(2).toDouble() - 1000.0 / 640) < 0.02,
                     qPrintable(info.out));
        }
    }
}

// The CSV of the time plots is what the window's "Save data as CSV…" writes of the same
// view; the CSV of a scatter holds one row per point shown, X, Y and Z under a header
// naming them: the rows that pass the filter and hold all three, none from a silent cycle.
void TestPlotview::csvIsTheDataShown()
{
    const QString lines = dir.filePath(QStringLiteral("lines.csv"));
    ProcessResult r = plotview({"DRIVE", "--columns", "RPM,Load", "--export", lines}, dir.path(), drive, bad, reference);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    TWinPlotForm window;
    QVERIFY(window.openRecording(drive, QStringLiteral("RPM,Load")));
    QCOMPARE(readFile(lines), visibleDataCsv(window.GrafView()->model()));
    QVERIFY(readFile(lines).contains("RPM [RPM],0.2,1100"));

    const QString points = dir.filePath(QStringLiteral("points.csv"));
    r = plotview({"DRIVE", "--scatter", "RPM,Load,Lambda", "--filter", "Water_Temp >= 80", "--export", points},
                 dir.path(), drive, bad, reference);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QList<QByteArray> rows = readFile(points).trimmed().split('\n');
    QVERIFY(!rows.isEmpty());
    // The header names X, Y and Z by their columns; the rows hold them in that order, from
    // the column of X on.
    const QList<QByteArray> header = rows.takeFirst().split(',');
    const qsizetype first =
        std::find_if(header.cbegin(), header.cend(), [](const QByteArray &f) { return f.contains("RPM"); }) - header.cbegin();
    QVERIFY2(first + 2 < header.size() && header[first + 1].contains("Load [%]") && header[first + 2].contains("Lambda [Volt]"),
             header.join(',').constData());
    QSet<QByteArray> expected;
    for (int i = 10; i < kCycles; ++i) {
        if (!silent(i))
            expected.insert(QByteArray::number(rpm(i)) + ',' + QByteArray::number(load(i)) + ','
                            + QByteArray::number(lambda(i)));
    }
    QSet<QByteArray> got;
    for (const QByteArray &row : std::as_const(rows))
        got.insert(row.split(',').mid(first, 3).join(','));
    QCOMPARE(rows.size(), expected.size());
    QCOMPARE(got, expected);

    // A pull's line: RPM and the value of each answered row of the pull, in order.
    const QString pulled = dir.filePath(QStringLiteral("pulls.csv"));
    r = plotview({"DRIVE", "--pulls", "--pedal", "Water_Temp >= 80", "--value", "Load", "--export", pulled}, dir.path(),
                 drive, bad, reference);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    rows = readFile(pulled).trimmed().split('\n');
    QCOMPARE(rows.takeFirst(), QByteArray("series,X (RPM),Y (Load [%])"));
    QList<QByteArray> expectedRows;
    // Named by the clock time of its first row (cycle 10) as the recording wrote it
    // (2024-05-01T14:03:12+02:00), whatever this machine's time zone.
    const QByteArray clock = "14:03:12";
    for (int i = 10; i < kCycles; ++i) {
        if (!silent(i))
            expectedRows << "drive.csv " + clock + ',' + QByteArray::number(rpm(i)) + ',' + QByteArray::number(load(i));
    }
    QCOMPARE(rows, expectedRows);
}

// An export onto a file that a recording (another process) is writing is refused with one
// line and exit status 1; the recording goes on in its file, every row of it kept.
void TestPlotview::exportOntoARecordingInProgress()
{
    const QString live = dir.filePath(QStringLiteral("live.csv"));
    QProcess recorder;
    recorder.start(QStringLiteral(VINDRA_RECORD_HELPER),
                   {QStringLiteral("--out"), live, QStringLiteral("--cycles"), QStringLiteral("0"),
                    QStringLiteral("--interval"), QStringLiteral("20")});
    QVERIFY2(recorder.waitForStarted(), qPrintable(recorder.errorString()));
    QByteArray out;
    const auto rowsReported = [&] {
        out += recorder.readAllStandardOutput();
        const QList<QByteArray> lines = out.trimmed().split('\n');
        return lines.isEmpty() || !lines.last().startsWith("row ") ? 0 : lines.last().mid(4).toInt();
    };
    const auto waitForRows = [&](int rows) {
        QElapsedTimer t;
        t.start();
        while (rowsReported() < rows && recorder.state() == QProcess::Running && t.elapsed() < 20000)
            recorder.waitForReadyRead(100);
        return rowsReported() >= rows;
    };
    QVERIFY(waitForRows(3));
    for (const QString &format : {QStringLiteral("csv"), QStringLiteral("png")}) {
        const QString target = format == QLatin1String("csv") ? live : dir.filePath(QStringLiteral("live-link.png"));
        if (format == QLatin1String("png"))
            QVERIFY(QFile::link(live, target)); // by another name of the same file
        const ProcessResult r = plotview({"DRIVE", "--export", target, "--language", "en"}, dir.path(), drive, bad, reference);
        QVERIFY2(r.exitCode == 1, qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err)));
        QCOMPARE(r.err,
                 QStringLiteral("vindra-plotview: Cannot save %1: %1 is a recording being written, and is not "
                                "replaced while it is\n")
                     .arg(target));
    }
    const int reported = rowsReported();
    QVERIFY(waitForRows(reported + 3)); // it goes on
    recorder.kill();
    QVERIFY(recorder.waitForFinished());
    const int rows = rowsReported();
    const TDriveRead read = readDrive(live);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QVERIFY2(read.drive->rowCount() >= rows,
             qPrintable(QStringLiteral("%1 rows, %2 reported").arg(read.drive->rowCount()).arg(rows)));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*live*")}, QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// --pulls --value Power and Torque: each pull's curve at every 100 RPM, for a car that
// gains 18 km/h a second without drag or rolling resistance (P = m * a * v); the car from
// the options, then from the configuration's car.json.
void TestPlotview::powerCurves()
{
    QByteArray bytes = recordingHeader({"RPM", "Road Speed", "Wide open Trottle"});
    for (int i = 0; i <= 20; ++i) {
        const double kmh = 36 + 3.6 * std::clamp(i - 2, 0, 16);
        bytes += QStringLiteral("2024-05-01T14:03:%1.%2+02:00,%3,1,%4,%5,%6\n")
                     .arg(10 + i / 5)
                     .arg((i % 5) * 200, 3, 10, QLatin1Char('0'))
                     .arg(0.2 * i)
                     .arg(kmh * 40)
                     .arg(kmh)
                     .arg(i >= 2 && i <= 18 ? 1 : 0)
                     .toLatin1();
    }
    const QString pull = dir.filePath(QStringLiteral("pull.csv"));
    QVERIFY(writeFile(pull, bytes));
    const auto check = [&](const QStringList &options, bool torque, double mass) {
        const QString out = dir.filePath(QStringLiteral("curve.csv"));
        const ProcessResult r =
            plotview(QStringList{pull, "--pulls", "--value", torque ? "Torque" : "Power", "--export", out} + options,
                     dir.path(), drive, bad, reference);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QList<QByteArray> rows = readFile(out).trimmed().split('\n');
        QCOMPARE(rows.takeFirst(),
                 torque ? QByteArray("series,X (RPM),Y (Torque [Nm])") : QByteArray("series,X (RPM),Y (Power [kW])"));
        // 36 to 93.6 km/h: 1440 to 3744 RPM, a point at every 100 from 1500.
        QCOMPARE(rows.size(), 23);
        for (int k = 0; k < rows.size(); ++k) {
            const QList<QByteArray> f = rows[k].split(',');
            const double rpm = 1500 + 100 * k;
            QCOMPARE(f[1].toDouble(), rpm);
            const double kw = mass * 5 * (rpm / 40 / 3.6) / 1000;
            const double expected = torque ? kw * 1000 / (2 * M_PI * rpm / 60) : kw;
            QVERIFY2(std::abs(f[2].toDouble() - expected) <= 0.001 * expected, rows[k].constData());
        }
    };
    check({"--mass", "1000", "--cda", "0", "--crr", "0"}, false, 1000);
    check({"--mass", "1000", "--cda", "0", "--crr", "0"}, true, 1000);
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("config/vindra"))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("config/vindra/car.json")), R"({"car": {"mass": 1500, "cda": 0, "crr": 0}})"));
    check({}, false, 1500);
    QFile::remove(dir.filePath(QStringLiteral("config/vindra/car.json")));
}

QTEST_MAIN(TestPlotview)
#include "tst_plotview.moc"
