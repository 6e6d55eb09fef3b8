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
void WaterTemp1Click(const TMainData &data, const TPlotTarget &target);
void AirTemp1Click(const TMainData &data, const TPlotTarget &target);
void Load2Click(const TMainData &data, const TPlotTarget &target);
void KL871Click(const TMainData &data, const TPlotTarget &target);
void Lambda1Click(const TMainData &data, const TPlotTarget &target);
void RPM1Click(const TMainData &data, const TPlotTarget &target);
void Potmeter1Click(const TMainData &data, const TPlotTarget &target);
void Show1Click(const TMainData &data, const TPlotTarget &target);       // "RPM/Belastning"
void RPMLambda1Click(const TMainData &data, const TPlotTarget &target);  // "RPM/Lambda"
