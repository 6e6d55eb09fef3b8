// The rules of the monitor's recording without its window: which file a chosen name
// records to, which folder is kept and offered next, and what the button, the line beside
// it and the messages say.

#include "recordingcontrol.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks the recording rules of TRecordingControl without a window, in two data-driven tests that
// each build a fresh control over a temporary folder. The first test picks a path and starts a
// recording on it. It then follows the button text, the progress line, the kept folder and the
// files in the folder through the start, one cycle and the stop. A start that fails must leave all
// of these as they were. The second test checks the path offered for a new recording: it lies in
// the kept folder only while that folder still exists, and in the home folder otherwise.
class TestRecordingControl : public QObject
{
    Q_OBJECT
private slots:
    void startsOnTheChosenFile_data();
    void startsOnTheChosenFile();
    void offersTheLastFolderWhileItExists_data();
    void offersTheLastFolderWhileItExists();
};

void TestRecordingControl::startsOnTheChosenFile_data()
{
    QTest::addColumn<QString>("existing"); // a file there before, or none
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("recorded"); // the file recorded to; empty: none starts
    QTest::addRow("a new name without ending gets .csv") << ""
                                                         << "drive"
                                                         << "drive.csv";
    QTest::addRow("a name with an ending keeps it") << ""
                                                    << "drive.txt"
                                                    << "drive.txt";
    QTest::addRow("an existing file without ending is taken") << "drive"
                                                              << "drive"
                                                              << "drive";
    QTest::addRow("a missing folder starts none") << ""
                                                  << "no/such/drive"
                                                  << "";
}

void TestRecordingControl::startsOnTheChosenFile()
{
    QFETCH(QString, existing);
    QFETCH(QString, chosen);
    QFETCH(QString, recorded);
    QTemporaryDir dir;
    QDir d(dir.path());
    // The existing file is created empty, so a chosen name without an ending can match it as it
    // stands instead of getting ".csv".
    if (!existing.isEmpty()) {
        QFile f(d.filePath(existing));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    TRecordingControl control;
    // A folder is kept before the start, so a failed start can be seen to leave it alone and a
    // successful one to replace it with the recorded file's folder.
    control.setLastFolder(QStringLiteral("/kept/before"));
    QCOMPARE(control.buttonText(), QStringLiteral("Optag\u2026"));

    const QString message = control.start(d.filePath(chosen));
    // On a failed start, the message has the fixed lead and a reason after it (over 30 characters
    // in all). Nothing records, and no file appears beside the existing one, if any.
    if (recorded.isEmpty()) {
        QVERIFY2(message.startsWith(QStringLiteral("Optagelsen kunne ikke starte. ")) && message.size() > 30,
                 qPrintable(message));
        QVERIFY(!control.isRecording());
        QCOMPARE(control.lastFolder(), QStringLiteral("/kept/before"));
        QCOMPARE(control.progressText(), QString());
        QCOMPARE(d.entryList(QDir::Files), existing.isEmpty() ? QStringList() : QStringList{existing});
        return;
    }
    QCOMPARE(message, QString());
    QVERIFY(control.isRecording());
    QCOMPARE(control.writer().fileName(), d.filePath(recorded));
    QCOMPARE(control.lastFolder(), dir.path());
    QCOMPARE(control.buttonText(), QStringLiteral("Stop optagelse"));
    // Only "00:00:0" of the elapsed time is fixed, so a start that takes a few seconds still
    // passes.
    QVERIFY2(control.progressText().startsWith(recorded + QStringLiteral("   00:00:0")), qPrintable(control.progressText()));
    // One cycle without an answer and with no values still gives exactly one row, which is counted
    // after the stop.
    QCOMPARE(control.addCycle(false, {}), QString());
    QCOMPARE(control.stop(), QString());
    QVERIFY(!control.isRecording());
    QCOMPARE(control.buttonText(), QStringLiteral("Optag\u2026"));
    QCOMPARE(control.progressText(), QString());
    QCOMPARE(control.writer().rowCount(), 1);
    QCOMPARE(d.entryList(QDir::Files), QStringList{recorded});
}

void TestRecordingControl::offersTheLastFolderWhileItExists_data()
{
    QTest::addColumn<QString>("lastFolder"); // under the temporary folder; "-": none kept
    QTest::addColumn<bool>("remove");        // the folder is removed before the offer
    QTest::addColumn<bool>("offeredThere");  // else in the home folder
    QTest::addRow("none kept") << "-" << false << false;
    QTest::addRow("kept and there") << "drives" << false << true;
    QTest::addRow("kept and removed since") << "drives" << true << false;
}

void TestRecordingControl::offersTheLastFolderWhileItExists()
{
    QFETCH(QString, lastFolder);
    QFETCH(bool, remove);
    QFETCH(bool, offeredThere);
    QTemporaryDir dir;
    TRecordingControl control;
    QString folder;
    // "-" keeps no folder, so the offer falls back to the home folder.
    if (lastFolder != QLatin1String("-")) {
        folder = QDir(dir.path()).filePath(lastFolder);
        QVERIFY(QDir().mkpath(folder));
        control.setLastFolder(folder);
        // The folder is removed after it was kept, so its existence counts when the path is
        // offered, not when the folder was set.
        if (remove)
            QVERIFY(QDir(folder).removeRecursively());
    }
    const QDateTime at(QDate(2024, 5, 1), QTime(14, 3, 22, 123));
    // The name comes from the time to the second: 2024-05-01 14:03:22.123 gives
    // status-20240501-140322.csv, with the milliseconds dropped.
    const QString expected = QDir(offeredThere ? folder : QDir::homePath()).filePath("status-20240501-140322.csv");
    QCOMPARE(control.defaultPath(at), expected);
    QCOMPARE(TRecordingControl::dialogFilter(), QStringLiteral("Optagelse|*.csv"));
}

QTEST_GUILESS_MAIN(TestRecordingControl)
#include "tst_recordingcontrol.moc"
