// The reader of a recording: it reads back exactly what the writer wrote, refuses a file
// that is not a recording or is damaged with the line it is on, and reads every complete
// row of a recording cut short.

#include "../shared/movingstatus.h"
#include "../shared/recordvalues.h"
#include "../shared/testfiles.h"
#include "driveread.h"
#include "recordingmarkers.h"
#include "recordingwriter.h"
#include "textformats.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// QtTest runs each private slot as a test; a slot ending in _data fills the table of rows that its
// namesake runs once per row, reading them with QFETCH.
class TestRecordingReader : public QObject
{
    Q_OBJECT

private slots:
    void readsBackWhatTheWriterWrote();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void recordingCutShort_data();
    void recordingCutShort();
    void acceptsASpreadsheetsResave();
    void columnsNamed();
    void markersReadBack_data();
    void markersReadBack();
    void recordingWithoutMarkers();
};

namespace {

// Header and five rows of a moving recording, 200 ms apart; the row on line 5 is silent.
QByteArray fiveRows()
{
    // Offset 7200 s is UTC+02:00, so the five rows are stamped 0, 200, 400, 600 and 800 ms after
    // 14:03:22.123 at that offset.
    const QDateTime start(QDate(2024, 5, 1), QTime(14, 3, 22, 123), Qt::OffsetFromUTC, 7200);
    QByteArray out = csvHeader();
    for (int cycle = 0; cycle < 5; ++cycle)
        out += csvRow(movingRecordingRow(cycle, start.addMSecs(200 * cycle), 200 * cycle));
    return out;
}

// The text ends in '\n', so split leaves an empty last piece, which is dropped: "a\nb\n" gives
// ["a", "b"]; without that final line end the real last line would be lost instead.
QList<QByteArray> linesOf(const QByteArray &csv)
{
    QList<QByteArray> lines = csv.split('\n');
    lines.removeLast();
    return lines;
}

// Undoes linesOf, putting the final line end back so the result is again a complete file.
QByteArray joined(const QList<QByteArray> &lines)
{
    return lines.join('\n') + '\n';
}

// fiveRows() with one field of one line (both counted from 1) replaced.
QByteArray withField(int line, int field, const QByteArray &text)
{
    // Splitting at ',' ignores quotes; text holding a comma ("note,1") therefore adds a field once
    // joined again.
    QList<QByteArray> lines = linesOf(fiveRows());
    QList<QByteArray> fields = lines[line - 1].split(',');
    fields[field - 1] = text;
    lines[line - 1] = fields.join(',');
    return joined(lines);
}

// Time, Elapsed and Answered are fields 1 to 3, and RPM is the 11th value, so 3 + 11 = 14; it is
// value column 10 counted from 0, as columnsNamed(" RPM ") expects.
constexpr int kRpmField = 14; // Time, Elapsed, Answered, then RPM is the 11th value

} // namespace

