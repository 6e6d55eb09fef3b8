/*
 * Reads the password table source line by line into the key derivation's parameters and an ordered
 * list of password rows. Each line that is not blank or a '#' comment is split on spaces: two
 * fields make a setting (salt, opslimit or memlimit), three make a row of password, hex access
 * code and rights. The first fault stops the parse, returns nothing and sets the error to "LINE:
 * what" with a 1-based line number. Faults that only show after the last line are charged to the
 * last line.
 */
#include "passwordtable.h"

#include <QByteArrayList>
#include <QSet>
#include <cctype>
#include <sodium.h>

namespace {

// True only for non-empty text with an even number of hex digits, so fromHex turns every digit
// pair into a whole byte; "abc" fails on its length.
bool isHex(const QByteArray &text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Empty when toULongLong rejects the text, which includes text too large for an unsigned long
// long.
std::optional<unsigned long long> number(const QByteArray &text)
{
    bool ok = false;
    const unsigned long long value = text.toULongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<TPasswordTable> parsePasswordTable(const QByteArray &text, QString &error)
{
    TPasswordTable table;
    bool haveSalt = false, haveOps = false, haveMem = false;
    QSet<QByteArray> passwords;
    const QByteArrayList lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // simplified trims the line and turns any run of whitespace into one space, so tabs or
        // extra spaces between fields still split cleanly below.
        const QByteArray line = lines[n].simplified();
        const auto fail = [&](const QString &what) {
            error = QStringLiteral("%1: %2").arg(n + 1).arg(what);
            return std::nullopt;
        };
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QByteArrayList fields = line.split(' ');
        if (fields.size() == 2) {
            const QByteArray &name = fields[0], &value = fields[1];
            if (name == "salt") {
                // Exactly 2 * kSealSaltBytes digits decode to exactly kSealSaltBytes bytes, which
                // fills the salt array completely.
                if (!isHex(value) || value.size() != 2 * qsizetype(kSealSaltBytes))
                    return fail(QStringLiteral("the salt must be %1 hex digits").arg(2 * kSealSaltBytes));
                const QByteArray salt = QByteArray::fromHex(value);
                std::copy(salt.begin(), salt.end(), table.params.salt);
                haveSalt = true;
            } else if (name == "opslimit") {
                const auto ops = number(value);
                if (!ops || *ops < crypto_pwhash_OPSLIMIT_MIN || *ops > crypto_pwhash_OPSLIMIT_MAX)
                    return fail(QStringLiteral("opslimit must be a number from %1 up").arg(crypto_pwhash_OPSLIMIT_MIN));
                table.params.opsLimit = *ops;
                haveOps = true;
            } else if (name == "memlimit") {
                const auto mem = number(value);
                if (!mem || *mem < crypto_pwhash_MEMLIMIT_MIN || *mem > crypto_pwhash_MEMLIMIT_MAX)
                    return fail(QStringLiteral("memlimit must be a number of bytes from %1 up").arg(crypto_pwhash_MEMLIMIT_MIN));
                table.params.memLimit = std::size_t(*mem);
                haveMem = true;
            } else {
                return fail(QStringLiteral("\"%1\" is no setting, and a row is: password, access code in hex, rights")
                                .arg(QString::fromUtf8(name)));
            }
            continue;
        }
        if (fields.size() != 3)
            return fail(QStringLiteral("a row is: password, access code in hex, rights"));
        TPasswordTableRow row;
        row.password = fields[0];
        // Passwords must differ, because checkPassword counts on at most one sealed row opening.
        if (passwords.contains(row.password))
            return fail(QStringLiteral("a password that an earlier row has"));
        passwords.insert(row.password);
        // isHex already refuses an empty code, so the accepted length is 1 to kSealMaxCodeBytes
        // bytes.
        if (!isHex(fields[1]) || fields[1].size() > 2 * qsizetype(kSealMaxCodeBytes))
            return fail(QStringLiteral("the access code must be 1 to %1 bytes in hex").arg(kSealMaxCodeBytes));
        row.grant.AccessCode = QByteArray::fromHex(fields[1]);
        // "-" grants no rights; otherwise a comma list such as "erase,getref" sets two flags, and
        // any unknown name fails.
        if (fields[2] != "-") {
            for (const QByteArray &right : fields[2].split(',')) {
                if (right == "erase")
                    row.grant.AllowErase = true;
                else if (right == "gettables")
                    row.grant.AllowGetTables = true;
                else if (right == "getref")
                    row.grant.AllowGetRef = true;
                else
                    return fail(QStringLiteral("unknown right \"%1\"").arg(QString::fromUtf8(right)));
            }
        }
        table.rows << row;
    }
    const auto failAtEnd = [&](const QString &what) {
        error = QStringLiteral("%1: %2").arg(text.endsWith('\n') ? lines.size() - 1 : lines.size()).arg(what);
        return std::nullopt;
    };
    // These checks run only after every line is read, so settings may come before, between or
    // after the rows.
    if (!haveSalt || !haveOps || !haveMem)
        return failAtEnd(QStringLiteral("salt, opslimit and memlimit must all be given"));
    if (table.rows.isEmpty())
        return failAtEnd(QStringLiteral("no password rows"));
    return table;
}
