#include "../shared/testfiles.h"
#include "passwordtable.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <elf.h>

// The installed files (every program, the box emulator among them, and the manual pages),
// every program the build makes (those not installed too) and the library with the sealed
// table must hold no password and no access code in a form that a reader of the file could
// pick out. The installed files are those `cmake --install` puts in a folder of the build
// just before this test; a manual page is read unpacked. The secrets are taken from the
// table source, so the check follows the table. A password is looked for as UTF-16 text and as text standing on its own (not
// inside a longer run of letters and digits: a sanitizer build names its labels
// ".Lubsan_data9306"). An access code is looked for in both byte orders (first byte
// first as the table writes it, and last byte first, as a 32-bit constant such as a seed
// lies in memory on this machine): as hex text in either case anywhere in the file, and as
// raw bytes in the part of the file that is loaded into memory (code and data, where a
// constant would have to be); the debug sections are left out of the raw
// search, as megabytes of them would match a 4-byte code by chance in a few builds out of a
// hundred. A code of one byte cannot be told from any other byte.

namespace {

// A secret and the table row it comes from; findings name the row, never the secret.
struct Secret {
    int row;
    QByteArray bytes;
};

struct Secrets {
    QByteArray salt; // of the sealed table: its mark in a file that holds it
    QList<Secret> passwords;
    QList<Secret> codes; // two bytes or more, each once
    bool contains(const QByteArray &bytes) const
    {
        const auto is = [&](const Secret &s) { return s.bytes == bytes; };
        return std::any_of(passwords.begin(), passwords.end(), is) || std::any_of(codes.begin(), codes.end(), is);
    }
};

Secrets tableSecrets()
{
    QString error;
    const auto table = parsePasswordTable(readFile(QStringLiteral(VINDRA_PASSWORD_TABLE)), error);
    Secrets secrets;
    if (!table)
        return secrets;
    secrets.salt = QByteArray(reinterpret_cast<const char *>(table->params.salt), sizeof table->params.salt);
    for (int i = 0; i < table->rows.size(); ++i) {
        const TPasswordTableRow &row = table->rows[i];
        secrets.passwords << Secret{i + 1, row.password};
        if (row.grant.AccessCode.size() >= 2 && !secrets.contains(row.grant.AccessCode))
            secrets.codes << Secret{i + 1, row.grant.AccessCode};
    }
    return secrets;
}

// The bytes of the sections that are loaded into memory, or the whole file when it is no
// 64-bit ELF file (an archive of objects, say).
QByteArrayList loadedBytes(const QByteArray &file)
{
    Elf64_Ehdr header;
    if (file.size() < qsizetype(sizeof header))
        return {file};
    std::memcpy(&header, file.constData(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return {file};
    QByteArrayList parts;
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        const quint64 at = header.e_shoff + quint64(i) * header.e_shentsize;
        if (header.e_shentsize < sizeof section || at + sizeof section > quint64(file.size()))
            break;
        std::memcpy(&section, file.constData() + at, sizeof section);
        if (!(section.sh_flags & SHF_ALLOC) || section.sh_type == SHT_NOBITS
            || section.sh_offset + section.sh_size > quint64(file.size()))
            continue;
        parts << file.mid(qsizetype(section.sh_offset), qsizetype(section.sh_size));
    }
    return parts;
}

bool isAlnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c));
}

// Whether `word` occurs in `file` with no letter or digit right before or after it.
bool containsWord(const QByteArray &file, const QByteArray &word)
{
    for (qsizetype at = file.indexOf(word); at >= 0; at = file.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !isAlnum(file[at - 1])) && (end == file.size() || !isAlnum(file[end])))
            return true;
    }
    return false;
}

QByteArray utf16(const QByteArray &text)
{
    const QString s = QString::fromUtf8(text);
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// What of the secrets the file shows, one line each.
QStringList findSecrets(const QByteArray &file, const Secrets &secrets)
{
    QStringList found;
    for (const Secret &password : secrets.passwords) {
        if (containsWord(file, password.bytes))
            found << QStringLiteral("password of row %1 as text").arg(password.row);
        if (file.contains(utf16(password.bytes)))
            found << QStringLiteral("password of row %1 as UTF-16 text").arg(password.row);
    }
    const QByteArrayList loaded = loadedBytes(file);
    for (const Secret &code : secrets.codes) {
        QByteArray reversed = code.bytes;
        std::reverse(reversed.begin(), reversed.end());
        for (const auto &[bytes, order] : {std::pair{code.bytes, ""}, std::pair{reversed, ", last byte first"}}) {
            if (file.contains(bytes.toHex()) || file.contains(bytes.toHex().toUpper()))
                found << QStringLiteral("access code of row %1 as hex text%2").arg(code.row).arg(QLatin1String(order));
            if (std::any_of(loaded.begin(), loaded.end(),
                            [&, &bytes = bytes](const QByteArray &part) { return part.contains(bytes); }))
                found << QStringLiteral("access code of row %1 as raw bytes%2").arg(code.row).arg(QLatin1String(order));
        }
    }
    return found;
}

// Secrets planted in this test program the ways a careless build would keep them, for the
// scan to find: row 2's code as bytes, row 6's as a 32-bit number (a generator's seed, say,
// last byte first in memory), row 4's and row 5's as hex text and row 7's as hex text of
// its bytes turned round, row 7's password as text and row 5's as UTF-16 text. `used` keeps
// each whole in the file.
[[gnu::used]] const unsigned char kPlantedCode[] = {0x3c, 0x81, 0xd4, 0x26};
[[gnu::used]] const quint32 kPlantedWord = 0x0FA763B8u;
[[gnu::used]] const char kPlantedHexLower[] = "7e0b9245";
[[gnu::used]] const char kPlantedHexUpper[] = "C6592D80";
[[gnu::used]] const char kPlantedHexTurned[] = "5df12e94";
[[gnu::used]] const char kPlantedPassword[] = "Ebbur";
[[gnu::used]] const char16_t kPlantedUtf16[] = u"Tarvik";

} // namespace