void TestRecordingReader::readsBackWhatTheWriterWrote()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("drive.csv");
    // The clocks go forward an hour a third of the way, and the last third is recorded on
    // the other side of the Atlantic: the times must still come back exact.
    const QDateTime winter(QDate(2024, 3, 31), QTime(1, 59, 0, 7), Qt::OffsetFromUTC, 3600);
    TRecordingWriter writer;
    QVERIFY(writer.start(path));
    std::vector<qint64> stamps;
    // 700 / 3 = 233 and 2 * 700 / 3 = 466: cycles 0–232 keep +01:00, 233–465 are shown at +02:00
    // and 466–699 at -03:30, all the same instants.
    constexpr int kCycles = 700;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        // The cycle % 3 extra milliseconds keep elapsed off whole steps: cycle 4 is 800 + 1 = 801
        // ms, read back as 0.801 s.
        const QDateTime t = winter.addMSecs(200 * cycle + cycle % 3);
        const TRecordingRow c =
            movingRecordingRow(cycle, cycle < kCycles / 3 ? t : t.toOffsetFromUtc(cycle < 2 * kCycles / 3 ? 7200 : -12600),
                               200 * cycle + cycle % 3);
        // Milliseconds since the epoch do not depend on the offset shown, so this compares
        // instants while the file's text carries three different offsets.
        stamps.push_back(c.time.toMSecsSinceEpoch());
        QVERIFY(writer.addRow(c));
    }
    QVERIFY(writer.stop());

    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    const TDrive &rec = *read.drive;
    // mid(3, kStatusColumnCount) leaves out Time, Elapsed and Answered and anything after the
    // value columns, which the reader keeps apart from its named columns.
    QCOMPARE(rec.names(), recordingColumnNames().mid(3, kStatusColumnCount));
    QCOMPARE(rec.rowCount(), kCycles);
    QVERIFY(!rec.lastRowCut);
    for (int row = 0; row < kCycles; ++row) {
        QCOMPARE(rec.times[row], stamps[row]);
        QCOMPARE(rec.seconds[row], (200 * row + row % 3) / 1000.0);
        // Silent rows must read back as Answered 0 with the no-value set, not as zeros.
        QCOMPARE(rec.answered[row], quint8(movingStatusSilent(row) ? 0 : 1));
        const TStatusValues expected = movingStatusSilent(row) ? noStatusValues() : statusValues(movingStatusRecord(row));
        for (int c = 0; c < kStatusColumnCount; ++c)
            QVERIFY2(sameValue(rec.columns[c].value(row), expected[c]),
                     qPrintable(QString("row %1, %2").arg(row).arg(rec.columns[c].name)));
    }
}

