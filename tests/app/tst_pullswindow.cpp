// The plot window's "Pulls…" driven through the program's wiring: the pulls of the
// recording shown and of one added through the file dialog, each ticked pull a line with
// RPM as X and the chosen value as Y whose points are the pull's rows in order, the limit
// of the graph's eight lines, and the comparison's full-load curves dashed under the pulls.

#include "../shared/plotprogram.h"
#include "../shared/scripteddialogs.h"
#include "cardialog.h"
#include "carstore.h"
#include "config.h"
#include "driveread.h"
#include "graf.h"
#include "logdata.h"
#include "maindata.h"
#include "program.h"
#include "pullsform.h"
#include "recordingwriter.h"
#include "vindramain.h"
#include "winplot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A stretch of cycles, one every 200 ms: RPM from `from` by `step` a cycle, with the pedal
// down or up; `silentAt` (counted in the stretch) is a cycle without an answer.
struct Stretch {
    int cycles;
    double from, step;
    bool pedal;
    int silentAt = -1;
    int markedAt = -1; // a cycle with a marker
};

bool writeDrive(const QString &path, const QList<Stretch> &stretches)
{
    TRecordingWriter writer;
    if (!writer.start(path))
        return false;
    const QDateTime start = QDateTime::fromString(QStringLiteral("2024-05-01T14:00:00+02:00"), Qt::ISODate);
    int i = 0;
    for (const Stretch &s : stretches) {
        for (int k = 0; k < s.cycles; ++k, ++i) {
            TRecordingRow c;
            c.time = start.addMSecs(200 * i);
            c.elapsedMs = 200 * i;
            c.answered = k != s.silentAt;
            if (k == s.markedAt)
                c.marker = QStringLiteral("Markør 1");
            if (c.answered) {
                const double rpm = s.from + s.step * k;
                c.values[size_t(statusColumn("RPM [RPM]"))] = rpm;
                c.values[size_t(statusColumn("Load [%]"))] = 40 + rpm / 100;
                c.values[size_t(statusColumn("Ignition Time [btdc]"))] = 10 + rpm / 500;
                c.values[size_t(statusColumn("Lambda [Volt]"))] = 0.8;
                c.values[size_t(statusColumn("Road Speed [km/t]"))] = rpm / 40; // a gear of 40 RPM to a km/h
                c.values[size_t(statusColumn("Wide open Trottle"))] = s.pedal ? 1 : 0;
                c.values[size_t(statusColumn("Knock Sensor 1"))] = i / 7;
                c.values[size_t(statusColumn("Knock Sensor 2"))] = 0;
            }
            if (!writer.addRow(c))
                return false;
        }
    }
    return writer.stop();
}

} // namespace

class TestPullsWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void overlay();
    void lineLimitAndCurves();
    void failuresEmptyTheGraph();
    void pullsOfTheLogs();
    void powerAndTorque();

private:
    // Every line shown against the pulls' rows in their drives: X the RPM, Y the value.
    void checkLines(TWinPlotForm &plot, const TPullsForm &form, const QString &value);

    QTemporaryDir dir;
    QString driveA, driveB, many;
};

void TestPullsWindow::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    driveA = dir.filePath("a.csv");
    driveB = dir.filePath("b.csv");
    many = dir.filePath("many.csv");
    // A: one pull of 16 cycles with a silent cycle inside, and a marker in it.
    QVERIFY(writeDrive(driveA, {{5, 1000, 0, false}, {16, 2000, 200, true, 6, 3}, {5, 1500, 0, false}}));
    // B: a gear change gives two pulls.
    QVERIFY(writeDrive(driveB, {{3, 1000, 0, false}, {12, 2500, 200, true}, {12, 3500, 200, true}, {3, 1000, 0, false}}));
    // Nine pulls, one more than the graph has lines.
    QList<Stretch> nine;
    for (int i = 0; i < 9; ++i)
        nine << Stretch{12, 2000.0 + i * 10, 200, true} << Stretch{2, 1000, 0, false};
    QVERIFY(writeDrive(many, nine));
}

