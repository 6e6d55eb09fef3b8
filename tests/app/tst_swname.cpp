#include "swname.h"

#include <QTest>
#include <QtEndian>

// Builds a reference record: program length, then the data area with `bytes` at `at`.
static QByteArray record(qint32 programLength, const QByteArray &bytes, int at = 0, int dataSize = 67580)
{
    QByteArray r(4 + dataSize, '\0');
    qToLittleEndian(programLength, r.data());
    r.replace(4 + at, bytes.size(), bytes);
    return r;
}

class TestSwName : public QObject
{
    Q_OBJECT
private slots:
    void finds_data();
    void finds();
    void neverReadsPastTheRecord();
};

void TestSwName::finds_data()
{
    QTest::addColumn<QByteArray>("rec");
    QTest::addColumn<QString>("expected");

    const QByteArray ecu = QByteArray("\xFF\xFF"
                                      "ECU V2.1 09/04/03\0",
                                      20);
    QTest::newRow("example") << record(100, ecu) << "ECU V2.1 09/04/03";
    QTest::newRow("no slash pair") << record(100, QByteArray("ECU 1/2/3\0", 10)) << "Error";
    QTest::newRow("zero length") << record(0, ecu) << "Error";
    QTest::newRow("negative length") << record(-5, ecu) << "Error";
    QTest::newRow("after NUL") << record(100, QByteArray("AB\0CD 01/02/03\0", 15)) << "CD 01/02/03";
    QTest::newRow("at data start") << record(100, QByteArray("X9 01/02/03\0", 12)) << "X9 01/02/03";
    QTest::newRow("text after date unfiltered") << record(100,
                                                          QByteArray("\x01"
                                                                     "ECU V2.1 09/04/03 rev B (x)\0",
                                                                     29))
                                                << "ECU V2.1 09/04/03 rev B (x)";
    QTest::newRow("first pair wins") << record(200, QByteArray("\0A/BC/D\0ECU 09/04/03\0", 21)) << "A/BC/D";
    QTest::newRow("walk stops at paren") << record(100, QByteArray("(abc=ECU 09/04/03\0", 18)) << "ECU 09/04/03";
    QTest::newRow("high byte stops walk") << record(100, QByteArray("\xE6X 09/04/03\0", 12)) << "X 09/04/03";
    // The anchor must lie in the program; its second slash may lie up to 3 bytes past it.
    QTest::newRow("anchor past program") << record(3, QByteArray("abc 09/04/03\0", 13)) << "Error";
    QTest::newRow("second slash past program") << record(7, QByteArray("abc 09/04/03\0", 13)) << "abc 09/04/03";
    QByteArray longText = "N 01/02/03 " + QByteArray(300, 'x');
    QTest::newRow("cut at 255") << record(100, longText + '\0') << QString::fromLatin1(longText.left(255));
    QTest::newRow("latin1 after date") << record(100, QByteArray("ECU 09/04/03 \xE6\xF8\0", 16))
                                       << QString::fromLatin1("ECU 09/04/03 \xE6\xF8");
}

void TestSwName::finds()
{
    QFETCH(QByteArray, rec);
    QFETCH(QString, expected);
    QCOMPARE(FindSoftwareName(rec), expected);
}

// A program length far beyond the record, and a date or a text that runs into the last
// bytes of the record, must neither crash nor read past the end (run under ASan).
void TestSwName::neverReadsPastTheRecord()
{
    QByteArray r = record(0x7FFFFFFF, QByteArray(), 0);
    QCOMPARE(FindSoftwareName(r), QStringLiteral("Error"));
    r = record(0x7FFFFFFF, "ab/", 67577); // "/" at the last-but-two byte; no room for the second
    QCOMPARE(FindSoftwareName(r), QStringLiteral("Error"));
    r = record(0x7FFFFFFF, "ab 1/11/", 67572); // ends exactly at the record's end, no NUL
    QCOMPARE(FindSoftwareName(r), QStringLiteral("ab 1/11/"));
    QCOMPARE(FindSoftwareName(QByteArray(3, '/')), QStringLiteral("Error"));
    QCOMPARE(FindSoftwareName(record(10, "1/11/", 0, 5)), QStringLiteral("1/11/"));
}

QTEST_APPLESS_MAIN(TestSwName)
#include "tst_swname.moc"
