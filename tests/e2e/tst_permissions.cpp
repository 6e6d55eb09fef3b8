// What a normal user meets when the system says no: a read-only reference file, a
// read-only comparison file, a port without permission and a folder that cannot be
// written; in the program's window and in vindra-cli, against the box emulator.
//
// Root may open and write almost anything, so these run as a normal user: CTest starts
// them through run_unprivileged, which as root runs a copy as nobody. Run as root
// directly, the two cases that need a normal user are skipped; with VINDRA_UNPRIVILEGED
// set (as run_unprivileged sets it) running as root is a failure.

#include "../shared/emulatedprogram.h"
#include "../shared/fixtures.h"
#include "../shared/testfiles.h"
#include "boxcom.h"
#include "boxsession.h"
#include "config.h"
#include "passdialog.h"
#include "program.h"
#include "vindramain.h"
#include "winplot.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray records(int n, uchar rpmBase)
{
    QByteArray log;
    for (int r = 0; r < n; ++r)
        log += fx::uniformRecord({uchar(200 + r % 20), uchar(rpmBase + r % 20), 60, 140}, 90, 40, 170, uchar(r));
    return log;
}

QString program(const char *name, const char *built)
{
    return qEnvironmentVariable(name, QString::fromLocal8Bit(built));
}

constexpr char kNeedsNormalUser[] = "root may open and write this; run_unprivileged runs it as a normal user";

mode_t modeOf(const QString &path)
{
    struct stat st { };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

void setMode(const QString &path, mode_t mode)
{
    ::chmod(QFile::encodeName(path).constData(), mode);
}

} // namespace

// The program as main() makes it, on the emulator as COM3, with the rights to write the
// reference and the dialogs answered from a script.
struct Window : EmulatedProgram {
    TVindraMain &main = program.VindraMain;

    explicit Window(const QStringList &options)
        : EmulatedProgram(options + QStringList{"--no-pace"})
    {
        program.PassW.AllowGetRef = program.PassW.AllowGetTables = true;
    }
    void compare(const QString &reference)
    {
        dialogs.answer(reference);
        main.SammenLign->trigger();
    }
};

class TestPermissions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readOnlyReference_data();
    void readOnlyReference();
    void readOnlyComparison();
    void portWithoutPermission();
    void folderThatCannotBeWritten();

private:
    QStringList box() const { return {"--log", file("box.bin"), "--tables", file("tables.bin")}; }
    QString file(const QString &name) const { return dir.filePath(name); }
    ProcessResult cli(const QStringList &args);

    QTemporaryDir dir;
    QByteArray prm;
};

void TestPermissions::initTestCase()
{
    if (qEnvironmentVariableIsSet("VINDRA_UNPRIVILEGED"))
        QVERIFY2(::geteuid() != 0, "meant to run as a normal user, but runs as root");
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(file("config/vindra/ports")));
    qputenv("XDG_CONFIG_HOME", file("config").toLocal8Bit());
    QByteArray refLog;
    for (int r = 0; r < 30; ++r)
        refLog += fx::uniformRecord({uchar(190 + r % 15), uchar(40 + r % 15), 55, 150}, 95, 45, 175, uchar(r));
    prm = fx::prmBytes(QByteArray("\0XRN V2.1 09/04/03\0", 19), refLog, 20);
    QVERIFY(writeFile(file("box.bin"), records(40, 40)));
    QVERIFY(writeFile(file("tables.bin"), QByteArray(6144, '\x07')));
}

ProcessResult TestPermissions::cli(const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", file("config"));
    return runProcess(program("VINDRA_CLI", VINDRA_CLI), args, "Barquen5\n", env);
}

void TestPermissions::readOnlyReference_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Gem Som Ref") << "GetRef";
    QTest::newRow("Hent Tabeller") << "GetTables";
}

