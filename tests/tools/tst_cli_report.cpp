// vindra-cli report, run as a user runs it, on a recording made by hand: a pull, knocks, a
// value leaving its band twice, a silent cycle and markers (one of them a script). The HTML
// is read back as a browser would take it apart: every picture inside it as PNG data, no
// script, the texts from files escaped, the events and figures worked out by hand, the same
// bytes twice. The PDF is read back through pdftotext. A second drive gives the cell
// tables' differences. Then every form of the command line, with its exit status and what
// it leaves on disk, as one table.

#include "../shared/testfiles.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every half second from 14:00:00 (+02:00), twenty rows. Rows 4 to 13 at full load, RPM
// from 2500 to 6500 while the speed rises; row 7 the box is silent. Knock sensor 1 counts
// from 5 to 6 (row 10) and 8 (row 11), sensor 2 from 0 to 1 (row 12). KL87 is 9.5 V in row
// 2; the water is 101 degrees in rows 15 and 16 and again in row 18. Ignition 20 at full
// load and `idleIgnition` in rows 14 to 19 (30 before the pull).
QByteArray handMade(double idleIgnition = 30)
{
    const double rpm[] = {2000, 2000, 2000, 2000, 2500, 3000, 3500, 4000, 4500, 5000,
                          5500, 5800, 6100, 6500, 3000, 3000, 3000, 3000, 3000, 3000};
    const double water[] = {95, 95, 95, 95, 96, 96, 97, 97, 98, 98, 99, 99, 99, 99, 99, 101, 101, 99, 101, 99};
    QByteArray out = "Time,Elapsed [s],Answered,Water Temp [Gr C],KL87 Voltage [Volt],Wide open Trottle,Lambda [Volt],"
                     "RPM [RPM],Knock Sensor 1,Knock Sensor 2,Road Speed [km/t],Load [%],Ignition Time [btdc],Marker\n";
    for (int r = 0; r < 20; ++r) {
        const QString time = QStringLiteral("2026-06-13T14:00:%1.%2+02:00")
                                 .arg(r / 2, 2, 10, QLatin1Char('0'))
                                 .arg(r % 2 ? 500 : 0, 3, 10, QLatin1Char('0'));
        const QString marker = r == 10 ? QStringLiteral("Knock 1; <script>alert(1)</script>")
            : r == 19                  ? QStringLiteral("Slut & farvel")
                                       : QString();
        if (r == 7) {
            out += QStringLiteral("%1,%2,0,,,,,,,,,,,\n").arg(time).arg(r * 0.5).toUtf8();
            continue;
        }
        const bool pull = r >= 4 && r <= 13;
        const double knock1 = r < 10 ? 5 : r == 10 ? 6 : 8;
        const double knock2 = r < 12 ? 0 : 1;
        const double speed = pull ? 50 + 4 * (r - 4) : r < 4 ? 50 : 86;
        const double ignition = pull ? 20 : r < 4 ? 30 : idleIgnition;
        out += QStringLiteral("%1,%2,1,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13\n")
                   .arg(time)
                   .arg(r * 0.5)
                   .arg(water[r])
                   .arg(r == 2 ? 9.5 : 13.8)
                   .arg(pull ? 1 : 0)
                   .arg(pull ? 0.85 : 1.0)
                   .arg(rpm[r])
                   .arg(knock1)
                   .arg(knock2)
                   .arg(speed)
                   .arg(pull ? 95 : 30)
                   .arg(ignition)
                   .arg(marker)
                   .toUtf8();
    }
    return out;
}

const QByteArray kLimits = R"({"limits": {"Water Temp [Gr C]": {"high": 100}, "KL87 Voltage [Volt]": {"low": 10, "high": 18},
  "RPM [RPM]": {"high": 6000}}})";

