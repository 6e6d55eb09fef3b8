// The plot window's Analysis menu driven as a user drives it, through the program's wiring:
// a recording opened from the File menu, the channels dialog with its live check and its
// file, the cell table of a small drive against cells counted by hand (with its difference
// from a second drive, its copy and its CSV), the scatter dialog's defaults and its OK, and
// the comparison's logs as two sets; the statistics of a stretch marked in the replay
// with Ctrl+drag, and the histogram window.

#include "../shared/fixtures.h"
#include "../shared/plotprogram.h"
#include "../shared/testfiles.h"
#include "cellcolours.h"
#include "cellgrid.h"
#include "celltableform.h"
#include "channelsdialog.h"
#include "channelstore.h"
#include "columnsdialog.h"
#include "config.h"
#include "expressionedit.h"
#include "graf.h"
#include "histogrambars.h"
#include "histogramform.h"
#include "limitsbyname.h"
#include "program.h"
#include "recordingwriter.h"
#include "replaystretch.h"
#include "scatterdialog.h"
#include "statspanel.h"
#include "statuslimits.h"
#include "winplot.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// One row of a drive: a cycle in which the box answered unless `silent`.
struct Row {
    double rpm, load, ignition, water, lambda;
    bool silent = false;
};

// Drive A, by cell of RPM 0..8000 by 500 across and load 0..100 by 10 down:
//   (2,2) RPM 1000-1500, load 20-30: ignition 10, 12, 14 and 100 (the last one cold, 60 °C)
//   (4,5) RPM 2000-2500, load 50-60: ignition 5, 7 -- two rows, under the minimum count
//   (15,9) RPM 7500-8000, load 90-100: 30 three times, one of them on the last edges
//   (1,1) RPM 500 and load 10 exactly: an edge goes to the cell above it
//   RPM 9000 lies outside every cell; a silent cycle counts nowhere.
const QList<Row> kDriveA{
    {1000, 20, 10, 90, 14.2}, {1200, 25, 12, 90, 14.0}, {1499, 29, 14, 90, 13.5},  {1100, 22, 100, 60, 12.9},
    {2000, 50, 5, 90, 13.1},  {2400, 59, 7, 90, 13.3},  {8000, 100, 30, 90, 12.5}, {7600, 95, 30, 90, 12.6},
    {7999, 90, 30, 90, 12.7}, {9000, 50, 1, 90, 14.7},  {0, 0, 0, 0, 0, true},     {500, 10, 8, 90, 14.1},
};
// Drive B: (2,2) 15 three times, (4,5) three rows where A has two, (15,9) 27 three times.
const QList<Row> kDriveB{
    {1000, 20, 15, 90, 14.0}, {1200, 25, 15, 90, 14.0}, {1300, 21, 15, 90, 14.0},
    {2000, 50, 6, 90, 13.0},  {2100, 51, 6, 90, 13.0},  {2200, 52, 6, 90, 13.0},
    {7600, 95, 27, 90, 12.0}, {7700, 96, 27, 90, 12.0}, {7800, 97, 27, 90, 12.0},
};

bool writeDrive(const QString &path, const QList<Row> &rows)
{
    TRecordingWriter writer;
    if (!writer.start(path))
        return false;
    const QDateTime start = QDateTime::currentDateTime();
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        TRecordingRow c;
        c.time = start.addMSecs(200 * i);
        c.elapsedMs = 200 * i;
        c.answered = !r.silent;
        if (c.answered) {
            c.values[size_t(statusColumn("RPM [RPM]"))] = r.rpm;
            c.values[size_t(statusColumn("Load [%]"))] = r.load;
            c.values[size_t(statusColumn("Ignition Time [btdc]"))] = r.ignition;
            c.values[size_t(statusColumn("Water Temp [Gr C]"))] = r.water;
            c.values[size_t(statusColumn("Lambda [AFR]"))] = r.lambda;
        }
        if (!writer.addRow(c))
            return false;
    }
    return writer.stop();
}

} // namespace

class TestAnalysisWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void nothingLoaded_data();
    void nothingLoaded();
    void channels();
    void damagedChannelFile();
    void channelOfOtherColumns();
    void cellTable();
    void cellTableOfExtremeValues();
    void scatter();
    void comparisonLogs();
    void statisticsOfAStretch();
    void histogram();

private:
    QTemporaryDir dir;
    QString driveA, driveB, store;
};

void TestAnalysisWindows::initTestCase()
{
    // The channel file lives in the configuration folder: here, never the user's.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    QVERIFY(QDir().mkpath(dir.filePath("config/vindra")));
    driveA = dir.filePath("a.csv");
    driveB = dir.filePath("b.csv");
    QVERIFY(writeDrive(driveA, kDriveA));
    QVERIFY(writeDrive(driveB, kDriveB));
    store = dir.filePath("config/vindra/channels.json");
}

void TestAnalysisWindows::init()
{
    QFile::remove(store);
}

void TestAnalysisWindows::nothingLoaded_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("scatter") << "Scatter";
    QTest::newRow("cell table") << "CellTable";
    QTest::newRow("histogram") << "Histogram";
    QTest::newRow("channels") << "Channels";
}

