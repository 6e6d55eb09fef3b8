// The configuration record and its file.

#include "config.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestConfig : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndRoundTrip();
    void shorterFileFillsWhatItHolds();
    void unreadableFileLeavesZeros();
    void onlyARegularFileIsRead();
    void fieldsKeepTheirLimits();
    void pathFollowsXdg();
    void recordingFolder_data();
    void recordingFolder();
};

static QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestConfig::defaultsAndRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/Vindra.cfg");
    TCnfVars cfg;
    setConfigDefaults(cfg);
    QVERIFY(!LoadConfig(cfg, path)); // no file: defaults stay
    cfg.setReserved(1);
    QCOMPARE(cfg.ComPortName(), QByteArray("COM1\0", 5));
    QVERIFY(!cfg.Background());
    QVERIFY(cfg.PrmFileName().isEmpty());

    cfg.setComPortName(QByteArray("COM3\0", 5));
    cfg.setPrmFileName(QStringLiteral("/data/cars/car1.prm"));
    cfg.setBackground(true);
    QVERIFY(SaveConfig(cfg, path)); // creates the folder
    const QByteArray raw = fileBytes(path);
    QCOMPARE(raw.size(), 304);
    QCOMPARE(raw.left(6),
             QByteArray("\x05"
                        "COM3\0",
                        6));
    QCOMPARE(raw[101], char(1));
    QCOMPARE(raw.mid(102, 20), QByteArray("\x13/data/cars/car1.prm"));
    QCOMPARE(raw[303], char(1));

    TCnfVars back;
    setConfigDefaults(back);
    QVERIFY(LoadConfig(back, path));
    QCOMPARE(back.bytes, cfg.bytes);
    QVERIFY(QDir(dir.filePath("sub")).entryList(QDir::Files).size() == 1); // no temporary left behind
}

void TestConfig::shorterFileFillsWhatItHolds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vindra.cfg");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x05"
                       "COM7\0",
                       6));
    f.close();
    TCnfVars cfg;
    setConfigDefaults(cfg);
    cfg.setBackground(true);
    QVERIFY(LoadConfig(cfg, path));
    QCOMPARE(cfg.ComPortName(), QByteArray("COM7\0", 5));
    QVERIFY(!cfg.Background()); // beyond the file: zero
    QCOMPARE(cfg.Reserved(), quint8(0));
}

void TestConfig::unreadableFileLeavesZeros()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vindra.cfg");
    QVERIFY(QDir().mkpath(path)); // exists, but a folder cannot be read as the file
    TCnfVars cfg;
    setConfigDefaults(cfg);
    QVERIFY(LoadConfig(cfg, path));
    QCOMPARE(cfg.ComPortName(), QByteArray());
    QVERIFY(!SaveConfig(cfg, path)); // and writing it fails without a crash
}

// A pipe in the file's place is not read: with nobody writing to it, reading would hold
// the start-up for good. Here the pipe holds a whole record, which must not be taken.
void TestConfig::onlyARegularFileIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vindra.cfg");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(writer >= 0);
    QByteArray record(304, '\0');
    record.replace(0, 6,
                   QByteArray("\x05"
                              "COM7\0",
                              6));
    QCOMPARE(::write(writer, record.constData(), record.size()), ssize_t(304));
    TCnfVars cfg;
    setConfigDefaults(cfg);
    QVERIFY(LoadConfig(cfg, path));
    QCOMPARE(cfg.ComPortName(), QByteArray());
    ::close(writer);
}

void TestConfig::fieldsKeepTheirLimits()
{
    TCnfVars cfg;
    setConfigDefaults(cfg);
    cfg.setComPortName(QByteArray(150, 'C'));
    QCOMPARE(cfg.ComPortName().size(), 100);
    // A path of 200 bytes is stored; a longer one is kept for the run but never stored
    // cut (a cut path would name another file): "ø" takes two bytes.
    const QString fits = QString(198, QLatin1Char('a')) + QStringLiteral("\u00f8");
    QVERIFY(cfg.setPrmFileName(fits));
    QVERIFY(cfg.PrmFileNameStored());
    QCOMPARE(int(cfg.bytes[TCnfVars::kPrmOffset]), 200);
    const QString tooLong = QString(199, QLatin1Char('a')) + QStringLiteral("\u00f8");
    QVERIFY(!cfg.setPrmFileName(tooLong));
    QCOMPARE(cfg.PrmFileName(), tooLong);
    QVERIFY(!cfg.PrmFileNameStored());
    QCOMPARE(int(cfg.bytes[TCnfVars::kPrmOffset]), 0);
    QCOMPARE(cfg.bytes[TCnfVars::kBackgroundOffset], uchar(0)); // never overwritten
    TCnfVars copy = cfg;
    setConfigDefaults(copy);
    QVERIFY(copy.PrmFileName().isEmpty()); // the run's path goes with the record
    // A stored length larger than the field is read only up to the field.
    cfg.bytes[TCnfVars::kComPortOffset] = 255;
    QCOMPARE(cfg.ComPortName().size(), 100);
}

void TestConfig::pathFollowsXdg()
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    QCOMPARE(configFilePath(), dir.path() + QStringLiteral("/vindra/Vindra.cfg"));
    QCOMPARE(recordingFolderFilePath(), dir.path() + QStringLiteral("/vindra/recording-folder"));
    QCOMPARE(autoRecordFolderFilePath(), dir.path() + QStringLiteral("/vindra/auto-record-folder"));
    QCOMPARE(statusLimitsFilePath(), dir.path() + QStringLiteral("/vindra/status-limits.json"));
    QCOMPARE(channelsFilePath(), dir.path() + QStringLiteral("/vindra/channels.json"));
    QCOMPARE(namedPortsDir(), dir.path() + QStringLiteral("/vindra/ports"));
}

// The folder of the last recording comes back only while it names a folder that exists;
// a file written by hand without its line end counts as well.
void TestConfig::recordingFolder_data()
{
    QTest::addColumn<QString>("kept"); // "<folder>" stands for a folder that exists
    QTest::addColumn<bool>("hand");    // written by hand, without the line end
    QTest::addColumn<bool>("found");
    QTest::newRow("a folder") << "<folder>/Kørsler" << false << true;
    QTest::newRow("by hand") << "<folder>/Kørsler" << true << true;
    QTest::newRow("removed since") << "<folder>/gone" << false << false;
    QTest::newRow("a file, no folder") << "<folder>/Kørsler/drive.csv" << false << false;
    QTest::newRow("relative") << "Kørsler" << false << false;
    QTest::newRow("empty") << "" << true << false;
}

void TestConfig::recordingFolder()
{
    QFETCH(QString, kept);
    QFETCH(bool, hand);
    QFETCH(bool, found);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Kørsler")));
    QFile csv(dir.filePath(QStringLiteral("Kørsler/drive.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    kept.replace(QStringLiteral("<folder>"), dir.path());
    const QString path = dir.filePath(QStringLiteral("config/vindra/recording-folder"));
    if (hand) {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("config/vindra")));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(kept.toUtf8()) == kept.toUtf8().size());
    } else {
        QVERIFY(saveRecordingFolder(kept, path));
    }
    QCOMPARE(loadRecordingFolder(path), found ? kept : QString());
    QCOMPARE(loadRecordingFolder(dir.filePath(QStringLiteral("none"))), QString());
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
