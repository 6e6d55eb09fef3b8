#pragma once

#include <QColor>

#include <array>

// The live values' lines: as many as the graph draws.
constexpr int kLiveChartLines = 8;

// The line colours of live values, on the live chart and in a replayed recording alike:
// blue and red as the plot window draws box and tolerance, then colours that stand apart
// from them and from each other on white.
const std::array<QColor, kLiveChartLines> &liveValueColours();
