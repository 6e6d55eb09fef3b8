// The program's main window end to end: the real window (offscreen), the real serial port
// on the box emulator's pseudo-terminal, real files, and the dialogs answered through the
// seam as a person would answer them.

#include "../shared/emulatedprogram.h"
#include "../shared/fixtures.h"
#include "../shared/testfiles.h"
#include "boxcom.h"
#include "boxsession.h"
#include "comparisonnames.h"
#include "desktopapp.h"
#include "graf.h"
#include "passdialog.h"
#include "program.h"
#include "startoptions.h"
#include "statmonitor.h"
#include "vindramain.h"
#include "vindraversion.h"
#include "winplot.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

const QByteArray kProgram = QByteArray("\0XRN V2.1 09/04/03\0", 19) + QByteArray(2000, '\x5A');

QByteArray boxLog(int records)
{
    QByteArray log;
    for (int r = 0; r < records; ++r)
        log += fx::uniformRecord({uchar(200 + r % 20), uchar(40 + r % 20), 60, uchar(r % 2 ? 140 : 100)}, 90, 40, 170,
                                 uchar(r));
    return log;
}

QByteArray refLog()
{
    QByteArray log;
    for (int r = 0; r < 30; ++r)
        log += fx::uniformRecord({uchar(190 + r % 15), uchar(40 + r % 15), 55, 150}, 95, 45, 175, uchar(r));
    return log;
}

// For rows in which the box only lets a reply's idle timeout run out (a log shorter than
// 8192 bytes, a checksum request nobody answers): the same waits, shorter, so that the
// row does not sit out the box's seconds. Rows about the box's own timing keep them.
const TBoxTimeouts kShortWaits = [] {
    TBoxTimeouts t;
    t.checkSums = 1000;
    t.loggerData = 500;
    t.erase = 500;
    return t;
}();

} // namespace

// The program as main() makes it, on a port COM3 that is the emulator started with
// `options`, with the dialogs answered from a script; and the parts of it the rows look at.
struct Program : EmulatedProgram {
    TVindraMain *main = &program.VindraMain;
    TCom *com = &program.Com;
    TBoxSession *box = &program.Box;
    TWinPlotForm *plot = &program.WinPlotForm;
    TPassW *pass = &program.PassW;

