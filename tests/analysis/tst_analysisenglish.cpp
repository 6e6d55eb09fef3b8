// The analysis in the English program: with the English translation installed, the
// analysis windows speak English, the messages the command line also prints read exactly
// as it has always printed them (the expression parser's faults word for word as the
// parser gives them), and what the windows and the core write into files is the same
// byte for byte as in the Danish program.

#include "celltable.h"
#include "celltableform.h"
#include "channelsdialog.h"
#include "channelstore.h"
#include "drivefixture.h"
#include "expressions.h"
#include "histogram.h"
#include "language.h"
#include "power.h"
#include "scatterdialog.h"
#include "workspace.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <muParser.h>

namespace {

std::shared_ptr<TDrive> smallDrive()
{
    return std::shared_ptr<TDrive>(makeDrive({"RPM [RPM]", "Load [%]", "Ignition Time [btdc]", "Water Temp [Gr C]"},
                                             {{0.0, 1, 1000, 20, 10, 90},
                                              {0.2, 1, 1200, 25, 12, 90},
                                              {0.4, 1, 1400, 28, 14, 60},
                                              {0.6, 0, NA, NA, NA, NA},
                                              {0.8, 1, 2100, 55, 7, 91}}));
}

// What the program writes of a drive's analysis, every format in one: a cell table's CSV and
// JSON, a histogram's CSV, the channel and car files, and a workspace holding a table view.
QByteArray filesOf(const TDrive &drive)
{
    TCellChoice choice;
    choice.x = drive.find(QStringLiteral("RPM"));
    choice.y = drive.find(QStringLiteral("Load"));
    choice.value = drive.find(QStringLiteral("Ignition_Time"));
    choice.xEdges = defaultRpmEdges();
    choice.yEdges = defaultLoadEdges();
    choice.stat = TCellStat::Max;
    const TCellTable table = buildCellTable(drive, choice);
    const THistogram histogram = buildHistogram(drive, choice.x, selectRows(drive, rowTimes(drive)));
    TWorkspace workspace = emptyWorkspace();
    TWorkspaceTable view;
    view.value = QStringLiteral("Ignition_Time");
    view.stat = TCellStat::Count;
    setWorkspaceFirstTable(workspace, view);
    TCar car;
    car.mass = 1250;
    return cellTableCsv(table) + cellTableJson(table) + histogramCsv(histogram)
        + channelsJson({{"InjDuty", "%", "Injector_Time * RPM / 1200"}}) + carJson(car) + workspaceBytes(workspace);
}

// The cell table window's CSV, saved through its "Save as CSV…".
QByteArray savedCellTable(const QString &path)
{
    TAnalysisDialogs dialogs;
    dialogs.saveFile = [path](const QString &, const QString &) { return std::optional<QString>(path); };
    TCellTableForm form({{{QStringLiteral("a.csv"), smallDrive()}}, false, QStringLiteral("a.csv")}, dialogs);
    form.valueBox()->setCurrentIndex(form.valueBox()->findData(QStringLiteral("Ignition_Time")));
    form.saveCsvClick();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestAnalysisEnglish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filesAreAlikeInBothLanguages();
    void commandLineMessagesKeepTheirEnglish_data();
    void commandLineMessagesKeepTheirEnglish();
    void parserFaultsInTheParsersOwnWords_data();
    void parserFaultsInTheParsersOwnWords();
    void windowsSpeakEnglish();

private:
    QTemporaryDir dir;
    QByteArray danishFiles, danishSaved;
};

// What the Danish program writes is taken first; then the English translation goes in for
// the rest of the run.
void TestAnalysisEnglish::initTestCase()
{
    const std::shared_ptr<TDrive> drive = smallDrive();
    danishFiles = filesOf(*drive);
    danishSaved = savedCellTable(dir.filePath(QStringLiteral("danish.csv")));
    QVERIFY(!danishSaved.isEmpty());
    QString problem;
    QVERIFY2(installLanguage(QLatin1String(kEnglish), &problem), qPrintable(problem));
}

// No word of the windows' language finds its way into a file.
void TestAnalysisEnglish::filesAreAlikeInBothLanguages()
{
    QCOMPARE(filesOf(*smallDrive()), danishFiles);
    QCOMPARE(savedCellTable(dir.filePath(QStringLiteral("english.csv"))), danishSaved);
}

void TestAnalysisEnglish::commandLineMessagesKeepTheirEnglish_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("english");
    const std::shared_ptr<TDrive> drive = smallDrive();
    QTest::newRow("unknown name") << checkExpression(*drive, QStringLiteral("RPM + Boost"))->text()
                                  << "unknown name \"Boost\" at position 6";
    QTest::newRow("a setting") << checkExpression(*drive, QStringLiteral("RPM = 3"))->text()
                               << "\"=\" would set a value; compare with \"==\" at position 4";
    QString error;
    parseEdges(QStringLiteral("0,500,400"), &error);
    QTest::newRow("edges") << error << "the edges must rise: 400 after 500";
    QTest::newRow("car") << TCar{}.problem() << "the mass must be above 0 kg";
    const QByteArray workspace = "{\"format\": \"vindra-workspace\", \"version\": 1,\n\"tables\": [{}, {\"statistic\": "
                                 "\"median\"}]}";
    parseWorkspace(workspace, &error);
    QTest::newRow("workspace") << error
                               << QStringLiteral(
                                      "line 2 (byte %1): \"statistic\" of table 2 is \"median\", no statistic "
                                      "(mean, min, max or count)")
                                      .arg(workspace.indexOf("\"median\""));
    TPull pull;
    pull.rows = {0, 1, 2, 4};
    QTest::newRow("power") << estimatePower(*drive, pull, TCar{1250}).problem
                           << "no speed: \"Road_Speed\": unknown name \"Road_Speed\" at position 0";
}

