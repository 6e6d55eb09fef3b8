// The markers of a recording: the automatic ones cycle by cycle (knocks, values leaving
// their band), the user's markers with notes typed while the rows go on, and the table of
// bands kept as JSON.

#include "automarkers.h"
#include "recordingformat.h"
#include "recordingreader.h"
#include "statuslimits.h"
#include "threadedrecordingwriter.h"

#include <QTemporaryDir>
#include <QtTest>

class TestRecordingMarkers : public QObject
{
    Q_OBJECT
private slots:
    void automaticMarkers_data();
    void automaticMarkers();
    void userMarkersWithNotes();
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
std::pair<bool, StatusValues> cycleOf(const QString &text)
{
    StatusValues v = noStatusValues();
    if (text == QLatin1String("-"))
        return {false, v};
    const QStringList n = text.split(QLatin1Char(' '));
    v[size_t(column("Knock Sensor 1"))] = n[0].toDouble();
    v[size_t(column("Knock Sensor 2"))] = n[1].toDouble();
    v[size_t(column("Water Temp [Gr C]"))] = n[2].toDouble();
    v[size_t(column("KL87 Voltage [Volt]"))] = n[3].toDouble();
    return {true, v};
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

// Markers placed while a recording runs, their notes set before or after their row came,
// one never given a note, and one still waiting when the recording stops: each lands on its
// row, among the automatic ones, and the rows stay in order.
void TestRecordingMarkers::userMarkersWithNotes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("markers.csv");
    QByteArray record(kStatusRecordSize, '\0');
    const auto setKnock1 = [&](int count) { record[71] = char(count); };
    ThreadedRecordingWriter w;
    QCOMPARE(w.placeMarker(), 0); // no recording: nothing placed
    QVERIFY(w.start(path));
    w.addCycle(true, record);          // row 0
    const int first = w.placeMarker(); // on row 1
    QCOMPARE(w.placeMarker(), first);  // pressed twice before the row: one marker
    setKnock1(1);
    w.addCycle(true, record); // row 1: Knock 1 and the marker
    w.addCycle(false, {});    // row 2
    QTest::qWait(300);
    QCOMPARE(w.rowCount(), 1); // row 1 waits for its note, and row 2 behind it
    w.setMarkerNote(first, "pinger, \"lidt\"\nved 4000");
    QTRY_COMPARE(w.rowCount(), 3);
    const int second = w.placeMarker();
    w.setMarkerNote(second, "  "); // a blank note, set before its row came
    w.addCycle(true, record);      // row 3
    const int third = w.placeMarker();
    w.addCycle(true, record); // row 4: still waiting at the stop
    QCOMPARE(std::pair(first, second), std::pair(1, 2));
    QCOMPARE(third, 3);
    QVERIFY(w.stop());
    QCOMPARE(w.rowCount(), 5);

    const StatusRecordingRead read = readStatusRecording(path);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.recording.rowCount(), 5);
    QCOMPARE(read.recording.markers,
             (std::vector<RecordingMarker>{{1, "Knock 1; pinger, \"lidt\" ved 4000"}, {3, "Markør 2"}, {4, "Markør 3"}}));
    QCOMPARE(read.recording.answered, (std::vector<quint8>{1, 1, 0, 1, 1}));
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
    QTest::newRow("no JSON: the defaults") << QByteArray("{\"limits\": ") << "no JSON"
                                           << QStringList{"Water Temp [Gr C] - 100", "KL87 Voltage [Volt] 10 18"};
    QTest::newRow("no table: the defaults")
        << QByteArray("[1, 2]") << "no table" << QStringList{"Water Temp [Gr C] - 100", "KL87 Voltage [Volt] 10 18"};
}

// A table read from its JSON, and a table saved and read back the same.
void TestRecordingMarkers::limitsFile()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QFETCH(QStringList, bands);
    const StatusLimitsRead read = parseStatusLimits(json);
    QVERIFY2(error.isEmpty() ? read.error.isEmpty() : read.error.contains(error), qPrintable(read.error));
    QStringList got;
    const auto number = [](const std::optional<double> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    for (int c = 0; c < kStatusColumnCount; ++c) {
        const StatusLimit &l = read.limits[size_t(c)];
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
    const StatusLimitsRead back = loadStatusLimits(path);
    QCOMPARE(back.error, QString());
    QCOMPARE(back.limits, read.limits);
}

QTEST_GUILESS_MAIN(TestRecordingMarkers)
#include "tst_recordingmarkers.moc"
