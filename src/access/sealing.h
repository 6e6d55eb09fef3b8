#pragma once

#include "accessgrant.h"

#include <QByteArray>
#include <array>
#include <cstddef>
#include <optional>

// A password row as the program holds it: its access code and rights encrypted and
// authenticated (XSalsa20-Poly1305) under a key that Argon2id derives from the row's
// password. Without the password the row gives away nothing, not even the code's length,
// and a key derived from any other password fails to open it.

constexpr std::size_t kSealSaltBytes = 16;
constexpr std::size_t kSealKeyBytes = 32;
constexpr std::size_t kSealNonceBytes = 24;
constexpr std::size_t kSealMaxCodeBytes = 30;
// Rights byte, code length, code padded with zeros to the longest code; then the 16-byte tag.
constexpr std::size_t kSealPlainBytes = 2 + kSealMaxCodeBytes;
constexpr std::size_t kSealBoxBytes = kSealPlainBytes + 16;

// The derivation's salt and cost, one for the whole table.
struct TSealParams {
    unsigned char salt[kSealSaltBytes];
    unsigned long long opsLimit; // Argon2id passes
    std::size_t memLimit;        // Argon2id memory in bytes
};

struct TSealedRow {
    unsigned char nonce[kSealNonceBytes];
    unsigned char box[kSealBoxBytes];
};

using TSealKey = std::array<unsigned char, kSealKeyBytes>;

// Derives the key of a password with Argon2id. False when the derivation cannot run (no
// memory for it, or parameters out of range).
bool deriveSealKey(const QByteArray &password, const TSealParams &params, TSealKey &key);

// Seals a grant under a key. The nonce is derived from the key and the row's index, so the
// same table always seals to the same bytes. The code must be 1 to kSealMaxCodeBytes long.
TSealedRow sealRow(const TSealKey &key, std::size_t index, const TAccessGrant &grant);

// Opens a row: the grant when the key is the row's own, nothing otherwise.
std::optional<TAccessGrant> openSealedRow(const TSealKey &key, const TSealedRow &row);

// Overwrites a key that is no longer needed, so it does not linger in memory.
void wipeSealKey(TSealKey &key);
