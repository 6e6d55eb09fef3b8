/*
 * Derives each measured channel's min and max, and the measurement count, from a channel set.
 * SampleCount is first clamped to 0..kMaxSamples.
 */
#include "logstats.h"

TChannelStats channelStats(const TLogData &set)
{
    TChannelStats st;
    st.Min.fill(10000);
    st.Max.fill(-10000);
    const int n = qBound(0, set.SampleCount, kMaxSamples);
    for (int c = 0; c < kMeasuredChannels; ++c) {
        for (int k = 0; k < n; ++k) {
            const int v = set.Ch[c][k];
            st.Min[c] = qMin(st.Min[c], v);
            st.Max[c] = qMax(st.Max[c], v);
        }
    }
    return st;
}

int numberOfMeasurements(const TLogData &set)
{
    const int n = qBound(0, set.SampleCount, kMaxSamples);
    if (n < 1)
        return 0;
    const int first = set.Ch[chCounter][0] & 0xFF;
    const int last = set.Ch[chCounter][n - 1] & 0xFF;
    // Example: counters 250 then 3 give ((3 - 250) & 0xFF) + 1 = 10, because the counter wraps
    // past 255.
    return ((last - first) & 0xFF) + 1;
}
