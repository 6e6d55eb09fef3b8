#pragma once

// What the report's own files share, for building a report from its parts: the texts of
// numbers and clock times, the cell tables as pictures and numbers, the pulls and the
// workspace's views. Not for the report's users: they have report.h.

#include "expressions.h"
#include "report.h"
#include "reportpictures.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace reportparts {

constexpr int kMostLines = 8; // a picture's lines, as the graph draws them

// A number with `decimals` decimals, never "-0", and a dash for none.
QString number(double v, int decimals);
QDateTime clockOf(const TDrive &drive, qsizetype row);
// "14:03:22.4": the row's clock time to a tenth of a second, as the recording wrote it.
QString clockText(const TDrive &drive, qsizetype row);

// A cell table as a picture and its numbers.
TReportTable tableOf(const QString &title, const TGridPicture &grid);
TGridPicture gridOf(const TCellTable &table, int decimals);

// The first kMostLines lines, with a note on what is left out.
std::vector<TPullLine> limitLines(std::vector<TPullLine> lines, QString *note);
// The drive's pulls, each with its power where a car is set; `note` says why there are none.
std::vector<TReportPull> pullsOf(const TDrive &drive, const TPullSettings &settings, const std::optional<TCar> &car,
                                 QString *note);
// The pulls' overlay: power where a car is set, ignition otherwise.
TReportPicture pullsPicture(const TDrive &drive, const std::vector<TReportPull> &pulls, bool power,
                            const TPullSettings &settings);
// Both drives' pulls on one picture, A the first drive's and B the second's.
TReportPicture bothDrivesPulls(const TDrive &drive, const std::vector<TReportPull> &pulls, const TPullSettings &settings,
                               const TDrive &against, const TPullSettings &againstSettings, const std::optional<TCar> &car);

// The workspace's views on the drive (with the workspace's channels): its lanes, scatters,
// cell tables, histograms and pulls. Its cell tables go to `tables` too, for the second
// drive's differences. Nothing, with `error` set, where a view cannot be made.
std::optional<TReportSection> workspaceSection(const TDrive &drive, const TWorkspaceApplied &applied, const QString &name,
                                               const std::vector<TReportPull> &pulls, const TPullSettings &settings,
                                               TExprFault *fault, QList<TCellTable> *tables, QString *error);

} // namespace reportparts
