// The reference record: reading a .prm file, its checksums, its software name against the
// box's, and its reference log.

#include "../shared/fixtures.h"
#include "maindata.h"

#include <QTemporaryDir>
#include <QTest>

// Runs the reference-record checks under QTest; each slot ending in _data fills the rows of a
// table that the slot of the same name without it reads once per row through QFETCH and QTEST.
class TestRefImage : public QObject
{
    Q_OBJECT
private slots:
    void programChecksum_data();
    void programChecksum();
    void tableChecksum_data();
    void tableChecksum();
    void fileSizes();
    void readsFromDisk();
    void referenceLog();
    void softwareNameAgainstBox_data();
    void softwareNameAgainstBox();
};

// Copies at most TRefImage::kSize bytes of the given array into the record, so a longer array is
// cut off at the record's size and a shorter one fills only its first bytes.
static TRefImage imageOf(const QByteArray &bytes)
{
    TRefImage ref;
    std::copy_n(bytes.constData(), qMin<int>(bytes.size(), TRefImage::kSize), reinterpret_cast<char *>(ref.bytes.data()));
    return ref;
}

void TestRefImage::programChecksum_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<quint32>("expected");
    // 0x01FE0000 is 0x20000 × 0xFF, so the checksum counts an area of 0x20000 bytes in which every
    // byte the program does not supply counts as an erased 0xFF.
    QTest::newRow("empty program") << fx::prmBytes({}, {}) << 0x01FE0000u;
    QTest::newRow("erased program, any length") << fx::prmBytes(QByteArray(1000, char(0xFF)), {}) << 0x01FE0000u;
    QTest::newRow("full area erased") << fx::prmBytes(QByteArray(0xCFFC, char(0xFF)), {}) << 0x01FE0000u;
    // The three program bytes sum to 6, and each of the other 0x20000 - 3 places in the area
    // counts as an erased 0xFF.
    QTest::newRow("three bytes") << fx::prmBytes(QByteArray("\x01\x02\x03", 3), {}) << quint32(6 + (0x20000 - 3) * 0xFF);

    // A length beyond the record sums what lies inside it (the rest of the record here:
    // program area zero, reference log erased, tables zero) and no erased filler.
    QByteArray huge = fx::prmBytes({}, {});
    // The program length is read as a little-endian 32-bit number at the start of the record, so
    // overwriting those four bytes sets it.
    qToLittleEndian(qint32(0x7FFFFFFF), huge.data());
    QTest::newRow("length beyond the record") << huge << quint32(8192 * 0xFF);
    QByteArray negative = fx::prmBytes({}, {});
    // A length of -1 is written as four 0xFF bytes; this row expects 0x20001 × 0xFF.
    qToLittleEndian(qint32(-1), negative.data());
    QTest::newRow("negative length") << negative << quint32(0x20001 * 0xFF);
}

void TestRefImage::programChecksum()
{
    QFETCH(QByteArray, record);
    QTEST(::programChecksum(imageOf(record)), "expected");
}

void TestRefImage::tableChecksum_data()
{
    QTest::addColumn<QByteArray>("tables");
    QTest::addColumn<quint32>("expected");
    // With all 6144 tables bytes zero, only the upper half remains, and it equals 0x1800, which is
    // 6144.
    QTest::newRow("zero") << QByteArray(6144, '\0') << 0x18000000u;
    QByteArray t(6144, '\0');
    // Byte 0 is the low byte of the first little-endian word (0x00FF), and byte 6143 is the high
    // byte of the last (0xFF00); XORed together they give 0xFFFF in the lower half.
    t[0] = char(0xFF);
    t[6143] = char(0xFF); // high byte of the last word
    QTest::newRow("xor to ffff") << t << 0x1800FFFFu;
    QByteArray same(6144, '\0');
    // Two words that both hold 0x1234 XOR to zero, so the sum is the same as for all-zero tables.
    same[10] = 0x34;
    same[11] = 0x12;
    same[20] = 0x34;
    same[21] = 0x12;
    QTest::newRow("equal words cancel") << same << 0x18000000u;
}

void TestRefImage::tableChecksum()
{
    QFETCH(QByteArray, tables);
    QByteArray rec = fx::prmBytes({}, {});
    // The tables start at offset 0xF000 of the record.
    rec.replace(0xF000, 6144, tables);
    QTEST(::tableChecksum(imageOf(rec)), "expected");
}

