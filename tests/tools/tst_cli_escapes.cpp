// Texts that come from the command line or a file reach the terminal with their control
// characters escaped (\xNN, \t, \n, \r, \\) in every line vindra-cli, vindra-plotview and
// vindra-boxsim write on standard error: an expression, a channel, a column, a value or a
// file name holding an ESC sequence must not retitle or clear the terminal. One table of
// command lines.

#include "../shared/recordingheader.h"
#include "../shared/testfiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Each table row starts one of the three programs as a separate process and checks the single line
// it writes on standard error.
class TestCliEscapes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void escaped_data();
    void escaped();

private:
    // Holds rec.csv, and also serves as the configuration and runtime folder of every run.
    QTemporaryDir dir;
};

// Runs once before the rows and writes a recording of six rows. For i = 3 the line is
// "...22.300+02:00,0.3,1,2500,50": the fraction of a second is padded to three digits and RPM is
// 1000 + 500 i.
void TestCliEscapes::initTestCase()
{
    QVERIFY(dir.isValid());
    QByteArray rec = recordingHeader({"RPM", "Load"});
    for (int i = 0; i < 6; ++i)
        rec += QStringLiteral("2024-05-01T14:03:22.%1+02:00,0.%2,1,%3,50\n")
                   .arg(i * 100, 3, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(1000 + 500 * i)
                   .toLatin1();
    // If the file cannot be written, the whole test stops here and no row runs.
    QVERIFY(writeFile(dir.filePath("rec.csv"), rec));
}

void TestCliEscapes::escaped_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    // The expected exit status is 1 where vindra-cli or vindra-plotview cannot read a named file,
    // and 2 for every other row.
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("shown"); // in the line on standard error, as escaped

    const QString cli = QStringLiteral(VINDRA_CLI), plotview = QStringLiteral(VINDRA_PLOTVIEW),
                  boxsim = QStringLiteral(VINDRA_BOXSIM);
    const QString rec = dir.filePath("rec.csv"), png = dir.filePath("out.png");
    // reset is split into two literals because a \x escape takes every hex digit that follows it,
    // so "\x1bc" would read as one out-of-range character.
    const QString title = QStringLiteral("\x1b]0;PWNED\x07"),
                  reset = QStringLiteral("\x1b"
                                         "c");
    // shown holds the escaped text: ESC appears as \x1B in upper case and BEL as \x07.
    QTest::newRow("table --filter") << cli
                                    << QStringList{"table", rec, "--value", "RPM", "--filter", "RPM > 1 " + title} << 2
                                    << "\\x1B]0;PWNED\\x07";
    QTest::newRow("table --channel that fails")
        << cli << QStringList{"table", rec, "--value", "RPM", "--channel", "Bad" + reset + " = RPM +"} << 2
        << "channel Bad\\x1Bc on";
    QTest::newRow("table --channel of no shape")
        << cli << QStringList{"table", rec, "--value", "RPM", "--channel", "just" + reset + " words"} << 2
        << "--channel \"just\\x1Bc words\"";
    QTest::newRow("table --value") << cli << QStringList{"table", rec, "--value", "Boost" + title} << 2
                                   << "--value Boost\\x1B]0;PWNED\\x07:";
    QTest::newRow("table --x-edges") << cli << QStringList{"table", rec, "--value", "RPM", "--x-edges", "0," + reset}
                                     << 2 << "\"\\x1Bc\" is not a number";
    QTest::newRow("table, a file's name")
        << cli << QStringList{"table", dir.filePath("gone" + title + ".csv"), "--value", "RPM"} << 1
        << "gone\\x1B]0;PWNED\\x07.csv";
    QTest::newRow("pulls --pedal") << cli << QStringList{"pulls", rec, "--pedal", "RPM > 1" + reset} << 2 << "\\x1Bc";
    // The tab is shown as \t, not as \x09: the short escape is used wherever one exists.
    QTest::newRow("inspect, a file's name")
        << cli << QStringList{"inspect", dir.filePath("a\tb" + reset + ".prm")} << 1 << "a\\tb\\x1Bc.prm";
    QTest::newRow("plotview --filter") << plotview << QStringList{rec,        "--scatter",       "RPM,Load,RPM",
                                                                  "--filter", "RPM > 1" + title, "--export",
                                                                  png}
                                       << 2 << "\\x1B]0;PWNED\\x07";
    QTest::newRow("plotview --scatter") << plotview
                                        << QStringList{rec, "--scatter", "RPM,Load,Boost" + reset, "--export", png} << 2
                                        << "Boost\\x1Bc";
    QTest::newRow("plotview --pedal") << plotview
                                      << QStringList{rec, "--pulls", "--pedal", "RPM" + reset + " > 1", "--export", png}
                                      << 2 << "RPM\\x1Bc";
    QTest::newRow("plotview --channel of no shape")
        << plotview << QStringList{rec, "--channel", "just" + title + " words", "--export", png} << 2
        << "just\\x1B]0;PWNED\\x07 words";
    QTest::newRow("boxsim, a value") << boxsim << QStringList{"--on", "status" + title} << 2 << "\"status\\x1B]0;PWNED\\x07\"";
    QTest::newRow("boxsim, a file's name") << boxsim << QStringList{"--log", dir.filePath("gone" + reset)} << 2 << "gone\\x1Bc";
    // Here the carriage return comes out as \r, next to the \x1B of the reset.
    QTest::newRow("plotview, a file's name")
        << plotview << QStringList{dir.filePath("gone\r" + reset + ".cmp"), "--export", png} << 1 << "gone\\r\\x1Bc.cmp";
}

void TestCliEscapes::escaped()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QFETCH(QString, shown);
    // offscreen lets vindra-plotview start with no display, and the XDG variables point the
    // configuration and runtime files into the temporary folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    const ProcessResult r = runProcess(program, args, {}, env);
    QVERIFY2(r.exitCode == exit, qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err)));
    // Exactly one newline, and it ends the output: the program wrote one line and nothing more.
    QVERIFY2(r.err.count(QLatin1Char('\n')) == 1 && r.err.endsWith(QLatin1Char('\n')), qPrintable(r.err));
    QVERIFY2(r.err.contains(shown), qPrintable(r.err));
    // Not one control character but the line's end.
    static const QRegularExpression control(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}]"));
    // chopped(1) drops the final newline, the one control character allowed. The class covers C0,
    // DEL and C1, so a \t or \r left unescaped fails the row just as ESC does.
    QVERIFY2(!r.err.chopped(1).contains(control), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestCliEscapes)
#include "tst_cli_escapes.moc"
