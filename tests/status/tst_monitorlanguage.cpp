// The monitor in the windows' two languages: Danish as the sources write it, English from
// the program's translation, with the box's own captions the same in both; and a recording
// the same bytes in either, its columns and the notes it writes by itself being data.

#include "cyclerows.h"
#include "graf.h"
#include "language.h"
#include "limitsdialog.h"
#include "livechart.h"
#include "monitorfigures.h"
#include "recordingmarkers.h"
#include "recordingwriter.h"
#include "statmonitor.h"
#include "statuslimits.h"

#include "boxcom.h"
#include "boxsession.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// The English translation, loaded once and put in or taken out at will; false when the
// program carries none.
bool setEnglish(bool on)
{
    static QList<QTranslator *> english;
    static bool installed = false;
    if (english.isEmpty()) {
        const QList<QTranslator *> before = qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
        if (!installLanguage(QLatin1String(kEnglish)))
            return false;
        for (QTranslator *t : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly))
            if (!before.contains(t))
                english << t;
        installed = true;
    }
    for (QTranslator *t : std::as_const(english))
        if (on != installed)
            on ? QCoreApplication::installTranslator(t) : QCoreApplication::removeTranslator(t);
    installed = on;
    return true;
}

// A recording of six cycles at fixed times: RPM over its limit and back, a knock, a silent
// cycle, and a marker of the user's with a note; what the monitor's recording writes.
QByteArray recordingBytes(const QString &path)
{
    TRecordingWriter writer;
    if (!writer.start(path))
        return "not started: " + writer.errorString().toUtf8();
    TStatusLimits limits = defaultStatusLimits();
    const int rpm = statusColumnNamed(QStringLiteral("RPM [RPM]"));
    const int knock = statusColumnNamed(QStringLiteral("Knock Sensor 1"));
    limits[size_t(rpm)].high = 6000;
    TCycleRows rows;
    rows.setLimits(limits);
    const QDateTime start = QDateTime::fromString(QStringLiteral("2026-06-13T14:00:00.000+02:00"), Qt::ISODate);
    const double rpms[] = {3000, 6500, 6500, 5000, 0, 5000};
    for (int i = 0; i < 6; ++i) {
        TRecordingRow row;
        row.time = start.addMSecs(200 * i);
        row.elapsedMs = 200 * i;
        row.answered = i != 4;
        row.values[size_t(rpm)] = rpms[i];
        row.values[size_t(knock)] = i < 3 ? 0 : 1;
        if (i == 5)
            row.marker = userMarkerText(1, QStringLiteral("ved 5000"));
        if (!writer.addRow(rows.markedRow(row)))
            return "not written: " + writer.errorString().toUtf8();
    }
    if (!writer.stop())
        return "not closed: " + writer.errorString().toUtf8();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("not read");
}

} // namespace

class TestMonitorLanguage : public QObject
{
    Q_OBJECT
private slots:
    void recordingIsTheSameInEitherLanguage();
    void monitorInEitherLanguage_data();
    void monitorInEitherLanguage();
};

void TestMonitorLanguage::recordingIsTheSameInEitherLanguage()
{
    QTemporaryDir dir;
    QVERIFY(setEnglish(false));
    const QByteArray danish = recordingBytes(dir.filePath(QStringLiteral("da.csv")));
    QVERIFY(setEnglish(true));
    const QByteArray english = recordingBytes(dir.filePath(QStringLiteral("en.csv")));
    setEnglish(false);
    QCOMPARE(english, danish);
    // The notes are the recording's own words, whatever the windows speak.
    for (const char *note : {"Grænse: RPM", "Knock 1", "Markør 1: ved 5000"})
        QVERIFY2(danish.contains(note), note);
}

void TestMonitorLanguage::monitorInEitherLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("texts");  // record, marker, limits, auto, folder buttons; the chart's hint
    QTest::addColumn<QString>("rate");       // the line of the cycles' pace, before the first cycle
    QTest::addColumn<QStringList>("limits"); // the limits dialog's title and columns
    QTest::addColumn<QString>("saveData");   // the graph's popup item after "&Print" and "&Save"
    QTest::newRow("Danish") << false
                            << QStringList{"Optag\u2026", "Markér",      "Grænser\u2026",
                                           "Auto-optag",  "Mappe\u2026", "Klik på en værdi for at vise den i grafen"}
                            << "\u2013 cyklusser/s over de sidste 10 s \u00B7 0 uden svar"
                            << QStringList{"Grænser", "Værdi", "Lav", "Høj"} << "Gem data som CSV\u2026";
    QTest::newRow("English") << true << QStringList{"Record\u2026", "Mark",         "Limits\u2026",
                                                    "Auto-record",  "Folder\u2026", "Click a value to chart it"}
                             << "\u2013 cycles/s over the last 10 s \u00B7 0 unanswered"
                             << QStringList{"Limits", "Value", "Low", "High"} << "Save data as CSV\u2026";
}

void TestMonitorLanguage::monitorInEitherLanguage()
{
    QFETCH(bool, english);
    QFETCH(QStringList, texts);
    QFETCH(QString, rate);
    QFETCH(QStringList, limits);
    QFETCH(QString, saveData);
    QVERIFY(setEnglish(english));
    TCom com;
    TBoxSession box(com);
    TStat stat(box);
    TLiveChart chart;
    QCOMPARE((QStringList{stat.RecordButton->text(), stat.MarkerButton->text(), stat.LimitsButton->text(),
                          stat.AutoCheck->text(), stat.AutoFolderButton->text(), chart.GrafView()->model().Caption}),
             texts);
    QCOMPARE(TCycleRate().text(), rate);
    TLimitsDialog dialog(defaultStatusLimits());
    QStringList got{dialog.windowTitle()};
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("LimitsTable"));
    for (int c = 0; c < 3; ++c)
        got << table->horizontalHeaderItem(c)->text();
    QCOMPARE(got, limits);
    const QList<QAction *> popup = chart.GrafView()->popupMenu()->actions();
    QCOMPARE(popup.value(2) ? popup[2]->text() : QString(), saveData);
    // The box's own texts and the old program's stay as they are in both.
    QCOMPARE(stat.windowTitle(), QStringLiteral("Monitor KVD"));
    QCOMPARE(stat.findChild<QGroupBox *>(QStringLiteral("GroupBox4"))->title(), QStringLiteral("Input StatusData"));
    QCOMPARE(stat.findChild<QLabel *>(QStringLiteral("Label15"))->text(), QStringLiteral("Map Sensor "));
    QCOMPARE(popup.value(0) ? popup[0]->text() : QString(), QStringLiteral("&Print"));
    setEnglish(false);
}

QTEST_MAIN(TestMonitorLanguage)
#include "tst_monitorlanguage.moc"