QString unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The rows of the first table after `marker` in the HTML, each row its cells' texts.
QList<QStringList> tableAfter(const QString &html, const QString &marker)
{
    const qsizetype at = html.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype begin = html.indexOf(QLatin1String("<table"), at);
    const qsizetype end = html.indexOf(QLatin1String("</table>"), begin);
    const QString table = html.mid(begin, end - begin);
    QList<QStringList> rows;
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<t[hd][^>]*>(.*?)</t[hd]>"));
    for (auto r = row.globalMatch(table); r.hasNext();) {
        QStringList cells;
        const QString inner = r.next().captured(1);
        for (auto c = cell.globalMatch(inner); c.hasNext();)
            cells << unescaped(c.next().captured(1));
        rows << cells;
    }
    return rows;
}

// A cell of a cell table by its row and column labels (the edges where they start).
QString cellOf(const QList<QStringList> &table, const QString &y, const QString &x)
{
    if (table.isEmpty())
        return QStringLiteral("<no table>");
    const qsizetype column = table[0].indexOf(x);
    for (const QStringList &row : table)
        if (row.value(0) == y)
            return row.value(column, QStringLiteral("<no cell>"));
    return QStringLiteral("<no row>");
}

// The PDF without what its writer stamps on every run: the creation date and the document
// identifier.
QByteArray withoutStamps(QByteArray pdf)
{
    static const QRegularExpression stamps(QStringLiteral("/CreationDate \\([^)]*\\)|/ID \\[[^\\]]*\\]"));
    return QString::fromLatin1(pdf).replace(stamps, QString()).toLatin1();
}

} // namespace

class TestCliReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void html();
    void pdf();
    void against();
    void english();
    void commandLines_data();
    void commandLines();

private:
    // vindra-cli with a configuration of its own: the limits, and the language the windows'
    // menu chose (none when empty).
    ProcessResult run(QStringList args, const QByteArray &limits = kLimits, const QByteArray &language = {});
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QTemporaryDir config;
};

void TestCliReport::initTestCase()
{
    QVERIFY(dir.isValid() && config.isValid());
    // A file name that HTML would take for markup.
    QVERIFY(writeFile(path(QStringLiteral("drive <b>&.csv")), handMade()));
    QVERIFY(writeFile(path(QStringLiteral("other.csv")), handMade(33)));
    QVERIFY(writeFile(path(QStringLiteral("damaged.csv")), handMade().replace(",6100,", ",61 00,")));
    QVERIFY(writeFile(path(QStringLiteral("ws.vws")), R"({"format": "vindra-workspace", "version": 1,
        "channels": [{"name": "Hot", "expression": "Water_Temp > 100"}],
        "histograms": [{"column": "Water_Temp", "edges": [90, 95, 100, 105], "filter": "RPM < 9000"}],
        "car": {"mass": 1250}})"));
    QVERIFY(writeFile(path(QStringLiteral("lacking.vws")), R"({"format": "vindra-workspace", "version": 1,
        "lanes": ["Boost"]})"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("folder.html"))));
}

ProcessResult TestCliReport::run(QStringList args, const QByteArray &limits, const QByteArray &language)
{
    QDir(config.path()).removeRecursively();
    QDir().mkpath(config.filePath(QStringLiteral("vindra")));
    if (!limits.isEmpty())
        writeFile(config.filePath(QStringLiteral("vindra/status-limits.json")), limits);
    if (!language.isEmpty())
        writeFile(config.filePath(QStringLiteral("vindra/language")), language);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    for (QString &a : args)
        if (a.startsWith(QLatin1Char('@')))
            a = path(a.mid(1));
    return runProcess(QStringLiteral(VINDRA_CLI), args, {}, env);
}

