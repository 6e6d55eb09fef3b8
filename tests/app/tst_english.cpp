// The windows in English: with the English translation installed, the main window and the
// plot window speak English throughout, and a comparison that passes through them is
// saved byte for byte as the Danish program saves it.

#include "../shared/fixtures.h"
#include "../shared/scripteddialogs.h"
#include "../shared/testfiles.h"
#include "comparisonrun.h"
#include "graf.h"
#include "language.h"
#include "vindramain.h"
#include "winplot.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList menuTitles(QMenuBar *bar)
{
    QStringList titles;
    for (const QAction *a : bar->actions())
        titles << a->text();
    return titles;
}

QStringList itemTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

// A comparison made without a box: its box name is the mark of a box that did not answer.
QByteArray noBoxComparison()
{
    QByteArray boxLog, refLog;
    for (int r = 0; r < 10; ++r)
        boxLog += fx::uniformRecord({uchar(200 + r), uchar(40 + r), 60, 120}, 90, 40, 170, uchar(r));
    for (int r = 0; r < 30; ++r)
        refLog += fx::uniformRecord({uchar(190 + r % 15), uchar(40 + r % 15), 55, 150}, 95, 45, 175, uchar(r));
    return fx::cmpBytes(fx::prmBytes(QByteArray("\0XRN V2.1\0", 11), refLog, 20), 70, 0, 0, kNoBoxText, boxLog);
}

} // namespace

class TestEnglish : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindow();
    void comparisonKeepsItsBytes();
    void plotWindow();

private:
    QTemporaryDir dir;
};

void TestEnglish::initTestCase()
{
    QVERIFY(dir.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    QString problem;
    QVERIFY2(installLanguage(QString::fromLatin1(kEnglish), &problem), qPrintable(problem));
}

void TestEnglish::mainWindow()
{
    TCnfVars cfg;
    setConfigDefaults(cfg);
    TVindraMain w(cfg);
    QCOMPARE(w.windowTitle(), QStringLiteral("Vindra 9 April 2003"));
    QCOMPARE(menuTitles(w.menuBar()), (QStringList{"File", "Status", "Compare", "Plots", "&Language", "Help"}));
    QCOMPARE(itemTexts(w.menuBar()->actions().first()->menu()),
             (QStringList{"Save comparison", "Load comparison", "Setup Comport", "Setup background", "Exit"}));
    QCOMPARE(w.SammenLign->statusTip(), QStringLiteral("Compare a PC file with the box's logger data"));
    QCOMPARE(w.Erase->text(), QStringLiteral("Erase log"));
    QCOMPARE(w.GetRef->text(), QStringLiteral("Store as reference"));
    QCOMPARE(w.GetTables->text(), QStringLiteral("Fetch tables"));
    QCOMPARE(w.HenterData->text(), QStringLiteral("Fetching logger data"));
    QCOMPARE(w.FilGroup->title(), QStringLiteral("Base measurement information"));
    // The panels' fixed texts, from their tables too.
    QStringList fixed;
    for (const QLabel *l : w.FilGroup->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->objectName().isEmpty())
            fixed << l->text();
    for (const char *text : {"File name:", "Program checksum", "Ref log bytes", "Water temp", "Terminal 87", "Load"})
        QVERIFY2(fixed.contains(QLatin1String(text)), qPrintable(fixed.join('|')));
    // The places are the Danish texts'; a longer English text is drawn smaller, not cut off.
    QList<QWidget *> placed{w.Erase, w.GetRef, w.GetTables};
    for (QLabel *l : w.FilGroup->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->objectName().isEmpty())
            placed << l;
    for (QWidget *p : placed) {
        const QString text = p->property("text").toString();
        QVERIFY2(QFontMetrics(p->font()).horizontalAdvance(text) <= p->width(), qPrintable(text));
    }
}

// The panel names a box that did not answer in English; the file keeps the mark as the
// Danish program wrote it, and saving it again changes no byte.
void TestEnglish::comparisonKeepsItsBytes()
{
    const QByteArray original = noBoxComparison();
    const QString opened = dir.filePath("run.cmp");
    QVERIFY(writeFile(opened, original));
    TCnfVars cfg;
    setConfigDefaults(cfg);
    TVindraMain w(cfg);
    ScriptedDialogs dialogs;
    w.setDialogs(&dialogs);
    w.openFile(opened);
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join('\n')));
    QCOMPARE(w.field(TPanelField::BoxName)->text(), QStringLiteral("No contact with the control unit"));

    const QString saved = dir.filePath("AGAIN.CMP");
    dialogs.answer(saved);
    w.Gemsammenligning1Click();
    QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.join('\n')));
    QVERIFY2(dialogs.asked.last().endsWith(" Comparison file|*.cmp"), qPrintable(dialogs.asked.last()));
    const QByteArray written = readFile(saved);
    QVERIFY(written.contains(kNoBoxText));
    QVERIFY(!written.contains("No contact"));
    QCOMPARE(written.size(), original.size());
    QVERIFY(written == original);
}

void TestEnglish::plotWindow()
{
    TWinPlotForm w;
    auto *bar = w.findChild<QMenuBar *>(QStringLiteral("PlotMenu"));
    QVERIFY(bar);
    const QStringList titles = menuTitles(bar);
    QCOMPARE(titles.mid(0, 2), (QStringList{"&File", "&View"}));
    QVERIFY2(titles.contains("&Language"), qPrintable(titles.join('|')));
    const QStringList file = itemTexts(bar->actions().at(0)->menu());
    for (const char *text : {"&Open recording\u2026", "&Print", "&Save", "Save data as CSV\u2026"})
        QVERIFY2(file.contains(QString::fromUtf8(text)), qPrintable(file.join('|')));
    // Also where another translation file names the same text still untranslated.
    const QStringList view = itemTexts(bar->actions().at(1)->menu());
    for (const char *text : {"&Shared axis", "&Clock time", "&Elapsed time"})
        QVERIFY2(view.contains(QLatin1String(text)), qPrintable(view.join('|')));
    QCOMPARE(w.GrafView()->model().LineNames[0], QStringLiteral("Box"));
}

QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
