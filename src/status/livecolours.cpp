/*
 * Hands every caller the same fixed table of line colours, built once on the first call.
 */
#include "livecolours.h"

const std::array<QColor, kLiveChartLines> &liveValueColours()
{
    static const std::array<QColor, kLiveChartLines> colours = {
        QColor(0, 0, 255),   QColor(255, 0, 0),   QColor(0, 160, 0),   QColor(200, 0, 200),
        QColor(240, 130, 0), QColor(0, 150, 170), QColor(130, 80, 20), QColor(120, 120, 120),
    };
    return colours;
}