void TestCliReport::html()
{
    const QStringList args{QStringLiteral("report"), QStringLiteral("@drive <b>&.csv"), QStringLiteral("--mass"),
                           QStringLiteral("1250"),   QStringLiteral("--out"),           QStringLiteral("@r.html")};
    ProcessResult r = run(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, QString());
    const QByteArray bytes = readFile(path(QStringLiteral("r.html")));
    r = run(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(readFile(path(QStringLiteral("r.html"))), bytes);
    const QString html = QString::fromUtf8(bytes);

    // Nothing that runs, nothing fetched from beside it: every picture is PNG data inside.
    QVERIFY(!html.contains(QLatin1String("<script"), Qt::CaseInsensitive));
    QVERIFY(!html.contains(QLatin1String("href="), Qt::CaseInsensitive));
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]*)\""));
    int pictures = 0;
    for (auto m = source.globalMatch(html); m.hasNext(); ++pictures) {
        const QString src = m.next().captured(1);
        QVERIFY2(src.startsWith(QLatin1String("data:image/png;base64,")), qPrintable(src.left(60)));
        const QImage image = QImage::fromData(QByteArray::fromBase64(src.mid(22).toLatin1()), "PNG");
        QVERIFY(!image.isNull() && image.width() >= 600);
    }
    QCOMPARE(html.count(QLatin1String("<img")), pictures);
    QCOMPARE(pictures, 4); // the pulls, and ignition, lambda and knock over RPM x load

    // Texts from the file escaped: its name and the marker's note read as they are.
    QVERIFY(html.contains(QStringLiteral("<title>Kørselsrapport – drive &lt;b&gt;&amp;.csv</title>")));
    QVERIFY(html.contains(QLatin1String("&lt;script&gt;alert(1)&lt;/script&gt;")));

    // The drive.
    const QList<QStringList> drive = tableAfter(html, QStringLiteral("<h2>Kørslen</h2>"));
    QCOMPARE(drive.value(0), (QStringList{"Fil", "drive <b>&.csv"}));
    QCOMPARE(drive.value(1), (QStringList{"Dato", "2026-06-13"}));
    QCOMPARE(drive.value(2), (QStringList{"Første række", "14:00:00.0"}));
    QCOMPARE(drive.value(3), (QStringList{"Sidste række", "14:00:09.5"}));
    QCOMPARE(drive.value(5), (QStringList{"Rækker", "20"}));
    QCOMPARE(drive.value(6), (QStringList{"Ubesvarede cyklusser", "1 (5.00 %)"}));

    // Ignition: 9 answered rows of 20 at full load, 10 of 30 besides.
    const QList<QStringList> values = tableAfter(html, QStringLiteral("<h2>Værdier</h2>"));
    QVERIFY(values.contains(QStringList{"Ignition Time [btdc]", "20.00", "30.00", "25.26", "20.00"}));
    QVERIFY(values.contains(QStringList{"RPM [RPM]", "2000", "6500", "3600", ""}));

    // The events in time order: the knock the recording marked by itself is told once, the
    // first row's count is no knock, and a value back in its band that leaves it again
    // crosses again.
    const QList<QStringList> events = tableAfter(html, QStringLiteral("<h2>Hændelser</h2>"));
    const QList<QStringList> expected{
        {"Klokken", "Sekund", "Art", "RPM", "Load", "Hvad"},
        {"14:00:01.0", "1.0", "Grænse", "2000", "30.0", "Grænse: KL87 Voltage 9.5 (under 10)"},
        {"14:00:05.0", "5.0", "Bankning", "5500", "95.0", "Banken 1 (+1)"},
        {"14:00:05.0", "5.0", "Markør", "5500", "95.0", "<script>alert(1)</script>"},
        {"14:00:05.5", "5.5", "Bankning", "5800", "95.0", "Banken 1 (+2)"},
        {"14:00:06.0", "6.0", "Bankning", "6100", "95.0", "Banken 2 (+1)"},
        {"14:00:06.0", "6.0", "Grænse", "6100", "95.0", "Grænse: RPM 6100 (over 6000)"},
        {"14:00:07.5", "7.5", "Grænse", "3000", "30.0", "Grænse: Water Temp 101 (over 100)"},
        {"14:00:09.0", "9.0", "Grænse", "3000", "30.0", "Grænse: Water Temp 101 (over 100)"},
        {"14:00:09.5", "9.5", "Markør", "3000", "30.0", "Slut & farvel"},
    };
    QCOMPARE(events, expected);

    // The pull, with the peak power vindra-cli power gives for the same car.
    r = run({QStringLiteral("power"), QStringLiteral("@drive <b>&.csv"), QStringLiteral("--mass"),
             QStringLiteral("1250"), QStringLiteral("--format"), QStringLiteral("json")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject power = QJsonDocument::fromJson(r.out.toUtf8())["pulls"][0].toObject();
    QVERIFY2(power.contains(QLatin1String("peakKw")), qPrintable(r.out));
    const QList<QStringList> pulls = tableAfter(html, QStringLiteral("<h2>Træk</h2>"));
    QCOMPARE(pulls.size(), 2);
    QCOMPARE(pulls[1].mid(0, 5), (QStringList{"14:00:02", "4.5", "2500", "6500", "3"}));
    QVERIFY2(pulls[1][5].endsWith(QStringLiteral(" ved %1").arg(power["peakKwRpm"].toDouble())), qPrintable(pulls[1][5]));
    const double kw = pulls[1][5].section(QLatin1Char(' '), 0, 0).toDouble();
    QVERIFY2(std::abs(kw - power["peakKw"].toDouble()) <= 0.051, qPrintable(pulls[1][5] + QLatin1Char(' ') + r.out));

    // Knock events per cell at 90-100 % load: two in 5500-6000 RPM (the +2 is one event),
    // one in 6000-6500.
    const QList<QStringList> knock = tableAfter(html, QStringLiteral("<h3>Bankehændelser pr. celle</h3>"));
    QCOMPARE(cellOf(knock, "90", "5000"), QString());
    QCOMPARE(cellOf(knock, "90", "5500"), QStringLiteral("2"));
    QCOMPARE(cellOf(knock, "90", "6000"), QStringLiteral("1"));
    QCOMPARE(cellOf(knock, "30", "2000"), QString());
}

void TestCliReport::pdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: scripts/setup test installs it");
    const QStringList args{QStringLiteral("report"),  QStringLiteral("@drive <b>&.csv"), QStringLiteral("--workspace"),
                           QStringLiteral("@ws.vws"), QStringLiteral("--out"),           QStringLiteral("@r.PDF")};
    ProcessResult r = run(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QByteArray first = readFile(path(QStringLiteral("r.PDF")));
    QVERIFY(first.startsWith("%PDF-"));
    r = run(args);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(withoutStamps(readFile(path(QStringLiteral("r.PDF")))), withoutStamps(first));

    const ProcessResult text = runProcess(QStringLiteral("pdftotext"), {path(QStringLiteral("r.PDF")), QStringLiteral("-")});
    QCOMPARE(text.exitCode, 0);
    const ProcessResult info = runProcess(QStringLiteral("pdfinfo"), {path(QStringLiteral("r.PDF"))});
    QVERIFY2(info.out.contains(QLatin1String("A4")), qPrintable(info.out));
    // The text is there to be found: headings, the figures, the file's texts as they are,
    // and the workspace's view and car.
    for (const char *wanted : {"Kørselsrapport – drive <b>&.csv", "Hændelser", "<script>alert(1)</script>",
                               "Banken 1 (+2)", "Grænse: RPM 6100 (over 6000)", "25.26", "Bil: 1250 kg",
                               "Arbejdsområde: ws.vws", "Histogram 1: Water_Temp", "Filter: RPM < 9000"})
        QVERIFY2(text.out.contains(QString::fromUtf8(wanted)), wanted);
}

void TestCliReport::against()
{
    const ProcessResult r = run({QStringLiteral("report"), QStringLiteral("@drive <b>&.csv"), QStringLiteral("--against"),
                                 QStringLiteral("@other.csv"), QStringLiteral("--out"), QStringLiteral("@a.html")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString html = QString::fromUtf8(readFile(path(QStringLiteral("a.html"))));
    QVERIFY(html.contains(QLatin1String("<h2>Sammenligning: other.csv mod drive &lt;b&gt;&amp;.csv</h2>")));
    // Both drives' pulls on one picture, named A and B.
    QVERIFY(html.contains(QLatin1String("A: drive &lt;b&gt;&amp;.csv, B: other.csv")));
    // The other drive idles at 33 degrees where this one idles at 30: six rows of 3000 RPM
    // at 30 % load; the four rows of 2000 RPM before the pull are the same.
    const QList<QStringList> ignition = tableAfter(html, QStringLiteral("<h3>Forskel B − A: Tænding, middel</h3>"));
    QCOMPARE(cellOf(ignition, "30", "3000"), QStringLiteral("3.0"));
    QCOMPARE(cellOf(ignition, "30", "2000"), QStringLiteral("0.0"));
    QCOMPARE(cellOf(ignition, "90", "5000"), QString()); // fewer rows than a cell's least count
    const QList<QStringList> knock = tableAfter(html, QStringLiteral("<h3>Forskel B − A: Bankehændelser pr. celle</h3>"));
    QCOMPARE(cellOf(knock, "90", "6000"), QStringLiteral("0"));
}

// The report in English, asked for or chosen in the windows' Sprog menu: its own words
// English, the numbers, the file's texts and the notes the recording wrote by itself as in
// the Danish one; what the command says stays English in either language.
void TestCliReport::english()
{
    const QStringList args{QStringLiteral("report"), QStringLiteral("@drive <b>&.csv"), QStringLiteral("--mass"),
                           QStringLiteral("1250"),   QStringLiteral("--out"),           QStringLiteral("@en.html")};
    ProcessResult r = run(args + QStringList{QStringLiteral("--language"), QStringLiteral("en")});
    QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), qPrintable(r.err));
    const QByteArray asked = readFile(path(QStringLiteral("en.html")));
    const QString html = QString::fromUtf8(asked);
    QVERIFY(html.contains(QLatin1String("<html lang=\"en\">")));
    QVERIFY(html.contains(QStringLiteral("<title>Drive report – drive &lt;b&gt;&amp;.csv</title>")));
    const QList<QStringList> drive = tableAfter(html, QStringLiteral("<h2>The drive</h2>"));
    QCOMPARE(drive.value(0), (QStringList{"File", "drive <b>&.csv"}));
    QCOMPARE(drive.value(6), (QStringList{"Unanswered cycles", "1 (5.00 %)"}));
    const QList<QStringList> events = tableAfter(html, QStringLiteral("<h2>Events</h2>"));
    const QList<QStringList> expected{
        {"Clock time", "Second", "Kind", "RPM", "Load", "What"},
        {"14:00:01.0", "1.0", "Limit", "2000", "30.0", "Limit: KL87 Voltage 9.5 (below 10)"},
        {"14:00:05.0", "5.0", "Knock", "5500", "95.0", "Knock 1 (+1)"},
        {"14:00:05.0", "5.0", "Marker", "5500", "95.0", "<script>alert(1)</script>"},
        {"14:00:05.5", "5.5", "Knock", "5800", "95.0", "Knock 1 (+2)"},
        {"14:00:06.0", "6.0", "Knock", "6100", "95.0", "Knock 2 (+1)"},
        {"14:00:06.0", "6.0", "Limit", "6100", "95.0", "Limit: RPM 6100 (above 6000)"},
        {"14:00:07.5", "7.5", "Limit", "3000", "30.0", "Limit: Water Temp 101 (above 100)"},
        {"14:00:09.0", "9.0", "Limit", "3000", "30.0", "Limit: Water Temp 101 (above 100)"},
        {"14:00:09.5", "9.5", "Marker", "3000", "30.0", "Slut & farvel"},
    };
    QCOMPARE(events, expected);
    const QList<QStringList> pulls = tableAfter(html, QStringLiteral("<h2>Pulls</h2>"));
    QCOMPARE(pulls.value(1).mid(0, 5), (QStringList{"14:00:02", "4.5", "2500", "6500", "3"}));

    // The language chosen in the windows' menu, kept in the configuration, is the report's
    // too; --language goes before it.
    r = run(args, kLimits, "en\n");
    QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(readFile(path(QStringLiteral("en.html"))), asked);
    r = run(args + QStringList{QStringLiteral("--language"), QStringLiteral("da")}, kLimits, "en\n");
    QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), qPrintable(r.err));
    QVERIFY(QString::fromUtf8(readFile(path(QStringLiteral("en.html")))).contains(QStringLiteral("<h2>Kørslen</h2>")));

    // Said in English by an English report too.
    r = run({QStringLiteral("report"), QStringLiteral("@damaged.csv"), QStringLiteral("--language"),
             QStringLiteral("en"), QStringLiteral("--out"), QStringLiteral("@en2.html")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QLatin1String(": line 14: ")), qPrintable(r.err));
}

