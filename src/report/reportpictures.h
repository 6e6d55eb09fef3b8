#pragma once

#include "drive.h"
#include "histogram.h"
#include "pulls.h"
#include "scatterdata.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// The report's pictures, drawn offscreen: lines, lanes and scatters by the graph core as the
// plot window draws them (white beneath, black text), a cell table and a histogram by a
// plain painter. Every picture is the same pixels for the same input.

inline const QSize kReportPictureSize(1200, 640);

// Lines with RPM (or another X) across, at most eight, the first in the replay's colours.
QImage linesPicture(const QString &caption, const QString &xLabel, const QString &yLabel,
                    const std::vector<TPullLine> &lines, QSize size = kReportPictureSize);

// The columns of a drive against its time, each in a lane of its own (at most eight).
QImage lanesPicture(const QString &caption, const TDrive &drive, const std::vector<int> &columns,
                    QSize size = kReportPictureSize);

QImage scatterPicture(const QString &caption, const TScatterData &points, QSize size = kReportPictureSize);

// A grid of cells coloured by their value, the value written in each: X across, Y down
// (the lowest Y at the bottom). `values` is [yi * nx + xi], nothing for a cell without one.
// `diverging`: a difference, coloured blue below 0 and red above, white at 0.
struct TGridPicture {
    std::vector<double> xEdges, yEdges;
    std::vector<std::optional<double>> values;
    QString xName, yName;
    int decimals = 1;
    bool diverging = false;
};
QImage gridPicture(const QString &caption, const TGridPicture &grid, QSize size = kReportPictureSize);

// The bars of a histogram: each band's share of the time.
QImage barsPicture(const QString &caption, const THistogram &histogram, QSize size = kReportPictureSize);
