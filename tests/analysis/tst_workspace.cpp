// Workspaces: the file read and saved back byte for byte, refused with its place when it is
// damaged (and never written over), and applied to drives whose columns are named another
// way, through aliases.

#include "drivefixture.h"
#include "workspace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A workspace as a person writes it: keys in their own order, a key this program does not
// know at the top and inside a table, and keys left out.
const QByteArray kWritten = R"({
  "format": "vindra-workspace",
  "version": 1,
  "channels": [{"name": "InjDuty", "unit": "%", "expression": "Injector_Time * RPM / 1200"}],
  "filter": "Water_Temp >= 80",
  "lanes": ["RPM", "Load", "InjDuty"],
  "scatters": [{"x": "RPM", "y": "Load", "z": "Ignition_Time", "filter": ""}],
  "tables": [{"x": "RPM", "y": "Load", "value": "Ignition_Time", "statistic": "max",
              "xEdges": [0, 500, 1000.5], "yEdges": [0, 50, 100], "minCount": 3, "filter": "",
              "colours": {"low": "blue"}}],
  "histograms": [{"column": "Water_Temp", "edges": [60, 70, 80, 90, 100, 110]}],
  "pulls": {"value": "Ignition_Time"},
  "aliases": {"Lambda_AFR": "Lambda_Volt"},
  "car": {"mass": 1250, "speed": "Road_Speed", "tyres": "205/55"},
  "later": [1, "two", {"three": null}]
}
)";

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestWorkspace : public QObject
{
    Q_OBJECT
private slots:
    void readAndSavedBackUnchanged();
    void damagedIsRefusedWithItsPlace_data();
    void damagedIsRefusedWithItsPlace();
    void renamedColumnAskedOnceThenKeptAsAlias();
    void renamesOnlyIdentifiers_data();
    void renamesOnlyIdentifiers();
    void viewsJoinTheWorkspaceFilter();
};

void TestWorkspace::readAndSavedBackUnchanged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drive.vws"));
    QVERIFY(writeAll(path, kWritten));
    QString error;
    const std::optional<TWorkspace> read = loadWorkspace(path, &error);
    QVERIFY2(read, qPrintable(error));

    // Saved, it holds what the file held: every key, the unknown ones as they were, and no
    // key the file left out ("sharedAxis", "timeAxis", the histogram's "filter").
    const QString saved = dir.filePath(QStringLiteral("saved.vws"));
    QVERIFY2(saveWorkspace(saved, *read, &error), qPrintable(error));
    const QByteArray bytes = readAll(saved);
    QCOMPARE(QJsonDocument::fromJson(bytes), QJsonDocument::fromJson(kWritten));
    QVERIFY(!bytes.contains("sharedAxis"));
    QVERIFY(!bytes.contains("timeAxis"));
    QVERIFY(bytes.contains("\"colours\""));
    QVERIFY(bytes.contains("1000.5"));

    // Read and saved again: the same bytes.
    const std::optional<TWorkspace> again = loadWorkspace(saved, &error);
    QVERIFY2(again, qPrintable(error));
    QVERIFY(saveWorkspace(saved, *again, &error));
    QCOMPARE(readAll(saved), bytes);

    // What it means: the table's statistic and edges as written, the defaults for the rest.
    const TWorkspaceViews views = workspaceViews(*again);
    QCOMPARE(views.tables.size(), 1);
    QCOMPARE(views.tables[0].stat, TCellStat::Max);
    QCOMPARE(*views.tables[0].xEdges, (std::vector<double>{0, 500, 1000.5}));
    QCOMPARE(views.histograms[0].filter, QString());
    QVERIFY(!views.sharedAxis);
    QCOMPARE(views.aliases.value(QStringLiteral("Lambda_AFR")), QStringLiteral("Lambda_Volt"));
    QVERIFY(views.car);
    QCOMPARE(views.car->mass, 1250.0);
    QCOMPARE(views.car->cda, TCar().cda);

    // A car set by the program keeps the car's key it does not know.
    TWorkspace changed = *again;
    TCar car = *views.car;
    car.mass = 980;
    setWorkspaceCar(changed, car);
    QCOMPARE(workspaceViews(changed).car, std::optional<TCar>(car));
    QCOMPARE(changed.json.value(QStringLiteral("car")).toObject().value(QStringLiteral("tyres")).toString(),
             QStringLiteral("205/55"));
}

