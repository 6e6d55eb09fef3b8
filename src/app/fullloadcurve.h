#pragma once

#include "logdata.h"

// Full-load curve of a set: for each RPM step (64 RPM) the first sample with the step's
// highest load, taken only when that load exceeds 70 % of the set's maximum load. Points
// come in increasing RPM order, at most 201 (steps 0 to 200).
struct TFullLoadCurve {
    static constexpr int kSize = 256;
    static constexpr int kMaxRpmStep = 200;
    std::array<qint16, kSize> Lambda{};
    std::array<qint16, kSize> Rpm{};
    std::array<qint16, kSize> Load{};
    std::array<qint16, kSize> SampleIndex{};
    qint32 PointCount = 0;
};

// Builds `curve` from `set`; `maxLoad` is the set's own maximum load from its statistics.
void buildFullLoadCurve(const TLogData &set, int maxLoad, TFullLoadCurve &curve);
