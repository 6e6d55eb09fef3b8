#pragma once

#include "logdata.h"

// Minimum and maximum of each measured channel. An empty set keeps the start values
// 10000 and -10000, which the colour rules rely on.
struct TChannelStats {
    std::array<int, kMeasuredChannels> Min;
    std::array<int, kMeasuredChannels> Max;
};
TChannelStats channelStats(const TLogData &set);

// Number of measurements of a non-empty set: from the record counter of the first and the
// last sample, ((last - first) mod 256) + 1, so 1 to 256.
int numberOfMeasurements(const TLogData &set);
