// Saving the graph: each picture format read back as a person's program would read it,
// an unknown ending refused with a message, vector files of a very long line kept small,
// the visible data written as CSV from the popup menu, and both saved as every file of the
// program is (its mode kept, a read-only file refused and left whole).

#include "graf.h"
#include "grafexport.h"

#include <QAction>
#include <QImageReader>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

class TestGrafExport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void formats_data();
    void formats();
    void unknownEndingIsRefused();
    void savedAsEveryFile_data();
    void savedAsEveryFile();
    void vectorFilesOfALongLineStaySmall();
    void csvOfTheVisibleRange();
    void csvOfFloatSeries();

private:
    // What an SVG file holds: its vector lines and any embedded picture.
    struct SvgContent {
        int polylines = 0;
        qint64 points = 0;
        int images = 0;
        QStringList strokes;
    };
    static SvgContent readSvg(const QString &path);
    static QString run(const QString &program, const QStringList &arguments);
    static void setRange(TAxis &a, double start, double slut, double resolution)
    {
        a.SetValue(TAxis::iStart, start);
        a.SetValue(TAxis::iSlut, slut);
        a.SetValue(TAxis::iResolution, resolution);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWidget> m_window;
    TGraf *m_graf = nullptr;
    QStringList m_messages;
    QString m_answer; // what the scripted save dialog answers
    QString m_preset; // what it was offered
};

static const qint16 kBoxX[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
static const qint16 kBoxY[] = {5, 15, 25, 35, 45, 55, 65, 75, 85, 95, 99};
static const qint16 kRefX[] = {0, 25, 50, 75, 100};
static const qint16 kRefY[] = {50, 51, 52, 53, 54};

// The plot window's look: a white graph with a box line and a reference line.
void TestGrafExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QStringLiteral("Omdrejninger / tids log"));
    m_graf = new TGraf(m_window.get());
    m_graf->setObjectName(QStringLiteral("GrafView"));
    m_graf->resize(480, 320);
    TGrafModel &g = m_graf->model();
    g.Color = Qt::white;
    g.GridColor = Qt::black;
    g.FontColor = Qt::black;
    g.Caption = QStringLiteral(" ");
    g.LineColors = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 0, 0), Qt::black,
                    Qt::black,         Qt::black,         Qt::black,         Qt::black};
    g.LineNames = {QStringLiteral("Boks"), QStringLiteral("Reference"), QStringLiteral("Tolerance")};
    g.XAxis().SetAxisLabel(QStringLiteral("Min"));
    g.YAxis().SetAxisLabel(QStringLiteral("RPM"));
    setRange(g.XAxis(), 0, 100, 10);
    setRange(g.YAxis(), 0, 100, 10);
    g.XData[0] = {0.5, 0, 11, kBoxX};
    g.YData[0] = {64.0 / 64, 0, 11, kBoxY};
    g.XData[1] = {0.5, 0, 5, kRefX};
    g.YData[1] = {1.0, 0, 5, kRefY};
    for (int i = 2; i < 8; ++i)
        g.XData[i] = g.YData[i] = {1.0, 0, 0, nullptr};
    m_messages.clear();
    g.Message = [this](const QString &text) { m_messages << text; };
    m_graf->SaveDialog = [this](const QString &preset) -> std::optional<QString> {
        m_preset = preset;
        if (m_answer.isEmpty())
            return std::nullopt;
        return m_dir->filePath(m_answer);
    };
}

TestGrafExport::SvgContent TestGrafExport::readSvg(const QString &path)
{
    SvgContent c;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    QXmlStreamReader xml(&f);
    QString stroke;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.attributes().hasAttribute(QStringLiteral("stroke")))
            stroke = xml.attributes().value(QStringLiteral("stroke")).toString();
        if (xml.name() == QLatin1String("polyline")) {
            ++c.polylines;
            c.points += xml.attributes().value(QStringLiteral("points")).split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
            c.strokes << stroke;
        } else if (xml.name() == QLatin1String("image")) {
            ++c.images;
        }
    }
    return xml.hasError() ? SvgContent{} : c;
}

QString TestGrafExport::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

