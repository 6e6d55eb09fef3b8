// The markers of a recording: the automatic ones cycle by cycle (knocks, values leaving
// their band), the user's markers with notes typed while the rows go on, what the reader
// (held against its oracle) makes of a Marker field (a late note back at its marker, long notes cut, the guard against
// spreadsheet formulas taken off), and the table of bands kept as JSON.

#include "../shared/movingstatus.h"
#include "../shared/recordingoracle.h"
#include "../shared/testfiles.h"
#include "automarkers.h"
#include "cyclerows.h"
#include "driveread.h"
#include "recordingformat.h"
#include "recordingmarkers.h"
#include "statuslimits.h"
#include "textformats.h"
#include "threadedrecordingwriter.h"

#include <QTemporaryDir>
#include <QTest>

class TestRecordingMarkers : public QObject
{
    Q_OBJECT
private slots:
    void automaticMarkers_data();
    void automaticMarkers();
    void userMarkersWithNotes();
    void markerFieldsRead_data();
    void markerFieldsRead();
    void formulaGuard_data();
    void formulaGuard();
    void limitsFile_data();
    void limitsFile();
};

namespace {

int column(const char *name)
{
    const int c = statusColumnNamed(QLatin1String(name));
    Q_ASSERT(c >= 0);
    return c;
}

// A cycle written "knock1 knock2 water kl87", or "-" for one without an answer.
std::pair<bool, TStatusValues> cycleOf(const QString &text)
{
    TStatusValues v = noStatusValues();
    if (text == QLatin1String("-"))
        return {false, v};
    const QStringList n = text.split(QLatin1Char(' '));
    v[size_t(column("Knock Sensor 1"))] = n[0].toDouble();
    v[size_t(column("Knock Sensor 2"))] = n[1].toDouble();
    v[size_t(column("Water Temp [Gr C]"))] = n[2].toDouble();
    v[size_t(column("KL87 Voltage [Volt]"))] = n[3].toDouble();
    return {true, v};
}

// The markers the reader gives for the recording `csv`, each as "row|text", checked to be
// the same as its oracle's and however many threads read it.
QStringList markersReadFrom(const QByteArray &csv)
{
    const TOracleRead oracle = oracleReadRecording(csv);
    if (!oracle.ok())
        return {"oracle: " + oracle.error};
    QStringList got;
    for (const TDriveMarker &m : oracle.recording.markers)
        got << QStringLiteral("%1|%2").arg(m.row).arg(m.text);
    for (const int threads : {1, 2}) {
        const TDriveRead drive = parseDrive(csv, threads);
        if (!drive.ok())
            return {"drive: " + drive.error};
        QStringList again;
        for (const TDriveMarker &m : drive.drive->markers)
            again << QStringLiteral("%1|%2").arg(m.row).arg(m.text);
        if (again != got)
            return {"the reader and its oracle differ", got.join(" / "), again.join(" / ")};
    }
    return got;
}

// The last field of a CSV line (without its line end): the Marker field as the file holds
// it, quotes and all.
QByteArray markerField(const QByteArray &line)
{
    if (!line.endsWith('"'))
        return line.mid(line.lastIndexOf(',') + 1);
    // Back to the quote that opens the field: the first of a run of quotes after a comma
    // whose length is odd.
    qsizetype at = line.size() - 2;
    for (; at > 0; --at) {
        if (line[at] != '"' || line[at - 1] != ',')
            continue;
        qsizetype run = 0;
        while (at + run < line.size() && line[at + run] == '"')
            ++run;
        if (run % 2 == 1)
            break;
    }
    return line.mid(at);
}

} // namespace

