#pragma once

#include "cyclecondition.h"

#include <QString>

// A condition over the live status's values, written like a drive's filter (the columns'
// identifiers, `d_` rates from the previous answered cycle): what the monitor's
// auto-recording watches. The result holds `holds` when the text can be evaluated, else
// the fault with its position ("ukendt navn "Foo" ved position 3").
TCycleCondition compileStatusCondition(const QString &text);