    explicit Program(const QStringList &options, const QByteArray &code = kTestAccessCode)
        : EmulatedProgram(options + QStringList{"--no-pace"}, code)
    {
    }
    QString text(TPanelField f) const { return main->field(f)->text(); }
    QColor colour(TPanelField f) const { return main->field(f)->palette().color(QPalette::Window); }
    // Every field of the reference panel, or of both panels, as "text|colour".
    QStringList shown(bool referenceOnly = false) const
    {
        QStringList fields;
        for (int i = 0; i < kPanelFieldCount; ++i) {
            if (!referenceOnly || !isBoxField(TPanelField(i)))
                fields << text(TPanelField(i)) + "|" + colour(TPanelField(i)).name();
        }
        return fields;
    }
    // Answers the password dialog with `password` when it shows.
    void typePasswordWhenAsked(const QString &password)
    {
        QTimer::singleShot(100, [this, password] {
            QTest::keyClicks(pass->passwordEdit(), password);
            QTest::keyClick(pass->passwordEdit(), Qt::Key_Return);
        });
    }
    // Drags a file onto the main window and drops it there; true when the window took it.
    bool drop(const QString &path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = main->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(main, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(main, &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    }
};

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void comparisonRun();
    void checksumsAgainstAnotherReference();
    void incompleteChecksums_data();
    void incompleteChecksums();
    void boxWithoutIdentity_data();
    void boxWithoutIdentity();
    void shortLog();
    void saveAndReloadComparison();
    void eraseLog_data();
    void eraseLog();
    void storeLogAsReference();
    void fetchTables();
    void privilegedWritesOnlyIntoTheirOwnFile_data();
    void privilegedWritesOnlyIntoTheirOwnFile();
    void noByteOfAnEarlierFile();
    void referencePathTooLongForTheConfiguration();
    void comparisonFileTooShort();
    void wideValuesAndLongPathsFit();
    void passwordAtActivation();
    void configuration();
    void openFile_data();
    void openFile();
    void dropRefusedDuringBoxCommand();
    void referenceAfterAComparison();
    void menusAndKeys();
    void windowIcons();
    void machinePortListAtStart();

private:
    QStringList boxOptions(const QByteArray &log) const;
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QByteArray prm;
    quint32 programSum = 0, tableSum = 0;
};

void TestMainWindow::initTestCase()
{
    QVERIFY(dir.isValid());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    prm = fx::prmBytes(kProgram, refLog(), 20);
    prm.replace(0xF000, 4, "\x11\x22\x33\x44");
    QVERIFY(writeFile(file("car1.prm"), prm));
    TRefImage ref;
    std::copy_n(prm.constData(), prm.size(), reinterpret_cast<char *>(ref.bytes.data()));
    programSum = programChecksum(ref);
    tableSum = tableChecksum(ref);
    QVERIFY(writeFile(file("box.bin"), boxLog(40)));
    QVERIFY(writeFile(file("short.bin"), boxLog(100)));
    QVERIFY(writeFile(file("tables.bin"), QByteArray(6144, '\x07')));
}

QStringList TestMainWindow::boxOptions(const QByteArray &logFile) const
{
    return {"--log",       file(QString::fromLatin1(logFile)), "--program-sum", QString::number(programSum, 16),
            "--table-sum", QString::number(tableSum, 16),      "--tables",      file("tables.bin")};
}

// The whole road: identity, checksums while the reference dialog is open, the log, both
// panels, the buttons the password grants, and the RPM/load plot.
void TestMainWindow::comparisonRun()
{
    Program p(boxOptions("box.bin") + QStringList{"--late", "300", "--on", "checksums"});
    QVERIFY(p.sim.started());
    p.pass->AllowErase = true;
    p.pass->AllowGetRef = true;
    bool disabledWhileRunning = false, plotsEnabled = false;
    QTimer::singleShot(500, [&] {
        disabledWhileRunning = !p.main->SammenLign->isEnabled() && !p.main->Status1->isEnabled();
        plotsEnabled = p.main->Plots->isEnabled();
    });
    // The user takes a second over the reference file; the checksums come meanwhile.
    p.dialogs.answer(file("car1.prm"), 1000);
    p.main->SammenLign->trigger();

    QVERIFY(disabledWhileRunning);
    QVERIFY(plotsEnabled);
    QVERIFY(p.main->SammenLign->isEnabled());
    QCOMPARE(p.dialogs.messages, QStringList());
    QCOMPARE(p.dialogs.asked, QStringList{"open  KVD Program and Data|*.prm"});
    QCOMPARE(p.text(TPanelField::BoxName), QStringLiteral("XRN V2.1 09/04/03"));
    QCOMPARE(p.colour(TPanelField::BoxName), QColor(0, 255, 0));
    QCOMPARE(p.main->field(TPanelField::BoxName)->toolTip(), QStringLiteral("I orden"));
    QCOMPARE(p.text(TPanelField::BoxProgramSum), QString::number(programSum, 16).toUpper().rightJustified(8, '0') + " HEX");
    QCOMPARE(p.colour(TPanelField::BoxProgramSum), QColor(0, 255, 0));
    QCOMPARE(p.colour(TPanelField::BoxDataSum), QColor(0, 255, 0));
    QCOMPARE(p.text(TPanelField::BoxLogBytes), QStringLiteral("1280 Bytes"));
    QCOMPARE(p.text(TPanelField::BoxNbrMeas), QStringLiteral("40"));
    QCOMPARE(p.text(TPanelField::BoxMaxLoad), QStringLiteral("86 %"));
    QCOMPARE(p.colour(TPanelField::BoxMaxLoad), QColor(255, 0, 0)); // 219 > 204 x 1.04
    QCOMPARE(p.main->field(TPanelField::BoxMaxLoad)->accessibleDescription(), QStringLiteral("Afviger"));
    QVERIFY(p.main->field(TPanelField::BoxMinRPM)->toolTip().isEmpty()); // never coloured
    QCOMPARE(p.text(TPanelField::FileName), file("car1.prm"));
    QCOMPARE(p.text(TPanelField::FilInfo), QStringLiteral("XRN V2.1 09/04/03"));
    QCOMPARE(p.text(TPanelField::PCNbrMeas), QStringLiteral("30"));
    QCOMPARE(p.cfg.PrmFileName(), file("car1.prm"));
    QVERIFY(p.main->BoxGroup->isVisibleTo(p.main));
    QVERIFY(p.main->FilGroup->isVisibleTo(p.main));
    QVERIFY(!p.main->HenterData->isVisibleTo(p.main));
    QVERIFY(p.main->Erase->isVisibleTo(p.main));
    QVERIFY(p.main->GetRef->isVisibleTo(p.main));
    QVERIFY(!p.main->GetTables->isVisibleTo(p.main));
    QVERIFY(p.plot->isVisible());
    QCOMPARE(p.plot->windowTitle(), QStringLiteral("Belastnings kontrol"));
    QCOMPARE(p.plot->GrafView()->model().XData[0].Count, p.main->data().BoxCurve.PointCount);
    QVERIFY(p.main->data().BoxCurve.PointCount >= 11);
}

void TestMainWindow::checksumsAgainstAnotherReference()
{
    Program p(boxOptions("box.bin") + QStringList{"--program-sum", "12345678"});
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(file("car1.prm"));
    p.main->SammenLign->trigger();
    QCOMPARE(p.text(TPanelField::BoxProgramSum), QStringLiteral("12345678 HEX"));
    QCOMPARE(p.colour(TPanelField::BoxProgramSum), QColor(255, 0, 0));
    QCOMPARE(p.colour(TPanelField::BoxDataSum), QColor(0, 255, 0));
}

// A checksum reply that does not come whole gives no checksums: "NA" in red in both
// fields, and zero in the comparison file, never part of a number.
void TestMainWindow::incompleteChecksums_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("three of eight bytes") << QStringList{"--short", "3", "--on", "checksums"};
    QTest::newRow("no reply") << QStringList{"--silent", "--on", "checksums"};
}

void TestMainWindow::incompleteChecksums()
{
    QFETCH(QStringList, options);
    Program p(boxOptions("box.bin") + options);
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(file("car1.prm"));
    p.main->SammenLign->trigger();
    QCOMPARE(p.dialogs.messages, QStringList());
    for (TPanelField f : {TPanelField::BoxProgramSum, TPanelField::BoxDataSum}) {
        QCOMPARE(p.text(f), QStringLiteral("NA"));
        QCOMPARE(p.colour(f), QColor(255, 0, 0));
    }
    QCOMPARE(p.main->data().BoxInfo.TableSum(), 0u);
    QCOMPARE(p.main->data().BoxInfo.ProgramSum(), 0u);
    QCOMPARE(p.text(TPanelField::BoxNbrMeas), QStringLiteral("40")); // the log as usual
}