// A reference file that may only be read is read as any other, but never written: the
// command says so, and the file keeps its bytes and its mode.
void TestPermissions::readOnlyReference()
{
    QFETCH(QString, command);
    const QString path = file("readonly.prm");
    setMode(path, 0644);
    QVERIFY(writeFile(path, prm));
    setMode(path, 0444);
    Window w(box());
    QVERIFY(w.sim.started());
    w.compare(path);
    QCOMPARE(w.dialogs.messages, QStringList());
    QCOMPARE(w.main.field(TPanelField::PCNbrMeas)->text(), QStringLiteral("30"));
    QVERIFY(w.main.data().BoxCurve.PointCount > 10);
    if (command == "GetRef")
        w.main.GetRef->click();
    else
        w.main.GetTables->click();
    QCOMPARE(w.dialogs.messages, QStringList{"Kan ikke gemme filen " + path + "..."});
    QCOMPARE(readFile(path), prm);
    QCOMPARE(modeOf(path), mode_t(0444));
}

// A read-only comparison file loads, in the window and in vindra-cli, but is not saved
// over: not from the window, and not by fetch, which finds out before the box is asked.
void TestPermissions::readOnlyComparison()
{
    const QString reference = file("car1.prm");
    QVERIFY(writeFile(reference, prm));
    const QString cmp = file("RUN1.CMP");
    const QString rxLog = file("rx.bin");
    {
        Window w(box() + QStringList{"--rx-log", rxLog});
        QVERIFY(w.sim.started());
        w.compare(reference);
        w.dialogs.answer(cmp);
        w.main.Gemsammenligning1->trigger();
        QCOMPARE(w.dialogs.messages, QStringList());
        const QByteArray saved = readFile(cmp);
        QCOMPARE(saved.size(), 82136);
        setMode(cmp, 0444);

        w.dialogs.answer(cmp);
        w.main.Gemsammenligning1->trigger();
        QCOMPARE(w.dialogs.messages, QStringList{"Kan ikke oprette filen " + cmp + "..."});
        Window other(box());
        other.dialogs.answer(cmp);
        other.main.Hentsammenligning1->trigger();
        QCOMPARE(other.dialogs.messages, QStringList());
        QCOMPARE(other.main.data().comparisonFile(), saved);
        QCOMPARE(other.main.field(TPanelField::BoxNbrMeas)->text(), QStringLiteral("40"));
    }
    const ProcessResult shown = cli({"inspect", cmp});
    QCOMPARE(shown.exitCode, 0);
    QVERIFY(shown.out.contains("BoxNbrMeas\t40\t-\n"));

    BoxSimProcess sim({"--no-pace", "--link", file("config/vindra/ports/COM3"), "--rx-log", rxLog});
    QVERIFY(sim.started());
    const QByteArray asked = readFile(rxLog);
    const ProcessResult fetch = cli({"fetch", "--port", "COM3", "--out", cmp});
    QCOMPARE(fetch.exitCode, 1);
    QVERIFY2(fetch.err.contains("Kan ikke oprette filen " + cmp + "...") && fetch.err.contains("read-only"),
             qPrintable(fetch.err));
    QTest::qWait(100);
    QCOMPARE(readFile(rxLog), asked); // nothing more was sent to the box
    QCOMPARE(modeOf(cmp), mode_t(0444));
}

