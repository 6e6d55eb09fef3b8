// The port list: named links first, then the system's serial and parallel devices, and
// how the link looks names up in it.

#include "../shared/testbox.h"
#include "boxcom.h"
#include "boxrequests.h"
#include "configpaths.h"
#include "portlist.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

class TestPortList : public QObject
{
    Q_OBJECT
private slots:
    void build();
    void lookUp_data();
    void lookUp();
    void tooManyNamesForTheList();
    void deferredList_data();
    void deferredList();
    void openingFailsWithAReason();
};

// A block device to point a link at: one of the system's, else one made here.
static QString blockDevice(const QString &dir)
{
    QDirIterator it(QStringLiteral("/dev"), QDir::System);
    while (it.hasNext()) {
        struct stat st;
        const QString path = it.next();
        if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISBLK(st.st_mode))
            return path;
    }
    const QString made = dir + QStringLiteral("/disk");
    ::mknod(QFile::encodeName(made).constData(), S_IFBLK | 0600, makedev(7, 0));
    return made;
}

void TestPortList::build()
{
    QTemporaryDir dir;
    const auto link = [&](const QString &name, const QString &target) {
        QVERIFY(QFile::link(target, dir.filePath(name)));
    };
    link("COM3", "/dev/null");
    link("com7", "/dev/zero");
    link("LPT2", "/dev/null");
    link("COM0", "/dev/null");    // no port 0
    link("COMX", "/dev/null");    // no number
    link("COM4", "/nonexistent"); // dangling
    QFile plain(dir.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    link("COM5", dir.filePath("plain")); // not a device
    QFile notALink(dir.filePath("COM6"));
    QVERIFY(notALink.open(QIODevice::WriteOnly));
    const QString disk = blockDevice(dir.path());
    struct stat st;
    QVERIFY2(::stat(QFile::encodeName(disk).constData(), &st) == 0 && S_ISBLK(st.st_mode), qPrintable(disk));
    link("COM8", disk); // a disk is no port

    const QList<TPortEntry> ports = buildPortList(dir.path(), {"/dev/ttyS1", "/dev/zero", "/dev/ttyS0"}, {"/dev/lp0"});
    QStringList shown;
    for (const TPortEntry &p : ports)
        shown << QString::fromLatin1(p.name) + "=" + p.device;
    const QStringList expected = {
        "COM3:=" + dir.filePath("COM3"),
        "COM7:=" + dir.filePath("com7"),
        "LPT2:=" + dir.filePath("LPT2"),
        "COM1:=/dev/ttyS0", // the lowest free names, in device order
        "COM2:=/dev/ttyS1", // /dev/zero is named by the link com7
        "LPT1:=/dev/lp0",
    };
    QCOMPARE(shown, expected);
}

void TestPortList::lookUp_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("shown"); // in the error text when not present
    QTest::newRow("listed, with its NUL") << QByteArray("COM1\0", 5) << true << "";
    QTest::newRow("without the NUL") << QByteArray("COM1") << false << "COM1";
    QTest::newRow("other case") << QByteArray("com1\0", 5) << false << "com1";
    QTest::newRow("printer port") << QByteArray("LPT1\0", 5) << false << "LPT1";
    QTest::newRow("not listed") << QByteArray("COM9\0", 5) << false << "COM9";
    QTest::newRow("empty") << QByteArray() << false << "";
}

void TestPortList::lookUp()
{
    TCom com;
    QVERIFY(com.takePortList({{"COM1:", "/dev/null"}, {"LPT1:", "/dev/null"}, {"COM12:", "/dev/null"}}).isEmpty());
    QCOMPARE(com.PortCount(), 3u);
    QCOMPARE(com.GetPortName(0), QByteArray());
    QCOMPARE(com.GetPortName(4), QByteArray());
    QCOMPARE(com.GetPortName(3), QByteArray("COM12\0", 6));
    QFETCH(QByteArray, name);
    QTEST(com.IsPortPresent(name), "present");
    QFETCH(QString, shown);
    if (!com.IsPortPresent(name))
        QCOMPARE(com.OpenBoxLink(name, BoxRequest::kBaudRate), QStringLiteral("Invalid Comport:") + shown);
}

void TestPortList::tooManyNamesForTheList()
{
    QList<TPortEntry> ports;
    for (int i = 1; i <= 400; ++i)
        ports.append({"COM" + QByteArray::number(i) + ":", "/dev/null"});
    QVERIFY(portListBytes(ports) > kPortListBytes);
    TCom com;
    QCOMPARE(com.takePortList(ports), QStringLiteral("No comports available"));
    QCOMPARE(com.PortCount(), 0u);
    QCOMPARE(com.OpenBoxLink(QByteArray("COM1\0", 5), BoxRequest::kBaudRate), QStringLiteral("Invalid Comport:COM1"));
    ports.resize(300); // 300 records of 4 bytes plus names of 5 to 7 characters and a NUL
    QVERIFY(portListBytes(ports) <= kPortListBytes);
    QVERIFY(com.takePortList(ports).isEmpty());
}

void TestPortList::deferredList_data()
{
    QTest::addColumn<int>("links");      // COM1, COM2, ... in the named-ports folder
    QTest::addColumn<bool>("readFirst"); // a lookup reads the list before it is asked for
    QTest::newRow("fits, read first") << 2 << true;
    QTest::newRow("fits, asked for first") << 2 << false;
    QTest::newRow("too many, read first") << 400 << true;
    QTest::newRow("too many, asked for first") << 400 << false;
}

// The machine's list left to its first use: whatever reads the list first takes it, and a
// list that does not fit is reported once, also when a lookup took it. A list taken in
// between is not replaced by the machine's.
void TestPortList::deferredList()
{
    QFETCH(int, links);
    QFETCH(bool, readFirst);
    QTemporaryDir config;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", oldConfig); });
    QVERIFY(QDir().mkpath(namedPortsDir()));
    for (int i = 1; i <= links; ++i)
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), namedPortsDir() + QStringLiteral("/COM%1").arg(i)));
    const bool fits = links < 300;

    TCom com;
    com.deferPortList();
    if (readFirst)
        QCOMPARE(com.IsPortPresent(QByteArray("COM2\0", 5)), fits);
    QCOMPARE(com.takeDeferredPortList(), fits ? QString() : QStringLiteral("No comports available"));
    QCOMPARE(com.takeDeferredPortList(), QString());
    QCOMPARE(com.GetPortName(1), fits ? QByteArray("COM1\0", 5) : QByteArray());
    QCOMPARE(com.IsPortPresent(QByteArray("COM2\0", 5)), fits);

    com.deferPortList();
    QVERIFY(com.takePortList({{"COM9:", "/dev/null"}}).isEmpty());
    QCOMPARE(com.PortCount(), 1u);
    QCOMPARE(com.GetPortName(1), QByteArray("COM9\0", 5));
    QCOMPARE(com.takeDeferredPortList(), QString());
}

// A listed port that cannot be opened says why, and nothing is sent on it.
void TestPortList::openingFailsWithAReason()
{
    TCom com;
    com.takePortList({{"COM3:", "/nonexistent/ttyUSB0"}});
    const QString error = com.OpenBoxLink(kTestPortName, BoxRequest::kBaudRate);
    QVERIFY2(error.startsWith(QStringLiteral("Kan ikke åbne COM3: ")), qPrintable(error));
    QVERIFY(error.size() > 18);
    QVERIFY(!com.isOpen());
    QVERIFY(com.SendCommand(0x17, 1, 2000).isNull());
}

QTEST_GUILESS_MAIN(TestPortList)
#include "tst_portlist.moc"
