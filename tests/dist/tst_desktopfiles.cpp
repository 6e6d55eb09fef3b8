// The desktop files as a desktop reads them: the MIME database built from our MIME file by
// shared-mime-info's own tool, asked through Qt as file managers ask it, and the desktop
// entry that must name exactly those types and the program's icon.

#include "../shared/testfiles.h"
#include "vindraversion.h"

#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

class TestDesktopFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typeByName_data();
    void typeByName();
    void desktopEntryMatchesTheTypes();

private:
    QString dist(const QString &name) const { return QStringLiteral(VINDRA_DIST_DIR "/") + name; }
    QTemporaryDir dir;
    QStringList definedTypes;
};

void TestDesktopFiles::initTestCase()
{
    QVERIFY(dir.isValid());
    const QString id = QStringLiteral(VINDRA_APP_ID);
    const QByteArray xml = readFile(dist("mime/" + id + ".xml"));
    QVERIFY(!xml.isEmpty());
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("mime-type"))
            definedTypes << reader.attributes().value("type").toString();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(definedTypes.size(), 2);

    // As the package's trigger does on an installed system.
    QVERIFY(QDir().mkpath(dir.filePath("data/mime/packages")));
    QVERIFY(writeFile(dir.filePath("data/mime/packages/" + id + ".xml"), xml));
    const ProcessResult r = runProcess("update-mime-database", {dir.filePath("data/mime")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Read before the database is first used.
    qputenv("XDG_DATA_HOME", dir.filePath("home").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (dir.filePath("data") + ":/usr/share").toLocal8Bit());
}

void TestDesktopFiles::typeByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("reference") << "CAR1.prm"
                               << "application/x-vindra-reference";
    QTest::newRow("reference, upper case") << "CAR1.PRM"
                                           << "application/x-vindra-reference";
    QTest::newRow("reference, mixed case") << "car1.Prm"
                                           << "application/x-vindra-reference";
    QTest::newRow("comparison") << "run1.cmp"
                                << "application/x-vindra-comparison";
    QTest::newRow("comparison, upper case") << "RUN1.CMP"
                                            << "application/x-vindra-comparison";
    QTest::newRow("only by its end") << "car1.prm.bak"
                                     << "";
    QTest::newRow("another file") << "notes.txt"
                                  << "text/plain";
}

void TestDesktopFiles::typeByName()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    const QMimeType found = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (type.isEmpty())
        QVERIFY2(!definedTypes.contains(found.name()), qPrintable(found.name()));
    else
        QCOMPARE(found.name(), type);
}

// A file manager offers Vindra for the types its entry names: they must be the types the
// MIME file defines, and the entry must pass the file on and show the installed icon.
void TestDesktopFiles::desktopEntryMatchesTheTypes()
{
    const QString id = QStringLiteral(VINDRA_APP_ID);
    const QString entry = QString::fromUtf8(readFile(dist(id + ".desktop")));
    const auto key = [&](const QString &name) {
        const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(name), QRegularExpression::MultilineOption);
        return line.match(entry).captured(1);
    };
    QStringList named = key("MimeType").split(';', Qt::SkipEmptyParts);
    named.sort();
    QStringList defined = definedTypes;
    defined.sort();
    QCOMPARE(named, defined);
    for (const QString &t : named)
        QVERIFY2(QMimeDatabase().mimeTypeForName(t).isValid(), qPrintable(t));
    QCOMPARE(key("Exec"), QStringLiteral("vindra %f"));
    QCOMPARE(key("Icon"), id);
    QVERIFY(QFile::exists(dist("icons/hicolor/48x48/apps/" + id + ".png")));
}

QTEST_GUILESS_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
