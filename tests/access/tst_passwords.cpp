#include "passwords.h"

#include <QtTest>

class TestPasswords : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
};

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

QTEST_APPLESS_MAIN(TestPasswords)
#include "tst_passwords.moc"