// Too short is refused and changes nothing; 61440 bytes fill all but the tables, which
// are cleared: no byte of the file loaded before survives into the next.
void TestRefImage::fileSizes()
{
    TMainData d;
    QByteArray first = fx::prmBytes({}, {});
    // The bytes 0x22, 0x11 form the first table word, 0x1122, which shows in the lower half of the
    // expected sum.
    first.replace(0xF000, 2, "\x22\x11");
    QCOMPARE(d.loadReference("/a/first.prm", first), TPrmRead::Ok);
    QCOMPARE(d.RefTableSum, 0x18001122u);

    // The file is cut to 61440 bytes, which is 0xF000, so it ends exactly where the tables begin.
    const QByteArray second = fx::prmBytes(QByteArray("xyz"), {}).left(61440);
    // The file is one byte short of that; the checks that follow show the first file's program
    // length, table sum and logger panel all still in place.
    QCOMPARE(d.loadReference("/a/second.prm", second.left(61439)), TPrmRead::TooShort);
    QCOMPARE(d.RefImage.ProgramLength(), 0);
    QCOMPARE(d.RefTableSum, 0x18001122u);
    QCOMPARE(d.Panels[TPanelField::FilLoggerBytes].text, QStringLiteral("0 Bytes"));

    QCOMPARE(d.loadReference("/a/second.prm", second), TPrmRead::Ok);
    QCOMPARE(d.RefImage.ProgramLength(), 3);
    QCOMPARE(d.RefTableSum, 0x18000000u);
    QCOMPARE(d.Panels[TPanelField::FilDataSum].text, QStringLiteral("18000000 HEX"));
    QCOMPARE(d.Panels[TPanelField::FileName].text, QStringLiteral("/a/second.prm"));
    QVERIFY(std::all_of(d.RefImage.Tables(), d.RefImage.Tables() + TRefImage::kTablesSize, [](uchar b) { return b == 0; }));

    // A longer file is read only up to the record's size.
    TMainData longer;
    // The 5000 extra bytes are ignored, so the table sum is the same as for the first file alone.
    QCOMPARE(longer.loadReference("/a/long.prm", first + QByteArray(5000, 'x')), TPrmRead::Ok);
    QCOMPARE(longer.RefTableSum, 0x18001122u);
}

void TestRefImage::readsFromDisk()
{
    QTemporaryDir dir;
    TRefImage ref;
    QCOMPARE(readPrmFile(dir.filePath("missing.prm"), ref), TPrmRead::CannotOpen);
    QFile f(dir.filePath("x.prm"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The third argument to prmBytes is read back as the log interval.
    f.write(fx::prmBytes("abc", {}, 20));
    f.close();
    QCOMPARE(readPrmFile(f.fileName(), ref), TPrmRead::Ok);
    QCOMPARE(ref.LogInterval(), quint16(20));
    QFile small(dir.filePath("small.prm"));
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write(QByteArray(100, 'x'));
    small.close();
    // A short file leaves ref as the earlier successful read set it, which is why its program
    // length is still 3.
    QCOMPARE(readPrmFile(small.fileName(), ref), TPrmRead::TooShort);
    QCOMPARE(ref.ProgramLength(), 3);
}

void TestRefImage::referenceLog()
{
    QByteArray log;
    for (int r = 0; r < 40; ++r)
        log += fx::uniformRecord({150, 60, 20, 100}, 100, 50, 180, uchar(r));
    log += fx::erasedRecord();
    log += fx::uniformRecord({1, 1, 1, 1}); // after the first erased record: never read

    TMainData d;
    QCOMPARE(d.loadReference("/r.prm", fx::prmBytes({}, log)), TPrmRead::Ok);
    // For the 40 records before the erased one, 280 samples is seven per record and 1280 bytes is
    // 32 per record.
    QCOMPARE(d.RefData.SampleCount, 280);
    QCOMPARE(d.Panels[TPanelField::FilLoggerBytes].text, QStringLiteral("1280 Bytes"));
    d.fillPanelsAndCurves();
    QCOMPARE(d.Panels[TPanelField::PCNbrMeas].text, QStringLiteral("40"));
    QCOMPARE(d.Panels[TPanelField::PCMinLoad].text, QStringLiteral("59 %"));

    // A first record erased leaves the set empty.
    TMainData empty;
    // The log starts with an erased record, so nothing after it is read and the panels show NA.
    empty.loadReference("/e.prm", fx::prmBytes({}, fx::erasedRecord() + log));
    QCOMPARE(empty.RefData.SampleCount, 0);
    empty.fillPanelsAndCurves();
    QCOMPARE(empty.Panels[TPanelField::PCMaxRPM].text, QStringLiteral("NA"));
}

void TestRefImage::softwareNameAgainstBox_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArray>("boxName");
    QTest::addColumn<QString>("filInfo");
    QTest::addColumn<bool>("green");
    // The program holds two 0xFF bytes and then the name, ending in a zero byte, 21 bytes in all.
    const QByteArray prog = QByteArray("\xFF\xFFXRN V2.1 09/04/03\0", 21);
    QTest::newRow("same") << prog << QByteArray("XRN V2.1 09/04/03") << "XRN V2.1 09/04/03" << true;
    // Names that differ only in letter case still count as different, so the box name is shown in
    // red.
    QTest::newRow("letter case differs") << prog << QByteArray("xrn V2.1 09/04/03") << "XRN V2.1 09/04/03" << false;
    QTest::newRow("no identification") << QByteArray("nothing") << QByteArray("XRN") << "Error" << false;
}

void TestRefImage::softwareNameAgainstBox()
{
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, boxName);
    TMainData d;
    d.BoxInfo.setSWNameText(boxName);
    d.loadReference("/s.prm", fx::prmBytes(program, {}));
    QTEST(d.Panels[TPanelField::FilInfo].text, "filInfo");
    QCOMPARE(d.Panels[TPanelField::BoxName].text, QString::fromLatin1(boxName));
    QFETCH(bool, green);
    QCOMPARE(d.Panels[TPanelField::BoxName].colour, green ? TFieldColour::Green : TFieldColour::Red);
}

QTEST_GUILESS_MAIN(TestRefImage)
#include "tst_refimage.moc"
