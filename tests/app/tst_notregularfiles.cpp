// A name that leads to something other than a regular file, given where a recording, a
// reference file or a comparison file is read: a link to /dev/zero or /dev/urandom (which
// never end) or a named pipe nobody writes to (which would hold the reader for good). Every
// program and every window's loader refuses it at once with a line that says what it is,
// and reads nothing from it.

#include "../shared/scripteddialogs.h"
#include "../shared/testfiles.h"
#include "comparisoncommands.h"
#include "comparisonrun.h"
#include "config.h"
#include "maindata.h"
#include "refwrite.h"
#include "winplot.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/stat.h>

class TestNotRegularFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void programs_data();
    void programs();
    void loaders_data();
    void loaders();

private:
    // `name` in a fresh folder as `kind` makes it: a link to /dev/zero or /dev/urandom, or
    // a named pipe.
    QString make(const QString &kind, const QString &name);
    QTemporaryDir dir;
};

namespace {

// Ends the test program when a loader has not come back within its time: a loader stuck
// in a pipe would hold the test for good, one reading /dev/zero fills the memory.
class Watchdog
{
public:
    Watchdog(int ms, QByteArray what)
        : m_thread([this, ms, what] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_finished; }))
                qFatal("%s did not come back within %d ms", what.constData(), ms);
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

const QStringList kKinds{"link to /dev/zero", "link to /dev/urandom", "named pipe"};

// The windows (and vindra-plotview) say it in Danish; vindra-cli says it in English.
QString reasonFor(const QString &kind, bool english = false)
{
    if (english)
        return kind == QLatin1String("named pipe") ? QStringLiteral("it is a named pipe, not a regular file")
                                                   : QStringLiteral("it is a character device, not a regular file");
    return kind == QLatin1String("named pipe") ? QStringLiteral("det er et navngivet rør, ikke en almindelig fil")
                                               : QStringLiteral("det er en tegnenhed, ikke en almindelig fil");
}

} // namespace

void TestNotRegularFiles::initTestCase()
{
    QVERIFY(dir.isValid());
}

QString TestNotRegularFiles::make(const QString &kind, const QString &name)
{
    static int n = 0;
    const QString folder = dir.filePath(QString::number(++n));
    if (!QDir().mkpath(folder))
        return {};
    const QString path = folder + QLatin1Char('/') + name;
    bool made = false;
    if (kind == QLatin1String("named pipe"))
        made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    else
        made = QFile::link(kind.mid(QStringLiteral("link to ").size()), path);
    return made ? path : QString();
}

void TestNotRegularFiles::programs_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args"); // FILE stands for the file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    const struct {
        const char *label, *program;
        QStringList args;
        const char *name;
    } runs[] = {
        {"vindra-plotview, recording", VINDRA_PLOTVIEW, {"FILE"}, "x.csv"},
        {"vindra-plotview, reference", VINDRA_PLOTVIEW, {"FILE"}, "x.prm"},
        {"vindra-plotview, comparison", VINDRA_PLOTVIEW, {"FILE"}, "x.cmp"},
        {"vindra-cli inspect, reference", VINDRA_CLI, {"inspect", "FILE"}, "x.prm"},
        {"vindra-cli inspect, comparison", VINDRA_CLI, {"inspect", "FILE", "--format", "json"}, "x.cmp"},
        {"vindra-cli fetch --ref", VINDRA_CLI, {"fetch", "--port", "COM1", "--out", "OUT", "--ref", "FILE"}, "x.prm"},
    };
    for (const auto &run : runs)
        for (const QString &kind : kKinds)
            QTest::addRow("%s, %s", run.label, qPrintable(kind)) << run.program << run.args << run.name << kind;
}

