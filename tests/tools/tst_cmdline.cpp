// Every program of ours answers --help and --version and refuses a wrong command line the
// same way: help and version on standard output with exit status 0, without a screen for
// the windowed programs too; a wrong command line as one line on standard error with exit
// status 2. One table over all programs; and help and version that cannot be written (onto
// a full disk) are exit status 1 and one line, never 0.

#include "../shared/testfiles.h"
#include "vindraversion.h"

#include <QTemporaryDir>
#include <QTest>

// answers runs every program with help, version and wrong options and checks the exit status and
// both streams. answerNotWritten sends standard output to /dev/full and expects exit status 1 with
// one line on standard error.
class TestCommandLines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void answerNotWritten_data();
    void answerNotWritten();

private:
    // Used as XDG_RUNTIME_DIR and as the parent of XDG_CONFIG_HOME, so no run reads or writes the
    // settings of the user running the tests.
    QTemporaryDir dir;
};

void TestCommandLines::initTestCase()
{
    QVERIFY(dir.isValid());
}

void TestCommandLines::answers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // how standard output starts; empty: nothing on it

    const QString vindra = QStringLiteral(VINDRA_PROGRAM), cli = QStringLiteral(VINDRA_CLI),
                  plotview = QStringLiteral(VINDRA_PLOTVIEW), demodata = QStringLiteral(VINDRA_DEMODATA),
                  boxsim = QStringLiteral(VINDRA_BOXSIM);
    // For example, "vindra-cli" + version must be the whole of --version's output, because the
    // exact comparison below applies to every output that does not start with "Usage: ".
    const QString version = QStringLiteral(" " VINDRA_VERSION "\n");
    // Four rows for each program: --help, -h, --version and one unknown option.
    for (const auto &[path, name] :
         {std::pair{vindra, "vindra"}, std::pair{cli, "vindra-cli"}, std::pair{plotview, "vindra-plotview"},
          std::pair{demodata, "vindra-demodata"}, std::pair{boxsim, "vindra-boxsim"}}) {
        QTest::addRow("%s --help", name) << path << QStringList{"--help"} << 0 << QStringLiteral("Usage: %1 ").arg(name);
        QTest::addRow("%s -h", name) << path << QStringList{"-h"} << 0 << QStringLiteral("Usage: %1 ").arg(name);
        QTest::addRow("%s --version", name) << path << QStringList{"--version"} << 0 << name + version;
        QTest::addRow("%s unknown option", name) << path << QStringList{"--frobnicate"} << 2 << QString();
    }
    // Each vindra-cli subcommand must print its own usage line.
    for (const char *command : {"inspect", "ports", "fetch", "status", "table", "stats"})
        QTest::addRow("vindra-cli %s --help", command)
            << cli << QStringList{command, "--help"} << 0 << QStringLiteral("Usage: vindra-cli %1").arg(command);
    // vindra takes at most one file on its command line, so two files are a usage fault.
    QTest::newRow("vindra two files") << vindra << QStringList{"a.prm", "b.cmp"} << 2 << QString();
    QTest::newRow("vindra-cli no command") << cli << QStringList{} << 2 << QString();
    QTest::newRow("vindra-cli inspect unknown option")
        << cli << QStringList{"inspect", "x.prm", "--colour"} << 2 << QString();
    QTest::newRow("vindra-cli inspect --format without value")
        << cli << QStringList{"inspect", "x.prm", "--format"} << 2 << QString();
    QTest::newRow("vindra-cli fetch --port without value")
        << cli << QStringList{"fetch", "--out", "x.cmp", "--port"} << 2 << QString();
    QTest::newRow("vindra-cli status unknown option")
        << cli << QStringList{"status", "--port", "COM1", "--rate", "5"} << 2 << QString();
    QTest::newRow("vindra-cli ports with an argument") << cli << QStringList{"ports", "COM1"} << 2 << QString();
    QTest::newRow("vindra-plotview --plot without value") << plotview << QStringList{"x.cmp", "--plot"} << 2 << QString();
    QTest::newRow("vindra-plotview no file") << plotview << QStringList{} << 2 << QString();
    QTest::newRow("vindra-demodata --config without value") << demodata << QStringList{"--config"} << 2 << QString();
    QTest::newRow("vindra-boxsim --late without value") << boxsim << QStringList{"--late"} << 2 << QString();
}

void TestCommandLines::answers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Help and version need no screen at all; the rest may start the windowed programs as
    // far as their command line, offscreen.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // Only the failing runs get the offscreen platform. The help and version runs have no display
    // variables at all, so they must answer without a screen.
    if (exitCode != 0)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config"));

    const ProcessResult r = runProcess(program, args, {}, env);
    // The failure message shows the actual exit status together with standard error.
    QVERIFY2(r.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err)));
    if (exitCode == 0) {
        QVERIFY2(r.out.startsWith(output), qPrintable(r.out));
        // The windowed programs say how their windows' language is chosen.
        if (output == "Usage: vindra " || output == "Usage: vindra-plotview ")
            QVERIFY2(r.out.contains("--language") && r.out.contains("Sprog (Language) menu"), qPrintable(r.out));
        // Usage text must mention --version and end in a newline. Version output must match
        // exactly.
        if (output.startsWith("Usage: "))
            QVERIFY2(r.out.contains("--version") && r.out.endsWith('\n'), qPrintable(r.out));
        else
            QCOMPARE(r.out, output);
        QCOMPARE(r.err, QString());
    } else {
        QCOMPARE(r.out, QString());
        const QString programName = QFileInfo(program).fileName();
        // A usage fault is exactly one newline-ended line on standard error, beginning with the
        // program's file name.
        QVERIFY2(r.err.startsWith(programName) && r.err.count('\n') == 1 && r.err.endsWith('\n'), qPrintable(r.err));
    }
}

void TestCommandLines::answerNotWritten_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    // Maps each name to its built path, with vindra-boxsim as the last case.
    for (const char *name : {"vindra", "vindra-cli", "vindra-plotview", "vindra-demodata", "vindra-boxsim"}) {
        const QString path = QLatin1String(name) == QLatin1String("vindra") ? QStringLiteral(VINDRA_PROGRAM)
            : QLatin1String(name) == QLatin1String("vindra-cli")            ? QStringLiteral(VINDRA_CLI)
            : QLatin1String(name) == QLatin1String("vindra-plotview")       ? QStringLiteral(VINDRA_PLOTVIEW)
            : QLatin1String(name) == QLatin1String("vindra-demodata")       ? QStringLiteral(VINDRA_DEMODATA)
                                                                            : QStringLiteral(VINDRA_BOXSIM);
        QTest::addRow("%s --help", name) << path << QStringList{"--help"};
        QTest::addRow("%s --version", name) << path << QStringList{"--version"};
    }
    QTest::newRow("vindra-cli table --help") << QStringLiteral(VINDRA_CLI) << QStringList{"table", "--help"};
}

void TestCommandLines::answerNotWritten()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    p.setProcessEnvironment(env);
    // On Linux, every write to /dev/full fails with "No space left on device", so writing help or
    // version must fail.
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(program, args);
    // Wait up to 30 seconds.
    QVERIFY(p.waitForFinished(30000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 1, qPrintable(err));
    // The error line must match exactly, using the program's file name and the system's error
    // text.
    QCOMPARE(err, QFileInfo(program).fileName() + ": Cannot write to standard output: No space left on device\n");
}

QTEST_GUILESS_MAIN(TestCommandLines)
#include "tst_cmdline.moc"