// With neither a recording nor a comparison, each item says so and nothing opens or draws.
void TestAnalysisWindows::nothingLoaded()
{
    QFETCH(QString, action);
    auto p = makePlotProgram(store);
    QAction *a = analysisAction(p->plot(), action);
    QVERIFY(a);
    a->trigger(); // a modal dialog opened here would hang the test
    QCOMPARE(p->dialogs.messages.size(), 1);
    QVERIFY2(p->dialogs.messages.first().contains("intet at analysere"), qPrintable(p->dialogs.messages.first()));
    QVERIFY(!p->plot().cellTable());
    QVERIFY(!p->plot().histogramForm());
    QVERIFY(p->plot().scatter().empty());
    QVERIFY(!p->plot().GrafView()->model().Scatter.Enabled);
    QVERIFY(!QFile::exists(store));
}

// A channel typed in the dialog: a fault shows what and where and blocks Save; once sound it
// is saved, shown again the next time, and the replay has it as a column.
void TestAnalysisWindows::channels()
{
    auto p = makePlotProgram(store, driveA);
    QVERIFY2(p->dialogs.messages.isEmpty(), qPrintable(p->dialogs.messages.join('\n')));
    QVERIFY(p->plot().replay());

    struct Fault {
        QString name, expression, shown; // `shown` must be in the fault's text
    };
    const QList<Fault> faults{
        {"Spark2", "Ignition_Time * 2 + Foo", "\"Foo\""},
        {"Spark2", "Ignition_Time * 2 + Foo", "position 20"},
        {"Spark2", "Ignition_Time * (2", ""},
        {"Spark2", "", "udtryk"},
        {"RPM", "Ignition_Time * 2", "optaget"},
        {"Water Temp", "Ignition_Time * 2", "\"Water_Temp\" er optaget"},
    };
    const bool opened = withDialog<TChannelsDialog>(analysisAction(p->plot(), "Channels"), [&](TChannelsDialog &d) {
        QCOMPARE(d.channels().size(), 0);
        QVERIFY(d.expressionEdit()->identifierList()->findItems("Ignition_Time", Qt::MatchExactly).size() == 1);
        d.addButton()->click();
        for (const Fault &f : faults) {
            d.nameEdit()->setText(f.name);
            emit d.nameEdit()->textEdited(f.name);
            d.expressionEdit()->setText(f.expression);
            QVERIFY2(!d.saveButton()->isEnabled(), qPrintable(f.expression));
            QVERIFY2(!d.fault(0).isEmpty() && d.fault(0).contains(f.shown), qPrintable(d.fault(0)));
        }
        // An expression fault shows under the line as it is typed.
        d.nameEdit()->setText("Spark2");
        emit d.nameEdit()->textEdited("Spark2");
        d.expressionEdit()->setText("Ignition_Time * 2 + Foo");
        QVERIFY(d.expressionEdit()->fault().contains("Foo"));
        d.expressionEdit()->setText("Ignition_Time * 2");
        d.unitEdit()->setText("deg");
        emit d.unitEdit()->textEdited("deg");
        QVERIFY2(d.saveButton()->isEnabled(), qPrintable(d.fault(0)));
        d.saveButton()->click();
        QVERIFY(!d.isVisible());
    });
    QVERIFY(opened);
    const TChannelStoreRead read = loadChannels(store);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.channels, (QList<TChannelDef>{{"Spark2", "deg", "Ignition_Time * 2"}}));

    // The replay's drive has it: twice the ignition of each answered row.
    const TDrive &drive = *p->plot().replay()->drive;
    const int spark = drive.find("Spark2");
    QVERIFY(spark >= 0);
    QCOMPARE(drive.columns[size_t(spark)].value(1), 24.0);
    QVERIFY(std::isnan(drive.columns[size_t(spark)].value(10))); // the silent cycle

    // View > Columns…: the channel in a lane of the replay; more than eight cannot be asked.
    QAction *columns = plotMenuAction(p->plot(), QStringLiteral("ReplayColumns"));
    QVERIFY(columns);
    QVERIFY(withDialog<TColumnsDialog>(columns, [&](TColumnsDialog &d) {
        for (int row = 0; row < 9; ++row)
            d.list()->item(row)->setCheckState(Qt::Checked);
        QVERIFY(!d.canAccept());
        for (int row = 0; row < d.list()->count(); ++row)
            d.list()->item(row)->setCheckState(Qt::Unchecked);
        d.list()->findItems("Spark2 [deg] (kanal)", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        d.list()->findItems("RPM [RPM]", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        QVERIFY(d.canAccept());
        d.accept();
    }));
    const TReplay *replay = p->plot().replay();
    QCOMPARE(replay->columns, (QList<int>{replay->drive->find("RPM"), replay->drive->find("Spark2")}));
    QCOMPARE(p->plot().GrafView()->model().LineNames[1], QStringLiteral("Spark2 [deg]"));

    // The next time the dialog shows the channel read back from its file; a second one may
    // use the first.
    QVERIFY(withDialog<TChannelsDialog>(analysisAction(p->plot(), "Channels"), [&](TChannelsDialog &d) {
        QCOMPARE(d.channels(), read.channels);
        QCOMPARE(d.table()->item(0, 2)->text(), QStringLiteral("Ignition_Time * 2"));
        d.addButton()->click();
        d.nameEdit()->setText("Spark4");
        emit d.nameEdit()->textEdited("Spark4");
        d.expressionEdit()->setText("Spark2 * 2");
        QVERIFY2(d.saveButton()->isEnabled(), qPrintable(d.fault(1)));
        d.saveButton()->click();
    }));
    QCOMPARE(loadChannels(store).channels.size(), 2);
    // A recording opened afterwards has both.
    auto again = makePlotProgram(store, driveA);
    QCOMPARE(again->plot().replay()->drive->columns[size_t(again->plot().replay()->drive->find("Spark4"))].value(0), 40.0);
}

// A channel file that cannot be read is said, and never saved over; one that cannot be
// written is said, and nothing is taken for saved.
void TestAnalysisWindows::damagedChannelFile()
{
    const QByteArray damaged = "{\"channels\": [{\"name\": ";
    QVERIFY(writeFile(store, damaged));
    auto p = makePlotProgram(store, driveA);
    QVERIFY(withDialog<TChannelsDialog>(analysisAction(p->plot(), "Channels"), [&](TChannelsDialog &d) {
        QVERIFY(d.fileProblem().contains(store));
        d.addButton()->click();
        d.nameEdit()->setText("Spark2");
        emit d.nameEdit()->textEdited("Spark2");
        d.expressionEdit()->setText("Ignition_Time * 2");
        QVERIFY(d.fault(0).isEmpty());
        QVERIFY(!d.saveButton()->isEnabled());
        d.accept();
        QVERIFY(d.isVisible());
    }));
    QCOMPARE(readFile(store), damaged);

    // A place where no file can be made (its folder is a file): the save fails, the dialog
    // says so and stays open with what was typed.
    const QString blocked = dir.filePath("afile");
    QVERIFY(writeFile(blocked, "x"));
    p->plot().setChannelsPath(blocked + "/channels.json");
    QVERIFY(withDialog<TChannelsDialog>(analysisAction(p->plot(), "Channels"), [&](TChannelsDialog &d) {
        QVERIFY(d.fileProblem().isEmpty());
        d.addButton()->click();
        d.nameEdit()->setText("Spark2");
        emit d.nameEdit()->textEdited("Spark2");
        d.expressionEdit()->setText("Ignition_Time * 2");
        QVERIFY(d.saveButton()->isEnabled());
        d.saveButton()->click();
        QVERIFY(d.isVisible());
        QVERIFY2(d.fileProblem().startsWith("Kanalerne kunne ikke gemmes"), qPrintable(d.fileProblem()));
        QCOMPARE(d.channels().size(), 1);
    }));
    QVERIFY(p->plot().replay()->drive->find("Spark2") < 0);
}

// A channel kept in the file that names a column this drive lacks (made for the logs, say)
// is noted and kept through a save; typed anew it is a fault like any other.
void TestAnalysisWindows::channelOfOtherColumns()
{
    const TChannelDef forLogs{"Pot2", "V", "Nowhere * 2"};
    QVERIFY(saveChannels(store, {forLogs}));
    auto p = makePlotProgram(store, driveA);
    QVERIFY2(p->dialogs.messages.isEmpty(), qPrintable(p->dialogs.messages.join('\n')));
    QCOMPARE(p->plot().replay()->drive->find("Pot2"), -1);
    QVERIFY(withDialog<TChannelsDialog>(analysisAction(p->plot(), "Channels"), [&](TChannelsDialog &d) {
        QVERIFY(d.fault(0).isEmpty());
        QVERIFY2(d.note(0).contains("\"Nowhere\""), qPrintable(d.note(0)));
        QVERIFY(d.saveButton()->isEnabled());
        d.expressionEdit()->setText("Nowhere * 3");
        QVERIFY(d.fault(0).contains("\"Nowhere\""));
        QVERIFY(!d.saveButton()->isEnabled());
        d.expressionEdit()->setText("Nowhere * 2");
        QVERIFY(d.saveButton()->isEnabled());
        d.addButton()->click();
        d.nameEdit()->setText("Spark2");
        emit d.nameEdit()->textEdited("Spark2");
        d.expressionEdit()->setText("Ignition_Time * 2");
        d.saveButton()->click();
        QVERIFY(!d.isVisible());
    }));
    QCOMPARE(loadChannels(store).channels, (QList<TChannelDef>{forLogs, {"Spark2", "", "Ignition_Time * 2"}}));
    QVERIFY(p->plot().replay()->drive->find("Spark2") >= 0);
}

void TestAnalysisWindows::cellTable()
{
    auto p = makePlotProgram(store, driveA);
    analysisAction(p->plot(), "CellTable")->trigger();
    TCellTableForm *form = p->plot().cellTable();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    // Its defaults.
    QCOMPARE(form->xBox()->currentData().toString(), QStringLiteral("RPM"));
    QCOMPARE(form->yBox()->currentData().toString(), QStringLiteral("Load"));
    QCOMPARE(form->xEdgesEdit()->text(),
             QStringLiteral("0,500,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000,"
                            "6500,7000,7500,8000"));
    QCOMPARE(form->yEdgesEdit()->text(), QStringLiteral("0,10,20,30,40,50,60,70,80,90,100"));
    QCOMPARE(form->minCountBox()->value(), 3);
    QCOMPARE(form->statBox()->currentText(), QStringLiteral("middel"));
    form->valueBox()->setCurrentIndex(form->valueBox()->findData("Ignition_Time"));
    QVERIFY2(form->problem().isEmpty(), qPrintable(form->problem()));

    struct Expect {
        int xi, yi, count;
        std::optional<double> value;
    };
    const auto check = [&](const TCellTable &t, const QList<Expect> &cells, int total) {
        int counted = 0;
        for (const TCell &c : t.cells)
            counted += c.count;
        QCOMPARE(counted, total);
        for (const Expect &e : cells) {
            QCOMPARE(t.cell(e.xi, e.yi).count, e.count);
            const std::optional<double> v = t.value(e.xi, e.yi);
            QCOMPARE(v.has_value(), e.value.has_value());
            if (v)
                QCOMPARE(*v, *e.value);
        }
    };
    // Eleven answered rows, one outside every cell.
    check(*form->table(0), {{2, 2, 4, 34.0}, {4, 5, 2, {}}, {15, 9, 3, 30.0}, {1, 1, 1, {}}}, 10);

    // A cell under the minimum count shows its count only, greyed; hovering shows the rest.
    TCellGrid *grid = form->grid();
    QCOMPARE(grid->data().cell(4, 5).counts, QStringLiteral("2"));
    const QImage picture = grid->grab().toImage();
    const QRect few = grid->cellRect(4, 5);
    QCOMPARE(QColor(picture.pixel(few.topLeft() + QPoint(2, 2))), kFewRowsFill);
    QVERIFY(QColor(picture.pixel(grid->cellRect(2, 2).topLeft() + QPoint(2, 2))) != kFewRowsFill);
    const QString hover = grid->data().cell(2, 2).hover;
    for (const char *part : {"Antal: 4", "Middel: 34.0", "Mindst: 10.0", "Størst: 100"})
        QVERIFY2(hover.contains(part), qPrintable(hover));

    // The filter drops the cold row; a faulty filter shows its fault and no table.
    const auto heading = [&form] { return form->findChild<QLabel *>(QStringLiteral("Heading"))->text(); };
    QVERIFY2(!heading().isEmpty() && !heading().contains("Filter"), qPrintable(heading()));
    form->filterEdit()->setText("Water_Temp >= 80 && Foo");
    QVERIFY(form->problem().contains("Foo"));
    QVERIFY(!form->table(0));
    form->filterEdit()->setText("Water_Temp >= 80");
    check(*form->table(0), {{2, 2, 3, 12.0}, {4, 5, 2, {}}, {15, 9, 3, 30.0}}, 9);
    // The filter stands under the table's title, as the scatter's does.
    QVERIFY2(heading().endsWith("\nFilter: Water_Temp >= 80"), qPrintable(heading()));
    form->minCountBox()->setValue(2);
    check(*form->table(0), {{4, 5, 2, 6.0}, {1, 1, 1, {}}}, 9);
    form->minCountBox()->setValue(3);
    // Counts show as whole numbers.
    form->statBox()->setCurrentIndex(form->statBox()->findText("antal"));
    QCOMPARE(form->grid()->data().number(*form->table(0)->value(2, 2)), QStringLiteral("3"));
    form->statBox()->setCurrentIndex(form->statBox()->findText("middel"));
    // Edges that do not rise are said, and leave no table.
    form->xEdgesEdit()->setText("0,500,400");
    QVERIFY(form->problem().startsWith("X-kanter"));
    QVERIFY(!form->table(0));
    // A grid past a million cells is refused before anything is built.
    const auto many = [](int count) {
        QStringList edges;
        for (int i = 0; i < count; ++i)
            edges << QString::number(i * 10);
        return edges.join(',');
    };
    const QString loadEdges = form->yEdgesEdit()->text();
    form->xEdgesEdit()->setText(many(1001));
    QVERIFY2(form->problem().isEmpty(), qPrintable(form->problem())); // 1000 x 10 cells
    form->yEdgesEdit()->setText(many(1002));
    QVERIFY2(form->problem().contains(QStringLiteral("1000 \u00d7 1001 = 1001000 celler")), qPrintable(form->problem()));
    QVERIFY(!form->table(0));
    QCOMPARE(form->grid()->data().cells.size(), size_t(0));
    form->yEdgesEdit()->setText(many(1001));
    QVERIFY2(form->problem().isEmpty(), qPrintable(form->problem())); // 1000 x 1000 cells
    QCOMPARE(form->table(0)->cells.size(), size_t(1'000'000));
    form->yEdgesEdit()->setText(loadEdges);
    form->xEdgesEdit()->setText(QStringLiteral("0,500,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000,"
                                               "6500,7000,7500,8000"));

    // "Sammenlign med…" a second recording: the difference B − A where both have three rows.
    p->dialogs.answer(driveB);
    const QList<QPushButton *> buttons = form->findChildren<QPushButton *>();
    const auto button = [&](const QString &text) {
        for (QPushButton *b : buttons)
            if (b->text() == text)
                return b;
        return static_cast<QPushButton *>(nullptr);
    };
    button(QStringLiteral("Sammenlign m&ed\u2026"))->click();
    QVERIFY2(p->dialogs.messages.isEmpty(), qPrintable(p->dialogs.messages.join('\n')));
    QVERIFY(form->difference());
    QCOMPARE(form->shownBox()->currentText(), QStringLiteral("b.csv \u2212 a.csv"));
    const TCellDiff &diff = *form->difference();
    QCOMPARE(diff.cell(2, 2).value, std::optional<double>(3.0));
    QCOMPARE(diff.cell(4, 5).value, std::nullopt); // A has two rows there
    QCOMPARE(diff.cell(15, 9).value, std::optional<double>(-3.0));
    // Coloured by sign: a rise red, a fall blue, no difference white.
    const TCellGridData &shown = grid->data();
    QVERIFY(shown.diverging);
    const QColor rise = shown.fill(2, 2), fall = shown.fill(15, 9);
    QVERIFY2(rise.red() > rise.blue() + 100, qPrintable(rise.name()));
    QVERIFY2(fall.blue() > fall.red() + 100, qPrintable(fall.name()));
    QCOMPARE(shown.cell(4, 5).counts, QStringLiteral("2 | 3"));

    // Kopiér and Gem som CSV… give the difference shown, not the first table.
    QApplication::clipboard()->clear();
    button(QStringLiteral("&Kopiér"))->click();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, QString::fromUtf8(cellDiffTabs(diff)));
    QVERIFY(copied.contains('\t'));
    const QString csvPath = dir.filePath("diff.csv");
    p->dialogs.answer(csvPath);
    button(QStringLiteral("&Gem som CSV\u2026"))->click();
    QVERIFY(p->dialogs.asked.last().startsWith("save "));
    const QByteArray csv = readFile(csvPath);
    QCOMPARE(csv, cellDiffCsv(diff));
    const QList<QByteArray> lines = csv.split('\n');
    QVERIFY(std::any_of(lines.begin(), lines.end(),
                        [](const QByteArray &l) { return l.startsWith("1000,1500,20,30,") && l.endsWith(",3"); }));
    QVERIFY(std::any_of(lines.begin(), lines.end(),
                        [](const QByteArray &l) { return l.startsWith("7500,8000,90,100,") && l.endsWith(",-3"); }));

    // A save that fails is said, not taken for done.
    p->dialogs.answer(dir.filePath("no such folder/diff.csv"));
    button(QStringLiteral("&Gem som CSV\u2026"))->click();
    QCOMPARE(p->dialogs.messages.size(), 1);
    QVERIFY(p->dialogs.messages.first().startsWith("Celletabellen blev ikke gemt"));

    // Another recording in the plot window closes the table made on the one before.
    QPointer<TCellTableForm> watch = form;
    QVERIFY(p->plot().openRecording(driveB));
    QVERIFY(!watch);
}