void TestPullsWindow::checkLines(TWinPlotForm &plot, const TPullsForm &form, const QString &value)
{
    const TGrafModel &g = plot.GrafView()->model();
    const std::vector<int> ticked = form.ticked();
    QCOMPARE(qsizetype(form.overlay().lines.size()), std::min<qsizetype>(qsizetype(ticked.size()), form.lineRoom()));
    for (size_t i = 0; i < form.overlay().lines.size(); ++i) {
        const TPull &pull = form.pulls()[size_t(ticked[i])];
        const TDriveRead read = readDrive(dir.filePath(pull.source));
        QVERIFY(read.ok());
        const TDrive &d = *read.drive;
        const int rpm = d.find("RPM"), y = d.find(value);
        const TSeries xs = g.XSeries(int(i)), ys = g.YSeries(int(i));
        QCOMPARE(xs.Count, qint64(pull.rows.size()));
        QCOMPARE(ys.Count, xs.Count);
        for (qint64 k = 0; k < xs.Count; ++k) {
            const qsizetype row = pull.rows[size_t(k)];
            QVERIFY(d.answered[size_t(row)]);
            QVERIFY(row >= pull.firstRow && row <= pull.lastRow && (k == 0 || row > pull.rows[size_t(k - 1)]));
            QCOMPARE(float(*xs.value(k)), float(d.columns[size_t(rpm)].value(row)));
            QCOMPARE(float(*ys.value(k)), float(d.columns[size_t(y)].value(row)));
        }
        QCOMPARE(g.LineNames[i], pull.source + ' ' + pullClockTime(pull));
        QCOMPARE(g.LineStyles[i], Qt::SolidLine);
    }
    QCOMPARE(g.XAxis().AxisLabel(), QStringLiteral("RPM"));
}

// The recording shown, then another added: every pull listed, every ticked one drawn from
// its own rows; another Y value draws the same rows' values of it.
void TestPullsWindow::overlay()
{
    auto p = makePlotProgram(dir.filePath("channels.json"), driveA);
    QVERIFY(p->plot().replay());
    QCOMPARE(p->plot().GrafView()->model().VMarkers.size(), size_t(1)); // the replay's marker, at its time
    analysisAction(p->plot(), "Pulls")->trigger();
    // The pulls' X is RPM: no time marker is drawn on it.
    QVERIFY(p->plot().GrafView()->model().VMarkers.empty());
    TPullsForm *form = p->plot().pullsForm();
    QVERIFY(form);
    QCOMPARE(form->table()->rowCount(), 1);
    QCOMPARE(form->pulls()[0].rows.size(), size_t(15)); // the silent cycle adds no point
    QCOMPARE(form->valueBox()->currentText(), QStringLiteral("Ignition_Time"));
    checkLines(p->plot(), *form, "Ignition_Time");
    // A time axis chosen meanwhile leaves the pulls as they are: their X is RPM.
    p->plot().setTimeAxis(TTimeAxis::Elapsed);
    QVERIFY(!p->plot().pullLines().empty());
    QCOMPARE(p->plot().GrafView()->model().XAxis().AxisLabel(), QStringLiteral("RPM"));
    checkLines(p->plot(), *form, "Ignition_Time");

    p->dialogs.answer(driveB);
    form->addButton()->click();
    QCOMPARE(form->table()->rowCount(), 3);
    QCOMPARE(form->table()->item(2, 2)->text(), QStringLiteral("3500"));
    QCOMPARE(form->ticked(), (std::vector<int>{0, 1, 2}));
    checkLines(p->plot(), *form, "Ignition_Time");

    form->valueBox()->setCurrentText("Load");
    checkLines(p->plot(), *form, "Load");
    QCOMPARE(p->plot().GrafView()->model().YAxis().AxisLabel(), QStringLiteral("Load [%]"));
    form->setTicked({2});
    checkLines(p->plot(), *form, "Load");
    QVERIFY(p->plot().GrafView()->model().YData[1].Count == 0);

    QVERIFY(p->dialogs.messages.isEmpty());
}

// A Y value or a pedal condition that cannot be used is said, and leaves the graph empty:
// it never goes on showing pulls the list does not hold. Mended, the pulls come back.
void TestPullsWindow::failuresEmptyTheGraph()
{
    auto p = makePlotProgram(dir.filePath("channels.json"), driveB);
    analysisAction(p->plot(), "Pulls")->trigger();
    TPullsForm *form = p->plot().pullsForm();
    QCOMPARE(form->table()->rowCount(), 2);
    checkLines(p->plot(), *form, "Ignition_Time");
    const TGrafModel &g = p->plot().GrafView()->model();
    const auto graphEmpty = [&] {
        for (int i = 0; i < TPullsForm::kGraphLines; ++i)
            if (g.XSeries(i).Count != 0)
                return false;
        return p->plot().pullLines().empty();
    };

    form->valueBox()->setCurrentText("Boost");
    QVERIFY2(form->note().contains("\"Boost\""), qPrintable(form->note()));
    QVERIFY(graphEmpty());
    form->valueBox()->setCurrentText("Load");
    checkLines(p->plot(), *form, "Load");

    form->pedalEdit()->setText("Wide_open_Trotle == 1");
    emit form->pedalEdit()->editingFinished();
    QCOMPARE(form->table()->rowCount(), 0);
    QVERIFY2(form->note().contains("ukendt navn \"Wide_open_Trotle\""), qPrintable(form->note()));
    QVERIFY(graphEmpty());
    form->pedalEdit()->setText("Wide_open_Trottle == 1");
    emit form->pedalEdit()->editingFinished();
    QCOMPARE(form->table()->rowCount(), 2);
    checkLines(p->plot(), *form, "Load");
    QVERIFY(p->dialogs.messages.isEmpty());
}