// What `vindra-cli` prints of the analysis' messages, through the English translation, is
// what it printed before the windows spoke Danish.
void TestAnalysisEnglish::commandLineMessagesKeepTheirEnglish()
{
    QFETCH(QString, message);
    QFETCH(QString, english);
    QCOMPARE(message, english);
}

void TestAnalysisEnglish::parserFaultsInTheParsersOwnWords_data()
{
    QTest::addColumn<QString>("expression");
    for (const char *e : {"RPM +* 2", "RPM # 2", "RPM +", "RPM,,2", "RPM 2", "RPM Load", "RPM ()", "(RPM + 1",
                          "sin(RPM) cos(Load)", "sin(RPM, Load)", "min()", "RPM > 1 ? 2", "RPM : 2", "  ", "\"text\""})
        QTest::newRow(e) << QString::fromLatin1(e);
}

// Every fault of the expression parser is ours, in Danish in the windows; in English its
// text is the parser's own, as the command line printed it: the parser's message, and where
// it does not say the position, " at position N".
void TestAnalysisEnglish::parserFaultsInTheParsersOwnWords()
{
    QFETCH(QString, expression);
    const std::shared_ptr<TDrive> drive = smallDrive();
    const std::optional<TExprFault> fault = checkExpression(*drive, expression);
    QVERIFY(fault);

    double rpm = 0, load = 0;
    mu::Parser parser;
    QString parsers;
    try {
        parser.SetExpr(expression.toStdString());
        parser.DefineVar("RPM", &rpm);
        parser.DefineVar("Load", &load);
        parser.Eval();
        QFAIL("the parser takes it");
    } catch (const mu::Parser::exception_type &e) {
        // A position past the end (the parser counts one beyond it) is the end, in the
        // message as in the fault's position.
        const int position = std::min<int>(e.GetPos(), int(expression.size()));
        parsers = QString::fromStdString(e.GetMsg())
                      .replace(QStringLiteral("position %1").arg(e.GetPos()), QStringLiteral("position %1").arg(position))
                      .replace(QStringLiteral("position: %1").arg(e.GetPos()), QStringLiteral("position: %1").arg(position));
        if (!parsers.contains(QLatin1String("position")) && position >= 0)
            parsers += QStringLiteral(" at position %1").arg(position);
    }
    QCOMPARE(fault->text(), parsers);
}

// The windows of the analysis in English: titles, buttons, labels, column headers and
// choices.
void TestAnalysisEnglish::windowsSpeakEnglish()
{
    TCellTableForm form({{{QStringLiteral("a.csv"), smallDrive()}}, false, QStringLiteral("a.csv")}, {});
    QCOMPARE(form.windowTitle(), QStringLiteral("Cell table \u2013 a.csv"));
    QStringList buttons;
    for (const QPushButton *b : form.findChildren<QPushButton *>())
        buttons << b->text();
    buttons.sort();
    QCOMPARE(buttons,
             (QStringList{QStringLiteral("&Copy"), QStringLiteral("&Save as CSV\u2026"), QStringLiteral("Compare &with\u2026")}));
    QStringList stats;
    for (int i = 0; i < form.statBox()->count(); ++i)
        stats << form.statBox()->itemText(i);
    QCOMPARE(stats, (QStringList{"mean", "least", "greatest", "count"}));
    QStringList labels;
    for (const QLabel *l : form.findChildren<QLabel *>())
        if (l->buddy() || l->text().endsWith(QLatin1Char(':')))
            labels << l->text();
    QVERIFY2(labels.contains(QStringLiteral("&Minimum count:")) && labels.contains(QStringLiteral("X edges:")),
             qPrintable(labels.join(QStringLiteral(" | "))));
    form.xEdgesEdit()->setText(QStringLiteral("0,500,400"));
    QCOMPARE(form.problem(), QStringLiteral("X edges: the edges must rise: 400 after 500"));

    TChannelsDialog channels(*smallDrive(), dir.filePath(QStringLiteral("channels.json")));
    QCOMPARE(channels.windowTitle(), QStringLiteral("Channels"));
    QCOMPARE(channels.table()->horizontalHeaderItem(2)->text(), QStringLiteral("Expression"));
    channels.addButton()->click();
    QCOMPARE(channels.fault(0), QStringLiteral("The channel needs a name"));
    QCOMPARE(channels.addButton()->text(), QStringLiteral("&Add"));

    TScatterDialog scatter(*smallDrive(), {});
    QCOMPARE(scatter.windowTitle(), QStringLiteral("Scatter"));
}

QTEST_MAIN(TestAnalysisEnglish)
#include "tst_analysisenglish.moc"