// Values as large as a double holds, as an axis and as the value: the axis gets edges that
// rise (a range wider than a double holds divided without overflow), and the cells show
// their means.
void TestAnalysisWindows::cellTableOfExtremeValues()
{
    const QString path = dir.filePath("extreme.csv");
    QList<Row> rows;
    for (int i = 0; i < 6; ++i)
        rows.append({1000.0 + i, 20, 10, i % 2 ? -1.7e308 : 1.7e308, 14});
    QVERIFY(writeDrive(path, rows));
    auto p = makePlotProgram(store, path);
    analysisAction(p->plot(), "CellTable")->trigger();
    TCellTableForm *form = p->plot().cellTable();
    QVERIFY(form);
    form->xBox()->setCurrentIndex(form->xBox()->findData("Water_Temp"));
    form->valueBox()->setCurrentIndex(form->valueBox()->findData("Water_Temp"));
    QVERIFY2(form->problem().isEmpty(), qPrintable(form->problem() + ": " + form->xEdgesEdit()->text()));
    const TCellTable &t = *form->table(0);
    QCOMPARE(t.xEdges.front(), -1.7e308);
    QCOMPARE(t.xEdges.back(), 1.7e308);
    QCOMPARE(t.cell(0, 2).count, 3);
    QCOMPARE(t.cell(t.nx() - 1, 2).count, 3);
    const TCellGridData &grid = form->grid()->data();
    QCOMPARE(grid.number(*grid.cell(0, 2).value), QStringLiteral("-1.7e+308"));
    QCOMPARE(grid.number(*grid.cell(t.nx() - 1, 2).value), QStringLiteral("1.7e+308"));
    QCOMPARE(grid.fill(0, 2), sequentialColour(0));
    QCOMPARE(grid.fill(t.nx() - 1, 2), sequentialColour(1));
}

