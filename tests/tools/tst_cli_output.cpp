// Every command of vindra-cli whose standard output cannot take what it writes (a full
// disk, a closed descriptor, a reader gone while SIGPIPE is ignored) ends with exit
// status 1 and one line naming the failure, never with 0 as if the output had arrived.
// One table over the commands and the three ways an output fails.

#include "../shared/boxsimprocess.h"
#include "../shared/fixtures.h"
#include "../shared/recordingheader.h"
#include "../shared/spawnedprocess.h"
#include "../shared/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Thirty rows, one for each command with each failing sink, each run as a process whose standard
// output is that sink.
class TestCliOutput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void outputFails_data();
    void outputFails();

private:
    QTemporaryDir dir;
    // One box simulator serves every row and lives as long as the test object.
    std::unique_ptr<BoxSimProcess> sim;
};

void TestCliOutput::initTestCase()
{
    QVERIFY(dir.isValid());
    // The ports folder must exist before the simulator starts with its --link inside it.
    QVERIFY(QDir().mkpath(dir.filePath("config/vindra/ports")));
    // The table row asks for the Ignition Time column as Ignition_Time.
    QVERIFY(writeFile(dir.filePath("drive.csv"),
                      recordingHeader({"RPM", "Load", "Ignition Time"})
                          + "2024-05-01T14:03:22.000+02:00,0,1,1000,15,10\n"
                            "2024-05-01T14:03:22.200+02:00,0.2,1,1200,18,12\n"));
    QVERIFY(writeFile(dir.filePath("car.prm"),
                      fx::prmBytes(QByteArray("\0XRN V2.1\0", 11), fx::uniformRecord({128, 20, 40, 150}))));
    // The box for fetch and status, and the port that ports lists.
    sim = std::make_unique<BoxSimProcess>(QStringList{"--no-pace", "--link", dir.filePath("config/vindra/ports/COM3")});
    QVERIFY(sim->started());
}

void TestCliOutput::outputFails_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("sink");
    QTest::addColumn<QString>("reason");

    const QString prm = dir.filePath("car.prm"), drive = dir.filePath("drive.csv");
    const struct {
        const char *name;
        QStringList args;
        QByteArray input;
    } commands[] = {
        {"inspect", {"inspect", prm}, {}},
        {"inspect json", {"inspect", prm, "--format", "json"}, {}},
        {"ports", {"ports"}, {}},
        {"table", {"table", drive, "--value", "Ignition_Time"}, {}},
        {"table --list", {"table", drive, "--list"}, {}},
        {"pulls", {"pulls", drive, "--pedal", "Load > 10"}, {}},
        {"fetch", {"fetch", "--port", "COM3", "--out", dir.filePath("fetched.cmp")}, "Peldorn\n"},
        {"status", {"status", "--port", "COM3", "--count", "1"}, "Peldorn\n"},
        {"--help", {"--help"}, {}},
        {"table --help", {"table", "--help"}, {}},
    };
    const struct {
        const char *name, *reason;
    } sinks[] = {
        {"/dev/full", "No space left on device"},
        {"closed", "Bad file descriptor"},
        {"reader gone, SIGPIPE ignored", "Broken pipe"},
    };
    // 10 commands times 3 sinks give 30 rows, named "command, sink".
    for (const auto &c : commands)
        for (const auto &s : sinks)
            QTest::addRow("%s, %s", c.name, s.name) << c.args << c.input << QString::fromLatin1(s.name) << s.reason;
}

void TestCliOutput::outputFails()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, sink);
    QFETCH(QString, reason);

    // fd stays -1 for the closed sink.
    int fd = -1;
    int pipe[2] = {-1, -1};
    // Closes every descriptor still open, also when a QVERIFY returns early.
    const auto closeAll = qScopeGuard([&] {
        for (int d : {fd, pipe[0], pipe[1]})
            if (d >= 0)
                ::close(d);
    });
    if (sink == QLatin1String("/dev/full")) {
        // Every write to /dev/full fails with no space left on the device.
        fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
    } else if (sink.startsWith(QLatin1String("reader gone"))) {
        QCOMPARE(::pipe2(pipe, O_CLOEXEC), 0);
        ::close(pipe[0]); // nobody will read
        // Marked closed so the guard does not close it a second time.
        pipe[0] = -1;
        fd = pipe[1];
    }
    const QString fetched = dir.filePath("fetched.cmp");
    // Removed first, so the size check after a fetch row sees only this run's file.
    QFile::remove(fetched);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    // For the closed sink, fd and pipe[1] are both -1, so the fd >= 0 test keeps SIGPIPE ignored
    // for the pipe sink only.
    SpawnedProcess cli(QStringLiteral(VINDRA_CLI), args, env, input, fd,
                       fd == pipe[1] && fd >= 0 ? SpawnedProcess::SigPipe::Ignored : SpawnedProcess::SigPipe::Default);
    QVERIFY(cli.started());
    // Waits up to 30 s; an empty result fails the row.
    const std::optional<int> ended = cli.waitFor(30000);
    QVERIFY(ended);
    const QString err = QString::fromUtf8(cli.errorOutput());
    // Exit status 1 from a normal exit; a death by a signal such as SIGPIPE fails this check as
    // well.
    QVERIFY2(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 1,
             qPrintable(QStringLiteral("wait status %1: %2").arg(*ended).arg(err)));
    // The whole of standard error must be this one line.
    QCOMPARE(err, "vindra-cli: Cannot write to standard output: " + reason + "\n");
    // What fetch fetched is kept: the comparison file is written all the same.
    if (args.first() == QLatin1String("fetch"))
        QVERIFY(QFileInfo(fetched).size() > 61440);
}

QTEST_GUILESS_MAIN(TestCliOutput)
#include "tst_cli_output.moc"
