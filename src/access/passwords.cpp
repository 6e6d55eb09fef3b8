#include "passwords.h"

std::optional<TAccessGrant> checkPassword(const QString &typed)
{
    TSealKey key;
    if (!deriveSealKey(typed.toUtf8(), kSealParams, key))
        return std::nullopt;
    std::optional<TAccessGrant> result;
    // Every row is tried; as the passwords differ from one another, at most one opens.
    for (std::size_t i = 0; i < kSealedRowCount; ++i) {
        if (std::optional<TAccessGrant> grant = openSealedRow(key, kSealedRows[i]))
            result = std::move(grant);
    }
    wipeSealKey(key);
    return result;
}