void TestAnalysisWindows::scatter()
{
    auto p = makePlotProgram(store, driveA);
    QVERIFY(withDialog<TScatterDialog>(analysisAction(p->plot(), "Scatter"), [&](TScatterDialog &d) {
        // RPM against load, coloured by the lambda column that holds numbers.
        QCOMPARE(d.choice(), (TScatterRequest{"RPM", "Load", "Lambda_AFR", ""}));
        QVERIFY(d.okButton()->isEnabled());
        d.filterEdit()->setText("Water_Temp >=");
        QVERIFY(!d.okButton()->isEnabled());
        QVERIFY(!d.filterEdit()->fault().isEmpty());
        // A name clicked in the list goes in at the cursor.
        d.filterEdit()->setText("Water_Temp >= 80 &&");
        QListWidget *names = d.filterEdit()->identifierList();
        emit names->itemClicked(names->findItems("RPM", Qt::MatchExactly).value(0));
        QCOMPARE(d.filterEdit()->text(), QStringLiteral("Water_Temp >= 80 && RPM"));
        d.filterEdit()->setText("Water_Temp >= 80");
        QVERIFY(d.okButton()->isEnabled());
        d.okButton()->click();
        QVERIFY(!d.isVisible());
    }));
    // The points of the answered rows that pass the filter: all but the cold and the silent.
    const std::vector<TScatterData> &shown = p->plot().scatter();
    QCOMPARE(shown.size(), size_t(1));
    QCOMPARE(shown.front().size(), qsizetype(kDriveA.size() - 2));
    QCOMPARE(shown.front().xs.front(), 1000.0);
    QCOMPARE(float(shown.front().zs.front()), 14.2f);
    QVERIFY(p->plot().GrafView()->model().Scatter.Enabled);
    QVERIFY(p->plot().replay()); // the recording stays the window's

    // The dialog starts from the last choice.
    QVERIFY(withDialog<TScatterDialog>(analysisAction(p->plot(), "Scatter"), [&](TScatterDialog &d) {
        QCOMPARE(d.choice().filter, QStringLiteral("Water_Temp >= 80"));
    }));
}