// A port the user may not open (on Debian: not in the group dialout) is named with the
// system's reason, in the window and in vindra-cli, and nothing goes on as if it were open.
void TestPermissions::portWithoutPermission()
{
    if (::geteuid() == 0)
        QSKIP(kNeedsNormalUser);
    const QString reference = file("car1.prm");
    QVERIFY(writeFile(reference, prm));
    Window w(box());
    QVERIFY(w.sim.started());
    setMode(w.sim.path(), 0);
    w.compare(reference);
    QCOMPARE(w.dialogs.messages, QStringList{"Kan ikke åbne COM3: Permission denied"});
    QCOMPARE(w.dialogs.asked, QStringList()); // the run ended before the reference dialog
    w.main.Erase->click();
    QCOMPARE(w.dialogs.messages.last(), QStringLiteral("Kan ikke åbne COM3: Permission denied"));

    BoxSimProcess sim({"--no-pace", "--link", file("config/vindra/ports/COM3")});
    QVERIFY(sim.started());
    setMode(sim.path(), 0);
    const ProcessResult ports = cli({"ports"});
    QCOMPARE(ports.exitCode, 0);
    QVERIFY(ports.out.startsWith("COM3:\t"));
    for (const QStringList &args : {QStringList{"status", "--port", "COM3", "--count", "1"},
                                    QStringList{"status", "--port", "COM3", "--format", "csv", "--out", file("x.csv")},
                                    QStringList{"fetch", "--port", "COM3", "--out", file("x.cmp")}}) {
        const ProcessResult r = cli(args);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QStringLiteral("vindra-cli: Cannot open COM3: Permission denied\n"));
        QVERIFY(r.out.isEmpty());
    }
    QVERIFY(!QFile::exists(file("x.cmp")));
    QVERIFY(!QFile::exists(file("x.csv")));
}

// A folder the user may not write: a comparison is not saved into it, a reference file in
// it is not replaced (a save writes a new file beside it), fetch refuses before the box is
// asked, and so does status recording into it; the configuration is left as it was, all
// without harm to what is there.
void TestPermissions::folderThatCannotBeWritten()
{
    if (::geteuid() == 0)
        QSKIP(kNeedsNormalUser);
    const QString locked = file("locked");
    QVERIFY(QDir().mkpath(locked));
    const QString reference = locked + "/car1.prm";
    QVERIFY(writeFile(reference, prm));
    const QString config = file("config/vindra/Vindra.cfg");
    TCnfVars before;
    setConfigDefaults(before);
    QVERIFY(SaveConfig(before, config));
    setMode(locked, 0555);
    setMode(file("config/vindra"), 0555);

    Window w(box());
    QVERIFY(w.sim.started());
    w.compare(reference);
    QCOMPARE(w.dialogs.messages, QStringList());
    w.main.GetRef->click();
    QCOMPARE(w.dialogs.messages, QStringList{"Kan ikke gemme filen " + reference + "..."});
    QCOMPARE(readFile(reference), prm);
    w.dialogs.answer(locked + "/RUN1.CMP");
    w.main.Gemsammenligning1->trigger();
    QCOMPARE(w.dialogs.messages.last(), "Kan ikke oprette filen " + locked + "/RUN1.CMP...");
    QVERIFY(!SaveConfig(w.cfg, config));
    w.main.show();
    w.main.close(); // writes the configuration, or fails quietly
    QCOMPARE(readFile(config), QByteArray(reinterpret_cast<const char *>(before.bytes.data()), TCnfVars::kSize));

    const QString rxLog = file("rx-locked.bin");
    BoxSimProcess sim({"--no-pace", "--link", file("config/vindra/ports/COM3"), "--rx-log", rxLog});
    QVERIFY(sim.started());
    const ProcessResult r = cli({"fetch", "--port", "COM3", "--out", locked + "/x.cmp"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("Kan ikke oprette filen " + locked + "/x.cmp...") && r.err.contains("Permission denied"),
             qPrintable(r.err));
    // A recording there is refused as well, before the box is asked.
    const ProcessResult status = cli({"status", "--port", "COM3", "--format", "csv", "--out", locked + "/rec.csv"});
    QCOMPARE(status.exitCode, 1);
    QCOMPARE(status.err, "vindra-cli: Cannot create " + locked + "/rec.csv: Permission denied\n");
    QTest::qWait(100);
    QCOMPARE(readFile(rxLog), QByteArray());
    QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"car1.prm"});
    setMode(locked, 0755);
    setMode(file("config/vindra"), 0755);
}

QTEST_MAIN(TestPermissions)
#include "tst_permissions.moc"
