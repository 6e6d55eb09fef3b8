#pragma once

#include "drive.h"
#include "expressions.h"
#include "plotviews.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <memory>

// A recording of the box's live status shown again as time plots: the chosen columns as
// lines against the time since the recording began, labelled as the clock showed it or as
// the time elapsed, with round ticks. Each line lies in a lane of its own,
// with its own value axis in its unit fitted to its values, all lanes on one time axis; or,
// when asked, all lines share one value axis, fitted to the values shown, as the live
// chart's is. A cycle in which the box did not answer (or a lambda column of the quantity
// the box did not send) is a gap in the line, never a zero.

inline constexpr int kReplayMaxLines = 8;
// Without a choice, a recording shows these where it has them (the lambda column that
// holds values), or else its first four columns that hold a number.
inline constexpr int kReplayDefaultLines = 4;
inline constexpr const char *kReplayFirstLook[] = {"RPM", "Load", "Lambda", "Ignition_Time", "Water_Temp"};

// A recording read for a replay, with the columns it shows.
struct TReplay {
    std::unique_ptr<TDrive> drive; // with the computed channels asked for appended
    QList<int> columns;            // indices into drive->columns, one a line, at most eight
    QString title;                 // the file's name, the window's title
    // The graph reads all lines of a plot as one element type. When the columns shown are
    // floats and doubles mixed, the float ones are widened into these (one a line, empty
    // for a line the graph reads straight from the drive).
    std::vector<std::vector<double>> widened;
};

struct TReplayLoad {
    std::unique_ptr<TReplay> replay;
    // What is wrong, beginning with the file's name ("car.csv: line 12: ..."), with any
    // control character of the file's texts shown as "?"; empty when the replay was made.
    QString error;
    // The error lies in the columns asked for, not in the file.
    bool columnsRefused = false;
};

// A recording read as a drive, with the computed channels asked for appended to it.
struct TDriveLoad {
    std::unique_ptr<TDrive> drive;
    // As TReplayLoad's: what is wrong, beginning with the file's name; a channel whose
    // expression has a fault is refused with the fault and where it lies (columnsRefused).
    QString error;
    bool columnsRefused = false;
};
TDriveLoad loadDriveWithChannels(const QString &path, const QList<TChannelDef> &channels = {});

// Reads the recording at `path`, appends the computed channels `channels` to it and chooses
// the columns `columns` names (see replayColumns). A file that is not a recording or is
// damaged is refused with what is wrong and on which line; so is a recording with nothing
// to draw. A channel whose expression has a fault is refused with the fault and where it
// lies, as a column asked for that the file does not have (columnsRefused).
TReplayLoad loadReplay(const QString &path, const QString &columns = {}, const QList<TChannelDef> &channels = {});
// The same for a drive read before, shown under `title`.
TReplayLoad makeReplay(std::unique_ptr<TDrive> drive, const QString &title, const QString &columns = {});

// The columns that `columns` names, as "Water Temp,RPM": names separated by commas, each
// the whole column name, the name without its unit in brackets, or the column's
// identifier, in any letter case ("Lambda" is both lambda columns, or the one of them that
// holds a number); a computed channel by its name or identifier. Empty: RPM, Load, Lambda,
// Ignition_Time and Water_Temp, those of them that hold a number; a recording with none of
// them, its first four columns that hold a number.
// Each column is taken once. Nothing, with `error` set, when a name fits no column or more
// than eight columns are named.
QList<int> replayColumns(const TDrive &drive, const QString &columns, QString *error);

// The colours of lines 1 to 8 of a replay: the plot window's blue, lime and red first,
// then five more that stand apart on its white background.
const std::array<QColor, kReplayMaxLines> &replayLineColors();

// Widens the axis's range to round ends, with a grid step of 1, 2, 2.5 or 5 times a power
// of ten that parts it into more than `few` and fewer than `many` steps (as the replay's
// axes are set), so the grid lines and their labels fall on round values.
void roundAxisRange(TAxis &axis, int few = 8, int many = 16);

// The range a replay's value axis (or a lane) gets for values from `lo` to `hi`: a little
// room above and below, round ends and a round grid step (0: the graph finds one); 0 to 1
// without values.
struct TValueRange {
    double start, end, step;
};
TValueRange replayValueRange(double lo, double hi);

// How the lines of a replay share the plot.
enum class TReplayLayout {
    Lanes,     // each line in its own lane with its own value axis and unit
    SharedAxis // all lines on one value axis
};

// The time axis of a drive: its seconds as the clock showed them (in the offset the
// recording was written in) or as the time elapsed; elapsed where the drive has no clock,
// none for a drive of samples (a log).
TTimeAxis replayTimeAxis(const TDrive &drive, TTimeAxis::Mode mode);
// The time axis's label: "Klokken (UTC+02:00)" for a clock, "Tid" for the time elapsed.
QString timeAxisLabel(const TDrive &drive, TTimeAxis::Mode mode);

// Puts the replay into the plot target's graph and shows it: the title, the time axis (in
// seconds from the first row to the last, labelled as `time` says, with round ticks), the
// value axis or the lanes with theirs, line 1 to n with their colours and names, the lines
// after them cleared, the markers. The graph borrows the drive's arrays, so the replay must
// outlive the lines.
void plotReplay(const TReplay &replay, const TPlotTarget &target, TReplayLayout layout = TReplayLayout::Lanes,
                TTimeAxis::Mode time = TTimeAxis::Clock);