// Under the default bands (water up to 100, terminal 87 from 10 to 18 V).
void TestRecordingMarkers::automaticMarkers_data()
{
    QTest::addColumn<QStringList>("cycles");
    QTest::addColumn<QStringList>("markers"); // each cycle's marker text

    QTest::newRow("knock rises, never on the first answered cycle")
        << QStringList{"-", "5 7 90 14", "5 7 90 14", "6 7 90 14", "6 9 90 14", "7 8 90 14"}
        << QStringList{"", "", "", "Knock 1", "Knock 2", "Knock 1"};
    QTest::newRow("a silent cycle compares with the last answered one")
        << QStringList{"1 1 90 14", "-", "-", "2 1 90 14", "-", "2 1 90 14"}
        << QStringList{"", "", "", "Knock 1", "", ""};
    QTest::newRow("one marker per crossing")
        << QStringList{"0 0 99 14", "0 0 101 14", "0 0 104 14", "0 0 100 14", "0 0 100.5 14", "-", "0 0 102 14"}
        << QStringList{"", "Grænse: Water Temp", "", "", "Grænse: Water Temp", "", ""};
    QTest::newRow("outside both ends of a band")
        << QStringList{"0 0 90 9.9", "0 0 90 18.1", "0 0 90 14", "0 0 90 10", "0 0 90 18"}
        << QStringList{"Grænse: KL87 Voltage", "", "", "", ""};
    QTest::newRow("several notes in one row")
        << QStringList{"0 0 90 14", "1 1 101 19"}
        << QStringList{"", "Knock 1; Knock 2; Grænse: Water Temp; Grænse: KL87 Voltage"};
}

void TestRecordingMarkers::automaticMarkers()
{
    QFETCH(QStringList, cycles);
    QFETCH(QStringList, markers);
    TAutoMarkers auto_;
    auto_.setLimits(defaultStatusLimits());
    QStringList got;
    for (const QString &c : cycles) {
        const auto [answered, values] = cycleOf(c);
        got << joinMarkerNotes(auto_.next(answered, values));
    }
    QCOMPARE(got, markers);
}

// Markers placed while a recording runs: each marked row is written at once with
// "Markør <n>", no row waits for a note, and a note set later goes on the next row as
// "Markør <n>: <note>" (one a row, after any note of that row's own marker; the last one,
// set as the recording stops, onto the last row). Both readers show every note at its
// marker.
void TestRecordingMarkers::userMarkersWithNotes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("markers.csv");
    QByteArray record(kStatusRecordSize, '\0');
    const auto setKnock1 = [&](int count) { record[71] = char(count); };
    TThreadedRecordingWriter w;
    TCycleRows rows; // the cycles as the monitor hands them over, with their automatic markers
    const auto addCycle = [&](bool answered, QByteArrayView r) { w.addRow(rows.cycleRow(answered, r, w.elapsedMs())); };
    QCOMPARE(w.placeMarker(), 0); // no recording: nothing placed
    QVERIFY(w.start(path));
    addCycle(true, record);            // row 0
    const int first = w.placeMarker(); // on row 1
    QCOMPARE(w.placeMarker(), first);  // pressed twice before the row: one marker
    setKnock1(1);
    addCycle(true, record);        // row 1: Knock 1 and the marker
    addCycle(false, {});           // row 2
    QTRY_COMPARE(w.rowCount(), 3); // the note is still being typed: no row waits for it
    QCOMPARE(markerField(readFile(path).split('\n').value(2)), QByteArray("Knock 1; Markør 1"));
    w.setMarkerNote(first, "pinger, \"lidt\"\nved 4000");
    addCycle(true, record); // row 3: the note of marker 1
    const int second = w.placeMarker();
    w.setMarkerNote(second, "  "); // a blank note, set before its row came: none
    addCycle(true, record);        // row 4
    const int third = w.placeMarker();
    addCycle(true, record); // row 5
    w.setMarkerNote(third, "=HYPERLINK(\"http://x\")");
    const int fourth = w.placeMarker();
    w.setMarkerNote(fourth, "tidlig");
    addCycle(true, record);         // row 6: marker 4 with its note; marker 3's waits a row
    addCycle(true, record);         // row 7: the note of marker 3
    w.setMarkerNote(first, "igen"); // set already: nothing more
    w.setMarkerNote(9, "aldrig");   // never placed: nothing
    const int fifth = w.placeMarker();
    addCycle(true, record); // row 8, the last
    w.setMarkerNote(fifth, "sidst");
    QCOMPARE((QList<int>{first, second, third, fourth, fifth}), (QList<int>{1, 2, 3, 4, 5}));
    QVERIFY(w.stop());
    QCOMPARE(w.rowCount(), 9);

    // The file as it was written: a user's note begins with its marker's number, so no
    // spreadsheet takes it for a formula.
    const QList<QByteArray> lines = readFile(path).split('\n');
    QCOMPARE(lines.size(), 11); // header, nine rows, nothing after the last line end
    QList<QByteArray> fields;
    for (int row = 0; row < 9; ++row)
        fields << markerField(lines[row + 1]);
    QCOMPARE(fields,
             (QList<QByteArray>{"", "Knock 1; Markør 1", "", "\"Markør 1: pinger, \"\"lidt\"\" ved 4000\"", "Markør 2", "Markør 3",
                                "Markør 4: tidlig", "\"Markør 3: =HYPERLINK(\"\"http://x\"\")\"", "Markør 5: sidst"}));

    // Read back from the file, by the reader and its oracle: each note at its marker.
    QCOMPARE(markersReadFrom(readFile(path)),
             (QStringList{"1|Knock 1; Markør 1: pinger, \"lidt\" ved 4000", "4|Markør 2",
                          "5|Markør 3: =HYPERLINK(\"http://x\")", "6|Markør 4: tidlig", "8|Markør 5: sidst"}));
    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.drive->answered, (std::vector<quint8>{1, 1, 0, 1, 1, 1, 1, 1, 1}));
    QCOMPARE(read.drive->markerOf(5), QString("Markør 3: =HYPERLINK(\"http://x\")"));
    // The file read a chunk at a time gives the markers of its bytes read whole.
    QCOMPARE(read.drive->markers, oracleReadRecording(readFile(path)).recording.markers);
}