void TestMainWindow::boxWithoutIdentity_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("silent box") << QStringList{"--silent", "--on", "info"};
    QTest::newRow("no XRN") << QStringList{"--identity", "ABC V2.1 09/04/03"};
    QTest::newRow("xrn in small letters") << QStringList{"--identity", "xrn V2.1 09/04/03"};
}

void TestMainWindow::boxWithoutIdentity()
{
    QFETCH(QStringList, options);
    Program p(boxOptions("box.bin") + options);
    p.dialogs.answer(file("car1.prm"));
    p.main->SammenLign->trigger();
    QCOMPARE(p.text(TPanelField::BoxName), QStringLiteral("Ingen kontakt med styreenhed"));
    QCOMPARE(p.colour(TPanelField::BoxName), QColor(255, 0, 0));
    QCOMPARE(p.text(TPanelField::BoxProgramSum), QStringLiteral("NA"));
    QCOMPARE(p.colour(TPanelField::BoxDataSum), QColor(255, 0, 0));
    QCOMPARE(p.text(TPanelField::BoxLogBytes), QStringLiteral("NA"));
    QCOMPARE(p.text(TPanelField::FilInfo), QStringLiteral("XRN V2.1 09/04/03")); // the reference all the same
    QVERIFY(p.main->FilGroup->isVisibleTo(p.main));
    QCOMPARE(p.main->data().BoxInfo.SWNameText(), QStringLiteral("Ingen kontakt med styreenhed"));
}

// The box stops after 100 records: they are decoded once the line has been quiet for the
// log's idle timeout.
void TestMainWindow::shortLog()
{
    Program p(boxOptions("short.bin"));
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(file("car1.prm"));
    QElapsedTimer clock;
    clock.start();
    p.main->SammenLign->trigger();
    QVERIFY(clock.elapsed() >= kShortWaits.loggerData);
    QCOMPARE(p.main->data().BoxData.SampleCount, 700);
    QCOMPARE(p.text(TPanelField::BoxLogBytes), QStringLiteral("3200 Bytes"));
    QCOMPARE(p.text(TPanelField::BoxNbrMeas), QStringLiteral("100"));
}

void TestMainWindow::saveAndReloadComparison()
{
    Program p(boxOptions("box.bin"));
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(file("car1.prm"));
    p.main->SammenLign->trigger();
    QStringList shown;
    for (int i = 0; i < kPanelFieldCount; ++i)
        shown << p.main->field(TPanelField(i))->text() + "|" + p.colour(TPanelField(i)).name();

    p.dialogs.answer(file("run1")); // typed without extension
    p.main->Gemsammenligning1->trigger();
    QCOMPARE(p.dialogs.asked.last(), "save " + file("CAR1.CMP") + " Sammenlignings fil|*.cmp");
    const QByteArray saved = readFile(file("RUN1.CMP"));
    QCOMPARE(saved.size(), 82136);

    Program q(boxOptions("box.bin"));
    q.cfg.setPrmFileName(file("car1.prm"));
    q.dialogs.answer(file("RUN1.CMP"));
    q.main->Hentsammenligning1->trigger();
    QCOMPARE(q.dialogs.asked.last(), "open " + file("CAR1.CMP") + " Sammenlignings fil|*.cmp");
    for (int i = 0; i < kPanelFieldCount; ++i) {
        if (TPanelField(i) == TPanelField::FileName)
            continue;
        QCOMPARE(q.main->field(TPanelField(i))->text() + "|" + q.colour(TPanelField(i)).name(), shown[i]);
    }
    QCOMPARE(q.text(TPanelField::FileName), file("RUN1.CMP"));
    QCOMPARE(q.cfg.PrmFileName(), file("car1.prm")); // a comparison does not change the reference
    QVERIFY(q.plot->isVisible());
    QCOMPARE(q.main->data().comparisonFile(), saved);

    // Nothing to save yet, and a file that cannot be created.
    Program empty(boxOptions("box.bin"));
    empty.main->Gemsammenligning1->trigger();
    QCOMPARE(empty.dialogs.messages, QStringList{"Ingen data..."});
    p.dialogs.answer(file("no/such/folder/x.cmp"));
    p.main->Gemsammenligning1->trigger();
    QCOMPARE(p.dialogs.messages.last(), "Kan ikke oprette filen " + file("no/such/folder/x.cmp") + "...");
}

void TestMainWindow::eraseLog_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::newRow("confirmed") << QStringList{} << "EEProm Log slettet !!";
    QTest::newRow("not confirmed") << QStringList{"--silent", "--on", "erase"} << "Kan ikke slette EEProm log..";
}

void TestMainWindow::eraseLog()
{
    QFETCH(QStringList, options);
    Program p(boxOptions("box.bin") + options);
    p.box->Timeouts = kShortWaits;
    p.main->Erase->click();
    QFETCH(QString, message);
    QCOMPARE(p.dialogs.messages.last(), message);

    // A port that cannot be opened says so, and nothing is reported as erased.
    p.com->takePortList({{"COM3:", file("gone/tty")}});
    p.main->Erase->click();
    QVERIFY2(p.dialogs.messages.last().startsWith("Kan ikke åbne COM3: "), qPrintable(p.dialogs.messages.last()));
}

