#pragma once

#include "accessgrant.h"
#include "sealing.h"

#include <QString>
#include <cstddef>
#include <optional>

// Looks a typed password up in the program's table: an exact, case-sensitive match of
// the whole text gives its grant; anything else gives nothing. The table holds sealed
// rows only, so neither the passwords nor the access codes stand in the program. Each call
// derives one key (about 100 ms by design, to make guessing slow) and tries it on every row.
std::optional<TAccessGrant> checkPassword(const QString &typed);

// The sealed table, generated at build time from the password table source.
extern const TSealParams kSealParams;
extern const TSealedRow kSealedRows[];
extern const std::size_t kSealedRowCount;
