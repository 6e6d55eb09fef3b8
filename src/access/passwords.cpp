#include "passwords.h"

#include <QCryptographicHash>

namespace {

struct PasswordRow {
    const char *salt;   // hex
    const char *digest; // hex SHA-256 of salt bytes followed by the password's bytes
    const char *code;   // hex access code, first byte first
    bool erase, getTables, getRef;
};

// In the order the rows are compared. Two rows may share an access code.
constexpr PasswordRow kRows[] = {
    {"296a0d81b481dd05180a573520222a06", "d6d4a3d980b4d9cf7595484836381067dd42f894bb9c5829ed64496a988cc7f1", "5ac307e1", true, true, true},
    {"045146b70eacc597138daa780eafda15", "a1bc9d8a41d558258615460dc09fc137d06d1dd27d266151d41845b4efcfe713", "3c81d426", true, true, true},
    {"1b3a35c5adcb07f152d5342af993e6e5", "83637c34e176b608da5c436fad040700487737c7f46c0ec6d50e44afab71a547", "5ac307e1", true, false, false},
    {"ef15fc31853e63c778f2364b39a7c266", "ab2498fbd5815bb1d84a578b72e33dded4374337765596cb462b21b817ee247b", "7e0b9245", true, false, false},
    {"8ff7219ed823def73edc22311e512b13", "c6d3f9d594e4efd7856de73861b838d86e74e59e6f7cf58b15312c23e205580f", "c6592d80", true, false, false},
    {"34a15ce21b9c4f64a162242b6abe1d84", "d208605ce9d6bca52283b81f00ac7958189f2cab0747ccb915b57d403a047b2b", "0fa763b8", false, false, false},
    {"ddec8de8cfc5382a107e6189edb41e15", "f161c91bf19035618564f798fb5cb66690bfb9baaa16e5383f1b258c90e2bcdd", "942ef15d", false, false, false},
    {"ec885ee5f6db1cb846321f1e3609104f", "73e552e1aa844bba8549d718ffbf8c0de4c7baa4a6dbb40e26354424b4caeadd", "6b", false, false, false},
};

} // namespace

std::optional<TAccessGrant> checkPassword(const QString &typed)
{
    const QByteArray bytes = typed.toUtf8();
    std::optional<TAccessGrant> result;
    // Every row is compared, as the passwords differ from one another at most one matches.
    for (const PasswordRow &row : kRows) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArray::fromHex(row.salt));
        hash.addData(bytes);
        if (hash.result() != QByteArray::fromHex(row.digest))
            continue;
        TAccessGrant grant;
        grant.AccessCode = QByteArray::fromHex(row.code);
        grant.AllowErase = row.erase;
        grant.AllowGetTables = row.getTables;
        grant.AllowGetRef = row.getRef;
        result = grant;
    }
    return result;
}
