// What stands at the name of the limits file: nothing is the usual case and gives the
// defaults without a word; a name that leads nowhere (a dangling link, links in a loop) or
// to no regular file is said, and the defaults are used. The monitor shows the text once,
// vindra-cli status writes it on standard error.

#include "statuslimits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestStatusLimits : public QObject
{
    Q_OBJECT
private slots:
    void fileByName_data();
    void fileByName();
};

void TestStatusLimits::fileByName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // a part of it; empty: none
    QTest::newRow("no file: the defaults, silently") << "none" << QString();
    QTest::newRow("a link to a table") << "link" << QString();
    QTest::newRow("a link that leads nowhere") << "dangling"
                                               << "som ikke fører til nogen fil (No such file or directory)";
    QTest::newRow("links in a loop") << "loop"
                                     << "som ikke fører til nogen fil (Too many levels of symbolic links)";
    QTest::newRow("a folder") << "folder"
                              << "det er en mappe, ikke en almindelig fil";
}

void TestStatusLimits::fileByName()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("status-limits.json");
    const QString table = dir.filePath("table.json");
    {
        QFile f(table);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"limits": {"RPM [RPM]": {"high": 6500}}})");
    }
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(table, path));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(dir.filePath("moved.json"), path));
    else if (kind == QLatin1String("loop"))
        QVERIFY(QFile::link(dir.filePath("other.json"), path) && QFile::link(path, dir.filePath("other.json")));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir("status-limits.json"));

    const TStatusLimitsRead read = loadStatusLimits(path);
    if (error.isEmpty()) {
        QCOMPARE(read.error, QString());
    } else {
        QVERIFY2(read.error.startsWith("Kan ikke læse " + path) && read.error.contains(error), qPrintable(read.error));
        QVERIFY(read.error.endsWith("standardgrænserne bruges"));
    }
    if (kind == QLatin1String("link"))
        QCOMPARE(read.limits[size_t(statusColumnNamed("RPM [RPM]"))].high, std::optional<double>(6500));
    else
        QCOMPARE(read.limits, defaultStatusLimits());
}

QTEST_GUILESS_MAIN(TestStatusLimits)
#include "tst_statuslimits.moc"