void TestWorkspace::damagedIsRefusedWithItsPlace_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("place"); // what the one line must say
    QTest::addColumn<QString>("what");

    QTest::newRow("comma missing") << QByteArray("{\n  \"format\": \"vindra-workspace\"\n  \"version\": 1}")
                                   << QStringLiteral("linje 3 (byte 36)") << QStringLiteral("ikke JSON");
    QTest::newRow("no object") << QByteArray("[1, 2]") << QStringLiteral("linje 1 (byte 0)")
                               << QStringLiteral("intet Vindra-arbejdsområde");
    QTest::newRow("other format") << QByteArray("{\n\"format\": \"vindra-channels\", \"version\": 1}")
                                  << QStringLiteral("linje 2 (byte 12)") << QStringLiteral("intet Vindra-arbejdsområde");
    QTest::newRow("newer version") << QByteArray("{\"format\": \"vindra-workspace\",\n\"version\": 2}")
                                   << QStringLiteral("linje 2 (byte 42)")
                                   << QStringLiteral("er 2, nyere end dette program læser (1)");
    QTest::newRow("no statistic") << QByteArray("{\"format\": \"vindra-workspace\", \"version\": 1,\n\"tables\": [{},\n"
                                                "  {\"value\": \"RPM\",\n   \"statistic\": \"median\"}]}")
                                  << QStringLiteral("linje 4 (byte 95)")
                                  << QStringLiteral("\"statistic\" i tabel 2 er \"median\", ingen statistik");
    QTest::newRow("edges fall") << QByteArray("{\"format\": \"vindra-workspace\", \"version\": 1,\n"
                                              "\"histograms\": [{\"edges\": [0, 10, 5]}]}")
                                << QStringLiteral("linje 2") << QStringLiteral("stiger ikke");
    QTest::newRow("lanes a text") << QByteArray(
        "{\"format\": \"vindra-workspace\", \"version\": 1, \"lanes\": \"RPM\"}")
                                  << QStringLiteral("linje 1 (byte 54)") << QStringLiteral("\"lanes\" skal være en liste");
    QTest::newRow("time axis") << QByteArray(
        "{\"format\": \"vindra-workspace\", \"version\": 1, \"timeAxis\": \"sideways\"}")
                               << QStringLiteral("linje 1") << QStringLiteral("\"clock\" eller \"elapsed\"");
    QTest::newRow("car without mass") << QByteArray(
        "{\"format\": \"vindra-workspace\", \"version\": 1,\n\"car\": {\"cda\": 0.6}}")
                                      << QStringLiteral("linje 2") << QStringLiteral("\"car\" \"mass\" skal være et tal");
    QTest::newRow("car mass 0") << QByteArray(
        "{\"format\": \"vindra-workspace\", \"version\": 1, \"car\": {\"mass\": 0}}")
                                << QStringLiteral("linje 1") << QStringLiteral("massen skal være over 0 kg");
}

void TestWorkspace::damagedIsRefusedWithItsPlace()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, place);
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.vws"));
    QVERIFY(writeAll(path, bytes));
    QString error;
    QVERIFY(!loadWorkspace(path, &error));
    QVERIFY2(error.startsWith(path + QStringLiteral(": ") + place), qPrintable(error));
    QVERIFY2(error.contains(what), qPrintable(error));
    QVERIFY(!error.contains(QLatin1Char('\n')));

    // Saving a workspace there is refused, and the file stays as it was.
    QVERIFY(!saveWorkspace(path, emptyWorkspace(), &error));
    QVERIFY2(error.contains(QStringLiteral("bliver ikke rørt")), qPrintable(error));
    QCOMPARE(readAll(path), bytes);
}

