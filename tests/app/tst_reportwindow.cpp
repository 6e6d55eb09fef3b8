// The plot window's "File > Rapport…" driven through the program's wiring: the report of
// the recording shown, its pages in the window, saved as HTML (the same bytes as vindra-cli
// report gives for that recording) and as PDF (its PDF but for the writer's stamps) through
// the dialogs, a save that fails said and leaving nothing, and the pages handed to the
// program's print preview; and the report of the recordings whose pulls are ticked in the
// pulls window, when the user chooses it.

#include "../shared/plotprogram.h"
#include "../shared/scripteddialogs.h"
#include "../shared/testfiles.h"
#include "config.h"
#include "maindata.h"
#include "pictureitem.h"
#include "printpreview.h"
#include "program.h"
#include "pullsform.h"
#include "reportform.h"
#include "winplot.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestReportWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reportOfTheRecording();
    void nothingShown();
    void reportOfTickedPulls();

private:
    std::unique_ptr<TPlotProgram> makeProgram(const QString &recording)
    {
        return makePlotProgram(dir.filePath("channels.json"), recording);
    }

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
    QVERIFY(writePullMinute(drive, QStringLiteral("<b>Omgang</b> & mere")));
}

void TestReportWindow::reportOfTheRecording()
{
    auto p = makeProgram(drive);
    QVERIFY(p->plot().replay());
    QAction *report = plotMenuAction(p->plot(), "Report");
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
    plotMenuAction(p->plot(), "Report")->trigger();
    QVERIFY(!p->plot().findChild<TReportForm *>());
    QCOMPARE(p->dialogs.messages.size(), 1);
}

// Pulls ticked in a recording added in the pulls window: the user is asked, and the answer
// decides the report's drives; the window's own recording is the safe choice.
void TestReportWindow::reportOfTickedPulls()
{
    const QString other = dir.filePath("other.csv");
    QVERIFY(writePullMinute(other, QStringLiteral("<b>Omgang</b> & mere")));
    auto p = makeProgram(drive);
    analysisAction(p->plot(), "Pulls")->trigger();
    TPullsForm *pulls = p->plot().pullsForm();
    QVERIFY(pulls);
    QVERIFY(pulls->addRecording(other));
    QCOMPARE(pulls->pulls().size(), size_t(2));
    QAction *report = plotMenuAction(p->plot(), "Report");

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
