// The reader of a recording against its oracle (a plainer second reading of the same
// bytes): on the same bytes both read the same rows, values and markers, and both refuse a
// damaged file with the same text on the same line, whether the rows are parsed on one core
// or split in two halves (wherever the damage falls relative to the split). Also what is its own: the markers' text column, the columns kept
// as floats only where that loses nothing, files that are no regular file, the file read a
// chunk at a time, and a file that another program changes while it is read.

#include "../shared/movingstatus.h"
#include "../shared/recordingoracle.h"
#include "../shared/recordvalues.h"
#include "../shared/testfiles.h"
#include "cyclerows.h"
#include "driveread.h"
#include "recordingmarkers.h"
#include "recordingwriter.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>

class TestDriveRead : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheOracle_data();
    void sameAsTheOracle();
    void markersAndFloats();
    void notARegularFile();
    void readInChunks_data();
    void readInChunks();
    void fileChangedWhileRead_data();
    void fileChangedWhileRead();
};

namespace {

// A header and `rows` rows of a moving recording, 200 ms apart (every seventh silent).
QByteArray movingRows(int rows)
{
    const QDateTime start(QDate(2024, 5, 1), QTime(14, 3, 22, 123), Qt::OffsetFromUTC, 7200);
    QByteArray out = csvHeader();
    for (int cycle = 0; cycle < rows; ++cycle)
        out += csvRow(movingRecordingRow(cycle, start.addMSecs(200 * cycle), 200 * cycle));
    return out;
}

// `bytes` with field `field` of line `line` (both from 1) replaced by `text`.
QByteArray withField(const QByteArray &bytes, int line, int field, const QByteArray &text)
{
    QList<QByteArray> lines = bytes.split('\n');
    QList<QByteArray> fields = lines[line - 1].split(',');
    fields[field - 1] = text;
    lines[line - 1] = fields.join(',');
    return lines.join('\n');
}

constexpr int kRows = 12;
constexpr int kRpmField = 14;

} // namespace

void TestDriveRead::sameAsTheOracle_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = movingRows(kRows);
    QTest::newRow("whole") << good;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("another csv") << QByteArray("name,value\nrpm,1000\n");
    QTest::newRow("semicolons") << QByteArray(good).replace(',', ';');
    QTest::newRow("column twice") << QByteArray(good).replace("Air Temp", "Water Temp");
    QTest::newRow("header alone") << csvHeader();
    QTest::newRow("cut inside the last row") << good.left(good.size() - 7);
    QTest::newRow("zeros after a power loss") << good + QByteArray(300, '\0');
    QTest::newRow("blank lines") << QByteArray(good).replace("\n2024", "\n \r\n\n2024");
    QTest::newRow("CRLF and quotes") << QByteArray(good).replace("\n", "\r\n").replace(",0,", ",\"0\",");
    QTest::newRow("blanks around numbers") << QByteArray(good).replace(",1,", ", 1 ,");
    QTest::newRow("exponents and long digits")
        << withField(withField(good, 3, kRpmField, "9.4e2"), 4, kRpmField, "940.00000000000000000001");
    // Each fault on every row: so also on the first row of the second half and on the
    // last of the first, where the halves meet.
    const struct {
        const char *name;
        int field;
        QByteArray text;
    } faults[] = {
        {"no number", kRpmField, "abc"},
        {"not finite", 4, "inf"},
        {"answered 2", 3, "2"},
        {"no such day", 1, "2024-02-30T10:00:00.000+01:00"},
        {"elapsed negative", 2, "-1"},
        {"time goes backwards", 2, "0.1"},
        {"quote not closed", kRpmField, "\"940.8"},
        {"field too many", 49, "1,2"},
    };
    for (const auto &f : faults) {
        for (int line = 2; line <= kRows + 1; ++line)
            QTest::addRow("%s, line %d", f.name, line) << withField(good, line, f.field, f.text);
    }
    // A value in a silent cycle (cycles 3 and 10 are silent: lines 5 and 12).
    QTest::newRow("value in a silent cycle") << withField(good, 12, 4, "1");
}

