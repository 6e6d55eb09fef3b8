// Saving files: the mode a file had stays exactly, root keeps its owner and group, and a
// file without any write bit, one that is no regular file, or one a recording is being
// written to, is refused whoever saves.

#include "../shared/testfiles.h"
#include "filesave.h"
#include "writethroughfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestFileSave : public QObject
{
    Q_OBJECT
private slots:
    void modeKept_data();
    void modeKept();
    void noWriteBitRefused_data();
    void noWriteBitRefused();
    void ownerKeptWhenRootSaves();
    void onlyRegularFiles();
    void recordingIsNeverReplaced();

private:
    static struct stat statOf(const QString &path)
    {
        struct stat st { };
        ::stat(QFile::encodeName(path).constData(), &st);
        return st;
    }
    static void setMode(const QString &path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }
    QTemporaryDir dir;
};

void TestFileSave::modeKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0644") << 0644;
    QTest::newRow("0600") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0664") << 0664;
    QTest::newRow("0606") << 0606;
}

// Whatever the saving user's umask and rights, the bits come back as they were.
void TestFileSave::modeKept()
{
    QFETCH(int, mode);
    const QString path = dir.filePath("mode.bin");
    QVERIFY(writeFile(path, "old"));
    setMode(path, mode_t(mode));
    QString reason;
    QVERIFY2(writeFileAtomically(path, "new", &reason), qPrintable(reason));
    QCOMPARE(readFile(path), QByteArray("new"));
    QCOMPARE(int(statOf(path).st_mode & 07777), mode);

    // A new file is made as any new file of this user is.
    const QString fresh = dir.filePath("fresh.bin");
    QFile::remove(fresh);
    QVERIFY(writeFileAtomically(fresh, "made"));
    QCOMPARE(readFile(fresh), QByteArray("made"));
}

void TestFileSave::noWriteBitRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0444") << 0444;
    QTest::newRow("0400") << 0400;
    QTest::newRow("0000") << 0000;
}

// Root could write it, but a file that nobody may write is left alone, as it is for
// everyone else; the same is found before any work is done.
void TestFileSave::noWriteBitRefused()
{
    QFETCH(int, mode);
    const QString path = dir.filePath("readonly.bin");
    QFile::setPermissions(path, QFile::WriteOwner | QFile::ReadOwner);
    QVERIFY(writeFile(path, "old"));
    setMode(path, mode_t(mode));
    QString reason;
    QVERIFY(!checkSavable(path, &reason));
    QCOMPARE(reason, path + " er skrivebeskyttet");
    QVERIFY(!writeFileAtomically(path, "new", &reason));
    QCOMPARE(reason, path + " er skrivebeskyttet");
    setMode(path, 0600);
    QCOMPARE(readFile(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("readonly").size(), 1); // no temporary left
}

// A file of another user keeps its owner, group and exact mode when root saves it; it
// would otherwise pass to root, and gain an owner-write bit, as a side effect.
void TestFileSave::ownerKeptWhenRootSaves()
{
    if (::geteuid() != 0)
        QSKIP("only root can save a file that another user owns");
    const QString path = dir.filePath("theirs.bin");
    QVERIFY(writeFile(path, "old"));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0); // nobody, nogroup
    setMode(path, 0460); // readable by its owner only, writable by its group
    QString reason;
    QVERIFY2(writeFileAtomically(path, "new", &reason), qPrintable(reason));
    const struct stat st = statOf(path);
    QCOMPARE(readFile(path), QByteArray("new"));
    QCOMPARE(st.st_uid, uid_t(65534));
    QCOMPARE(st.st_gid, gid_t(65534));
    QCOMPARE(int(st.st_mode & 07777), 0460);
}

// A save replaces the file by renaming; a pipe, a device or a folder of that name is not
// to be replaced by a file.
void TestFileSave::onlyRegularFiles()
{
    const QString fifo = dir.filePath("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    QString reason;
    QVERIFY(!writeFileAtomically(fifo, "x", &reason));
    QCOMPARE(reason, fifo + " er ikke en almindelig fil");
    QVERIFY(S_ISFIFO(statOf(fifo).st_mode));
    QVERIFY(!writeFileAtomically(dir.path(), "x", &reason));
    QVERIFY(!writeFileAtomically("/dev/null", "x", &reason));
    QVERIFY(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
    QVERIFY(!writeFileAtomically(dir.filePath("no/such/folder/x"), "x", &reason));
    QVERIFY2(reason.endsWith("No such file or directory"), qPrintable(reason));
}

// A file that a recording is being written to holds the recording's lock, and no save of
// the program replaces it: the save is refused with a reason, the recording's file stays
// as it is, and nothing is left behind. Once the recording has ended, the file is saved
// as any other. The lock belongs to the recording's opening of the file, so a second
// opening in this process meets it as another program would.
void TestFileSave::recordingIsNeverReplaced()
{
    const QString path = dir.filePath("live.csv");
    const QString link = dir.filePath("link-to-live.csv");
    QFile::remove(link);
    QVERIFY(QFile::link(path, link));
    TWriteThroughFile recording;
    QVERIFY2(recording.create(path), qPrintable(recording.errorString()));
    QVERIFY(recording.write("Time,Elapsed [s],Answered,RPM [RPM],Marker\n"));
    const QByteArray written = readFile(path);
    for (const QString &name : {path, link}) {
        QString reason;
        QVERIFY(!checkSavable(name, &reason));
        QCOMPARE(reason, name + " er en optagelse, der skrives i, og erstattes ikke, mens den skrives");
        reason.clear();
        QVERIFY(!writeFileAtomically(name, "an export", &reason));
        QCOMPARE(reason, name + " er en optagelse, der skrives i, og erstattes ikke, mens den skrives");
    }
    QCOMPARE(readFile(path), written);
    QVERIFY(recording.write("2024-05-01T14:03:22.123+02:00,0.000,1,940.8,\n"));                // it goes on
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("live").size(), 2); // no temporary left
    QVERIFY(recording.close());

    QString reason;
    QVERIFY2(writeFileAtomically(path, "an export", &reason), qPrintable(reason));
    QCOMPARE(readFile(path), QByteArray("an export"));
}

QTEST_GUILESS_MAIN(TestFileSave)
#include "tst_filesave.moc"
