// The plot window's workspaces: a workspace opened onto a recording whose column is named
// another way asks once for every missing name, keeps the answer as an alias in the
// workspace's file, and the next recording named the same way opens with it applied and
// without a question; a cancelled question applies nothing; a damaged workspace is said
// and left as it is.

#include "../shared/recordingheader.h"
#include "../shared/scripteddialogs.h"
#include "../shared/testfiles.h"
#include "celltableform.h"
#include "expressionedit.h"
#include "winplot.h"

#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

class TestWorkspaceWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void askedOnceThenKeptAsAlias();
    void cancelledAppliesNothing();
    void damagedIsSaidAndKept();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TWinPlotForm> window;
    ScriptedDialogs dialogs;
    QString path(const char *name) const { return dir->filePath(QLatin1String(name)); }
};

namespace {

// A recording with its injector column named `injector`.
QByteArray recording(const char *injector)
{
    // The injector's column is named here: the test is about a name the table does not have.
    QByteArray out = recordingHeader({"RPM", "Load", "Water Temp"}).chopped(1) + ',' + injector + " [ms]\n";
    for (int i = 0; i < 20; ++i)
        out += QStringLiteral("2024-05-01T14:03:%1.000+02:00,%2,1,%3,%4,%5,%6\n")
                   .arg(i, 2, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(1000 + 100 * i)
                   .arg(10 + 4 * i)
                   .arg(75 + i)
                   .arg(2 + 0.1 * i)
                   .toLatin1();
    return out;
}

const QByteArray kWorkspace = R"({"format": "vindra-workspace", "version": 1,
  "channels": [{"name": "InjDuty", "unit": "%", "expression": "Inj_Time * RPM / 1200"}],
  "filter": "Water_Temp >= 80",
  "lanes": ["RPM", "InjDuty"],
  "tables": [{"value": "InjDuty", "statistic": "max", "minCount": 1, "filter": "Load > 20"}],
  "later": true})";

QStringList laneIdentifiers(const TWinPlotForm &w)
{
    QStringList ids;
    for (const int c : w.replay()->columns)
        ids << w.replay()->drive->columns[size_t(c)].identifier;
    return ids;
}

} // namespace

void TestWorkspaceWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    dialogs = ScriptedDialogs();
    window = std::make_unique<TWinPlotForm>();
    window->setDialogs([this]() -> TDialogs & { return dialogs; });
    window->setViewSettingsPath(path("plot-view.json"));
    window->setChannelsPath(path("channels.json"));
    window->setWorkspaceSettingsPath(path("workspaces.json"));
    QVERIFY(writeFile(path("a.csv"), recording("Injector Time")));
    QVERIFY(writeFile(path("b.csv"), recording("Injector Time")));
    QVERIFY(writeFile(path("c.csv"), recording("Fuel Time")));
    QVERIFY(writeFile(path("warm.vws"), kWorkspace));
}

void TestWorkspaceWindow::askedOnceThenKeptAsAlias()
{
    QVERIFY(window->openRecording(path("a.csv")));
    dialogs.names(QStringList{QStringLiteral("Injector_Time")});
    QVERIFY(window->openWorkspace(path("warm.vws")));
    QCOMPARE(dialogs.asked.filter(QStringLiteral("names ")).size(), 1);
    QVERIFY2(dialogs.asked.last().startsWith(QStringLiteral("names Inj_Time of RPM,Load,Water_Temp,Injector_Time")),
             qPrintable(dialogs.asked.last()));

    // Applied: the channel through the alias, the lanes, the table window with the
    // workspace's filter joined to its own.
    QCOMPARE(laneIdentifiers(*window), (QStringList{QStringLiteral("RPM"), QStringLiteral("InjDuty")}));
    TCellTableForm *table = window->cellTable();
    QVERIFY(table);
    QCOMPARE(table->valueBox()->currentData().toString(), QStringLiteral("InjDuty"));
    QCOMPARE(table->filterEdit()->text(), QStringLiteral("(Water_Temp >= 80) && (Load > 20)"));
    QVERIFY2(table->problem().isEmpty(), qPrintable(table->problem()));
    QVERIFY(table->table(0).has_value());

    // The answer is in the file, with what the file held before.
    const QByteArray saved = readFile(path("warm.vws"));
    QVERIFY2(saved.contains("\"Inj_Time\": \"Injector_Time\""), saved.constData());
    QVERIFY(saved.contains("\"later\": true"));

    // With "Apply to every recording", the next recording named the same way opens with
    // the workspace and no question.
    window->applyToEveryAction()->setChecked(true);
    QVERIFY(window->openRecording(path("b.csv")));
    QCOMPARE(dialogs.asked.filter(QStringLiteral("names ")).size(), 1);
    QCOMPARE(laneIdentifiers(*window), (QStringList{QStringLiteral("RPM"), QStringLiteral("InjDuty")}));
    QCOMPARE(dialogs.messages, QStringList());

    // A new window (a new run) takes the last workspace for the recording it opens.
    TWinPlotForm next;
    next.setDialogs([this]() -> TDialogs & { return dialogs; });
    next.setViewSettingsPath(path("plot-view.json"));
    next.setChannelsPath(path("channels.json"));
    next.setWorkspaceSettingsPath(path("workspaces.json"));
    next.applyToEveryAction()->setChecked(true);
    QVERIFY(next.openRecording(path("b.csv")));
    QCOMPARE(next.workspacePath(), QFileInfo(path("warm.vws")).absoluteFilePath());
    QCOMPARE(laneIdentifiers(next), (QStringList{QStringLiteral("RPM"), QStringLiteral("InjDuty")}));
    QCOMPARE(dialogs.asked.filter(QStringLiteral("names ")).size(), 1);
}

void TestWorkspaceWindow::cancelledAppliesNothing()
{
    QVERIFY(window->openRecording(path("c.csv")));
    const QStringList before = laneIdentifiers(*window);
    dialogs.names(std::nullopt);
    QVERIFY(!window->openWorkspace(path("warm.vws")));
    QCOMPARE(laneIdentifiers(*window), before);
    QVERIFY(!window->cellTable());
    QCOMPARE(readFile(path("warm.vws")), kWorkspace);
}

void TestWorkspaceWindow::damagedIsSaidAndKept()
{
    const QByteArray damaged = QByteArray(kWorkspace).replace("\"max\"", "\"most\"");
    QVERIFY(writeFile(path("warm.vws"), damaged));
    QVERIFY(window->openRecording(path("a.csv")));
    QVERIFY(!window->openWorkspace(path("warm.vws")));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages[0].contains(QStringLiteral("linje 5")), qPrintable(dialogs.messages[0]));
    // Saving onto it is refused too.
    QVERIFY(!window->saveWorkspaceTo(path("warm.vws")));
    QCOMPARE(readFile(path("warm.vws")), damaged);
    QVERIFY(!window->workspace());
}

QTEST_MAIN(TestWorkspaceWindow)
#include "tst_workspacewindow.moc"