// What the reader makes of a recording's Marker fields, as they stand in the file.
void TestRecordingMarkers::markerFieldsRead_data()
{
    QTest::addColumn<QList<QByteArray>>("fields"); // per row, as written between the commas
    QTest::addColumn<QStringList>("markers");      // "row|text"

    const QString x200 = QString(200, 'x');
    const QString ellipsis = QString(QChar(0x2026));
    QStringList knocks;
    for (int i = 0; i < 70; ++i)
        knocks << QStringLiteral("Knock %1").arg(i % 2 + 1);
    const QStringList kept = knocks.mid(0, kMostMarkerNotes);

    QTest::newRow("a note back at its marker") << QList<QByteArray>{"", "Markør 1", "", "Knock 1; Markør 1: ved 4000"}
                                               << QStringList{"1|Markør 1: ved 4000", "3|Knock 1"};
    QTest::newRow("beside the next marker, whose note comes later")
        << QList<QByteArray>{"Markør 1", "Markør 2; Markør 1: a", "", "Markør 2: b"}
        << QStringList{"0|Markør 1: a", "1|Markør 2: b"};
    QTest::newRow("a note that holds \"; \" and \"Markør\"")
        << QList<QByteArray>{"Markør 1", "Grænse: RPM; Markør 1: x; Markør 2: y"}
        << QStringList{"0|Markør 1: x; Markør 2: y", "1|Grænse: RPM"};
    QTest::newRow("no marker before it: the note stays") << QList<QByteArray>{"Markør 2", "Markør 3: c", "Markør 3"}
                                                         << QStringList{"0|Markør 2", "1|Markør 3: c", "2|Markør 3"};
    QTest::newRow("a second note of one marker stays on its row")
        << QList<QByteArray>{"Markør 1", "Markør 1: a", "Markør 1: b"} << QStringList{"0|Markør 1: a", "2|Markør 1: b"};
    QTest::newRow("a number that only begins the same")
        << QList<QByteArray>{"Markør 1", "Markør 12: z"} << QStringList{"0|Markør 1", "1|Markør 12: z"};
    QTest::newRow("guards taken off")
        << QList<QByteArray>{"'=1+2", "\"'+cmd|' /C calc'!A0\"", "'''citat", "'-", "-2", "'Markør 1"}
        << QStringList{"0|=1+2", "1|+cmd|' /C calc'!A0", "2|''citat", "3|-", "4|-2", "5|Markør 1"};
    QTest::newRow("a guarded late note") << QList<QByteArray>{"Markør 1", "'Markør 1: @SUM(A1)"}
                                         << QStringList{"0|Markør 1: @SUM(A1)"};
    QTest::newRow("control characters and blanks")
        << QList<QByteArray>{"\" \tto\x1blinjer \"", "\"\r\""} << QStringList{"0|to linjer"};
    QTest::newRow("a long note cut, and put back at its marker")
        << QList<QByteArray>{"Markør 1", ("Markør 1: " + x200 + "yyyy").toUtf8()}
        << QStringList{"0|Markør 1: " + x200 + ellipsis};
    QTest::newRow("a note of 200 kept whole")
        << QList<QByteArray>{("Knock 1; Markør 3: " + x200).toUtf8()} << QStringList{"0|Knock 1; Markør 3: " + x200};
    QTest::newRow("a long foreign note cut") << QList<QByteArray>{QByteArray(5000, 'y') + "; kort"}
                                             << QStringList{"0|" + QString(200, 'y') + ellipsis + "; kort"};
    QTest::newRow("no more notes than a row has")
        << QList<QByteArray>{knocks.join("; ").toUtf8(), (knocks.join("; ") + "; Markør 1: n").toUtf8()}
        << QStringList{"0|" + kept.join("; ") + "; " + ellipsis, "1|" + kept.join("; ") + "; " + ellipsis + "; Markør 1: n"};
}