// Each row gives the bytes, the line the reader must name, and a piece of its Danish message,
// matched as a substring.
void TestRecordingReader::refusesDamagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    const QByteArray good = fiveRows();
    const QByteArray header = linesOf(good)[0];
    // 1024 bytes of i * 7 cut to char, a fixed run that is not text.
    QByteArray binary;
    for (int i = 0; i < 1024; ++i)
        binary += char(i * 7);

    QTest::newRow("empty") << QByteArray() << 1 << "filen er tom";
    // A UTF-8 byte-order mark with nothing after it counts as an empty file.
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << 1 << "filen er tom";
    QTest::newRow("another csv") << QByteArray("name,value\nrpm,1000\n") << 1 << "ingen statusoptagelse";
    QTest::newRow("binary") << binary << 1 << "ingen statusoptagelse";
    QTest::newRow("semicolons") << QByteArray(good).replace(',', ';') << 1 << "adskilt af \";\"";
    // Renaming Air Temp to Water Temp makes "Water Temp [Gr C]" appear twice in the header.
    QTest::newRow("column twice") << QByteArray(good).replace("Air Temp", "Water Temp") << 1
                                  << "kolonnen \"Water Temp [Gr C]\" findes to gange";
    QTest::newRow("column twice, another case")
        << QByteArray(good).replace("Air Temp [Gr C]", "WATER temp [gr c]") << 1
        << "kolonnerne \"Water Temp [Gr C]\" og \"WATER temp [gr c]\" adskiller "
           "sig kun ved store og små bogstaver";
    // Names are shown in messages, legends and on terminals: no control character passes.
    QTest::newRow("NUL in a name") << withField(1, 6, QByteArray("Air\0Temp", 8)) << 1
                                   << "navnet på kolonne 6, \"Air?Temp\", indeholder et kontroltegn (U+0000)";
    QTest::newRow("ESC in a name") << withField(1, 6, "\x1b[2JAir Temp") << 1 << "indeholder et kontroltegn (U+001B)";
    QTest::newRow("tab before a name") << withField(1, 6, "\tAir Temp") << 1 << "indeholder et kontroltegn (U+0009)";
    QTest::newRow("DEL in a name") << withField(1, 6, "Air Temp\x7f") << 1 << "indeholder et kontroltegn (U+007F)";
    // These two bytes are the UTF-8 form of U+0085.
    QTest::newRow("C1 control in a name") << withField(1, 6, "Air\xc2\x85Temp") << 1 << "indeholder et kontroltegn (U+0085)";
    // In CSV a quoted field may hold a CR, so this checks the name rule, not the splitting.
    QTest::newRow("CR inside a quoted name") << withField(1, 6, "\"Air\rTemp\"") << 1 << "indeholder et kontroltegn (U+000D)";
    QTest::newRow("nameless column") << withField(1, 6, "") << 1 << "kolonne 6 har intet navn";
    // The header without its line end is cut off, not read as a header with no rows.
    QTest::newRow("header cut off") << header << 1 << "overskriftsrækken er afskåret";
    QList<QByteArray> shortLine = linesOf(good);
    shortLine[3].truncate(shortLine[3].lastIndexOf(','));
    QTest::newRow("field missing") << joined(shortLine) << 4 << "49 felter, hvor overskriften har 50";
    // Field 50 is Marker; "note,1" splits into two fields, making 51.
    QTest::newRow("field too many") << withField(3, 50, "note,1") << 3 << "51 felter, hvor overskriften har 50";
    QTest::newRow("no number") << withField(6, kRpmField, "abc") << 6 << "\"RPM [RPM]\" er \"abc\", ikke et tal";
    QTest::newRow("decimal comma") << withField(6, kRpmField, "\"940,8\"") << 6 << "\"940,8\", ikke et tal";
    // Field 4 is the first value column, Water Temp.
    QTest::newRow("not finite") << withField(2, 4, "nan") << 2 << "\"Water Temp [Gr C]\" er \"nan\", ikke et tal";
    QTest::newRow("answered 2") << withField(2, 3, "2") << 2 << "\"Answered\" er \"2\", ikke 1 eller 0";
    QTest::newRow("time not ISO") << withField(3, 1, "01-05-2024 14:03:22") << 3 << "ikke en dato og et klokkeslæt";
    QTest::newRow("no such day") << withField(3, 1, "2024-02-30T10:00:00.000+01:00") << 3 << "ikke en dato og et klokkeslæt";
    QTest::newRow("elapsed negative") << withField(2, 2, "-1.000") << 2
                                      << "\"Elapsed [s]\" er \"-1.000\", ikke et antal sekunder";
    QTest::newRow("time goes backwards") << withField(5, 2, "0.100") << 5 << "tiden går baglæns: 0.100 s efter 0.400 s";
    QTest::newRow("silent cycle with a value")
        << withField(5, 4, "1") << 5 << "\"Water Temp [Gr C]\" har en værdi i en cyklus, hvor styreenheden ikke svarede";
    QTest::newRow("quote not closed") << withField(4, kRpmField, "\"940.8") << 4 << "intet afsluttende anførselstegn";
    // A blank line is skipped, but still counted.
    QList<QByteArray> lines = linesOf(withField(6, kRpmField, "abc"));
    lines.insert(2, QByteArray());
    QTest::newRow("after a blank line") << joined(lines) << 7 << "\"abc\", ikke et tal";
}

void TestRecordingReader::refusesDamagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.csv");
    // Written to disk so readDrive's file path is tested, not only parseDrive.
    QVERIFY(writeFile(path, bytes));
    const TDriveRead read = readDrive(path);
    QVERIFY2(!read.ok(), "a damaged file was read");
    QCOMPARE(read.errorLine, line);
    // Every message starts with "linje N: ", the same N as errorLine.
    QVERIFY2(read.error.startsWith(QString("linje %1: ").arg(line)), qPrintable(read.error));
    QVERIFY2(read.error.contains(message), qPrintable(read.error));
    QVERIFY(!read.drive);
}