// "Gem Som Ref" needs more than 10 curve points; it replaces the reference log only and
// keeps whatever the file holds beyond the record.
void TestMainWindow::storeLogAsReference()
{
    const QString path = file("store.prm");
    const QByteArray tail("bytes beyond the record");
    QVERIFY(writeFile(path, prm + tail));
    Program p(boxOptions("box.bin"));
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(path);
    p.main->SammenLign->trigger();
    QVERIFY(p.main->data().BoxCurve.PointCount > 11);

    p.main->data().BoxCurve.PointCount = 10;
    p.main->GetRef->click();
    QCOMPARE(p.dialogs.messages, QStringList{"Ingen Reference eller fil ikke fundet"});
    QCOMPARE(readFile(path), prm + tail);

    p.main->data().BoxCurve.PointCount = 11;
    p.main->GetRef->click();
    QCOMPARE(p.dialogs.messages.size(), 1);
    const QByteArray written = readFile(path);
    QCOMPARE(written.size(), prm.size() + tail.size());
    QCOMPARE(written.mid(0xD000, 8192), QByteArray(reinterpret_cast<const char *>(p.main->data().BoxLog.data()), 8192));
    QCOMPARE(written.left(0xD000), prm.left(0xD000));
    QCOMPARE(written.mid(0xF000), prm.mid(0xF000) + tail);
    QCOMPARE(p.text(TPanelField::PCNbrMeas), QStringLiteral("30")); // shown as before until loaded again
}

void TestMainWindow::fetchTables()
{
    const QString path = file("tables.prm");
    QVERIFY(writeFile(path, prm));
    {
        Program p(boxOptions("box.bin"));
        p.box->Timeouts = kShortWaits;
        p.pass->AllowGetTables = true;
        p.dialogs.answer(path);
        p.main->SammenLign->trigger();
        QList<int> positions;
        connect(p.main->ProgressBar1, &QProgressBar::valueChanged, [&](int v) { positions << v; });
        p.main->GetTables->click();
        QCOMPARE(p.dialogs.messages, QStringList());
        QCOMPARE(readFile(path).mid(0xF000, 6144), QByteArray(6144, '\x07'));
        QCOMPARE(readFile(path).left(0xF000), prm.left(0xF000));
        QVERIFY(positions.contains(50) && positions.last() == 100);
        QVERIFY(!p.main->ProgressBar1->isVisibleTo(p.main));
    }
    QVERIFY(writeFile(path, prm));
    Program p(boxOptions("box.bin") + QStringList{"--silent", "--on", "block#50"});
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(path);
    p.main->SammenLign->trigger();
    p.main->GetTables->click();
    QCOMPARE(p.dialogs.messages, QStringList{"Box not responding"});
    QCOMPARE(readFile(path), prm);
}

void TestMainWindow::privilegedWritesOnlyIntoTheirOwnFile_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("after a comparison file") << "cmp";
    QTest::newRow("reference dialog cancelled, nothing loaded") << "cancel";
    QTest::newRow("refused as too short") << "short";
    QTest::newRow("file gone") << "gone";
}

void TestMainWindow::privilegedWritesOnlyIntoTheirOwnFile()
{
    QFETCH(QString, situation);
    const QString path = file("own.prm");
    QVERIFY(writeFile(path, prm));
    Program p(boxOptions("box.bin"));
    p.box->Timeouts = kShortWaits;
    if (situation == "cmp") {
        p.dialogs.answer(path);
        p.main->SammenLign->trigger();
        p.dialogs.answer(file("other.cmp"));
        p.main->Gemsammenligning1->trigger();
        p.dialogs.answer(file("OTHER.CMP"));
        p.main->Hentsammenligning1->trigger();
    } else if (situation == "cancel") {
        p.cfg.setPrmFileName(path);
        p.dialogs.answer(std::nullopt);
        p.main->SammenLign->trigger();
    } else if (situation == "short") {
        p.dialogs.answer(path);
        p.main->SammenLign->trigger();
        QVERIFY(writeFile(file("tiny.prm"), QByteArray(100, 'x')));
        p.dialogs.answer(file("tiny.prm"));
        p.main->SammenLign->trigger();
        QCOMPARE(p.dialogs.messages.last(), QStringLiteral("Forkert fil type"));
        QCOMPARE(p.cfg.PrmFileName(), file("tiny.prm"));
    } else {
        p.dialogs.answer(path);
        p.main->SammenLign->trigger();
        QFile::remove(path);
    }
    const QByteArray before = readFile(p.cfg.PrmFileName());
    p.dialogs.messages.clear();
    p.main->GetRef->click();
    p.main->GetTables->click();
    // A file that is gone cannot be written: said so, and not made anew.
    const QString tablesMessage = situation == "gone" ? "Kan ikke gemme filen " + path + "..."
                                                      : QStringLiteral("Ingen Reference eller fil ikke fundet");
    QCOMPARE(p.dialogs.messages, (QStringList{"Ingen Reference eller fil ikke fundet", tablesMessage}));
    QCOMPARE(readFile(p.cfg.PrmFileName()), before);
    QCOMPARE(QFile::exists(path), situation != "gone");
}

