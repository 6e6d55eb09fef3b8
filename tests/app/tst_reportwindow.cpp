// The plot window's "File > Rapport…" driven through the program's wiring: the report of
// the recording shown, its pages in the window, saved as HTML (the same bytes as vindra-cli
// report gives for that recording) and as PDF through the dialogs, a save that fails said
// and leaving nothing, and the pages handed to the program's print preview; and the report
// of the recordings whose pulls are ticked in the pulls window, when the user chooses it.

#include "../shared/plotprogram.h"
#include "../shared/scripteddialogs.h"
#include "../shared/testfiles.h"
#include "config.h"
#include "maindata.h"
#include "pictureitem.h"
#include "printpreview.h"
#include "program.h"
#include "pullsform.h"
#include "recordingwriter.h"
#include "reportform.h"
#include "winplot.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

int statusColumn(const QString &name)
{
    for (int s = 0; s < kStatusColumnCount; ++s)
        if (statusColumns()[size_t(s)].name == name)
            return s;
    qFatal("no status column %s", qPrintable(name));
}

// A minute at five cycles a second: cruising, a pull from 2000 to 6000 RPM between 20 and
// 28 s, a knock in it, and a marker with a note that HTML would take for markup.
bool writeDrive(const QString &path)
{
    TRecordingWriter recorder;
    if (!recorder.start(path))
        return false;
    const QDateTime start = QDateTime::fromString(QStringLiteral("2026-06-13T14:00:00+02:00"), Qt::ISODate);
    for (int i = 0; i < 300; ++i) {
        TRecordingRow c;
        c.time = start.addMSecs(200 * i);
        c.elapsedMs = 200 * i;
        c.answered = i != 50;
        if (i == 120)
            c.marker = QStringLiteral("<b>Omgang</b> & mere");
        const bool pull = i >= 100 && i < 140;
        const double rpm = pull ? 2000 + 100 * (i - 100) : 2200;
        c.values[size_t(statusColumn("RPM [RPM]"))] = rpm;
        c.values[size_t(statusColumn("Load [%]"))] = pull ? 95 : 35;
        c.values[size_t(statusColumn("Ignition Time [btdc]"))] = pull ? 22 : 30;
        c.values[size_t(statusColumn("Lambda [Volt]"))] = pull ? 0.85 : 1.0;
        c.values[size_t(statusColumn("Water Temp [Gr C]"))] = 90;
        c.values[size_t(statusColumn("Road Speed [km/t]"))] = rpm / 40;
        c.values[size_t(statusColumn("Wide open Trottle"))] = pull ? 1 : 0;
        c.values[size_t(statusColumn("Knock Sensor 1"))] = i < 130 ? 0 : 1;
        if (!recorder.addRow(c))
            return false;
    }
    return recorder.stop();
}

QAction *fileAction(QWidget &window, const QString &name)
{
    for (QAction *a : window.findChild<QMenuBar *>(QStringLiteral("PlotMenu"))->actions().first()->menu()->actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

} // namespace

class TestReportWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reportOfTheRecording();
    void nothingShown();
    void reportOfTickedPulls();

private:
    struct Program {
        TCnfVars cfg;
        ScriptedDialogs dialogs;
        std::unique_ptr<TProgram> program;
        TWinPlotForm &plot() { return program->WinPlotForm; }
    };
    std::unique_ptr<Program> makeProgram(const QString &recording);

    QTemporaryDir dir;
    QString drive;
};

void TestReportWindow::initTestCase()
{
    // As the program's start does: a report's PDF is the same file on every run.
    useFixedHashOrder();
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    QDir().mkpath(dir.filePath("config/vindra"));
    // The car the window and the command line both take from the configuration.
    QVERIFY(writeFile(dir.filePath("config/vindra/car.json"), R"({"car": {"mass": 1100}})"));
    drive = dir.filePath("drive.csv");
    QVERIFY(writeDrive(drive));
}

std::unique_ptr<TestReportWindow::Program> TestReportWindow::makeProgram(const QString &recording)
{
    auto p = std::make_unique<Program>();
    setConfigDefaults(p->cfg);
    TProgram::Options wiring;
    wiring.ports = QList<TPortEntry>{};
    wiring.dialogs = &p->dialogs;
    p->program = std::make_unique<TProgram>(p->cfg, wiring);
    p->plot().setChannelsPath(dir.filePath("channels.json"));
    if (!recording.isEmpty()) {
        p->dialogs.answer(recording);
        fileAction(p->plot(), "OpenRecording")->trigger();
    }
    return p;
}

