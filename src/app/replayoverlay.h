#pragma once

#include "alignment.h"
#include "replayplot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A second recording laid over a replay in time, to compare two drives: its lines in the
// same lanes (or on the same shared axis) as the first drive's, in the same colours but
// dashed, named by its file and its shift ("b.csv +12.4 s"). It is lined up by an alignment
// (alignment.h) and then moved by whole rows of its own or by seconds. The graph has eight
// lines: the first drive's come first, and the second's take what is left, one beside each
// of the first drive's lines in their order, for the columns it has.

struct TReplayOverlay {
    std::unique_ptr<TDrive> drive; // the second drive, with the same channels as the first
    QString name;                  // its file's name
    TAlignment alignment;
    double alignedShift = 0; // what the alignment gives
    qint64 movedMicros = 0;  // what the keys added since, in millionths of a second
    double step = 0;         // one row of the second drive (rowStep), in seconds

    // Seconds added to the second drive's own: its row at `s` lies at `s + shift()`.
    double shift() const { return alignedShift + double(movedMicros) / 1e6; }

    // What plotReplayOverlay made of it: the second drive's X moved by the shift (the graph
    // borrows it), its lines' values as the graph's element type where they are not the
    // drive's own, and the first drive's widened where the graph reads doubles.
    std::vector<double> seconds;
    std::vector<std::vector<double>> values;
    std::vector<std::vector<double>> firstWidened;
    int lanes = 0;      // the first drive's lines
    int overlaid = 0;   // of them, how many have the second drive's line beside them
    int lines = 0;      // line slots the second drive's lines take (after the first's)
    QStringList absent; // the first drive's columns the second does not have (identifiers)
};

// Lines the second drive up with the first (replay.drive) and makes the overlay; nothing,
// with `result` telling why, when the alignment cannot be made (a marker or a pull that
// is not there).
std::unique_ptr<TReplayOverlay> makeOverlay(const TReplay &first, std::unique_ptr<TDrive> second, const QString &name,
                                            const TAlignment &alignment, TAlignResult *result,
                                            const TPullSettings &settings = {});

// Moves the second drive by `rows` of its rows, or by `rows` seconds when `seconds`.
void moveOverlay(TReplayOverlay &overlay, int rows, bool seconds);

// "b.csv +12.4 s": the second drive as the legend names it.
QString overlayLabel(const TReplayOverlay &overlay);

// Draws the replay as plotReplay does, then the second drive's lines beside the first's:
// dashed, in the same lane and colour; each lane's range (or the shared axis's) taken over
// both drives' values, the time axis over both drives' times. In lanes, a key names the
// drives by their pens. The overlay must outlive the lines, as the replay must.
void plotReplayOverlay(const TReplay &first, TReplayOverlay &overlay, const TPlotTarget &target,
                       TReplayLayout layout = TReplayLayout::Lanes, TTimeAxis::Mode time = TTimeAxis::Clock);

// After a move: the second drive's X and the names of its lines and the key, in place,
// without drawing anything else anew.
void updateOverlayShift(const TReplay &first, TReplayOverlay &overlay, TGrafModel &graf);