void TestCliReport::commandLines_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // in the one line on standard error; empty: nothing said
    QTest::addColumn<QString>("out");  // the file --out names
    QTest::addColumn<bool>("written");

    const auto row = [](const char *name, QStringList args, int status, const char *said, const char *out, bool written) {
        QTest::newRow(name) << (QStringList{QStringLiteral("report")} + args) << status << QString::fromUtf8(said)
                            << QString::fromUtf8(out) << written;
    };
    row("html", {"@other.csv", "--out", "@c1.html"}, 0, "", "c1.html", true);
    row("htm", {"@other.csv", "--out", "@c2.HTM"}, 0, "", "c2.HTM", true);
    row("pdf", {"@other.csv", "--out=@c3.pdf"}, 0, "", "c3.pdf", true);
    row("no folder", {"@other.csv", "--out", "@none/c4.html"}, 1, "Cannot save", "none/c4.html", false);
    row("a folder by that name", {"@other.csv", "--out", "@folder.html"}, 1, "Cannot save", "folder.html/x", false);
    row("damaged recording", {"@damaged.csv", "--out", "@c5.html"}, 1, "line 14", "c5.html", false);
    row("no recording", {"@missing.csv", "--out", "@c6.html"}, 1, "missing.csv", "c6.html", false);
    // Said in English, though the report would have been Danish.
    row("a workspace's name missing", {"@other.csv", "--workspace", "@lacking.vws", "--out", "@c7.pdf"}, 2,
        "other.csv lacks what the workspace names: Boost", "c7.pdf", false);
    row("other format", {"@other.csv", "--out", "@c8.txt"}, 2, ".html or .pdf", "c8.txt", false);
    row("no --out", {"@other.csv"}, 2, "--out", "", false);
    row("two recordings", {"@other.csv", "@other.csv", "--out", "@c9.html"}, 2, "--against", "c9.html", false);
    row("no mass", {"@other.csv", "--cda", "0.5", "--out", "@c10.html"}, 2, "--mass", "c10.html", false);
    row("no such language", {"@other.csv", "--language", "de", "--out", "@c11.html"}, 2, "unknown language de",
        "c11.html", false);
}