// The comparison's logs, in the program: a comparison file opened in the main window gives
// the plot window two sets, box and reference.
void TestAnalysisWindows::comparisonLogs()
{
    // The box's log: 10 records of 7 samples; the reference's: 30 records.
    QByteArray boxLog, refLog;
    for (int r = 0; r < 10; ++r)
        boxLog += fx::uniformRecord({uchar(200 + r), uchar(40 + r), 60, uchar(r % 2 ? 140 : 100)}, 90, 40, 170, uchar(r));
    for (int r = 0; r < 30; ++r)
        refLog += fx::uniformRecord({uchar(190 + r % 15), uchar(40 + r % 15), 55, 150}, 95, 45, 175, uchar(r));
    const QString cmp = dir.filePath("run.cmp");
    QVERIFY(writeFile(cmp, fx::cmpBytes(fx::prmBytes(QByteArray("\0XRN V2.1\0", 11), refLog, 20), 70, 0, 0, "XRN V2.1", boxLog)));
    auto p = makePlotProgram(store);
    p->dialogs.answer(cmp);
    p->program->VindraMain.Hentsammenligning1->trigger();
    QVERIFY2(p->dialogs.messages.isEmpty(), qPrintable(p->dialogs.messages.join('\n')));
    QVERIFY(withDialog<TScatterDialog>(analysisAction(p->plot(), "Scatter"), [&](TScatterDialog &d) {
        QCOMPARE(d.xBox()->currentData().toString(), QStringLiteral("RPM"));
        QCOMPARE(d.yBox()->currentData().toString(), QStringLiteral("Load"));
        QVERIFY(d.zBox()->currentData().toString().startsWith("Lambda"));
        d.okButton()->click();
    }));
    const std::vector<TScatterData> &shown = p->plot().scatter();
    QCOMPARE(shown.size(), size_t(2));
    QCOMPARE(shown[0].name, QStringLiteral("Boks"));
    QCOMPARE(shown[1].name, QStringLiteral("Reference"));
    QCOMPARE(shown[0].size(), qsizetype(70));
    QCOMPARE(shown[1].size(), qsizetype(210));

    analysisAction(p->plot(), "CellTable")->trigger();
    TCellTableForm *form = p->plot().cellTable();
    QVERIFY(form);
    QCOMPARE(form->shownBox()->count(), 3);
    form->showTable(TCellTableForm::Shown::Difference);
    QVERIFY(form->difference());
    QVERIFY2(form->grid()->data().legend.startsWith(QStringLiteral("Reference \u2212 Boks: ")),
             qPrintable(form->grid()->data().legend));

    // The histogram of either log, its samples standing for one each.
    analysisAction(p->plot(), "Histogram")->trigger();
    THistogramForm *histogram = p->plot().histogramForm();
    QVERIFY(histogram);
    QCOMPARE(histogram->setBox()->count(), 2);
    QCOMPARE(histogram->histogram()->rows, 70);
    QCOMPARE(histogram->histogram()->seconds(), 70.0);
    histogram->setBox()->setCurrentIndex(1);
    QCOMPARE(histogram->histogram()->rows, 210);
}

