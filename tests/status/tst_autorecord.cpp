// Auto-recording apart from its window: which cycles make which files, fed cycle by cycle
// on a made-up clock, and the names of the files it makes.

#include "autorecord.h"
#include "driveread.h"
#include "statusvalues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

constexpr int kWot = 110;     // the wide-open-throttle byte of the status record
constexpr int kCycleMs = 200; // the monitor's pace

// A record with the pedal down or up; the RPM byte tells the cycles apart.
QByteArray recordOf(bool pedal, int cycle)
{
    QByteArray r(kStatusRecordSize, '\0');
    r[kWot] = pedal ? 1 : 0;
    r[54] = char(cycle >> 8);
    r[55] = char(cycle & 0xFF);
    return r;
}

// The pedal as watched through a column of the values, as the program's condition is.
TCycleCondition pedalDown()
{
    int wot = -1;
    for (const TStatusColumn &c : statusColumns())
        if (c.offset == kWot)
            wot = int(&c - statusColumns().data());
    TCycleCondition condition;
    condition.holds = [wot](bool answered, const TStatusValues &v, qint64) { return answered && v[size_t(wot)] == 1; };
    return condition;
}

// "__XXX__": a cycle a character, X the pedal down, '.' a cycle without an answer.
struct Fed {
    QStringList files;
    QStringList messages;
};

Fed feed(TAutoRecord &a, const QString &cycles, const QDateTime &start)
{
    Fed fed;
    for (int i = 0; i < cycles.size(); ++i) {
        const bool answered = cycles[i] != QLatin1Char('.');
        const QString error = a.addCycle(answered, recordOf(cycles[i] == QLatin1Char('X'), i), qint64(i) * kCycleMs,
                                         start.addMSecs(qint64(i) * kCycleMs));
        if (!error.isEmpty())
            fed.messages << error;
    }
    fed.files = a.files();
    return fed;
}

// The cycles a file holds, by the number each record carries, as "first-last".
QString cyclesIn(const QString &path)
{
    const TDriveRead read = readDrive(path);
    if (!read.ok())
        return read.error;
    const QList<int> rpm = read.drive->columnsNamed(QStringLiteral("RPM"));
    if (rpm.size() != 1)
        return QStringLiteral("no RPM column");
    // RPM is the word times 0.9408: the cycle's number comes back rounded.
    const auto cycleOf = [&](qsizetype row) {
        return int(std::lround(read.drive->columns[size_t(rpm.first())].value(size_t(row)) / 0.9408));
    };
    QString out = QStringLiteral("%1-%2").arg(cycleOf(0)).arg(cycleOf(read.drive->rowCount() - 1));
    // Every row in order, a cycle apart, with its seconds from the file's first row.
    for (qsizetype r = 0; r < read.drive->rowCount(); ++r) {
        if (read.drive->answered[size_t(r)] && cycleOf(r) != cycleOf(0) + r)
            return out + QStringLiteral(" (row %1 out of order)").arg(r);
        if (std::abs(read.drive->seconds[size_t(r)] - r * kCycleMs / 1000.0) > 1e-6)
            return out + QStringLiteral(" (row %1 at %2 s)").arg(r).arg(read.drive->seconds[size_t(r)]);
    }
    return out;
}

} // namespace

class TestAutoRecord : public QObject
{
    Q_OBJECT
private slots:
    void filesFollowTheCondition_data();
    void filesFollowTheCondition();
    void neverOverwritesAFile();
    void armingNeedsACondition();
};