void TestCliReport::commandLines()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, said);
    QFETCH(QString, out);
    QFETCH(bool, written);
    for (QString &a : args)
        if (a.startsWith(QLatin1String("--out=@")))
            a = QStringLiteral("--out=") + path(a.mid(7));
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    const ProcessResult r = run(args);
    QCOMPARE(r.exitCode, status);
    QCOMPARE(r.out, QString());
    if (said.isEmpty()) {
        QCOMPARE(r.err, QString());
    } else {
        QVERIFY2(r.err.contains(said), qPrintable(r.err));
        QVERIFY2(r.err.endsWith(QLatin1Char('\n')) && r.err.count(QLatin1Char('\n')) == 1, qPrintable(r.err));
    }
    if (!out.isEmpty())
        QCOMPARE(QFileInfo(path(out)).isFile(), written);
    // Nothing half-written beside it: no file but the report came.
    QStringList after = QDir(dir.path()).entryList(QDir::Files);
    if (written)
        after.removeOne(out);
    QCOMPARE(after, before);
    if (written) {
        const QByteArray bytes = readFile(path(out));
        QVERIFY(out.endsWith(QLatin1String("pdf")) ? bytes.startsWith("%PDF-") : bytes.startsWith("<!DOCTYPE html>"));
    }
}

QTEST_GUILESS_MAIN(TestCliReport)
#include "tst_cli_report.moc"