void TestDriveRead::sameAsTheOracle()
{
    QFETCH(QByteArray, bytes);
    const TOracleRead expected = oracleReadRecording(bytes);
    for (const int threads : {1, 2}) {
        const TDriveRead read = parseDrive(bytes, threads);
        const QString where = QStringLiteral("%1 thread(s): %2").arg(threads).arg(read.error);
        QCOMPARE(read.error, expected.error);
        QCOMPARE(read.errorLine, expected.errorLine);
        QCOMPARE(read.ok(), expected.ok());
        if (!read.ok())
            continue;
        const TDrive &drive = *read.drive;
        const TOracleRecording &rec = expected.recording;
        QCOMPARE(drive.rowCount(), rec.rowCount());
        QCOMPARE(drive.times, rec.times);
        QCOMPARE(drive.seconds, rec.seconds);
        QCOMPARE(drive.answered, rec.answered);
        QCOMPARE(drive.lastRowCut, rec.lastRowCut);
        QCOMPARE(drive.markers, rec.markers);
        QCOMPARE(qsizetype(drive.columns.size()), rec.names.size());
        for (size_t c = 0; c < drive.columns.size(); ++c) {
            const TDriveColumn &column = drive.columns[c];
            QCOMPARE(column.name, rec.names[qsizetype(c)]);
            QCOMPARE(column.size(), rec.rowCount());
            for (qsizetype r = 0; r < drive.rowCount(); ++r) {
                const double want = rec.values[c][size_t(r)];
                // A float column gives back the float of the same number.
                const double got = column.isFloat() ? double(column.floats[size_t(r)]) : column.value(r);
                const double wantStored = column.isFloat() ? double(float(want)) : want;
                QVERIFY2(sameValue(got, wantStored),
                         qPrintable(QStringLiteral("%1, row %2, %3").arg(where).arg(r).arg(column.name)));
            }
        }
    }
}

void TestDriveRead::markersAndFloats()
{
    // The marker column last, with a text in quotes holding a comma and one with a line
    // feed's stand-in (a control character, shown as a blank); a column of short numbers,
    // one of a long number among short ones, and one with an exponent.
    const QByteArray bytes = "Time,Elapsed [s],Answered,Short [V],Long [V],Big,Marker\n"
                             "2024-05-01T14:03:22.000+02:00,0.0,1,1.5,2.25,1e3,\n"
                             "2024-05-01T14:03:22.200+02:00,0.2,0,,,,\"gear 3, full load\"\n"
                             "2024-05-01T14:03:22.400+02:00,0.4,1,-0.125,0.1234567,1234560000,st\tart\n"
                             "2024-05-01T14:03:22.600+02:00,0.6,1,100000,3,4e40,\n";
    for (const int threads : {1, 2}) {
        const TDriveRead read = parseDrive(bytes, threads);
        QVERIFY2(read.ok(), qPrintable(read.error));
        const TDrive &d = *read.drive;
        QCOMPARE(d.identifiers(), QStringList({"Short", "Long", "Big"}));
        QCOMPARE(d.markers.size(), size_t(2));
        QCOMPARE(d.markers[0].row, 1);
        QCOMPARE(d.markers[0].text, QStringLiteral("gear 3, full load"));
        QCOMPARE(d.markers[1].row, 2);
        QCOMPARE(d.markers[1].text, QStringLiteral("st art"));
        const TDriveColumn &shortCol = d.columns[0];
        const TDriveColumn &longCol = d.columns[1];
        const TDriveColumn &big = d.columns[2];
        QVERIFY(shortCol.isFloat());
        QVERIFY(!longCol.isFloat()); // 0.1234567 has seven significant digits
        QVERIFY(!big.isFloat());     // 4e40 is beyond a float
        QCOMPARE(longCol.value(2), 0.1234567);
        QCOMPARE(big.value(3), 4e40);
        QCOMPARE(shortCol.value(2), -0.125);
        QVERIFY(std::isnan(shortCol.value(1)));
    }
}

