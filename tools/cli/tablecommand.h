#pragma once

#include <QStringList>

// vindra-cli table: a cell table (or the difference of two) of a recording or a log.
int tableCommand(const QStringList &args);
