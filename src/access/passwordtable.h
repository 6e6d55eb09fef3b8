#pragma once

#include "accessgrant.h"
#include "sealing.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The password table source (passwordtable.txt): the derivation's salt and cost and, in
// comparison order, each password with the grant it gives. It holds the passwords and codes
// in clear, so only the generator of the sealed table, the tests and the benchmarks read it.
struct TPasswordTableRow {
    QByteArray password;
    TAccessGrant grant;
};

struct TPasswordTable {
    TSealParams params{};
    QList<TPasswordTableRow> rows;
};

// Reads the table source. On a fault returns nothing and sets `error` to "LINE: what".
std::optional<TPasswordTable> parsePasswordTable(const QByteArray &text, QString &error);