void TestReportWindow::reportOfTheRecording()
{
    auto p = makeProgram(drive);
    QVERIFY(p->plot().replay());
    QAction *report = fileAction(p->plot(), "Report");
    QVERIFY(report);
    report->trigger();
    auto *form = p->plot().findChild<TReportForm *>(QStringLiteral("ReportForm"));
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QVERIFY(form->pageCount() >= 2);
    QCOMPARE(form->report().pulls.size(), size_t(1));
    QVERIFY(form->report().car);

    // Saved as HTML: what vindra-cli report writes for the same recording and configuration.
    const QString html = dir.filePath("window.html");
    p->dialogs.answer(html);
    form->findChild<QPushButton *>(QStringLiteral("SaveHtml"))->click();
    const QString cliHtml = dir.filePath("cli.html");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config"));
    const ProcessResult cli = runProcess(QStringLiteral(VINDRA_CLI), {"report", drive, "--out", cliHtml}, {}, env);
    QVERIFY2(cli.exitCode == 0, qPrintable(cli.err));
    QCOMPARE(readFile(html), readFile(cliHtml));
    QVERIFY(readFile(html).contains("&lt;b&gt;Omgang&lt;/b&gt; &amp; mere"));

    // As PDF: what vindra-cli report writes, but for the creation date and document
    // identifier its writer stamps.
    const QString pdf = dir.filePath("window.pdf");
    p->dialogs.answer(pdf);
    form->findChild<QPushButton *>(QStringLiteral("SavePdf"))->click();
    QVERIFY(readFile(pdf).startsWith("%PDF-"));
    const QString cliPdf = dir.filePath("cli.pdf");
    const ProcessResult cliPdfRun = runProcess(QStringLiteral(VINDRA_CLI), {"report", drive, "--out", cliPdf}, {}, env);
    QVERIFY2(cliPdfRun.exitCode == 0, qPrintable(cliPdfRun.err));
    static const QRegularExpression stamps(QStringLiteral("/CreationDate \\([^)]*\\)|/ID \\[[^\\]]*\\]"));
    const auto withoutStamps = [](const QByteArray &bytes) {
        return QString::fromLatin1(bytes).replace(stamps, QString());
    };
    QCOMPARE(withoutStamps(readFile(pdf)), withoutStamps(readFile(cliPdf)));
    QVERIFY(p->dialogs.messages.isEmpty());

    // A folder that is not there: said, and nothing written.
    const QString nowhere = dir.filePath("none/report.pdf");
    p->dialogs.answer(nowhere);
    form->findChild<QPushButton *>(QStringLiteral("SavePdf"))->click();
    QCOMPARE(p->dialogs.messages.size(), 1);
    QVERIFY2(p->dialogs.messages[0].contains(nowhere), qPrintable(p->dialogs.messages[0]));
    QVERIFY(!QFileInfo::exists(nowhere));

    // Its pages into the program's print preview.
    form->findChild<QPushButton *>(QStringLiteral("ToPrintPreview"))->click();
    QCOMPARE(p->plot().PrintPreview()->Pictures().size(), form->pageCount());
}

void TestReportWindow::nothingShown()
{
    auto p = makeProgram(QString());
    fileAction(p->plot(), "Report")->trigger();
    QVERIFY(!p->plot().findChild<TReportForm *>());
    QCOMPARE(p->dialogs.messages.size(), 1);
}

// Pulls ticked in a recording added in the pulls window: the user is asked, and the answer
// decides the report's drives; the window's own recording is the safe choice.
void TestReportWindow::reportOfTickedPulls()
{
    const QString other = dir.filePath("other.csv");
    QVERIFY(writeDrive(other));
    auto p = makeProgram(drive);
    analysisAction(p->plot(), "Pulls")->trigger();
    TPullsForm *pulls = p->plot().pullsForm();
    QVERIFY(pulls);
    QVERIFY(pulls->addRecording(other));
    QCOMPARE(pulls->pulls().size(), size_t(2));
    QAction *report = fileAction(p->plot(), "Report");

    struct Case {
        std::vector<int> ticked;
        int choice;            // -1: nobody is asked
        QString file, against; // the report's drive, and the heading of the comparison with a second
    };
    const QList<Case> cases{
        {{0}, -1, "drive.csv", {}}, // only the window's own: nothing to ask
        {{1}, 0, "drive.csv", {}},  // asked, the window's chosen
        {{1}, 1, "other.csv", {}},  // asked, the ticked pull's recording
        {{0, 1}, 1, "drive.csv", "Sammenligning: other.csv mod drive.csv"},
    };
    for (const Case &c : cases) {
        pulls->setTicked(c.ticked);
        p->dialogs.asked.clear();
        if (c.choice >= 0)
            p->dialogs.choice(c.choice);
        report->trigger();
        QCOMPARE(p->dialogs.asked.size(), c.choice >= 0 ? 1 : 0);
        if (c.choice >= 0)
            QVERIFY2(p->dialogs.asked[0].contains("other.csv"), qPrintable(p->dialogs.asked[0]));
        const QList<TReportForm *> forms = p->plot().findChildren<TReportForm *>(QStringLiteral("ReportForm"));
        QCOMPARE(forms.size(), 1);
        const TReport &made = forms[0]->report();
        QCOMPARE(made.drive.file, c.file);
        QCOMPARE(made.against ? made.against->title : QString(), c.against);
        delete forms[0];
    }
    QVERIFY(p->dialogs.messages.isEmpty());
}

QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