void TestDriveRead::notARegularFile()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.csv");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char *why;
    } cases[] = {
        {fifo, "navngivet rør"},
        {QStringLiteral("/dev/zero"), "tegnenhed"},
        {dir.path(), "mappe"},
        {dir.filePath("missing.csv"), "No such file"},
    };
    for (const auto &c : cases) {
        const TDriveRead read = readDrive(c.path);
        QVERIFY(!read.ok());
        QVERIFY2(read.error.startsWith(QStringLiteral("Kan ikke åbne ") + c.path) && read.error.contains(c.why),
                 qPrintable(read.error));
    }
    // A good file by name: the drive is named after it.
    const QString path = dir.filePath("drive.csv");
    QVERIFY(writeFile(path, movingRows(3)));
    const TDriveRead read = readDrive(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.drive->source, QStringLiteral("drive.csv"));
    QCOMPARE(read.drive->rowCount(), 3);
    QCOMPARE(read.drive->timeUnit, QStringLiteral("s"));
}

// A file read a chunk at a time, chunks of any size against lines of any length, on one
// thread or two, gives what the bytes give in memory: the same rows, values and markers,
// and for a damaged file the same fault on the same line.
void TestDriveRead::readInChunks_data()
{
    QTest::addColumn<qint64>("chunk");
    QTest::addColumn<int>("threads");
    for (const qint64 chunk : {qint64(1), qint64(97), qint64(4096), kDriveReadChunkBytes}) {
        for (const int threads : {1, 2})
            QTest::addRow("%lld bytes, %d thread(s)", chunk, threads) << chunk << threads;
    }
}

void TestDriveRead::readInChunks()
{
    QFETCH(qint64, chunk);
    QFETCH(int, threads);
    QTemporaryDir dir;
    const QString path = dir.filePath("drive.csv");
    QList<QByteArray> lines = movingRows(40).split('\n');
    lines[3] += "\"Markør 1\"";
    // A quoted field longer than many chunks, its line too.
    lines[9] += "\"Knock 1; Markør 1: \"\"" + QByteArray(3000, 'n') + "\"\"\"";
    const QByteArray good = lines.join('\n');
    const QByteArray damaged = withField(good, 30, kRpmField, "abc");
    for (const QByteArray &bytes : {good, damaged, good.chopped(20)}) {
        QVERIFY(writeFile(path, bytes));
        const TDriveRead expected = parseDrive(bytes, 1);
        TDriveReadOptions options;
        options.chunkBytes = chunk;
        options.threads = threads;
        const TDriveRead read = readDrive(path, options);
        QCOMPARE(read.error, expected.error);
        QCOMPARE(read.errorLine, expected.errorLine);
        if (!expected.ok())
            continue;
        QVERIFY2(read.ok(), qPrintable(read.error));
        const TDrive &d = *read.drive;
        const TDrive &e = *expected.drive;
        // The long note, cut and back at its marker; the knock stays on its own row.
        QCOMPARE(e.markers.size(), size_t(2));
        QCOMPARE(e.markers[0].row, 2);
        QCOMPARE(e.markers[0].text, "Markør 1: \"" + QString(kMarkerNoteMaxLength - 1, 'n') + QChar(0x2026));
        QCOMPARE(e.markers[1].text, QStringLiteral("Knock 1"));
        QCOMPARE(d.times, e.times);
        QCOMPARE(d.seconds, e.seconds);
        QCOMPARE(d.lastRowCut, e.lastRowCut);
        QCOMPARE(d.markers.size(), e.markers.size());
        for (size_t m = 0; m < e.markers.size(); ++m) {
            QCOMPARE(d.markers[m].row, e.markers[m].row);
            QCOMPARE(d.markers[m].text, e.markers[m].text);
        }
        for (size_t c = 0; c < e.columns.size(); ++c) {
            QCOMPARE(d.columns[c].isFloat(), e.columns[c].isFloat());
            for (qsizetype r = 0; r < e.rowCount(); ++r)
                QVERIFY(sameValue(d.columns[c].value(r), e.columns[c].value(r)));
        }
    }
}