// Each program ends at once with exit status 1 and one line that names the file and what
// it is.
void TestNotRegularFiles::programs()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    const QString path = make(kind, name);
    QVERIFY(!path.isEmpty());
    const QString out = QFileInfo(path).dir().filePath("out.cmp");
    args.replaceInStrings(QRegularExpression("^FILE$"), path);
    args.replaceInStrings(QRegularExpression("^OUT$"), out);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", dir.path());
    QElapsedTimer clock;
    clock.start();
    const ProcessResult r = runProcess(program, args, {}, env, 10000);
    QVERIFY2(r.exitCode != -1, "the program did not end within 10 s");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString("it took %1 ms").arg(clock.elapsed())));
    const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    const bool cli = QFileInfo(program).fileName() == QLatin1String("vindra-cli");
    QVERIFY2(lines.first().contains(path + ": " + reasonFor(kind, cli)), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY2(!QFileInfo::exists(out), "fetch wrote its output");
}

void TestNotRegularFiles::loaders_data()
{
    QTest::addColumn<QString>("loader");
    QTest::addColumn<QString>("kind");
    for (const char *loader :
         {"plot window: Open recording", "reference dialog of Sammenlign", "Hent Sammenligning", "Gem Som Ref"})
        for (const QString &kind : kKinds)
            QTest::addRow("%s, %s", loader, qPrintable(kind)) << QString::fromLatin1(loader) << kind;
}

// What the windows open through their dialogs: refused at once, with a message that says
// what the file is, and nothing taken from it; and a save does not put a file in its place.
void TestNotRegularFiles::loaders()
{
    QFETCH(QString, loader);
    QFETCH(QString, kind);
    const QString name = loader.startsWith(QLatin1String("plot")) ? QStringLiteral("x.csv")
        : loader == QLatin1String("Hent Sammenligning")           ? QStringLiteral("x.cmp")
                                                                  : QStringLiteral("x.prm");
    const QString path = make(kind, name);
    QVERIFY(!path.isEmpty());
    const QString reason = reasonFor(kind);
    ScriptedDialogs dialogs;
    auto data = std::make_unique<TMainData>();
    const QByteArray before(reinterpret_cast<const char *>(data->RefImage.bytes.data()), TRefImage::kSize);
    {
        const Watchdog dog(5000, QTest::currentDataTag());
        if (loader == QLatin1String("plot window: Open recording")) {
            TWinPlotForm w;
            w.setDialogs([&dialogs]() -> TDialogs & { return dialogs; });
            dialogs.answer(path);
            w.OpenRecordingClick();
            QCOMPARE(dialogs.messages, QStringList{"Optagelsen kan ikke vises:\nKan ikke åbne " + path + ": " + reason});
            QVERIFY(!w.replay());
        } else if (loader == QLatin1String("reference dialog of Sammenlign")) {
            TCnfVars cfg;
            setConfigDefaults(cfg);
            QCOMPARE(takeReferenceFile(*data, cfg, path, dialogs), TPrmRead::CannotOpen);
            QCOMPARE(dialogs.messages, QStringList{"Kan ikke åbne filen " + path + "... (" + reason + ")"});
        } else if (loader == QLatin1String("Hent Sammenligning")) {
            QVERIFY(!openComparisonFile(*data, path, dialogs));
            QCOMPARE(dialogs.messages, QStringList{"Kan ikke åbne filen " + path + "... (" + reason + ")"});
            QCOMPARE(data->BoxInfo.SampleCount(), 0);
        } else {
            QString why;
            QVERIFY(!writeReferencePart(path, 0x8000, QByteArray(8192, '\x11'), &why));
            QCOMPARE(why, reason);
        }
    }
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(data->RefImage.bytes.data()), TRefImage::kSize), before);
    // Still the link or the pipe it was: nothing was saved in its place.
    const QFileInfo after(path);
    QVERIFY(kind == QLatin1String("named pipe") ? !after.isSymLink() && !after.isFile() : after.isSymLink());
}

QTEST_MAIN(TestNotRegularFiles)
#include "tst_notregularfiles.moc"
