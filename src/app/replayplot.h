#pragma once

#include "plotviews.h"
#include "recordingreader.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <memory>

// A recording of the box's live status shown again as time plots: the chosen columns as
// lines against the time since the recording began. All lines share one value axis in
// their own units, fitted to the values shown, as the live chart's is; a cycle in which the
// box did not answer (or a lambda column of the quantity the box did not send) is a gap in
// the line, never a zero.

inline constexpr int kReplayMaxLines = 8;
inline constexpr int kReplayDefaultLines = 4;

// A recording read for a replay, with the columns it shows.
struct TReplay {
    StatusRecording recording;
    QList<int> columns; // indices into recording.names, one a line, at most eight
    QString title;      // the file's name, the window's title
};

struct TReplayLoad {
    std::unique_ptr<TReplay> replay;
    // What is wrong, beginning with the file's name ("car.csv: line 12: ..."), with any
    // control character of the file's texts shown as "?"; empty when the replay was made.
    QString error;
    // The error lies in the columns asked for, not in the file.
    bool columnsRefused = false;
};

// Reads the recording at `path` and chooses the columns `columns` names (see
// replayColumns). A file that is not a recording or is damaged is refused with what is
// wrong and on which line; so is a recording with nothing to draw.
TReplayLoad loadReplay(const QString &path, const QString &columns = {});

// The columns that `columns` names, as "Water Temp,RPM": names separated by commas, each
// the whole column name or the name without its unit in brackets, in any letter case
// ("Lambda" is both lambda columns, or the one of them that holds a number). Empty: the
// first four columns that hold a number.
// Each column is taken once. Nothing, with `error` set, when a name fits no column or more
// than eight columns are named.
QList<int> replayColumns(const StatusRecording &recording, const QString &columns, QString *error);

// The colours of lines 1 to 8 of a replay: the plot window's blue, lime and red first,
// then five more that stand apart on its white background.
const std::array<QColor, kReplayMaxLines> &replayLineColors();

// Puts the replay into the plot target's graph and shows it: the title, the time axis (in
// seconds, or in minutes for a recording longer than five minutes), the value axis, line
// 1 to n with their colours and names, the lines after them cleared. The graph borrows the
// recording's arrays, so the replay must outlive the lines.
void ReplayPlot(const TReplay &replay, const TPlotTarget &target);
