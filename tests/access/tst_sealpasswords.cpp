/*
 * Runs the password-sealing generator as its own process on tables written into a temporary
 * directory, then checks its output file and its error text. A good table must give source code
 * with every row sealed, and with no password, code or code bytes left in clear. Each bad table
 * must exit with code 1, print one line giving the table's path and line, and leave the output
 * file as it was.
 */
#include "../shared/testfiles.h"

#include <QTest>

// The generator of the sealed table, as the build runs it: a fault in the table source is
// named with its line, ends the build, and leaves the sealed table that was there before.

namespace {

const QByteArray kSettings = "salt 00112233445566778899aabbccddeeff\nopslimit 1\nmemlimit 8192\n";

} // namespace

class TestSealPasswords : public QObject
{
    Q_OBJECT
private slots:
    void seals();
    void refuses_data();
    void refuses();

private:
    // One directory for the whole run; each data row of refuses writes over the same bad.txt and
    // bad.cpp.
    QTemporaryDir m_dir;
};

// A good table: every row sealed, nothing of a password or code in clear in the source made.
void TestSealPasswords::seals()
{
    const QString table = m_dir.filePath(QStringLiteral("good.txt"));
    const QString output = m_dir.filePath(QStringLiteral("good.cpp"));
    QVERIFY(writeFile(table, "# two rows\n" + kSettings + "\nFirstWord  A1B2C3D4  erase,getref\nSecond  E5 -\n"));
    const ProcessResult r = runProcess(QStringLiteral(VINDRA_SEALPASSWORDS), {table, output});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    const QByteArray source = readFile(output);
    QVERIFY(source.contains("kSealedRowCount = 2;"));
    QCOMPARE(source.count("}, {"), 2); // each row's nonce, then its box
    // The code in both letter cases and as a list of C bytes, so no clear form of it slips
    // through.
    for (const char *clear : {"FirstWord", "Second", "a1b2c3d4", "A1B2C3D4", "0xa1,0xb2,0xc3,0xd4"})
        QVERIFY2(!source.contains(clear), clear);
}

void TestSealPasswords::refuses_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("error"); // after "TABLE:"
    const QByteArray row = "Word 01 -\n";
    QTest::newRow("short salt") << "salt 0011\nopslimit 1\nmemlimit 8192\n" + row << "1: the salt must be 32 hex digits";
    QTest::newRow("cost too low") << QByteArray(kSettings).replace("opslimit 1", "opslimit 0") + row
                                  << "2: opslimit must be a number from 1 up";
    QTest::newRow("setting missing") << "salt 00112233445566778899aabbccddeeff\nopslimit 1\n" + row
                                     << "3: salt, opslimit and memlimit must all be given";
    QTest::newRow("no rows") << kSettings << "3: no password rows";
    QTest::newRow("code not hex") << kSettings + "Word 0G -\n"
                                  << "4: the access code must be 1 to 30 bytes in hex";
    // 62 hex digits make 31 bytes, one past the 30 allowed.
    QTest::newRow("code too long") << kSettings + "Word " + QByteArray(62, 'a') + " -\n"
                                   << "4: the access code must be 1 to 30 bytes in hex";
    QTest::newRow("unknown right") << kSettings + "Word 01 erase,delete\n"
                                   << "4: unknown right \"delete\"";
    QTest::newRow("password twice") << kSettings + row + "\n" + row << "6: a password that an earlier row has";
    QTest::newRow("row without rights")
        << kSettings + "Word 01\n"
        << "4: \"Word\" is no setting, and a row is: password, access code in hex, rights";
}

void TestSealPasswords::refuses()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, error);
    const QString tablePath = m_dir.filePath(QStringLiteral("bad.txt"));
    const QString output = m_dir.filePath(QStringLiteral("bad.cpp"));
    QVERIFY(writeFile(tablePath, table));
    QVERIFY(writeFile(output, "// the table of the last good build\n"));
    const ProcessResult r = runProcess(QStringLiteral(VINDRA_SEALPASSWORDS), {tablePath, output});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, tablePath + ":" + error + "\n");
    QCOMPARE(readFile(output), QByteArray("// the table of the last good build\n"));
}

QTEST_GUILESS_MAIN(TestSealPasswords)
#include "tst_sealpasswords.moc"
