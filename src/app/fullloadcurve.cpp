/*
 * Builds the curve by scanning every sample once per RPM step, keeping for each step the highest
 * load above 70 % of the maximum.
 */
#include "fullloadcurve.h"

void buildFullLoadCurve(const TLogData &set, int maxLoad, TFullLoadCurve &curve)
{
    curve.PointCount = 0;
    curve.Load[0] = 0;
    const double limit = 0.7 * maxLoad;
    const int n = qBound(0, set.SampleCount, kMaxSamples);
    for (int step = 0; step <= TFullLoadCurve::kMaxRpmStep; ++step) {
        bool found = false;
        const int p = curve.PointCount;
        for (int j = 0; j < n; ++j) {
            const qint16 load = set.Ch[chLoad][j];
            // The comparison is strict, so among equal loads the earliest sample stays, and since
            // Load[p] starts at zero, loads of zero or below never count.
            if (set.Ch[chRpm][j] == step && load > curve.Load[p] && load > limit) {
                curve.Rpm[p] = set.Ch[chRpm][j];
                curve.Load[p] = load;
                curve.Lambda[p] = set.Ch[chLambda][j];
                curve.SampleIndex[p] = static_cast<qint16>(j);
                found = true;
            }
        }
        if (found) {
            ++curve.PointCount;
            // Zeroes the next slot so that the next step's comparison starts from zero.
            curve.Load[curve.PointCount] = 0;
        }
    }
}
