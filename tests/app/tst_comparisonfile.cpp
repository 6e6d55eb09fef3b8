// Comparison files: layout, round trip, short and hostile files, and the names the
// dialogs propose and save under.

#include "../shared/fixtures.h"
#include "comparisonnames.h"
#include "maindata.h"

#include <QTest>

// Exercises TMainData's comparison save and load, and the two helpers that propose a comparison
// name and turn a chosen name into the name saved under.
class TestComparisonFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void emptySamplesReloadShorter();
    void shortFileLeavesTheRestZero();
    void tooShortForAReference();
    void hostileSampleCount_data();
    void hostileSampleCount();
    void names_data();
    void names();
};

// Each record gets different first two values (record 3 gets 153 and 43), and its index as the
// last argument, so no two neighbouring records are alike.
static QByteArray boxLog(int records)
{
    QByteArray log;
    for (int r = 0; r < records; ++r)
        log += fx::uniformRecord({uchar(150 + r % 50), uchar(40 + r % 30), 30, 140}, 90, 40, 170, uchar(r));
    return log;
}

// Fills a TMainData as a comparison run would leave it.
static void runComparison(TMainData &d, const QByteArray &prm, const QByteArray &log, int records)
{
    d.BoxInfo.setSWNameText("XRN V2.1 09/04/03");
    d.BoxInfo.setTableSum(0x18000000);
    QCOMPARE(d.loadReference("/data/car1.prm", prm), TPrmRead::Ok);
    // Taking the reference's own program sum makes the box and reference sums agree, so roundTrip
    // can expect BoxProgramSum to be green.
    d.BoxInfo.setProgramSum(d.RefProgramSum);
    // copy_n writes log.size() bytes without checking BoxLog's size, so callers keep logs within
    // it.
    std::copy_n(log.constData(), log.size(), reinterpret_cast<char *>(d.BoxLog.data()));
    d.judgeCheckSums();
    d.CalcBoxData(records);
    d.fillPanelsAndCurves();
}

void TestComparisonFile::roundTrip()
{
    const QByteArray prm = fx::prmBytes(QByteArray("\0XRN V2.1 09/04/03\0", 19), boxLog(30), 20);
    TMainData saved;
    runComparison(saved, prm, boxLog(100), 100);
    const QByteArray file = saved.comparisonFile();
    // The file is 82136 bytes: the box identity starts at 0x12000, and the 6144 bytes just before
    // it are zero.
    QCOMPARE(file.size(), 82136);
    QCOMPARE(file.mid(0x10800, 6144), QByteArray(6144, '\0'));
    QCOMPARE(file.mid(0x12000 + 12, 17), QByteArray("XRN V2.1 09/04/03"));
    // The identity starts with the sample count, little-endian: 100 records of 7 samples give 700.
    QCOMPARE(qFromLittleEndian<qint32>(file.constData() + 0x12000), 700);

    TMainData loaded;
    loaded.loadComparison("/data/CAR1.CMP", file);
    for (int i = 0; i < kPanelFieldCount; ++i) {
        const auto f = static_cast<TPanelField>(i);
        // The file name is skipped here because the loaded panel shows the path it was loaded
        // from, checked below.
        if (f == TPanelField::FileName)
            continue;
        QCOMPARE(loaded.Panels[f].text, saved.Panels[f].text);
        QCOMPARE(loaded.Panels[f].colour, saved.Panels[f].colour);
    }
    QCOMPARE(loaded.Panels[TPanelField::FileName].text, QStringLiteral("/data/CAR1.CMP"));
    QCOMPARE(loaded.Panels[TPanelField::BoxName].colour, TFieldColour::Green);
    QCOMPARE(loaded.Panels[TPanelField::BoxProgramSum].colour, TFieldColour::Green);
    QCOMPARE(loaded.BoxCurve.PointCount, saved.BoxCurve.PointCount);
    QVERIFY(loaded.BoxCurve.PointCount > 0);
    // Saving what was loaded gives back the same bytes, so no field is lost or changed on the way.
    QCOMPARE(loaded.comparisonFile(), file);
}

// Only SampleCount div 7 records are decoded again: 10 records with three empty samples
// in the fifth (67 samples) come back as 9 records, 60 samples.
void TestComparisonFile::emptySamplesReloadShorter()
{
    QByteArray log = boxLog(10);
    // Records are 32 bytes and samples 4, so this sets byte 1 of samples 1 to 3 in record 4 (the
    // fifth); 0xFF there marks a sample as empty.
    for (int s : {1, 2, 3})
        log[4 * 32 + 4 * s + 1] = char(0xFF);
    TMainData saved;
    runComparison(saved, fx::prmBytes({}, {}), log, 10);
    QCOMPARE(saved.BoxData.SampleCount, 67);
    TMainData loaded;
    loaded.loadComparison("/x.cmp", saved.comparisonFile());
    // 67 div 7 gives 9 records, and the fifth still holds its three empty samples: 9 × 7 − 3 = 60.
    QCOMPARE(loaded.BoxData.SampleCount, 60);
    QCOMPARE(loaded.Panels[TPanelField::BoxLogBytes].text, QStringLiteral("274 Bytes"));
}