void TestWorkspace::renamedColumnAskedOnceThenKeptAsAlias()
{
    // A workspace made on a drive whose columns were "Inj Time" and "Knock Sensor 1", applied
    // to one that calls them "Injector Time" and "Knock 1".
    QString error;
    std::optional<TWorkspace> ws = parseWorkspace(R"({"format": "vindra-workspace", "version": 1,
        "channels": [{"name": "Duty", "unit": "%", "expression": "Inj_Time * RPM / 1200"}],
        "filter": "Water_Temp >= 80",
        "lanes": ["RPM", "Duty", "Knock_Sensor_1"],
        "tables": [{"x": "RPM", "y": "Load", "value": "Duty", "xEdges": [0, 2000, 4000], "yEdges": [0, 50, 100],
                    "minCount": 1, "filter": "Knock_Sensor_1 < 1"}],
        "scatters": [{"x": "RPM", "y": "Load", "z": "d_Inj_Time"}]})",
                                                  &error);
    QVERIFY2(ws, qPrintable(error));
    const QStringList names = {QStringLiteral("RPM"), QStringLiteral("Load [%]"), QStringLiteral("Water Temp [Gr C]"),
                               QStringLiteral("Injector Time [ms]"), QStringLiteral("Knock 1")};
    auto drive = makeDrive(
        names,
        {{0, 1, 1000, 20, 85, 2.4, 0}, {1, 1, 3000, 80, 90, 3.0, 0}, {2, 1, 3000, 80, 70, 3.6, 0}, {3, 1, 3100, 80, 90, 4.0, 2}});

    // Every missing name once, in the order of first use, the rate's column by its name.
    QCOMPARE(missingWorkspaceNames(*ws, *drive), (QStringList{QStringLiteral("Inj_Time"), QStringLiteral("Knock_Sensor_1")}));

    // An alias to a name the drive lacks too does not help.
    setWorkspaceAlias(*ws, QStringLiteral("Inj_Time"), QStringLiteral("Fuel_Time"));
    QCOMPARE(missingWorkspaceNames(*ws, *drive).size(), 2);

    // The user's answers, kept as aliases: nothing is missing, and the views use the drive's
    // names.
    setWorkspaceAlias(*ws, QStringLiteral("Inj_Time"), QStringLiteral("Injector_Time"));
    setWorkspaceAlias(*ws, QStringLiteral("Knock_Sensor_1"), QStringLiteral("Knock_1"));
    QCOMPARE(missingWorkspaceNames(*ws, *drive), QStringList());
    const TWorkspaceApplied applied = resolveWorkspace(*ws, *drive);
    QCOMPARE(applied.channels.value(0).expression, QStringLiteral("Injector_Time * RPM / 1200"));
    QCOMPARE(applied.scatters.value(0).z, QStringLiteral("d_Injector_Time"));
    QCOMPARE(*applied.lanes, (QStringList{QStringLiteral("RPM"), QStringLiteral("Duty"), QStringLiteral("Knock_1")}));
    QCOMPARE(applied.tables.value(0).filter, QStringLiteral("(Water_Temp >= 80) && (Knock_1 < 1)"));
    QVERIFY2(addWorkspaceChannels(*drive, applied, {}, &error), qPrintable(error));
    const std::optional<TCellTable> table = workspaceTable(*drive, applied.tables[0], &error);
    QVERIFY2(table, qPrintable(error));
    // Rows 0 and 1 pass (row 2 is cold, row 3 knocked): 2.4*1000/1200 and 3.0*3000/1200.
    QCOMPARE(table->cell(0, 0).count, 1);
    QCOMPARE(table->cell(0, 0).mean(), 2.0);
    QCOMPARE(table->cell(1, 1).count, 1);
    QCOMPARE(table->cell(1, 1).mean(), 7.5);

    // Saved and read again, the next drive named the same way needs no question; a drive
    // that has the old names ignores the aliases.
    ws = parseWorkspace(workspaceBytes(*ws), &error);
    QVERIFY2(ws, qPrintable(error));
    auto next = makeDrive(names, {{0, 1, 1000, 20, 85, 2.4, 0}});
    QCOMPARE(missingWorkspaceNames(*ws, *next), QStringList());
    auto old =
        makeDrive({QStringLiteral("RPM"), QStringLiteral("Load [%]"), QStringLiteral("Water Temp [Gr C]"),
                   QStringLiteral("Inj Time [ms]"), QStringLiteral("Knock Sensor 1"), QStringLiteral("Injector Time [ms]")},
                  {{0, 1, 1000, 20, 85, 2.4, 0, 9}});
    QCOMPARE(missingWorkspaceNames(*ws, *old), QStringList());
    QCOMPARE(resolveWorkspace(*ws, *old).channels.value(0).expression, QStringLiteral("Inj_Time * RPM / 1200"));
}

