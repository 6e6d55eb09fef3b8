#pragma once

#include "expressions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct TDrive;

// What the analysis windows work on: one drive (a replayed recording) or two (the
// comparison's logs, the box's and the reference's), each with the user's channels
// appended as computed columns. The drives are shared, so a window left open keeps the
// data it shows even when the plot window moves on to another recording.
struct TAnalysisSet {
    QString name; // "Box", "Reference", or the recording's file name
    std::shared_ptr<TDrive> drive;
};

struct TAnalysisSource {
    QList<TAnalysisSet> sets;
    bool logs = false; // the comparison's logs: box first, reference second
    QString title;     // for the windows' titles

    bool empty() const { return sets.isEmpty(); }
    // The first set's drive: the columns every window offers.
    const TDrive *first() const { return sets.isEmpty() ? nullptr : sets.first().drive.get(); }
};

// The computed columns of the user's channels, made anew: the drive's computed columns are
// removed and each channel is appended that can be computed on this drive (a later one may
// use an earlier one). A channel that cannot (a column it names is not in this drive, its
// name is taken) is left out and named in `skipped` with why, one line each.
void applyChannels(TDrive &drive, const QList<TChannelDef> &channels, QStringList *skipped = nullptr);

// A drive with the columns (names, units, identifiers) of `drive` and no rows: what an
// expression is checked against while it is typed, without copying the data.
TDrive driveColumnsOnly(const TDrive &drive);

// The identifiers of the drive's columns, computed channels included, in its order.
QStringList driveIdentifiers(const TDrive &drive);

// What a scatter shows: the identifiers of X, Y and the colour value Z, and a filter
// (empty: every row).
struct TScatterRequest {
    QString x, y, z, filter;
    bool operator==(const TScatterRequest &) const = default;
};

// The message box and file dialogs the analysis windows use: the program's dialogs seam.
struct TAnalysisDialogs {
    std::function<void(const QString &text)> message;
    // Preset (a path or pattern) and filter ("Description|*.ext"); nothing when cancelled.
    std::function<std::optional<QString>(const QString &preset, const QString &filter)> openFile;
    std::function<std::optional<QString>(const QString &preset, const QString &filter)> saveFile;
};

// The default edges of a cell table's axis on `column`: RPM 0 to 8000 by 500, load 0 to 100
// by 10, any other column ten even steps over its range.
std::vector<double> defaultEdges(const TDrive &drive, int column);
// "0,500,1000": the edges as the user edits them.
QString edgesText(const std::vector<double> &edges);