// A shorter file fills what it holds; the rest is cleared, never left from the comparison
// held before.
void TestComparisonFile::shortFileLeavesTheRestZero()
{
    TMainData d;
    runComparison(d, fx::prmBytes({}, {}), boxLog(50), 50);
    const QByteArray other = fx::cmpBytes(fx::prmBytes("abc", {}), 14, 1, 2, "XRN short", boxLog(2));
    // Cut inside the box identity: the reference and part of the identity come from the
    // file, the rest of the identity and the whole log are zero.
    QCOMPARE(d.loadComparison("/short.cmp", other.left(0x12000 + 8)), TPrmRead::Ok);
    QCOMPARE(d.RefImage.ProgramLength(), 3);
    QCOMPARE(d.BoxInfo.TableSum(), 1u);
    QCOMPARE(d.BoxInfo.ProgramSum(), 0u);
    QCOMPARE(d.BoxInfo.SWNameText(), QString());
    QVERIFY(std::all_of(d.BoxLog.begin(), d.BoxLog.end(), [](uchar b) { return b == 0; }));
    // The file's count of 14 is kept even though the log is all zero, so every sample up to index
    // 13 reads zero.
    QCOMPARE(d.BoxData.SampleCount, 14); // the claimed two records, all zero
    QCOMPARE(d.BoxData.Ch[chCounter][13], qint16(0));
}

// A file too short to hold a reference is refused as a short reference file is, and
// changes nothing.
void TestComparisonFile::tooShortForAReference()
{
    TMainData d;
    runComparison(d, fx::prmBytes({}, {}), boxLog(50), 50);
    const QByteArray before = d.comparisonFile();
    const QString name = d.Panels[TPanelField::BoxNbrMeas].text;
    // 61439 is one byte short of the 61440 that is accepted below.
    for (int size : {0, 1000, 61439}) {
        QCOMPARE(d.loadComparison("/tiny.cmp", QByteArray(size, '\x5A')), TPrmRead::TooShort);
        QCOMPARE(d.comparisonFile(), before);
        QCOMPARE(d.Panels[TPanelField::BoxNbrMeas].text, name);
    }
    QCOMPARE(d.loadComparison("/ref.cmp", fx::prmBytes("abc", {}).left(61440)), TPrmRead::Ok);
    QCOMPARE(d.RefImage.ProgramLength(), 3);
    // A file holding exactly a reference and nothing more loads with no samples.
    QCOMPARE(d.BoxData.SampleCount, 0);
}

void TestComparisonFile::hostileSampleCount_data()
{
    QTest::addColumn<qint32>("claimed");
    QTest::addColumn<int>("samples");
    // Counts past the log are clamped to 1792, that is 256 records × 7. Negative counts give no
    // samples.
    QTest::newRow("huge") << qint32(0x7FFFFFFF) << 1792;
    QTest::newRow("just past the log") << qint32(257 * 7) << 1792;
    QTest::newRow("negative") << qint32(-70) << 0;
    QTest::newRow("most negative") << qint32(INT_MIN) << 0;
}

void TestComparisonFile::hostileSampleCount()
{
    QFETCH(qint32, claimed);
    TMainData d;
    d.loadComparison("/h.cmp", fx::cmpBytes(fx::prmBytes({}, {}), claimed, 0, 0, "XRN", boxLog(256)));
    QTEST(int(d.BoxData.SampleCount), "samples");
}

void TestComparisonFile::names_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("saveName");
    // The first .prm of the file name becomes .CMP for the proposal, while the save name keeps it
    // and appends .CMP. The whole file name is upper-cased, and the folder is kept as it is.
    QTest::newRow("folder kept, name upper") << "/data/cars/car1.prm"
                                             << "/data/cars/CAR1.CMP"
                                             << "/data/cars/CAR1.PRM.CMP";
    QTest::newRow("no reference yet") << ""
                                      << "*.CMP"
                                      << ".CMP";
    // Without .prm in the file name the proposal falls back to the "*.CMP" pattern.
    QTest::newRow("no .prm in the name") << "/data/car1.bin"
                                         << "*.CMP"
                                         << "/data/CAR1.BIN.CMP";
    QTest::newRow("first .PRM only") << "/d/a.prm.prm"
                                     << "/d/A.PRM.CMP"
                                     << "/d/A.PRM.PRM.CMP";
    // A .prm in a folder name is not matched; only the file name part counts.
    QTest::newRow("folder with .prm untouched") << "/d.prm/car"
                                                << "*.CMP"
                                                << "/d.prm/CAR.CMP";
    QTest::newRow("typed name") << "/home/t/test"
                                << "*.CMP"
                                << "/home/t/TEST.CMP";
    // A name already ending in .cmp is upper-cased, not given a second extension.
    QTest::newRow("already .cmp") << "/home/t/old.cmp"
                                  << "*.CMP"
                                  << "/home/t/OLD.CMP";
    QTest::newRow("non-ascii kept") << "/b/bil\u00e6.prm"
                                    << "/b/BIL\u00e6.CMP"
                                    << "/b/BIL\u00e6.PRM.CMP";
}

void TestComparisonFile::names()
{
    QFETCH(QString, input);
    QTEST(proposedComparisonName(input), "proposed");
    QTEST(comparisonSaveName(input), "saveName");
}

// No QApplication is created, because none of the tests needs an event loop or widgets.
QTEST_APPLESS_MAIN(TestComparisonFile)
#include "tst_comparisonfile.moc"
