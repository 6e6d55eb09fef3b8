// vindra-boxsim's help and its manual page against the options its parser takes: each
// lists every option of the parser's own table, and names no option the parser refuses.

#include "../shared/testfiles.h"
#include "options.h"

#include <QRegularExpression>
#include <QTest>

class TestBoxSimHelp : public QObject
{
    Q_OBJECT
private slots:
    void everyOptionListed_data();
    void everyOptionListed();
};

void TestBoxSimHelp::everyOptionListed_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("--help") << "help";
    QTest::newRow("manual page") << "manual";
}

void TestBoxSimHelp::everyOptionListed()
{
    QFETCH(QString, document);
    QString text;
    if (document == QLatin1String("help")) {
        const ProcessResult r = runProcess(QStringLiteral(VINDRA_BOXSIM), {QStringLiteral("--help")});
        QCOMPARE(r.exitCode, 0);
        text = r.out;
    } else {
        // roff writes a hyphen that must stay one as "\-".
        text = QString::fromUtf8(readFile(QStringLiteral(VINDRA_BOXSIM_MANUAL))).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    }
    QVERIFY(!text.isEmpty());

    // An option stands on its own: "--late" is not found inside "--latency".
    const auto listed = [&](const QString &name) {
        return QRegularExpression(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(name)))
            .match(text)
            .hasMatch();
    };
    QStringList taken, missing;
    for (const boxsim::OptionName &o : boxsim::optionNames()) {
        const QString name = QString::fromLatin1(o.name.data(), qsizetype(o.name.size()));
        taken << name;
        if (!listed(name))
            missing << name;
    }
    QVERIFY(taken.size() > 20); // the table is there
    QVERIFY2(missing.isEmpty(), qPrintable(document + " lacks " + missing.join(", ")));

    // And nothing the parser would refuse is offered.
    QStringList unknown;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("(?<![\\w-])(--?[a-z][a-z0-9-]*)")).globalMatch(text);
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (!taken.contains(name) && !unknown.contains(name))
            unknown << name;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(document + " names options the parser does not take: " + unknown.join(", ")));
}

QTEST_GUILESS_MAIN(TestBoxSimHelp)
#include "tst_boxsim_help.moc"