void TestRecordingMarkers::markerFieldsRead()
{
    QFETCH(QList<QByteArray>, fields);
    QFETCH(QStringList, markers);
    const QDateTime start(QDate(2024, 5, 1), QTime(14, 3, 22, 123), Qt::OffsetFromUTC, 7200);
    QByteArray csv = csvHeader();
    for (int cycle = 0; cycle < fields.size(); ++cycle) {
        QByteArray row = csvRow(movingRecordingRow(cycle, start.addMSecs(200 * cycle), 200 * cycle));
        QVERIFY(row.endsWith(",\n"));
        row.chop(1);
        csv += row + fields[cycle] + '\n';
    }
    QCOMPARE(markersReadFrom(csv), markers);
}

// A note that a spreadsheet would run as a formula is written with a ' in front in CSV,
// and so is one that begins with ' itself; the reader gives the note back as it was
// (cleaned of control characters), and JSON lines keep it as it is.
void TestRecordingMarkers::formulaGuard_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QByteArray>("field"); // in the CSV
    QTest::addColumn<QString>("read");     // by either reader, and in JSON lines

    QTest::newRow("=") << "=HYPERLINK(\"http://x\",\"y\")" << QByteArray("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"")
                       << "=HYPERLINK(\"http://x\",\"y\")";
    QTest::newRow("+") << "+cmd|' /C calc'!A0" << QByteArray("'+cmd|' /C calc'!A0") << "+cmd|' /C calc'!A0";
    QTest::newRow("-") << "-2+3" << QByteArray("'-2+3") << "-2+3";
    QTest::newRow("@") << "@SUM(A1)" << QByteArray("'@SUM(A1)") << "@SUM(A1)";
    QTest::newRow("tab and CR before =") << "\t\r=1" << QByteArray("'=1") << "=1";
    QTest::newRow("' itself") << "'kun tekst" << QByteArray("''kun tekst") << "'kun tekst";
    QTest::newRow("'' itself") << "''" << QByteArray("'''") << "''";
    QTest::newRow("= inside") << "a=b; -c" << QByteArray("a=b; -c") << "a=b; -c";
    QTest::newRow("a knock") << "Knock 1" << QByteArray("Knock 1") << "Knock 1";
}

