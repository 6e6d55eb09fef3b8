#pragma once

#include <QStringList>

// vindra-cli stats: the statistics of a recording's columns over a stretch of its time, or
// the time one value stood in each band.
int statsCommand(const QStringList &args);