void TestRecordingReader::recordingCutShort_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("cut");

    const QByteArray good = fiveRows();
    QTest::newRow("whole") << good << 5 << false;
    // Dropping the last 7 bytes ends the file inside the fifth row; the four before it are kept
    // and the cut is flagged.
    QTest::newRow("cut inside the last row") << good.left(good.size() - 7) << 4 << true;
    // Searching back from size - 2 skips the final '\n' and finds the one ending row 4; + 6 keeps
    // it and five characters of the last Time field.
    QTest::newRow("cut in its first field") << good.left(good.lastIndexOf('\n', good.size() - 2) + 6) << 4 << true;
    // Trailing NULs are read as a cut, yet all five whole rows stay.
    QTest::newRow("zeros after a power loss") << good + QByteArray(300, '\0') << 5 << true;
    // Blanks after the last line end are not a cut row.
    QTest::newRow("a blank after the last row") << good + "  " << 5 << false;
    QTest::newRow("header alone") << linesOf(good)[0] + '\n' << 0 << false;
}

void TestRecordingReader::recordingCutShort()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(bool, cut);

    // parseDrive reads bytes directly; each kept row is then checked against the whole file's same
    // row.
    const TDriveRead read = parseDrive(bytes);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.drive->rowCount(), rows);
    QCOMPARE(read.drive->lastRowCut, cut);
    const TDriveRead whole = parseDrive(fiveRows());
    for (int c = 0; c < kStatusColumnCount; ++c) {
        for (int row = 0; row < rows; ++row)
            QVERIFY(sameValue(read.drive->columns[c].value(row), whole.drive->columns[c].value(row)));
    }
}

void TestRecordingReader::acceptsASpreadsheetsResave()
{
    // A byte-order mark, CRLF line ends, the times and names in quotes and a blank line at
    // the end, as a spreadsheet may save the file again.
    QList<QByteArray> lines = linesOf(fiveRows());
    QList<QByteArray> names = lines[0].split(',');
    for (QByteArray &name : names)
        name = '"' + name + '"';
    lines[0] = names.join(',');
    // insert puts a quote before the first comma and a quote is added in front, so
    // "2024-…+02:00",0.000 is quoted.
    for (int i = 1; i < lines.size(); ++i)
        lines[i] = '"' + lines[i].insert(lines[i].indexOf(','), '"');
    // A byte-order mark, CRLF line ends and an extra empty line after the last row.
    const QByteArray resaved = "\xEF\xBB\xBF" + lines.join("\r\n") + "\r\n\r\n";

    const TDriveRead read = parseDrive(resaved);
    QVERIFY2(read.ok(), qPrintable(read.error));
    const TDriveRead plain = parseDrive(fiveRows());
    QCOMPARE(read.drive->names(), plain.drive->names());
    QCOMPARE(read.drive->times, plain.drive->times);
    QCOMPARE(read.drive->seconds, plain.drive->seconds);
    QVERIFY(!read.drive->lastRowCut);
    for (int c = 0; c < kStatusColumnCount; ++c) {
        for (int row = 0; row < 5; ++row)
            QVERIFY(sameValue(read.drive->columns[c].value(row), plain.drive->columns[c].value(row)));
    }
}

void TestRecordingReader::columnsNamed()
{
    const TDriveRead read = parseDrive(fiveRows());
    QVERIFY2(read.ok(), qPrintable(read.error));
    const TDrive &rec = *read.drive;
    // Indexes count value columns from 0; matching ignores case, surrounding spaces and the unit
    // in brackets.
    QCOMPARE(rec.columnsNamed("Water Temp"), QList<int>{0});
    QCOMPARE(rec.columnsNamed("water temp [gr c]"), QList<int>{0});
    QCOMPARE(rec.columnsNamed(" RPM "), QList<int>{10});
    // A name without its unit finds every column it fits; with the unit only one.
    QCOMPARE(rec.columnsNamed("Lambda"), (QList<int>{8, 9}));
    QCOMPARE(rec.columnsNamed("Lambda [AFR]"), QList<int>{9});
    // "Undriven Wheels 2" gives 33 alone, not column 32 as well.
    QCOMPARE(rec.columnsNamed("Undriven Wheels 2"), QList<int>{33});
    QCOMPARE(rec.columnsNamed("KL15"), QList<int>{22});
    QVERIFY(rec.columnsNamed("Oil Temp").isEmpty());
}