namespace {

// A drag with Ctrl on the graph from X `from` to X `to` (axis values), across the middle
// of the plot and `rise` pixels up, as a user drags it.
void ctrlDrag(TGraf &graf, double from, double to, int rise = 0)
{
    const TGrafMapping &m = graf.mapping();
    const int y = m.PlotBox.center().y();
    const QPoint a(m.PlotBox.left() + m.ToPixelX(from), y), b(m.PlotBox.left() + m.ToPixelX(to), y - rise);
    QTest::mousePress(&graf, Qt::LeftButton, Qt::ControlModifier, a);
    QTest::mouseMove(&graf, (a + b) / 2);
    QTest::mouseMove(&graf, b);
    QTest::mouseRelease(&graf, Qt::LeftButton, Qt::ControlModifier, b);
}

// The statistics of `columns` of the drive over a stretch and a filter, by the core alone.
std::vector<TColumnStats> coreStats(const TDrive &drive, const QList<int> &columns, const TStretch &stretch,
                                    const QString &filter, const TStatusLimits &limits)
{
    std::vector<quint8> keep;
    filterRows(drive, filter, keep);
    const TColumnLimits byName = columnLimitsByName(limits);
    return driveStats(drive, columns, selectRows(drive, rowTimes(drive), stretch, &keep), &byName);
}

} // namespace