void TestGrafExport::formats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format"); // as an image reader tells it; empty for vector files
    QTest::newRow("bitmap") << "plot.bmp" << QByteArray("bmp");
    QTest::newRow("PNG") << "plot.png" << QByteArray("png");
    QTest::newRow("PNG, capital ending") << "PLOT.PNG" << QByteArray("png");
    QTest::newRow("SVG") << "plot.svg" << QByteArray();
    QTest::newRow("PDF") << "plot.pdf" << QByteArray();
}

// "S" with a name chosen in the dialog: the name's ending decides the format, and every
// file holds the picture in print colours with both lines.
void TestGrafExport::formats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    m_answer = name;
    quint16 key = 0x53; // S
    m_graf->KeyHandler(m_graf, key, Qt::NoModifier);
    QCOMPARE(m_preset, QStringLiteral("GrafView.Bmp"));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    const QString path = m_dir->filePath(name);
    if (!format.isEmpty()) {
        QImageReader reader(path);
        QCOMPARE(reader.format(), format);
        const QImage back = reader.read();
        QCOMPARE(back.size(), m_graf->size());
        QCOMPARE(back, m_graf->MakeBitmap().convertToFormat(back.format()));
    } else if (name.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), m_graf->size()));
        const SvgContent c = readSvg(path);
        QCOMPARE(c.images, 0); // lines, not a picture of them
        QVERIFY(c.strokes.contains(QStringLiteral("#0000ff")));
        QVERIFY(c.strokes.contains(QStringLiteral("#00ff00")));
    } else {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(),
                 "pdfinfo and pdfimages come with poppler-utils (scripts/setup installs it)");
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        // 480 x 320 pixels at 96 to the inch are 360 x 240 points.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+360 x 240 pts"))), qPrintable(info));
        const QStringList images =
            run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 2); // the list's two header lines: no picture inside
    }
}

// A name whose ending is no picture type saves nothing and says why.
void TestGrafExport::unknownEndingIsRefused()
{
    for (const QString &name : {QStringLiteral("plot.jpg"), QStringLiteral("plot")}) {
        m_messages.clear();
        m_answer = name;
        m_graf->SaveGraf();
        QVERIFY(!QFile::exists(m_dir->filePath(name)));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains(QLatin1String(".bmp, .png, .svg eller .pdf")), qPrintable(m_messages[0]));
    }
    // And a folder that cannot be written says so too.
    m_messages.clear();
    m_answer = QStringLiteral("no/such/folder/plot.svg");
    m_graf->SaveGraf();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].startsWith(QLatin1String("Kan ikke gemme")));
}

// A picture and the data go through the program's one atomic save: an existing file keeps
// its mode, and one without a write bit is refused, also for root, and stays as it was.
void TestGrafExport::savedAsEveryFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << QStringLiteral("plot.png");
    QTest::newRow("vector picture") << QStringLiteral("plot.svg");
    QTest::newRow("data") << QStringLiteral("data.csv");
}

void TestGrafExport::savedAsEveryFile()
{
    QFETCH(QString, name);
    const QString path = m_dir->filePath(name);
    const auto save = [&] {
        return name.endsWith(QLatin1String(".csv"))
            ? saveVisibleData(m_graf->model(), path)
            : savePicture(m_graf->model(), m_graf->size(), TRenderOptions::printLook(QStringLiteral("T")), path);
    };
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const auto groupRead = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, groupRead));
    QCOMPARE(save(), QString());
    QCOMPARE(QFile::permissions(path) & 0x7077, groupRead); // owner, group, others
    QVERIFY(QFileInfo(path).size() > 3);

    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    before.close();
    const QString error = save();
    QVERIFY2(error.startsWith(QLatin1String("Kan ikke gemme")) && error.contains(QLatin1String("skrivebeskyttet")),
             qPrintable(error));
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), kept);
}