// A reference of 61440 bytes after one of 67584: nothing of the first survives into the
// second, and each privileged command writes only its own part of the file, which keeps
// its length unless that part lies past its end.
void TestMainWindow::noByteOfAnEarlierFile()
{
    QByteArray a = prm;
    a.replace(0xF000, 6144, QByteArray(6144, '\x33'));
    QVERIFY(writeFile(file("A.prm"), a));
    const QByteArray b = prm.left(0xF000);
    const QString bPath = file("B.prm");
    QVERIFY(writeFile(bPath, b));
    Program p(boxOptions("box.bin"));
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(file("A.prm"));
    p.main->SammenLign->trigger();
    QCOMPARE(p.text(TPanelField::FilDataSum), QStringLiteral("18000000 HEX")); // 0x3333 words cancel out
    p.dialogs.answer(bPath);
    p.main->SammenLign->trigger();
    QCOMPARE(p.text(TPanelField::FilDataSum), QStringLiteral("18000000 HEX"));
    QVERIFY(!p.main->data().RefImage.view().contains(QByteArray(6144, '\x33')));

    p.main->GetRef->click();
    QCOMPARE(p.dialogs.messages, QStringList());
    const QByteArray boxLogBytes(reinterpret_cast<const char *>(p.main->data().BoxLog.data()), 8192);
    QByteArray expected = b;
    expected.replace(0xD000, 8192, boxLogBytes);
    QCOMPARE(readFile(bPath), expected); // still 61440 bytes, only the log changed

    p.main->GetTables->click();
    QCOMPARE(p.dialogs.messages, QStringList());
    QCOMPARE(readFile(bPath), expected + QByteArray(6144, '\x07')); // the tables lay past its end
}

// A reference path longer than the configuration's 200 bytes is used in full for the run:
// the privileged commands write into that very file. It is not stored cut but left out,
// and the window says so once.
void TestMainWindow::referencePathTooLongForTheConfiguration()
{
    const QString folder = file(QString(70, 'a') + "/" + QString(70, 'b') + "/" + QString(70, 'c'));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/car1.prm";
    QVERIFY(QFile::encodeName(path).size() > 200);
    QVERIFY(writeFile(path, prm));
    Program p(boxOptions("box.bin"));
    p.box->Timeouts = kShortWaits;
    p.pass->AllowGetTables = true;
    for (int run = 0; run < 2; ++run) {
        p.dialogs.answer(path);
        p.main->SammenLign->trigger();
    }
    QCOMPARE(p.dialogs.messages.size(), 1);
    QVERIFY2(p.dialogs.messages[0].startsWith("Stien er for lang") && p.dialogs.messages[0].endsWith(path),
             qPrintable(p.dialogs.messages[0]));
    QCOMPARE(p.cfg.PrmFileName(), path);
    QCOMPARE(int(p.cfg.bytes[TCnfVars::kPrmOffset]), 0); // not stored, and not stored cut

    p.main->GetRef->click();
    p.main->GetTables->click();
    QCOMPARE(p.dialogs.messages.size(), 1);
    const QByteArray written = readFile(path);
    QCOMPARE(written.mid(0xD000, 8192), QByteArray(reinterpret_cast<const char *>(p.main->data().BoxLog.data()), 8192));
    QCOMPARE(written.mid(0xF000), QByteArray(6144, '\x07'));
}

// A comparison file too short to hold a reference is refused as such a reference file is,
// and the comparison shown stays as it was.
void TestMainWindow::comparisonFileTooShort()
{
    Program p(boxOptions("box.bin"));
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(file("car1.prm"));
    p.main->SammenLign->trigger();
    const QByteArray before = p.main->data().comparisonFile();
    QVERIFY(writeFile(file("TINY.CMP"), QByteArray(1000, '\x5A')));
    p.dialogs.answer(file("TINY.CMP"));
    p.main->Hentsammenligning1->trigger();
    QCOMPARE(p.dialogs.messages, QStringList{"Forkert fil type"});
    QCOMPARE(p.main->data().comparisonFile(), before);
    QCOMPARE(p.text(TPanelField::BoxNbrMeas), QStringLiteral("40"));
    QCOMPARE(p.text(TPanelField::PCNbrMeas), QStringLiteral("30"));
}

// A value wider than its field is drawn smaller, not cut; a long file name is shortened in
// its middle, so the file's own name stays in sight, and shows whole as its tooltip.
void TestMainWindow::wideValuesAndLongPathsFit()
{
    QByteArray fast = boxLog(40);
    fast[1] = char(254); // RPM 254 x 64 = 16256
    QVERIFY(writeFile(file("fast.bin"), fast));
    const QString folder = file("a folder with a rather long name/and another one below it");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/CAR1.prm";
    QVERIFY(writeFile(path, prm));
    Program p(boxOptions("fast.bin"));
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(path);
    p.main->SammenLign->trigger();

    QLabel *rpm = p.main->field(TPanelField::BoxMaxRPM);
    QCOMPARE(rpm->text(), QStringLiteral("16256 RPM"));
    QVERIFY(QFontMetrics(p.main->font()).horizontalAdvance(rpm->text()) > rpm->contentsRect().width());
    QVERIFY2(QFontMetrics(rpm->font()).horizontalAdvance(rpm->text()) <= rpm->contentsRect().width(),
             qPrintable(QString::number(rpm->font().pixelSize())));
    QLabel *narrow = p.main->field(TPanelField::BoxNbrMeas);
    QCOMPARE(narrow->font(), p.main->font()); // a value that fits keeps the window's font

    QLabel *name = p.main->field(TPanelField::FileName);
    QCOMPARE(name->text(), path);
    QCOMPARE(name->toolTip(), path);
    const QString elided = name->fontMetrics().elidedText(path, Qt::ElideMiddle, name->contentsRect().width());
    QVERIFY2(elided.endsWith("/CAR1.prm") && elided.contains(QChar(0x2026)), qPrintable(elided));
    // What the field draws is that text.
    QLabel shown(elided);
    shown.setFont(name->font());
    shown.setPalette(name->palette());
    shown.setAutoFillBackground(true);
    shown.resize(name->size());
    QCOMPARE(name->grab().toImage(), shown.grab().toImage());
}

