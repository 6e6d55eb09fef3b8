// The windows' language: which one a run takes, the choice kept in the configuration, and
// the translations a language installs.

#include "language.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstLanguage : public QObject
{
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("ui");
        QTest::addColumn<QString>("expected");
        const QStringList englishFirst{"en-GB", "en", "da-DK", "da"};
        const QStringList danishFirst{"da-DK", "da", "en-US", "en"};
        QTest::newRow("desktop, English first") << ""
                                                << "" << englishFirst << "en";
        QTest::newRow("desktop, Danish first") << ""
                                               << "" << danishFirst << "da";
        QTest::newRow("desktop, neither: Danish") << ""
                                                  << "" << QStringList{"de-DE", "fr"} << "da";
        QTest::newRow("desktop, C locale: Danish") << ""
                                                   << "" << QStringList{"C"} << "da";
        QTest::newRow("desktop, English after another") << ""
                                                        << "" << QStringList{"de", "en_US"} << "en";
        QTest::newRow("menu before desktop") << ""
                                             << "da" << englishFirst << "da";
        QTest::newRow("command line before menu") << "en"
                                                  << "da" << danishFirst << "en";
        QTest::newRow("unknown names do not count") << "xx"
                                                    << "sv" << englishFirst << "en";
    }
    void choice()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, chosen);
        QFETCH(QStringList, ui);
        QFETCH(QString, expected);
        QCOMPARE(chooseLanguage(commandLine, chosen, ui), expected);
    }

    // The menu's choice survives a restart; "the desktop's" removes it; a file that says
    // something else counts as no choice; a choice that cannot be written says so.
    void keptInTheConfiguration()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("vindra/language");
        QCOMPARE(loadLanguageSetting(path), QString());
        QVERIFY(saveLanguageSetting("en", path));
        QCOMPARE(loadLanguageSetting(path), QStringLiteral("en"));
        QVERIFY(saveLanguageSetting(QString(), path));
        QVERIFY(!QFile::exists(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("klingon\n");
        f.close();
        QCOMPARE(loadLanguageSetting(path), QString());
        QString problem;
        QVERIFY(!saveLanguageSetting("da", dir.filePath("vindra/language/inside"), &problem));
        QVERIFY(!problem.isEmpty());
    }

    // English installs the program's own translation, built from translations/; Danish
    // installs Qt's own Danish texts and leaves the program's as they are written.
    void installs()
    {
        const char *ours = "TLanguageMenu";
        const char *ourText = "Valget gælder fra næste start.";
        QCOMPARE(QCoreApplication::translate(ours, ourText), QString::fromUtf8(ourText));
        QString problem;
        QVERIFY2(installLanguage("da", &problem), qPrintable(problem));
        QCOMPARE(QCoreApplication::translate(ours, ourText), QString::fromUtf8(ourText));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuller"));
        QVERIFY2(installLanguage("en", &problem), qPrintable(problem));
        QCOMPARE(QCoreApplication::translate(ours, ourText), QStringLiteral("The choice applies from the next start."));
        QVERIFY(!installLanguage("sv", &problem));
        QVERIFY(problem.contains("sv"));
    }
};

QTEST_GUILESS_MAIN(TstLanguage)
#include "tst_language.moc"