void TestRecordingMarkers::formulaGuard()
{
    QFETCH(QString, note);
    QFETCH(QByteArray, field);
    QFETCH(QString, read);
    const QDateTime start(QDate(2024, 5, 1), QTime(14, 3, 22, 123), Qt::OffsetFromUTC, 7200);
    QByteArray csv = csvHeader();
    for (int cycle = 0; cycle < 3; ++cycle) {
        TRecordingRow row = movingRecordingRow(cycle, start.addMSecs(200 * cycle), 200 * cycle);
        if (cycle == 1) {
            row.marker = note;
            QCOMPARE(markerField(csvRow(row).chopped(1)), field);
            const QByteArray json = jsonLine(row);
            QVERIFY2(json.endsWith(",\"Marker\":" + jsonString(read) + "}\n"), json.right(60).constData());
        }
        csv += csvRow(row);
    }
    QCOMPARE(markersReadFrom(csv), QStringList{"1|" + read});
}

void TestRecordingMarkers::limitsFile_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");     // a part of it; empty: none
    QTest::addColumn<QStringList>("bands"); // "column low high" for every value with limits, "-" for none

    QTest::newRow("a table") << QByteArray(R"({"limits": {"RPM [RPM]": {"high": 6500}, "Lambda [AFR]": {"low": 11.5, "high": 15}}})")
                             << QString() << QStringList{"Lambda [AFR] 11.5 15", "RPM [RPM] - 6500"};
    QTest::newRow("an empty table: no limits at all") << QByteArray(R"({"limits": {}})") << QString() << QStringList();
    QTest::newRow("wrong entries left out")
        << QByteArray(R"({"limits": {"RPM [RPM]": {"low": 7000, "high": 6500}, "Oil [Gr C]": {"high": 1},
                         "Load [%]": {"high": "90"}, "Dwell [deg]": {"low": 40}}})")
        << "Load [%], Oil [Gr C], RPM [RPM]" << QStringList{"Dwell [deg] 40 -"};
    QTest::newRow("no JSON: the defaults") << QByteArray("{\"limits\": ") << "ikke JSON"
                                           << QStringList{"Water Temp [Gr C] - 100", "KL87 Voltage [Volt] 10 18"};
    QTest::newRow("no table: the defaults")
        << QByteArray("[1, 2]") << "ingen tabel" << QStringList{"Water Temp [Gr C] - 100", "KL87 Voltage [Volt] 10 18"};
}

// A table read from its JSON, and a table saved and read back the same.
void TestRecordingMarkers::limitsFile()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QFETCH(QStringList, bands);
    const TStatusLimitsRead read = parseStatusLimits(json);
    QVERIFY2(error.isEmpty() ? read.error.isEmpty() : read.error.contains(error), qPrintable(read.error));
    QStringList got;
    const auto number = [](const std::optional<double> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    for (int c = 0; c < kStatusColumnCount; ++c) {
        const TStatusLimit &l = read.limits[size_t(c)];
        if (l.isSet())
            got << QStringLiteral("%1 %2 %3").arg(statusColumns()[size_t(c)].name, number(l.low), number(l.high));
    }
    std::sort(got.begin(), got.end());
    std::sort(bands.begin(), bands.end());
    QCOMPARE(got, bands);

    QTemporaryDir dir;
    const QString path = dir.filePath("config/vindra/limits.json");
    QCOMPARE(loadStatusLimits(path).limits, defaultStatusLimits()); // no file yet
    QCOMPARE(saveStatusLimits(read.limits, path), QString());
    const TStatusLimitsRead back = loadStatusLimits(path);
    QCOMPARE(back.error, QString());
    QCOMPARE(back.limits, read.limits);
}

QTEST_GUILESS_MAIN(TestRecordingMarkers)
#include "tst_recordingmarkers.moc"
