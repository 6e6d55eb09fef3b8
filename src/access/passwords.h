#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What a password grants: the access code that precedes every request to the box, and
// which privileged commands the user sees.
struct TAccessGrant {
    QByteArray AccessCode;
    bool AllowErase = false;
    bool AllowGetTables = false;
    bool AllowGetRef = false;
};

// Looks a typed password up in the program's table: an exact, case-sensitive match of
// the whole text gives its grant; anything else gives nothing. The table holds salted
// digests only, so the passwords never stand in the program as clear text.
std::optional<TAccessGrant> checkPassword(const QString &typed);
