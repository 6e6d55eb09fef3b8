#pragma once

#include "grafmodel.h"
#include "maindata.h"

#include <QString>
#include <functional>

// What a plot command needs of the plot window: its graph, its title, showing it, and a
// message box for "Ingen data...".
struct TPlotTarget {
    TGrafModel *graf = nullptr;
    std::function<void(const QString &title)> setTitle;
    std::function<void()> show;
    std::function<void(const QString &text)> message;
};

// The time axis for the time plots: minutes from the box's logging interval, both sets as
// lines 1 and 2, line 3 cleared. Returns the larger of the two sample counts.
int SetTidsXAkse(const TMainData &data, TGrafModel &graf);

// The plot commands of the "Plots" menu. Each sets the window's title, the axes and lines
// 1 to 3, and shows the window; with too little data it says "Ingen data..." instead.
void plotWaterTemp(const TMainData &data, const TPlotTarget &target);
void plotAirTemp(const TMainData &data, const TPlotTarget &target);
void plotLoad(const TMainData &data, const TPlotTarget &target);
void plotKL87(const TMainData &data, const TPlotTarget &target);
void plotLambda(const TMainData &data, const TPlotTarget &target);
void plotRpm(const TMainData &data, const TPlotTarget &target);
void plotPotmeter(const TMainData &data, const TPlotTarget &target);
void plotRpmLoad(const TMainData &data, const TPlotTarget &target);   // "RPM/Belastning"
void plotRpmLambda(const TMainData &data, const TPlotTarget &target); // "RPM/Lambda"
