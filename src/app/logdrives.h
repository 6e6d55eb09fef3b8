#pragma once

#include "drive.h"
#include "driveread.h"
#include "logdata.h"

#include <QString>

#include <memory>

// The comparison's logs (the box's and the reference's) as drives for the analysis: one
// row per sample, X the sample number (unit "sample"), the columns load, RPM, potmeter,
// lambda, air and water temperature and terminal 87 in their units (kChannelUnits).
std::unique_ptr<TDrive> logDrive(const TLogData &log, const QString &source);

struct TMainData;
// The main window's comparison as two drives: the box's log and the reference's.
struct TComparisonDrives {
    std::unique_ptr<TDrive> box;
    std::unique_ptr<TDrive> reference;
};
TComparisonDrives comparisonDrives(const TMainData &data);

// A file named on the command line as a drive: a status recording (.csv), a comparison
// file (.cmp, the box's log in it) or a reference file (.prm, its log). Any other ending is
// read as a recording.
TDriveRead readDriveOrLog(const QString &path);
