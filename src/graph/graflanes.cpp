#include "graflanes.h"

#include "grafmodel.h"

std::vector<int> laneLines(const TGrafModel &m)
{
    std::vector<int> lines;
    for (int i = 0; i < 8; ++i) {
        const TSeries xs = m.XSeries(i), ys = m.YSeries(i);
        if (m.XData[size_t(i)].Count > 2 && ys.Data && std::min(xs.Count, ys.Count) > 0)
            lines.push_back(i);
    }
    return lines;
}

void fitLaneRanges(TGrafModel &)
{
}