// The dialog asks while no code is set; the code it gives goes in front of every request.
void TestMainWindow::passwordAtActivation()
{
    Program p(boxOptions("box.bin") + QStringList{"--rx-log", file("rx.bin")}, QByteArray());
    int shown = 0;
    const auto typeWhenShown = [&](const QString &password) {
        QTimer::singleShot(100, [&, password] {
            ++shown;
            QLineEdit *edit = p.pass->passwordEdit();
            QTest::keyClicks(edit, password);
            QTest::keyClick(edit, Qt::Key_Return);
            if (p.pass->isVisible())
                p.pass->reject(); // a wrong password: the user gives up with the close box
        });
    };
    typeWhenShown(QStringLiteral("nonsense"));
    p.main->FormActivate();
    QCOMPARE(shown, 1);
    QVERIFY(p.com->AccessCode.isEmpty());
    p.main->FormActivate(); // the activation that the dialog's closing brings: not again
    QCOMPARE(shown, 1);
    typeWhenShown(QStringLiteral("Tarvik"));
    p.main->FormActivate(); // the user comes back to the window later: asked again
    QCOMPARE(shown, 2);
    QCOMPARE(p.com->AccessCode, QByteArray::fromHex("C6592D80"));
    p.main->FormActivate();
    QCOMPARE(shown, 2);

    p.dialogs.answer(file("car1.prm"));
    p.main->SammenLign->trigger(); // the emulator wants another code: no box
    QCOMPARE(p.text(TPanelField::BoxName), QStringLiteral("Ingen kontakt med styreenhed"));
    QVERIFY(readFile(file("rx.bin")).startsWith(QByteArray::fromHex("C6592D8032")));
    QVERIFY(p.main->Erase->isVisibleTo(p.main));
    QVERIFY(!p.main->GetRef->isVisibleTo(p.main));
}

void TestMainWindow::configuration()
{
    const QString cfgFile = dir.filePath("config/vindra/Vindra.cfg");
    QFile::remove(cfgFile);
    TCnfVars cfg;
    setConfigDefaults(cfg);
    QVERIFY(!LoadConfig(cfg));
    cfg.setReserved(1);
    QCOMPARE(cfg.ComPortName(), QByteArray("COM1\0", 5));

    Program p(boxOptions("box.bin"));
    p.cfg = cfg;
    p.com->takePortList({{"COM3:", p.sim.path()}, {"LPT1:", "/dev/null"}, {"COM4:", file("gone/tty")}});
    p.main->show();
    // A double click on a port in the list chooses it, as a person chooses one.
    const auto choosePort = [&](int row) {
        QListWidget *list = p.main->ComList;
        list->setCurrentRow(row);
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // A double click: the first click's press and release, then the second's.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    p.main->ComPort1->trigger();
    QCOMPARE(p.main->ComList->count(), 2); // the printer port is not listed
    QCOMPARE(p.main->ComList->item(0)->text(), QStringLiteral("COM3"));
    choosePort(0);
    QCOMPARE(p.dialogs.messages, QStringList());
    const QByteArray saved = readFile(cfgFile);
    QCOMPARE(saved.size(), 304);
    QCOMPARE(saved.left(6),
             QByteArray("\x05"
                        "COM3\0",
                        6));
    QCOMPARE(saved[101], char(1));

    // A port that cannot be opened is kept for this run but not saved.
    p.main->ComPort1->trigger();
    choosePort(1);
    QVERIFY(p.dialogs.messages.last().startsWith("Kan ikke åbne COM4: "));
    QCOMPARE(p.cfg.ComPortName(), QByteArray("COM4\0", 5));
    QCOMPARE(readFile(cfgFile).left(6),
             QByteArray("\x05"
                        "COM3\0",
                        6));

    // The background flag changes at once and is written when the window closes.
    p.main->baggrund->trigger();
    p.main->baggrund->trigger();
    p.main->baggrund->trigger();
    QVERIFY(p.cfg.Background());
    QCOMPARE(readFile(cfgFile)[303], char(0));
    p.main->show();
    p.main->close();
    QCOMPARE(readFile(cfgFile)[303], char(1));
}

void TestMainWindow::openFile_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    for (const char *way : {"command line", "drop"}) {
        QTest::addRow("%s, comparison", way) << way << "RUN.Cmp"
                                             << "";
        QTest::addRow("%s, reference", way) << way << "car1.PRM"
                                            << "";
    }
    QTest::newRow("drop, another type") << "drop"
                                        << "notes.txt"
                                        << "Forkert fil type";
    QTest::newRow("drop, too short a reference") << "drop"
                                                 << "tiny.prm"
                                                 << "Forkert fil type";
    QTest::newRow("command line, missing file") << "command line"
                                                << "gone.cmp"
                                                << "Kan ikke åbne filen %1... (No such file or directory)";
}