// A marker's text goes through CSV and JSON lines and comes back as it was, on its row,
// whether or not the box answered there; what would break a row into two lines becomes a
// blank.
void TestRecordingReader::markersReadBack_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("stored");
    // note is what is given, stored what both formats must keep.
    QTest::newRow("manual, numbered") << "Markør 2"
                                      << "Markør 2";
    // joinMarkerNotes puts "; " between notes.
    QTest::newRow("knock and limit") << joinMarkerNotes({"Knock 1", "Grænse: Water Temp"}) << "Knock 1; Grænse: Water Temp";
    QTest::newRow("comma and quotes") << "pinger, \"lidt\" ved 4000"
                                      << "pinger, \"lidt\" ved 4000";
    // Here \n, \r and ESC each end as a blank and the trailing blank is gone, so the row stays on
    // one line.
    QTest::newRow("line breaks and escape") << "to\nlinjer\r\x1b[2J "
                                            << "to linjer  [2J";
}

void TestRecordingReader::markersReadBack()
{
    QFETCH(QString, note);
    QFETCH(QString, stored);
    const QDateTime start(QDate(2024, 5, 1), QTime(14, 3, 22, 123), Qt::OffsetFromUTC, 7200);
    QByteArray csv = csvHeader();
    for (int cycle = 0; cycle < 5; ++cycle) {
        TRecordingRow row = movingRecordingRow(cycle, start.addMSecs(200 * cycle), 200 * cycle);
        if (cycle == 1 || cycle == 3) // row 3 is one without an answer
            row.marker = note;
        csv += csvRow(row);
        const QByteArray json = jsonLine(row);
        // The JSON line must hold stored, not note, so both formats clean the text the same way; a
        // row with no marker writes null.
        QVERIFY2(json.endsWith(",\"Marker\":" + (row.marker.isEmpty() ? QByteArray("null") : jsonString(stored)) + "}\n"),
                 json.right(80).constData());
    }
    QVERIFY(csvHeader().endsWith(",Marker\n"));
    const TDriveRead read = parseDrive(csv);
    QVERIFY2(read.ok(), qPrintable(read.error));
    // Markers are kept as pairs of row index, from 0, and text.
    QCOMPARE(read.drive->markers, (std::vector<TDriveMarker>{{1, stored}, {3, stored}}));
    QCOMPARE(read.drive->markerOf(3), stored);
    QVERIFY(read.drive->markerOf(2).isEmpty());
    // Marker is no value column, so the names match a file without markers.
    QCOMPARE(read.drive->names(), parseDrive(fiveRows()).drive->names());
}

// A recording from before rows had markers: the same values, no markers.
void TestRecordingReader::recordingWithoutMarkers()
{
    QList<QByteArray> lines = linesOf(fiveRows());
    // Cutting each line at its last comma removes the Marker field from header and rows.
    for (QByteArray &line : lines)
        line.truncate(line.lastIndexOf(','));
    // The header must now end with the last value column.
    QVERIFY(lines[0].endsWith("Choker [%]"));
    const TDriveRead old = parseDrive(joined(lines));
    QVERIFY2(old.ok(), qPrintable(old.error));
    const TDriveRead now = parseDrive(fiveRows());
    QCOMPARE(old.drive->names(), now.drive->names());
    QCOMPARE(old.drive->rowCount(), 5);
    QVERIFY(old.drive->markers.empty());
    for (int c = 0; c < kStatusColumnCount; ++c) {
        for (int row = 0; row < 5; ++row)
            QVERIFY(sameValue(old.drive->columns[c].value(row), now.drive->columns[c].value(row)));
    }
}

// QTEST_APPLESS_MAIN makes no application object.
QTEST_APPLESS_MAIN(TestRecordingReader)
#include "tst_recordingreader.moc"