namespace {

enum class TChange { Emptied, CutToHalf, NewRecording, RenamedOver, Grown, EmptiedAtTheEnd };

} // namespace

// Another program changes the file while it is read (after the first chunk, through the
// reader's hook): emptied or shortened, the read ends with an error that says so, never
// with SIGBUS; replaced by a rename or grown, the file is read as it was when it was
// opened.
void TestDriveRead::fileChangedWhileRead_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("read"); // else "the file changed while it was read"
    for (const int threads : {1, 2}) {
        const auto row = [threads](const char *name, TChange change, bool read) {
            QTest::addRow("%s, %d thread(s)", name, threads) << int(change) << threads << read;
        };
        row("emptied", TChange::Emptied, false);
        row("cut to half", TChange::CutToHalf, false);
        row("a new recording onto its name", TChange::NewRecording, false);
        row("another file renamed over it", TChange::RenamedOver, true);
        row("rows added", TChange::Grown, true);
    }
    QTest::newRow("emptied once it was read, 1 thread(s)") << int(TChange::EmptiedAtTheEnd) << 1 << true;
}

void TestDriveRead::fileChangedWhileRead()
{
    QFETCH(int, change);
    QFETCH(int, threads);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath("drive.csv");
    constexpr int kBigRows = 3000; // about a megabyte: many chunks
    const QByteArray bytes = movingRows(kBigRows);
    QVERIFY(writeFile(path, bytes));
    const QByteArray native = QFile::encodeName(path);

    TRecordingWriter newRecording;
    TCycleRows newRows;
    std::atomic<int> chunks{0};
    TDriveReadOptions options;
    options.chunkBytes = 64 << 10;
    options.threads = threads;
    options.afterChunk = [&](qint64 offset) {
        const bool atTheEnd = offset == bytes.size();
        if (TChange(change) == TChange::EmptiedAtTheEnd ? !atTheEnd : chunks++ != 0)
            return;
        switch (TChange(change)) {
        case TChange::Emptied:
        case TChange::EmptiedAtTheEnd: QCOMPARE(::truncate(native.constData(), 0), 0); break;
        case TChange::CutToHalf: QCOMPARE(::truncate(native.constData(), bytes.size() / 2), 0); break;
        case TChange::NewRecording:
            QVERIFY(newRecording.start(path));
            for (int cycle = 0; cycle < 3; ++cycle)
                QVERIFY(newRecording.addRow(newRows.cycleRow(true, movingStatusRecord(cycle), newRecording.elapsedMs())));
            break;
        case TChange::RenamedOver: {
            const QString other = dir.filePath("other.csv");
            QVERIFY(writeFile(other, movingRows(5)));
            QVERIFY(::rename(QFile::encodeName(other).constData(), native.constData()) == 0);
            break;
        }
        case TChange::Grown: {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write(movingRows(kBigRows + 50).mid(bytes.size()));
            break;
        }
        }
    };
    const TDriveRead result = readDrive(path, options);
    QVERIFY(chunks > 0 || TChange(change) == TChange::EmptiedAtTheEnd);
    if (read) {
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.drive->rowCount(), kBigRows);
        QVERIFY(!result.drive->lastRowCut);
    } else {
        QVERIFY(!result.ok());
        QCOMPARE(result.error, QStringLiteral("Kan ikke læse %1: filen ændrede sig, mens den blev læst").arg(path));
        QCOMPARE(result.errorLine, 0);
    }
}

QTEST_GUILESS_MAIN(TestDriveRead)
#include "tst_driveread.moc"