// A file from the command line or a drop is opened exactly as the menu commands open it:
// a comparison as "Hent Sammenligning", a reference as the reference of a comparison in
// which no box answers. From the command line it waits for the password.
void TestMainWindow::openFile()
{
    QFETCH(QString, way);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString path = file(name);
    QVERIFY(writeFile(file("car1.PRM"), prm));
    QVERIFY(writeFile(file("tiny.prm"), prm.left(1000)));
    QVERIFY(writeFile(file("notes.txt"), "not a box file"));
    QVERIFY(writeFile(file("RUN.Cmp"), fx::cmpBytes(prm, 280, tableSum, 0x12345678, "XRN V2.1 09/04/03", boxLog(40))));
    const bool comparison = name.endsWith(".cmp", Qt::CaseInsensitive);
    const bool reference = name.endsWith(".prm", Qt::CaseInsensitive);

    // The same file through the menus.
    Program menu(boxOptions("box.bin") + QStringList{"--silent", "--on", "info"});
    menu.cfg.setPrmFileName(file("earlier.prm"));
    if (comparison) {
        menu.dialogs.answer(path);
        menu.main->Hentsammenligning1->trigger();
    } else if (reference) {
        menu.dialogs.answer(path);
        menu.main->SammenLign->trigger();
    }

    Program p(boxOptions("box.bin"), way == "command line" ? QByteArray() : kTestAccessCode);
    p.cfg.setPrmFileName(file("earlier.prm"));
    bool passwordGiven = false;
    int done = 0;
    connect(p.main, &TVindraMain::commandDone, [&] {
        ++done;
        passwordGiven = !p.com->AccessCode.isEmpty() && !p.pass->isVisible();
    });
    if (way == "command line") {
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const TStartOptions start = parseStartOptions({"vindra", name});
        QDir::setCurrent(cwd);
        QCOMPARE(start.file, path);
        p.typePasswordWhenAsked("Peldorn");
        p.program.start(start.file);
    } else {
        QVERIFY(p.drop(path));
    }
    QTRY_COMPARE(done, 1);
    QVERIFY(passwordGiven);
    QCOMPARE(p.cfg.PrmFileName(), reference ? path : file("earlier.prm"));

    if (!message.isEmpty()) {
        QCOMPARE(p.dialogs.messages, QStringList{message.arg(path)});
        if (comparison || reference)
            QCOMPARE(menu.dialogs.messages.first(), message.arg(path));
        QVERIFY(!p.plot->isVisible());
        return;
    }
    QCOMPARE(p.dialogs.messages, QStringList());
    QCOMPARE(p.shown(reference), menu.shown(reference));
    QVERIFY(p.main->FilGroup->isVisibleTo(p.main));
    QVERIFY(p.plot->isVisible());
    QCOMPARE(p.plot->windowTitle(), menu.plot->windowTitle());
    if (comparison) {
        QVERIFY(p.main->BoxGroup->isVisibleTo(p.main));
        QCOMPARE(p.main->data().comparisonFile(), readFile(path));
    } else {
        // No box was asked: its panel stays as it was.
        QVERIFY(!p.main->BoxGroup->isVisibleTo(p.main));
        QCOMPARE(p.text(TPanelField::BoxProgramSum), QStringLiteral("NA"));
    }
}

// While a command talks to the box, a dropped file is refused: it would change the data
// the command works on. Afterwards the same drop is taken.
void TestMainWindow::dropRefusedDuringBoxCommand()
{
    QVERIFY(writeFile(file("other.cmp"), fx::cmpBytes(prm, 70, 1, 2, "XRN other box", boxLog(10))));
    Program p(boxOptions("box.bin"));
    bool takenDuringRun = true;
    QTimer::singleShot(300, [&] { takenDuringRun = p.drop(file("other.cmp")); });
    p.dialogs.answer(file("car1.prm"), 800);
    p.main->SammenLign->trigger();
    QVERIFY(!takenDuringRun);
    QTest::qWait(100);
    QCOMPARE(p.text(TPanelField::FileName), file("car1.prm"));
    QCOMPARE(p.text(TPanelField::BoxName), QStringLiteral("XRN V2.1 09/04/03"));

    QVERIFY(p.drop(file("other.cmp")));
    QTRY_COMPARE(p.text(TPanelField::BoxName), QStringLiteral("XRN other box"));
}

// A reference opened after a comparison: the box shown is judged against it, its checksums
// as well as its values, and the box's own values stay.
void TestMainWindow::referenceAfterAComparison()
{
    QByteArray other = prm;
    other[100] = char(other[100] + 1); // another program, another checksum
    QVERIFY(writeFile(file("other.prm"), other));
    Program p(boxOptions("box.bin"));
    p.box->Timeouts = kShortWaits;
    p.dialogs.answer(file("car1.prm"));
    p.main->SammenLign->trigger();
    QCOMPARE(p.colour(TPanelField::BoxProgramSum), QColor(0, 255, 0));
    const QString boxSum = p.text(TPanelField::BoxProgramSum);

    QVERIFY(p.drop(file("other.prm")));
    QTRY_COMPARE(p.text(TPanelField::FileName), file("other.prm"));
    QCOMPARE(p.text(TPanelField::BoxProgramSum), boxSum);
    QCOMPARE(p.colour(TPanelField::BoxProgramSum), QColor(255, 0, 0));
    QCOMPARE(p.colour(TPanelField::BoxDataSum), QColor(0, 255, 0)); // the tables are the same
    QCOMPARE(p.text(TPanelField::BoxLogBytes), QStringLiteral("1280 Bytes"));
    QCOMPARE(p.cfg.PrmFileName(), file("other.prm"));
    QVERIFY(p.dialogs.messages.isEmpty());
}