class TestNoClearSecrets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void programsHoldNone_data();
    void programsHoldNone();
    void findsPlanted_data();
    void findsPlanted();

private:
    Secrets m_secrets;
};

void TestNoClearSecrets::initTestCase()
{
    m_secrets = tableSecrets();
    QCOMPARE(m_secrets.passwords.size(), 8);
    QCOMPARE(m_secrets.codes.size(), 6); // row 3 shares row 1's code; row 8's is one byte
    QCOMPARE(m_secrets.salt.size(), 16);
}

// The file's bytes as a reader sees them: a gzip-packed manual page unpacked.
QByteArray readUnpacked(const QString &path)
{
    if (!path.endsWith(QLatin1String(".gz")))
        return readFile(path);
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    gzip.waitForFinished(30000);
    return gzip.exitStatus() == QProcess::NormalExit && gzip.exitCode() == 0 ? gzip.readAllStandardOutput() : QByteArray();
}

void TestNoClearSecrets::programsHoldNone_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("holdsTable"); // the sealed table is in it, so its salt must be
    const QDir installed(QStringLiteral(VINDRA_INSTALLED));
    QStringList files;
    QDirIterator it(installed.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << installed.relativeFilePath(it.next());
    files.sort();
    // A missing install would leave nothing to search: the list must hold what the package has.
    for (const char *expected :
         {"bin/vindra", "bin/vindra-cli", "bin/vindra-plotview", "bin/vindra-boxsim", "share/man/man1/vindra.1.gz",
          "share/man/man1/vindra-cli.1.gz", "share/man/man1/vindra-plotview.1.gz", "share/man/man1/vindra-boxsim.1.gz"})
        QVERIFY2(files.contains(QLatin1String(expected)),
                 qPrintable(QStringLiteral("%1 is not installed in %2").arg(expected, installed.path())));
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << installed.filePath(file)
                                        << (file == QLatin1String("bin/vindra") || file == QLatin1String("bin/vindra-cli"));
    QTest::newRow("library with the sealed table") << QStringLiteral(VINDRA_ACCESS_LIBRARY) << true;
    // Every program the build makes, as built (installed or not).
    for (const QString &program : QStringLiteral(VINDRA_BUILT_PROGRAMS).split(QLatin1Char('|'))) {
        const QString name = QFileInfo(program).fileName();
        QTest::addRow("built %s", qPrintable(name))
            << program << (name == QLatin1String("vindra") || name == QLatin1String("vindra-cli"));
    }
}

void TestNoClearSecrets::programsHoldNone()
{
    QFETCH(QString, path);
    QFETCH(bool, holdsTable);
    const QByteArray file = readUnpacked(path);
    QVERIFY2(!file.isEmpty(), qPrintable(path + ": nothing read"));
    // A file that should hold the sealed table but was read without it (its code and data
    // left out) would pass without proving anything: the table's salt marks it.
    if (holdsTable) {
        const QByteArrayList loaded = loadedBytes(file);
        QVERIFY2(std::any_of(loaded.begin(), loaded.end(),
                             [&](const QByteArray &part) { return part.contains(m_secrets.salt); }),
                 qPrintable(path + ": the sealed table is not among the bytes searched"));
    }
    const QStringList found = findSecrets(file, m_secrets);
    QVERIFY2(found.isEmpty(), qPrintable(path + ": " + found.join(QStringLiteral("; "))));
}

void TestNoClearSecrets::findsPlanted_data()
{
    QTest::addColumn<QByteArray>("planted");
    QTest::addColumn<QString>("finding");
    const auto bytes = [](const auto &array, qsizetype size) {
        return QByteArray(reinterpret_cast<const char *>(array), size);
    };
    QTest::newRow("code as bytes") << bytes(kPlantedCode, 4) << "access code of row 2 as raw bytes";
    QTest::newRow("code as a number") << QByteArray::fromHex("0FA763B8") << "access code of row 6 as raw bytes, last byte first";
    QTest::newRow("code as hex, turned round")
        << QByteArray::fromHex("942EF15D") << "access code of row 7 as hex text, last byte first";
    QTest::newRow("code as hex") << QByteArray::fromHex(kPlantedHexLower) << "access code of row 4 as hex text";
    QTest::newRow("code as upper-case hex") << QByteArray::fromHex(kPlantedHexUpper) << "access code of row 5 as hex text";
    QTest::newRow("password as text") << QByteArray(kPlantedPassword) << "password of row 7 as text";
    QTest::newRow("password as UTF-16") << QString::fromUtf16(kPlantedUtf16).toUtf8() << "password of row 5 as UTF-16 text";
}

// The scan finds each planted secret in this very program.
void TestNoClearSecrets::findsPlanted()
{
    QFETCH(QByteArray, planted);
    QFETCH(QString, finding);
    QVERIFY2(m_secrets.contains(planted), "the planted secret is not in the table");
    const QStringList found = findSecrets(readFile(QCoreApplication::applicationFilePath()), m_secrets);
    QVERIFY2(found.contains(finding), qPrintable(found.join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(TestNoClearSecrets)
#include "tst_noclearsecrets.moc"
