/*
 * Turns the status monitor's per-column limits into a map keyed by column name, leaving out
 * columns whose limit is unset.
 */
#include "limitsbyname.h"

#include "statusvalues.h"

TColumnLimits columnLimitsByName(const TStatusLimits &limits)
{
    TColumnLimits byName;
    for (int c = 0; c < kStatusColumnCount; ++c) {
        const TStatusLimit &limit = limits[size_t(c)];
        if (limit.isSet())
            byName.insert(statusColumns()[size_t(c)].name, {limit.low, limit.high});
    }
    return byName;
}