// The comparison's logs have no throttle switch: their pulls are found by the potmeter,
// which the window says, in the box's log and the reference's alike.
void TestPullsWindow::pullsOfTheLogs()
{
    auto p = makePlotProgram(dir.filePath("channels.json"));
    TMainData &data = p->program->VindraMain.data();
    for (TLogData *log : {&data.BoxData, &data.RefData}) {
        *log = TLogData();
        log->SampleCount = 40;
        for (int k = 0; k < 40; ++k) {
            const bool pull = k >= 10 && k < 30;
            log->Ch[chSampleNo][size_t(k)] = qint16(k);
            log->Ch[chPot][size_t(k)] = pull ? 240 : 10;
            log->Ch[chRpm][size_t(k)] = qint16(pull ? 31 + (k - 10) * 3 : 16); // 64 RPM a step
            log->Ch[chLoad][size_t(k)] = pull ? 230 : 60;
            log->Ch[chLambda][size_t(k)] = 120;
        }
    }
    data.RefData.Ch[chRpm][20] = 0; // a gear change in the reference: two pulls there
    analysisAction(p->plot(), "Pulls")->trigger();
    TPullsForm *form = p->plot().pullsForm();
    QVERIFY(form);
    QCOMPARE(form->pedalEdit()->text(), kLogPedalCondition);
    const auto *hint = form->findChild<QLabel *>("PedalHint");
    QVERIFY(hint && hint->isVisibleTo(form) && hint->text().contains("potmeter"));
    QVERIFY2(!form->note().contains("ukendt navn"), qPrintable(form->note()));
    QCOMPARE(form->table()->rowCount(), 3);
    QCOMPARE(form->pulls()[0].rpmFrom, 31 * 64.0);
    QCOMPARE(form->overlay().lines.size(), size_t(3));
    QCOMPARE(p->plot().pullLines().size(), size_t(3));
    QVERIFY(p->dialogs.messages.isEmpty());
}

// Nine pulls: eight drawn, and the window says so; with the comparison's curves asked for,
// six pulls and the two curves, dashed, and the curves only for a value they have.
void TestPullsWindow::lineLimitAndCurves()
{
    auto p = makePlotProgram(dir.filePath("channels.json"), many);
    analysisAction(p->plot(), "Pulls")->trigger();
    TPullsForm *form = p->plot().pullsForm();
    QCOMPARE(form->table()->rowCount(), 9);
    QCOMPARE(form->ticked().size(), size_t(8));
    form->setTicked({0, 1, 2, 3, 4, 5, 6, 7, 8});
    QVERIFY2(form->note().contains("første 8 af de 9"), qPrintable(form->note()));
    checkLines(p->plot(), *form, "Ignition_Time");
    QVERIFY(!form->curvesBox()->isVisibleTo(form));

    // A comparison in the main window: its full-load curves, as RPM steps of 64 and raw load.
    TMainData &data = p->program->VindraMain.data();
    for (TFullLoadCurve *c : {&data.BoxCurve, &data.RefCurve}) {
        c->PointCount = 3;
        c->Rpm = {40, 60, 80};
        c->Load = {200, 230, 250};
    }
    data.RefCurve.Load[2] = 240;
    analysisAction(p->plot(), "Pulls")->trigger();
    form = p->plot().pullsForm();
    QVERIFY(form->curvesBox()->isVisibleTo(form));
    form->setTicked({0, 1, 2, 3, 4, 5, 6, 7, 8});
    form->curvesBox()->setChecked(true);
    QVERIFY2(form->note().contains("Fuldlastkurverne er af belastning"), qPrintable(form->note()));
    form->valueBox()->setCurrentText("Load");
    QVERIFY2(form->note().contains("første 6 af de 9"), qPrintable(form->note()));
    checkLines(p->plot(), *form, "Load");
    const TGrafModel &g = p->plot().GrafView()->model();
    const std::vector<TPullLine> &lines = p->plot().pullLines();
    QCOMPARE(lines.size(), size_t(8));
    for (int i : {6, 7}) {
        QCOMPARE(g.LineStyles[size_t(i)], Qt::DashLine);
        const TFullLoadCurve &c = i == 6 ? data.BoxCurve : data.RefCurve;
        QCOMPARE(g.XSeries(i).Count, qint64(3));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(*g.XSeries(i).value(k), c.Rpm[size_t(k)] * 64.0);
            QCOMPARE(*g.YSeries(i).value(k), c.Load[size_t(k)] * 100.0 / 256.0);
        }
    }
    QCOMPARE(g.LineNames[6], QStringLiteral("Boksens fulde last"));

    // Back to the recording's lines: no dashed line is left over.
    p->plot().setSharedAxis(true);
    QVERIFY(p->plot().pullLines().empty());
    for (Qt::PenStyle s : g.LineStyles)
        QCOMPARE(s, Qt::SolidLine);
}