// Spans of 1 s (5 cycles) before and 1 s after.
void TestAutoRecord::filesFollowTheCondition_data()
{
    QTest::addColumn<QString>("cycles");
    QTest::addColumn<QStringList>("files"); // the cycles of each file, "first-last"
    QTest::addColumn<QList<int>>("starts"); // the cycle each file is named by

    // A file runs from 5 cycles before the pedal went down to 5 after it came up.
    QTest::newRow("one press") << "__________XXX__________" << QStringList{"5-18"} << QList<int>{10};
    QTest::newRow("press at the first cycle") << "XX________" << QStringList{"0-7"} << QList<int>{0};
    QTest::newRow("release shorter than the span goes on")
        << "_______XX___XX________" << QStringList{"2-19"} << QList<int>{7};
    // The second file's cycles before start after the first file's end.
    QTest::newRow("two presses, two files")
        << "_______XX________XX________" << QStringList{"2-14", "15-24"} << QList<int>{7, 17};
    QTest::newRow("still down at the end") << "____XXXX" << QStringList{"0-7"} << QList<int>{4};
    QTest::newRow("a silent cycle is not the pedal") << "_______XX.XX_________" << QStringList{"2-17"} << QList<int>{7};
    QTest::newRow("never pressed") << "______________" << QStringList{} << QList<int>{};
}

void TestAutoRecord::filesFollowTheCondition()
{
    QFETCH(QString, cycles);
    QFETCH(QStringList, files);
    QFETCH(QList<int>, starts);
    QTemporaryDir dir;
    TAutoRecord a;
    a.setSpans(1000, 1000);
    QCOMPARE(a.arm(pedalDown(), dir.path()), QString());
    const QDateTime start(QDate(2026, 12, 13), QTime(11, 42, 0));
    const Fed fed = feed(a, cycles, start);
    QCOMPARE(fed.messages, QStringList());
    QCOMPARE(a.disarm(), QString());
    QStringList got;
    for (const QString &f : fed.files)
        got << cyclesIn(f);
    QCOMPARE(got, files);
    // Each file is named by the moment the pedal went down.
    QCOMPARE(fed.files.size(), starts.size());
    for (qsizetype k = 0; k < fed.files.size(); ++k)
        QCOMPARE(QFileInfo(fed.files[k]).fileName(), TAutoRecord::fileName(start.addMSecs(qint64(starts[k]) * kCycleMs)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), files.size());
}

// A file of the same name (left from before, or two starts in one second) is never
// written over: the new one gets a number.
void TestAutoRecord::neverOverwritesAFile()
{
    QTemporaryDir dir;
    const QDateTime start(QDate(2026, 12, 13), QTime(11, 42, 5));
    const QString taken = QDir(dir.path()).filePath(TAutoRecord::fileName(start));
    QCOMPARE(QFileInfo(taken).fileName(), QStringLiteral("auto-2026-12-13T11-42-05.csv"));
    {
        QFile f(taken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    TAutoRecord a;
    a.setSpans(0, 0);
    QCOMPARE(a.arm(pedalDown(), dir.path()), QString());
    feed(a, QStringLiteral("X_X_"), start);
    QCOMPARE(a.disarm(), QString());
    QCOMPARE(a.files().size(), 2);
    QCOMPARE(QFileInfo(a.files()[0]).fileName(), QStringLiteral("auto-2026-12-13T11-42-05-2.csv"));
    QCOMPARE(QFileInfo(a.files()[1]).fileName(), QStringLiteral("auto-2026-12-13T11-42-05-3.csv"));
    QFile f(taken);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("keep me"));
}

void TestAutoRecord::armingNeedsACondition()
{
    QTemporaryDir dir;
    TAutoRecord a;
    TCycleCondition faulty;
    faulty.fault = QStringLiteral("unknown name \"Foo\" at position 0");
    QCOMPARE(a.arm(faulty, dir.path()), faulty.fault);
    QVERIFY(!a.isArmed());
    QVERIFY(a.arm(pedalDown(), dir.filePath("gone")).contains("findes ikke"));
    QVERIFY(!a.isArmed());
    // Not armed, cycles make no file.
    feed(a, QStringLiteral("XXXX"), QDateTime::currentDateTime());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestAutoRecord)
#include "tst_autorecord.moc"