// In the replay a drag with Ctrl marks a stretch (no zoom), which shows the statistics
// panel with the figures of the rows in it: here rows 2 to 7 of drive A (0.4 to 1.4 s),
// with the water's limits from the status monitor's file. The panel follows the filter and
// the choice of columns, copies and saves what it shows, and Esc or a click clears the
// stretch; in a scatter a drag with Ctrl zooms as before.
void TestAnalysisWindows::statisticsOfAStretch()
{
    TStatusLimits limits{};
    limits[size_t(statusColumn("Water Temp [Gr C]"))] = {70, 85};
    const QString limitsPath = dir.filePath("config/vindra/status-limits.json");
    QVERIFY(saveStatusLimits(limits, limitsPath).isEmpty());
    const auto removeLimits = qScopeGuard([&] { QFile::remove(limitsPath); });

    auto p = makePlotProgram(store);
    TWinPlotForm &plot = p->plot();
    QVERIFY(plot.openRecording(driveA, "RPM,Water_Temp,Ignition_Time"));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    TGraf &graf = *plot.GrafView();
    QTRY_VERIFY(graf.paintCount() > 0);
    QVERIFY(!plot.statsPanel()); // made when first asked for
    const double xStart = graf.model().XAxis().Start(), xSlut = graf.model().XAxis().Slut();

    ctrlDrag(graf, 0.3, 1.5);
    QVERIFY(plot.replayStretch()->stretch());
    const TStretch stretch = *plot.replayStretch()->stretch();
    QVERIFY2(std::fabs(stretch.from - 0.3) < 0.02 && std::fabs(stretch.to - 1.5) < 0.02,
             qPrintable(QStringLiteral("%1 to %2").arg(stretch.from).arg(stretch.to)));
    QCOMPARE(graf.model().XAxis().Start(), xStart); // marked, not zoomed
    QCOMPARE(graf.model().XAxis().Slut(), xSlut);
    TStatsPanel *panel = plot.statsPanel();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(analysisAction(plot, "Statistics")->isChecked());
    QVERIFY(panel->stretchLabel()->text().startsWith(QStringLiteral("Strækningen fra 0.3 s til 1.5 s")));

    // The lanes: RPM, water and ignition, by hand and as the core gives them.
    const TDrive &drive = *plot.replay()->drive;
    const std::vector<TColumnStats> &lanes = panel->stats();
    QCOMPARE(lanes.size(), size_t(3));
    QCOMPARE(lanes[1].identifier, QStringLiteral("Water_Temp"));
    QCOMPARE(lanes[1].rows, 6);
    QCOMPARE(lanes[1].min, 60.0);
    QCOMPARE(lanes[1].max, 90.0);
    QCOMPARE(lanes[1].mean, 85.0);
    QCOMPARE(lanes[1].seconds, 1.2);
    QCOMPARE(lanes[1].above, std::optional<double>(1.0)); // 90 in five rows of 0.2 s
    QCOMPARE(lanes[1].below, std::optional<double>(0.2)); // 60 in one
    QCOMPARE(lanes[2].mean, 31.0);                        // ignition 14, 100, 5, 7, 30, 30
    QCOMPARE(lanes[0].above, std::nullopt);               // RPM has no limits
    QCOMPARE(statsCsv(lanes, true), statsCsv(coreStats(drive, plot.replay()->columns, stretch, {}, limits), true));
    QTableWidget *table = panel->table();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Water_Temp [Gr C]"));
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("85"));
    QCOMPARE(table->item(0, 7)->text(), QStringLiteral("\u2013")); // no limit: a dash

    // Every column, then a filter; a filter with a fault shows it and no figures.
    panel->setScope(TStatsPanel::Scope::AllColumns);
    QCOMPARE(table->rowCount(), int(drive.columns.size()));
    panel->filterEdit()->setText("RPM < 5000");
    QCOMPARE(panel->stats()[size_t(drive.find("Water_Temp"))].rows, 4);
    QCOMPARE(statsCsv(panel->stats(), true),
             statsCsv(coreStats(drive, allColumns(drive), stretch, QStringLiteral("RPM < 5000"), limits), true));
    panel->filterEdit()->setText("Foo > 1");
    QVERIFY(panel->problem().contains("Foo"));
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!panel->copyButton()->isEnabled());
    panel->filterEdit()->setText("");
    panel->setScope(TStatsPanel::Scope::Lanes);

    // Copy and Save as CSV…: what the panel shows; a save that fails is said.
    QApplication::clipboard()->clear();
    panel->copyButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(statsTabs(panel->stats(), true)));
    const QString csvPath = dir.filePath("stats.csv");
    p->dialogs.answer(csvPath);
    panel->saveButton()->click();
    QVERIFY(p->dialogs.asked.last().startsWith("save "));
    QCOMPARE(readFile(csvPath), statsCsv(panel->stats(), true));
    QVERIFY(readFile(csvPath).startsWith("identifier,unit,rows,min,max,mean,std,seconds,seconds_above_high,"));
    p->dialogs.answer(dir.filePath("no such folder/stats.csv"));
    panel->saveButton()->click();
    QCOMPARE(p->dialogs.messages.size(), 1);
    QVERIFY(p->dialogs.messages.first().startsWith(QStringLiteral("Statistikken blev ikke gemt")));

    // Esc clears the stretch: the whole recording, its eleven answered rows.
    QTest::keyClick(&graf, Qt::Key_Escape);
    QVERIFY(!plot.replayStretch()->stretch());
    QCOMPARE(panel->stats()[0].rows, 11);
    // On one shared axis the drag marks too, and a click clears.
    plot.setSharedAxis(true);
    ctrlDrag(graf, 0.3, 1.5);
    QVERIFY(plot.replayStretch()->stretch());
    QCOMPARE(panel->stats()[0].rows, 6);
    QTest::mouseClick(&graf, Qt::LeftButton, {}, graf.mapping().PlotBox.center());
    QVERIFY(!plot.replayStretch()->stretch());

    // A scatter's X is no time: there a drag with Ctrl zooms, and marks nothing.
    ctrlDrag(graf, 0.3, 1.5);
    QString error;
    QVERIFY(plot.showScatterOf(plot.analysisSource(), {"RPM", "Load", "Water_Temp", ""}, &error));
    QVERIFY(!plot.replayStretch()->stretch());
    QTRY_VERIFY(!graf.mapping().ColourBar.isEmpty()); // the scatter painted
    const double scatterStart = graf.model().XAxis().Start();
    ctrlDrag(graf, 2000, 6000, 40);
    QVERIFY(!plot.replayStretch()->stretch());
    QVERIFY(graf.model().XAxis().Start() > scatterStart);

    // Another recording: no stretch of the one before, the panel on the new one.
    QVERIFY(plot.openRecording(driveB, "RPM"));
    QVERIFY(!plot.replayStretch()->stretch());
    QCOMPARE(panel->stats().size(), size_t(1));
    QCOMPARE(panel->stats()[0].rows, 9);
}

