#pragma once

#include "drivestats.h"
#include "statuslimits.h"

// The status monitor's limits as the statistics take them: by the column's name, only the
// columns that have a limit set. The statistics know recordings, not the box's record, so
// the limits cross over by name.
TColumnLimits columnLimitsByName(const TStatusLimits &limits);
