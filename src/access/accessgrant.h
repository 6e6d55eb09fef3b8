#pragma once

#include <QByteArray>

// What a password grants: the access code that precedes every request to the box, and
// which privileged commands the user sees.
struct TAccessGrant {
    QByteArray AccessCode;
    bool AllowErase = false;
    bool AllowGetTables = false;
    bool AllowGetRef = false;
};