// Analysis > Histogram…: the water of drive A in two bands (60 alone in the first; the ten
// rows of 90 in the second), drawn as bars in seconds and in per cent, the rows in a bar's
// hover text; the default twenty bands; edges that do not rise; the stretch marked in the
// replay; Copy and Save as CSV….
void TestAnalysisWindows::histogram()
{
    auto p = makePlotProgram(store, driveA);
    TWinPlotForm &plot = p->plot();
    analysisAction(plot, "Histogram")->trigger();
    THistogramForm *form = plot.histogramForm();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->columnBox()->currentData().toString(), QStringLiteral("RPM"));
    QVERIFY(!form->setBox()->isVisible());
    form->columnBox()->setCurrentIndex(form->columnBox()->findData("Water_Temp"));
    QCOMPARE(form->histogram()->size(), 20); // twenty bands unless told
    QCOMPARE(form->histogram()->rows, 11);

    form->edgesEdit()->setText("60,80,100");
    const THistogram &h = *form->histogram();
    QCOMPARE(h.size(), 2);
    QCOMPARE(h.bands[0].rows, 1);
    QCOMPARE(h.bands[1].rows, 10);
    QCOMPARE(h.bands[0].seconds(), 0.2);
    QCOMPARE(h.bands[1].seconds(), 2.0);
    QCOMPARE(h.seconds(), 2.2);

    // The bars: the second ten times the first, in seconds and in per cent alike; painted
    // where they stand, with white above them.
    THistogramBars *bars = form->bars();
    QCOMPARE(bars->barValue(1), 2.0);
    form->unitBox()->setCurrentIndex(1);
    QVERIFY(bars->percent());
    QVERIFY(std::fabs(bars->barValue(1) - 100 * 2.0 / 2.2) < 1e-9);
    const QRect tall = bars->barRect(1), low = bars->barRect(0);
    QVERIFY2(std::abs(tall.height() - 10 * low.height()) <= 10,
             qPrintable(QStringLiteral("%1 %2").arg(tall.height()).arg(low.height())));
    const QImage picture = bars->grab().toImage();
    QCOMPARE(QColor(picture.pixel(tall.center())), QColor(70, 130, 180));
    QCOMPARE(QColor(picture.pixel(low.center().x(), low.top() - 5)), QColor(Qt::white));
    QCOMPARE(bars->bandAt(tall.center()), 1);
    QVERIFY2(bars->bandText(1).contains(QStringLiteral("10 rækker")), qPrintable(bars->bandText(1)));
    QVERIFY2(bars->bandText(1).contains(QStringLiteral("90.9 %")), qPrintable(bars->bandText(1)));

    // Edges that do not rise are said, and leave no bars.
    form->edgesEdit()->setText("60,80,70");
    QVERIFY(form->problem().startsWith(QStringLiteral("Kanter:")));
    QVERIFY(!form->histogram());
    QVERIFY(!form->copyButton()->isEnabled());
    form->edgesEdit()->setText("60,80,100");

    // The stretch marked in the replay: rows 2 to 7.
    plot.replayStretch()->setStretch(TStretch{0.3, 1.5});
    QCOMPARE(form->histogram()->rows, 6);
    QCOMPARE(form->histogram()->bands[0].rows, 1);

    QApplication::clipboard()->clear();
    form->copyButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(histogramTabs(*form->histogram())));
    const QString csvPath = dir.filePath("histogram.csv");
    p->dialogs.answer(csvPath);
    form->saveButton()->click();
    QCOMPARE(
        readFile(csvPath),
        QByteArray("from,to,rows,seconds,share\n60,80,1,0.2,0.16666666666666666\n80,100,5,1,0.8333333333333334\n"));

    // Another recording closes the histogram of the one before.
    QPointer<THistogramForm> watch = form;
    QVERIFY(plot.openRecording(driveB));
    QVERIFY(!watch);
}

QTEST_MAIN(TestAnalysisWindows)
#include "tst_analysiswindows.moc"
