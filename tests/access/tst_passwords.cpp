/*
 * Tests the password lookup without the dialog. It checks checkPassword's answer for each table
 * row and for near misses, that a key derived from one row's password opens that row and no other,
 * and that the derivation costs at least libsodium's interactive level. The key test goes below
 * checkPassword: it derives a TSealKey with kSealParams and tries it on each of kSealedRows in
 * turn.
 */
#include "passwords.h"

#include <QTest>
#include <sodium.h>

class TestPasswords : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void keyOpensOnlyItsRow_data();
    void keyOpensOnlyItsRow();
    void derivationIsCostly();
};

// Non-matching rows carry an empty code and false rights only to fill the columns; table() returns
// before reading them.
void TestPasswords::table_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("erase");
    QTest::addColumn<bool>("getTables");
    QTest::addColumn<bool>("getRef");

    const QByteArray code1 = QByteArray::fromHex("5AC307E1");
    QTest::newRow("row 1") << "Barquen5" << true << code1 << true << true << true;
    QTest::newRow("row 2") << "Vust" << true << QByteArray::fromHex("3C81D426") << true << true << true;
    QTest::newRow("row 3 shares row 1's code, not its rights") << "Peldorn" << true << code1 << true << false << false;
    QTest::newRow("row 4") << "9306" << true << QByteArray::fromHex("7E0B9245") << true << false << false;
    QTest::newRow("row 5") << "Tarvik" << true << QByteArray::fromHex("C6592D80") << true << false << false;
    QTest::newRow("row 6") << "Kornelsvogne" << true << QByteArray::fromHex("0FA763B8") << false << false << false;
    QTest::newRow("row 7") << "Ebbur" << true << QByteArray::fromHex("942EF15D") << false << false << false;
    QTest::newRow("row 8 one-byte code") << "Quam" << true << QByteArray::fromHex("6B") << false << false << false;
    QTest::newRow("other case") << "peldorn" << false << QByteArray() << false << false << false;
    QTest::newRow("trailing space") << "Peldorn " << false << QByteArray() << false << false << false;
    QTest::newRow("prefix") << "Barquen" << false << QByteArray() << false << false << false;
    QTest::newRow("empty") << "" << false << QByteArray() << false << false << false;
}

void TestPasswords::table()
{
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    const auto grant = checkPassword(typed);
    QCOMPARE(grant.has_value(), matches);
    if (!matches)
        return;
    QTEST(grant->AccessCode, "code");
    QTEST(grant->AllowErase, "erase");
    QTEST(grant->AllowGetTables, "getTables");
    QTEST(grant->AllowGetRef, "getRef");
}

void TestPasswords::keyOpensOnlyItsRow_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("row");
    const char *passwords[] = {"Barquen5", "Vust", "Peldorn", "9306", "Tarvik", "Kornelsvogne", "Ebbur", "Quam"};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("row %d", i + 1) << QByteArray(passwords[i]) << i;
    // A password with a trailing space opens nothing, shown as row -1.
    QTest::newRow("no row") << QByteArray("Vust ") << -1;
}

// One key per attempt: the key of a row's password opens that row's box and no other row's,
// not even that of row 1 and row 3, which seal the same access code.
void TestPasswords::keyOpensOnlyItsRow()
{
    QFETCH(QByteArray, password);
    QFETCH(int, row);
    // Pins the count, so the zero-based indices 0 to 7 used here line up with rows 1 to 8 of the
    // data.
    QCOMPARE(kSealedRowCount, std::size_t(8));
    TSealKey key;
    // A failed derivation would leave every open failing, which would make the "no row" case pass
    // for the wrong reason.
    QVERIFY(deriveSealKey(password, kSealParams, key));
    QList<int> opened;
    for (std::size_t i = 0; i < kSealedRowCount; ++i) {
        if (openSealedRow(key, kSealedRows[i]))
            opened << int(i);
    }
    // Opened indices are gathered in table order, so exactly one, or none, may appear.
    QCOMPARE(opened, row < 0 ? QList<int>{} : QList<int>{row});
}

// Everything above passes as well with a derivation that costs nothing; this keeps the
// table's cost at least at the library's interactive level.
void TestPasswords::derivationIsCostly()
{
    QVERIFY(kSealParams.memLimit >= crypto_pwhash_MEMLIMIT_INTERACTIVE);
    QVERIFY(kSealParams.opsLimit >= crypto_pwhash_OPSLIMIT_INTERACTIVE);
}

// No QApplication is created, since nothing here uses widgets or events.
QTEST_APPLESS_MAIN(TestPasswords)
#include "tst_passwords.moc"