// Power and torque as Y values: without a car the window says one is needed and draws
// nothing; "Bil…" sets it and keeps it in car.json; then each pull's curve is drawn at every
// 100 RPM and the list shows its peak. Drive A's car gains 25 km/h a second without drag or
// rolling resistance, so its power is m * a * v and its torque the same at every RPM. A
// damaged car.json is said and left as it is.
void TestPullsWindow::powerAndTorque()
{
    const QString carPath = dir.filePath("config/vindra/car.json");
    QFile::remove(carPath);
    auto p = makePlotProgram(dir.filePath("channels.json"), driveA);
    analysisAction(p->plot(), "Pulls")->trigger();
    TPullsForm *form = p->plot().pullsForm();
    QVERIFY(form && !form->car());
    QVERIFY(form->valueBox()->findText(TPullsForm::powerText()) >= 0);
    form->valueBox()->setCurrentText(TPullsForm::powerText());
    QVERIFY2(form->note().contains(QStringLiteral("Bil")), qPrintable(form->note()));
    QVERIFY(form->overlay().lines.empty());
    QVERIFY(p->plot().GrafView()->model().YData[0].Count == 0);

    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TCarDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->massBox()->setValue(1000);
        for (QDoubleSpinBox *box : dialog->findChildren<QDoubleSpinBox *>())
            if (box != dialog->massBox() && box->suffix() != QStringLiteral(" hPa"))
                box->setValue(0); // CdA and Crr
        dialog->accept();
    });
    form->carButton()->click();
    QVERIFY(form->car());
    QCOMPARE(loadCar(carPath).car->mass, 1000.0);
    QCOMPARE(loadCar(carPath).car->cda, 0.0);

    const double a = 25 / 3.6; // m/s^2
    const auto checkCurve = [&](bool torque) {
        QCOMPARE(form->overlay().lines.size(), size_t(1));
        const TPullLine &line = form->overlay().lines[0];
        const TSeries xs = p->plot().GrafView()->model().XSeries(0), ys = p->plot().GrafView()->model().YSeries(0);
        QCOMPARE(xs.Count, qint64(line.xs.size()));
        QCOMPARE(line.xs.front(), 2000.0);
        QCOMPARE(line.xs.back(), 5000.0);
        for (qint64 k = 0; k < xs.Count; ++k) {
            const double rpm = *xs.value(k);
            QCOMPARE(rpm, 2000.0 + 100 * double(k));
            const double kw = 1000 * a * (rpm / 40 / 3.6) / 1000;
            const double expected = torque ? kw * 1000 / (2 * M_PI * rpm / 60) : kw;
            QVERIFY2(std::abs(*ys.value(k) - expected) <= 0.01 * expected, qPrintable(QString::number(rpm)));
        }
    };
    checkCurve(false);
    QCOMPARE(p->plot().GrafView()->model().YAxis().AxisLabel(), TPullsForm::powerText());
    // The peak away from the first and last half second: 4400 RPM, the last inner row.
    QCOMPARE(form->table()->item(0, 7)->text(), QStringLiteral("4400"));
    QCOMPARE(form->table()->item(0, 6)->text(), QString::number(1000 * a * (4400 / 40 / 3.6) / 1000, 'f', 1));
    form->valueBox()->setCurrentText(TPullsForm::torqueText());
    checkCurve(true);
    QVERIFY(p->dialogs.messages.isEmpty());

    // A damaged car file: said at the window's opening, and "Bil…" does not write over it.
    p.reset();
    {
        QFile damaged(carPath);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("{\"car\": {\"mass\": ");
    }
    p = makePlotProgram(dir.filePath("channels.json"), driveA);
    analysisAction(p->plot(), "Pulls")->trigger();
    form = p->plot().pullsForm();
    QCOMPARE(p->dialogs.messages.size(), 1);
    QVERIFY2(p->dialogs.messages[0].contains(QStringLiteral("car.json er beskadiget")), qPrintable(p->dialogs.messages[0]));
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TCarDialog *>(QApplication::activeModalWidget());
        dialog->massBox()->setValue(1100);
        dialog->accept();
    });
    form->carButton()->click();
    QCOMPARE(p->dialogs.messages.size(), 2);
    QVERIFY(p->dialogs.messages[1].contains(QStringLiteral("bliver ikke rørt")));
    QFile file(carPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("{\"car\": {\"mass\": "));
    QVERIFY(form->car()); // used while the window is open
}

QTEST_MAIN(TestPullsWindow)
#include "tst_pullswindow.moc"