// A line of two million points: the vector files hold a few points per column of their
// fine grid, not every point.
void TestGrafExport::vectorFilesOfALongLineStaySmall()
{
    constexpr int n = 2000000;
    std::vector<qint32> xs(n);
    std::vector<qint16> ys(n);
    for (int j = 0; j < n; ++j) {
        xs[size_t(j)] = j;
        ys[size_t(j)] = qint16(50 + 40 * std::sin(j / 5000.0) + (j % 7));
    }
    TGrafModel &g = m_graf->model();
    g.XAxis().SetDataType(TInteger);
    setRange(g.XAxis(), 0, n, 0);
    g.XData[0] = {1.0, 0, n, xs.data()};
    g.YData[0] = {1.0, 0, n, ys.data()};
    g.XData[1] = g.YData[1] = {1.0, 0, 0, nullptr};
    const QSize size = m_graf->size();
    const QString svg = m_dir->filePath(QStringLiteral("long.svg")), pdf = m_dir->filePath(QStringLiteral("long.pdf"));
    QCOMPARE(savePicture(g, size, TRenderOptions::printLook(QStringLiteral("Lang")), svg), QString());
    QCOMPARE(savePicture(g, size, TRenderOptions::printLook(QStringLiteral("Lang")), pdf), QString());
    const SvgContent c = readSvg(svg);
    QVERIFY(c.polylines >= 1);
    QVERIFY2(c.points <= 4LL * size.width() * kVectorUnitsPerPixel + 100, qPrintable(QString::number(c.points)));
    QVERIFY(c.points > size.width()); // and still the line, column by column
    QVERIFY2(QFileInfo(pdf).size() < 1024 * 1024, qPrintable(QString::number(QFileInfo(pdf).size())));
}

// "Gem data som CSV…" of the popup menu, with the X axis zoomed to 20..60: every sample of
// both lines inside that range, one a row, in axis units.
void TestGrafExport::csvOfTheVisibleRange()
{
    setRange(m_graf->model().XAxis(), 20, 60, 10);
    QAction *item = nullptr;
    for (QAction *a : m_graf->popupMenu()->actions())
        if (a->text() == QStringLiteral("Gem data som CSV\u2026"))
            item = a;
    QVERIFY(item);
    m_answer = QStringLiteral("data.csv");
    item->trigger();
    QCOMPARE(m_preset, QStringLiteral("GrafView.csv"));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    QFile f(m_dir->filePath(QStringLiteral("data.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Box X is raw / 2 (20..60 holds raw 40..120, so 40..100), reference X raw / 2 too.
    QCOMPARE(QString::fromUtf8(f.readAll()),
             QStringLiteral("series,X (Min),Y (RPM)\n"
                            "Boks,20,45\nBoks,25,55\nBoks,30,65\nBoks,35,75\n"
                            "Boks,40,85\nBoks,45,95\nBoks,50,99\n"
                            "Reference,25,52\nReference,37.5,53\nReference,50,54\n"));
    // Cancelled: nothing is written.
    m_answer.clear();
    QFile::remove(f.fileName());
    item->trigger();
    QVERIFY(!QFile::exists(f.fileName()));
}

// A float series holds numbers a file wrote with a few digits: the CSV gives them back as
// written (80.2), not as the float's binary neighbour (80.199997).
void TestGrafExport::csvOfFloatSeries()
{
    static const float xs[] = {0.0f, 0.2f, 0.4f};
    static const float ys[] = {80.2f, 14.7f, 0.1f};
    TGrafModel m;
    m.XAxis().SetDataType(TSingle);
    m.YAxis().SetDataType(TSingle);
    m.XAxis().SetValue(TAxis::iStart, 0);
    m.XAxis().SetValue(TAxis::iSlut, 1);
    m.XData[0] = TGrafData{0, 0, 3, xs};
    m.YData[0] = TGrafData{0, 0, 3, ys};
    m.LineNames[0] = QStringLiteral("Water Temp [Gr C]");
    QCOMPARE(QString::fromUtf8(visibleDataCsv(m)),
             QStringLiteral("series,X (X-Axis),Y (Y-Axis)\nWater Temp [Gr C],0,80.2\nWater Temp [Gr C],0.2,14.7\n"
                            "Water Temp [Gr C],0.4,0.1\n"));
}

QTEST_MAIN(TestGrafExport)
#include "tst_grafexport.moc"