// The keys of the file commands, "Afslut" and "Om Vindra", on the window as a user has it.
void TestMainWindow::menusAndKeys()
{
    const QString cfgFile = dir.filePath("config/vindra/Vindra.cfg");
    QFile::remove(cfgFile);
    Program p(boxOptions("box.bin"));
    p.main->show();
    p.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.main));

    QTest::keyClick(p.main, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(p.dialogs.asked, QStringList{"open *.CMP Sammenlignings fil|*.cmp"});
    QTest::keyClick(p.main, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(p.dialogs.messages, QStringList{"Ingen data..."}); // "Gem Sammenligning" with nothing to save

    p.main->OmVindra1->trigger();
    const QString about = p.dialogs.messages.last();
    QVERIFY2(about.startsWith(QStringLiteral("Vindra " VINDRA_VERSION "\n")), qPrintable(about));
    QVERIFY2(about.contains(QStringLiteral("Qt ") + qVersion()), qPrintable(about));

    QTest::keyClick(p.main, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!p.main->isVisible());
    QCOMPARE(readFile(cfgFile).size(), 304); // closed as the window's close box closes it
}

// Every window carries the program's icon, drawn from its SVG; the desktop entry is named.
void TestMainWindow::windowIcons()
{
    setUpDesktopApplication();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VINDRA_APP_ID));
    Program p(boxOptions("box.bin"));
    for (QWidget *w : std::initializer_list<QWidget *>{p.main, p.plot, p.pass, &p.program.Stat}) {
        const QIcon icon = w->windowIcon();
        QVERIFY2(icon.availableSizes().contains(QSize(16, 16)) && icon.availableSizes().contains(QSize(256, 256)),
                 qPrintable(w->objectName()));
        // Drawn, not blank: the middle of the picture is the plot's white card.
        QCOMPARE(icon.pixmap(64, 64).toImage().pixelColor(32, 10), QColor(Qt::white));
    }
    // Drawn when first asked for, an icon answers as the icon drawn at once, at sizes it
    // has and sizes it has not, on ordinary and on high-density screens: the program's
    // icon, and the picture of a menu bar's extension button (shown when the menus do not
    // fit), which the program's style leaves to the desktop's.
    const auto sameIcon = [](const QIcon &drawnLater, const QIcon &drawnNow) {
        for (int size : {8, 16, 20, 64, 300}) {
            QCOMPARE(drawnLater.actualSize(QSize(size, size)), drawnNow.actualSize(QSize(size, size)));
            for (qreal ratio : {1.0, 2.0}) {
                const QPixmap now = drawnNow.pixmap(QSize(size, size), ratio);
                const QPixmap later = drawnLater.pixmap(QSize(size, size), ratio);
                QCOMPARE(later.devicePixelRatio(), now.devicePixelRatio());
                QCOMPARE(later.toImage(), now.toImage());
            }
        }
    };
    sameIcon(vindraIcon(), drawVindraIcon());
    if (QTest::currentTestFailed())
        return;
    const auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(style);
    for (auto extension : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        sameIcon(style->standardIcon(extension), style->baseStyle()->standardIcon(extension));
        if (QTest::currentTestFailed())
            return;
    }
    QMenuBar narrow;
    for (const char *title : {"Filer", "Status", "Sammenlign", "Plots", "Hjælp"})
        narrow.addMenu(QString::fromUtf8(title));
    narrow.resize(60, 30);
    narrow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&narrow));
    QToolButton *more = narrow.findChild<QToolButton *>();
    QVERIFY(more && more->isVisible());
    QCOMPARE(more->icon().pixmap(16, 16).toImage(),
             style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage());

    // The background picture, read when it is first shown, comes from the same resources:
    // shown from the menu, and from the start when the configuration says so.
    p.main->baggrund->trigger();
    QVERIFY(!p.main->Image1->pixmap().isNull());
    TCnfVars withBackground;
    setConfigDefaults(withBackground);
    withBackground.setBackground(true);
    const TVindraMain window(withBackground);
    QVERIFY(!window.Image1->isHidden());
    QVERIFY(!window.Image1->pixmap().isNull());
}

// The program started on the machine's own port list, which it takes once the window has
// painted: one that does not fit is still reported, and no port is listed.
void TestMainWindow::machinePortListAtStart()
{
    const QString ports = dir.filePath("config/vindra/ports");
    const auto cleanUp = qScopeGuard([&] { QDir(ports).removeRecursively(); });
    QVERIFY(QDir().mkpath(ports));
    for (int i = 1; i <= 400; ++i)
        QVERIFY(QFile::link("/dev/null", ports + QStringLiteral("/COM%1").arg(i)));
    TCnfVars cfg;
    setConfigDefaults(cfg);
    ScriptedDialogs dialogs;
    TProgram::Options wiring;
    wiring.dialogs = &dialogs;
    TProgram program(cfg, wiring);
    program.Com.AccessCode = kTestAccessCode;
    program.start();
    QTRY_COMPARE(dialogs.messages, QStringList{QStringLiteral("No comports available")});
    QCOMPARE(program.Com.PortCount(), 0u);
    program.VindraMain.ComPort1Click();
    QCOMPARE(dialogs.messages.last(), QStringLiteral("Ingen COM porte i computeren !!!"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