void TestWorkspace::renamesOnlyIdentifiers_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("name and rate") << QStringLiteral("Foo+d_Foo*2") << QStringLiteral("Bar+d_Bar*2");
    QTest::newRow("longer names stay") << QStringLiteral("Foobar + xFoo + Foo_2") << QStringLiteral("Foobar + xFoo + Foo_2");
    QTest::newRow("function stays") << QStringLiteral("Foo (Foo)") << QStringLiteral("Foo (Bar)");
    QTest::newRow("numbers stay") << QStringLiteral("1e5 + 2.5e3*Foo") << QStringLiteral("1e5 + 2.5e3*Bar");
    QTest::newRow("non-ASCII around") << QStringLiteral("Foo>=80\u00b0") << QStringLiteral("Bar>=80\u00b0");
}

void TestWorkspace::renamesOnlyIdentifiers()
{
    QFETCH(QString, expression);
    QFETCH(QString, renamed);
    QCOMPARE(renameIdentifiers(expression, {{QStringLiteral("Foo"), QStringLiteral("Bar")}}), renamed);
}

void TestWorkspace::viewsJoinTheWorkspaceFilter()
{
    QString error;
    const std::optional<TWorkspace> ws = parseWorkspace(R"({"format": "vindra-workspace", "version": 1,
        "filter": "RPM > 500",
        "scatters": [{"filter": "Load > 10"}, {"x": "Load", "y": "RPM", "z": "Load"}],
        "histograms": [{"filter": ""}],
        "pulls": {"pedal": "Load > 90"},
        "aliases": {"Speed": "Lambda"},
        "car": {"mass": 1250, "speed": "Speed * 2"}})",
                                                        &error);
    QVERIFY2(ws, qPrintable(error));
    auto drive = makeDrive({QStringLiteral("RPM"), QStringLiteral("Load [%]"), QStringLiteral("Lambda [V]")},
                           {{0, 1, 1000, 20, 0.9}});
    const TWorkspaceApplied a = resolveWorkspace(*ws, *drive);
    // Left out: the drive's default scatter, the histogram's RPM.
    QCOMPARE(a.scatters[0].x, QStringLiteral("RPM"));
    QCOMPARE(a.scatters[0].z, QStringLiteral("Lambda"));
    QCOMPARE(a.scatters[0].filter, QStringLiteral("(RPM > 500) && (Load > 10)"));
    QCOMPARE(a.scatters[1].filter, QStringLiteral("RPM > 500"));
    QCOMPARE(a.histograms[0].column, QStringLiteral("RPM"));
    QCOMPARE(a.histograms[0].filter, QStringLiteral("RPM > 500"));
    QCOMPARE(a.pulls->pedal, QStringLiteral("(Load > 90) && (RPM > 500)"));
    QCOMPARE(a.pulls->value, QStringLiteral("Ignition_Time"));
    // The car's speed through the aliases.
    QCOMPARE(a.car->speed, QStringLiteral("Lambda * 2"));
    QCOMPARE(a.car->mass, 1250.0);
}

QTEST_GUILESS_MAIN(TestWorkspace)
#include "tst_workspace.moc"
