/*
 * Turns a password into a key with Argon2id, then seals each access grant as a fixed-size
 * plaintext in a secretbox whose nonce is a keyed hash of the row's index, and opens such rows
 * again. Callers derive a key once with deriveSealKey, pass it to sealRow or openSealedRow for
 * each row, and clear it with wipeSealKey when done. Each entry point first makes sure libsodium
 * is initialised and gives up when it cannot be: false, an all-zero row, or no grant.
 */
#include "sealing.h"

#include <algorithm>
#include <sodium.h>

// The header writes these sizes as plain numbers; the checks tie them to libsodium's own, so the
// arrays match what the calls read and write.
static_assert(kSealSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kSealKeyBytes == crypto_secretbox_KEYBYTES);
static_assert(kSealNonceBytes == crypto_secretbox_NONCEBYTES);
static_assert(kSealBoxBytes == kSealPlainBytes + crypto_secretbox_MACBYTES);
// The code's length is stored in a single byte of the plaintext.
static_assert(kSealMaxCodeBytes < 256);

namespace {

// Flags of the plaintext's first byte; openSealedRow refuses a row with any other bit set.
enum RightBits : unsigned char { kErase = 1, kGetTables = 2, kGetRef = 4 };

bool sodiumReady()
{
    // Safe to call again; 1 means it was already set up.
    return sodium_init() >= 0;
}

} // namespace

bool deriveSealKey(const QByteArray &password, const TSealParams &params, TSealKey &key)
{
    if (!sodiumReady())
        return false;
    // libsodium returns 0 on success and anything else when the memory or limits cannot be met.
    return crypto_pwhash(key.data(), key.size(), password.constData(), std::size_t(password.size()), params.salt,
                         params.opsLimit, params.memLimit, crypto_pwhash_ALG_ARGON2ID13)
        == 0;
}

TSealedRow sealRow(const TSealKey &key, std::size_t index, const TAccessGrant &grant)
{
    TSealedRow row{};
    if (!sodiumReady())
        return row;
    // Zero-filled, so a short code is padded with zeros and every plaintext, and therefore every
    // box, has the same size.
    unsigned char plain[kSealPlainBytes] = {};
    plain[0] = (grant.AllowErase ? kErase : 0) | (grant.AllowGetTables ? kGetTables : 0) | (grant.AllowGetRef ? kGetRef : 0);
    // Longer codes are cut: a 35-byte code keeps its first 30 bytes and stores length 30.
    const std::size_t length = std::min(std::size_t(grant.AccessCode.size()), kSealMaxCodeBytes);
    plain[1] = static_cast<unsigned char>(length);
    std::copy_n(grant.AccessCode.constData(), length, plain + 2);

    // The index's low four bytes, least significant first: index 258 gives 02 01 00 00.
    const unsigned char indexBytes[4] = {static_cast<unsigned char>(index), static_cast<unsigned char>(index >> 8),
                                         static_cast<unsigned char>(index >> 16), static_cast<unsigned char>(index >> 24)};
    // A keyed BLAKE2b hash of the index: the nonce depends only on key and index, so resealing a
    // row reproduces its bytes.
    crypto_generichash(row.nonce, sizeof row.nonce, indexBytes, sizeof indexBytes, key.data(), key.size());
    crypto_secretbox_easy(row.box, plain, sizeof plain, row.nonce, key.data());
    // The plaintext held the code in clear, so it is wiped before returning.
    sodium_memzero(plain, sizeof plain);
    return row;
}

std::optional<TAccessGrant> openSealedRow(const TSealKey &key, const TSealedRow &row)
{
    if (!sodiumReady())
        return std::nullopt;
    unsigned char plain[kSealPlainBytes];
    // The tag fails to verify under a key derived from any other password, and the row then opens
    // as nothing.
    if (crypto_secretbox_open_easy(plain, row.box, sizeof row.box, row.nonce, key.data()) != 0)
        return std::nullopt;
    std::optional<TAccessGrant> grant;
    // Lengths from 1 to kSealMaxCodeBytes are accepted, so a row sealed with an empty code opens
    // as nothing.
    const std::size_t length = plain[1];
    // The tag vouches for the bytes; a layout the sealer never writes still counts as no match.
    if (length >= 1 && length <= kSealMaxCodeBytes && (plain[0] & ~(kErase | kGetTables | kGetRef)) == 0) {
        grant.emplace();
        grant->AccessCode = QByteArray(reinterpret_cast<const char *>(plain + 2), qsizetype(length));
        grant->AllowErase = plain[0] & kErase;
        grant->AllowGetTables = plain[0] & kGetTables;
        grant->AllowGetRef = plain[0] & kGetRef;
    }
    // Wiped on both paths, whether or not the layout was accepted.
    sodium_memzero(plain, sizeof plain);
    return grant;
}

void wipeSealKey(TSealKey &key)
{
    // sodium_memzero is used instead of a plain fill so that the compiler cannot drop the write as
    // dead.
    sodium_memzero(key.data(), key.size());
}
